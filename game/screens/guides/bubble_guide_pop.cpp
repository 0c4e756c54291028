/*
 * Fills a popup that introduces one bubble type and takes it down again without any input from the
 * player. Showing it looks up the type passed in the parameters, sets the name and picture, and
 * plays a sound some frames later. Init puts an event at the end of the intro clip; when the clip
 * gets there, OnAnimationEvent passes it to dismissPopEvent, which asks the popup manager for the
 * dismissal. The flag saying that the event is in place is shared by all instances, because they
 * play the same clip.
 */
#include "game/screens/guides/bubble_guide_pop.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/util/log.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/screens/game_window/current_game_window.hpp"

namespace Test_Version {
namespace {

// Shared by every instance for the run; back to false with the process state.
struct SharedState {
  // Set only after AddEvent has run, so an Init that finds no clip leaves it false and the next
  // instance tries again.
  bool isSetAnimEvent = false;
};

SharedState& Shared() { return engine::ProcessStatic<_BubbleGuidePop, SharedState>(); }

} // namespace

// A type without an entry, such as dualVineState or waterState, has no introduction: beforeShow
// logs an error and leaves the name and picture as they were.
const std::map<BubbleGuideType, std::string>& _BubbleGuidePop::guideInfos() {
  static const std::map<BubbleGuideType, std::string> infos{
      {BubbleGuideType::bomb, "Bomb"},
      {BubbleGuideType::pixie, "Elf"},
      {BubbleGuideType::coloration, "Clone Bubble"},
      {BubbleGuideType::stone, "Stone"},
      {BubbleGuideType::pumpkin, "Pumpkin"},
      {BubbleGuideType::cobweb, "Cobweb"},
      {BubbleGuideType::cross, "Laser Bomb"},
      {BubbleGuideType::batState, "Bat"},
      {BubbleGuideType::arrow, "Arrow Bomb"},
      {BubbleGuideType::golemState, "Golem"},
      {BubbleGuideType::eclipse, "Black Hole"},
      {BubbleGuideType::bicolor, "Two-color Bubble"},
      {BubbleGuideType::addStep, "Step Bubble"},
      {BubbleGuideType::freezeState, "Ice"},
      {BubbleGuideType::hive, "Elves Hive"},
      {BubbleGuideType::vineState, "Vine"},
  };
  return infos;
}

bool _BubbleGuidePop::isSetAnimEvent() { return Shared().isSetAnimEvent; }

// The switch has no default, so a compiler can warn about an enumerator without a case; a value
// outside the enum reaches "unknown".
const char* _BubbleGuidePop::TypeName(BubbleGuideType type) {
  switch (type) {
    case BubbleGuideType::empty: return "empty";
    case BubbleGuideType::bomb: return "bomb";
    case BubbleGuideType::pixie: return "pixie";
    case BubbleGuideType::coloration: return "coloration";
    case BubbleGuideType::stone: return "stone";
    case BubbleGuideType::pumpkin: return "pumpkin";
    case BubbleGuideType::cobweb: return "cobweb";
    case BubbleGuideType::cross: return "cross";
    case BubbleGuideType::batState: return "batState";
    case BubbleGuideType::arrow: return "arrow";
    case BubbleGuideType::golemState: return "golemState";
    case BubbleGuideType::eclipse: return "eclipse";
    case BubbleGuideType::bicolor: return "bicolor";
    case BubbleGuideType::addStep: return "addStep";
    case BubbleGuideType::freezeState: return "freezeState";
    case BubbleGuideType::hive: return "hive";
    case BubbleGuideType::vineState: return "vineState";
    case BubbleGuideType::dualVineState: return "dualVineState";
    case BubbleGuideType::mucusState: return "mucusState";
    case BubbleGuideType::sniperState: return "sniperState";
    case BubbleGuideType::waterState: return "waterState";
  }
  return "unknown";
}

void _BubbleGuidePop::Init() {
  UIPopBase::Init();
  if (Shared().isSetAnimEvent) return;
  engine::Animator* animator = popStates.Get();
  const engine::AnimatorController* controller = animator != nullptr ? animator->runtimeAnimatorController() : nullptr;
  if (controller == nullptr || controller->FindClip(kIntroClip) == nullptr) {
    engine::Log::Error(std::string("popup ") + name() + " has no clip '" + kIntroClip + "': it would never close");
    return;
  }
  // The event time is the clip's full length, so a clip of 2 seconds asks for the dismissal at
  // second 2 of its playback. Adding the event again for another instance would make one playback
  // ask twice, which the shared flag prevents.
  animator->AddEvent(kIntroClip, animator->GetClipLength(kIntroClip), kDismissEvent);
  Shared().isSetAnimEvent = true;
}

void _BubbleGuidePop::beforeShow(const ParamMapPtr& parameter) {
  engine::Log::Info("popshow");
  const BubbleGuideType* type = parameter ? parameter->Get<BubbleGuideType>(_GameConstants::PARAMS_KEY_BUBBLE_GUIDE_TYPE)
                                          : nullptr;
  // Without a type the texts stay as the last show left them.
  if (type == nullptr) return;
  engine::Log::Info(TypeName(*type));
  auto info = guideInfos().find(*type);
  if (info == guideInfos().end()) {
    engine::Log::Error(std::string("bubble guide pop has no guide for type ") + TypeName(*type));
    return;
  }
  if (engine::Text* name = bubbleNameTex.Get()) name->SetText(info->second);
  // A type of value 1 takes sprite 0. A value of 0 would give -1, which turns into a huge unsigned
  // number and fails the bounds check, just like a type past the end of the list.
  const auto entry = static_cast<std::size_t>(static_cast<int>(*type) - 1);
  if (engine::Image* icon = bubbleIcon.Get()) {
    if (entry < bubbleSprites.size()) {
      icon->SetSprite(bubbleSprites[entry]);
    } else {
      engine::Log::Error(std::string("bubble guide pop has no sprite for ") + TypeName(*type));
    }
  }
}

void _BubbleGuidePop::afterShow(const ParamMapPtr& /*parameter*/) {
  // The callback captures nothing from the popup, so it does not depend on the popup still
  // existing when the frames have passed.
  DelayToInvoke::DelayToInvokeByFrame(
      [] { _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_BUBBLE_POP); }, kSoundDelayFrames);
}

// Without this call the start-of-level chain would stop at this popup.
void _BubbleGuidePop::afterDismiss(const ParamMapPtr& /*parameter*/) {
  if (_GameWindow* window = CurrentGameWindow()) window->CheckPropUse();
}

// The result tells the caller whether the event was handled; any name other than the closing one
// is left alone.
bool _BubbleGuidePop::OnAnimationEvent(std::string_view functionName, const std::string& /*stringParameter*/) {
  if (functionName != kDismissEvent) return false;
  dismissPopEvent();
  return true;
}

void _BubbleGuidePop::dismissPopEvent() {
  if (PopupManager* popups = PopupManager::Instance()) popups->DismissPop(gameObject()->name());
}

} // namespace Test_Version
