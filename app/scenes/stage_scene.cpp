#include "app/scenes/stage_scene.hpp"

#include <string>

#include "app/prefabs/boss_prefabs.hpp"
#include "app/prefabs/prop_prefabs.hpp"
#include "app/prefabs/soar_prefabs.hpp"
#include "app/prefabs/sprite_looks.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics2d/box_collider_2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/board/effects/thunder_manager.hpp"
#include "game/board/geometry/hex_grid.hpp"
#include "game/play/controller/game_manager.hpp"
#include "game/play/guide/guide_line_ctrl.hpp"
#include "game/play/input/input_manager.hpp"
#include "game/play/shooter/operations_area_controller.hpp"
#include "game/play/soar/soar_mode_manager.hpp"

namespace app {
namespace {

// The design view is 10.8 x 19.2 world units; the board spans its width.
constexpr float kHalfWidth = 5.4f;
constexpr float kViewHeight = 19.2f;
constexpr float kBubbleRadius = Test_Version::HexGrid::_bubbleRadius;
constexpr float kWallThickness = 1.0f;
// Tall enough that no aim passes over it.
constexpr float kStripHeight = 4.0f;
// The aim line and cursor draw above the board, below the shooter's bubbles.
constexpr int kAimOrder = 40;
// The lesson's aim sits this far below the board's lower edge, its hint this much further.
constexpr float kGuideBelowBoard = 1.6f;
constexpr float kGuideHintBelow = 1.6f;
constexpr float kGuideHintSize = 0.5f;

engine::GameObject* Box(const std::string& name, engine::Transform* parent, engine::Vector2 centre,
                        engine::Vector2 size) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->transform()->SetLocalPosition({centre.x, centre.y, 0.0f});
  object->AddComponent<engine::BoxCollider2D>()->SetSize(size);
  return object;
}

// An empty transform under the guide area, `up` units above it.
engine::Transform* GuideSpace(const std::string& name, engine::Transform* area, float up) {
  engine::Transform* space = engine::GameObject::Create(name, area)->transform();
  space->SetLocalPosition({0.0f, up, 0.0f});
  return space;
}

} // namespace

Test_Version::_GameManager* PlaceStage() {
  engine::GameObject::Create("input manager")->AddComponent<Test_Version::_InputManager>();

  // The controller wakes once its references are set.
  engine::GameObject* managerObject = engine::GameObject::Create("game manager");
  managerObject->SetActive(false);
  auto* manager = managerObject->AddComponent<Test_Version::_GameManager>();

  engine::Transform* stage = engine::GameObject::Create("game stage")->transform();
  engine::Transform* content = engine::GameObject::Create("stage content", stage)->transform();
  manager->SetStage(stage, content);
  // Lightning chains come as board-local points, so they are drawn in the content's frame.
  engine::GameObject::Create("thunder manager", content)->AddComponent<Test_Version::_ThunderManager>();
  PlaceBossMode(manager, content);
  manager->soarModeManager = PlaceSoarMode(content);
  // Along the top of the board, scrolling with it: an aim into an empty column of row 0 stops
  // on the row's centre line and lands in that row.
  Box("placeable strip", content, {0.0f, -kBubbleRadius + kStripHeight * 0.5f}, {2.0f * kHalfWidth, kStripHeight})
      ->SetTag("Placeable");
  manager->under11Row = engine::GameObject::Create("under 11 row")->transform();

  // Untagged: the aim bounces off them.
  for (const float side : {-1.0f, 1.0f}) {
    engine::GameObject* wall = Box(side < 0 ? "left wall" : "right wall", nullptr,
                                   {side * (kHalfWidth + kWallThickness * 0.5f), 0.0f},
                                   {kWallThickness, 3.0f * kViewHeight});
    AddSlicedSprite(wall, "Board/wall", {kWallThickness, 3.0f * kViewHeight}, 0);
  }

  Test_Version::_OperationsAreaController* shooter = Test_Version::_OperationsAreaController::Place(nullptr);
  manager->operationsCtrl = shooter;
  // What the player sees of the shooter (its waiting bubbles and ring) steps aside while a
  // booster stands in for it; the shoot point stays, as every aim starts there.
  engine::Transform* others = engine::GameObject::Create("others", shooter->transform())->transform();
  if (engine::Transform* bubbles = shooter->bubblesParent.Get()) bubbles->SetParent(others, false);
  AddSlicedSprite(engine::GameObject::Create("shooter ring", others), "Sprites/Stage/shooter ring",
         {2.0f * Test_Version::_OperationsAreaController::_shooterRadius,
          2.0f * Test_Version::_OperationsAreaController::_shooterRadius},
         1);
  // Shots start where the front bubble waits.
  engine::Transform* shootPoint = engine::GameObject::Create("shoot point", shooter->transform())->transform();
  shootPoint->SetLocalPosition(shooter->getSettablePosition(0));
  manager->shootPoint = shootPoint;
  PlaceGamingProps(shootPoint, others);

  engine::GameObject* line = engine::GameObject::Create("hint line");
  auto* hint = line->AddComponent<engine::LineRenderer>();
  hint->SetUseWorldSpace(true);
  hint->SetStartWidth(0.12f);
  hint->SetEndWidth(0.12f);
  hint->SetSortingOrder(kAimOrder);
  manager->hintLine = hint;

  engine::GameObject* cursor = engine::GameObject::Create("preview cursor", content);
  AddSlicedSprite(cursor, "Sprites/Stage/cursor", {2.0f * kBubbleRadius, 2.0f * kBubbleRadius}, kAimOrder);
  cursor->transform()->SetLocalPosition({0.0f, 10000.0f, 0.0f});
  manager->previewCursor = cursor;

  // The controller places the area on the lower edge of the board; the aiming lesson of the
  // first two levels plays in it. Nothing in it takes touches or stops the aim's rays.
  engine::GameObject* guide = engine::GameObject::Create("guide area");
  guide->SetActive(false);
  auto* lesson = guide->AddComponent<Test_Version::GuideLineCtrl>();
  lesson->originP = shootPoint;
  lesson->wallX = kHalfWidth;
  lesson->targetP = engine::GameObject::Create("guide target", guide->transform())->transform();
  // Each level's points are given in a space of their own; these put the hand's aim a little
  // below the lowest row.
  lesson->level1Space = GuideSpace("level 1 guide space", guide->transform(),
                                   -Test_Version::GuideLineCtrl::kLevel1From.y - kGuideBelowBoard);
  lesson->level2Space = GuideSpace("level 2 guide space", guide->transform(),
                                   -Test_Version::GuideLineCtrl::kLevel2Aim.y - kGuideBelowBoard);

  engine::GameObject* hand = engine::GameObject::Create("guide hand", guide->transform());
  AddSlicedSprite(hand, "Sprites/Stage/tutorial", {1.2f, 1.6f}, kAimOrder + 1)->SetColor({1.0f, 1.0f, 1.0f, 0.9f});
  lesson->guideHand = hand->transform();

  auto* guideLine = engine::GameObject::Create("guide line", guide->transform())->AddComponent<engine::LineRenderer>();
  guideLine->SetUseWorldSpace(true);
  guideLine->SetStartWidth(0.12f);
  guideLine->SetEndWidth(0.12f);
  guideLine->SetSortingOrder(kAimOrder);
  lesson->guideLine = guideLine;

  engine::GameObject* marker = engine::GameObject::Create("guide cursor", guide->transform());
  AddSlicedSprite(marker, "Sprites/Stage/cursor", {2.0f * kBubbleRadius, 2.0f * kBubbleRadius}, kAimOrder)
      ->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  lesson->cursor = marker->GetComponent<engine::SpriteRenderer>();

  auto* hintText = engine::GameObject::Create("guide hint", guide->transform())->AddComponent<engine::TextMesh>();
  hintText->transform()->SetLocalPosition({0.0f, -kGuideBelowBoard - kGuideHintBelow, 0.0f});
  hintText->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  hintText->SetCharacterSize(kGuideHintSize);
  hintText->SetAnchor(engine::TextAnchor::UpperCenter);
  hintText->SetAlignment(engine::TextMesh::Alignment::Center);
  hintText->SetSortingOrder(kAimOrder + 1);
  lesson->hintTex = hintText;

  manager->guideArea = guide->transform();

  return manager;
}

} // namespace app
