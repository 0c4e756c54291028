#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/object.hpp"
#include "engine/tween/tween.hpp"

namespace engine {

// Owns every tween of the process and steps them in the frame's tween phase: each active
// top-level tween once, in creation order, on scaled or unscaled time as it asks. A tween made
// earlier in the frame (in Update, say) takes its first step in this phase; one made during
// the phase (by a callback) in the next frame's. A tween that
// ended is freed in the first tween phase of a later frame, so a Tween* stays usable until
// the frame it was made in is over.
class TweenManager final {
 public:
  // Takes a tween that writes no scene object (a value tween, a sequence).
  template <class T>
    requires std::is_base_of_v<Tween, T>
  static T* Add(std::unique_ptr<T> tween) {
    T* raw = tween.get();
    AddImpl(std::move(tween), nullptr, false);
    return raw;
  }
  // Takes a tween that writes `written`: it is filed under it for Kill(target) and dies with
  // it. A null `written` logs an error and leaves a tween that dies on its first step.
  template <class T>
    requires std::is_base_of_v<Tween, T>
  static T* Add(std::unique_ptr<T> tween, const Object* written) {
    T* raw = tween.get();
    AddImpl(std::move(tween), written, true);
    return raw;
  }

  // The tween phase of one frame.
  static void Update();

  // Ends every top-level tween filed under the target, or, for a game object, under it or any
  // of its components; in creation order. Returns how many it ended.
  static int Kill(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const Object* target);
  // Active tweens, nested ones included.
  static std::size_t ActiveCount();

  // The tween in this slot if it still has this generation (ended or not), else nullptr.
  static Tween* Resolve(std::uint32_t index, std::uint32_t generation);

  // Drops every tween without running any callback: for a fresh process state only.
  static void Reset();

 private:
  static int KillTopLevel(bool complete, const std::function<bool(const Tween&)>& match);
  static void AddImpl(std::unique_ptr<Tween> tween, const Object* written, bool writes);
};

} // namespace engine
