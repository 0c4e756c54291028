/*
 * Builds the second generation's colour constants and its table of overlays that may show
 * together. Colours are unpacked from packed hex into floats, then each hint is derived from its
 * colour by blending with white and snapping to whole bytes. All of this runs during static
 * initialisation, so initialisers in other source files can't count on these values being ready.
 */
#include "game/data/constants/bubble_constants.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Test_Version {
namespace {

constexpr float kByte = 255.0f;

// RRGGBBAA, one byte per channel.
engine::Color FromRgba(std::uint32_t rgba) {
  // Each shift brings one byte to the bottom and the mask drops the rest: 0xEE4432FF gives 238,
  // 68, 50 and 255, each divided by 255.
  return {static_cast<float>((rgba >> 24) & 0xFF) / kByte, static_cast<float>((rgba >> 16) & 0xFF) / kByte,
          static_cast<float>((rgba >> 8) & 0xFF) / kByte, static_cast<float>(rgba & 0xFF) / kByte};
}

// Back to whole bytes: clamped to 1, then rounded to nearest with halves to even (the default
// rounding mode of nearbyint).
float NarrowChannel(float channel) { return std::nearbyint(std::min(channel, 1.0f) * kByte) / kByte; }

// An odd byte blends to a whole one: 29 gives (29 + 255) / 2 = 142. An even one such as 68 lands
// at about 161.5, so there the rounding decides the result.
engine::Color Hint(const engine::Color& color) {
  const engine::Color blended = _BubbleConstants::colorBlend(color, engine::Color::white());
  return {NarrowChannel(blended.r), NarrowChannel(blended.g), NarrowChannel(blended.b), NarrowChannel(blended.a)};
}

} // namespace

const engine::Color _BubbleConstants::ColorRed = FromRgba(0xEE4432FF);
const engine::Color _BubbleConstants::ColorYellow = FromRgba(0xF6C437FF);
const engine::Color _BubbleConstants::ColorBlue = FromRgba(0x1D90E1FF);
const engine::Color _BubbleConstants::ColorGreen = FromRgba(0x41D24BFF);
const engine::Color _BubbleConstants::ColorPurple = FromRgba(0xB947F0FF);

// The hints must stay below the colours: objects in one source file are initialised in order of
// definition, and a hint placed first would blend a colour not yet set.
const engine::Color _BubbleConstants::HintRed = Hint(ColorRed);
const engine::Color _BubbleConstants::HintYellow = Hint(ColorYellow);
const engine::Color _BubbleConstants::HintBlue = Hint(ColorBlue);
const engine::Color _BubbleConstants::HintGreen = Hint(ColorGreen);
const engine::Color _BubbleConstants::HintPurple = Hint(ColorPurple);

// StateType{0} means no other state may show. The table isn't symmetric: cobweb admits freeze, but
// freeze doesn't list cobweb, so the answer depends on which state is used as the key.
const std::map<StateType, StateType> _BubbleConstants::StateConexistInfo{
    {StateType::sniper, StateType{0}},
    {StateType::cobweb, StateType::freeze | StateType::golem_off | StateType::golem_on},
    {StateType::freeze, StateType::bat | StateType::golem_off | StateType::golem_on},
    {StateType::mucus, StateType{0}},
    {StateType::bat, StateType::golem_off | StateType::golem_on},
    {StateType::golem_off, StateType{0}},
    {StateType::golem_on, StateType{0}},
    {StateType::water, StateType{0}},
    {StateType::dual_vine, StateType{0}},
    {StateType::vine, StateType::vine},
};

// Neither clamps nor rounds; Hint does that afterwards.
engine::Color _BubbleConstants::colorBlend(engine::Color color1, engine::Color color2) {
  return {(color1.r + color2.r) * 0.5f, (color1.g + color2.g) * 0.5f, (color1.b + color2.b) * 0.5f,
          (color1.a + color2.a) * 0.5f};
}

} // namespace Test_Version
