#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/animation_event_receiver.hpp"
#include "engine/render/animator.hpp"
#include "engine/util/log.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/play/props/gaming_prop_manager.hpp"

namespace Test_Version {

// What the four in-level booster objects share: an animator whose effect clip ends in the
// "resetProp" event, shown by the manager, started by the trigger "match" with the booster's
// sound, switched off when the clip has ended. Self names its type, clip and sound
// (kPropType, kAnimClip, kSound) and says whether showing puts it back on the holder's
// origin (kShowAtOrigin). Instances of one class share the clip, so the event is added once
// per class.
template <class Self>
class PropAnimController : public _GamingBaseController, public engine::AnimationEventReceiver {
 public:
  static constexpr const char* kMatchTrigger = "match";
  static constexpr const char* kResetEvent = "resetProp";

  // The event has been added to the class's clip.
  static bool isSetAnimEvent() { return SetAnimEvent(); }

  PropType propType() const override { return Self::kPropType; }

  void Initialize() override {
    gameObject()->SetActive(false);
    if (SetAnimEvent()) return;
    SetAnimEvent() = true;
    engine::Animator* animator = states();
    const engine::AnimatorController* controller = animator != nullptr ? animator->runtimeAnimatorController() : nullptr;
    if (controller == nullptr || controller->FindClip(Self::kAnimClip) == nullptr) {
      engine::Log::Error(std::string("booster object ") + gameObject()->name() + " has no clip '" + Self::kAnimClip +
                         "': it would never finish");
      return;
    }
    animator->AddEvent(Self::kAnimClip, animator->GetClipLength(Self::kAnimClip), kResetEvent);
  }

  void ShowProp(std::function<void()> afterCallback) override {
    if constexpr (Self::kShowAtOrigin) transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    gameObject()->SetActive(true);
    if (afterCallback) afterCallback();
  }

  void HideProp(std::function<void()> afterCallback) override {
    gameObject()->SetActive(false);
    if (afterCallback) afterCallback();
  }

  void PropPerform(engine::Vector3 vectorParam, std::function<void()> callback) override {
    _MusicManager::PlaySoundEffectByName(Self::kSound, 1.0f, 1.0f);
    BeforeTrigger(vectorParam);
    if (engine::Animator* animator = states()) animator->SetTrigger(kMatchTrigger);
    if (callback) callback();
  }

  // The effect clip's end.
  void resetProp() {
    onUsePropCompleted.Raise();
    HideProp(nullptr);
  }

  bool OnAnimationEvent(std::string_view functionName, const std::string& stringParameter) override {
    (void)stringParameter;
    if (functionName != kResetEvent) return false;
    resetProp();
    return true;
  }

 protected:
  virtual engine::Animator* states() const = 0;
  // Between the sound and the trigger.
  virtual void BeforeTrigger(engine::Vector3 vectorParam) { (void)vectorParam; }

 private:
  // Back to false with the process state, as a fresh run starts.
  static bool& SetAnimEvent() { return engine::ProcessStatic<Self, bool>(); }
};

} // namespace Test_Version
