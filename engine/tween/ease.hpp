#pragma once

namespace engine {

// Easing curves of tweens: progress in [0, 1] in, eased progress out.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InSine,
  OutSine,
  InOutSine,
  InQuart,
  InOutQuart,
};

// The one ease of every tween that names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress; 0 and 1 map exactly to 0 and 1, values outside are clamped first.
float EaseValue(Ease ease, float t);

} // namespace engine
