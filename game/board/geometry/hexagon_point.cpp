/*
 * Builds grid points with a cached cell key and finds their distances and neighbours through axial
 * coordinates. The key is computed once in the constructor, and row and column have no setters, so
 * equality and hash stay valid while step and erase cause change.
 */
#include "game/board/geometry/hexagon_point.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace Test_Version {

HexagonPoint::HexagonPoint(int row, int col, int step, EraseType eraseType)
    : row_(row), col_(col), step_(step), eraseType_(eraseType), uniqueCode_(getUniqueCode(row, col)) {}

int HexagonPoint::getUniqueCode(int row, int col) {
  // A negative column sets all the upper bits and hides the row, so keys are distinct only for
  // columns 0..65535 and rows within 16 bits.
  const std::uint32_t bits = static_cast<std::uint32_t>(col) | (static_cast<std::uint32_t>(row) << 16);
  return static_cast<int>(bits);
}

HexagonPoint HexagonPoint::axialCoord(int q, int r, int step) {
  return HexagonPoint(r, q + (r >> 1), step, EraseType::Null);
}

void HexagonPoint::rowColToAxial(int& q, int& r) const {
  q = col_ - (row_ >> 1);
  r = row_;
}

int HexagonPoint::getDistanceByAxial(int q, int r) const {
  int ownQ = 0;
  int ownR = 0;
  rowColToAxial(ownQ, ownR);
  const int dq = ownQ - q;
  const int dr = ownR - r;
  // The third term covers steps where q and r change the same way: from (0, 0) to (1, 1) both
  // differ by 1, yet the distance is 2.
  return std::max({std::abs(dq), std::abs(dr), std::abs(dq + dr)});
}

int HexagonPoint::getDistance(int row, int col) const { return getDistanceByAxial(col - (row >> 1), row); }

HexagonPoint HexagonPoint::neighborAt(int index) const {
  // Axial offsets, clockwise from the left.
  static constexpr int kOffsets[6][2] = {{-1, 0}, {0, -1}, {1, -1}, {1, 0}, {0, 1}, {-1, 1}};
  if (index < 0 || index > 5) {
    throw std::out_of_range("HexagonPoint::neighborAt: index " + std::to_string(index) + " is outside 0..5");
  }
  int q = 0;
  int r = 0;
  rowColToAxial(q, r);
  // From cell (1, 0) at step 2, index 1 gives cell (0, 0) at step 3.
  return axialCoord(q + kOffsets[index][0], r + kOffsets[index][1], step_ + 1);
}

bool HexagonPoint::isRowCol(int row, int col) const { return uniqueCode_ == getUniqueCode(row, col); }

std::string HexagonPoint::ToString() const {
  return "row: " + std::to_string(row_) + " col: " + std::to_string(col_) + " step: " + std::to_string(step_);
}

std::ostream& operator<<(std::ostream& out, const HexagonPoint& point) { return out << point.ToString(); }

} // namespace Test_Version
