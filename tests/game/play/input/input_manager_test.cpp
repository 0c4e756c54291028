/*
 * Feeds queued touches to _InputManager one frame at a time and checks which began, stay and ended
 * events come out as the game state changes. The fixture's handlers write those events to a
 * journal of strings, which the tests compare along with the pressed and hover flags. A touch is
 * reported only if it begins on the board during Playing, so the order of state changes and
 * touches decides the outcome. The last test connects a ShotAim to the same events and counts its
 * shots.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/ui/image.hpp"
#include "game/data/model/application_model.hpp"
#include "game/play/aim/shot_aim.hpp"
#include "game/play/input/input_manager.hpp"
#include "tests/engine/ui_fixture.hpp"
#include "tests/game/play/aim/aim_scene.hpp"

namespace Test_Version::testing {
namespace {

using engine::Input;
using engine::TouchPhase;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A camera on the origin (192 pixels per world unit on the 1080x1920 screen), a button strip
// along the bottom 200 pixels, and the input manager with a journal of its events.
class InputManagerTest : public engine::testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    engine::GameObject* camera = engine::GameObject::Create("camera");
    camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    camera->AddComponent<engine::Camera>();
    engine::Canvas* canvas = MakeCanvas("game window");
    MakeElement("buttons", canvas->transform(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 200}})
        ->AddComponent<engine::Image>();
    input = engine::GameObject::Create("input")->AddComponent<_InputManager>();
    input->onInputBegan.Add([this] { journal.push_back("began"); });
    input->onInputStay.Add([this](engine::Vector2 p) {
      // Points are logged in hundredths of a world unit and rounded, so a tiny float error does
      // not change the text: (1, 2) becomes "stay 100,200".
      journal.push_back("stay " + std::to_string(std::lround(p.x * 100)) + "," +
                        std::to_string(std::lround(p.y * 100)));
    });
    input->onInputEnded.Add([this] { journal.push_back("ended"); });
    _ApplicationModel::SetCurrGameState(GameState::Playing);
  }

  // Each call spends one frame, so the phases arrive in separate frames and a state set between
  // two calls is in force when the second is handled.
  static void Touch(TouchPhase phase, engine::Vector2 at) {
    Input::QueueTouch(phase, at);
    RunFrames(1);
  }

  // Screen points of the world points (0, 0), (1, 2) and of the button strip.
  static constexpr engine::Vector2 kBoard{540, 960};
  static constexpr engine::Vector2 kBoardOneTwo{540 + 192, 960 + 384};
  static constexpr engine::Vector2 kButton{540, 100};

  _InputManager* input = nullptr;
  std::vector<std::string> journal;
};

TEST_F(InputManagerTest, AFollowedTouchBecomesBeganStayInWorldPointsAndEnded) {
  Touch(TouchPhase::Began, kBoard);
  Touch(TouchPhase::Moved, kBoardOneTwo);
  RunFrames(1);  // held still
  EXPECT_TRUE(input->isPressed());
  // The lift adds only "ended"; the two stays come from the move and from the still frame after
  // it.
  Touch(TouchPhase::Ended, kBoardOneTwo);
  EXPECT_THAT(journal, ElementsAre("began", "stay 100,200", "stay 100,200", "ended"));
  EXPECT_FALSE(input->isPressed());
  EXPECT_FALSE(Input::multiTouchEnabled());
}

TEST_F(InputManagerTest, SilentTouches) {
  struct Case {
    std::string name;
    engine::Vector2 beganAt;
    GameState beganIn;
  };
  const std::vector<Case> cases = {
      {"began on a button", kButton, GameState::Playing},
      // The finger that closed a popup: play resumes before it lifts.
      {"began while paused", kBoard, GameState::Pause},
      {"began after a loss", kBoard, GameState::Fail},
      {"began before a level", kBoard, GameState::Null},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new input manager, so no flag carries over. The journal is not cleared
    // here, so a stray entry would fail the later cases too.
    SetUp();
    _ApplicationModel::SetCurrGameState(c.beganIn);
    Touch(TouchPhase::Began, c.beganAt);
    // Play resumes before the finger moves, yet the touch must stay silent: the state at its Began
    // counts for the whole touch.
    _ApplicationModel::SetCurrGameState(GameState::Playing);
    Touch(TouchPhase::Moved, kBoardOneTwo);
    RunFrames(1);
    Touch(TouchPhase::Ended, kBoardOneTwo);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_FALSE(input->isPressed());
    EXPECT_FALSE(input->isHoveringUI());
    TearDown();
  }
}

TEST_F(InputManagerTest, StoppingPlayReleasesAHeldAimOnceAndLeavesAButtonTouchAlone) {
  Touch(TouchPhase::Began, kBoard);
  _ApplicationModel::SetCurrGameState(GameState::Pause);
  RunFrames(1);
  EXPECT_THAT(journal, ElementsAre("began", "ended"));
  // The forced release has already reported the end, so neither more paused frames nor the real
  // lift may add a second "ended".
  RunFrames(2);
  Touch(TouchPhase::Ended, kBoard);
  EXPECT_THAT(journal, ElementsAre("began", "ended"));

  journal.clear();
  _ApplicationModel::SetCurrGameState(GameState::Playing);
  Touch(TouchPhase::Began, kButton);
  _ApplicationModel::SetCurrGameState(GameState::Success);
  // This touch began on the strip and reported no "began", so stopping play owes it no "ended" and
  // it stays pressed.
  RunFrames(1);
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_TRUE(input->isPressed());
}

TEST_F(InputManagerTest, AButtonTouchThatEndedWhilePausedDoesNotSwallowTheNextTouch) {
  // The pause button: pressed while playing, released with the pause popup up.
  Touch(TouchPhase::Began, kButton);
  _ApplicationModel::SetCurrGameState(GameState::Pause);
  Touch(TouchPhase::Ended, kButton);
  EXPECT_TRUE(input->isPressed());
  EXPECT_TRUE(input->isHoveringUI());

  _ApplicationModel::SetCurrGameState(GameState::Playing);
  // Both flags still describe the button touch here, so this Began has to replace them. With the
  // old hover kept, the board touch would pass for a button touch and stay silent.
  Touch(TouchPhase::Began, kBoard);
  Touch(TouchPhase::Moved, kBoardOneTwo);
  Touch(TouchPhase::Ended, kBoardOneTwo);
  EXPECT_THAT(journal, ElementsAre("began", "stay 100,200", "ended"));
  EXPECT_FALSE(input->isPressed());
  EXPECT_FALSE(input->isHoveringUI());
}

// Level play stands in for the aim's owner: records the shots.
class ShotRecorder final : public AimPlay {
 public:
  bool waitShoot() const override { return wait; }
  void SetWaitShoot(bool value) override { wait = value; }
  BubbleColor StandbyColor() const override { return BubbleColor::Blue; }
  void shootBubble(int row, int col) override {
    (void)row;
    (void)col;
    ++shots;
  }
  bool wait = false;
  int shots = 0;
};

TEST_F(InputManagerTest, AnAimHeldWhenPlayStopsIsReleasedWithoutAShot) {
  AimScene scene;
  GameBoardAim<StubBubble> board(scene.board);
  engine::Transform* shootPoint = engine::GameObject::Create("shoot point")->transform();
  shootPoint->SetPosition({0.2f, -6.0f, 0.0f});
  auto* line = engine::GameObject::Create("hint line")->AddComponent<engine::LineRenderer>();
  engine::Transform* cursor = engine::GameObject::Create("cursor", scene.content)->transform();
  ShotRecorder play;
  ShotAim aim(play, board, shootPoint, line, cursor);
  aim.Subscribe(*input);

  // Straight up from the shoot point: world (0.2, 0) is a valid aim.
  const engine::Vector2 up{540 + 0.2f * 192, 960};
  Touch(TouchPhase::Began, up);
  Touch(TouchPhase::Moved, up);
  // Shows that the aim was ready to fire; otherwise the zero shots below could simply mean that it
  // was never valid.
  ASSERT_TRUE(aim.canShoot());
  _ApplicationModel::SetCurrGameState(GameState::Pause);
  RunFrames(1);
  EXPECT_FALSE(aim.isPressed());
  EXPECT_EQ(line->positionCount(), 0u);
  EXPECT_EQ(play.shots, 0);
  EXPECT_FALSE(play.wait);

  // Back in play the next touch aims and shoots as usual.
  Touch(TouchPhase::Ended, up);
  // The first finger lifted before play resumed, so the one shot counted below comes from the
  // second touch alone.
  _ApplicationModel::SetCurrGameState(GameState::Playing);
  Touch(TouchPhase::Began, up);
  Touch(TouchPhase::Moved, up);
  Touch(TouchPhase::Ended, up);
  EXPECT_EQ(play.shots, 1);
  // The input manager lives until TearDown but aim is a local, so it leaves the events before it
  // goes out of scope.
  aim.Unsubscribe();
}

} // namespace
} // namespace Test_Version::testing
