/*
 * Checks the paged mode guide twice: as part of a level start, where its last press begins play,
 * and alone on a canvas, where pages, marks and swipes are measured. MakeModeGuide builds the
 * popup for both fixtures from a scroll view, marks and a button, and leaves page and mark sizes
 * for the popup to set. Slides take time on screen, so tests run frames before they read a final
 * position and read at once where a change must be immediate.
 */
#include "game/screens/guides/game_mode_guide_pop.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "tests/game/screens/screens_scene.hpp"

namespace Test_Version::testing {
namespace {

// A mode guide as the game lays one out, in canvas units: a 790 x 1085 scroll view in the
// middle of the screen over `pages` pages, a row of marks and the continue button.
_GameModeGuidePop* MakeModeGuide(const std::string& name, engine::Transform* parent, int pages) {
  engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
  engine::RectTransform* rect = object->rectTransform();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetSizeDelta({0, 0});
  object->AddComponent<engine::CanvasGroup>();
  engine::GameObject* panel = engine::GameObject::CreateUI("panel", object->transform());
  panel->rectTransform()->SetSizeDelta({900, 1500});

  engine::GameObject* view = engine::GameObject::CreateUI("guide view", panel->transform());
  view->rectTransform()->SetSizeDelta({790, 1085});
  view->AddComponent<engine::Image>();
  view->AddComponent<engine::RectMask2D>();
  engine::GameObject* content = engine::GameObject::CreateUI("content", view->transform());
  // Anchors and pivot sit at the left middle of the view, so the content's x is 0 on page 0 and
  // falls by one page width, 790, for each page after it.
  content->rectTransform()->SetAnchorMin({0, 0.5f});
  content->rectTransform()->SetAnchorMax({0, 0.5f});
  content->rectTransform()->SetPivot({0, 0.5f});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->SetContent(content->rectTransform());
  scroll->SetHorizontal(true);
  scroll->SetVertical(false);
  for (int i = 0; i < pages; ++i) {
    engine::GameObject* page = engine::GameObject::CreateUI("page " + std::to_string(i), content->transform());
    // Hung from its right edge, one page in from the content's left.
    const float anchor = 1.0f / static_cast<float>(pages);
    // With three pages the content is 2370 wide and the anchor lies at 790. Page i is then offset
    // by 790 times i, which puts the right edges at 790, 1580 and 2370.
    page->rectTransform()->SetAnchorMin({anchor, 0.5f});
    page->rectTransform()->SetAnchorMax({anchor, 0.5f});
  }

  auto* pop = object->AddComponent<_GameModeGuidePop>();
  pop->guideView = scroll;
  engine::GameObject* marks = engine::GameObject::CreateUI("marks", panel->transform());
  marks->rectTransform()->SetAnchoredPosition({0, -600});
  for (int i = 0; i < pages; ++i) {
    // The marks get no size or place here; their layout in the tests comes from the popup alone.
    pop->pageMarks.emplace_back(engine::GameObject::CreateUI("mark " + std::to_string(i), marks->transform())->rectTransform());
  }
  engine::GameObject* button = engine::GameObject::CreateUI("continue button", panel->transform());
  button->rectTransform()->SetAnchoredPosition({0, -680});
  pop->continueBtn = button->AddComponent<engine::Button>();
  pop->btnTex = engine::GameObject::CreateUI("label", button->transform())->AddComponent<engine::Text>();
  return pop;
}

// --- In the start of a level ---

class ModeGuideChainTest : public ScreensSceneTest {
 protected:
  void AddPopups(engine::Transform* parent) override {
    // The order is fixed: the level table below picks its guide by position in this list.
    for (const char* name : {"resuce mode guide pop", "soar mode guide pop", "boss mode guide A pop", "boss mode guide B pop"}) {
      guides.push_back(MakeModeGuide(name, parent, 3));
    }
  }

  std::vector<_GameModeGuidePop*> guides;
};

TEST_F(ModeGuideChainTest, TheModeLevelsGuidePagesOnToPlayWhichClosesItAndStartsTheLevel) {
  struct Case {
    int levelId;
    std::size_t guide;
  };
  // Each pair joins a level index to the position of the guide that must appear for it.
  for (const Case& c : {Case{6, 0}, Case{12, 1}, Case{19, 2}, Case{59, 3}}) {
    SCOPED_TRACE(c.levelId);
    _GameModeGuidePop* guide = guides[c.guide];
    _ApplicationModel::SetLevelID(c.levelId);
    // The row before ended in Playing, so the state is cleared; otherwise the check that paging
    // alone does not start the level would fail.
    _ApplicationModel::SetCurrGameState(GameState::Null);
    OpenLevel();
    ASSERT_TRUE(banner->playBtn->Press());
    RunSeconds(1.0);  // past the guide's pop-in, which takes no press
    ASSERT_TRUE(Showing(guide->gameObject()->name()));
    EXPECT_EQ(popups->CurrShowCount(), 1);

    std::vector<std::string> captions{guide->btnTex->text()};
    // Two presses walk from page 0 to page 2. The caption turns to "Play" on reaching the last
    // page, and only the third press, made there, closes the guide.
    for (int press = 0; press < 2; ++press) {
      ASSERT_TRUE(guide->continueBtn->Press());
      captions.push_back(guide->btnTex->text());
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Next", "Next", "Play"}));
    EXPECT_EQ(guide->currPageIdx(), 2);
    EXPECT_NE(_ApplicationModel::CurrGameState(), GameState::Playing);

    ASSERT_TRUE(guide->continueBtn->Press());
    RunSeconds(0.2);
    EXPECT_FALSE(Showing(guide->gameObject()->name()));
    EXPECT_EQ(guide->currPageIdx(), 2) << "the page stays the last";
    EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
    // Goes back to the main window so that the next row enters its level from the same place.
    windows->ShowWindow("main window");
  }
}

// --- On screen, touched through the pointer router ---

class ModeGuideTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    canvas = engine::GameObject::CreateUI("popups");
    canvas->AddComponent<engine::Canvas>();
    three = MakeModeGuide("three pages", canvas->transform(), 3);
    one = MakeModeGuide("one page", canvas->transform(), 1);
    // Added last, when both guides are already under the canvas for the manager to find.
    popups = canvas->AddComponent<PopupManager>();
  }

  bool Showing(const std::string& popup) const {
    const std::vector<std::string>& shown = popups->showedLst();
    return std::find(shown.begin(), shown.end(), popup) != shown.end();
  }

  static engine::RectTransform* Content(const _GameModeGuidePop* guide) {
    return guide->guideView->content().Get();
  }

  // Presses the middle of the screen, moves in steps of 10 pixels and lifts.
  static void Swipe(float dx) {
    const engine::Vector2 from{540, 960};
    engine::Input::QueueTouch(engine::TouchPhase::Began, from);
    RunFrames(1);
    // One move is sent per 10 pixels with a frame after each, so 300 pixels take 30 frames. A
    // distance below 10 gives no steps and would send a press and a lift without a move between
    // them.
    const int steps = static_cast<int>(std::abs(dx) / 10.0f);
    for (int i = 1; i <= steps; ++i) {
      engine::Input::QueueTouch(engine::TouchPhase::Moved, {from.x + dx * static_cast<float>(i) / static_cast<float>(steps), from.y});
      RunFrames(1);
    }
    engine::Input::QueueTouch(engine::TouchPhase::Ended, {from.x + dx, from.y});
    RunFrames(1);
  }

  engine::GameObject* canvas = nullptr;
  _GameModeGuidePop* three = nullptr;
  _GameModeGuidePop* one = nullptr;
  PopupManager* popups = nullptr;
};

TEST_F(ModeGuideTest, PagesAreLaidOutBeforeTheFirstFrame) {
  // Until the first show the page count is INT_MAX and no page is current. The caption test at the
  // end depends on this placeholder count.
  EXPECT_EQ(three->pageCnt(), INT_MAX);
  EXPECT_EQ(three->currPageIdx(), -1);
  ASSERT_TRUE(popups->ShowPop("three pages"));
  RunFrames(1);
  EXPECT_EQ(three->pageCnt(), 3);
  EXPECT_FLOAT_EQ(three->markTotalSize(), 148.0f);
  engine::RectTransform* content = Content(three);
  EXPECT_EQ(content->sizeDelta(), (engine::Vector2{2370, 1085}));
  for (int i = 0; i < 3; ++i) {
    // GetChild returns a plain transform, so the cast has to succeed before any of the page's
    // measures can be read.
    auto* page = dynamic_cast<engine::RectTransform*>(content->GetChild(i));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->sizeDelta(), (engine::Vector2{790, 1085}));
    EXPECT_EQ(page->pivot(), (engine::Vector2{1, 0.5f}));
    EXPECT_EQ(page->anchoredPosition(), (engine::Vector2{790.0f * static_cast<float>(i), 0}));
  }
}

TEST_F(ModeGuideTest, ASwipeTurnsThePageOnlyPastItsDistanceAndNotBeyondTheEnds) {
  struct Case {
    int from;
    float dx;
    int page;
  };
  ASSERT_TRUE(popups->ShowPop("three pages"));
  RunSeconds(0.5);
  // Negative distances drag to the left and go forward. 300 pixels turn a page and 200 do not, so
  // the limit lies between them. On page 0 a drag to the right, and on page 2 one to the left,
  // leaves the page as it was.
  for (const Case& c : {Case{0, -300, 1}, Case{0, -200, 0}, Case{0, 300, 0}, Case{0, 200, 0}, Case{1, 300, 0},
                        Case{2, 300, 1}, Case{2, -300, 2}}) {
    SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.dx));
    three->SetCurrPageIdx(c.from);
    // Lets the slide to the starting page finish, so the swipe begins from a resting position.
    RunSeconds(0.3);
    Swipe(c.dx);
    EXPECT_EQ(three->currPageIdx(), c.page);
    RunSeconds(0.3);
    // Also holds for a swipe that was too short or went past an end: the content must slide back,
    // not stay where the finger left it.
    EXPECT_FLOAT_EQ(Content(three)->anchoredPosition().x, -790.0f * static_cast<float>(c.page)) << "turned to the page";
  }
  EXPECT_TRUE(Showing("three pages")) << "a swipe never closes it";
}

TEST_F(ModeGuideTest, MarksOfThreeOnTheMiddlePage) {
  ASSERT_TRUE(popups->ShowPop("three pages"));
  RunSeconds(0.5);
  // On screen the marks slide to their places.
  three->SetCurrPageIdx(1);
  // Still the small width right after the call, which shows that the change is animated and not
  // set at once.
  EXPECT_FLOAT_EQ(three->pageMarks[1]->sizeDelta().x, 26.0f);
  RunSeconds(0.3);
  // The row starts at -74, half of the total size 148. The current mark is 70 wide, the others 26,
  // with gaps of 26: the first spans -74 to -48, the middle one -22 to 48 and the last 74 to 100,
  // which gives these centres.
  const float centres[] = {-61.0f, 13.0f, 87.0f};
  const float widths[] = {26.0f, 70.0f, 26.0f};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(three->pageMarks[i]->anchoredPosition().x, centres[i]);
    EXPECT_EQ(three->pageMarks[i]->sizeDelta(), (engine::Vector2{widths[i], 26.0f}));
  }
  EXPECT_EQ(three->currMark(), three->pageMarks[1].Get());

  // Off screen they are set at once; the next show starts on page 0 again.
  popups->DismissPop("three pages");
  RunSeconds(0.2);
  three->SetCurrPageIdx(2);
  // With the last mark wide, two small marks and two gaps come first: -74 plus 104 is 30, and half
  // of 70 more gives 65.
  EXPECT_FLOAT_EQ(three->pageMarks[2]->anchoredPosition().x, 65.0f);
  EXPECT_FLOAT_EQ(Content(three)->anchoredPosition().x, -1580.0f);
  ASSERT_TRUE(popups->ShowPop("three pages"));
  // No frame runs between the show and these checks, so page, caption, content and marks must all
  // be reset within ShowPop itself.
  EXPECT_EQ(three->currPageIdx(), 0);
  EXPECT_EQ(three->btnTex->text(), "Next");
  EXPECT_FLOAT_EQ(Content(three)->anchoredPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(three->pageMarks[0]->anchoredPosition().x, -39.0f);
}

// The caption is chosen during the show, before the first layout has counted the pages. Page 0 is
// not the last of INT_MAX pages, so it reads "Next" and is not rewritten once the count becomes 1.
TEST_F(ModeGuideTest, TheFirstShowReadsNextUntilThePagesAreCounted) {
  ASSERT_TRUE(popups->ShowPop("one page"));
  EXPECT_EQ(one->btnTex->text(), "Next");
  RunSeconds(0.5);
  EXPECT_EQ(one->pageCnt(), 1);
  EXPECT_EQ(one->btnTex->text(), "Next");
  // Its only page is the last: Continue closes it all the same.
  ASSERT_TRUE(one->continueBtn->Press());
  RunSeconds(0.2);
  EXPECT_FALSE(Showing("one page"));

  // The count of 1 is kept from the first show, so page 0 is now known to be the last and the
  // caption is right from the start.
  ASSERT_TRUE(popups->ShowPop("one page"));
  EXPECT_EQ(one->btnTex->text(), "Play");
}

} // namespace
} // namespace Test_Version::testing
