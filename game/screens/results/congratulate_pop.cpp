/*
 * Celebrates a won level and then passes on to its result popup. Init attaches an event to the end
 * of the victory clip, beforeShow sets the game state to Success, and afterShow schedules two
 * sounds. A tap and the clip's event both end in toDismissPop, where isExit lets the first one
 * through until the next show.
 */
#include "game/screens/results/congratulate_pop.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/animator_controller.hpp"
#include "engine/util/log.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "framework/misc/misc_utils.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/screens/results/won_level.hpp"

namespace Test_Version {
namespace {

// The level whose win asks for a rating: the fourth.
constexpr int kRateLevelID = 3;

// Held once for the class and not per popup, because the event goes on the clip: adding it again
// for each new popup would raise it several times per play.
struct SharedState {
  bool isInitAnimEvent = false;
};

SharedState& Shared() { return engine::ProcessStatic<_CongratulatePop, SharedState>(); }

} // namespace

bool _CongratulatePop::isInitAnimEvent() { return Shared().isInitAnimEvent; }

void _CongratulatePop::Init() {
  UIPopBase::Init();
  if (Shared().isInitAnimEvent) return;
  auto* animator = gameObject()->GetComponent<engine::Animator>();
  const engine::AnimatorController* controller = animator != nullptr ? animator->runtimeAnimatorController() : nullptr;
  // Without the clip the shared flag stays false, so the next popup to be initialised looks for it
  // again.
  if (controller == nullptr || controller->FindClip(kVictoryClip) == nullptr) {
    engine::Log::Warning(std::string("popup ") + name() + " has no clip '" + kVictoryClip + "': only a tap closes it");
    return;
  }
  Shared().isInitAnimEvent = true;
  // An event placed at the clip's full length fires as it ends. OnAnimationEvent compares the name
  // it receives with kDismissEvent, so both places must use the same constant.
  animator->AddEvent(kVictoryClip, animator->GetClipLength(kVictoryClip), kDismissEvent);
}

void _CongratulatePop::beforeShow(const ParamMapPtr& /*parameter*/) {
  isExit = false;
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_HANABI);
  // EndGame, whichever result popup calls it, reads the state to report the level as won.
  _ApplicationModel::SetCurrGameState(GameState::Success);
}

void _CongratulatePop::afterShow(const ParamMapPtr& /*parameter*/) {
  // Neither delayed call captures the popup, so a tap that closes it before 0.75 or 1 second has
  // passed leaves them no dangling pointer.
  DelayToInvoke::DelayToInvokeBySecond(
      [] { _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_DRAGON_SCREAM); }, kRoarDelay);
  DelayToInvoke::DelayToInvokeBySecond(
      [] { _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_LEVEL_DONE); }, kFlyDelay);
}

void _CongratulatePop::OnPointerClick(engine::PointerEventData& /*eventData*/) { toDismissPop(); }

bool _CongratulatePop::OnAnimationEvent(std::string_view functionName, const std::string& /*stringParameter*/) {
  if (functionName != kDismissEvent) return false;
  toDismissPop();
  return true;
}

void _CongratulatePop::toDismissPop() {
  if (isExit) return;
  // Set before any popup call, so a second trigger arriving while this one is being handled
  // returns at once.
  isExit = true;
  PopupManager* popups = PopupManager::Instance();
  PopupExtensions::DismissPopWithCache(popups, name());
  PopupExtensions::ShowPopWithCache(
      popups, WonLevelResultPop(_ApplicationModel::LevelID(), _ApplicationModel::IsUnlockWinStreak()));
  if (_ApplicationModel::LevelID() == kRateLevelID) QORV::MiscUtils::TryRateUS();
}

} // namespace Test_Version
