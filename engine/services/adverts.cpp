/*
 * Routes advert calls to an installed provider, or to a built-in scripted one when none is
 * installed; the choice is made afresh on each call. Show does more than forward: it asks IsReady
 * first, answers false on the spot when nothing is ready, and otherwise wraps the caller's
 * callback before the provider gets it.
 */
#include "engine/services/adverts.hpp"

#include <utility>

#include "engine/core/static_reset.hpp"
#include "engine/services/one_answer.hpp"

namespace engine {
namespace {

struct AdvertsState {
  ScriptedAdvertProvider scripted;
  std::unique_ptr<AdvertProvider> installed;
};

struct AdvertsTag {};

AdvertsState& State() { return ProcessStatic<AdvertsTag, AdvertsState>(); }

AdvertProvider& Provider() {
  AdvertsState& s = State();
  return s.installed ? *s.installed : s.scripted;
}

} // namespace

bool Adverts::IsReady(const std::string& placement) { return Provider().IsReady(placement); }

void Adverts::Show(const std::string& placement, std::function<void(bool earned)> onClosed) {
  if (!Provider().IsReady(placement)) {
    if (onClosed) onClosed(false);
    return;
  }
  OneAnswer<AdvertOutcome> answer(
      [onClosed = std::move(onClosed)](AdvertOutcome outcome) {
        if (onClosed) onClosed(outcome == AdvertOutcome::Complete);
      },
      "advert '" + placement + "'");
  Provider().Show(placement, answer.Callback());
  // Has to come after the provider's Show has returned: it marks the end of the span in which an
  // answer must be held back.
  answer.LeaveCall();
}

void Adverts::ShowInterstitial(const std::string& placement) { Provider().ShowInterstitial(placement); }

void Adverts::ShowBanner(const std::string& placement) { Provider().ShowBanner(placement); }

void Adverts::HideBanner() { Provider().HideBanner(); }

// Reaches only the scripted provider; an installed one does not see the outcome.
void Adverts::SetNextOutcome(AdvertOutcome outcome) { State().scripted.SetOutcome(outcome); }

ScriptedAdvertProvider& Adverts::scripted() { return State().scripted; }

void Adverts::SetProvider(std::unique_ptr<AdvertProvider> provider) { State().installed = std::move(provider); }

void Adverts::Reset() { State() = AdvertsState{}; }

} // namespace engine
