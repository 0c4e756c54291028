#include "game/board/overlays/sniper_controller.hpp"

#include "game/data/constants/bubble_constants.hpp"

namespace Test_Version {
namespace {

struct Tint {
  engine::Color colour;
  engine::Color hint;
};

Tint TintOf(BubbleColor colour) {
  switch (colour) {
    case BubbleColor::Red: return {_BubbleConstants::ColorRed, _BubbleConstants::HintRed};
    case BubbleColor::Yellow: return {_BubbleConstants::ColorYellow, _BubbleConstants::HintYellow};
    case BubbleColor::Blue: return {_BubbleConstants::ColorBlue, _BubbleConstants::HintBlue};
    case BubbleColor::Green: return {_BubbleConstants::ColorGreen, _BubbleConstants::HintGreen};
    case BubbleColor::Purple: return {_BubbleConstants::ColorPurple, _BubbleConstants::HintPurple};
    default: return {engine::Color::white(), engine::Color::white()};
  }
}

void Paint(const std::vector<engine::Ref<engine::SpriteRenderer>>& renderers, engine::Color colour) {
  for (const auto& ref : renderers) {
    if (engine::SpriteRenderer* renderer = ref.Get()) renderer->SetColor(colour);
  }
}

} // namespace

void _SniperController::InitColor(BubbleColor colour) {
  const Tint tint = TintOf(colour);
  Paint(colorlation1, tint.colour);
  Paint(colorlation2, tint.hint);
}

} // namespace Test_Version
