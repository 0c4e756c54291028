#pragma once

#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "game/board/geometry/hex_grid.hpp"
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
  // For a contact whose nearest cell lies off the board: the free cell on the board that
  // touches the bubble centred at bubbleCentre and lies nearest the contact, both world
  // points. When that is no bubble of the board or none of its neighbours is free (the ray
  // came up a slot along the wall narrower than a bubble), the free cell touching the
  // contact's own cell, nearest the contact. False when neither has one.
  virtual bool tryGetSettableBeside(engine::Vector2 contact, engine::Vector2 bubbleCentre, int& row,
                                    int& col) const = 0;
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
  bool tryGetSettableBeside(engine::Vector2 contact, engine::Vector2 bubbleCentre, int& row, int& col) const override {
    row = -1;
    col = -1;
    const engine::Transform* content = board_.stageContent.Get();
    if (content == nullptr) return false;
    const engine::Vector3 centre = content->InverseTransformPoint({bubbleCentre.x, bubbleCentre.y, 0.0f});
    const engine::Vector3 local = content->InverseTransformPoint({contact.x, contact.y, 0.0f});
    const engine::Vector2 point{local.x, local.y};
    int bubbleRow = -1;
    int bubbleCol = -1;
    board_.NearestRowCol({centre.x, centre.y}, bubbleRow, bubbleCol);
    if (HexGrid::isVaildRowCol(bubbleRow, bubbleCol) && board_.GetBubbleCtrlAt(bubbleRow, bubbleCol) != nullptr &&
        board_.tryGetSettableBeside(point, bubbleRow, bubbleCol, row, col)) {
      return true;
    }
    int contactRow = -1;
    int contactCol = -1;
    board_.NearestRowCol(point, contactRow, contactCol);
    return board_.tryGetSettableBeside(point, contactRow, contactCol, row, col);
  }
  engine::Vector2 getBubbleLocalPosition(int row, int col) const override {
    return board_.getBubbleLocalPosition(row, col);
  }

 private:
  const GameBoard<Bubble>& board_;
};

} // namespace Test_Version
