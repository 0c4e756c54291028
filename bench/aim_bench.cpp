// One aim on a full board: the chain of ray casts, two wall bounces, against 150 bubble
// colliders, as every input-stay event of a drag runs it.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/physics2d/box_collider_2d.hpp"
#include "engine/physics2d/circle_collider_2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/util/event.hpp"
#include "game/board/geometry/hexagon_point.hpp"
#include "game/board/table/game_board.hpp"
#include "game/play/aim/aim_board.hpp"
#include "game/play/aim/aim_play.hpp"
#include "game/play/aim/shot_aim.hpp"

namespace {

using namespace Test_Version;

class BenchBubble final : public engine::Component {
 public:
  void SetIsOnStage(bool value) { (void)value; }
  void SetRowCol(HexagonPoint value) { (void)value; }
  Test_Version::BubbleType BubbleType() const { return Test_Version::BubbleType::Color; }
  engine::Event<> onOutStageCallback;
};

class IdlePlay final : public AimPlay {
 public:
  bool waitShoot() const override { return false; }
  void SetWaitShoot(bool value) override { (void)value; }
  BubbleColor StandbyColor() const override { return BubbleColor::Red; }
  void shootBubble(int row, int col) override {
    (void)row;
    (void)col;
  }
};

engine::GameObject* Collider(const char* name, engine::Transform* parent, engine::Vector2 at) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({at.x, at.y, 0.0f});
  return go;
}

void BM_AimTwoBounces(benchmark::State& state) {
  engine::ResetProcessState();
  engine::FrameLoop::SetBackend(std::make_unique<engine::HeadlessBackend>());
  {
    GameBoard<BenchBubble> board;
    engine::Transform* stage = engine::GameObject::Create("stage")->transform();
    engine::Transform* content = engine::GameObject::Create("content", stage)->transform();
    content->SetLocalPosition({0.0f, 4.0f, 0.0f});
    board.gameStage = stage;
    board.stageContent = content;

    // 150 bubbles: the top 14 rows full (147) and three more on the 15th.
    int placed = 0;
    for (int row = 0; placed < 150; ++row) {
      const int width = row % 2 == 0 ? 11 : 10;
      for (int col = 0; col < width && placed < 150; ++col, ++placed) {
        engine::GameObject* go = Collider("bubble", content, board.getBubbleLocalPosition(row, col));
        go->SetTag("Placeable");
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.6f);
        board.setBubbleOnStage(row, col, go->AddComponent<BenchBubble>());
      }
    }
    for (float side : {-1.0f, 1.0f}) {
      engine::GameObject* wall = Collider("wall", nullptr, {side * 5.9f, 0.0f});
      wall->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 100.0f});
    }

    engine::Transform* shootPoint = engine::GameObject::Create("shoot point")->transform();
    shootPoint->SetPosition({0.0f, -22.0f, 0.0f});
    auto* line = engine::GameObject::Create("hint line")->AddComponent<engine::LineRenderer>();
    engine::Transform* cursor = engine::GameObject::Create("cursor", content)->transform();
    IdlePlay play;
    GameBoardAim<BenchBubble> aimBoard(board);
    ShotAim aim(play, aimBoard, shootPoint, line, cursor);

    // 60 degrees from straight up: off the right wall, off the left, into the lowest row.
    const engine::Vector2 shoot{0.0f, -22.0f};
    const engine::Vector2 touch{0.8660254f, -21.5f};
    bool accepted = false;
    for (auto _ : state) {
      int row = -1;
      int col = -1;
      accepted = aim.tryFindSettablePosition(shoot, touch, row, col);
      benchmark::DoNotOptimize(row);
    }
    state.counters["accepted"] = accepted ? 1.0 : 0.0;
    state.counters["wall_bounces"] = static_cast<double>(aim.trackPositions().size()) - 2.0;
    state.counters["colliders"] = 152;
  }
  engine::ResetProcessState();
  engine::FrameLoop::SetBackend(nullptr);
}
BENCHMARK(BM_AimTwoBounces)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
