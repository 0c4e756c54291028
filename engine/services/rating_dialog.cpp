/*
 * Announces each dialog, then shows it through the installed provider or, without one, the
 * scripted one. The caller's callback travels inside a OneAnswer, which sees to its single,
 * delayed run.
 */
#include "engine/services/rating_dialog.hpp"

#include <utility>

#include "engine/core/static_reset.hpp"
#include "engine/services/one_answer.hpp"

namespace engine {
namespace {

struct RatingState {
  ScriptedRatingProvider scripted;
  std::unique_ptr<RatingProvider> installed;
};

struct RatingTag {};
struct ShownTag {};

RatingState& State() { return ProcessStatic<RatingTag, RatingState>(); }

} // namespace

Event<>& RatingDialog::onShown() { return ProcessStatic<ShownTag, Event<>>(); }

void RatingDialog::Show(std::function<void(RatingAnswer)> onAnswer) {
  onShown().Raise();
  RatingState& s = State();
  RatingProvider& provider = s.installed ? *s.installed : s.scripted;
  OneAnswer<RatingAnswer> answer(std::move(onAnswer), "rating dialog");
  provider.Show(answer.Callback());
  // Must follow Show: an answer given inside Show is posted, one given after this line runs at
  // once. The callback's copies keep the shared state alive after this local is gone.
  answer.LeaveCall();
}

void RatingDialog::SetNextAnswer(RatingAnswer answer) { State().scripted.SetAnswer(answer); }

ScriptedRatingProvider& RatingDialog::scripted() { return State().scripted; }

void RatingDialog::SetProvider(std::unique_ptr<RatingProvider> provider) { State().installed = std::move(provider); }

// Subscribers of onShown stay, as the event has a static of its own.
void RatingDialog::Reset() { State() = RatingState{}; }

} // namespace engine
