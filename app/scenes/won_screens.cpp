/*
 * Builds the three popups that can follow a won level, each as a modal panel filled with texts,
 * pictures and buttons. Every builder follows the same path: the panel comes first, its widgets
 * are hung on it, and the popup component then goes on the panel's parent and is handed those
 * widgets through its fields. Nothing here reacts to a button; the code only hands the buttons
 * over. The unlock popup also gets an animator, whose click state and trigger take their names
 * from the popup class.
 */
#include "app/scenes/won_screens.hpp"

#include <memory>
#include <string>
#include <vector>

#include "app/scenes/skin.hpp"
#include "app/scenes/ui_parts.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/animator_controller.hpp"
#include "engine/ui/image.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/screens/results/game_complete_pop.hpp"
#include "game/screens/results/game_complete_reward_pop.hpp"
#include "game/screens/results/unlock_chapter_pop.hpp"

namespace app {
namespace {

using Test_Version::_UIConstants;
using Test_Version::_UnlockChapterPop;
using engine::Vector2;
using skin::ButtonStyle;
using skin::kBottom;
using skin::kCentre;
using skin::kTop;

// Shared by all the buttons here. The reward popup sets two side by side at x -210 and 210, so
// their centres are 420 apart and 40 stays free between them.
constexpr Vector2 kButtonSize{380.0f, 130.0f};

// Long enough for the card to fold away before home takes the touches again.
constexpr float kUnlockClickSeconds = 0.6f;

// The gallery's chapter pictures, in chapter order.
const std::vector<std::string> kChapterPictures{"Sprites/chapter1", "Sprites/chapter2", "Sprites/chapter3",
                                                "Sprites/chapter4", "Sprites/chapter5"};

void PlaceCompletePop(engine::Transform* popups) {
  engine::Transform* panel = skin::ModalPanel(_UIConstants::POP_GAME_COMPLETE, popups, {960.0f, 520.0f},
                                              "Level complete!", {0.0f, 80.0f});
  skin::TextAt("text", panel, "Well played! On to the next level.", skin::kBody, kTop, {0.0f, -230.0f},
               {840.0f, 100.0f});
  // ModalPanel returns the inner panel, and the popup component belongs on the object above it,
  // hence the step up to the parent.
  auto* pop = panel->parent()->gameObject()->AddComponent<Test_Version::_GameCompletePop>();
  pop->continueBtn = skin::MakeButton("continue button", panel, "Continue", ButtonStyle::Primary, kBottom,
                                      {0.0f, 110.0f}, kButtonSize);
}

// Differs from the plain complete popup by the coin count and a second button for the video. The
// count, the hint and both buttons must all reach the component's fields, as the popup is given no
// other link to them.
void PlaceRewardPop(engine::Transform* popups) {
  engine::Transform* panel =
      skin::ModalPanel(_UIConstants::POP_GAME_COMPLETE_REWARD, popups, {960.0f, 860.0f}, "Level complete!",
                       {0.0f, 80.0f});
  engine::Image* box = skin::InsetBox("reward", panel, kTop, {0.0f, -300.0f}, {520.0f, 180.0f});
  skin::CoinIcon("coin", box->transform(), kCentre, {-130.0f, 0.0f}, 110.0f);
  engine::Text* count = skin::TextAt("rewardCntTex", box->transform(), "+300", skin::kTitle, kCentre, {70.0f, 0.0f},
                                     {300.0f, 120.0f}, skin::kTextGold);
  count->SetFontStyle(engine::FontStyle::Bold);
  skin::TextAt("text", panel, "Watch a video to double your coins!", skin::kBody, kTop, {0.0f, -460.0f},
               {840.0f, 80.0f});
  engine::Text* hint = skin::TextAt("rewardFailHint", panel, "No video right now. Try again later.", skin::kSmall,
                                    kTop, {0.0f, -540.0f}, {840.0f, 60.0f}, skin::kTextWarn);
  // Starts hidden, since it speaks of a failed video. The popup receives the object itself rather
  // than the text, so it can switch the whole line on.
  hint->gameObject()->SetActive(false);

  auto* pop = panel->parent()->gameObject()->AddComponent<Test_Version::_GameCompleteRewardPop>();
  pop->rewardCntTex = count;
  pop->rewardFailHint = hint->gameObject();
  pop->claimBtn = skin::MakeButton("claim button", panel, "Double", ButtonStyle::Good, kBottom, {-210.0f, 110.0f},
                                   kButtonSize);
  pop->continueBtn = skin::MakeButton("continue button", panel, "Continue", ButtonStyle::Primary, kBottom,
                                      {210.0f, 110.0f}, kButtonSize);
}

// The root object carries both the animator and the popup component, while the frame, picture,
// name and button sit on the panel below it.
void PlaceUnlockChapterPop(engine::Transform* popups) {
  engine::Transform* panel =
      skin::ModalPanel(_UIConstants::POP_UNLOCK_CHAPTER, popups, {960.0f, 1100.0f}, "New chapter unlocked!",
                       {0.0f, 80.0f});
  engine::Image* frame = skin::InsetBox("picture frame", panel, kTop, {0.0f, -440.0f}, {420.0f, 420.0f});
  engine::Image* picture = ui::Panel("chapterPicture", frame->transform(), engine::Color::white());
  picture->SetRaycastTarget(false);
  // The picture is 320 square in a frame of 420, which leaves a border of 50 on each side.
  ui::Place(picture->gameObject(), kCentre, {0.0f, 0.0f}, {320.0f, 320.0f});
  engine::Text* name = skin::TextAt("chapterNameTex", panel, "", skin::kTitle, kTop, {0.0f, -760.0f},
                                    {840.0f, 110.0f}, skin::kTextGold);
  name->SetFontStyle(engine::FontStyle::Bold);

  // "idle" holds the card; "clicked" folds it away, and the popup closes at the fold's end.
  engine::GameObject* object = panel->parent()->gameObject();
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = _UIConstants::POP_UNLOCK_CHAPTER;
  controller->AddState("idle", 1.0f, true);
  // Does not loop, so the fold plays once over its 0.6 s and has an end for the popup to close on.
  controller->AddState(_UnlockChapterPop::kClickClip, kUnlockClickSeconds, false);
  // The only transition: the trigger leads from "idle" to the click state and nothing leads back,
  // so a folded card does not reopen by itself.
  controller->AddTransition("idle", _UnlockChapterPop::kClickTrigger, _UnlockChapterPop::kClickClip);
  auto* animator = object->AddComponent<engine::Animator>();
  animator->SetController(controller);

  auto* pop = object->AddComponent<_UnlockChapterPop>();
  pop->chapterNameTex = name;
  pop->chapterPicture = picture;
  pop->popStates = animator;
  // The order of this list matters: a new chapter's picture goes at the end, or the existing
  // chapters would shift to other pictures.
  pop->chapterSprites = kChapterPictures;
  pop->continueBtn = skin::MakeButton("continue button", panel, "Continue", ButtonStyle::Primary, kBottom,
                                      {0.0f, 110.0f}, kButtonSize);
}

} // namespace

void PlaceWonScreens(engine::Transform* popups) {
  PlaceCompletePop(popups);
  PlaceRewardPop(popups);
  PlaceUnlockChapterPop(popups);
}

} // namespace app
