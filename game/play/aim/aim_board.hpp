#pragma once

#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "game/board/table/board_bubble.hpp"
#include "game/board/table/game_board.hpp"

namespace Test_Version {

// What the aim asks of the board: whether a world point lands on a free cell, and where a
// cell's centre lies in the stage content (the preview cursor hangs there).
class AimBoard {
 public:
  AimBoard() = default;
  AimBoard(const AimBoard&) = delete;
  AimBoard& operator=(const AimBoard&) = delete;
  virtual ~AimBoard() = default;

  // The cell nearest the world point, written in any case; true when it is on the board and
  // empty. False without a stage content to measure against.
  virtual bool tryGetSettableRowCol(engine::Vector2 worldPoint, int& row, int& col) const = 0;
  virtual engine::Vector2 getBubbleLocalPosition(int row, int col) const = 0;
};

// The aim's view of the level's board table.
template <BoardBubble Bubble>
class GameBoardAim final : public AimBoard {
 public:
  explicit GameBoardAim(const GameBoard<Bubble>& board) : board_(board) {}

  bool tryGetSettableRowCol(engine::Vector2 worldPoint, int& row, int& col) const override {
    row = -1;
    col = -1;
    const engine::Transform* content = board_.stageContent.Get();
    if (content == nullptr) return false;
    const engine::Vector3 local = content->InverseTransformPoint({worldPoint.x, worldPoint.y, 0.0f});
    return board_.tryGetSettableRowCol({local.x, local.y}, row, col);
  }
  engine::Vector2 getBubbleLocalPosition(int row, int col) const override {
    return board_.getBubbleLocalPosition(row, col);
  }

 private:
  const GameBoard<Bubble>& board_;
};

} // namespace Test_Version
