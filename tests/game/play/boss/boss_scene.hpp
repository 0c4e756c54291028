#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "game/board/bubbles/board_in_play.hpp"
#include "game/data/levels/boss_data.hpp"
#include "game/data/model/application_model.hpp"
#include "game/play/boss/track_controller.hpp"
#include "tests/game/board/types/color_scene.hpp"

namespace Test_Version::testing {

// A boss of the model: red and blue colour bubbles only, no states in its supply.
inline void UseBoss(BossHurtType hurt, int bossIdx = 1, int hitPoint = 5,
                    std::optional<std::vector<BubbleType>> attacks = std::vector<BubbleType>{BubbleType::Empty}) {
  const int colors = static_cast<int>(BubbleColor::Red) | static_cast<int>(BubbleColor::Blue);
  const BossData boss(bossIdx, hitPoint, hurt, Vector2Int{0, 5}, {}, colors, {{BubbleType::Color, 1.0f}}, std::nullopt,
                      std::move(attacks), 0);
  _ApplicationModel::SetCurrBossData(boss);
  _ApplicationModel::SetCurrBossParam(BossParam(bossIdx, hitPoint));
}

// One track of kPoints cells along row 2 of a Boss board, its object at the stage's origin so
// the board's cell centres are the track's local positions. The settle action stores the
// bubble in the board's table, as level play does.
class TrackSceneTest : public ColorSceneTest {
 protected:
  static constexpr int kPoints = 10;
  static constexpr int kRow = 2;

  void SetUp() override {
    ColorSceneTest::SetUp();
    board.currGameMode = GameMode::Boss;
    UseBoss(BossHurtType::MatchBubble);
    track = engine::GameObject::Create("track", stage)->AddComponent<_TrackController>();
    track->ListenTo(board);
    std::vector<Vector2Int> cells;
    std::vector<engine::Vector2> positions;
    for (int col = 0; col < kPoints; ++col) {
      cells.push_back({kRow, col});
      positions.push_back(board.getBubbleLocalPosition(kRow, col));
    }
    track->InitializeTrack(
        std::move(cells), std::move(positions),
        [this](int row, int col, _BubbleBaseController* bubble) {
          ++settles;
          bubble->SetIsOnStage(true);
          bubble->SetRowCol(HexagonPoint(row, col, 0, EraseType::Null));
          board.bubbleMatrix.Set(row, col, bubble);
        },
        [this](engine::GameObject* bubble) { erased.push_back(bubble); });
  }

  engine::Vector3 Cell(int point) const { return engine::Vector3(board.getBubbleLocalPosition(kRow, point)); }
  _BubbleBaseController* Slot(int point) const {
    return point < track->trackNodes.Lenght() ? track->trackNodes.Item(point) : nullptr;
  }
  // Fills the empty track and lets every bubble arrive.
  void FillFull() {
    track->FillTrack();
    RunSeconds(2.0);
  }
  // A bubble leaves the board as an erase takes it: the track is not told.
  void EraseAt(int point) {
    Slot(point)->SetIsOnStage(false);
    board.bubbleMatrix.Set(kRow, point, nullptr);
  }

  // Per point, the frame of the next frames from which its bubble stays at its cell (0: it
  // never left it; -1: not there at the end).
  std::vector<int> WatchArrivals(int frames) const {
    std::vector<int> arrival(static_cast<std::size_t>(track->nodeCnt), 0);
    for (int frame = 1; frame <= frames; ++frame) {
      RunFrames(1);
      for (int k = 1; k < track->nodeCnt; ++k) {
        _BubbleBaseController* bubble = Slot(k);
        const bool there = bubble != nullptr && (bubble->transform()->localPosition() - Cell(k)).sqrMagnitude() < 1e-8f;
        int& at = arrival[static_cast<std::size_t>(k)];
        if (!there) {
          at = -1;
        } else if (at == -1) {
          at = frame;
        }
      }
    }
    return arrival;
  }

  BubbleBoard board;
  _TrackController* track = nullptr;
  int settles = 0;
  std::vector<engine::GameObject*> erased;
};

} // namespace Test_Version::testing
