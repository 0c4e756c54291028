#pragma once

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/util/event.hpp"
#include "framework/containers/key_and_value.hpp"
#include "framework/containers/serialize_table.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/screens/banner_anims.hpp"

namespace Test_Version {

// One entry of a GuideTable: the content object shown for a game mode.
class GuideTablePair final : public VelmoUtils::KeyAndValue<GameMode, engine::Ref<engine::GameObject>> {
 public:
  using KeyAndValue::KeyAndValue;
};

// Content objects by game mode, listed where the scene is built.
class GuideTable final
    : public VelmoUtils::SerializeTable<GameMode, engine::Ref<engine::GameObject>, GuideTablePair> {};

// The target banner "game target pop": shows the goal of the level's mode until the player
// presses Play, then hands the start of the level on to the game window's guide step.
class _GameTargetPop final : public UIPopWithAnim<&ShowBannerWithSound, &DismissBannerWithSound> {
 public:
  engine::Ref<engine::Button> playBtn;
  GuideTable guideTable;

  engine::GameObject* currContent() const { return currContent_.Get(); }

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;
  void afterDismiss(const ParamMapPtr& parameter) override;

 private:
  void OnPlayClicked();

  engine::Ref<engine::GameObject> currContent_;
  engine::ScopedConnection playConnection_;
};

} // namespace Test_Version
