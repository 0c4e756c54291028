/*
 * Logs the game state, then opens a round hole measured from the canvas's bottom edge, and shuts
 * it as dismissal begins.
 */
#include "game/screens/masks/swap_bubble_guide_mask.hpp"

#include <string>

#include "engine/render/screen.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/util/log.hpp"
#include "game/data/model/application_model.hpp"
#include "game/screens/masks/ui_mask_manager.hpp"

namespace Test_Version {

void _SwapBubbleGuideMask::afterShow(const ParamMapPtr& /*parameter*/) {
  engine::Log::Info("swap bubble guide: game state " +
                    std::to_string(static_cast<int>(_ApplicationModel::CurrGameState())));
  _UIMaskManager* masks = _UIMaskManager::Instance();
  if (masks == nullptr) {
    engine::Log::Error(name() + ": no mask overlay; no hole over the swap button");
    return;
  }
  // Pixels over the scale factor give canvas units. Positions start at the centre, so the bottom
  // edge lies at minus half the height: 1920 pixels at scale 1 put the hole at -(960 - 435) =
  // -525.
  const float canvasHeight = static_cast<float>(engine::Screen::height()) / engine::UILayout::ScaleFactor(transform());
  masks->ShowMask(MaskType::Circle, {0.0f, -(canvasHeight / 2.0f - kAboveBottom)}, {kRadius});
}

void _SwapBubbleGuideMask::beforeDismiss(const ParamMapPtr& /*parameter*/) {
  if (_UIMaskManager* masks = _UIMaskManager::Instance()) masks->HideMask();
}

} // namespace Test_Version
