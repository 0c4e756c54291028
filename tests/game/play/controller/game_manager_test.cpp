/*
 * Drives a whole level through _GameManager in the LevelSceneTest scene: first window, board
 * building, shots, landing, end and continue. WriteLevel stores a JSON level in the test's folder;
 * StartLevel loads it, wakes the controller and shows the fake game window, which calls BeginGame.
 * Touch then feeds input over three frames, and the outcome is read from the board,
 * _ApplicationModel, the window's counters and the play event log. A level has to be written
 * before it is started. Table tests that need a fresh scene per row call TearDown and SetUp
 * themselves, because the model is shared static state.
 */
#include "game/play/controller/game_manager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/screen.hpp"
#include "engine/time/time.hpp"
#include "engine/util/log.hpp"
#include "game/data/lives/life_timer_manager.hpp"
#include "tests/game/play/controller/level_scene.hpp"

namespace Test_Version::testing {
namespace {

using Log = engine::Log::Level;

// Vertical distance between hex rows: bubble diameter 2 * 0.49 = 0.98 times sin 60 degrees, about
// 0.8487 units.
constexpr float kRowGap = 2.0f * 0.49f * 0.8660254f;

// A full row 0 of red and yellow, with column 5 left empty for straight shots; the gap's
// neighbours differ from their outer neighbours, so no shot there makes a group of three.
std::vector<std::vector<int>> RowZeroWithGap() {
  std::vector<std::vector<int>> cells;
  for (int col = 0; col < 11; ++col) {
    // Cells are {x, y, type, colour}, and the parity flips at the gap. Columns 0 to 4 run red,
    // yellow, red, yellow, red, and columns 6 to 10 run yellow, red, yellow, red, yellow. A red
    // shot into column 5 therefore joins only column 4, and a yellow one only column 6.
    if (col != 5) cells.push_back({col, 0, 2, (col < 5) == (col % 2 == 0) ? 1 : 2});
  }
  return cells;
}

// Sums the segments between consecutive points. An empty path or a single point gives 0, as the
// loop starts at index 1. Dividing the result by kShootSpeed gives the expected flight time.
float PathLength(const std::vector<engine::Vector2>& path) {
  float length = 0.0f;
  for (std::size_t i = 1; i < path.size(); ++i) length += (path[i] - path[i - 1]).magnitude();
  return length;
}

// ---------------------------------------------------------------------------------------------
// The first frame

struct StartCase {
  const char* name;
  bool firstOpen;
  bool openLevel;
  const char* window;
  // Coins gained during the start, not the balance afterwards.
  int coins;
  bool infinity;
};

TEST_F(LevelSceneTest, FirstFrameOpensTheGameWindowOnlyOnTheVeryFirstStartOrWhenAsked) {
  const std::vector<StartCase> cases = {
      {"very first start", true, false, "game window", 2000, true},
      {"later start", false, false, "main window", 0, false},
      {"developer level entry", false, true, "game window", 0, false},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs a controller that has not had its first frame yet. The level is written after
    // SetUp, because SetUp empties the asset folder.
    TearDown();
    SetUp();
    WriteLevel(0, RowZeroWithGap());
    // Showing the window must not begin the level here; only the choice of window and the start
    // gifts are under test.
    gameWindow->beginOnShow = false;
    auto* lives = engine::GameObject::Create("lives")->AddComponent<_LifeTimerManager>();
    // SetUp has already set this flag to false, so the case's value has to be put in afterwards
    // and before the controller wakes.
    _ApplicationModel::SetIsFirstOpen(c.firstOpen);
    _GameManager::OpenLevelOnStart(c.openLevel);
    // Read before the start so that the check below compares the difference, whatever balance the
    // model already held.
    const int coins = _ApplicationModel::CoinsCnt();
    StartController();

    UIWindowBase* current = nullptr;
    ASSERT_TRUE(windows->TryGetCurrent(current));
    EXPECT_EQ(current->gameObject()->name(), c.window);
    EXPECT_EQ(_ApplicationModel::CoinsCnt() - coins, c.coins);
    EXPECT_EQ(lives->IsInfinityTime(), c.infinity);
    EXPECT_FALSE(_ApplicationModel::IsFirstOpen());
    // Opening the game window implies a loaded level: eleven columns less the gap leave 10 stage
    // cells. The main window case makes no claim about the level.
    if (std::string(c.window) == "game window") {
      EXPECT_EQ(_ApplicationModel::CurrLevelConf().stageInfo.size(), 10u);
    }
  }
}

TEST_F(LevelSceneTest, AFirstStartWhoseLevelDoesNotLoadOpensTheMainWindow) {
  // No level file at all.
  _ApplicationModel::SetIsFirstOpen(true);
  // The capture has to exist before the controller wakes, since the load error is logged while it
  // starts. Level index 0 is stored as level1, hence the name searched for below.
  engine::Log::Capture log;
  StartController();
  UIWindowBase* current = nullptr;
  ASSERT_TRUE(windows->TryGetCurrent(current));
  EXPECT_EQ(current->gameObject()->name(), "main window");
  EXPECT_GE(log.Count(Log::Error, "Data/level1"), 1);
}

TEST_F(LevelSceneTest, StageContentHangsBelowTheSafeTopEdge) {
  StartController();
  struct Case {
    int width;
    int height;
    float gap;
  };
  // The gap shrinks with the height below 1920 pixels but does not grow above it: 1280 gives 1.7 *
  // 1280 / 1920 = 1.133, so the content sits at y 8.467, while 2560 keeps 1.7 and y 7.9.
  for (const Case c : {Case{1080, 1920, 1.7f}, Case{720, 1280, 1.7f * 1280.0f / 1920.0f}, Case{1440, 2560, 1.7f}}) {
    SCOPED_TRACE(c.height);
    engine::Screen::SetSize(c.width, c.height);
    manager->changeGameStageBase(engine::Rect(0.0f, 0.0f, static_cast<float>(c.width), static_cast<float>(c.height)));
    // The top of the 19.2-unit view is at y 9.6 whatever the pixels.
    EXPECT_NEAR(content->localPosition().y, 9.6f - c.gap, 1e-4f);
    EXPECT_NEAR(content->localPosition().x, 0.0f, 1e-4f);
    // The marker lies 12 row pitches, about 10.18 units, under the stage content, so it has to
    // move along whenever the content is placed again.
    EXPECT_NEAR(manager->under11Row->localPosition().y, content->position().y - 12.0f * kRowGap, 1e-4f);
  }
}

// ---------------------------------------------------------------------------------------------
// Building the board

TEST_F(LevelSceneTest, ClassicBoardIsBuiltFromTheRecordAndRandomColorsComeLast) {
  std::vector<std::vector<int>> cells = {
      {0, 0, 2, 1},   // red
      {1, 0, 2, 2},   // yellow
      {2, 0, 3, 0},   // random colour: one of red, yellow and blue
      {3, 0, 49, 4},  // a bird egg outside Rescue: a blue colour bubble
      {4, 0, 12, 1},  // a hive: made, and no colour to count
  };
  WriteLevel(0, cells);
  engine::Log::Capture log;
  StartLevel();

  const BubbleBoard& board = manager->board();
  ASSERT_NE(board.GetBubbleCtrlAt(0, 0), nullptr);
  EXPECT_EQ(board.GetBubbleCtrlAt(0, 0)->BubbleColor(), BubbleColor::Red);
  const _BubbleBaseController* random = board.GetBubbleCtrlAt(0, 2);
  ASSERT_NE(random, nullptr);
  // Drawn after every cell was placed: the egg's blue is on the board by then.
  const int drawn = static_cast<int>(random->BubbleColor());
  // Colours are single bits, so 3 would be a red and yellow mix and not a valid draw. The draw is
  // random, so the test accepts any of the three.
  EXPECT_TRUE(drawn == 1 || drawn == 2 || drawn == 4) << drawn;
  const _BubbleBaseController* egg = board.GetBubbleCtrlAt(0, 3);
  ASSERT_NE(egg, nullptr);
  EXPECT_EQ(egg->BubbleType(), BubbleType::Color);
  EXPECT_EQ(egg->BubbleColor(), BubbleColor::Blue);
  const _BubbleBaseController* hive = board.GetBubbleCtrlAt(0, 4);
  ASSERT_NE(hive, nullptr);
  EXPECT_EQ(hive->BubbleType(), BubbleType::Hive);
  EXPECT_EQ(hive->BubbleColor(), BubbleColor::Null);
  EXPECT_EQ(log.Count(Log::Error, "cell (0, 4)"), 0);
  // Colour, random colour and the egg turned colour bubble count as the target.
  EXPECT_EQ(_ApplicationModel::ClassicModeTargetCnt(), 4);
  EXPECT_EQ(_ApplicationModel::gameTarget(), 4);
  // Placed bubbles sit on their cell centres in the stage content.
  const engine::Vector2 centre = board.getBubbleLocalPosition(0, 3);
  EXPECT_NEAR(egg->transform()->localPosition().x, centre.x, 1e-5f);
  EXPECT_NEAR(egg->transform()->localPosition().y, centre.y, 1e-5f);
  EXPECT_EQ(egg->transform()->parent(), content);
}

TEST_F(LevelSceneTest, RandomColorsOfALargeBoardUseEveryColorOfTheLevel) {
  // Row 0 holds one bubble of each colour, so all three are on the board for the 40 random cells
  // below.
  std::vector<std::vector<int>> cells = {{0, 0, 2, 1}, {1, 0, 2, 2}, {2, 0, 2, 4}};
  for (int row = 1; row < 5; ++row) {
    for (int col = 0; col < 10; ++col) cells.push_back({col, row, 3, 0});
  }
  WriteLevel(0, cells);
  StartLevel();
  int seen = 0;
  for (int row = 1; row < 5; ++row) {
    // Collects the colour bits: 1 | 2 | 4 = 7 means each colour turned up at least once. With even
    // draws, 40 cells miss some colour less than once in a million runs.
    for (int col = 0; col < 10; ++col) seen |= static_cast<int>(manager->board().GetBubbleCtrlAt(row, col)->BubbleColor());
  }
  EXPECT_EQ(seen, 7);
}

// One row of the scroll table. In these cases topRow is the first row below the lowest bubble, and
// baseRow is the lowest row minus 10, but not under 0: 25 gives 15, while 3 and 10 give 0.
struct WindowCase {
  int lowestRow;
  int baseRow;
  int topRow;
  float endRows;  // the stage's final height in row pitches
};

TEST_F(LevelSceneTest, EnterScrollShowsTheLowestElevenRows) {
  for (const WindowCase c : {WindowCase{3, 0, 4, -0.5f}, WindowCase{10, 0, 11, -0.5f}, WindowCase{25, 15, 26, 15.3f}}) {
    SCOPED_TRACE(c.lowestRow);
    TearDown();
    SetUp();
    std::vector<std::vector<int>> cells;
    for (int row = 0; row <= c.lowestRow; ++row) cells.push_back({0, row, 2, 1});
    WriteLevel(0, cells);
    StartLevel();
    EXPECT_EQ(manager->board().baseRow, c.baseRow);
    EXPECT_EQ(manager->board().topRow, c.topRow);
    // Boards that fit the window rest half a pitch down, about -0.424 units. The 26-row board is
    // pushed up by 15.3 pitches, about 12.99 units, which leaves rows 15 to 25 in view.
    EXPECT_NEAR(manager->board().gameStage->localPosition().y, c.endRows * kRowGap, 1e-4f);
  }
}

TEST_F(LevelSceneTest, ShooterIsFilledTwentyFramesAfterTheBanner) {
  WriteLevel(0, RowZeroWithGap());
  ASSERT_TRUE(_ApplicationModel::LoadLevelJson(0));
  int begins = 0;
  // Subscribed before the window is shown, because BeginGame runs from the window's afterShow.
  manager->onGameBegin.Add([&begins] { ++begins; });
  StartController();
  windows->ShowWindow("game window");
  EXPECT_EQ(gameWindow->locks, 1);
  // The enter scroll runs 5 rows at 20 units per second: about 0.21 s.
  while (gameWindow->banners == 0 && engine::Time::time() < 2.0) RunFrames(1);
  // The loop above also stops at game time 2.0, so a banner that never comes fails here and does
  // not hang the run.
  ASSERT_EQ(gameWindow->banners, 1);
  EXPECT_EQ(gameWindow->unlocks, 1);
  EXPECT_EQ(begins, 1);
  // Brackets the delay: one frame short of it the shooter is still empty, and two frames later it
  // is filled.
  RunFrames(_GameManager::kShooterFillFrames - 1);
  EXPECT_EQ(shooter->standbyBubble(), nullptr);
  RunFrames(2);
  ASSERT_NE(shooter->waittingBubbleQueue(), nullptr);
  EXPECT_EQ(shooter->waittingBubbleQueue()->Count(), 2);
  EXPECT_FALSE(manager->waitShoot());
  // Nothing becomes Playing here: the window's chain does that.
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Null);
}

TEST_F(LevelSceneTest, AnUnknownModeIsRefused) {
  for (const int mode : {4, 7}) {
    SCOPED_TRACE(mode);
    TearDown();
    SetUp();
    WriteLevel(0, RowZeroWithGap());
    StartController();
    engine::Log::Capture log;
    // Called directly, because the first frame opened the main window and nothing has begun a
    // level yet. The operation lock is already taken when the mode is refused, so one lock is
    // expected but no banner and no bubbles.
    manager->BeginGame(static_cast<GameMode>(mode));
    RunFrames(60);
    EXPECT_GE(log.Count(Log::Error, "no game mode"), 1);
    EXPECT_TRUE(manager->board().bubbleMatrix.GetKeys().empty());
    EXPECT_EQ(gameWindow->locks, 1);
    EXPECT_EQ(gameWindow->banners, 0);
  }
}

// ---------------------------------------------------------------------------------------------
// The shot

TEST_F(LevelSceneTest, StraightShotIntoAnEmptyColumnLandsInRowZeroAfterLengthOverForty) {
  WriteLevel(0, RowZeroWithGap());
  StartLevel();
  const int steps = _ApplicationModel::SurplusStep();
  // The colour is noted before the touch, since the shot bubble leaves the standby place and the
  // refill puts another one there.
  const BubbleColor color = shooter->standbyBubble()->BubbleColor();
  const engine::Vector3 target = manager->CellWorldPosition(0, 5);

  Touch({target.x, target.y - 3.0f});
  ASSERT_EQ(Events("shot").size(), 1u);
  // The step is spent when the bubble is fired, not when it lands.
  EXPECT_EQ(_ApplicationModel::SurplusStep(), steps - 1);
  EXPECT_TRUE(manager->waitShoot());
  // One lock came from the start of the level; the shot adds another for the time of the flight.
  EXPECT_GE(gameWindow->locks, 2);

  const std::vector<engine::Vector2>& path = manager->lastFlightPath();
  // Start and end only: no wall is touched, and the end is the centre of the cell, not the point
  // where the ray hit.
  ASSERT_EQ(path.size(), 2u);
  EXPECT_NEAR(path.back().x, target.x, 1e-4f);
  EXPECT_NEAR(path.back().y, target.y, 1e-4f);
  // The extra 0.05 s is three frames at 60 per second, enough for the landing to be recorded.
  RunSeconds(PathLength(path) / _GameManager::kShootSpeed + 0.05);
  const auto landed = Events("landed");
  ASSERT_EQ(landed.size(), 1u);
  EXPECT_EQ(landed[0]["row"], 0);
  EXPECT_EQ(landed[0]["col"], 5);
  const double flight = landed[0]["t"].get<double>() - Events("shot")[0]["t"].get<double>();
  // A landing can only be noticed on a frame, so the measured time may differ from length over
  // speed by up to one frame.
  EXPECT_NEAR(flight, PathLength(path) / _GameManager::kShootSpeed, 1.0 / 60.0 + 1e-6);

  const _BubbleBaseController* placed = manager->board().GetBubbleCtrlAt(0, 5);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->BubbleColor(), color);
  // With its collider off, later rays would pass through the bubble.
  EXPECT_TRUE(placed->SelfCollider()->enabled());
  EXPECT_EQ(placed->SelfSortingGroup()->sortingOrder(), 1);
  EXPECT_EQ(placed->transform()->parent(), content);

  // The turn ends: the shooter is refilled and opens again.
  RunSeconds(0.6);
  EXPECT_FALSE(manager->waitShoot());
  EXPECT_EQ(shooter->waittingBubbleQueue()->Count(), 2);
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
}

TEST_F(LevelSceneTest, BankShotFliesEverySegmentAtFortyUnitsASecond) {
  WriteLevel(0, RowZeroWithGap());
  StartLevel();
  // To the right: the ray meets the right wall, then the underside of row 0.
  const engine::Vector3 from = manager->shootPoint->position();
  Touch({from.x + 2.0f, from.y + 3.0f});
  ASSERT_EQ(Events("shot").size(), 1u);
  // A copy, so the checks below do not depend on what the controller keeps after the landing.
  const std::vector<engine::Vector2> path = manager->lastFlightPath();
  ASSERT_GE(path.size(), 3u);
  // The bubble has to follow the same points the aim line showed, one for one.
  ASSERT_EQ(path.size(), manager->aim()->trackPositions().size());
  EXPECT_NEAR(path[1].x, kWallX, 1e-4f);
  RunSeconds(PathLength(path) / _GameManager::kShootSpeed + 0.05);
  const auto landed = Events("landed");
  ASSERT_EQ(landed.size(), 1u);
  const double flight = landed[0]["t"].get<double>() - Events("shot")[0]["t"].get<double>();
  // The time is taken over the whole path, so a pause at the wall or a different speed per segment
  // would show up here.
  EXPECT_NEAR(flight, PathLength(path) / _GameManager::kShootSpeed, 1.0 / 60.0 + 1e-6);
  const engine::Vector3 centre =
      manager->CellWorldPosition(landed[0]["row"].get<int>(), landed[0]["col"].get<int>());
  EXPECT_NEAR(path.back().x, centre.x, 1e-4f);
  EXPECT_NEAR(path.back().y, centre.y, 1e-4f);
}

TEST_F(LevelSceneTest, LastStepEndsTheLevelAsFailed) {
  // One step in total. The shot into the gap makes no group, so the level can only end by running
  // out of steps.
  WriteLevel(0, RowZeroWithGap(), 1);
  StartLevel();
  int overs = 0;
  manager->onGameOver.Add([&overs] { ++overs; });
  const engine::Vector3 target = manager->CellWorldPosition(0, 5);
  Touch({target.x, target.y - 3.0f});
  RunSeconds(1.0);
  EXPECT_EQ(_ApplicationModel::SurplusStep(), 0);
  EXPECT_EQ(overs, 1);
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Fail);
  EXPECT_EQ(shooter->waittingBubbleQueue()->Count(), 1);  // no steps left, nothing refilled
  EXPECT_FALSE(manager->CanAcceptShot());
}

TEST_F(LevelSceneTest, LandingJigglesTheBubblesAroundItLessAndLaterWithDistance) {
  std::vector<std::vector<int>> cells;
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 10; ++col) cells.push_back({col, row, 2, 1});
  }
  WriteLevel(0, cells);
  StartLevel();
  struct Case {
    const char* name;
    int row;
    int col;
    // Offset and delay follow from the distance d to the landing cell: 0.196 / d and 0.04 * d. A
    // neighbour at 0.98 gives 0.2 and 0.0392 s; two in line at 1.96 gives 0.1 and 0.0784 s; two
    // rows up at 1.697 gives 0.1155 and 0.0679 s.
    float offset;
    float delay;
  };
  // Around (2, 4): a neighbour, two cells away on a straight line, two cells away off them.
  const std::vector<Case> cases = {
      {"neighbour", 2, 5, 0.2f, 0.0392f},
      {"two in line", 2, 6, 0.1f, 0.0784f},
      {"two off line", 0, 4, 0.1155f, 0.0679f},
  };
  std::vector<float> peak(cases.size(), 0.0f);
  // -1 marks a bubble that has not moved yet, so only its first moving frame is stored.
  std::vector<double> moved(cases.size(), -1.0);
  // The jiggle is started directly and no shot is fired, so no bubble is added to or erased from
  // this all-red board while it is measured.
  manager->_tireForce(2, 4, -1, 0.4f);
  const double start = engine::Time::time();
  for (int frame = 0; frame < 40; ++frame) {
    RunFrames(1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      // The movement is read from the Scaler's local position, which is zero while the bubble is
      // at rest.
      const engine::Vector3 at = manager->board().GetBubbleCtrlAt(cases[i].row, cases[i].col)->Scaler()->localPosition();
      const float d = std::hypot(at.x, at.y);
      peak[i] = std::max(peak[i], d);
      if (d > 1e-6f && moved[i] < 0) moved[i] = engine::Time::time() - start;
    }
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    // The peak is sampled once per frame and may fall between two frames, hence the wide
    // tolerance.
    EXPECT_NEAR(peak[i], cases[i].offset, 0.004f);
    EXPECT_GE(moved[i], cases[i].delay - 1e-6);
    EXPECT_LE(moved[i], cases[i].delay + 1.0 / 60.0 + 1e-6);
    // Back on its cell afterwards.
    const engine::Vector3 at = manager->board().GetBubbleCtrlAt(cases[i].row, cases[i].col)->Scaler()->localPosition();
    EXPECT_NEAR(std::hypot(at.x, at.y), 0.0f, 1e-5f);
  }
  // The landing cell itself and cells three away stay still.
  EXPECT_NEAR(manager->board().GetBubbleCtrlAt(2, 4)->Scaler()->localPosition().x, 0.0f, 1e-6f);
  EXPECT_NEAR(manager->board().GetBubbleCtrlAt(2, 8)->Scaler()->localPosition().x, 0.0f, 1e-6f);
}

// ---------------------------------------------------------------------------------------------
// Tutorial, end and continue

TEST_F(LevelSceneTest, ShootingTutorialShowsUnderTheBoardUntilTheFirstTouch) {
  WriteLevel(0, RowZeroWithGap());
  StartLevel();
  // StartLevel left the state at Playing. Clearing it proves that showing the guide sets Playing
  // itself.
  _ApplicationModel::SetCurrGameState(GameState::Null);
  manager->disPlayGuideShootBubble();
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
  EXPECT_TRUE(guide->activeSelf());
  EXPECT_NEAR(guide->transform()->position().y, content->position().y - kRowGap * 1.0f, 1e-4f);
  // The touch that hides it also aims and shoots.
  const engine::Vector3 target = manager->CellWorldPosition(0, 5);
  Touch({target.x, target.y - 3.0f});
  EXPECT_FALSE(guide->activeSelf());
  EXPECT_FALSE(manager->isDisplayGuideShootBubble());
  EXPECT_EQ(Events("shot").size(), 1u);
}

TEST_F(LevelSceneTest, EndGameReturnsEveryBubbleAndResetsTheLevel) {
  WriteLevel(0, RowZeroWithGap());
  StartLevel();
  // The guide is shown first so that the check at the end can see EndGame hide it.
  manager->disPlayGuideShootBubble();
  std::vector<const _BubbleBaseController*> bubbles;
  for (const int key : manager->board().bubbleMatrix.GetKeys()) {
    int row = 0;
    int col = 0;
    // The matrix is keyed by a hash of row and column; it is turned back into a cell for the
    // lookup.
    HexGrid::hashKeyToRowCol(key, row, col);
    bubbles.push_back(manager->board().GetBubbleCtrlAt(row, col));
  }
  // The pointers are gathered before EndGame, which empties both the matrix and the standby place.
  // Ten board bubbles and the standby one make 11.
  bubbles.push_back(shooter->standbyBubble());
  ASSERT_EQ(bubbles.size(), 11u);
  int ends = 0;
  int props = 0;
  manager->onGameEnd_.Add([&ends] { ++ends; });
  manager->onUseGamingProp.Add([&props](int) { ++props; });
  // A count other than zero, so that the reset to 0 below means something.
  _ApplicationModel::SetSwapCnt(3);
  _ApplicationModel::SetCurrGameState(GameState::Fail);

  manager->EndGame();
  RunFrames(1);
  EXPECT_TRUE(manager->board().bubbleMatrix.GetKeys().empty());
  for (const _BubbleBaseController* bubble : bubbles) EXPECT_TRUE(Parked(bubble, "color"));
  EXPECT_EQ(shooter->standbyBubble(), nullptr);
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Null);
  EXPECT_EQ(_ApplicationModel::SwapCnt(), 0);
  EXPECT_EQ(_ApplicationModel::SurplusColorMask(), 0);
  EXPECT_TRUE(manager->waitShoot());
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(props, 0);  // no booster was selected
  EXPECT_FALSE(guide->activeSelf());
}

TEST_F(LevelSceneTest, ContinueGameRefillsTheShooterAndOpensShooting) {
  WriteLevel(0, RowZeroWithGap(), 1);
  StartLevel();
  const engine::Vector3 target = manager->CellWorldPosition(0, 5);
  Touch({target.x, target.y - 3.0f});
  RunSeconds(1.0);
  ASSERT_EQ(_ApplicationModel::CurrGameState(), GameState::Fail);
  // A revive adds steps and sets Playing before it continues.
  _ApplicationModel::SetSurplusStep(5);
  // Steps and state are set before ContinueGame: with no steps left the shooter is not refilled,
  // as the failed level above shows, and a shot needs the state Playing.
  _ApplicationModel::SetCurrGameState(GameState::Playing);
  manager->ContinueGame();
  // The refill takes some frames, so shooting is checked only after a short wait.
  RunSeconds(0.3);
  EXPECT_FALSE(manager->waitShoot());
  EXPECT_EQ(shooter->waittingBubbleQueue()->Count(), 2);
  EXPECT_TRUE(manager->CanAcceptShot());
}

} // namespace
} // namespace Test_Version::testing
