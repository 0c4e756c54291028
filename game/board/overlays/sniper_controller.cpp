/*
 * Tints the two sprite layers of a sniper overlay from one bubble colour: InitColor looks up a
 * colour and hint pair through TintOf, then Paint applies each half to its own renderer list.
 */
#include "game/board/overlays/sniper_controller.hpp"

#include "game/data/constants/bubble_constants.hpp"

namespace Test_Version {
namespace {

struct Tint {
  engine::Color color;
  engine::Color hint;
};

Tint TintOf(BubbleColor color) {
  switch (color) {
    case BubbleColor::Red: return {_BubbleConstants::ColorRed, _BubbleConstants::HintRed};
    case BubbleColor::Yellow: return {_BubbleConstants::ColorYellow, _BubbleConstants::HintYellow};
    case BubbleColor::Blue: return {_BubbleConstants::ColorBlue, _BubbleConstants::HintBlue};
    case BubbleColor::Green: return {_BubbleConstants::ColorGreen, _BubbleConstants::HintGreen};
    case BubbleColor::Purple: return {_BubbleConstants::ColorPurple, _BubbleConstants::HintPurple};
    default: return {engine::Color::white(), engine::Color::white()};
  }
}

// References that no longer resolve are skipped, so a list may be empty or hold unset entries
// without stopping the rest from being painted.
void Paint(const std::vector<engine::Ref<engine::SpriteRenderer>>& renderers, engine::Color color) {
  for (const auto& ref : renderers) {
    if (engine::SpriteRenderer* renderer = ref.Get()) renderer->SetColor(color);
  }
}

} // namespace

void _SniperController::InitColor(BubbleColor color) {
  const Tint tint = TintOf(color);
  Paint(colorlation1, tint.color);
  Paint(colorlation2, tint.hint);
}

} // namespace Test_Version
