/*
 * Checks which element a touch reaches and which events follow from it. The fixture puts a 300 by
 * 120 button in the middle of a window canvas, and each test adds covers, masks, groups or probes
 * around it. A touch is hit tested from front to back, and the hit then climbs to a parent that
 * handles the event. Results are read from the click count, from the journal the probes write and
 * from direct raycasts, which need no queued touch or extra frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/hole_mask.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_handlers.hpp"
#include "engine/ui/sprite_alpha.hpp"
#include "engine/ui/ui_layout.hpp"
#include "tests/engine/ui_fixture.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes every pointer event it gets as "name.Event".
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerExitHandler {
 public:
  // The journal belongs to the caller and must outlive the probe, which keeps only the pointer.
  explicit PointerProbe(std::vector<std::string>* journal) : journal_(journal) {}
  void OnPointerDown(PointerEventData&) override { Note("Down"); }
  void OnPointerUp(PointerEventData&) override { Note("Up"); }
  void OnPointerClick(PointerEventData&) override { Note("Click"); }
  void OnPointerExit(PointerEventData&) override { Note("Exit"); }

 private:
  void Note(const std::string& what) { journal_->push_back(gameObject()->name() + "." + what); }
  std::vector<std::string>* journal_;
};

class UIRoutingTest : public UITest {
 protected:
  // A window canvas with a button image in the middle of the screen.
  void SetUp() override {
    // The base setup runs first, before any object is made. The button then covers x from 390 to
    // 690 and y from 900 to 1020, which the points in the tests rely on.
    UITest::SetUp();
    window = MakeCanvas("Window", 0);
    GameObject* go = MakeElement("Play", window->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 120}});
    go->AddComponent<Image>();
    play = go->AddComponent<Button>();
    play->onClick.Add([this] { ++clicks; });
  }

  Canvas* window = nullptr;
  Button* play = nullptr;
  int clicks = 0;
  const Vector2 centre{540, 960};
  std::vector<std::string> journal;
};

TEST_F(UIRoutingTest, APopupBlockerAboveTheWindowTakesThePoint) {
  // Created first but sorted above: the order decides, not creation.
  Canvas* popup = MakeCanvas("Popup", 10);
  GameObject* popupRoot = popup->gameObject();
  // An alpha of 0 hides the image but does not stop it from taking touches.
  MakeStretched("Blocker", popup->transform())->AddComponent<Image>()->SetColor({0, 0, 0, 0});
  // Raising the window to 5 still leaves it below the popup's 10.
  window->SetSortingOrder(5);

  Input::QueueTouch(TouchPhase::Began, centre);
  RunFrames(1);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  // Touch 0 is the one that is down; no touch has the id 3, so asking for it gives false.
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(3));
  EXPECT_EQ(EventSystem::Raycast(centre)->name(), "Blocker");
  Input::QueueTouch(TouchPhase::Ended, centre);
  RunFrames(1);
  // The blocker has no click handler, and the click does not fall through to the button behind it.
  EXPECT_EQ(clicks, 0);

  // Switching off the canvas object takes its blocker out of the hit test too.
  popupRoot->SetActive(false);
  Tap(centre);
  EXPECT_EQ(clicks, 1);

  // Outside every element nothing is hit.
  Input::QueueTouch(TouchPhase::Began, {10, 10});
  RunFrames(1);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(UIRoutingTest, AHoleMaskLetsTouchesThroughItsHoleOnly) {
  GameObject* other = MakeElement("Other", window->transform(), {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 100}, {300, 120}});
  other->AddComponent<Image>();
  int otherClicks = 0;
  other->AddComponent<Button>()->onClick.Add([&] { ++otherClicks; });

  Canvas* guide = MakeCanvas("Guide", 20);
  auto* mask = MakeStretched("Mask", guide->transform())->AddComponent<HoleMask>();
  mask->SetShape(HoleMask::Shape::RoundedRect);
  mask->SetCornerRadius(40);
  mask->FitHoleTo(play->gameObject()->rectTransform());
  // The centre is measured from the middle of the mask, where the button sits, so it is zero and
  // not (540, 960).
  EXPECT_EQ(mask->holeCenter(), Vector2::zero());
  EXPECT_EQ(mask->holeSize(), (Vector2{300, 120}));

  Tap(centre);
  EXPECT_EQ(clicks, 1);
  // This is the middle of the other button, which spans y from 100 to 220 and lies outside the
  // hole.
  Tap({540, 160});
  EXPECT_EQ(otherClicks, 0) << "the mask covers the other button";
  // Inside the hole's box but outside its rounded corner: the mask takes it.
  EXPECT_EQ(EventSystem::Raycast({540 - 148, 960 + 58})->name(), "Mask");
  EXPECT_EQ(EventSystem::Raycast({540 - 100, 960 + 40})->name(), "Play");

  mask->SetShape(HoleMask::Shape::Circle);
  // The circle has a radius of 50: 49 to the side is inside, while (36, 36) is about 50.9 from the
  // centre and outside, though a square hole would include it.
  mask->SetHoleSize({100, 100});
  EXPECT_EQ(EventSystem::Raycast({540 + 49, 960})->name(), "Play");
  EXPECT_EQ(EventSystem::Raycast({540 + 36, 960 + 36})->name(), "Mask");
}

TEST_F(UIRoutingTest, ANonInteractableGroupTurnsOffEveryButtonBelowAtOnce) {
  GameObject* panel = MakeStretched("Panel", window->transform());
  auto* group = panel->AddComponent<CanvasGroup>();
  // Passing false keeps the local placement; the panel covers the whole window, so the button
  // stays in the middle of the screen.
  play->transform()->SetParent(panel->transform(), false);
  GameObject* nested = MakeStretched("Nested", panel->transform());
  auto* nestedGroup = nested->AddComponent<CanvasGroup>();
  // The inner buttons have no image, so they cannot take the tap meant for Play; they are only
  // asked for their state.
  Button* inner = MakeElement("Inner", nested->transform(), {})->AddComponent<Button>();
  GameObject* deeper = MakeStretched("Deeper", nested->transform());
  auto* deeperGroup = deeper->AddComponent<CanvasGroup>();
  Button* deepest = MakeElement("Deepest", deeper->transform(), {})->AddComponent<Button>();

  group->SetInteractable(false);
  EXPECT_FALSE(play->IsInteractable());
  EXPECT_FALSE(inner->IsInteractable());
  // A press from code is refused in the same way as a tap.
  EXPECT_FALSE(play->Press());
  Tap(centre);
  EXPECT_EQ(clicks, 0);

  // A group that ignores its parents decides for its subtree alone.
  nestedGroup->SetIgnoreParentGroups(true);
  EXPECT_TRUE(inner->IsInteractable());
  EXPECT_TRUE(deepest->IsInteractable());
  // Ignoring parents cuts off only the groups above. The search from Deepest meets its own group
  // before the one that ignores parents, so that group can still turn it off.
  deeperGroup->SetInteractable(false);
  EXPECT_FALSE(deepest->IsInteractable());
  deeperGroup->SetInteractable(true);
  // A disabled group does not count.
  nestedGroup->SetIgnoreParentGroups(false);
  // The group still has interactable set to false here; disabling the component is enough to
  // cancel that.
  group->SetEnabled(false);
  EXPECT_TRUE(play->IsInteractable());

  // The button's own two switches count separately from the groups: either one being off is
  // enough.
  play->SetEnabled(false);
  EXPECT_FALSE(play->IsInteractable()) << "a disabled button";
  play->SetEnabled(true);
  play->SetInteractable(false);
  EXPECT_FALSE(play->IsInteractable());
}

TEST_F(UIRoutingTest, AGroupThatDoesNotBlockRaycastsLetsPointsThroughItsWholeSubtree) {
  GameObject* overlay = MakeStretched("Overlay", window->transform());
  overlay->AddComponent<Image>();
  GameObject* overlayChild = MakeStretched("OverlayChild", overlay->transform());
  overlayChild->AddComponent<Image>();
  // The group sits on the overlay, so it governs that image and the child's image together.
  auto* group = overlay->AddComponent<CanvasGroup>();

  EXPECT_EQ(EventSystem::Raycast(centre)->name(), "OverlayChild");
  group->SetBlocksRaycasts(false);
  // With both overlay images skipped, the next graphic below is the button's.
  EXPECT_EQ(EventSystem::Raycast(centre)->name(), "Play");
  Tap(centre);
  EXPECT_EQ(clicks, 1);

  // raycastTarget off lets points through that one graphic only.
  group->SetBlocksRaycasts(true);
  overlayChild->GetComponent<Image>()->SetRaycastTarget(false);
  EXPECT_EQ(EventSystem::Raycast(centre)->name(), "Overlay");
}

TEST_F(UIRoutingTest, LaterSiblingsAndChildrenAreAboveAndTheHitBubblesToTheButton) {
  GameObject* icon = MakeElement("Icon", play->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}});
  icon->AddComponent<Image>();
  auto* label = MakeStretched("Label", play->transform())->AddComponent<Image>();
  // The label covers the whole button and is drawn last, so it would be the first hit if it were
  // still a raycast target.
  label->SetRaycastTarget(false);

  std::vector<Graphic*> hits = EventSystem::RaycastAll(centre);
  // The list runs from front to back. The size is asserted because the lines below index into it.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0]->gameObject()->name(), "Icon");
  EXPECT_EQ(hits[1]->gameObject()->name(), "Play");

  Tap(centre);
  EXPECT_EQ(clicks, 1) << "the image on a child clicks the button above it";

  // The cover is a later sibling of the button, so it lies above the button and above the button's
  // children as well.
  GameObject* cover = MakeElement("Cover", window->transform(), {});
  cover->AddComponent<Image>();
  EXPECT_EQ(EventSystem::Raycast(centre)->name(), "Cover");
  cover->transform()->SetAsFirstSibling();
  EXPECT_EQ(EventSystem::Raycast(centre)->name(), "Icon");
}

TEST_F(UIRoutingTest, ClickNeedsDownAndUpOnTheSameElement) {
  // The probe shares the object with the button, so it records the same events the button gets.
  play->gameObject()->AddComponent<PointerProbe>(&journal);
  GameObject* side = MakeElement("Side", window->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 400}, {300, 120}});
  side->AddComponent<Image>();
  side->AddComponent<PointerProbe>(&journal);
  const Vector2 sidePoint{540, 1360};

  // Press on one, release on the other: neither clicks.
  Input::QueueTouch(TouchPhase::Began, centre);
  Input::QueueTouch(TouchPhase::Moved, sidePoint);
  Input::QueueTouch(TouchPhase::Ended, sidePoint);
  RunFrames(3);
  // The release goes to the pressed element even though the finger is now elsewhere. Side got no
  // press, so it hears neither Up nor Click, only the exit when the touch ends over it.
  EXPECT_THAT(journal, ElementsAre("Play.Down", "Play.Exit", "Play.Up", "Side.Exit"));
  EXPECT_EQ(clicks, 0);

  // Off and back on before the release still clicks.
  journal.clear();
  Input::QueueTouch(TouchPhase::Began, centre);
  RunFrames(1);
  Input::QueueTouch(TouchPhase::Moved, {10, 10});
  RunFrames(1);
  Input::QueueTouch(TouchPhase::Moved, centre);
  RunFrames(1);
  Input::QueueTouch(TouchPhase::Ended, centre);
  RunFrames(1);
  // There are two exits: one when the finger slides off, one when the touch is over. The click
  // comes after Up and before that last exit.
  EXPECT_THAT(journal, ElementsAre("Play.Down", "Play.Exit", "Play.Up", "Play.Click", "Play.Exit"));
  EXPECT_EQ(clicks, 1);

  // A canceled touch never clicks.
  journal.clear();
  Input::QueueTouch(TouchPhase::Began, centre);
  Input::QueueTouch(TouchPhase::Canceled, centre);
  RunFrames(2);
  EXPECT_THAT(journal, ElementsAre("Play.Down", "Play.Up", "Play.Exit"));
  // The count is still the 1 from the gesture before; Up arrives without a click, so a pressed
  // element can always return to rest.
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIRoutingTest, ButtonTurnedOffDuringThePressRefusesTheClick) {
  Input::QueueTouch(TouchPhase::Began, centre);
  RunFrames(1);
  EXPECT_TRUE(play->pressed());
  // The change comes between press and release, so the button has to check again when the click
  // arrives. The release still clears its pressed state.
  play->SetInteractable(false);
  Input::QueueTouch(TouchPhase::Ended, centre);
  RunFrames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(play->pressed());
}

TEST_F(UIRoutingTest, AHandlerThatDestroysThePressedObjectEndsThePressSafely) {
  class Destroyer : public Component, public IPointerDownHandler {
   public:
    void OnPointerDown(PointerEventData&) override { Object::Destroy(gameObject()); }
  };
  // As a later sibling in the middle of the screen, this lies over the button and takes the press.
  GameObject* doomed = MakeElement("Doomed", window->transform(), {});
  doomed->AddComponent<Image>();
  doomed->AddComponent<Destroyer>();
  Tap(centre);
  // The release does not pass to the button underneath once the pressed object is gone.
  EXPECT_EQ(clicks, 0);
  // The pointer's record of the pressed object can be asked whether it is alive, so handlers need
  // not touch a destroyed object.
  EXPECT_FALSE(EventSystem::currentPointer().pointerPress.IsAlive());
}

TEST_F(UIRoutingTest, AnImageWithAnAlphaThresholdLetsTransparentCornersThrough) {
  SpriteAlpha::SetFunction("UI/circle", SpriteAlpha::Circle());
  GameObject* round = MakeElement("Round", window->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
  auto* image = round->AddComponent<Image>();
  image->SetSprite("UI/circle");
  // The circle fills the 400 by 400 image with a radius of 200. This point is about 269 from the
  // centre, outside the circle but inside the rectangle; the next one is about 149 away, on the
  // opaque part.
  const Vector2 corner{540 + 190, 960 + 190};
  const Vector2 behindCorner{540 + 140, 960 + 50};
  // This small image is centred on the corner point and moved to the back, so it is hit only when
  // Round lets the point through.
  MakeElement("Under", window->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {190, 190}, {40, 40}})
      ->AddComponent<Image>()
      ->transform()
      ->SetAsFirstSibling();

  EXPECT_EQ(EventSystem::Raycast(corner)->name(), "Round") << "no threshold: the whole rectangle";
  image->SetAlphaHitTestMinimumThreshold(0.5f);
  EXPECT_EQ(EventSystem::Raycast(corner)->name(), "Under");
  EXPECT_EQ(EventSystem::Raycast(behindCorner)->name(), "Round");
  // The threshold of 0.5 is still set; with no alpha function for this sprite, the whole rectangle
  // counts again.
  image->SetSprite("UI/plain");
  EXPECT_EQ(EventSystem::Raycast(corner)->name(), "Round") << "an unregistered sprite is opaque";
}

TEST_F(UIRoutingTest, DisabledRouterDropsThePressWithoutAClick) {
  Input::QueueTouch(TouchPhase::Began, centre);
  RunFrames(1);
  // The press must be seen by the router first, so a frame has run before it is switched off.
  EventSystem::SetEnabled(false);
  Input::QueueTouch(TouchPhase::Ended, centre);
  RunFrames(1);
  EventSystem::SetEnabled(true);
  // This frame gives the router a chance to act on the old press; no late click may come from it.
  // The tap after it shows that new touches work again.
  RunFrames(1);
  EXPECT_EQ(clicks, 0);
  Tap(centre);
  EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace engine::testing
