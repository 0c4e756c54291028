/*
 * Converts between cells, stage points, axial coordinates and integer keys, and measures on the
 * grid. Stored cells use row and column, where odd rows are shifted; distances, neighbours and
 * rounding go through axial q and r, where a step has the same offset in every row.
 * getBubbleLocalPosition and NearestRowCol are inverses and must change together.
 */
#include "game/board/geometry/hex_grid.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

#include "game/board/geometry/hexagon_point.hpp"

namespace Test_Version {
namespace {

// Edge of the cell hexagon that the centre formula and its inverse share.
constexpr float kCellSide = HexGrid::_bubbleRadius * 3.464f / 3.0f;

// Nearest integer, halves to the even one, clamped to int so a wild point cannot overflow.
int RoundHalfToEven(double value) {
  // NaN passes through std::clamp, and converting it to int is undefined, so it is caught first.
  // Halves: 2.5 gives 2, 3.5 gives 4.
  if (std::isnan(value)) return 0;
  double lower = std::floor(value);
  const double fraction = value - lower;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) lower += 1.0;
  const double clamped = std::clamp(lower, static_cast<double>(std::numeric_limits<int>::min()),
                                    static_cast<double>(std::numeric_limits<int>::max()));
  return static_cast<int>(clamped);
}

} // namespace

engine::Vector2 HexGrid::getBubbleLocalPosition(int row, int col) const {
  const float radius = _bubbleRadius;
  // Taking off half the row undoes the slant of the axial q axis. Cell (2, 0) has q = -1, so x is
  // the same as for (0, 0); cell (1, 0) lies half a cell further right.
  const int q = col - (row >> 1);
  const float x = originPosition.x + radius +
                  (static_cast<float>(row) * 0.5f + static_cast<float>(q)) * (kCellSide * 1.732f);
  const float y = originPosition.y + (kCellSide * -1.5f * static_cast<float>(row) - radius);
  return {x, y};
}

void HexGrid::NearestRowCol(engine::Vector2 point, int& row, int& col) const {
  const float radius = _bubbleRadius;
  // Undoes the radius and origin offsets of the centre formula and flips y, so that y1 grows
  // downwards with the rows.
  const float y1 = originPosition.y - (point.y + radius);
  const float q = ((point.x - radius - originPosition.x) * 0.57733333f + y1 * -0.33333334f) / kCellSide;
  const float r = y1 * 0.6666667f / kCellSide;
  roundAxial(q, r, row, col);
}

void HexGrid::roundAxial(float q, float r, int& row, int& col) {
  const float s = -q - r;
  int rq = RoundHalfToEven(static_cast<double>(q));
  int rr = RoundHalfToEven(static_cast<double>(r));
  const int rs = RoundHalfToEven(static_cast<double>(s));
  const float dq = std::abs(static_cast<float>(rq) - q);
  const float dr = std::abs(static_cast<float>(rr) - r);
  const float ds = std::abs(static_cast<float>(rs) - s);
  // q + r + s must be 0, but rounding each alone can break that, so the one with the largest error
  // is rebuilt from the others. For q = r = 0.4 the rounded values are 0, 0, -1; r is rebuilt as
  // 1, giving cell (1, 0). An error in s needs no repair, since s is not returned.
  if (dq > dr && dq > ds) {
    rq = -rr - rs;
  } else if (dr > ds) {
    rr = -rq - rs;
  }
  axialToRowCol(rq, rr, row, col);
}

void HexGrid::rowColToAxial(int row, int col, int& q, int& r) {
  // The shift rounds down for negative rows too (-1 >> 1 is -1), which axialToRowCol relies on to
  // undo this exactly.
  q = col - (row >> 1);
  r = row;
}

void HexGrid::axialToRowCol(int q, int r, int& row, int& col) {
  row = r;
  col = q + (r >> 1);
}

bool HexGrid::isVaildRowCol(int row, int col) {
  if (row < 0 || col < 0) return false;
  return col <= ((row & 1) != 0 ? 9 : 10);
}

bool HexGrid::isVisibleRowCol(int row, int col) const {
  return isVaildRowCol(row, col) && baseRow <= row && row < topRow;
}

// Counts from the window's first row: with baseRow 5, row 7 gives 2. A negative baseRow counts as
// 0.
int HexGrid::getStageRow(int row) const { return row - std::max(baseRow, 0); }

int HexGrid::rowColToHashKey(int row, int col) { return HexagonPoint::getUniqueCode(row, col); }

std::string HexGrid::CellText(int row, int col) {
  // Appended piece by piece: g++ 12 warns falsely on "(" + std::to_string(...).
  std::string text = "(";
  text += std::to_string(row);
  text += ", ";
  text += std::to_string(col);
  text += ")";
  return text;
}

// Restores the cell for columns 0..65535 and rows that fit in 16 signed bits: key 131075 gives (2,
// 3).
void HexGrid::hashKeyToRowCol(int key, int& row, int& col) {
  row = key >> 16;  // arithmetic: keeps the sign of off-board rows
  col = key & 0xFFFF;
}

int HexGrid::getDistanceByRowCol(int row1, int col1, int row2, int col2) {
  int q1 = 0;
  int r1 = 0;
  int q2 = 0;
  int r2 = 0;
  rowColToAxial(row1, col1, q1, r1);
  rowColToAxial(row2, col2, q2, r2);
  const int dq = q1 - q2;
  const int dr = r1 - r2;
  return std::max({std::abs(dq), std::abs(dr), std::abs(dq + dr)});
}

// The index order differs from HexagonPoint::neighborAt, so indices can't be swapped between the
// two. Index 0 of cell (1, 0) gives (0, 0).
void HexGrid::neighborRowColAt(int index, int row, int col, int& neighborRow, int& neighborCol) {
  // Axial offsets in search order.
  static constexpr int kOffsets[6][2] = {{0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}};
  if (index < 0 || index > 5) {
    throw std::out_of_range("neighborRowColAt: index " + std::to_string(index) + " is outside 0..5");
  }
  int q = 0;
  int r = 0;
  rowColToAxial(row, col, q, r);
  axialToRowCol(q + kOffsets[index][0], r + kOffsets[index][1], neighborRow, neighborCol);
}

float HexGrid::calculateEndValue(int windowBaseRow) const {
  const float row = static_cast<float>(windowBaseRow);
  return windowBaseRow > 0 ? (row + 0.3f) * rowGap : (row - 0.5f) * rowGap;
}

} // namespace Test_Version
