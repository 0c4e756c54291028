/*
 * Announces the chapter after the one just completed and moves progress on when Continue is
 * pressed. Init adds a closing event at the end of the click clip, beforeShow fills in the name
 * and picture, and OnContinueClicked advances chapter and level, then triggers the clip. The
 * clip's end comes back through OnAnimationEvent to dismissPop. A flag shared by the instances
 * keeps the event from being added again.
 */
#include "game/screens/results/unlock_chapter_pop.hpp"

#include <cstddef>

#include "engine/core/static_reset.hpp"
#include "engine/util/log.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {
namespace {

// Shared by every instance for the run; back to false with the process state.
struct SharedState {
  bool isInitAnimEvent = false;
};

SharedState& Shared() { return engine::ProcessStatic<_UnlockChapterPop, SharedState>(); }

bool HasClickClip(const engine::Animator* animator) {
  const engine::AnimatorController* controller = animator != nullptr ? animator->runtimeAnimatorController() : nullptr;
  return controller != nullptr && controller->FindClip(_UnlockChapterPop::kClickClip) != nullptr;
}

} // namespace

bool _UnlockChapterPop::isInitAnimEvent() { return Shared().isInitAnimEvent; }

void _UnlockChapterPop::Init() {
  UIPopBase::Init();
  if (engine::Button* button = continueBtn.Get()) {
    continueConnection_ = button->onClick.Add([this] { OnContinueClicked(); });
  }
  if (Shared().isInitAnimEvent) return;
  engine::Animator* animator = popStates.Get();
  if (!HasClickClip(animator)) {
    engine::Log::Error(std::string("popup ") + name() + " has no clip '" + kClickClip + "': Continue closes it at once");
    return;
  }
  animator->AddEvent(kClickClip, animator->GetClipLength(kClickClip), kDismissEvent);
  // Set only after the event has been added: an instance without the clip returns earlier and
  // leaves it false, so a later one tries again.
  Shared().isInitAnimEvent = true;
}

void _UnlockChapterPop::beforeShow(const ParamMapPtr& /*parameter*/) {
  isBtnPressed = false;
  // The chapter just completed; the card shows the one it opens.
  const int next = _ApplicationModel::CurrChapterIdx() + 1;
  // There are five names: completing chapter index 3 gives 4, the last one, while completing index
  // 4 gives 5, which logs an error and leaves the name blank.
  const bool known = next >= 0 && static_cast<std::size_t>(next) < chapterNames.size();
  if (!known) engine::Log::Error(name() + ": no chapter " + std::to_string(next) + " to announce");
  if (engine::Text* text = chapterNameTex.Get()) text->SetText(known ? chapterNames[static_cast<std::size_t>(next)] : "");
  if (engine::Image* picture = chapterPicture.Get()) {
    // The pictures have their own length, so they need their own bound. A missing picture keeps
    // the sprite already there, and it is logged only for a known chapter, so one bad index gives
    // one error line.
    if (next >= 0 && static_cast<std::size_t>(next) < chapterSprites.size()) {
      picture->SetSprite(chapterSprites[static_cast<std::size_t>(next)]);
    } else if (known) {
      engine::Log::Error(name() + ": no picture for chapter " + std::to_string(next));
    }
  }
}

void _UnlockChapterPop::afterShow(const ParamMapPtr& /*parameter*/) {
  DelayToInvoke::DelayToInvokeBySecond(
      [] { _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_UNLOCK_CHAPTER); }, kSoundDelay);
}

bool _UnlockChapterPop::OnAnimationEvent(std::string_view functionName, const std::string& /*stringParameter*/) {
  if (functionName != kDismissEvent) return false;
  dismissPop();
  return true;
}

void _UnlockChapterPop::dismissPop() { PopupExtensions::DismissPopWithCache(PopupManager::Instance(), name()); }

void _UnlockChapterPop::OnContinueClicked() {
  if (isBtnPressed) return;
  // Stays set until the next beforeShow; a second press while the clip plays would move the
  // chapter and the level on twice.
  isBtnPressed = true;
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  _ApplicationModel::SetCurrChapterIdx(_ApplicationModel::CurrChapterIdx() + 1);
  // The level moves on here because GoHomeAfterWin leaves its own increment out when a chapter
  // ends.
  _ApplicationModel::SetLevelID(_ApplicationModel::LevelID() + 1);
  engine::Animator* animator = popStates.Get();
  // Without its clip nothing would ever close the card.
  if (!HasClickClip(animator)) {
    dismissPop();
    return;
  }
  animator->SetTrigger(kClickTrigger);
}

} // namespace Test_Version
