/*
 * Builds the popups that teach the player: one for new bubbles, with a picture and a name, and one
 * for each entry of a table of mode guides, with pages to swipe through. The bubble popup is a
 * single object that gets a list of sprites and a timed intro. The mode popups are made from data:
 * ModeGuides lists names, titles and pages, and PlaceModeGuide builds a scroll view, runs each
 * page's draw function and adds its caption and mark.
 */
#include "app/scenes/guide_screens.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/skin.hpp"
#include "app/scenes/ui_parts.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/animator_controller.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/screens/guides/bubble_guide_pop.hpp"
#include "game/screens/guides/game_mode_guide_pop.hpp"

namespace app {
namespace {

using engine::Transform;
using engine::Vector2;
using Test_Version::_GameModeGuidePop;

// Long enough to look at the bubble and read its name.
constexpr float kBubbleIntroSeconds = 2.5f;

constexpr float kModePanelWidth = 900.0f;
// The button at the bottom, 130 high and centred 110 up, reaches 175 above the panel's lower edge,
// which is 1405 below its top. Title, pages and marks have to fit above that.
constexpr float kModePanelHeight = 1580.0f;
// From the panel's top: the pages below the title, the marks below the pages.
constexpr float kPagesTop = 150.0f;
// Follows the page height, so taller pages push the marks down by themselves, while the panel's
// own height stays fixed.
constexpr float kMarksFromTop = kPagesTop + _GameModeGuidePop::_pageHeight + 40.0f;

const std::string kBubbles = "Sprites/Bubbles/";
const std::string kGuides = "Sprites/Guides/";

// The pictures of the new bubbles, by guide type from bomb (entry 0) to vine: the board's own
// sprites, and for what the board lays over a bubble that overlay on a ball.
const std::vector<std::string>& BubbleSprites() {
  // Made on the first call and kept after that, so returning a reference is fine. An entry's place
  // is its guide type: entry 3 is the stone, and putting a new one in the middle would shift the
  // pictures of all that follow.
  static const std::vector<std::string> sprites{
      kBubbles + "bomb",      kBubbles + "pixie",   kBubbles + "coloration", kBubbles + "stone",
      kBubbles + "pumpkin",   kGuides + "cobweb",   kBubbles + "cross",      kGuides + "bat",
      kBubbles + "arrow",     kGuides + "golem",    kBubbles + "eclipse",    kBubbles + "red blue",
      kBubbles + "add step",  kGuides + "freeze",   kBubbles + "hive",       kGuides + "vine",
  };
  return sprites;
}

// --- Drawing on a page; positions from the page's top centre ---

engine::Image* Picture(Transform* page, const std::string& sprite, Vector2 at, float size, float alpha = 1.0f) {
  // The object is named after its sprite, so a page with two red bubbles has two children of the
  // same name. The pages use a low alpha for what has burst or is falling away.
  engine::Image* image = ui::Panel(sprite, page, {1.0f, 1.0f, 1.0f, alpha});
  image->SetSprite(sprite);
  image->SetRaycastTarget(false);
  ui::Place(image->gameObject(), {0.5f, 1.0f}, at, {size, size});
  return image;
}

// A row of bubbles of these colors, centred on y.
void BubbleRow(Transform* page, const std::vector<std::string>& colors, float y, float size = 104.0f,
               float alpha = 1.0f) {
  // Five bubbles of 104 start at -208 and four at -156, so a row of four falls into the gaps of a
  // row of five, as on a hexagonal board. With no colors the subtraction wraps round, but the loop
  // does not run and the value goes unused.
  const float first = -size * static_cast<float>(colors.size() - 1) / 2.0f;
  for (std::size_t i = 0; i < colors.size(); ++i) {
    Picture(page, kBubbles + colors[i], {first + size * static_cast<float>(i), y}, size, alpha);
  }
}

// A boss's health bar: its back and the part left.
void HealthBar(Transform* page, float y, float left) {
  engine::Image* back = skin::InsetBox("bar back", page, {0.5f, 1.0f}, {0.0f, y}, {520.0f, 44.0f});
  back->SetColor({0.02f, 0.03f, 0.08f, 1.0f});
  engine::Image* bar = ui::Panel("bar", page, skin::kTextWarn);
  bar->SetRaycastTarget(false);
  bar->SetType(engine::Image::Type::Filled);
  bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
  // A share from 0 to 1: 0.6 shows 300 of the 500 width, and 0 leaves only the back.
  bar->SetFillAmount(left);
  // Smaller than the back by 10 at each end and by 8 above and below, so the back shows as a
  // frame.
  ui::Place(bar->gameObject(), {0.5f, 1.0f}, {0.0f, y}, {500.0f, 28.0f});
}

// What a page says, under its picture.
void Caption(Transform* page, const std::string& text) {
  // Anchored to the page's bottom, while pictures are placed from its top. The text takes the
  // strip from 180 to 480 above the lower edge, so drawings must end above that.
  skin::TextAt("text", page, text, skin::kBody, {0.5f, 0.0f}, {0.0f, 330.0f}, {700.0f, 300.0f});
}

// draw runs once, while the popup is being built, so a page is a still picture and not an
// animation.
struct Page {
  std::function<void(Transform*)> draw;
  std::string text;
};

// The name and title are plain pointers, so they must point at text that outlives the table, as
// string literals do.
struct ModeGuide {
  const char* name;
  const char* title;
  std::vector<Page> pages;
};

std::vector<ModeGuide> ModeGuides() {
  // The draw functions capture these paths by value: they run after this function has returned,
  // when a reference to a local would be dead.
  const std::string egg = kBubbles + "bird egg";
  const std::string bird = kGuides + "bird";
  const std::string boss = kGuides + "boss";
  return {
      {Test_Version::_UIConstants::POP_RESCUE_MODE_GUIDE,
       "Rescue the birds",
       {{[egg](Transform* page) {
           // Rows are 90 apart, about 0.87 of a bubble's width, the spacing at which shifted rows
           // of circles just touch.
           BubbleRow(page, {"red", "blue", "red", "green", "blue"}, -180.0f);
           BubbleRow(page, {"green", "yellow", "blue", "yellow"}, -270.0f);
           // The eggs hang straight below the second and fourth bubbles of the row above.
           Picture(page, egg, {-52.0f, -360.0f}, 104.0f);
           Picture(page, egg, {156.0f, -360.0f}, 104.0f);
         },
         "Birds are stuck to the board, held up by the bubbles around them."},
        {[egg](Transform* page) {
           BubbleRow(page, {"red", "blue", "red", "green", "blue"}, -180.0f);
           // The row that held the eggs is faded to 0.3, to show it burst.
           BubbleRow(page, {"green", "yellow", "blue", "yellow"}, -270.0f, 104.0f, 0.3f);
           // From -360 on the page before, one egg has dropped 60 and the other 120, the lower one
           // fainter, so the still picture reads as a fall.
           Picture(page, egg, {-52.0f, -420.0f}, 104.0f, 0.8f);
           Picture(page, egg, {156.0f, -480.0f}, 104.0f, 0.6f);
         },
         "Burst the bubbles that hold a bird: it drops free."},
        {[bird](Transform* page) {
           for (float x : {-200.0f, 0.0f, 200.0f}) Picture(page, bird, {x, -300.0f}, 150.0f);
         },
         "Free every bird before your moves run out!"}}},
      {Test_Version::_UIConstants::POP_SOAR_MODE_GUIDE,
       "Soar to the top",
       {{[](Transform* page) {
           BubbleRow(page, {"purple", "blue", "yellow", "purple", "green"}, -160.0f);
           BubbleRow(page, {"yellow", "green", "blue", "red"}, -250.0f);
           BubbleRow(page, {"red", "red", "yellow", "blue", "green"}, -340.0f, 104.0f, 0.3f);
           BubbleRow(page, {"blue", "green", "purple", "red"}, -430.0f, 104.0f, 0.3f);
         },
         "Clear the rows in your way."},
        {[](Transform* page) {
           // The track runs from 120 to 540 below the page's top. The bright bubble is near its
           // upper end and the faded one near its lower end, so the pair reads as a climb.
           engine::Image* track = skin::InsetBox("track", page, {0.5f, 1.0f}, {0.0f, -330.0f}, {60.0f, 420.0f});
           track->SetColor(skin::kPanelEdge);
           Picture(page, kBubbles + "yellow", {0.0f, -130.0f}, 110.0f);
           Picture(page, kBubbles + "blue", {0.0f, -480.0f}, 90.0f, 0.5f);
         },
         "Every row you clear takes you higher. Reach the top to win!"}}},
      {Test_Version::_UIConstants::POP_BOSS_MODE_GUIDE_A,
       "Boss battle",
       {{[boss](Transform* page) {
           HealthBar(page, -110.0f, 1.0f);
           Picture(page, boss, {0.0f, -340.0f}, 300.0f);
         },
         "A boss guards this level. Its bar shows the strength it has left."},
        {[boss](Transform* page) {
           HealthBar(page, -110.0f, 0.6f);
           Picture(page, boss, {-110.0f, -340.0f}, 260.0f);
           // Bubbles 104 wide and 104 apart touch, so they read as one match beside the boss.
           for (float y : {-250.0f, -354.0f, -458.0f}) Picture(page, kBubbles + "green", {170.0f, y}, 104.0f);
         },
         "Make matches next to the boss to hit it."}}},
      {Test_Version::_UIConstants::POP_BOSS_MODE_GUIDE_B,
       "Beat the boss",
       {{[boss](Transform* page) {
           // The bar goes on from the first boss guide: full and then 0.6 there, 0.3 and then
           // empty here.
           HealthBar(page, -110.0f, 0.3f);
           Picture(page, boss, {0.0f, -340.0f}, 300.0f);
         },
         "Watch the boss's bar: every hit takes some of it away."},
        {[boss](Transform* page) {
           HealthBar(page, -110.0f, 0.0f);
           Picture(page, boss, {0.0f, -340.0f}, 300.0f, 0.35f);
         },
         "Empty the bar before your moves run out to win!"}}},
  };
}

void PlaceBubbleGuide(Transform* popups) {
  engine::GameObject* object = skin::PopupObject(Test_Version::_UIConstants::POP_BUBBLE_GUIDE, popups, true);
  // The first child is the panel the popup's animations work on.
  engine::Image* panel = skin::PanelBox("panel", object->transform(), {0.5f, 0.5f}, {0.0f, 120.0f}, {860.0f, 900.0f});
  Transform* content = panel->transform();
  skin::InsetBox("icon box", content, {0.5f, 1.0f}, {0.0f, -280.0f}, {380.0f, 380.0f});
  engine::Image* icon = ui::Panel("icon", content, engine::Color::white());
  icon->SetRaycastTarget(false);
  // Same centre as the box and 80 smaller, so 40 of the box shows on each side.
  ui::Place(icon->gameObject(), {0.5f, 1.0f}, {0.0f, -280.0f}, {300.0f, 300.0f});
  // Starts empty, since one popup serves all the new bubbles and the name depends on which is
  // shown.
  engine::Text* name = skin::TextAt("name", content, "", skin::kTitle, {0.5f, 0.0f}, {0.0f, 250.0f}, {800.0f, 110.0f},
                                    skin::kTextGold);
  name->SetFontStyle(engine::FontStyle::Bold);
  skin::TextAt("line", content, "New bubble!", skin::kHeading, {0.5f, 0.0f}, {0.0f, 130.0f}, {800.0f, 80.0f},
               skin::kTextDim);

  // Its intro is the default state, so it plays from its start at every show; the popup adds
  // the closing event at its end.
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "bubble guide pop";
  // The state takes its name from the popup's own constant, so the two stay in step. Its length
  // sets how long the popup stays up, as the closing event comes at its end.
  controller->AddState(Test_Version::_BubbleGuidePop::kIntroClip, kBubbleIntroSeconds, false);
  auto* animator = object->AddComponent<engine::Animator>();
  animator->SetController(controller);

  auto* pop = object->AddComponent<Test_Version::_BubbleGuidePop>();
  pop->bubbleIcon = icon;
  pop->bubbleNameTex = name;
  pop->bubbleSprites = BubbleSprites();
  pop->popStates = animator;
}

// Builds one popup from one table entry. The guide needs at least one page, as the page count is a
// divisor below.
void PlaceModeGuide(Transform* popups, const ModeGuide& guide) {
  engine::GameObject* object = skin::PopupObject(guide.name, popups, true);
  engine::Image* panel =
      skin::PanelBox("panel", object->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {kModePanelWidth, kModePanelHeight});
  Transform* content = panel->transform();
  skin::Title(content, guide.title);

  // The scroll view: a see-through face that takes the swipes, clipping the pages to it.
  engine::Image* view = ui::Panel("guide view", content, {0.0f, 0.0f, 0.0f, 0.0f});
  // The view is placed by its centre, so half its height is added to put its top edge at
  // kPagesTop: with a height of 1000 the centre would be 650 down and the top 150.
  ui::Place(view->gameObject(), {0.5f, 1.0f}, {0.0f, -kPagesTop - _GameModeGuidePop::_pageHeight / 2.0f},
            {_GameModeGuidePop::_pageWidth, _GameModeGuidePop::_pageHeight});
  view->gameObject()->AddComponent<engine::RectMask2D>();
  engine::GameObject* pages = engine::GameObject::CreateUI("pages", view->transform());
  // Anchors and pivot all sit at the left middle, so at position 0 the content's left edge meets
  // the view's and its width grows to the right, with the first page in sight.
  pages->rectTransform()->SetAnchorMin({0.0f, 0.5f});
  pages->rectTransform()->SetAnchorMax({0.0f, 0.5f});
  pages->rectTransform()->SetPivot({0.0f, 0.5f});
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetContent(pages->rectTransform());
  scroll->SetHorizontal(true);
  scroll->SetVertical(false);

  auto* pop = object->AddComponent<_GameModeGuidePop>();
  pop->guideView = scroll;
  // Laid out as the popup lays them out before its first frame: the pages hang from their
  // right edge, one page in from the content's left, so page i covers the i-th page width.
  const float pageCount = static_cast<float>(guide.pages.size());
  // One page's share of the content's width. With three pages the anchor is at a third, which is
  // one page width W, so the pages' right edges fall at W, 2W and 3W.
  const float anchor = 1.0f / pageCount;
  pages->rectTransform()->SetSizeDelta({_GameModeGuidePop::_pageWidth * pageCount, _GameModeGuidePop::_pageHeight});
  engine::GameObject* marks = engine::GameObject::CreateUI("marks", content);
  ui::Place(marks, {0.5f, 1.0f}, {0.0f, -kMarksFromTop}, {400.0f, _GameModeGuidePop::_markNormalSize.y});
  for (std::size_t i = 0; i < guide.pages.size(); ++i) {
    engine::Image* page = skin::InsetBox("page " + std::to_string(i + 1), pages->transform(), {anchor, 0.5f},
                                         {_GameModeGuidePop::_pageWidth * static_cast<float>(i), 0.0f},
                                         {_GameModeGuidePop::_pageWidth, _GameModeGuidePop::_pageHeight});
    // With a centre pivot the box would straddle two slots; hanging it by its right edge moves it
    // half a page left into its own.
    page->rectTransform()->SetPivot({1.0f, 0.5f});
    // The picture comes before the caption, so the words are drawn on top where they meet.
    guide.pages[i].draw(page->transform());
    Caption(page->transform(), guide.pages[i].text);

    engine::Image* mark = ui::Panel("mark " + std::to_string(i + 1), marks->transform(), skin::kTextGold);
    mark->SetSprite("UI/round mark");
    mark->SetRaycastTarget(false);
    ui::Place(mark->gameObject(), {0.5f, 0.5f}, {}, _GameModeGuidePop::_markNormalSize);
    // Added in page order, so pageMarks[i] belongs to page i.
    pop->pageMarks.emplace_back(mark->rectTransform());
  }

  pop->continueBtn = skin::MakeButton("continue button", content, "Next", skin::ButtonStyle::Primary, {0.5f, 0.0f},
                                      {0.0f, 110.0f}, {420.0f, 130.0f});
  // "Next" is only the starting label: the popup gets the button's text as well, so it can change
  // the words.
  pop->btnTex = skin::ButtonLabel(pop->continueBtn.Get());
}

} // namespace

void PlaceGuideScreens(Transform* popups) {
  PlaceBubbleGuide(popups);
  // The table is a temporary, but the loop keeps it alive until the last guide is built. Another
  // mode guide takes just one more entry in ModeGuides.
  for (const ModeGuide& guide : ModeGuides()) PlaceModeGuide(popups, guide);
}

} // namespace app
