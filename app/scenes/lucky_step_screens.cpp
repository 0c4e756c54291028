/*
 * Builds one popup offering extra moves for an advert and hands its two buttons to the popup
 * component on the panel's parent.
 */
#include "app/scenes/lucky_step_screens.hpp"

#include "app/scenes/skin.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/screens/lucky_step/lucky_step_pop.hpp"

namespace app {

void PlaceLuckyStepScreens(engine::Transform* popups) {
  engine::Transform* panel = skin::ModalPanel(Test_Version::_UIConstants::POP_LUCKY_STEP, popups, {900.0f, 760.0f},
                                              "Lucky Step", {0.0f, 60.0f});
  auto* pop = panel->parent()->gameObject()->AddComponent<Test_Version::_LuckyStepPop>();
  engine::Image* offer = skin::InsetBox("offer", panel, skin::kTop, {0.0f, -280.0f}, {560.0f, 200.0f});
  // The "+3" here and the "3 extra moves" below are fixed texts that the component gets no
  // reference to. If the number of moves granted changes, both have to be edited by hand.
  skin::TextAt("steps", offer->transform(), "+3", skin::kHuge, skin::kCentre, {0.0f, 0.0f}, {300.0f, 160.0f},
               skin::kTextGold);
  skin::TextAt("text", panel, "Watch an ad for 3 extra moves!", skin::kBody, skin::kTop, {0.0f, -450.0f},
               {820.0f, 80.0f});
  pop->rewardBtn = skin::MakeButton("reward button", panel, "Watch Ad", skin::ButtonStyle::Good, skin::kBottom,
                                    {0.0f, 90.0f}, {400.0f, 140.0f});
  pop->closeBtn = skin::CornerClose(panel);
}

} // namespace app
