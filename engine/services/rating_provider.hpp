#pragma once

#include <functional>

namespace engine {

// How the player left the rating dialog; Feedback: they chose to write to us instead of
// rating; Failed: the dialog could not be shown.
enum class RatingAnswer { Rated, Later, Never, Feedback, Failed };

inline const char* ToString(RatingAnswer answer) {
  switch (answer) {
    case RatingAnswer::Rated: return "rated";
    case RatingAnswer::Later: return "later";
    case RatingAnswer::Never: return "never";
    case RatingAnswer::Feedback: return "feedback";
    case RatingAnswer::Failed: return "failed";
  }
  return "?";
}

// Where the rating dialog comes from. Main thread only.
class RatingProvider {
 public:
  virtual ~RatingProvider() = default;

  // Shows the dialog and calls onAnswer once, when the player leaves it.
  virtual void Show(std::function<void(RatingAnswer)> onAnswer) = 0;
};

} // namespace engine
