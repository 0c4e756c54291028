// One aim on a full board: the chain of ray casts, two wall bounces, against 150 bubble
// colliders, as every input-stay event of a drag runs it; and each in-level booster's aim,
// which also lights its range, on the game's own stage.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/bench_stage.hpp"

#include "app/prefabs/bubble_prefabs.hpp"
#include "app/prefabs/effect_prefabs.hpp"
#include "app/prefabs/overlay_prefabs.hpp"
#include "app/scenes/stage_scene.hpp"

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/physics2d/box_collider_2d.hpp"
#include "engine/physics2d/circle_collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/util/event.hpp"
#include "engine/util/log.hpp"
#include "framework/windows/ui_window_base.hpp"
#include "framework/windows/window_manger.hpp"
#include "game/board/geometry/hexagon_point.hpp"
#include "game/board/table/game_board.hpp"
#include "game/board/types/bubble_type_index.hpp"
#include "game/data/model/application_model.hpp"
#include "game/play/aim/aim_board.hpp"
#include "game/play/aim/aim_play.hpp"
#include "game/play/aim/shot_aim.hpp"
#include "game/play/controller/game_manager.hpp"
#include "game/play/controller/game_window_play.hpp"
#include "game/play/props/gaming_prop_manager.hpp"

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

// The booster's aim at 20 degrees right of straight up, recomputed as on every touch move,
// on a level of 150 bubbles (14 full rows and three more) in bands of three colours.
void BM_BoosterRange(benchmark::State& state) {
  const auto prop = static_cast<PropType>(state.range(0));
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "booster_range_bench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "Data");
  nlohmann::json si = nlohmann::json::array();
  int placed = 0;
  for (int row = 0; placed < 150; ++row) {
    const int width = row % 2 == 0 ? 11 : 10;
    for (int col = 0; col < width && placed < 150; ++col, ++placed) {
      si.push_back({{"x", col}, {"y", row}, {"t", 2}, {"c", 1 << (col % 3)}, {"s", 0}});
    }
  }
  std::ofstream(dir / "Data" / "level1.json")
      << nlohmann::json{{"i", 0}, {"m", 0}, {"d", 0}, {"sc", 10}, {"cm", 7}, {"si", si}}.dump();

  _GameManager* manager = bench::StartLevel(dir);
  if (manager == nullptr) {
    state.SkipWithError("level 1 did not load");
  } else {
    // The manager the Rocket's aim turns; found once, as in the game.
    engine::GameObject::Create("gaming prop manager")->AddComponent<_GamingPropManager>();
    const engine::Vector3 s = manager->shootPoint->position();
    const engine::Vector2 shoot{s.x, s.y};
    const engine::Vector2 touch{shoot.x + 0.34202f, shoot.y + 0.93969f};
    std::vector<engine::Vector2> track;
    HexagonPoint cell;
    bool accepted = false;
    for (auto _ : state) {
      accepted = manager->TryFindBoosterRange(prop, shoot, touch, track, cell);
      benchmark::DoNotOptimize(cell);
    }
    state.counters["accepted"] = accepted ? 1.0 : 0.0;
    state.counters["lit"] = static_cast<double>(manager->previewSet().size());
    state.counters["bubbles"] = manager->board().bubbleMatrix.Count();
  }
  bench::TearDownLevel();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_BoosterRange)
    ->Arg(static_cast<int>(PropType::Rocket))
    ->Arg(static_cast<int>(PropType::Missile))
    ->Arg(static_cast<int>(PropType::Bang))
    ->Arg(static_cast<int>(PropType::Rainbow))
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
