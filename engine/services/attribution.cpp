/*
 * Keeps one provider for the process and fans its ready and hide reports out to the subscribers.
 * OnReady, OnHide and IsReady reach the state through Started, which installs the instant provider
 * if there is none; SetProvider installs one directly. Each installation gets its own generation
 * number, and the callbacks handed to the provider compare theirs with the state's before they
 * act.
 */
#include "engine/services/attribution.hpp"

#include <utility>
#include <vector>

#include "engine/core/static_reset.hpp"

namespace engine {
namespace {

struct AttributionState {
  std::unique_ptr<AttributionProvider> provider;
  int generation = 0;  // which provider's reports count
  bool ready = false;
  std::vector<std::function<void()>> readyCallbacks;
  std::vector<std::function<void(bool)>> hideCallbacks;
};

struct AttributionTag {};

AttributionState& State() { return ProcessStatic<AttributionTag, AttributionState>(); }

// Subscriptions outlive the change: callbacks still waiting for readiness run when the new
// provider reports.
void Install(std::unique_ptr<AttributionProvider> provider) {
  AttributionState& s = State();
  s.provider = provider ? std::move(provider) : std::make_unique<InstantAttributionProvider>();
  s.ready = false;
  static int lastGeneration = 0;  // never reset, so a report from before a Reset never matches
  const int generation = ++lastGeneration;
  // Must be set before Start, since a provider may report from inside it, as the instant one does.
  s.generation = generation;
  s.provider->Start(
      [generation] {
        AttributionState& st = State();
        // With provider 2 installed, a late report of provider 1 stops here. After Reset the state
        // holds 0, which no installation gets.
        if (st.generation != generation || st.ready) return;
        st.ready = true;
        // Moved out first, so a callback that changes the state doesn't disturb this loop.
        std::vector<std::function<void()>> callbacks = std::move(st.readyCallbacks);
        st.readyCallbacks.clear();
        for (auto& callback : callbacks) callback();
      },
      [generation](bool hidden) {
        if (State().generation != generation) return;
        std::vector<std::function<void(bool)>> callbacks = State().hideCallbacks;  // a callback may subscribe
        for (auto& callback : callbacks) callback(hidden);
      });
}

AttributionState& Started() {
  AttributionState& s = State();
  if (!s.provider) Install(nullptr);
  return s;
}

} // namespace

void Attribution::OnReady(std::function<void()> callback) {
  if (!callback) return;
  AttributionState& s = Started();
  if (s.ready) {
    callback();
  } else {
    s.readyCallbacks.push_back(std::move(callback));
  }
}

void Attribution::OnHide(std::function<void(bool hidden)> callback) {
  if (callback) Started().hideCallbacks.push_back(std::move(callback));
}

bool Attribution::IsReady() { return Started().ready; }

void Attribution::SetProvider(std::unique_ptr<AttributionProvider> provider) { Install(std::move(provider)); }

void Attribution::Reset() { State() = AttributionState{}; }

} // namespace engine
