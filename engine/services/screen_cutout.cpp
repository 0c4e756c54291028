/*
 * Forwards cut-out requests to one process-wide provider. It is never null: the state starts with
 * the desktop provider and SetProvider puts a new one in place of nullptr, so the calls
 * dereference it unchecked.
 */
#include "engine/services/screen_cutout.hpp"

#include <utility>

#include "engine/core/static_reset.hpp"

namespace engine {
namespace {

struct CutoutState {
  std::unique_ptr<CutoutProvider> provider = std::make_unique<DesktopCutoutProvider>();
};

struct CutoutTag {};

CutoutState& State() { return ProcessStatic<CutoutTag, CutoutState>(); }

} // namespace

void ScreenCutout::Request(CutoutCallback onResult) { State().provider->Request(std::move(onResult)); }

void ScreenCutout::SetProvider(std::unique_ptr<CutoutProvider> provider) {
  State().provider = provider ? std::move(provider) : std::make_unique<DesktopCutoutProvider>();
}

// The reference holds only until SetProvider or Reset destroys this provider.
CutoutProvider& ScreenCutout::provider() { return *State().provider; }

void ScreenCutout::Reset() { State() = CutoutState{}; }

} // namespace engine
