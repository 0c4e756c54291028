/*
 * Counts the dialog, then gives the scripted answer before Show returns.
 */
#include "engine/services/scripted_rating_provider.hpp"

namespace engine {

void ScriptedRatingProvider::Show(std::function<void(RatingAnswer)> onAnswer) {
  ++shownCount_;
  if (onAnswer) onAnswer(answer_);
}

} // namespace engine
