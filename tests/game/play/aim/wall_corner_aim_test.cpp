// Aims that meet the board next to a side wall, played through level play: the contact's
// nearest cell lies past the wall, and the shot must still settle in a free cell of the board.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/board/geometry/hex_grid.hpp"
#include "tests/game/play/controller/level_scene.hpp"

namespace Test_Version::testing {
namespace {

constexpr int kColor = 2;
constexpr float kColliderRadius = 0.6f;

// Column 0 and the last column of rows 0 to 4, the rest empty: the lowest row is even, so the
// lower outer corner of both its bubbles has its nearest cell in row 5 past the wall.
std::vector<std::vector<int>> EdgeColumns() {
  std::vector<std::vector<int>> cells;
  for (int row = 0; row <= 4; ++row) {
    const int color = row % 2 == 0 ? 1 : 2;
    cells.push_back({0, row, kColor, color});
    cells.push_back({row % 2 == 0 ? 10 : 9, row, kColor, color});
  }
  return cells;
}

// Rows 0 to 3 full: the bubble at the end of row 2 has no free cell around it, and a ray that
// comes up the gap between row 3 and the wall meets its lower corner.
std::vector<std::vector<int>> FullRows() {
  std::vector<std::vector<int>> cells;
  for (int row = 0; row <= 3; ++row) {
    for (int col = 0; col < (row % 2 == 0 ? 11 : 10); ++col) cells.push_back({col, row, kColor, 1 + (col + row) % 3});
  }
  return cells;
}

// Row 0 without its last cell: a ray that leaves the right wall just under the strip meets it
// past the centre line between columns 10 and 11.
std::vector<std::vector<int>> RowZeroOpenAtTheRight() {
  std::vector<std::vector<int>> cells;
  for (int col = 0; col < 10; ++col) cells.push_back({col, 0, kColor, 1 + col % 2});
  return cells;
}

struct CornerCase {
  const char* name;
  std::vector<std::vector<int>> (*board)();
  // From straight up, positive to the right; NAN aims at the right wall just under row 0.
  float degrees;
  // The bubble the ray meets, (-1, -1) for the strip along the top of the board.
  std::pair<int, int> hit;
  std::pair<int, int> cell;
  // The cell touches the bubble hit (else it lies below the slot the ray came up).
  bool besideHit;
};

class WallCornerAimTest : public LevelSceneTest {
 protected:
  void Restart() {
    TearDown();
    SetUp();
  }

  engine::Vector2 ShootPosition() const {
    const engine::Vector3 world = manager->shootPoint->position();
    return {world.x, world.y};
  }

  engine::Vector2 CellCentre(int row, int col) const {
    const engine::Vector3 world = manager->CellWorldPosition(row, col);
    return {world.x, world.y};
  }

  // The cell whose hexagon holds the world point, on the board or not.
  std::pair<int, int> NearestCell(engine::Vector2 world) const {
    const engine::Vector3 local = content->InverseTransformPoint({world.x, world.y, 0.0f});
    int row = -1;
    int col = -1;
    manager->board().NearestRowCol({local.x, local.y}, row, col);
    return {row, col};
  }

  // Shoots along the case's direction and checks where the shot goes and lands.
  void ShootAndLand(const CornerCase& c) {
    WriteLevel(0, c.board());
    StartLevel();
    const engine::Vector2 s = ShootPosition();
    engine::Vector2 touch;
    if (std::isnan(c.degrees)) {
      touch = {kWallX, CellCentre(0, 10).y - 0.02f};
    } else {
      const float radians = c.degrees * 0.017453292f;
      touch = s + engine::Vector2{std::sin(radians), std::cos(radians)} * 3.0f;
    }
    Touch(touch);

    // The release fired at the expected cell.
    const auto shots = Events("shot");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(std::make_pair(shots[0]["row"].get<int>(), shots[0]["col"].get<int>()), c.cell);

    // The case meets the board where it means to: past the wall, on the bubble named.
    const engine::Vector2 contact = manager->aim()->trackPositions().back();
    const auto [nearestRow, nearestCol] = NearestCell(contact);
    EXPECT_FALSE(HexGrid::isVaildRowCol(nearestRow, nearestCol)) << nearestRow << ", " << nearestCol;
    if (c.hit.first >= 0) {
      EXPECT_NEAR((contact - CellCentre(c.hit.first, c.hit.second)).magnitude(), kColliderRadius, 1e-3f);
      EXPECT_EQ(HexGrid::getDistanceByRowCol(c.cell.first, c.cell.second, c.hit.first, c.hit.second) == 1,
                c.besideHit);
    }

    // It lands there.
    const std::vector<engine::Vector2>& path = manager->lastFlightPath();
    float length = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) length += (path[i] - path[i - 1]).magnitude();
    RunSeconds(length / _GameManager::kShootSpeed + 0.05);
    const auto landed = Events("landed");
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(std::make_pair(landed[0]["row"].get<int>(), landed[0]["col"].get<int>()), c.cell);
  }
};

TEST_F(WallCornerAimTest, AContactWhoseNearestCellIsPastTheWallSettlesInAFreeCellBesideIt) {
  const std::vector<CornerCase> cases = {
      {"left corner, straight", EdgeColumns, -36.4f, {4, 0}, {5, 0}, true},
      {"left corner, straight and steep", EdgeColumns, -34.6f, {4, 0}, {5, 0}, true},
      {"left corner, off the left wall", EdgeColumns, -38.6f, {4, 0}, {5, 0}, true},
      {"left corner, off the right wall", EdgeColumns, 66.0f, {4, 0}, {5, 0}, true},
      {"right corner, straight", EdgeColumns, 36.4f, {4, 10}, {5, 9}, true},
      {"right corner, straight and steep", EdgeColumns, 34.6f, {4, 10}, {5, 9}, true},
      {"right corner, off the right wall", EdgeColumns, 38.7f, {4, 10}, {5, 9}, true},
      {"right corner, off the left wall", EdgeColumns, -66.0f, {4, 10}, {5, 9}, true},
      {"left slot", FullRows, -31.4f, {2, 0}, {4, 0}, false},
      {"left slot, steeper", FullRows, -30.8f, {2, 0}, {4, 0}, false},
      {"right slot", FullRows, 31.4f, {2, 10}, {4, 10}, false},
      {"right slot, steeper", FullRows, 30.8f, {2, 10}, {4, 10}, false},
      {"row 3's first bubble, off the left wall", FullRows, -33.4f, {3, 0}, {4, 0}, true},
      {"row 3's first bubble, off the right wall", FullRows, 62.7f, {3, 0}, {4, 0}, true},
      {"row 3's last bubble, off the right wall", FullRows, 33.4f, {3, 9}, {4, 10}, true},
      {"row 3's last bubble, off the left wall", FullRows, -62.7f, {3, 9}, {4, 10}, true},
      {"strip at the right wall", RowZeroOpenAtTheRight, NAN, {-1, -1}, {0, 10}, false},
  };
  for (const CornerCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    ShootAndLand(c);
  }
}

} // namespace
} // namespace Test_Version::testing
