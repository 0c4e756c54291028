#pragma once

#include <cstdint>

namespace engine {

class Tween;

// Weak handle to a tween (slot and generation, like Ref): it never dangles. Once the tween has
// ended it reports inactive and its calls do nothing. Keep one of these, not the Tween*, to
// refer to a tween after the call that made it.
class TweenHandle final {
 public:
  TweenHandle() = default;
  TweenHandle(const Tween* tween);  // NOLINT: implicit, like a pointer

  // The tween while it is active, else nullptr.
  Tween* Get() const;
  bool IsActive() const { return Get() != nullptr; }
  bool IsPlaying() const;
  void Kill(bool complete = false) const;
  void Complete() const;
  void Pause() const;
  void Play() const;

  // Never pointed at a tween.
  bool empty() const { return generation_ == 0; }
  void Reset() { *this = TweenHandle(); }
  bool operator==(const TweenHandle&) const = default;

 private:
  friend class Tween;
  TweenHandle(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}

  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;  // 0: no tween
};

} // namespace engine
