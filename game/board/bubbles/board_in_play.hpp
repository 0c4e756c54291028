#pragma once

#include <nlohmann/json.hpp>

#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/board/table/game_board.hpp"

namespace Test_Version {

using BubbleBoard = GameBoard<_BubbleBaseController>;

// Where the dump finds the board in play. Whoever owns the board registers it for as long as
// it lives (a Scope member ends the registration with its owner); nothing is registered by
// default. Cleared by engine::ResetProcessState.
class BoardInPlay final {
 public:
  BoardInPlay() = delete;

  // Registers a board for the lifetime of the scope; the last one registered is current,
  // and a scope that ends clears the registration only if its board is still current.
  class Scope final {
   public:
    explicit Scope(BubbleBoard& board);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    BubbleBoard* board_;
  };

  static BubbleBoard* Current();

  // One entry per occupied cell in cell-key order: {"row", "col", "type", "color", "state"}
  // with the type, colour and in-memory state mask as numbers, and "stepCnt" for an add-step
  // bubble; [] without a board.
  static nlohmann::ordered_json Dump();
};

} // namespace Test_Version
