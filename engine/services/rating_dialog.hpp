#pragma once

#include <functional>
#include <memory>

#include "engine/services/rating_provider.hpp"
#include "engine/services/scripted_rating_provider.hpp"
#include "engine/util/event.hpp"

namespace engine {

// The store's rating dialog. As with adverts, the answer comes exactly once and never inside
// Show: an immediate answer waits for the next frame's dispatch. Main thread only.
class RatingDialog final {
 public:
  RatingDialog() = delete;

  static void Show(std::function<void(RatingAnswer)> onAnswer);
  // Raised as each dialog is put up, before its provider sees it.
  static Event<>& onShown();

  // Steers the scripted stand-in: the answer to every dialog from now on, until set again.
  static void SetNextAnswer(RatingAnswer answer);
  static ScriptedRatingProvider& scripted();

  // nullptr: back to the scripted stand-in.
  static void SetProvider(std::unique_ptr<RatingProvider> provider);
  static void Reset();
};

} // namespace engine
