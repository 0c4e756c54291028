#include "app/prefabs/prop_prefabs.hpp"

#include <memory>
#include <string>

#include "app/prefabs/sprite_looks.hpp"
#include "engine/core/game_object.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/animator_controller.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/play/props/bang_prop_controller.hpp"
#include "game/play/props/gaming_prop_manager.hpp"
#include "game/play/props/missile_prop_controller.hpp"
#include "game/play/props/rainbow_prop_controller.hpp"
#include "game/play/props/rocket_prop_controller.hpp"
#include "game/play/shooter/operations_area_controller.hpp"

namespace app {
namespace {

// Over the shooter's waiting bubbles.
constexpr int kPropOrder = Test_Version::_OperationsAreaController::kWaitingLayer + 2;
constexpr const char* kIdleState = "idle";

engine::SpriteRenderer* Picture(engine::GameObject* object, const std::string& sprite, float size) {
  return AddSlicedSprite(object, sprite, {size, size}, kPropOrder);
}

// Idles on its look; "match" plays the effect clip once, showing effectSprite (when given)
// from its start, then idles again. One controller per class, shared, as the clip's event is
// added once per class.
std::shared_ptr<engine::AnimatorController> PropStates(const std::string& name, const std::string& clip,
                                                       float clipLength, const std::string& idleSprite,
                                                       const std::string& effectSprite) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = name;
  controller->AddState(kIdleState, 1.0f, true);
  controller->FindClip(kIdleState)->sprite = idleSprite;
  controller->AddState(clip, clip, clipLength, false).nextState = kIdleState;
  controller->FindClip(clip)->sprite = effectSprite;
  controller->AddTransition("", Test_Version::_BangPropController::kMatchTrigger, clip);
  return controller;
}

// A booster object under the holder: its look drawn in a box as large as its effect, so the
// effect's sprite covers what the effect takes.
template <class Prop>
Prop* PlaceProp(engine::Transform* holder, const std::string& name, const std::string& look, float size,
                engine::Ref<engine::Animator> Prop::*states, const std::string& effectLook) {
  engine::GameObject* object = engine::GameObject::Create(name, holder);
  Picture(object, look, size);
  auto* animator = object->AddComponent<engine::Animator>();
  animator->SetController(PropStates(name, Prop::kAnimClip, Prop::kClipLength, look, effectLook));
  auto* prop = object->AddComponent<Prop>();
  prop->*states = animator;
  return prop;
}

} // namespace

Test_Version::_GamingPropManager* PlaceGamingProps(engine::Transform* shootPoint, engine::Transform* others) {
  using namespace Test_Version;
  engine::GameObject* managerObject = engine::GameObject::Create("gaming prop manager");
  auto* manager = managerObject->AddComponent<_GamingPropManager>();
  engine::Transform* holder = engine::GameObject::Create("prop warp", shootPoint)->transform();
  manager->propWarp = holder;
  manager->others = others;

  const std::string looks = "Sprites/Stage/";
  // The rocket flies off its object, so its picture is a child that the flight moves.
  engine::GameObject* rocketObject = engine::GameObject::Create("rocket prop", holder);
  auto* rocketAnimator = rocketObject->AddComponent<engine::Animator>();
  rocketAnimator->SetController(PropStates("rocket prop", _RocketPropController::kAnimClip,
                                           _RocketPropController::kClipLength, "", ""));
  engine::GameObject* rocketBody = engine::GameObject::Create("rocket", rocketObject->transform());
  Picture(rocketBody, looks + "rocket", 1.6f);
  auto* rocket = rocketObject->AddComponent<_RocketPropController>();
  rocket->rocketStates = rocketAnimator;
  rocket->rocketBody = rocketBody->transform();

  auto* missile = PlaceProp<_MissilePropController>(holder, "missile prop", looks + "missile", 2.4f,
                                                    &_MissilePropController::missileStates, looks + "missile explo");
  // The blast reaches two cells out.
  auto* bang = PlaceProp<_BangPropController>(holder, "bang prop", looks + "bang", 4.6f,
                                              &_BangPropController::bangStates, looks + "bang explo");
  auto* rainbow = PlaceProp<_RainbowPropController>(holder, "rainbow prop", looks + "rainbow", 2.6f,
                                                    &_RainbowPropController::rainbowStates, looks + "rainbow explo");

  auto& list = manager->gamingPropTable.getList();
  list.emplace_back(PropType::Rocket, rocket);
  list.emplace_back(PropType::Missile, missile);
  list.emplace_back(PropType::Bang, bang);
  list.emplace_back(PropType::Rainbow, rainbow);
  return manager;
}

} // namespace app
