#pragma once

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "engine/physics2d/box_collider_2d.hpp"
#include "engine/physics2d/circle_collider_2d.hpp"
#include "engine/util/event.hpp"
#include "game/board/geometry/hexagon_point.hpp"
#include "game/board/table/board_bubble.hpp"
#include "game/board/table/game_board.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version::testing {

// The least bubble the board table holds.
class StubBubble final : public engine::Component {
 public:
  void SetIsOnStage(bool value) { (void)value; }
  void SetRowCol(HexagonPoint value) { (void)value; }
  Test_Version::BubbleType BubbleType() const { return Test_Version::BubbleType::Color; }
  engine::Event<> onOutStageCallback;
};

static_assert(BoardBubble<StubBubble>);

// A stage like the level's: the content hangs at world y = kContentY, a placeable strip along
// the top of the board has its lower edge on the row-0 centre line (stage-local y = -0.49),
// and two untagged walls stand at x = -kWallX and x = kWallX.
struct AimScene {
  static constexpr float kContentY = 4.0f;
  static constexpr float kWallX = 4.5f;
  // World y of the strip's lower edge.
  static constexpr float kStripY = kContentY - 0.49f;

  AimScene() {
    stage = engine::GameObject::Create("stage")->transform();
    content = engine::GameObject::Create("content", stage)->transform();
    content->SetLocalPosition({0.0f, kContentY, 0.0f});
    board.gameStage = stage;
    board.stageContent = content;
    // Part of the content, so it scrolls with the board.
    Box("top strip", "Placeable", {0.0f, kStripY + 0.5f}, {20.0f, 1.0f})->transform()->SetParent(content, true);
    Box("left wall", "", {-kWallX - 0.5f, 0.0f}, {1.0f, 100.0f});
    Box("right wall", "", {kWallX + 0.5f, 0.0f}, {1.0f, 100.0f});
  }

  static engine::BoxCollider2D* Box(const std::string& name, const std::string& tag, engine::Vector2 centre,
                                    engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name);
    if (!tag.empty()) go->SetTag(tag);
    go->transform()->SetPosition({centre.x, centre.y, 0.0f});
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    return box;
  }

  static engine::CircleCollider2D* Circle(const std::string& name, const std::string& tag, engine::Vector2 centre,
                                          float radius) {
    engine::GameObject* go = engine::GameObject::Create(name);
    if (!tag.empty()) go->SetTag(tag);
    go->transform()->SetPosition({centre.x, centre.y, 0.0f});
    auto* circle = go->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(radius);
    return circle;
  }

  engine::Transform* stage = nullptr;
  engine::Transform* content = nullptr;
  GameBoard<StubBubble> board;
};

} // namespace Test_Version::testing
