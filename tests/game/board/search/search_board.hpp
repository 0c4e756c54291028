#pragma once

#include <utility>
#include <vector>

#include "game/board/bubbles/board_in_play.hpp"
#include "game/board/geometry/hex_grid.hpp"
#include "game/data/constants/game_enums.hpp"
#include "tests/game/board/bubbles/mask_bubble.hpp"

namespace Test_Version::testing {

// A bare board for the searches: bubbles of the small fixture placed by cell, no stage.
class SearchBoardTest : public BubbleProtocolTest {
 protected:
  // A bubble of the color with the states (bits as the overlays use them) on the board.
  MaskBubble* Put(int row, int col, BubbleColor color, int states = 0) {
    // The searches never erase; the fixture's usual erase mask.
    MaskBubble* bubble = Make(29, states, color, row, col);
    board.setBubbleOnStage(row, col, bubble);
    return bubble;
  }

  static int Key(int row, int col) { return HexGrid::rowColToHashKey(row, col); }

  static std::vector<int> Keys(const std::vector<std::pair<int, int>>& cells) {
    std::vector<int> keys;
    for (const auto& [row, col] : cells) keys.push_back(Key(row, col));
    return keys;
  }

  BubbleBoard board;
};

} // namespace Test_Version::testing
