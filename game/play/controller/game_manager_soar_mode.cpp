// Soar levels on the level controller: the set-up, the entry with the dragon's first climb,
// and the soar turn end with its window shift and the dragon's exit.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/tween/ease.hpp"
#include "engine/util/log.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/play/controller/game_manager.hpp"
#include "game/play/controller/play_event_log.hpp"
#include "game/play/soar/soar_mode_manager.hpp"

namespace Test_Version {

namespace {

// The drops and the scroll of a window shift.
constexpr float kShiftScrollSpeed = 5.0f;
constexpr int kShiftDropRowSteps = 2;
// The jiggle of the two bubbles over the dragon's new cell.
constexpr float kArrivalJiggle = 0.3f;
// The win: the stage goes this many rows below the top, over this long.
constexpr int kWinEndRow = -5;
constexpr float kWinScrollSeconds = 1.0f;

} // namespace

void _GameManager::initializeSoarMode() {
  board_.currGameMode = GameMode::Soar;
  board_.closedCells.clear();
  placeLevelBubbles(GameMode::Soar);
  const int top = board_.bubbleMatrix.getTopRow();
  _ApplicationModel::gameTarget() = top;
  // The dragon enters just below the lowest row; a row left over from an earlier level must
  // not read as a met goal before it has.
  _ApplicationModel::SetSoarModeCurrRow(std::max(1, top + 1));
}

void _GameManager::soarModeEnterAnim() {
  if (_SoarModeManager* soar = soarModeManager.Get()) {
    soar->InitializeSoarMode();
  } else {
    engine::Log::Error("soarModeEnterAnim: no soar mode manager; the level has no dragon");
  }
  enterScroll([this] { soarEnter(); });
}

void _GameManager::closeDragonCell(int row, int col) {
  board_.closedCells = {HexGrid::rowColToHashKey(row, col)};
  if (_SoarModeManager* soar = soarModeManager.Get()) soar->StopShotsAt(board_.getBubbleLocalPosition(row, col));
}

void _GameManager::dragonAt(int row, int col) {
  _ApplicationModel::SetSoarModeCurrRow(row);
  // The closed cell stays as the move set it: the goal of a climb that may still be running.
  if (_SoarModeManager* soar = soarModeManager.Get()) soar->SetRowCol(HexagonPoint(row, col, 0, EraseType::Null));
}

void _GameManager::soarEnter() {
  _SoarModeManager* soar = soarModeManager.Get();
  if (soar == nullptr) return;
  int row = -1;
  int col = -1;
  // No free cell is no cell to enter: the level goes on without a dragon (logged there).
  if (!findDragonEnterPoint(row, col)) return;
  const engine::Vector2 at = board_.getBubbleLocalPosition(row, col);
  soar->EnterMotion(at.x, at.y, InLevel([this, row, col] { dragonAt(row, col); }));
  int goalRow = row;
  int goalCol = col;
  const MotionTrack track = getDragonMotionTrack(row, col, goalRow, goalCol);
  // The shooter is open during this climb.
  soarClimb(track, row, col, goalRow, goalCol, nullptr);
}

void _GameManager::soarClimb(const std::optional<std::vector<engine::Vector2>>& track, int oRow, int oCol, int goalRow, int goalCol,
                             std::function<void(int, int, int)> arrived) {
  const HexagonPoint settle = soarSettleCell(track, oRow, oCol, goalRow, goalCol);
  const int row = settle.row();
  const int col = settle.col();
  const int cells = track.has_value() ? static_cast<int>(track->size()) : 0;
  closeDragonCell(row, col);
  auto done = InLevel([this, row, col, cells, arrived = std::move(arrived)] {
    dragonAt(row, col);
    if (cells > 0) PlayEventLog::Record("dragon", {{"row", row}, {"col", col}, {"cells", cells}});
    if (arrived) arrived(row, col, cells);
  });
  if (_SoarModeManager* soar = soarModeManager.Get()) {
    soar->MotionWithTrack(track.has_value() ? &*track : nullptr, std::move(done));
  } else {
    done();
  }
}

void _GameManager::soarTurnEnd() {
  _SoarModeManager* soar = soarModeManager.Get();
  if (soar != nullptr && soar->IsMoving()) {
    // The entry climb runs while the first shots may be fired: this turn's climb starts from
    // where that one ends, never beside it.
    DelayToInvoke::DelayToInvokeByFrame(InLevel([this] { soarTurnEnd(); }), 1);
    return;
  }
  const HexagonPoint from = soar != nullptr ? soar->RowCol() : HexagonPoint(-1, -1, 0, EraseType::Null);
  const int oRow = from.row();
  const int oCol = from.col();
  if (!HexGrid::isVaildRowCol(oRow, oCol)) {
    // No dragon on the board: nothing climbs and the turn goes on.
    turnEnd();
    return;
  }
  int goalRow = oRow;
  int goalCol = oCol;
  findHighestPoint(oRow, oCol, goalRow, goalCol);
  soarShiftWindow(goalRow);
  // No way up within the shifted window: the dragon stays, and so does its cell.
  soarClimb(getMotionTracker(oRow, oCol, goalRow, goalCol), oRow, oCol, goalRow, goalCol,
            [this](int row, int col, int cells) { soarArrived(row, col, cells); });
}

void _GameManager::soarShiftWindow(int settleRow) {
  int newBase = 0;
  int newTop = 0;
  if (!soarWindowShift(board_.baseRow, settleRow, newBase, newTop)) return;
  board_.baseRow = newBase;
  board_.topRow = newTop;
  int topDropRow = 0;
  std::vector<std::pair<engine::Ref<_BubbleBaseController>, int>> falls;
  for (const int key : getSoarDropItems()) {
    int row = 0;
    int col = 0;
    HexGrid::hashKeyToRowCol(key, row, col);
    topDropRow = std::max(topDropRow, row);
    _BubbleBaseController* bubble = board_.GetBubbleCtrlAt(row, col);
    if (bubble == nullptr) continue;
    falls.emplace_back(bubble, row);
    board_.removeBubbleFromStage(row, col);
  }
  const int t = board_.bubbleMatrix.getTopRow();
  board_.baseRow = std::max(t - 10, 0);
  board_.topRow = t + 1;
  // The lowest row first, each row above it 0.1 s later.
  for (const auto& [ref, row] : falls) {
    if (_BubbleBaseController* bubble = ref.Get()) bubble->PlayDropAnim((topDropRow - row) * kShiftDropRowSteps, 0.0f);
  }
  PlayEventLog::Record("window shift",
                       {{"baseRow", board_.baseRow}, {"topRow", board_.topRow}, {"dropped", falls.size()}});
  board_.screenMotionAnim(board_.calculateEndValue(board_.baseRow), kShiftScrollSpeed, engine::kDefaultEase, true,
                          nullptr);
}

void _GameManager::soarArrived(int settleRow, int settleCol, int cells) {
  if (cells > 0) _tireForceUpward(settleRow, settleCol, kArrivalJiggle);
  if (GameWindowPlay* window = GameWindow()) window->UnlockOperation();
  if (!landingQueue_.empty() || !performQueue_.empty()) {
    // What the shift's drops set off acts first; the turn end comes back after it.
    checkWaittingItems();
    return;
  }
  if (checkGameClear()) {
    soarWin();
    return;
  }
  turnEnd();
}

void _GameManager::soarWin() {
  finalDrop();
  PlayEventLog::Record("success");
  board_.screenMotionAnim(board_.calculateEndValue(kWinEndRow), kWinScrollSeconds, engine::kDefaultEase, false,
                          nullptr);
  auto congratulate = InLevel([] {
    PlayEventLog::Record("dragon out");
    ShowResultPopup(_UIConstants::POP_CONGRATULATE);
  });
  if (_SoarModeManager* soar = soarModeManager.Get()) {
    soar->ExitMotion(congratulate);
  } else {
    congratulate();
  }
}

} // namespace Test_Version
