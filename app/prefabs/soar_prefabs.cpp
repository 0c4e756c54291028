/*
 * Builds the objects of the soar mode under the stage content: a manager with a shield, a cloud
 * line, a dragon and a collider for the dragon's cell. PlaceSoarMode creates them and stores each
 * in the manager's fields, with two helpers making the animators. The root is returned switched
 * off, so it has to be activated before the mode can run. Shield, dragon and cell collider are
 * switched off on their own as well, so activating the root alone doesn't bring them up.
 */
#include "app/prefabs/soar_prefabs.hpp"

#include <string>
#include <utility>

#include "app/prefabs/sprite_looks.hpp"
#include "engine/core/game_object.hpp"
#include "engine/math/vector.hpp"
#include "engine/physics2d/circle_collider_2d.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/animator_controller.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/board/geometry/hex_grid.hpp"
#include "game/play/soar/dragon_controller.hpp"
#include "game/play/soar/soar_mode_manager.hpp"

namespace app {
namespace {

// Over the bubbles and the bees, under the effects.
constexpr int kDragonOrder = 14;
// Behind the board.
constexpr int kSkyOrder = -5;
constexpr float kBoardWidth = 10.8f;
// A bubble's diameter plus a tenth, so the dragon slightly overlaps the edge of its cell.
constexpr float kDragonSize = 2.0f * Test_Version::HexGrid::_bubbleRadius * 1.1f;
// The cloud line hangs just above row 0, the dragon's goal.
constexpr float kCloudLineY = 0.9f;
constexpr float kShieldHeight = 1.6f;

engine::Animator* DragonStates(engine::GameObject* dragon) {
  using Dragon = Test_Version::_DragonController;
  engine::AnimatorController controller;
  controller.name = "dragon";
  controller.AddState("upward_dragon_idle", 1.0f, true);
  controller.AddState("upward_dragon_move", 0.4f, true);
  // The two turning states lead on by themselves: wind-up into the move loop, settling into the
  // idle loop. kToCave has no next state, so the dragon stays in it.
  controller.AddState(Dragon::kIdleToMove, Dragon::kWindUpSeconds, false).nextState = "upward_dragon_move";
  controller.AddState(Dragon::kMoveToIdle, 0.2f, false).nextState = "upward_dragon_idle";
  controller.AddState(Dragon::kToCave, 0.5f, false);
  auto* animator = dragon->AddComponent<engine::Animator>();
  animator->SetController(std::move(controller));
  return animator;
}

engine::Animator* CloudLineStates(engine::GameObject* cloudLine) {
  engine::AnimatorController controller;
  controller.name = "cloud line";
  controller.AddState("upward_cloudline_idle", 2.0f, true);
  // Has no next state, so the line doesn't drift back to idle once it is out.
  controller.AddState(Test_Version::_SoarModeManager::kCloudLineOut, 0.8f, false);
  auto* animator = cloudLine->AddComponent<engine::Animator>();
  animator->SetController(std::move(controller));
  return animator;
}

} // namespace

Test_Version::_SoarModeManager* PlaceSoarMode(engine::Transform* stageContent) {
  // At the content's origin: its local frame is the board's.
  engine::GameObject* root = engine::GameObject::Create("soar mode manager", stageContent);
  // Switched off before the manager is added, so the manager doesn't wake while its fields are
  // still empty.
  root->SetActive(false);
  auto* manager = root->AddComponent<Test_Version::_SoarModeManager>();

  engine::GameObject* shield = engine::GameObject::Create("shield", root->transform());
  // Raised by half its height so that its lower edge sits on the cloud line: the centre is at 0.9
  // + 0.8 = 1.7 and the shield spans 0.9 to 2.5.
  shield->transform()->SetLocalPosition({0.0f, kCloudLineY + kShieldHeight * 0.5f, 0.0f});
  AddSlicedSprite(shield, "Sprites/Stage/soar shield", {kBoardWidth, kShieldHeight}, kSkyOrder);
  shield->SetActive(false);
  manager->shield = shield;

  engine::GameObject* cloudLine = engine::GameObject::Create("cloud line", root->transform());
  cloudLine->transform()->SetLocalPosition({0.0f, kCloudLineY, 0.0f});
  // One below the dragon, so the dragon is drawn in front of the line as it reaches it.
  AddSlicedSprite(cloudLine, "Sprites/Stage/cloud line", {kBoardWidth, 0.6f}, kDragonOrder - 1);
  manager->cloudLineStates = CloudLineStates(cloudLine);

  engine::GameObject* dragon = engine::GameObject::Create("dragon", root->transform());
  AddSlicedSprite(dragon, "Sprites/Creatures/dragon", {kDragonSize, kDragonSize}, kDragonOrder);
  // The aim treats the dragon's cell as it treats a bubble: a shot at it stops there and
  // settles beside it. It stands on the cell the dragon holds, from the start of a climb.
  engine::GameObject* cellStop = engine::GameObject::Create("dragon cell", root->transform());
  cellStop->SetTag("Placeable");
  // The radius is the bubble controller's own constant, so the stop follows if that changes.
  cellStop->AddComponent<engine::CircleCollider2D>()->SetRadius(
      Test_Version::_BubbleBaseController::kFallbackColliderRadius);
  cellStop->SetActive(false);
  manager->cellStop = cellStop->transform();
  auto* dragonCtrl = dragon->AddComponent<Test_Version::_DragonController>();
  dragonCtrl->dragonStates = DragonStates(dragon);
  dragon->SetActive(false);
  manager->dragonCtrl = dragonCtrl;
  return manager;
}

} // namespace app
