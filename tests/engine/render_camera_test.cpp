#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {
namespace {

constexpr float kTolerance = 1e-3f;

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

class CameraTest : public EngineTest {
 protected:
  Camera* MakeCamera(const std::string& name, Vector3 position, float size, const std::string& tag = "Untagged") {
    GameObject* object = GameObject::Create(name);
    object->SetTag(tag);
    object->transform()->SetPosition(position);
    Camera* camera = object->AddComponent<Camera>();
    camera->SetOrthographicSize(size);
    return camera;
  }
};

TEST_F(CameraTest, ScreenSizeSetsTheSafeAreaBackToTheWholeScreen) {
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1920));

  Screen::SetSafeArea(Rect(0, 80, 1080, 1760));
  EXPECT_EQ(Screen::safeArea(), Rect(0, 80, 1080, 1760));
  Screen::SetSize(720, 1280);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 720, 1280));
}

TEST_F(CameraTest, ScreenPointsMapToTheViewAroundTheCamera) {
  // The board camera: 9.6 world units above and below its centre on a 1080 x 1920 screen,
  // so the screen is 10.8 units wide. It stands 10 in front of the board.
  Camera* camera = MakeCamera("board camera", {1.0f, 2.0f, -10.0f}, 9.6f);
  EXPECT_NEAR(camera->aspect(), 1080.0f / 1920.0f, 1e-6f);

  struct Case {
    Vector3 screen;
    Vector3 world;
  };
  const std::vector<Case> cases = {
      {{1080, 1920, 10}, {1.0f + 5.4f, 2.0f + 9.6f, 0.0f}},  // top-right
      {{0, 0, 10}, {1.0f - 5.4f, 2.0f - 9.6f, 0.0f}},         // bottom-left
      {{540, 960, 10}, {1.0f, 2.0f, 0.0f}},                   // centre
      {{270, 1440, 0}, {1.0f - 2.7f, 2.0f + 4.8f, -10.0f}},   // depth 0: the camera's own plane
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "screen " << c.screen);
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
  }
  ExpectNear(camera->ViewportToWorldPoint({1.0f, 1.0f, 10.0f}), {6.4f, 11.6f, 0.0f});
}

TEST_F(CameraTest, FollowsTheScreenSizeAndItsOwnRectAndRotation) {
  Camera* camera = MakeCamera("camera", {0.0f, 0.0f, -10.0f}, 5.0f);

  Screen::SetSize(1920, 1080);  // landscape: wider than high
  ExpectNear(camera->ScreenToWorldPoint({1920, 1080, 10}), {5.0f * 1920 / 1080, 5.0f, 0.0f});

  Screen::SetSize(1000, 1000);
  camera->SetRect(Rect(0.5f, 0.0f, 0.5f, 1.0f));  // the right half of the screen: 500 x 1000 px
  EXPECT_NEAR(camera->aspect(), 0.5f, 1e-6f);
  ExpectNear(camera->ScreenToWorldPoint({500, 0, 10}), {-2.5f, -5.0f, 0.0f});
  ExpectNear(camera->ScreenToWorldPoint({1000, 1000, 10}), {2.5f, 5.0f, 0.0f});

  // Turned a quarter counter-clockwise, the screen's right edge looks up the world.
  camera->SetRect(Rect(0, 0, 1, 1));
  camera->transform()->SetEulerAngles({0.0f, 0.0f, 90.0f});
  ExpectNear(camera->ScreenToWorldPoint({1000, 500, 10}), {0.0f, 5.0f, 0.0f});
  ExpectNear(camera->WorldToScreenPoint({0.0f, 5.0f, 0.0f}), {1000, 500, 10});
}

TEST_F(CameraTest, MainIsTheFirstLiveCameraTaggedMainElseTheFirstLiveCamera) {
  EXPECT_EQ(Camera::main(), nullptr);

  Camera* ui = MakeCamera("ui camera", {}, 5.0f);
  EXPECT_EQ(Camera::main(), ui);  // nothing tagged yet

  Camera* first = MakeCamera("main camera", {}, 5.0f, "MainCamera");
  Camera* second = MakeCamera("second main camera", {}, 5.0f, "MainCamera");
  EXPECT_EQ(Camera::main(), first);

  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  first->SetEnabled(true);  // back in its place by creation order, not at the end
  EXPECT_EQ(Camera::main(), first);

  first->gameObject()->SetActive(false);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), ui);

  second->gameObject()->SetActive(true);
  Object::Destroy(second->gameObject());  // gone at once, though freed at the end of the frame
  EXPECT_EQ(Camera::main(), ui);
  RunFrames(1);
  EXPECT_EQ(Camera::main(), ui);
  EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{ui});
}

} // namespace
} // namespace engine::testing
