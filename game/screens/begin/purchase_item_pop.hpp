#pragma once

#include <array>
#include <string>

#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// "purchase item pop": sells three of one booster for coins; a pre-level booster bought here is
// also chosen for the coming level. Short of coins, it opens the shop over itself.
class _PurchaseItemPop final
    : public UIPopWithAnim<&PopupAnimManager::BaseShowAnim, &PopupAnimManager::NoDismissAnim> {
 public:
  struct Offer {
    std::string name;  // the booster's analytics name, also the title
    int cost = -1;     // for three
  };
  // "[null]" and -1 for anything that is not one booster.
  static Offer OfferFor(PropType propType);
  static std::string HintFor(const std::string& name) { return "Purchase 3 " + name + "?"; }

  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Button> purchaseBtn;
  engine::Ref<engine::Text> titleTex;
  engine::Ref<engine::Text> hintTex;
  engine::Ref<engine::Text> costText;
  engine::Ref<engine::Image> shownProp;
  // Sprite paths by the booster's bit number: Pixie 0 ... Rainbow 6.
  std::array<std::string, 7> propSprites;

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;

  PropType propType() const { return propType_; }
  int propCost() const { return propCost_; }

 private:
  void BuildOffer(PropType propType);
  void OnPurchaseClicked();
  void OnCloseClicked();

  PropType propType_ = PropType::Null;
  int propCost_ = -1;
  // One press per show: a second press before the popup is gone would pay again.
  bool isBtnPressed = false;
  engine::ScopedConnection closeConnection_;
  engine::ScopedConnection purchaseConnection_;
};

} // namespace Test_Version
