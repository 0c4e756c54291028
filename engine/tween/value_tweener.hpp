/*
 * Animates a single value between two ends, with small overloads supplying the mixing, adding and
 * measuring for each value type. Begin has to come first: it fixes both ends, which Evaluate and
 * SpeedDistance then read. A type added to Tweenable needs its own TweenLerp, TweenOffset and
 * TweenDistance.
 */
#pragma once

#include <cmath>
#include <concepts>
#include <functional>
#include <utility>

#include "engine/math/vector.hpp"
#include "engine/tween/tween.hpp"

namespace engine {

namespace detail {

inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline int TweenLerp(int a, int b, float t) {
  // Working in double keeps the difference of two far-apart ints from overflowing. Halves round
  // away from zero: 0 to 5 at t = 0.5 gives 2.5, hence 3.
  return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * t));
}
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float t) { return Vector2::Lerp(a, b, t); }
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); }
inline Color TweenLerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

inline float TweenOffset(float a, float by) { return a + by; }
inline int TweenOffset(int a, int by) { return a + by; }
inline Vector2 TweenOffset(Vector2 a, Vector2 by) { return a + by; }
inline Vector3 TweenOffset(Vector3 a, Vector3 by) { return a + by; }
inline Color TweenOffset(Color a, Color by) { return {a.r + by.r, a.g + by.g, a.b + by.b, a.a + by.a}; }

inline double TweenDistance(float a, float b) { return std::abs(static_cast<double>(b) - a); }
inline double TweenDistance(int a, int b) { return std::abs(static_cast<double>(b) - a); }
inline double TweenDistance(Vector2 a, Vector2 b) { return Vector2::Distance(a, b); }
inline double TweenDistance(Vector3 a, Vector3 b) { return Vector3::Distance(a, b); }
// Treats the four channels as one vector, alpha included: a change of 0.3 in red and 0.4 in green
// is a distance of 0.5.
inline double TweenDistance(Color a, Color b) {
  float r = b.r - a.r, g = b.g - a.g, bl = b.b - a.b, al = b.a - a.a;
  return std::sqrt(r * r + g * g + bl * bl + al * al);
}

} // namespace detail

// The value types a tween can animate.
template <class V>
concept Tweenable = std::same_as<V, float> || std::same_as<V, int> || std::same_as<V, Vector2> ||
                    std::same_as<V, Vector3> || std::same_as<V, Color>;

// Animates one value from what the getter reads when the tween starts to an end value,
// writing it through the setter each step. The shortcuts build most tweens from this.
template <Tweenable V>
class ValueTweener final : public Tween {
 public:
  using Getter = std::function<V()>;
  using Setter = std::function<void(V)>;

  ValueTweener(Getter getter, Setter setter, V end, float duration)
      : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), endGiven_(end) {}

 protected:
  void Begin() override {
    start_ = getter_();
    // With a start of 3 and a given end of 2, a relative tween ends at 5, any other at 2.
    // endGiven_ stays as it was, so another Begin would not add the offset on top of an earlier
    // result.
    end_ = relative() ? detail::TweenOffset(start_, endGiven_) : endGiven_;
  }
  void Evaluate(double time, bool) override {
    float p = Progress(time);
    // The ends exactly, whatever the rounding in between.
    setter_(p >= 1.0f ? end_ : p <= 0.0f ? start_ : detail::TweenLerp(start_, end_, p));
  }
  // Measures between the resolved ends, so for a relative tween it is the size of the offset.
  double SpeedDistance() const override { return detail::TweenDistance(start_, end_); }

 private:
  Getter getter_;
  Setter setter_;
  V endGiven_;
  V start_{};
  V end_{};
};

} // namespace engine
