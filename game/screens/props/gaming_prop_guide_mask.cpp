/*
 * Points a hand and a round hole at one booster's button and sets the hint beside it. afterShow
 * reads the booster from the show parameters, sets its guide flag in the application model, turns
 * a fixed button offset into a canvas position and passes that to the mask manager. beforeDismiss
 * hides the hand and the hole again.
 */
#include "game/screens/props/gaming_prop_guide_mask.hpp"

#include "engine/core/transform.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/util/log.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/screens/masks/ui_mask_manager.hpp"
#include "game/screens/props/gaming_prop_info.hpp"

namespace Test_Version {

std::string _GamingPropGuideMask::UnlockText(const std::string& name) {
  return "<line-height=68>" + name + " is unlocked." + "\n" + "Unlimited use on this level only!";
}

std::string _GamingPropGuideMask::RemindText(const std::string& name) {
  return "<line-height=68>Don't forget to use the " + name + "!";
}

// Null for a booster without a button here makes afterShow leave the hand where it was and cut no
// hole, though the hint is still set.
const engine::Vector2* _GamingPropGuideMask::GuidePos(PropType propType) const {
  switch (propType) {
    case PropType::Rocket: return &rocketPos;
    case PropType::Missile: return &missilePos;
    case PropType::Bang: return &bangPos;
    case PropType::Rainbow: return &rainbowPos;
    default: return nullptr;
  }
}

void _GamingPropGuideMask::afterShow(const ParamMapPtr& parameter) {
  if (parameter == nullptr) return;
  const PropType* shown = parameter->Get<PropType>(_GameConstants::PARAMS_KEY_PREP_PROP_MASK);
  if (shown == nullptr) return;
  const PropType propType = *shown;
  if (engine::GameObject* hand = guideHand.Get()) hand->SetActive(true);
  _ApplicationModel::SetDisplayGamingPropGuide(propType, true);

  const GamingPropInfo* info = FindGamingPropInfo(propType);
  if (const engine::Vector2* above = GuidePos(propType)) {
    // Dividing pixels by the scale factor gives canvas units. The offsets count up from the canvas
    // bottom but the position counts from its centre, so half the height comes off: on a canvas
    // 1920 high, 384 becomes 384 - 960 = -576.
    const float canvasHeight = static_cast<float>(engine::Screen::height()) / engine::UILayout::ScaleFactor(transform());
    const engine::Vector2 position{above->x, above->y - canvasHeight / 2.0f};
    if (engine::GameObject* hand = guideHand.Get()) {
      if (engine::RectTransform* rect = hand->rectTransform()) rect->SetAnchoredPosition(position);
    }
    if (_UIMaskManager* masks = _UIMaskManager::Instance()) {
      masks->ShowMask(MaskType::Circle, position, {kRadius});
    } else {
      engine::Log::Error(name() + ": no mask overlay; no hole over the booster");
    }
  }
  const std::string boosterName = info != nullptr ? info->name : "";
  const bool remind = parameter->Get<bool>(kRemindKey) != nullptr;
  if (engine::Text* text = hintTex.Get()) text->SetText(remind ? RemindText(boosterName) : UnlockText(boosterName));
}

void _GamingPropGuideMask::beforeDismiss(const ParamMapPtr& /*parameter*/) {
  if (engine::GameObject* hand = guideHand.Get()) hand->SetActive(false);
  if (_UIMaskManager* masks = _UIMaskManager::Instance()) masks->HideMask();
}

} // namespace Test_Version
