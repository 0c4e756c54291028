#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/util/event.hpp"
#include "engine/util/log.hpp"
#include "game/board/geometry/hex_grid.hpp"
#include "game/board/geometry/hexagon_point.hpp"
#include "game/board/table/board_bubble.hpp"
#include "game/board/table/matrix_table.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/data/model/application_model.hpp"

namespace Test_Version {

// The bubble types a Classic level counts as its target.
inline bool IsClassicTargetType(BubbleType type) {
  return type == BubbleType::Color || type == BubbleType::RandColor || type == BubbleType::Bicolor ||
         type == BubbleType::RandBicolor || type == BubbleType::Pixie;
}

// The level controller's board: the grid, the table of bubbles by cell, the visible window
// and the stage that scrolls to show it. The level controller owns one and forwards to it.
// The table and the stage only refer to scene objects; the bubbles belong to their factory.
template <BoardBubble Bubble>
class GameBoard final : public HexGrid {
 public:
  // Scrolls vertically; its local position carries only the scroll.
  engine::Ref<engine::Transform> gameStage;
  // Child of the stage under which every bubble on the board hangs.
  engine::Ref<engine::Transform> stageContent;
  GameMode currGameMode = GameMode::Classic;
  MatrixTable<Bubble> bubbleMatrix;
  // (row, col) of a cell whose bubble was replaced; in Boss mode also of every cell emptied
  // by removeBubbleFromStage.
  engine::Event<int, int> onBubbleReplaced;

  Bubble* GetBubbleCtrlAt(int row, int col) const { return bubbleMatrix.Get(row, col); }

  // The nearest cell to a stage-local point, written in any case; true when it is on the
  // board, empty and not reserved.
  bool tryGetSettableRowCol(engine::Vector2 point, int& row, int& col) const {
    NearestRowCol(point, row, col);
    return isVaildRowCol(row, col) && !bubbleMatrix.Exist(row, col) && !IsClosedCell(row, col);
  }

  // Cells that hold no bubble but take none either: the boss stands over its cell, a Soar
  // level's dragon sits in its own.
  std::unordered_set<int> closedCells;
  bool IsClosedCell(int row, int col) const { return closedCells.contains(rowColToHashKey(row, col)); }

  // Of the six cells around (centreRow, centreCol), the free one on the board whose centre lies
  // nearest the stage-local point; the first in neighbour order on a tie. False, with row and
  // col -1, when none of them is free.
  bool tryGetSettableBeside(engine::Vector2 point, int centreRow, int centreCol, int& row, int& col) const {
    row = -1;
    col = -1;
    float best = 0.0f;
    for (int index = 0; index < 6; ++index) {
      int r = 0;
      int c = 0;
      neighborRowColAt(index, centreRow, centreCol, r, c);
      if (!isVaildRowCol(r, c) || bubbleMatrix.Exist(r, c) || IsClosedCell(r, c)) continue;
      const float distance = (getBubbleLocalPosition(r, c) - point).sqrMagnitude();
      if (row == -1 || distance < best) {
        best = distance;
        row = r;
        col = c;
      }
    }
    return row != -1;
  }

  void setBubbleOnStage(int row, int col, Bubble* bubble) {
    if (bubble == nullptr) {
      engine::Log::Warning("setBubbleOnStage: no bubble for cell " + HexGrid::CellText(row, col));
      return;
    }
    if (!isVaildRowCol(row, col) || !MatrixTable<Bubble>::IsStorable(row, col)) {
      engine::Log::Warning("setBubbleOnStage: cell " + HexGrid::CellText(row, col) + " is off the board; '" +
                           bubble->gameObject()->name() + "' not placed");
      return;
    }
    engine::Transform* transform = bubble->transform();
    if (engine::Transform* content = stageContent.Get()) transform->SetParent(content);
    transform->SetLocalPosition(engine::Vector3(getBubbleLocalPosition(row, col)));
    bubble->SetIsOnStage(true);
    bubble->SetRowCol(HexagonPoint(row, col, 0, EraseType::Null));
    bubbleMatrix.Set(row, col, bubble);
    if (currGameMode == GameMode::Classic && IsClassicTargetType(bubble->BubbleType())) {
      _ApplicationModel::SetClassicModeTargetCnt(_ApplicationModel::ClassicModeTargetCnt() + 1);
    }
  }

  // For a bubble whose erase was accepted: it leaves the table now, and in Classic mode the
  // target count drops only when its delayed erase takes it off the board.
  void eraseBubbleFromStage(int row, int col) {
    Bubble* bubble = bubbleMatrix.Get(row, col);
    if (bubble == nullptr && currGameMode == GameMode::Classic) {
      engine::Log::Warning("eraseBubbleFromStage: cell " + HexGrid::CellText(row, col) + " is empty");
      return;
    }
    bubbleMatrix.Set(row, col, nullptr);
    if (currGameMode == GameMode::Classic && IsClassicTargetType(bubble->BubbleType())) {
      // Touches only the model: the handler may run long after this board call.
      bubble->onOutStageCallback.Add(
          [] { _ApplicationModel::SetClassicModeTargetCnt(_ApplicationModel::ClassicModeTargetCnt() - 1); });
    }
  }

  // For a bubble that falls, is carried off or is replaced: it leaves the table and, in
  // Classic mode, the target count at once.
  void removeBubbleFromStage(int row, int col) {
    Bubble* bubble = bubbleMatrix.Get(row, col);
    if (bubble == nullptr && currGameMode == GameMode::Classic) {
      engine::Log::Warning("removeBubbleFromStage: cell " + HexGrid::CellText(row, col) + " is empty");
      return;
    }
    bubbleMatrix.Set(row, col, nullptr);
    if (currGameMode == GameMode::Boss) {
      onBubbleReplaced.Raise(row, col);
    } else if (currGameMode == GameMode::Classic && IsClassicTargetType(bubble->BubbleType())) {
      _ApplicationModel::SetClassicModeTargetCnt(_ApplicationModel::ClassicModeTargetCnt() - 1);
    }
  }

  // The window ends at the lowest occupied row and shows at most _maxShownRow rows.
  void RefreshVisibleWindow() {
    topRow = bubbleMatrix.getTopRow() + 1;
    baseRow = std::max(0, topRow - _maxShownRow);
  }

  void screenLocation(float endValue) {
    if (engine::Transform* stage = StageOrWarn("screenLocation")) stage->SetLocalPosition({0.0f, endValue, 0.0f});
  }

  // speed is units per second when useSpeedBase, else the duration in seconds.
  void screenMotionAnim(float endValue, float speed, engine::Ease ease, bool useSpeedBase,
                        std::function<void()> onCompleted) {
    engine::Transform* stage = StageOrWarn("screenMotionAnim");
    if (stage == nullptr) {
      // Level play goes on only through the completion; do not strand it.
      if (onCompleted) onCompleted();
      return;
    }
    engine::Tween* tween = engine::tween::DOLocalMove(stage, {0.0f, endValue, 0.0f}, speed)
                               ->SetEase(ease)
                               ->SetSpeedBased(useSpeedBase);
    if (onCompleted) tween->OnComplete(std::move(onCompleted));
  }

 private:
  engine::Transform* StageOrWarn(const char* caller) const {
    engine::Transform* stage = gameStage.Get();
    if (stage == nullptr) engine::Log::Warning(std::string(caller) + ": the game stage is not set");
    return stage;
  }
};

} // namespace Test_Version
