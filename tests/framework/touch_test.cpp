/*
 * Checks touch handling from two sides: which object a screen point hits, and what pointer data a
 * queued touch yields. The ray cast tests build images on a canvas and ask EventSystem::Raycast
 * about points, so they cover a component's filter together with the event system that consults
 * it. Points are in screen pixels with the canvas centre at half the screen size. The input module
 * test queues a touch, runs one frame and then reads the module, in that order for each phase.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/render/material.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/sprite_alpha.hpp"
#include "framework/touch/irreguala_button.hpp"
#include "framework/touch/test_ray_cast.hpp"
#include "framework/touch/touch_input_module_custom.hpp"
#include "tests/support/engine_test.hpp"

namespace framework_test {
namespace {

using engine::Vector2;

class TouchTest : public engine::testing::EngineTest {
 protected:
  static engine::Transform* MakeCanvas(bool scaled = false) {
    engine::GameObject* go = engine::GameObject::CreateUI("Canvas");
    go->AddComponent<engine::Canvas>();
    if (scaled) go->AddComponent<engine::CanvasScaler>();
    return go->transform();
  }

  // An image of this size centred on the canvas.
  static engine::Image* MakeImage(const std::string& name, engine::Transform* parent, Vector2 size) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->rectTransform()->SetSizeDelta(size);
    return go->AddComponent<engine::Image>();
  }
};

TEST_F(TouchTest, AnIrregularButtonTakesTouchesOnlyWhereItsPictureIsOpaqueEnough) {
  engine::SpriteAlpha::SetFunction("UI/round", engine::SpriteAlpha::Circle());
  engine::Transform* canvas = MakeCanvas();
  engine::Image* image = MakeImage("button", canvas, {200, 200});
  image->SetSprite("UI/round");
  image->gameObject()->AddComponent<IrregualaButton>();
  // No frame has run yet: adding the component to an active object is enough for it to put its
  // default threshold on the object's own image.
  EXPECT_FLOAT_EQ(image->alphaHitTestMinimumThreshold(), 0.5f);

  const Vector2 centre{540, 960};
  EXPECT_EQ(engine::EventSystem::Raycast(centre), image->gameObject());
  // The 200 x 200 image reaches 100 pixels from its centre to each side. An offset of (95, 0) lies
  // inside the circle, while (95, 95) is about 134 away: inside the rectangle but outside the
  // circle, so the ray cast finds nothing.
  EXPECT_EQ(engine::EventSystem::Raycast(centre + Vector2{95, 0}), image->gameObject());
  EXPECT_EQ(engine::EventSystem::Raycast(centre + Vector2{95, 95}), nullptr) << "a transparent corner";
}

TEST_F(TouchTest, AnIrregularButtonSetsTheImageItWasGivenWithItsOwnThreshold) {
  engine::Transform* canvas = MakeCanvas();
  engine::Image* own = MakeImage("button", canvas, {200, 200});
  engine::Image* picture = MakeImage("picture", own->transform(), {200, 200});
  // The object is off while the button is added and its fields are filled, so the button first
  // wakes with both in place. On an active object it would apply its defaults to its own image at
  // once, and the zero expected for that image below would fail.
  own->gameObject()->SetActive(false);
  auto* button = own->gameObject()->AddComponent<IrregualaButton>();
  button->image = picture;
  button->alphaThreshold = 0.8f;
  own->gameObject()->SetActive(true);

  EXPECT_FLOAT_EQ(picture->alphaHitTestMinimumThreshold(), 0.8f);
  EXPECT_FLOAT_EQ(own->alphaHitTestMinimumThreshold(), 0.0f);
}

// A full-screen overlay centred on its pivot whose material cuts the hole x -300..300,
// y -140..260 in its own units.
class TestRayCastTest : public TouchTest {
 protected:
  TestRayCast* MakeOverlay(bool scaled) {
    engine::Transform* canvas = MakeCanvas(scaled);
    below = MakeImage("button below", canvas, {1080, 1920});
    // Made after the other image under the same parent, so it lies on top and is asked first. A
    // touch reaches the image below when the overlay's filter turns it down.
    overlay = MakeImage("overlay", canvas, {1080, 1920});
    auto* filter = overlay->gameObject()->AddComponent<TestRayCast>();
    engine::Material material("guide mask");
    // The rectangle counts y from the top of the 1080 x 1920 area. Left and right give 240 - 540 =
    // -300 and 840 - 540 = 300; the y values give 960 - 700 = 260 and 960 - 1100 = -140.
    material.SetVector("_ScreenClipRect", {240, 700, 840, 1100});
    filter->maskMat = material;
    return filter;
  }

  engine::Image* below = nullptr;
  engine::Image* overlay = nullptr;
};

struct HoleCase {
  Vector2 local;  // in overlay units from its pivot
  bool caught;
};

TEST_F(TestRayCastTest, TheOverlayCatchesTouchesOutsideItsHoleOnly) {
  // The pairs sit on either side of each edge. A point exactly on an edge, such as (300, 0) or (0,
  // 260), belongs to the hole, and one unit further out is caught.
  const HoleCase cases[] = {
      {{0, 0}, false},     {{0, 500}, true},     {{300, 0}, false},   {{301, 0}, true},
      {{-300, -140}, false}, {{-301, 0}, true},  {{0, 260}, false},   {{0, 261}, true},
      {{0, -141}, true},   {{-500, -900}, true},
  };
  TestRayCast* filter = MakeOverlay(false);
  const Vector2 centre{540, 960};
  for (const HoleCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.local.x << ", " << c.local.y << ")");
    EXPECT_EQ(filter->IsRaycastLocationValid(centre + c.local, nullptr), c.caught);
    EXPECT_EQ(engine::EventSystem::Raycast(centre + c.local), (c.caught ? overlay : below)->gameObject());
  }
}

TEST_F(TestRayCastTest, TheHoleStaysInPlaceUnderAHalfScaleCanvas) {
  // Half of 1080 x 1920, so one screen pixel spans two overlay units. The offset (0, 250) is
  // tested as (0, 500), outside the hole, and (150, 130) as the hole's corner (300, 260).
  engine::Screen::SetSize(540, 960);
  TestRayCast* filter = MakeOverlay(true);
  const Vector2 centre{270, 480};
  EXPECT_FALSE(filter->IsRaycastLocationValid(centre, nullptr));
  EXPECT_EQ(engine::EventSystem::Raycast(centre), below->gameObject());
  EXPECT_TRUE(filter->IsRaycastLocationValid(centre + Vector2{0, 250}, nullptr)) << "(0, 500) in overlay units";
  EXPECT_FALSE(filter->IsRaycastLocationValid(centre + Vector2{150, 130}, nullptr)) << "(300, 260), a corner";
}

TEST_F(TestRayCastTest, WithoutAMaterialEveryTouchPassesThrough) {
  TestRayCast* filter = MakeOverlay(false);
  // The second point below is (0, 500) from the centre, which the overlay catches while it has a
  // material, so the result here comes from the empty field alone.
  filter->maskMat.reset();
  for (Vector2 point : {Vector2{540, 960}, Vector2{540, 1460}, Vector2{10, 10}}) {
    EXPECT_FALSE(filter->IsRaycastLocationValid(point, nullptr));
    EXPECT_EQ(engine::EventSystem::Raycast(point), below->gameObject());
  }
}

TEST_F(TouchTest, TheInputModuleHandsOutTheRoutersDataForTheTouch) {
  auto* module = engine::GameObject::Create("EventSystem")->AddComponent<TouchInputModuleCustom>();
  bool pressed = false;
  bool released = false;

  engine::Input::QueueTouch(engine::TouchPhase::Began, {100, 200});
  // A queued touch becomes readable through Input::GetTouch in the frame that follows.
  RunFrames(1);
  const engine::PointerEventData* data =
      module->getTouchPointerEventData(engine::Input::GetTouch(0), pressed, released);
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(pressed);
  EXPECT_FALSE(released);
  EXPECT_EQ(data->position, (Vector2{100, 200}));
  EXPECT_EQ(data->pressPosition, (Vector2{100, 200}));
  EXPECT_EQ(module->getPointerEventData(engine::Input::GetTouch(0).fingerId), data);

  engine::Input::QueueTouch(engine::TouchPhase::Moved, {130, 260});
  RunFrames(1);
  data = module->getTouchPointerEventData(engine::Input::GetTouch(0), pressed, released);
  // Both flags are written on each call: pressed still held true from the first phase and has to
  // come back false. The position follows the finger while the press position stays where the
  // touch began.
  EXPECT_FALSE(pressed);
  EXPECT_FALSE(released);
  EXPECT_EQ(data->position, (Vector2{130, 260}));
  EXPECT_EQ(data->pressPosition, (Vector2{100, 200}));

  engine::Input::QueueTouch(engine::TouchPhase::Ended, {130, 260});
  RunFrames(1);
  module->getTouchPointerEventData(engine::Input::GetTouch(0), pressed, released);
  EXPECT_FALSE(pressed);
  EXPECT_TRUE(released);

  EXPECT_EQ(module->getPointerEventData(engine::Input::GetTouch(0).fingerId + 1), nullptr)
      << "the router tracks one pointer";
}

} // namespace
} // namespace framework_test
