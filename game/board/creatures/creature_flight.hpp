#pragma once

#include <array>

#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "engine/tween/tween.hpp"

namespace Test_Version::CreatureFlight {

// The two points far up beside the board where creatures leave it.
inline constexpr engine::Vector3 exitPosition1{-9.0f, 10.0f, 0.0f};
inline constexpr engine::Vector3 exitPosition2{9.0f, 10.0f, 0.0f};
// Creatures leave at this speed, in units per second.
inline constexpr float kOutSpeed = 10.0f;
inline constexpr float kOutAngle = 50.0f;

// The exit on the creature's own side of the board (x = 0 counts as the right).
engine::Vector3 OwnSide(float x);

// The exit curve from origin to target as one Bezier segment for a path tween: its end, first
// and second control point. The creature first dips below its start, then climbs.
std::array<engine::Vector3, 3> getOutPath(engine::Vector3 origin, engine::Vector3 target, float angleDegrees);

// A speed-based, in-sine path tween along the exit curve, from where the transform is now.
engine::Tween* FlyOut(engine::Transform* transform, engine::Vector3 target);

} // namespace Test_Version::CreatureFlight
