// The main window's home and gallery pages as the game's scene builds them, in a window of
// their own over the shipped chapter list, with the level begin popup above.

#include "app/scenes/main_pages.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/prefabs/sprite_looks.hpp"
#include "app/scenes/main_window_screens.hpp"
#include "app/scenes/ui_parts.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/render/animator.hpp"
#include "engine/resources/resources.hpp"
#include "engine/services/haptics.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/util/log.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/popups/ui_pop_base.hpp"
#include "game/data/model/application_model.hpp"
#include "game/screens/main_pages/chapter_item_ctrl.hpp"
#include "tests/support/design_camera.hpp"
#include "tests/support/engine_test.hpp"

namespace app {
namespace {

using Press = engine::Button::PressResult;
using State = ChapterItemCtrl::ChapterState;
using Test_Version::_ApplicationModel;
using Test_Version::_MainGalleryPage;
using Test_Version::_MainHomePage;

constexpr const char* kPages = "windows/main window/content/";
constexpr const char* kPlay = "windows/main window/content/home page/play button";
// The viewport: taller than one card, shorter than two.
constexpr float kViewHeight = 1500.0f;

class PlainPop final : public UIPopBase {};

int SoundCount(const std::string& sound) {
  int count = 0;
  for (const std::string& call : engine::Audio::recorder().calls()) {
    if (call.starts_with("play " + sound + " ")) ++count;
  }
  return count;
}

std::string CardPath(int chapter) {
  return std::string(kPages) + "gallery page/scroll/content/chapter item " + std::to_string(chapter);
}

class MainPagesTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Resources::SetBaseDirectory(BUBBLE_SOURCE_ASSETS);
    RegisterSpriteLooks();
    engine::testing::MakeDesignCamera();
  }

  // The pages under a main window's content box; the begin popup above them.
  void Build() {
    engine::GameObject* windows = ui::MakeCanvas("windows", 0);
    engine::GameObject* window = engine::GameObject::CreateUI("main window", windows->transform());
    ui::Stretch(window);
    engine::GameObject* content = engine::GameObject::CreateUI("content", window->transform());
    // The gallery's view is what the window's bars leave of it.
    ui::Place(content, {0.5f, 0.5f}, {0.0f, 0.0f}, {1080.0f, kViewHeight + kMainHeaderHeight + kMainMenuHeight});
    home = PlaceHomePage(content->transform());
    gallery = PlaceGalleryPage(content->transform());

    engine::GameObject* popupRoot = ui::MakeCanvas("popups", 10);
    engine::GameObject* begin = engine::GameObject::CreateUI("game begin pop", popupRoot->transform());
    begin->AddComponent<engine::CanvasGroup>();
    engine::GameObject::CreateUI("panel", begin->transform());
    begin->AddComponent<PlainPop>();
    popups = popupRoot->AddComponent<PopupManager>();
  }

  // Shows the gallery afresh at this level id, as the window does on each visit.
  void ShowGalleryAt(int levelID) {
    _ApplicationModel::SetLevelID(levelID);
    if (gallery->isShow()) gallery->DismissPage();
    gallery->ShowPage();
    RunFrames(1);
  }

  ChapterItemCtrl* Card(int chapter) const {
    const auto index = static_cast<std::size_t>(chapter - 1);
    return index < gallery->chapterItems.size() ? gallery->chapterItems[index].Get() : nullptr;
  }

  float ScrollPosition() const { return gallery->chapterScroll->verticalNormalizedPosition(); }

  _MainHomePage* home = nullptr;
  _MainGalleryPage* gallery = nullptr;
  PopupManager* popups = nullptr;
};

// The gallery's cards stack upwards from the first chapter, one 1140 slot each, in list order.
TEST_F(MainPagesTest, TheGalleryBuildsACardPerChapterFromTheShippedList) {
  Build();
  ShowGalleryAt(0);
  ASSERT_EQ(gallery->chapterItems.size(), 5u);
  EXPECT_FLOAT_EQ(gallery->chapterScroll->content()->sizeDelta().y, 5 * 1140.0f);
  const char* names[] = {"Encounter", "CrystalStone", "Swing", "Marsh", "Snowball"};
  for (int chapter = 1; chapter <= 5; ++chapter) {
    SCOPED_TRACE(chapter);
    ChapterItemCtrl* card = Card(chapter);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->gameObject()->name(), "chapter item " + std::to_string(chapter));
    EXPECT_FLOAT_EQ(card->gameObject()->rectTransform()->anchoredPosition().y, (chapter - 0.5f) * 1140.0f);
    EXPECT_EQ(card->mainTitleTex->text(), names[chapter - 1]);
    EXPECT_EQ(card->subTitleTex->text(), "Chapter " + std::to_string(chapter));
    EXPECT_EQ(card->surfacePlot->sprite(), "Sprites/chapter" + std::to_string(chapter));
  }
}

// Chapter 2 holds levels 20 to 59 (0-based): locked before, in progress through, complete after.
TEST_F(MainPagesTest, ACardIsLaidOutForTheLevelOnEachShow) {
  struct Case {
    int levelID;
    State state;
    const char* progress;  // "" when the progress footer is off
    float fill;
  };
  const Case cases[] = {
      {19, State::Lock, "", 0.0f},
      {20, State::Process, "0 / 40", 0.0f},
      {59, State::Process, "39 / 40", 39.0f / 40.0f},
      {60, State::Complete, "", 0.0f},
  };
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levelID);
    ShowGalleryAt(c.levelID);
    ChapterItemCtrl* card = Card(2);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->currState, c.state);
    EXPECT_EQ(card->IsProgress(), c.state == State::Process);
    EXPECT_EQ(card->ChapterIdx(), 2);
    EXPECT_EQ(card->levelHint->text(), "Lv 21-60");
    EXPECT_EQ(card->lockedPlot->activeSelf(), c.state == State::Lock);
    EXPECT_EQ(card->bottomCmplBefore->activeSelf(), c.state == State::Process);
    EXPECT_EQ(card->bottomCmplAfter->activeSelf(), c.state == State::Complete);
    if (c.state == State::Process) {
      EXPECT_EQ(card->processTex->text(), c.progress);
      EXPECT_FLOAT_EQ(card->fillBar->fillAmount(), c.fill);
    }
  }
  // Between shows a card keeps its layout.
  _ApplicationModel::SetLevelID(30);
  RunFrames(1);
  EXPECT_EQ(Card(2)->currState, State::Complete);
}

TEST_F(MainPagesTest, ALockedCardShowsTheLevelThatOpensItAndAnUnlockedOneOnlyClicks) {
  Build();
  ShowGalleryAt(19);
  engine::Text* hint = gallery->hintText.Get();
  auto* toast = hint->transform()->parent()->gameObject();
  auto* group = toast->GetComponent<engine::CanvasGroup>();

  // Chapter 1 is in progress at level 19: a click, nothing else.
  ASSERT_EQ(engine::Button::PressPath(CardPath(1)), Press::Pressed);
  RunFrames(1);
  EXPECT_EQ(SoundCount("click_btn"), 1);
  EXPECT_EQ(engine::Haptics::recorder().mediumCount(), 0);
  EXPECT_EQ(hint->text(), "");
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_NE(Card(1)->states->GetCurrentAnimatorStateInfo(0).name, ChapterItemCtrl::kLockClickState);

  ASSERT_EQ(engine::Button::PressPath(CardPath(2)), Press::Pressed);
  RunFrames(1);
  EXPECT_EQ(SoundCount("click_btn"), 2);
  EXPECT_EQ(engine::Haptics::recorder().mediumCount(), 1);
  EXPECT_EQ(Card(2)->states->GetCurrentAnimatorStateInfo(0).name, ChapterItemCtrl::kLockClickState);
  EXPECT_EQ(hint->text(), "<line-height=60%>Reach Level 21 to\nunlock this chapter!");
  // Up from below and in, a second's stay, then up and out.
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(toast->rectTransform()->anchoredPosition().y, 0.0f);
  // A tap in the middle of it starts it again from below.
  ASSERT_EQ(engine::Button::PressPath(CardPath(3)), Press::Pressed);
  RunFrames(1);
  EXPECT_EQ(hint->text(), "<line-height=60%>Reach Level 61 to\nunlock this chapter!");
  EXPECT_LT(toast->rectTransform()->anchoredPosition().y, 0.0f);
  RunSeconds(1.1);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << "the restarted toast stays its full second";
  RunSeconds(0.4);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(toast->rectTransform()->anchoredPosition().y, 100.0f);
}

// The first generation's gallery gives no callback: a locked tap still clicks, pulses and
// shakes, and nothing else happens.
TEST_F(MainPagesTest, ACardWithoutACallbackShowsNoHint) {
  Build();
  ShowGalleryAt(0);
  engine::GameObject* object = engine::Instantiate(gallery->chapterItemPref, gallery->transform());
  auto* card = object->GetComponent<ChapterItemCtrl>();
  card->InitChapterInfo(ChapterInfo(4, 100, 50, "Marsh"), {});
  EXPECT_EQ(card->currState, State::Lock);
  ASSERT_TRUE(card->thisBtn->Press());
  RunFrames(1);
  EXPECT_EQ(SoundCount("click_btn"), 1);
  EXPECT_EQ(engine::Haptics::recorder().mediumCount(), 1);
  EXPECT_EQ(card->states->GetCurrentAnimatorStateInfo(0).name, ChapterItemCtrl::kLockClickState);
  EXPECT_EQ(gallery->hintText->text(), "");
}

TEST_F(MainPagesTest, TheChestTipsStayTwoSecondsAndCloseWithTheGallery) {
  Build();
  ShowGalleryAt(25);
  ChapterItemCtrl* card = Card(2);
  const std::string chest = CardPath(2) + "/chest button";
  ASSERT_EQ(engine::Button::PressPath(chest), Press::Pressed);
  RunSeconds(1.0);
  ASSERT_EQ(engine::Button::PressPath(chest), Press::Pressed);
  RunFrames(1);
  EXPECT_EQ(SoundCount("ui_click"), 1) << "a second tap while the tips show does nothing";
  EXPECT_EQ(SoundCount("click_btn"), 0) << "the chest is not the card";
  EXPECT_TRUE(card->tipsContent->activeSelf());
  RunSeconds(1.1);
  EXPECT_FALSE(card->tipsContent->activeSelf());
  EXPECT_FALSE(card->isShowTips);

  ASSERT_EQ(engine::Button::PressPath(chest), Press::Pressed);
  RunFrames(1);
  EXPECT_EQ(SoundCount("ui_click"), 2);
  gallery->DismissPage();
  EXPECT_FALSE(card->tipsContent->activeSelf());
  EXPECT_FALSE(card->isShowTips);
}

// The viewport (1500) is taller than a card (1140): the chapter in progress is centred where
// the list allows, else the list shows its end.
TEST_F(MainPagesTest, TheGalleryScrollsToTheChapterInProgress) {
  struct Case {
    const char* what;
    int levelID;
    float position;
  };
  const Case cases[] = {
      {"first chapter: bottom", 5, 0.0f},
      {"middle chapter: centred", 70, (2.5f * 1140.0f - 750.0f) / (5 * 1140.0f - kViewHeight)},
      {"last chapter: top", 160, 1.0f},
      {"all complete: top", 200, 1.0f},
  };
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowGalleryAt(c.levelID);
    EXPECT_FLOAT_EQ(gallery->viewHeight, kViewHeight);
    EXPECT_NEAR(ScrollPosition(), c.position, 1e-4f);
  }
  // A list no taller than its view stays at its bottom, even with the card centred exactly.
  gallery->scrollHeight = kViewHeight;
  EXPECT_EQ(gallery->getPositionNormalized(kViewHeight / 2.0f), 0.0f);
}

// A chapter list that cannot be read leaves an empty gallery that still shows; a chapter
// without a picture keeps its card, reported.
TEST_F(MainPagesTest, ABadChapterListGivesAnEmptyGallery) {
  const auto root = std::filesystem::path(::testing::TempDir()) / "main_pages_test_assets";
  std::filesystem::create_directories(root);
  struct Case {
    const char* what;
    const char* text;  // nullptr: no file
    std::size_t cards;
    const char* error;
  };
  const Case cases[] = {
      {"missing", nullptr, 0, "no such resource"},
      {"broken", "[{\"chapterIdx\": 1,", 0, "not valid JSON"},
      {"a bad record", R"([{"chapterIdx": 1, "startLevel": 0, "levelCnt": "20", "chapterName": "A"}])", 0,
       "is not an integer"},
      {"no picture", R"([{"chapterIdx": 7, "startLevel": 0, "levelCnt": 20, "chapterName": "A"}])", 1,
       "Sprites/chapter7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::ResetProcessState();
    engine::FrameLoop::SetBackend(std::make_unique<engine::HeadlessBackend>());
    RegisterSpriteLooks();
    engine::testing::MakeDesignCamera();
    std::filesystem::remove(root / "chapterInfos.json");
    if (c.text != nullptr) std::ofstream(root / "chapterInfos.json") << c.text;
    engine::Resources::SetBaseDirectory(root);
    engine::Log::Capture capture;
    Build();
    ShowGalleryAt(0);
    EXPECT_EQ(gallery->chapterItems.size(), c.cards);
    EXPECT_TRUE(gallery->isShow());
    EXPECT_TRUE(capture.Contains(c.error));
    EXPECT_FLOAT_EQ(gallery->chapterScroll->content()->sizeDelta().y, static_cast<float>(c.cards) * 1140.0f);
  }
}

TEST_F(MainPagesTest, PlayOpensTheBeginPopupThroughTheCacheWithALightPulse) {
  _ApplicationModel::SetLevelID(12);
  Build();
  home->ShowPage();
  RunFrames(1);
  ASSERT_EQ(engine::Button::PressPath(kPlay), Press::Pressed);
  RunSeconds(0.5);
  EXPECT_EQ(engine::Haptics::recorder().lightCount(), 1);
  EXPECT_EQ(SoundCount("click_btn"), 1);
  EXPECT_EQ(PopupExtensions::PopCacheNames(), std::vector<std::string>{"game begin pop"});
}

TEST_F(MainPagesTest, PastTheLastLevelHomeHasNoPlay) {
  _ApplicationModel::SetLevelID(200);
  Build();
  home->ShowPage();
  RunFrames(1);
  EXPECT_FALSE(home->playBtn->gameObject()->activeSelf());
  EXPECT_NE(engine::Button::PressPath(kPlay), Press::Pressed);
  EXPECT_TRUE(PopupExtensions::PopCacheNames().empty());
}

// The background follows the chapter index for good, shown or not; one shows at a time.
TEST_F(MainPagesTest, TheHomeBackgroundFollowsTheChapterIndex) {
  _ApplicationModel::SetCurrChapterIdx(1);
  Build();
  auto shown = [this] {
    std::vector<int> on;
    for (std::size_t i = 0; i < home->chapterBgs.size(); ++i) {
      if (home->chapterBgs[i]->activeSelf()) on.push_back(static_cast<int>(i));
    }
    return on;
  };
  ASSERT_EQ(home->chapterBgs.size(), 5u);
  home->ShowPage();
  RunFrames(1);
  EXPECT_EQ(shown(), std::vector<int>{1});
  _ApplicationModel::SetCurrChapterIdx(2);
  EXPECT_EQ(shown(), std::vector<int>{2});
  home->DismissPage();
  _ApplicationModel::SetCurrChapterIdx(4);
  EXPECT_EQ(shown(), std::vector<int>{4});
  EXPECT_EQ(home->currChapterIdx, 4);

  // An index past the backgrounds (a damaged store) keeps the one shown.
  engine::Log::Capture capture;
  _ApplicationModel::SetCurrChapterIdx(5);
  EXPECT_EQ(shown(), std::vector<int>{4});
  EXPECT_EQ(capture.Count(engine::Log::Level::Error, "no background for chapter index 5"), 1);
}

// The entry follows the daily count only while home shows.
TEST_F(MainPagesTest, TheFreeCoinEntryShowsWhileClaimsAreLeft) {
  _ApplicationModel::SetFreeCoinDailyTimes(0);
  Build();
  engine::GameObject* entry = home->freeCoinsCtrl.Get();
  home->ShowPage();
  RunFrames(1);
  EXPECT_FALSE(entry->activeSelf());
  _ApplicationModel::SetFreeCoinDailyTimes(3);  // the daily reset
  EXPECT_TRUE(entry->activeSelf());
  home->DismissPage();
  _ApplicationModel::SetFreeCoinDailyTimes(0);
  EXPECT_TRUE(entry->activeSelf());
  home->ShowPage();
  RunFrames(1);
  EXPECT_FALSE(entry->activeSelf());
}

} // namespace
} // namespace app
