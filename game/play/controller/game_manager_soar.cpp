/*
 * Finds where the dragon of a soar level can go and which bubbles fall when the window moves. A
 * flood over free cells picks the goal and an A* search then finds the way there;
 * getDragonMotionTrack runs them in that order, so the path is sought to a cell the flood has
 * reached. A second flood, from the anchors, tells held bubbles from falling ones. The board is
 * read and not changed here, so a caller that shifts the window must store the new topRow before
 * it asks for the falling bubbles.
 */
#include "game/play/controller/game_manager.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/util/log.hpp"
#include "game/board/search/unheld_search.hpp"

namespace Test_Version {

namespace {

constexpr int kCols = 11;

// Flat per-cell storage for the searches: rows 0..lastRow, every column a row can have.
template <class T>
class CellGrid {
 public:
  CellGrid(int lastRow, T fill) : lastRow_(lastRow), cells_(static_cast<std::size_t>(lastRow + 1) * kCols, fill) {}
  bool Holds(int row, int col) const { return row >= 0 && row <= lastRow_ && col >= 0 && col < kCols; }
  // Row 2, column 3 is entry 2 * 11 + 3 = 25. There is no range test here, so callers first use
  // Holds or their own row limit and cell check.
  T& At(int row, int col) { return cells_[static_cast<std::size_t>(row) * kCols + static_cast<std::size_t>(col)]; }

 private:
  int lastRow_;
  std::vector<T> cells_;
};

} // namespace

// Goes from topRow towards row 1 and left to right within a row, so the result lies in the free
// row with the largest number. Row 0 is not tried. On failure both outputs are -1.
bool _GameManager::findDragonEnterPoint(int& row, int& col) const {
  engine::Log::Info("findDragonEnterPoint: " + std::to_string(board_.topRow + 1));
  for (int r = board_.topRow; r >= 1; --r) {
    for (int c = 0; HexGrid::isVaildRowCol(r, c); ++c) {
      if (board_.bubbleMatrix.Exist(r, c)) continue;
      row = r;
      col = c;
      return true;
    }
  }
  row = -1;
  col = -1;
  engine::Log::Error("findDragonEnterPoint: no free cell in rows 1.." + std::to_string(board_.topRow) +
                     "; the dragon has nowhere to enter");
  return false;
}

void _GameManager::findHighestPoint(int oRow, int oCol, int& tRow, int& tCol) const {
  findHighestPoint([this](int row, int col) { return board_.bubbleMatrix.Exist(row, col); }, board_.topRow, oRow, oCol,
                   tRow, tCol);
}

// Breadth-first flood from the start cell. The result is the free cell with the smallest row;
// among equals the first one reached wins, because the comparison is strict. A taken start is
// still expanded, and it is returned only if no free cell turns up.
void _GameManager::findHighestPoint(const std::function<bool(int, int)>& taken, int topRow, int oRow, int oCol,
                                    int& tRow, int& tCol) {
  tRow = oRow;
  tCol = oCol;
  const int limit = std::max(oRow, topRow) + 1;
  CellGrid<std::uint8_t> listed(limit, 0);
  // The visited list is walked while it grows and keeps every cell it ever held.
  std::vector<std::pair<int, int>> visited{{oRow, oCol}};
  if (listed.Holds(oRow, oCol)) listed.At(oRow, oCol) = 1;
  bool found = false;
  for (std::size_t i = 0; i < visited.size(); ++i) {
    // Copied and not referenced, because emplace_back below may move the vector's storage.
    const auto [row, col] = visited[i];
    if ((!found || row < tRow) && !taken(row, col)) {
      found = true;
      tRow = row;
      tCol = col;
    }
    for (int n = 0; n < 6; ++n) {
      int nr = 0;
      int nc = 0;
      HexGrid::neighborRowColAt(n, row, col, nr, nc);
      if (nr > limit || !HexGrid::isVaildRowCol(nr, nc) || taken(nr, nc)) continue;
      if (listed.At(nr, nc) != 0) continue;
      listed.At(nr, nc) = 1;
      visited.emplace_back(nr, nc);
    }
  }
}

// Returns the positions in walking order without the start cell. If start and goal are the same
// the track is empty, while nullopt means that no path exists.
_GameManager::MotionTrack _GameManager::getMotionTracker(int oRow, int oCol, int tRow, int tCol) const {
  const int limit = std::max(oRow, board_.topRow) + 1;
  // Nodes live here for the search; the lists only point at them.
  std::deque<AstarNode> nodes;
  CellGrid<AstarNode*> nodeAt(limit, nullptr);
  CellGrid<std::uint8_t> closed(limit, 0);
  // A deque does not move its elements when it grows at the end, so pointers to nodes stay good
  // throughout the search.
  std::vector<AstarNode*> openList{&nodes.emplace_back(oRow, oCol)};
  std::vector<AstarNode*> closeList;
  if (nodeAt.Holds(oRow, oCol)) nodeAt.At(oRow, oCol) = openList.front();

  while (!openList.empty()) {
    // Smallest F, then smallest H, then the earliest in the open list.
    auto best = openList.begin();
    for (auto it = std::next(openList.begin()); it != openList.end(); ++it) {
      if ((*it)->F() < (*best)->F() || ((*it)->F() == (*best)->F() && (*it)->H() < (*best)->H())) best = it;
    }
    AstarNode* current = *best;
    openList.erase(best);
    closeList.push_back(current);
    if (nodeAt.Holds(current->row, current->col)) closed.At(current->row, current->col) = 1;

    if (current->isRowCol(tRow, tCol)) {
      std::vector<engine::Vector2> track;
      // The links lead back from the goal to the start, whose link is null, so the start is left
      // out and the list has to be reversed.
      for (const AstarNode* node = current; node->next != nullptr; node = node->next) {
        track.push_back(board_.getBubbleLocalPosition(node->row, node->col));
      }
      std::reverse(track.begin(), track.end());
      releaseAstarNode(openList);
      releaseAstarNode(closeList);
      return track;
    }

    for (int n = 0; n < 6; ++n) {
      int nr = 0;
      int nc = 0;
      HexGrid::neighborRowColAt(n, current->row, current->col, nr, nc);
      if (nr > limit || !HexGrid::isVaildRowCol(nr, nc) || board_.bubbleMatrix.Exist(nr, nc)) continue;
      if (closed.At(nr, nc) != 0) continue;
      const int cost = current->G() + HexGrid::getDistanceByRowCol(current->row, current->col, nr, nc);
      AstarNode*& node = nodeAt.At(nr, nc);
      if (node == nullptr) {
        node = &nodes.emplace_back(nr, nc);
        node->setH(HexGrid::getDistanceByRowCol(nr, nc, tRow, tCol));
        node->setG(cost);
        node->next = current;
        openList.push_back(node);
      } else if (cost < node->G()) {
        // The node keeps its place in the open list. That list is unsorted and scanned in full
        // each round, so a lower cost needs no reordering.
        node->setG(cost);
        node->next = current;
      }
    }
  }
  releaseAstarNode(openList);
  releaseAstarNode(closeList);
  engine::Log::Info("not find");
  return std::nullopt;
}

_GameManager::MotionTrack _GameManager::getDragonMotionTrack(int row, int col, int& settleRow, int& settleCol) const {
  findHighestPoint(row, col, settleRow, settleCol);
  return getMotionTracker(row, col, settleRow, settleCol);
}

// Cuts the links and empties the list but frees nothing, since the caller's deque owns the nodes.
// The track must be read before this runs.
void _GameManager::releaseAstarNode(std::vector<AstarNode*>& nodes) {
  for (AstarNode* node : nodes) node->next = nullptr;
  nodes.clear();
}

std::vector<int> _GameManager::getSoarDropItems() const {
  const int topRow = board_.topRow;
  std::unordered_set<int> kept;
  std::vector<int> queue;
  for (const int key : BoardSearch::AnchorKeys(board_, 0, fixedPoint)) {
    if (kept.insert(key).second) queue.push_back(key);
  }
  for (std::size_t i = 0; i < queue.size(); ++i) {
    int row = 0;
    int col = 0;
    HexGrid::hashKeyToRowCol(queue[i], row, col);
    // Below the window it falls, but what it touches above the window is still held.
    if (row >= topRow) kept.erase(queue[i]);
    for (int n = 0; n < 6; ++n) {
      int nr = 0;
      int nc = 0;
      HexGrid::neighborRowColAt(n, row, col, nr, nc);
      if (!HexGrid::isVaildRowCol(nr, nc) || nr >= topRow || !board_.bubbleMatrix.Exist(nr, nc)) continue;
      const int key = HexGrid::rowColToHashKey(nr, nc);
      if (kept.insert(key).second) queue.push_back(key);
    }
  }
  std::vector<int> dropped;
  for (const int key : BoardSearch::SortedKeys(board_)) {
    if (!kept.contains(key)) dropped.push_back(key);
  }
  return dropped;
}

// The window moves when it is not yet at row 0 and the goal is at most 4 rows past its base. Base
// 6 and goal 9 give a new base of 4; goal 2 would give -3 and is held at 0. On false the outputs
// are left untouched.
bool _GameManager::soarWindowShift(int baseRow, int settleRow, int& newBaseRow, int& newTopRow) {
  if (baseRow <= 0 || settleRow - baseRow > 4) return false;
  newBaseRow = std::max(settleRow - 5, 0);
  newTopRow = newBaseRow + _maxShownRow;
  return true;
}

} // namespace Test_Version
