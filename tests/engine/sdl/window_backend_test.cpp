/*
 * Runs an SDL window behind the frame loop and checks its letterbox, touches, quit flag, redraws
 * and rest. Tests push events into SDL's queue, step the loop and then read Input, Screen or the
 * backend. The frame loop owns the backend, so the raw pointer from Open is good only until the
 * backend is replaced or TearDown drops it. Mouse positions count from the window's top left
 * corner, touch positions from the picture's bottom left.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>

#include <SDL.h>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/sdl/offscreen_renderer.hpp"
#include "engine/sdl/sdl_window_backend.hpp"
#include "engine/util/log.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {
namespace {

// SDL's dummy video driver: a real window object and event queue without a display.
class WindowBackendTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The override priority wins over a driver named in the environment. SDL reads the hint when
    // video starts, so it has to be set before TryCreate.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  }
  void TearDown() override {
    // The backend goes first, while the driver hint and the engine state are still in place.
    FrameLoop::SetBackend(nullptr);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    EngineTest::TearDown();
  }

  // Opens the window and makes it the frame loop's backend.
  SdlWindowBackend* Open(int width, int height) {
    auto backend = SdlWindowBackend::TryCreate(width, height);
    SdlWindowBackend* raw = backend.get();
    // When no window could be made, the frame loop keeps the backend it had and the caller gets
    // null.
    if (raw != nullptr) FrameLoop::SetBackend(std::move(backend));
    return raw;
  }

  // Tries ids from 1 up, as SDL numbers its windows that way, and returns the first live one. That
  // is enough while a single window is open; 0 means none.
  static Uint32 WindowId() {
    for (Uint32 id = 1; id < 64; ++id) {
      if (SDL_GetWindowFromID(id) != nullptr) return id;
    }
    return 0;
  }

  static void PushButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    // The event names the window it belongs to, as a real one would. SDL copies it into the queue,
    // so a local variable will do.
    e.button.windowID = WindowId();
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }

  static void PushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = WindowId();
    // The left button counts as held, which makes this motion a drag.
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }

  // One frame, then the touch it left (finger -1 for none).
  static Touch Frame() {
    FrameLoop::Step();
    if (Input::touchCount() > 0) return Input::GetTouch(0);
    Touch none;
    none.fingerId = -1;
    return none;
  }
};

TEST_F(WindowBackendTest, NoDisplayGivesNullAndAWarningSoTheGameCanRunHeadless) {
  // Replaces the fixture's dummy driver at the same priority; TearDown resets the hint in either
  // case.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no-such-display", SDL_HINT_OVERRIDE);
  Log::SetStderrEnabled(false);
  Log::Capture log;
  EXPECT_EQ(SdlWindowBackend::TryCreate(), nullptr);
  EXPECT_EQ(log.Count(Log::Level::Warning, "no window"), 1);
}

TEST_F(WindowBackendTest, ScreenIsThePictureBetweenTheBars) {
  SdlWindowBackend* window = Open(800, 900);
  ASSERT_NE(window, nullptr);
  EXPECT_STREQ(window->name(), "window");
  // The picture is 9 to 16: 900 * 9 / 16 = 506.25, cut to 506, and the bars take (800 - 506) / 2 =
  // 147 on each side.
  EXPECT_EQ(window->letterbox(), Letterbox(147, 0, 506, 900));
  EXPECT_EQ(Screen::width(), 506);
  EXPECT_EQ(Screen::height(), 900);
  FrameLoop::Step();  // draws a frame without a display

  SDL_SetWindowSize(SDL_GetWindowFromID(WindowId()), 900, 800);
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.windowID = WindowId();
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  // The new picture is 800 * 9 / 16 = 450 wide, and Screen must follow once this event is handled.
  SDL_PushEvent(&resized);
  FrameLoop::Step();
  EXPECT_EQ(Screen::width(), 450);
  EXPECT_EQ(Screen::height(), 800);
}

TEST_F(WindowBackendTest, TheLeftButtonIsTheTouchInsideThePicture) {
  ASSERT_NE(Open(800, 900), nullptr);  // picture 506 x 900 at x 147

  PushButton(SDL_MOUSEBUTTONDOWN, 147 + 100, 200);
  Touch began = Frame();
  EXPECT_EQ(began.phase, TouchPhase::Began);
  // Window x 247 less the bar of 147 is pixel 100, and its middle is 100.5. The y axis is turned
  // over: 900 - 200 - 0.5 = 699.5.
  EXPECT_EQ(began.position, (Vector2{100.5f, 699.5f}));

  PushMotion(147 + 120, 300);
  Touch moved = Frame();
  EXPECT_EQ(moved.phase, TouchPhase::Moved);
  EXPECT_EQ(moved.position, (Vector2{120.5f, 599.5f}));

  // Dragged onto a bar: the finger stays on the picture's edge.
  PushMotion(5, 300);
  PushButton(SDL_MOUSEBUTTONUP, 5, 300);
  // The motion and the release are queued together but take two frames, so the last position is
  // seen before the touch ends. Window x 5 lies left of the picture and is held at pixel 0, whose
  // middle is 0.5.
  EXPECT_EQ(Frame().position, (Vector2{0.5f, 599.5f}));
  Touch ended = Frame();
  EXPECT_EQ(ended.phase, TouchPhase::Ended);
  EXPECT_EQ(ended.position, (Vector2{0.5f, 599.5f}));

  // Presses on a bar, and other buttons, are no touch; neither is their release.
  PushButton(SDL_MOUSEBUTTONDOWN, 20, 300);
  PushButton(SDL_MOUSEBUTTONUP, 20, 300);
  // This x is inside the picture, so the button alone must rule the press out.
  PushButton(SDL_MOUSEBUTTONDOWN, 400, 300, SDL_BUTTON_RIGHT);
  FrameLoop::Step();
  EXPECT_EQ(Input::touchCount(), 0);
  // A touch held back for a later frame would not show in touchCount, so the queue is checked too.
  EXPECT_EQ(Input::queuedCount(), 0u);
}

TEST_F(WindowBackendTest, ClosingTheWindowAsksToQuit) {
  SdlWindowBackend* window = Open(540, 960);
  ASSERT_NE(window, nullptr);
  FrameLoop::Step();
  EXPECT_FALSE(window->QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  FrameLoop::Step();
  EXPECT_TRUE(window->QuitRequested());
}

TEST_F(WindowBackendTest, AStillSceneIsDrawnOnceAndTheWindowShowsThePicture) {
  SdlWindowBackend* window = Open(540, 960);
  ASSERT_NE(window, nullptr);
  GameObject* go = GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  auto* camera = go->AddComponent<Camera>();
  camera->SetBackgroundColor({1.0f, 0.0f, 0.0f, 1.0f});
  FrameLoop::Step();
  FrameLoop::Step();
  FrameLoop::Step();
  // Three steps but one drawing: the count rises only when the scene is really drawn.
  EXPECT_EQ(window->picture().framesDrawn(), 1);
  SDL_Surface* shown = SDL_GetWindowSurface(SDL_GetWindowFromID(WindowId()));
  ASSERT_NE(shown, nullptr);
  // Assumes four bytes per pixel; pitch is in bytes, and SDL_GetRGB sorts out the channel order.
  // The surface pointer serves both checks because the window keeps its size between them.
  auto pixelAt = [shown](int x, int y) {
    Uint32 value = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shown->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * shown->pitch + x * 4);
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(value, shown->format, &r, &g, &b);
    return std::array<int, 3>{r, g, b};
  };
  EXPECT_EQ(pixelAt(270, 480), (std::array<int, 3>{255, 0, 0}));

  camera->SetBackgroundColor({0.0f, 0.0f, 1.0f, 1.0f});
  FrameLoop::Step();
  EXPECT_EQ(window->picture().framesDrawn(), 2);
  EXPECT_EQ(pixelAt(270, 480), (std::array<int, 3>{0, 0, 255}));
}

TEST_F(WindowBackendTest, AStillWindowRestsUntilInputOrAChangeOnScreen) {
  SdlWindowBackend* window = Open(540, 960);
  ASSERT_NE(window, nullptr);
  GameObject* go = GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  auto* camera = go->AddComponent<Camera>();
  auto stillFrames = [](int n) {
    for (int i = 0; i < n; ++i) FrameLoop::Step();
  };
  // The first of these steps paints, so the run ends one still frame short of the limit and the
  // next step reaches it.
  stillFrames(SdlWindowBackend::kStillFramesBeforeRest);
  EXPECT_FALSE(window->resting()) << "the first frame painted";
  stillFrames(1);
  EXPECT_TRUE(window->resting());

  PushMotion(100, 100);
  FrameLoop::Step();
  EXPECT_FALSE(window->resting()) << "an input event wakes it";
  stillFrames(SdlWindowBackend::kStillFramesBeforeRest);
  EXPECT_TRUE(window->resting());

  camera->SetBackgroundColor({0.0f, 0.0f, 1.0f, 1.0f});
  FrameLoop::Step();
  EXPECT_FALSE(window->resting()) << "a changed frame wakes it";
}

} // namespace
} // namespace engine::testing
