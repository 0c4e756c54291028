// The in-level boosters on level play's side: the cells each aim lights, the uses that erase
// them in a wave, and the turn a use ends, on small boards. No booster manager is in these
// scenes, so each use acts at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/find.hpp"
#include "engine/core/prefab.hpp"
#include "engine/physics2d/box_collider_2d.hpp"
#include "engine/services/haptics.hpp"
#include "engine/services/recording_haptics.hpp"
#include "engine/time/time.hpp"
#include "engine/util/log.hpp"
#include "game/board/pools/effect_pools.hpp"
#include "game/play/props/gaming_prop_manager.hpp"
#include "tests/game/play/controller/level_scene.hpp"

namespace Test_Version::testing {
namespace {

constexpr int R = 1;  // red
constexpr int Y = 2;  // yellow
constexpr int B = 4;  // blue
constexpr double kFrame = 1.0 / 60.0;

using Cells = std::vector<std::pair<int, int>>;

// Every cell of rows 0..rows-1 for which keep holds.
Cells Rows(int rows, const std::function<bool(int, int)>& keep = nullptr) {
  // Cells come out row by row with rising columns, which is already the sorted order of the pairs;
  // Hinted relies on this.
  Cells cells;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < 11; ++col) {
      // 11 is the widest row. The grid rejects the column a shorter row lacks: row 3, for one,
      // ends at column 9.
      if (HexGrid::isVaildRowCol(row, col) && (!keep || keep(row, col))) cells.emplace_back(row, col);
    }
  }
  return cells;
}

// Red, yellow and blue in bands of one column.
int Banded(int, int col) { return col % 3 == 0 ? R : col % 3 == 1 ? Y : B; }

// Turns a list of cells into a running level and wraps the two ways to a booster: Aim asks the
// manager for a range directly, while Select followed by a touch goes through a real use. Both
// leave their result in the manager, where Preview and Hinted read it.
class BoosterTest : public LevelSceneTest {
 public:
  // Public because the prepare functions of the aim cases reach it through a BoosterTest
  // reference, which protected access would not allow from a derived test class.
  _BubbleBaseController* At(int row, int col) const { return manager->board().GetBubbleCtrlAt(row, col); }

 protected:
  // A level of colour bubbles on the cells (red unless coloured), begun.
  void StartBoard(const Cells& cells, const std::function<int(int, int)>& color = nullptr) {
    std::vector<std::vector<int>> level;
    // A level entry puts the column before the row, the reverse of the cell pairs used in these
    // tests.
    for (const auto& [row, col] : cells) level.push_back({col, row, 2, color ? color(row, col) : R});
    WriteLevel(0, level, 10, 0, 7, {1, 1, 1});
    StartLevel();
  }

  engine::Vector2 ShootPosition() const {
    const engine::Vector3 s = manager->shootPoint->position();
    return {s.x, s.y};
  }

  // A touch point `degrees` from straight up (negative: to the left).
  engine::Vector2 Towards(double degrees) const {
    const double radians = degrees * 3.14159265358979323846 / 180.0;
    const engine::Vector2 s = ShootPosition();
    // The angle is measured from the vertical, so sine gives x and cosine gives y: 0 degrees is 3
    // units straight up, and -30 degrees is 1.5 to the left and about 2.6 up.
    return {s.x + static_cast<float>(std::sin(radians)) * 3.0f, s.y + static_cast<float>(std::cos(radians)) * 3.0f};
  }

  struct Aimed {
    bool accepted = false;
    std::vector<engine::Vector2> track;
    HexagonPoint cell;
  };
  Aimed Aim(PropType prop, engine::Vector2 touch) {
    Aimed aimed;
    // Needs no selected booster and spends none, but it does replace the manager's lit cells and
    // hints, so read those before aiming again.
    aimed.accepted = manager->TryFindBoosterRange(prop, ShootPosition(), touch, aimed.track, aimed.cell);
    return aimed;
  }

  // The lit cells, sorted.
  Cells Preview() const {
    Cells cells;
    for (const int key : manager->previewSet()) {
      int row = 0;
      int col = 0;
      HexGrid::hashKeyToRowCol(key, row, col);
      cells.emplace_back(row, col);
    }
    // The keys come in the order of the manager's set, so they are sorted to make the list
    // comparable with an expected one.
    std::sort(cells.begin(), cells.end());
    return cells;
  }

  // The cells whose bubble shows its preview hint, sorted.
  Cells Hinted() const {
    Cells cells;
    // Asks the bubbles themselves, not the preview set, so a hint left on after its cell has
    // dropped out of the set is still found. Rows 0 to 19 are searched, more than the boards here
    // fill.
    for (const auto& [row, col] : Rows(20)) {
      const _BubbleBaseController* bubble = At(row, col);
      if (bubble != nullptr && bubble->PreviewHint() != nullptr && bubble->PreviewHint()->activeSelf()) {
        cells.emplace_back(row, col);
      }
    }
    return cells;
  }

  void Select(PropType prop) const { manager->onUseGamingProp.Raise(static_cast<int>(prop)); }

  // Runs until the shooter takes touches again; false when it never does.
  bool RunUntilTurnEnds(double seconds) const {
    // Measured in engine time, which moves on with the frames run below, so the limit does not
    // depend on how fast the test runs. At least one frame passes before the shooter is asked.
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end) {
      RunFrames(1);
      if (!manager->waitShoot()) return true;
    }
    return false;
  }
};

TEST_F(BoosterTest, EachAimLightsTheCellsItsBoosterWouldTake) {
  struct Case {
    std::string name;
    Cells board;
    std::function<int(int, int)> color;
    // Changes to the board once begun.
    std::function<void(BoosterTest&)> prepare;
    PropType prop;
    double degrees;
    bool accepted;
    Cells preview;
    // The target cell of an accepted aim.
    std::pair<int, int> cell;
  };
  Cells banded = Rows(4);
  std::sort(banded.begin(), banded.end());
  Cells redOrYellow;
  for (const auto& [row, col] : Rows(4)) {
    // Cell (3, 5) is blue by its band, since 5 % 3 is 2, but the case recolours it to red and
    // yellow. It then matches itself and has to be added to the expected cells.
    if (Banded(row, col) != B || (row == 3 && col == 5)) redOrYellow.emplace_back(row, col);
  }
  const Case cases[] = {
      {"Rocket straight up: every bubble its beam overlaps, those behind others too",
       Rows(4),
       nullptr,
       nullptr,
       PropType::Rocket,
       0.0,
       true,
       {{0, 5}, {0, 6}, {1, 4}, {1, 5}, {2, 5}, {2, 6}, {3, 4}, {3, 5}},
       {0, 5}},
      {"Rocket whose beam touches no bubble is refused",
       Rows(4, [](int, int col) { return col < 2; }),
       nullptr,
       nullptr,
       PropType::Rocket,
       0.0,
       false,
       {},
       {}},
      {"Missile: every bubble of the hit bubble's row",
       Rows(4),
       nullptr,
       nullptr,
       PropType::Missile,
       0.0,
       true,
       Rows(4, [](int row, int) { return row == 3; }),
       {3, 5}},
      {"Missile that meets no bubble (the strip above the board) is refused",
       Rows(4, [](int, int col) { return col < 2; }),
       nullptr,
       nullptr,
       PropType::Missile,
       0.0,
       false,
       {},
       {}},
      {"Bang: the bubbles within two cells of the free cell it lands in",
       Rows(4),
       nullptr,
       nullptr,
       PropType::Bang,
       0.0,
       true,
       {{2, 4}, {2, 5}, {2, 6}, {3, 3}, {3, 4}, {3, 5}, {3, 6}},
       {4, 5}},
      {"Bang whose landing cell holds a bubble is refused",
       Rows(5),
       nullptr,
       [](BoosterTest& t) { t.At(4, 5)->SetCollisionEnable(false); },
       PropType::Bang,
       0.0,
       false,
       {},
       {}},
      {"Bang landing where nothing lies within two cells is still accepted",
       Rows(4, [](int, int col) { return col < 2; }),
       nullptr,
       nullptr,
       PropType::Bang,
       0.0,
       true,
       {},
       {0, 5}},
      {"Rainbow: every bubble sharing the hit bubble's colour", Rows(4), Banded, nullptr, PropType::Rainbow, 0.0, true,
       Rows(4, [](int row, int col) { return Banded(row, col) == B; }), {3, 5}},
      {"Rainbow on a two-colour bubble takes both colours",
       Rows(4),
       Banded,
       [](BoosterTest& t) { t.At(3, 5)->SetBubbleColor(static_cast<BubbleColor>(R | Y)); },
       PropType::Rainbow,
       0.0,
       true,
       redOrYellow,
       {3, 5}},
      {"Rainbow on a colourless bubble is refused",
       Rows(4),
       Banded,
       [](BoosterTest& t) { t.At(3, 5)->SetBubbleColor(BubbleColor::Null); },
       PropType::Rainbow,
       0.0,
       false,
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already set up the scene once, so it is torn down first; the framework's
    // own TearDown later closes the scene of the last case. Each case thus gets a new level with
    // nothing lit.
    TearDown();
    SetUp();
    StartBoard(c.board, c.color);
    // Has to follow StartBoard, as there are no bubbles to change before the level has begun.
    if (c.prepare) c.prepare(*this);
    const Aimed aimed = Aim(c.prop, Towards(c.degrees));
    EXPECT_EQ(aimed.accepted, c.accepted);
    Cells preview = c.preview;
    std::sort(preview.begin(), preview.end());
    // The set and the hints are checked apart, for refused aims too: those must leave both empty.
    EXPECT_EQ(Preview(), preview);
    EXPECT_EQ(Hinted(), preview) << "exactly the lit cells show their hint";
    if (c.accepted) {
      EXPECT_EQ(aimed.cell.row(), c.cell.first);
      EXPECT_EQ(aimed.cell.col(), c.cell.second);
      // Stops here if the line is too short, because front() on an empty vector is undefined.
      ASSERT_GE(aimed.track.size(), 2u);
      EXPECT_EQ(aimed.track.front(), ShootPosition());
      EXPECT_EQ(aimed.track, manager->boosterTrack()) << "the aim draws the polyline the use flies";
    }
  }
}

TEST_F(BoosterTest, TheRocketLineRunsTheRayFullLengthWhereItMeetsNothing) {
  StartBoard(Rows(4, [](int, int col) { return col == 5; }));
  // Straight up it stops on the lowest bubble; leaning right it passes them all.
  const Aimed up = Aim(PropType::Rocket, Towards(0.0));
  ASSERT_TRUE(up.accepted);
  ASSERT_EQ(up.track.size(), 2u);
  EXPECT_NEAR(up.track[1].x, 0.0f, 1e-4f);
  // Higher row numbers lie lower on the screen. The end is thus below the centre of the bubble in
  // row 3 but above where row 4 would be: on the near side of that bubble.
  EXPECT_LT(up.track[1].y, manager->CellWorldPosition(3, 5).y);
  EXPECT_GT(up.track[1].y, manager->CellWorldPosition(4, 5).y);

  // The walls stand at +-5.4: a 20-unit ray at 45 degrees from the bottom would reach them, so
  // take them away.
  for (engine::BoxCollider2D* box : engine::FindObjectsOfType<engine::BoxCollider2D>()) {
    if (box->gameObject()->name() == "wall") box->gameObject()->SetActive(false);
  }
  const Aimed right = Aim(PropType::Rocket, Towards(45.0));
  ASSERT_EQ(right.track.size(), 2u);
  const engine::Vector2 s = ShootPosition();
  // At 45 degrees the 20 units carry the end about 14.1 sideways, far beyond where the walls
  // stood. The length is measured from the shoot point, where the line starts.
  EXPECT_NEAR(engine::Vector2::Distance(right.track[1], s), _GameManager::kRocketRayLength, 1e-3f);
}

TEST_F(BoosterTest, TheRocketAimTurnsTheBoosterHolderTowardsTheTouch) {
  auto* props = engine::GameObject::Create("gaming prop manager")->AddComponent<_GamingPropManager>();
  props->propWarp = engine::GameObject::Create("prop warp")->transform();
  StartBoard(Rows(4));
  struct Case {
    double degrees;
    float z;
  };
  // Leaning left turns counter-clockwise.
  for (const Case c : {Case{-30.0, 30.0f}, Case{30.0, 330.0f}, Case{0.0, 0.0f}}) {
    SCOPED_TRACE(c.degrees);
    Aim(PropType::Rocket, Towards(c.degrees));
    const float z = props->propWarp->localRotation().eulerAngles().z;
    // Wraps the difference into -180 to 180, so angles on either side of a full turn compare as
    // close: 359.9999 against 0 gives 899.9999, then 179.9999, then -0.0001.
    EXPECT_NEAR(std::fmod(z - c.z + 540.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
  }
}

TEST_F(BoosterTest, AimsSteeperThanSeventyDegreesAreRefusedForEveryBooster) {
  // Eleven rows reach low enough for the Rocket's beam at 70 degrees. To the left every aim
  // finds its target; to the right a Bang would land past the wall, so only the limit is tried.
  StartBoard(Rows(11));
  for (const PropType prop : {PropType::Rocket, PropType::Missile, PropType::Bang, PropType::Rainbow}) {
    SCOPED_TRACE(static_cast<int>(prop));
    // The limit is inclusive: -70 is accepted, while 0.01 degrees more is refused below.
    EXPECT_TRUE(Aim(prop, Towards(-70.0)).accepted) << "70 degrees itself";
    EXPECT_FALSE(manager->previewSet().empty());
    // Just past the limit on both sides, then level with the shooter and below it.
    for (const double past : {-70.01, 70.01, -90.0, 135.0}) {
      SCOPED_TRACE(past);
      const Aimed refused = Aim(prop, Towards(past));
      EXPECT_FALSE(refused.accepted);
      // A refusal by angle must also empty the line, or the caller would go on drawing the one
      // from the accepted aim before it.
      EXPECT_TRUE(refused.track.empty());
    }
    manager->ClearBoosterPreview();
    EXPECT_TRUE(Hinted().empty());
  }
}

TEST_F(BoosterTest, TheLitCellsFollowTheDragAndGoOutWhenTheAimIsRefused) {
  StartBoard(Rows(4), Banded);
  Select(PropType::Rainbow);
  // Touches are queued in screen coordinates, while the tests think in world positions, so the
  // main camera converts them.
  const auto at = [](engine::Vector2 world) {
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0.0f});
    return engine::Vector2{screen.x, screen.y};
  };
  const Cells blue = Rows(4, [](int row, int col) { return Banded(row, col) == B; });
  // Each phase is queued and then given a frame of its own, so that its effect can be checked
  // before the next one arrives.
  engine::Input::QueueTouch(engine::TouchPhase::Began, at(Towards(0.0)));
  RunFrames(1);
  EXPECT_TRUE(Hinted().empty()) << "the touch aims once it moves or rests";
  engine::Input::QueueTouch(engine::TouchPhase::Moved, at(Towards(0.0)));
  RunFrames(1);
  EXPECT_EQ(Hinted(), blue);
  // (3, 4) is yellow: the blue hints go out as the yellow ones come on.
  const engine::Vector3 yellow = manager->CellWorldPosition(3, 4);
  engine::Input::QueueTouch(engine::TouchPhase::Moved, at({yellow.x, yellow.y}));
  RunFrames(1);
  EXPECT_EQ(Hinted(), Rows(4, [](int row, int col) { return Banded(row, col) == Y; }));
  // Below the shooter: refused, nothing lit, and the release uses nothing.
  const engine::Vector2 s = ShootPosition();
  // One unit right and one down is 135 degrees from straight up, well past the limit of 70.
  engine::Input::QueueTouch(engine::TouchPhase::Moved, at({s.x + 1.0f, s.y - 1.0f}));
  RunFrames(1);
  EXPECT_TRUE(Hinted().empty());
  EXPECT_TRUE(manager->previewSet().empty());
  engine::Input::QueueTouch(engine::TouchPhase::Ended, at({s.x + 1.0f, s.y - 1.0f}));
  RunFrames(1);
  // A release on a refused aim costs nothing: the turn does not start, no use is recorded, and the
  // booster stays selected for another try.
  EXPECT_FALSE(manager->waitShoot());
  EXPECT_TRUE(Events("booster used").empty());
  EXPECT_EQ(manager->currPropType(), PropType::Rainbow);
}

TEST_F(BoosterTest, SelectingStoresTheBoosterWhenItsLowByteDiffers) {
  StartBoard(Rows(2));
  struct Step {
    int raised;
    PropType selected;
    bool recorded;
  };
  // The steps build on each other, as each value is compared with the selection the one before
  // left. 32 | 256 is 288, whose low byte is 32 again, so Bang stays and nothing is recorded; 256
  // has the low byte 0 and changes nothing after 0.
  const Step steps[] = {
      {32, PropType::Bang, true},  {32, PropType::Bang, false}, {32 | 256, PropType::Bang, false},
      {8, PropType::Rocket, true}, {0, PropType::Null, true},   {256, PropType::Null, false},
  };
  std::size_t events = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.raised);
    manager->onUseGamingProp.Raise(step.raised);
    EXPECT_EQ(manager->currPropType(), step.selected);
    const auto recorded = Events("booster");
    // Events pile up over the whole test, so a step is judged by how many it adds.
    ASSERT_EQ(recorded.size(), events + (step.recorded ? 1 : 0));
    events = recorded.size();
    if (step.recorded) {
      EXPECT_EQ(recorded.back()["prop"], step.raised);
    }
  }
}

TEST_F(BoosterTest, RocketStepsAreTwoCellWidthsEachWithHalvesToTheEvenStep) {
  struct Case {
    float distance;
    int steps;
  };
  // 3.9 x 0.25 / 0.49 = 1.99; 4.9 and 6.86 give exact halves, 2.5 and 3.5.
  for (const Case c : {Case{0.0f, 0}, Case{3.9f, 2}, Case{4.9f, 2}, Case{6.86f, 4}, Case{11.2357f, 6}}) {
    SCOPED_TRACE(c.distance);
    // 4.9 gives 2.5 and must become 2, where rounding halves up would give 3. 6.86 gives 3.5 and
    // must become 4, where cutting off would give 3. The last case, 5.73, rounds to 6.
    EXPECT_EQ(_GameManager::RocketSteps(c.distance), c.steps);
  }
}

TEST_F(BoosterTest, EachUseErasesItsRangeThoroughlyAtItsStepTimesAndEndsTheTurnWithoutAStep) {
  struct Case {
    std::string name;
    Cells board;
    std::function<int(int, int)> color;
    PropType prop;
    // The cells erased and the seconds after the release at which each erase starts.
    std::map<std::pair<int, int>, double> starts;
    std::pair<int, int> cell;
  };
  std::map<std::pair<int, int>, double> row3;
  // Within one row the hex distance is the difference in columns, so the wave leaves column 5 at 0
  // s and runs both ways at 0.05 s a cell, reaching column 9 at 0.20 and column 0 at 0.25.
  for (int col = 0; col < 10; ++col) row3[{3, col}] = 0.05 * std::abs(col - 5);
  // Each delay is 0.05 s times a step count. The Rocket counts its own steps, 6 for row 0 giving
  // 0.30; the others count hex distance. The Rainbow adds 0.875 s first: (0, 2) is 4 cells from
  // (1, 5), so it starts at 0.875 + 0.20 = 1.075.
  const Case cases[] = {
      {"Rocket: by the distance from the shoot point",
       Rows(4),
       nullptr,
       PropType::Rocket,
       {{{0, 5}, 0.30},
        {{0, 6}, 0.30},
        {{1, 4}, 0.25},
        {{1, 5}, 0.25},
        {{2, 5}, 0.25},
        {{2, 6}, 0.25},
        {{3, 4}, 0.20},
        {{3, 5}, 0.20}},
       {0, 5}},
      {"Missile: by the hex distance from the hit bubble", Rows(4), nullptr, PropType::Missile, row3, {3, 5}},
      {"Bang: by the hex distance from its landing cell",
       Rows(4),
       nullptr,
       PropType::Bang,
       {{{3, 4}, 0.05},
        {{3, 5}, 0.05},
        {{3, 3}, 0.10},
        {{3, 6}, 0.10},
        {{2, 4}, 0.10},
        {{2, 5}, 0.10},
        {{2, 6}, 0.10}},
       {4, 5}},
      {"Rainbow: by the hex distance from the hit bubble, after the rush",
       Rows(2),
       Banded,
       PropType::Rainbow,
       {{{1, 5}, 0.875},
        {{0, 5}, 0.925},
        {{0, 8}, 1.025},
        {{1, 2}, 1.025},
        {{1, 8}, 1.025},
        {{0, 2}, 1.075}},
       {1, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    _ApplicationModel::SetPropCnt(c.prop, 3);
    StartBoard(c.board, c.color);
    const int steps = _ApplicationModel::SurplusStep();
    std::map<std::pair<int, int>, const _BubbleBaseController*> watched;
    // The bubbles are noted while they are still on the board, since their cells no longer lead to
    // them once the wave has passed.
    for (const auto& [cell, at] : c.starts) watched[cell] = At(cell.first, cell.second);
    const std::size_t bubbles = manager->board().bubbleMatrix.Count();

    // Has to be open before the use, because the missing manager is reported during it. The error
    // is expected exactly once and must not stop the use.
    engine::Log::Capture log;
    Select(c.prop);
    const engine::Vector2 up = Towards(0.0);
    Touch(up);
    const auto used = Events("booster used");
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0]["prop"], static_cast<int>(c.prop));
    EXPECT_EQ(used[0]["row"], c.cell.first);
    EXPECT_EQ(used[0]["col"], c.cell.second);
    EXPECT_EQ(manager->currPropType(), PropType::Null) << "deselected as the wave starts";
    EXPECT_EQ(log.Count(engine::Log::Level::Error, "no _GamingPropManager"), 1);
    // The wave is timed from the moment the use itself recorded, not from the start of the touch.
    const double from = used[0]["t"].get<double>();

    // 1.3 s covers the latest start in the table, 1.075 s, and the two frames allowed after it.
    const auto starts = LeaveTimes(watched, 1.3);
    for (const auto& [cell, at] : c.starts) {
      SCOPED_TRACE(::testing::Message() << "(" << cell.first << ", " << cell.second << ") at " << at);
      ASSERT_TRUE(starts.contains(cell));
      EXPECT_GE(starts.at(cell) - from, at - 1e-6);
      // An erase may not start early, but it can be up to two frames late, as work is done in
      // whole frames.
      EXPECT_LE(starts.at(cell) - from, at + 2 * kFrame + 1e-6);
    }
    const auto erases = Events("erase");
    EXPECT_EQ(erases.size(), c.starts.size());
    for (const auto& erase : erases) EXPECT_EQ(erase["cause"], 2048);
    // Bubbles cut loose by the erases may already have fallen and left the table, so the falls are
    // added back before the count is compared.
    EXPECT_EQ(manager->board().bubbleMatrix.Count() + Events("fall").size(), bubbles - c.starts.size());

    EXPECT_TRUE(RunUntilTurnEnds(3.0));
    // Ending the turn must not be paid for as a shot would be: the steps stay and no shot is
    // recorded, while the booster's count drops from 3 to 2.
    EXPECT_EQ(_ApplicationModel::SurplusStep(), steps) << "a booster spends no step";
    EXPECT_TRUE(Events("shot").empty());
    EXPECT_EQ(_ApplicationModel::GetPropCnt(c.prop), 2);
    EXPECT_TRUE(Hinted().empty());
  }
}

// With columns 0 and 1 filled, a Bang landing at (0, 5) finds no bubble within two cells. The aim
// is still accepted, so the use goes through with an empty range.
TEST_F(BoosterTest, ABangThatErasesNothingStaysSpentAndEndsItsTurnAtOnce) {
  _ApplicationModel::SetPropCnt(PropType::Bang, 3);
  StartBoard(Rows(4, [](int, int col) { return col < 2; }));
  const int steps = _ApplicationModel::SurplusStep();
  Select(PropType::Bang);
  Touch(Towards(0.0));
  ASSERT_EQ(Events("booster used").size(), 1u);
  // With no erase pending, no finished one can trigger the end of the turn; the use itself has to
  // see to it, or the shooter would stay blocked.
  EXPECT_EQ(manager->processObjectCount(), 0u);
  EXPECT_TRUE(RunUntilTurnEnds(1.0)) << "nothing to wait for: the drop check runs at once";
  EXPECT_EQ(Events("step after").size(), 1u);
  EXPECT_TRUE(Events("erase").empty());
  EXPECT_EQ(_ApplicationModel::SurplusStep(), steps);
  EXPECT_EQ(_ApplicationModel::GetPropCnt(PropType::Bang), 2);
  EXPECT_EQ(manager->currPropType(), PropType::Null);
}

TEST_F(BoosterTest, TheRainbowSendsATrailToEachOfItsCellsAndTakesThemBackAsTheyArrive) {
  engine::GameObject* poolObject = engine::GameObject::Create("PixieEffPool");
  // The object stays inactive while the pool is added, so the prefab and the count are in place
  // before it is switched on.
  poolObject->SetActive(false);
  auto* pool = poolObject->AddComponent<PixieEffPool>();
  pool->poolPref = engine::Prefab("trail", [](engine::GameObject&) {});
  // No trails are made in advance, so the pool starts empty and has to grow for the use.
  pool->initialCnt = 0;
  poolObject->SetActive(true);
  StartBoard(Rows(2), Banded);
  // Switched on before the use, because the recorder is read after it.
  engine::Haptics::SetEnabled(true);
  const auto active = [pool] {
    std::vector<engine::GameObject*> trails;
    for (const auto& ref : pool->poolSet) {
      // A reference whose object has been destroyed gives null and is skipped; a trail that was
      // taken back is still in the set but inactive.
      if (ref.Get() != nullptr && ref.Get()->activeSelf()) trails.push_back(ref.Get());
    }
    return trails;
  };
  Select(PropType::Rainbow);
  Touch(Towards(0.0));
  ASSERT_EQ(Events("booster used").size(), 1u);
  // Six blues, each with a trail from where the booster arrived.
  const std::vector<engine::GameObject*> trails = active();
  // Blue is column 2, 5 and 8 in both rows, which makes six.
  ASSERT_EQ(trails.size(), 6u);
  const engine::Vector2 arrived = manager->boosterTrack().back();
  // The distance check runs one frame into the flight, so it allows 0.5 units instead of asking
  // for the exact spot.
  RunFrames(1);
  for (engine::GameObject* trail : trails) {
    EXPECT_LT(engine::Vector2::Distance({trail->transform()->position().x, trail->transform()->position().y}, arrived),
              0.5f)
        << "the spiral starts where the booster arrived";
  }
  EXPECT_EQ(engine::Haptics::recorder().continuousCount(), 1);
  // The vibration lasts as long as the 0.875 s before the Rainbow's first erase.
  EXPECT_FLOAT_EQ(engine::Haptics::recorder().lastContinuous().duration, 0.875f);
  // The farthest blue is 4 cells away: 0.875 + 0.2 s.
  RunSeconds(0.85);
  // One frame and 0.85 s make about 0.867 s, just short of the 0.875 s at which the first trail is
  // due.
  EXPECT_EQ(active().size(), 6u) << "still winding up";
  // This brings the time to about 1.17 s, past the last arrival at 1.075 s.
  RunSeconds(0.3);
  EXPECT_TRUE(active().empty());
}

TEST_F(BoosterTest, TheHexWalkVisitsEveryCellWithinItsRadiusOnce) {
  // Even and odd rows are both tried, because their neighbours sit at different column offsets.
  // (0, 0) puts much of the walk off the board.
  for (const auto& [row, col] : Cells{{4, 5}, {5, 5}, {0, 0}, {7, 9}}) {
    for (int radius = 0; radius <= 4; ++radius) {
      SCOPED_TRACE(::testing::Message() << "(" << row << ", " << col << ") radius " << radius);
      std::vector<std::pair<int, int>> visited;
      _GameManager::findRangeWithAxial(
          row, col, radius, [](int, int) { return true; }, [&visited](int r, int c) { visited.emplace_back(r, c); });
      const std::set<std::pair<int, int>> unique(visited.begin(), visited.end());
      EXPECT_EQ(unique.size(), visited.size());
      // Rings of 6, 12, 18 and 24 cells around the centre give 1, 7, 19, 37 and 61. The full
      // number is expected at (0, 0) as well: the walk does not stop at the board's edge, so a
      // caller has to reject such cells in its checker.
      EXPECT_EQ(static_cast<int>(visited.size()), 1 + 3 * radius * (radius + 1));
      // With no cell repeated and the count right, staying within the radius means that none was
      // missed.
      for (const auto& [r, c] : visited) EXPECT_LE(HexGrid::getDistanceByRowCol(row, col, r, c), radius);
    }
  }
  // The checker sees every cell; pass only those it accepts, and may be left out.
  int checked = 0;
  // 19 is the full walk for radius 2: a refusal by the checker skips the cell but does not cut the
  // walk short.
  _GameManager::findRangeWithAxial(3, 3, 2, [&checked](int, int) { return ++checked % 2 == 0; }, nullptr);
  EXPECT_EQ(checked, 19);
}

TEST_F(BoosterTest, BangTakesTheEighteenBubblesAroundItsCellButNeverTheCellItself) {
  StartBoard(Rows(9));
  struct Case {
    int row;
    int col;
    std::size_t cells;
  };
  // Mid-board all 18 of the walk; in the corner only the six on the board.
  for (const Case c : {Case{4, 5, 18}, Case{5, 4, 18}, Case{0, 0, 6}}) {
    SCOPED_TRACE(::testing::Message() << "(" << c.row << ", " << c.col << ")");
    const std::vector<int> keys = manager->_getBangPropRange(c.row, c.col);
    EXPECT_EQ(keys.size(), c.cells);
    for (const int key : keys) {
      int r = 0;
      int col = 0;
      HexGrid::hashKeyToRowCol(key, r, col);
      const int distance = HexGrid::getDistanceByRowCol(c.row, c.col, r, col);
      // The board is full, so the centre holds a bubble too; the lower bound shows that it is left
      // out on purpose and not for want of one.
      EXPECT_GE(distance, 1);
      EXPECT_LE(distance, 2);
      EXPECT_NE(At(r, col), nullptr);
    }
  }
}

TEST(BoosterGeometryTest, TheBeamTakesACircleOnlyWhenItReachesStrictlyInside) {
  struct Case {
    engine::Vector2 centre;
    bool inside;
  };
  // The beam's centre and half sizes, with the shoot point at the origin: it covers x from -0.5 to
  // 0.5 and y from 0 to 20.
  const engine::Vector2 q{0.0f, 10.0f};
  const engine::Vector2 h{0.5f, 10.0f};
  const Case cases[] = {
      {{0.0f, 5.0f}, true},     // in the middle
      {{0.98f, 5.0f}, true},    // 0.48 beside the edge
      {{-0.98f, 5.0f}, true},   // either side
      {{1.0f, 5.0f}, false},    // 0.5 beside: touching only
      {{0.0f, 20.45f}, true},   // past the far end, by less than the radius
      {{0.0f, -0.6f}, false},   // behind the shoot point, by more than it
      {{0.8f, 20.3f}, true},    // 0.42 from the corner
      {{0.9f, 20.4f}, false},   // 0.57 from the corner
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.centre.x << ", " << c.centre.y);
    // Near a corner the straight distance counts, not each axis alone: (0.9, 20.4) is 0.4 past
    // both edges, each less than the radius of 0.5, yet 0.57 from the corner and so outside.
    EXPECT_EQ(_GameManager::interSection(c.centre, 0.5f, q, h), c.inside);
  }
}

} // namespace
} // namespace Test_Version::testing
