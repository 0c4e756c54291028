/*
 * Builds small canvas trees in code, acts on them and compares text, rectangles, handler calls and
 * draw items with values worked out by hand. The scrolling tests queue touches and run one frame
 * for each, so a drag passes through input handling before it moves the content. Button tests note
 * each call in a local journal or counter, so both a missing call and an extra one show up.
 * Rectangles use screen coordinates with y growing upwards, x and y being the lower-left corner.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_draw_list.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "engine/util/log.hpp"
#include "tests/engine/ui_fixture.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Compares each side within 1e-3, because scaled and centred layouts go through float arithmetic
// and need not match to the last bit.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class UIWidgetsTest : public UITest {};

TEST(RichTextTest, TagsAreStrippedForDrawingAndOtherBracketsStay) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // Only known tags are removed, in either letter case, and br becomes a newline. A bracket that
  // opens no known tag stays as text, and the scan goes on right after it: in "<<b>x</b>" the
  // first bracket is kept and the b tag behind it is still stripped, giving "<x".
  const Case cases[] = {
      {"<line-height=50%>Level\n<size=60>3</size>", "Level\n3"},
      {"<color=#fff>Hi</color> there", "Hi there"},
      {"<b>Bold</b> and <i>it</i><u>al</u>", "Bold and ital"},
      {"<#ff8800>orange</color>", "orange"},
      {"<B>loud</B>", "loud"},
      {"one<br>two<br/>three", "one\ntwo\nthree"},
      {"<sprite=3> x5", " x5"},
      {"a < b > c", "a < b > c"},
      {"<3 lives", "<3 lives"},
      {"<unknown>tag</unknown>", "<unknown>tag</unknown>"},
      {"<<b>x</b>", "<x"},
      {"trailing <", "trailing <"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text::StripRichText(c.text), c.shown) << c.text;
  }
}

TEST_F(UIWidgetsTest, TextShowsItsMarkupOnlyWhenRichTextIsOff) {
  auto* text = MakeElement("Label", MakeCanvas("Canvas")->transform(), {})->AddComponent<Text>();
  text->SetText("<b>5</b> moves");
  EXPECT_EQ(text->DisplayText(), "5 moves");
  text->SetSupportRichText(false);
  EXPECT_EQ(text->DisplayText(), "<b>5</b> moves");
}

TEST_F(UIWidgetsTest, ButtonRunsItsOwnHandlerFirstThenOneTimeHandlersOnce) {
  Button* button = MakeElement("OK", MakeCanvas("Canvas")->transform(), {})->AddComponent<Button>();
  std::vector<std::string> journal;
  button->onClick.Add([&] { journal.push_back("own"); });
  Connection once;
  // The connection is declared before the handler so that the lambda can capture it by reference
  // and disconnect itself. It is assigned when Add returns, which is before the first press can
  // run the handler.
  once = button->onClick.Add([&] {
    journal.push_back("once");
    once.Disconnect();
  });

  // The first press writes "own" and "once". The handler removes itself while the event is still
  // being raised, so the second press adds just "own".
  EXPECT_TRUE(button->Press());
  EXPECT_TRUE(button->Press());
  EXPECT_THAT(journal, ElementsAre("own", "once", "own"));

  // An inactive button refuses the press and runs no handler, so the journal stays at three
  // entries.
  button->gameObject()->SetActive(false);
  EXPECT_FALSE(button->Press());
  EXPECT_THAT(journal, ElementsAre("own", "once", "own"));
}

TEST_F(UIWidgetsTest, PressByPathReportsWhyAPressFailed) {
  Log::SetStderrEnabled(false);
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* panel = MakeStretched("Panel", canvas->transform());
  int presses = 0;
  MakeElement("OK", panel->transform(), {})->AddComponent<Button>()->onClick.Add([&] { ++presses; });
  GameObject* hidden = MakeElement("Hidden", panel->transform(), {});
  hidden->AddComponent<Button>()->onClick.Add([&] { ++presses; });
  hidden->SetActive(false);

  using Result = Button::PressResult;
  // The inactive button is still found by its path and gives NotInteractable, whereas NotFound is
  // kept for paths that lead to no object. Just the first case runs a handler, so the count ends
  // at 1.
  const std::pair<const char*, Result> cases[] = {
      {"Canvas/Panel/OK", Result::Pressed},
      {"Canvas/Panel/Hidden", Result::NotInteractable},
      {"Canvas/Panel", Result::NoButton},
      {"Canvas/Panel/Missing", Result::NotFound},
      {"Elsewhere/OK", Result::NotFound},
  };
  for (const auto& [path, expected] : cases) {
    EXPECT_EQ(Button::PressPath(path), expected) << path;
  }
  EXPECT_EQ(presses, 1);
}

TEST_F(UIWidgetsTest, ListedButtonsArePressableByTheirPathsAndSkipWhatPressPathCannotReach) {
  Log::SetStderrEnabled(false);
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* panel = MakeStretched("Panel", canvas->transform());
  std::vector<std::string> pressed;
  // The name is captured by value because the handler runs long after this call has returned; the
  // shared journal is captured by reference.
  auto button = [&](const std::string& name, Transform* parent) {
    Button* b = MakeElement(name, parent, {})->AddComponent<Button>();
    b->onClick.Add([&pressed, name] { pressed.push_back(name); });
    return b;
  };
  button("OK", panel->transform());
  button("Locked", panel->transform())->SetInteractable(false);
  button("Gone", panel->transform())->gameObject()->SetActive(false);
  GameObject* closed = MakeStretched("Closed", panel->transform());
  button("Inside", closed->transform());
  closed->SetActive(false);
  // A second "OK" under the same parent: PressPath would only ever reach the first.
  button("OK", panel->transform());
  Button* root = button("Root", nullptr);
  // Two buttons on one object share a path, so "Root" must be listed once and pressed once.
  root->gameObject()->AddComponent<Button>();
  GameObject* dying = MakeStretched("Dying", panel->transform());
  button("Child", dying->transform());
  // No frame runs between Destroy and ListActive, so a button below an object marked for
  // destruction has to be left out already.
  Object::Destroy(dying);

  const std::vector<Button::Listed> listed = Button::ListActive();
  std::vector<std::string> paths;
  for (const auto& entry : listed) paths.push_back(entry.path + (entry.interactable ? "" : " (off)"));
  // Locked is listed with its flag off, since it is active but not interactable. Gone, Inside,
  // Child and the duplicates are missing. Pressing every listed path then reaches only the
  // handlers of OK and Root.
  EXPECT_THAT(paths, ElementsAre("Canvas/Panel/OK", "Canvas/Panel/Locked (off)", "Root"));
  for (const auto& entry : listed) Button::PressPath(entry.path);
  EXPECT_THAT(pressed, ElementsAre("OK", "Root"));
}

// Sets up a 600 by 1000 viewport over content 2000 high, which leaves 1000 units to scroll. With
// the content's pivot and anchors at the top, its anchored y runs from 0 at the top end to 1000 at
// the bottom end.
class ScrollRectTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    Canvas* canvas = MakeCanvas("Canvas");
    // The viewport spans y 460..1460 on the screen.
    GameObject* view = MakeElement("View", canvas->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 1000}});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    GameObject* contentObject = MakeElement("Content", view->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2000}});
    content = contentObject->rectTransform();
    scroll = view->AddComponent<ScrollRect>();
    // Only the content is assigned; the viewport height of 1000 comes from the object that carries
    // the ScrollRect.
    scroll->SetContent(content);
    scroll->onValueChanged.Add([this](Vector2) { ++changes; });
    // A row at the top of the content, its centre at (540, 1360).
    GameObject* row = MakeElement("Row", contentObject->transform(), {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -50}, {400, 100}});
    row->AddComponent<Image>();
    row->AddComponent<Button>()->onClick.Add([this] { ++rowClicks; });
  }

  // Puts a finger down at the first point and moves it through the others, one frame per point.
  // The finger stays down, so a test can look at the drag in progress and must call Release
  // itself. The path needs at least one point.
  void Drag(std::initializer_list<Vector2> path) {
    auto it = path.begin();
    Input::QueueTouch(TouchPhase::Began, *it);
    RunFrames(1);
    for (++it; it != path.end(); ++it) {
      Input::QueueTouch(TouchPhase::Moved, *it);
      RunFrames(1);
    }
  }
  // Lifts the finger where touch 0 is now, so the release adds no movement of its own. It needs a
  // touch left down by Drag.
  void Release() {
    Input::QueueTouch(TouchPhase::Ended, Input::GetTouch(0).position);
    RunFrames(1);
  }

  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  int changes = 0;
  int rowClicks = 0;
};

TEST_F(ScrollRectTest, NormalisedPositionIsZeroAtTheBottomAndOneAtTheTop) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  EXPECT_FLOAT_EQ(scroll->viewportHeight(), 1000.0f);
  EXPECT_EQ(scroll->contentSize(), (Vector2{600, 2000}));

  // Position 0 lifts the content by the full 1000 units: its top goes to 2460 and its bottom to
  // 460, level with the viewport's bottom edge.
  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_NEAR(UILayout::WorldRect(content).yMin(), 460.0f, 1e-3f) << "bottoms aligned";
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-6f);
  scroll->SetVerticalNormalizedPosition(0.25f);
  // (1 - 0.25) * 1000 = 750 units up from the top position.
  EXPECT_NEAR(content->anchoredPosition().y, 750.0f, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-6f);
  // One notification for each of the two setter calls; reading the position raises none.
  EXPECT_EQ(changes, 2);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentClampsAtBothEndsAndTakesTheClickAway) {
  // The finger rises 200 units, so the content moves 200 of its 1000 and the position falls from 1
  // to 0.8. The whole distance from the press point counts, including the part that crossed the
  // drag threshold.
  Drag({{540, 1360}, {540, 1560}});
  EXPECT_TRUE(scroll->dragging());
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.8f, 1e-5f);
  // The finger is now 1540 above the press point, more than the 1000 available, so the content
  // stops at its end.
  Input::QueueTouch(TouchPhase::Moved, {540, 2900});
  RunFrames(1);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f) << "held at the bottom end";
  Input::QueueTouch(TouchPhase::Moved, {540, 1000});
  RunFrames(1);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f) << "held at the top end";
  // Lifting the finger over the row it pressed does not click it once the view scrolled.
  Input::QueueTouch(TouchPhase::Moved, {540, 1360});
  RunFrames(1);
  // Back at the press point the row is under the finger again, so the offset is measured from
  // where the drag began. Adding up the steps after each clamp would have left the content 360
  // units higher and the row away from this point.
  EXPECT_EQ(EventSystem::Raycast({540, 1360})->name(), "Row");
  Release();
  EXPECT_FALSE(scroll->dragging());
  EXPECT_EQ(rowClicks, 0);
  // The position changed to 0.8, 0 and 1, which makes at least three notifications. The last move
  // leaves it at 1, so the test does not fix an exact count.
  EXPECT_GE(changes, 3);

  // Below the drag threshold the row still clicks.
  Drag({{540, 1360}, {545, 1365}});
  Release();
  EXPECT_EQ(rowClicks, 1);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, AShortContentStaysWhereItsPivotHoldsIt) {
  content->SetSizeDelta({0, 400});
  // Content 400 high in a viewport of 1000 has no scroll range, so dragging down and then up must
  // leave its top edge at 1460.
  Drag({{540, 1360}, {540, 1160}, {540, 1700}});
  Release();
  EXPECT_NEAR(UILayout::WorldRect(content).yMax(), 1460.0f, 1e-3f);
  float before = content->anchoredPosition().y;
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_EQ(content->anchoredPosition().y, before) << "nothing to scroll";
}

// Checks stacking, alignment, width control and fitting one after another on the same list, so
// each step builds on the settings before it.
TEST_F(UIWidgetsTest, VerticalLayoutStacksActiveChildrenTopDownAndTheFitterSizesTheStack) {
  GameObject* list = MakeElement("List", MakeCanvas("Canvas")->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 800}});
  // The three children have different pivots on purpose: the group has to place their edges, so
  // the pivot must not shift the result.
  GameObject* a = MakeElement("a", list->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
  GameObject* b = MakeElement("b", list->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {300, 200}});
  GameObject* c = MakeElement("c", list->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {0, 0}, {100, 50}});
  b->SetActive(false);
  auto* group = list->AddComponent<VerticalLayoutGroup>();
  group->SetSpacing(10);
  // The order is left, right, top, bottom. The first child starts at x 290 + 15 = 305 with its top
  // at 1360 - 20 = 1340, so its lower edge is at 1240. With b inactive, c follows at 1240 - 10 -
  // 50 = 1180, and no gap is kept for b.
  group->SetPadding({15, 5, 20, 0});
  // The list spans x 290..790 and y 560..1360.
  ExpectRect(UILayout::WorldRect(a->rectTransform()), {305, 1240, 200, 100});
  ExpectRect(UILayout::WorldRect(c->rectTransform()), {305, 1180, 100, 50});

  b->SetActive(true);
  RunFrames(1);
  // b now takes its place between the two: 1240 - 10 - 200 = 1030, which pushes c down to 1030 -
  // 10 - 50 = 970.
  ExpectRect(UILayout::WorldRect(b->rectTransform()), {305, 1030, 300, 200});
  ExpectRect(UILayout::WorldRect(c->rectTransform()), {305, 970, 100, 50});
  EXPECT_FLOAT_EQ(group->preferredHeight(), 20 + 100 + 10 + 200 + 10 + 50);

  group->SetChildAlignment(TextAnchor::UpperCenter);
  group->Rebuild();
  // The inner width is 500 - 15 - 5 = 480, so a child 200 wide is centred at 305 + (480 - 200) / 2
  // = 445.
  ExpectRect(UILayout::WorldRect(a->rectTransform()), {445, 1240, 200, 100});
  group->SetChildControlWidth(true);
  group->Rebuild();
  // With width control on, the child fills all 480 units, so centring no longer moves it from 305.
  ExpectRect(UILayout::WorldRect(c->rectTransform()), {305, 970, 480, 50});

  list->AddComponent<ContentSizeFitter>();
  // The list's height drops from 800 to the preferred 390 as soon as the fitter is added, with no
  // frame in between.
  EXPECT_FLOAT_EQ(UILayout::LocalRect(list->rectTransform()).height, 390.0f);
}

// Mixes drawable and undrawable elements over three canvases, then checks the order and the values
// each draw item inherits.
TEST_F(UIWidgetsTest, DrawListOrdersCanvasesAndCarriesGroupAlphaAndClipping) {
  Screen::SetSize(1080, 2340);
  Canvas* top = MakeScaledCanvas("Top", 1.0f);
  top->SetSortingOrder(3);
  Canvas* back = MakeCanvas("Back", 0);
  // The canvas scales by height, so one unit is 2340 / 1920 = 1.21875 pixels.
  const float factor = 2340.0f / 1920.0f;

  GameObject* panel = MakeStretched("Panel", top->transform());
  panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  panel->AddComponent<RectMask2D>();
  // Shrinks the stretched panel by 50 units on each side, which sets the clip rectangle checked
  // below.
  panel->rectTransform()->SetSizeDelta({-100, -100});
  auto* tinted = MakeElement("Tinted", panel->transform(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 100}})->AddComponent<Image>();
  tinted->SetColor({1, 0, 0, 0.8f});
  MakeElement("Off", panel->transform(), {})->AddComponent<Image>()->SetEnabled(false);
  GameObject* hidden = MakeElement("Hidden", panel->transform(), {});
  hidden->AddComponent<Image>();
  hidden->SetActive(false);
  auto* label = MakeElement("Label", panel->transform(), {})->AddComponent<Text>();
  GameObject* lifted = MakeStretched("Lifted", panel->transform());
  auto* liftedCanvas = lifted->AddComponent<Canvas>();
  // Makes the nested canvas sort by its own order, 9, instead of staying with Top at 3.
  liftedCanvas->SetOverrideSorting(true);
  liftedCanvas->SetSortingOrder(9);
  lifted->AddComponent<Image>();
  MakeStretched("Backdrop", back->transform())->AddComponent<Image>();

  std::vector<UIDrawItem> items = UIDrawList::Collect();
  std::vector<std::string> names;
  for (const auto& item : items) names.push_back(item.graphic->gameObject()->name());
  // Back was created after Top but draws first because its order is lower. Within Top the elements
  // keep hierarchy order, and the disabled and inactive images give no item.
  EXPECT_THAT(names, ElementsAre("Backdrop", "Tinted", "Label", "Lifted"));

  const UIDrawItem& t = items[1];
  EXPECT_EQ(t.sortingOrder, 3);
  // The image's own alpha times the group's: 0.8 * 0.5 = 0.4.
  EXPECT_NEAR(t.color.a, 0.4f, 1e-6f);
  EXPECT_EQ(t.color.r, 1.0f);
  EXPECT_TRUE(t.clipped);
  ExpectRect(t.clipRect, {50 * factor, 50 * factor, 1080 - 100 * factor, 2340 - 100 * factor});
  // The image is centred on the panel's lower-left corner at (50, 50) units, so it covers 0 to 100
  // and sticks out of the clip area. The item keeps the full rectangle and carries the clip
  // separately.
  ExpectRect(t.screenRect, {0, 0, 100 * factor, 100 * factor});
  EXPECT_NEAR(items[2].pixelsPerUnit, factor, 1e-5f);
  EXPECT_EQ(items[3].sortingOrder, 9);
  EXPECT_EQ(items[3].canvas, liftedCanvas);
  EXPECT_FALSE(items[0].clipped);
  (void)label;
}

} // namespace
} // namespace engine::testing
