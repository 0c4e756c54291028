#pragma once

#include <functional>

#include "engine/services/rating_provider.hpp"

namespace engine {

// The headless stand-in: every dialog is answered with the scripted answer (Later until told
// otherwise) and nothing is drawn.
class ScriptedRatingProvider final : public RatingProvider {
 public:
  // Holds for every later dialog until set again.
  void SetAnswer(RatingAnswer answer) { answer_ = answer; }
  RatingAnswer answer() const { return answer_; }
  int shownCount() const { return shownCount_; }

  void Show(std::function<void(RatingAnswer)> onAnswer) override;

 private:
  RatingAnswer answer_ = RatingAnswer::Later;
  int shownCount_ = 0;
};

} // namespace engine
