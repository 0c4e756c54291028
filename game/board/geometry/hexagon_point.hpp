#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// One cell of the hex grid with the wave step and erase cause level play attaches to it.
// Identity is the cell alone: equality and hash use the cell key, never step or cause, so a
// set of points holds one entry per cell.
class HexagonPoint final {
 public:
  HexagonPoint() = default;
  HexagonPoint(int row, int col, int step, EraseType eraseType);

  int row() const { return row_; }
  int col() const { return col_; }
  int step() const { return step_; }
  void SetStep(int step) { step_ = step; }
  EraseType eraseType() const { return eraseType_; }
  void SetEraseType(EraseType eraseType) { eraseType_ = eraseType; }

  // The cell key col | row << 16. Total over all ints: the shift runs on unsigned bits, so
  // off-board cells get a key too ((-1, -1) gives -1).
  static int getUniqueCode(int row, int col);
  // The point at axial (q, r) with no erase cause.
  static HexagonPoint axialCoord(int q, int r, int step);

  void rowColToAxial(int& q, int& r) const;
  int getDistanceByAxial(int q, int r) const;
  int getDistance(int row, int col) const;
  // Clockwise from the left: left, upper-left, upper-right, right, lower-right, lower-left;
  // one step further out, no erase cause. Throws std::out_of_range outside 0..5.
  HexagonPoint neighborAt(int index) const;
  bool isRowCol(int row, int col) const;

  // "row: {0} col: {1} step: {2}"
  std::string ToString() const;

  bool operator==(const HexagonPoint& other) const { return uniqueCode_ == other.uniqueCode_; }
  std::size_t Hash() const { return static_cast<std::size_t>(static_cast<std::uint32_t>(uniqueCode_)); }

 private:
  int row_ = 0;
  int col_ = 0;
  int step_ = 0;
  EraseType eraseType_ = EraseType::Null;
  int uniqueCode_ = 0;
};

std::ostream& operator<<(std::ostream& out, const HexagonPoint& point);

} // namespace Test_Version

template <>
struct std::hash<Test_Version::HexagonPoint> {
  std::size_t operator()(const Test_Version::HexagonPoint& point) const noexcept { return point.Hash(); }
};
