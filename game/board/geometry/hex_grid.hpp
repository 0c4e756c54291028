#pragma once

#include <string>

#include "engine/math/vector.hpp"

namespace Test_Version {

// The board's grid arithmetic: cell centres on the stage, the cell nearest a point, axial
// coordinates, cell keys, distances, neighbours and the visible window of rows. Pure: reads
// only its own fields. Every board search depends on these exact numbers and orders.
//
// Rows grow downwards from 0; even rows hold columns 0..10, odd rows 0..9, shifted half a
// cell right. Cells off the board are computed like any other.
class HexGrid {
 public:
  static constexpr float _bubbleRadius = 0.49f;
  // Rows in the visible window.
  static constexpr int _maxShownRow = 11;

  // Stage-local top-left reference of the grid.
  engine::Vector2 originPosition{-5.4f, 0.0f};
  // Distance between row centres, the unit of the stage scroll. The cell-centre formula uses
  // its own, slightly different pitch (0.84868); both are kept as they are.
  float rowGap = 2.0f * _bubbleRadius * 0.8660254f;
  // The visible window: rows baseRow <= row < topRow.
  int baseRow = 0;
  int topRow = 0;

  // Centre of a cell in the space of the stage content.
  engine::Vector2 getBubbleLocalPosition(int row, int col) const;
  // The cell whose hexagon holds the stage-local point, on the board or not.
  void NearestRowCol(engine::Vector2 point, int& row, int& col) const;
  // Cube rounding of fractional axial coordinates; halves go to the even integer and ties
  // between rounding errors leave q and r as rounded.
  static void roundAxial(float q, float r, int& row, int& col);
  static void rowColToAxial(int row, int col, int& q, int& r);
  static void axialToRowCol(int q, int r, int& row, int& col);
  // On the board; there is no bottom bound on the row.
  static bool isVaildRowCol(int row, int col);
  bool isVisibleRowCol(int row, int col) const;
  int getStageRow(int row) const;
  static int rowColToHashKey(int row, int col);
  static void hashKeyToRowCol(int key, int& row, int& col);
  // "(row, col)", for log lines.
  static std::string CellText(int row, int col);
  static int getDistanceByRowCol(int row1, int col1, int row2, int col2);
  // The order every board search visits neighbours in: upper-left, upper-right, left,
  // right, lower-left, lower-right. The result may lie off the board. Throws
  // std::out_of_range outside 0..5.
  static void neighborRowColAt(int index, int row, int col, int& neighborRow, int& neighborCol);

  // Stage height that shows the window starting at this row: half a row low for the top
  // window, 0.3 row up for every other.
  float calculateEndValue(int windowBaseRow) const;
};

} // namespace Test_Version
