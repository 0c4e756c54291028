/*
 * Keeps one process-wide pointer to the board in play and turns that board into JSON on request. A
 * Scope sets the pointer when it is built and clears it when it ends; Dump reads the board through
 * the same pointer and answers with an empty array while it is null.
 */
#include "game/board/bubbles/board_in_play.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/static_reset.hpp"
#include "game/board/types/type_step_controller.hpp"

namespace Test_Version {
namespace {

BubbleBoard*& CurrentBoard() { return engine::ProcessStatic<BoardInPlay, BubbleBoard*>(); }

} // namespace

BoardInPlay::Scope::Scope(BubbleBoard& board) : board_(&board) { CurrentBoard() = board_; }

BoardInPlay::Scope::~Scope() {
  if (CurrentBoard() == board_) CurrentBoard() = nullptr;
}

BubbleBoard* BoardInPlay::Current() { return CurrentBoard(); }

nlohmann::ordered_json BoardInPlay::Dump() {
  nlohmann::ordered_json cells = nlohmann::ordered_json::array();
  const BubbleBoard* board = Current();
  if (board == nullptr) return cells;
  // The keys are copied out and sorted, so the output order does not depend on how the table hands
  // them out.
  std::vector<int> keys;
  for (const int key : board->bubbleMatrix.GetKeys()) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  for (const int key : keys) {
    int row = 0;
    int col = 0;
    MatrixTable<_BubbleBaseController>::decodeRowCol(key, row, col);
    const _BubbleBaseController* bubble = board->bubbleMatrix.Get(row, col);
    // A bubble destroyed behind the table's back is no longer on the board.
    if (bubble == nullptr) continue;
    nlohmann::ordered_json cell = {{"row", row},
                                   {"col", col},
                                   {"type", static_cast<int>(bubble->BubbleType())},
                                   {"color", static_cast<int>(bubble->BubbleColor())},
                                   {"state", static_cast<int>(bubble->StateMask())}};
    // The cast gives null for a bubble without a step counter, so its entry lacks the key instead
    // of holding 0.
    if (const auto* counter = dynamic_cast<const _TypeStepController*>(bubble)) cell["stepCnt"] = counter->StepCnt();
    cells.push_back(std::move(cell));
  }
  return cells;
}

} // namespace Test_Version
