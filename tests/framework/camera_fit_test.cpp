/*
 * Checks the components that size an orthographic camera so that a design view of 10.8 x 19.2
 * units fits the screen. The size is half the visible height, so fitting the width gives 10.8 /
 * aspect / 2 and fitting the height gives 19.2 / 2 = 9.6. OrthographicCameraAutoFix sets the
 * camera while frames run, so its tests step the engine before they read the size;
 * KelCameraAutoFix and ScreenAdaptor act as soon as they are active.
 */
#include <gtest/gtest.h>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "framework/screen/kel_camera_auto_fix.hpp"
#include "framework/screen/orthographic_camera_auto_fix.hpp"
#include "framework/screen/screen_adaptor.hpp"
#include "tests/support/engine_test.hpp"

namespace framework_test {
namespace {

constexpr float kTolerance = 1e-4f;

// A 1080 x 2340 portrait phone and a camera of size 5.
class CameraFitTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetSize(1080, 2340);
    camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->gameObject()->SetTag("MainCamera");
    camera->SetOrthographicSize(5.0f);
  }

  engine::Camera* camera = nullptr;
};

// Expand, Shrink and the unknown mode leave match at 0. Expand still gives 9.6, where match 0
// alone would give 11.7, so the mode decides there.
struct FitCase {
  const char* name;
  OrthographicCameraFixMode mode;
  float match;
  float expected;
};

TEST_F(CameraFitTest, EachModeFitsTheDesignViewOnATallScreen) {
  // On this screen the width fit is 10.8 x 2340 / 1080 / 2 = 11.7. A match of 0.5 lands midway,
  // (11.7 + 9.6) / 2 = 10.65, and a match of 2 counts as 1. A mode outside the enum leaves the
  // size at 5.
  const FitCase cases[] = {
      {"width fit", OrthographicCameraFixMode::MatchWidthOrHeight, 0.0f, 11.7f},
      {"height fit", OrthographicCameraFixMode::MatchWidthOrHeight, 1.0f, 9.6f},
      {"halfway", OrthographicCameraFixMode::MatchWidthOrHeight, 0.5f, 10.65f},
      {"beyond the height", OrthographicCameraFixMode::MatchWidthOrHeight, 2.0f, 9.6f},
      // Narrower than the design: Expand fills the height and crops the sides,
      {"expand", OrthographicCameraFixMode::Expand, 0.0f, 9.6f},
      // while Shrink keeps the whole design width.
      {"shrink", OrthographicCameraFixMode::Shrink, 0.0f, 11.7f},
      {"unknown mode", static_cast<OrthographicCameraFixMode>(7), 0.0f, 5.0f},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    camera->SetOrthographicSize(5.0f);
    auto* fix = camera->gameObject()->AddComponent<OrthographicCameraAutoFix>();
    fix->fixType = c.mode;
    fix->match = c.match;
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f) << "the fit waits for the first frame";
    RunFrames(1);
    EXPECT_EQ(fix->Current(), camera);
    EXPECT_NEAR(camera->orthographicSize(), c.expected, kTolerance);
    // Destroy takes effect later, so the frame after it lets this component go before the next
    // case adds its own to the same camera.
    engine::Object::Destroy(fix);
    RunFrames(1);
  }
}

TEST_F(CameraFitTest, TheWidthFitShowsTheDesignWidth) {
  auto* fix = camera->gameObject()->AddComponent<OrthographicCameraAutoFix>();
  RunFrames(1);
  EXPECT_NEAR(fix->GetViewSize().x, 10.8f, kTolerance);
  EXPECT_NEAR(fix->GetViewSize().y, 23.4f, kTolerance);
}

struct AspectCase {
  int width;
  int height;
  float expected;
};

TEST_F(CameraFitTest, AspectsOutsideTheLimitsCountAsTheLimits) {
  // The aspect is clamped to 0.4 .. 0.75 before the division: 10.8 / 0.4 / 2 = 13.5 and 10.8 /
  // 0.75 / 2 = 7.2.
  const AspectCase cases[] = {
      {1080, 1920, 9.6f},   // the design aspect itself
      {1080, 3000, 13.5f},  // 0.36, taken as 0.4
      {900, 3000, 13.5f},   // 0.3, the same
      {1080, 1080, 7.2f},   // 1, taken as 0.75
      {2340, 1080, 7.2f},
  };
  auto* fix = camera->gameObject()->AddComponent<OrthographicCameraAutoFix>();
  RunFrames(1);
  for (const AspectCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    engine::Screen::SetSize(c.width, c.height);
    RunFrames(1);
    EXPECT_NEAR(camera->orthographicSize(), c.expected, kTolerance);
    EXPECT_NEAR(fix->getOrthographicFixedWithCameraWidth(), c.expected, kTolerance);
  }
}

TEST_F(CameraFitTest, TheHeightFitKeepsTheDesignHeightWithinTheAspectLimits) {
  // No frame runs in this test: the getter computes from fixSize when called. Half of 30 would be
  // 15 and half of 10 would be 5, and both are held to the limits.
  auto* fix = camera->gameObject()->AddComponent<OrthographicCameraAutoFix>();
  EXPECT_NEAR(fix->getOrthographicFixedWithCameraHeight(), 9.6f, kTolerance);
  fix->fixSize = {10.8f, 30.0f};
  EXPECT_NEAR(fix->getOrthographicFixedWithCameraHeight(), 13.5f, kTolerance) << "at most 10.8 / 0.4";
  fix->fixSize = {10.8f, 10.0f};
  EXPECT_NEAR(fix->getOrthographicFixedWithCameraHeight(), 7.2f, kTolerance) << "at least 10.8 / 0.75";
}

TEST_F(CameraFitTest, SizeChangesAreFollowedUpToFrame300Only) {
  camera->gameObject()->AddComponent<OrthographicCameraAutoFix>();
  RunFrames(300);
  EXPECT_NEAR(camera->orthographicSize(), 11.7f, kTolerance);
  engine::Screen::SetSize(1080, 1920);
  RunFrames(1);
  EXPECT_NEAR(camera->orthographicSize(), 9.6f, kTolerance) << "frame 301 still watches";

  // Back to the tall screen, which would give 11.7 if it were still watched.
  engine::Screen::SetSize(1080, 2340);
  RunFrames(10);
  EXPECT_NEAR(camera->orthographicSize(), 9.6f, kTolerance) << "no longer followed";
}

TEST_F(CameraFitTest, APerspectiveCameraIsLeftAlone) {
  camera->SetOrthographic(false);
  camera->gameObject()->AddComponent<OrthographicCameraAutoFix>();
  RunFrames(1);
  engine::Screen::SetSize(1080, 1920);
  RunFrames(1);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);
}

struct TallCase {
  const char* name;
  int width;
  int height;
  float reference;
  float expected;
};

TEST_F(CameraFitTest, KelCameraAutoFixWidensOnlyTallScreens) {
  const TallCase cases[] = {
      {"19.5:9 shows 10.8 units across", 1080, 2340, 9.6f, 11.7f},
      {"a smaller reference doubles the view", 1080, 2340, 4.8f, 23.4f},
      {"exactly 2:1", 1080, 2160, 9.6f, 10.8f},
      {"16:9 is below 1.8", 1080, 1920, 9.6f, 5.0f},
  };
  for (const TallCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Screen::SetSize(c.width, c.height);
    camera->SetOrthographicSize(5.0f);
    engine::GameObject* holder = engine::GameObject::Create("fit");
    // Kept inactive until the reference is set, because the fit runs on activation and reads
    // AutoOrthographicSize then.
    holder->SetActive(false);
    auto* fix = holder->AddComponent<KelCameraAutoFix>();
    fix->AutoOrthographicSize = c.reference;
    holder->SetActive(true);
    EXPECT_NEAR(camera->orthographicSize(), c.expected, kTolerance);
    // The field is overwritten with the camera's final size, even where the camera is left alone:
    // the 16:9 case puts in 9.6 and reads back 5.
    EXPECT_NEAR(fix->AutoOrthographicSize, c.expected, kTolerance);
    engine::Object::Destroy(holder);
  }
}

TEST_F(CameraFitTest, ScreenAdaptorAsksFor60FramesASecond) {
  // Starts from 30, so the 60 must come from the component.
  engine::Application::SetTargetFrameRate(30);
  engine::GameObject::Create("adaptor")->AddComponent<ScreenAdaptor>();
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
}

} // namespace
} // namespace framework_test
