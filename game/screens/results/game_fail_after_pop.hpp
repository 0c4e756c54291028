#pragma once

#include <array>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/screens/results/revive_item_display.hpp"

namespace Test_Version {

// "game fail after pop", every later revive of a game: extra steps and free boosters for a
// price that rises with each revive; Close gives up the level and opens the retry popup.
class _GameFailAfterPop final
    : public UIPopWithAnim<&PopupAnimManager::BaseShowAnim, &PopupAnimManager::NoDismissAnim> {
 public:
  // Steps plus one booster, and steps plus two.
  engine::Ref<engine::GameObject> _2ItemDisplay;
  engine::Ref<engine::GameObject> _3ItemDisPlay;
  std::array<engine::Ref<_ReviveItemDisplay>, 2> _2ItemDisplays;
  std::array<engine::Ref<_ReviveItemDisplay>, 3> _3ItemDisplays;
  // Steps, Pixie, Thunder, Copter.
  std::array<std::string, 4> displaySprites;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Button> purchaseBtn;
  engine::Ref<engine::Text> purchaseCostTex;

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;

  int reviveCost() const { return reviveCost_; }
  int reviveStep() const { return reviveStep_; }
  PropType propMask() const { return propMask_; }

 private:
  void BuildOffer(int revivesTaken, int attempt);
  void OnPurchaseClicked();
  void OnCloseClicked();

  // The counts the offer was last built for.
  int reviveTimesThisGame = -1;
  int startTimesThisLevel = -1;
  int reviveCost_ = 0;
  int reviveStep_ = 0;
  PropType propMask_ = PropType::Null;
  // One press per show: a second one would pay and revive, or end the level, twice.
  bool isBtnClicked = false;
  engine::ScopedConnection closeConnection_;
  engine::ScopedConnection purchaseConnection_;
};

} // namespace Test_Version
