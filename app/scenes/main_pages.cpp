/*
 * Builds the home and gallery pages of the main window, each on an inactive object that fills the
 * given content, and returns the page component with its fields filled. Home has its chapter
 * backdrops, level display, play button and free coins entry made at once. The gallery gets only
 * an empty scroll view and a toast, plus a prefab whose build function makes one chapter card, so
 * the cards come later from the chapter list. In both pages the order of creation matters, as
 * later children lie over earlier ones.
 */
#include "app/scenes/main_pages.hpp"

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "app/scenes/display_parts.hpp"
#include "app/scenes/main_window_screens.hpp"
#include "app/scenes/skin.hpp"
#include "app/scenes/ui_parts.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/animator_controller.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "game/screens/free_coins/free_coin_daily.hpp"
#include "game/screens/main_pages/chapter_item_ctrl.hpp"

namespace app {
namespace {

using engine::Color;
using engine::Vector2;
using skin::ButtonStyle;
using skin::kBottom;
using skin::kCentre;
using skin::kTop;
using ui::Panel;
using ui::Place;
using ui::Stretch;


// The chapters' backdrops on home, from the first chapter; their pictures are "Sprites/chapterN".
constexpr std::array<Color, 5> kChapterBackdrops{{
    {0.10f, 0.24f, 0.34f, 1.0f},
    {0.16f, 0.16f, 0.34f, 1.0f},
    {0.30f, 0.20f, 0.12f, 1.0f},
    {0.10f, 0.26f, 0.16f, 1.0f},
    {0.20f, 0.28f, 0.40f, 1.0f},
}};

// A card inside its 1140 slot.
constexpr Vector2 kCardSize{960.0f, 1080.0f};
// Long enough for a shake to read as "not yet".
constexpr float kLockClickSeconds = 0.4f;

// Switched off before anything is added, so no half-built page is active while its builder is
// still filling in fields. The caller adds the page component itself.
engine::GameObject* PageObject(const std::string& name, engine::Transform* content) {
  engine::GameObject* object = engine::GameObject::CreateUI(name, content);
  object->SetActive(false);
  Stretch(object);
  object->AddComponent<engine::CanvasGroup>();
  return object;
}

// For pictures and shades that must not catch touches: with the raycast target off, a press goes
// on to whatever lies beneath.
engine::Image* Cover(const std::string& name, engine::Transform* parent, Color color) {
  engine::Image* image = Panel(name, parent, color);
  image->SetRaycastTarget(false);
  return image;
}

// Build function of the "chapter item" prefab. It leaves the titles, range and count empty and the
// bar at zero, then gives ChapterItemCtrl a reference to each part that depends on the chapter.
void BuildChapterCard(engine::GameObject& root) {
  Place(&root, kBottom, {0.0f, 0.0f}, kCardSize);
  engine::Transform* card = root.transform();
  // The card's whole face is its button; everything laid on it passes the press down to it.
  engine::Image* frame = skin::PanelBox("frame", card, kCentre, {0.0f, 0.0f}, kCardSize);
  frame->SetRaycastTarget(false);
  auto* hit = root.AddComponent<engine::Image>();
  // Zero alpha keeps the hit area invisible; the card's look comes from the frame, which ignores
  // touches.
  hit->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(hit);

  engine::Image* box = skin::InsetBox("picture frame", card, kTop, {0.0f, -330.0f}, {860.0f, 560.0f});
  box->SetRaycastTarget(false);
  // White leaves a sprite's own colours unchanged. No sprite is set here; the controller gets the
  // image as surfacePlot.
  engine::Image* picture = Cover("surfacePlot", box->transform(), Color::white());
  Place(picture->gameObject(), kCentre, {0.0f, 0.0f}, {500.0f, 500.0f});

  engine::Text* chapter =
      skin::TextAt("subTitleTex", card, "", skin::kBody, kTop, {0.0f, -680.0f}, {860.0f, 64.0f}, skin::kTextDim);
  engine::Text* name =
      skin::TextAt("mainTitleTex", card, "", skin::kTitle, kTop, {0.0f, -760.0f}, {860.0f, 96.0f}, skin::kTextGold);
  name->SetFontStyle(engine::FontStyle::Bold);
  engine::Text* range = skin::TextAt("levelHint", card, "", skin::kBody, kTop, {0.0f, -850.0f}, {860.0f, 64.0f});

  // "progress" and "complete" have the same place and size, so they would overlap if shown
  // together. Both are built active and passed on as bottomCmplBefore and bottomCmplAfter.
  engine::GameObject* progress = engine::GameObject::CreateUI("progress", card);
  Place(progress, kBottom, {0.0f, 90.0f}, {860.0f, 110.0f});
  skin::InsetBox("bar back", progress->transform(), kCentre, {0.0f, 0.0f}, {800.0f, 64.0f})->SetRaycastTarget(false);
  engine::Image* bar = Cover("fillBar", progress->transform(), {0.33f, 0.80f, 0.38f, 1.0f});
  // A filled image shows only a share of itself, from 0 to 1, without being resized: at 0.5 it
  // draws 390 of its 780 units of width.
  bar->SetType(engine::Image::Type::Filled);
  bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
  bar->SetFillAmount(0.0f);
  Place(bar->gameObject(), kCentre, {0.0f, 0.0f}, {780.0f, 44.0f});
  // Made after the bar, so the numbers stay readable on top of it as it fills.
  engine::Text* count = skin::TextAt("processTex", progress->transform(), "", skin::kBody, kCentre, {0.0f, 0.0f},
                                     {780.0f, 60.0f});
  count->SetFontStyle(engine::FontStyle::Bold);

  engine::GameObject* complete = engine::GameObject::CreateUI("complete", card);
  Place(complete, kBottom, {0.0f, 90.0f}, {860.0f, 110.0f});
  skin::TextAt("text", complete->transform(), "Completed!", skin::kHeading, kCentre, {0.0f, 0.0f}, {860.0f, 90.0f},
               skin::kTextGold)
      ->SetFontStyle(engine::FontStyle::Bold);

  // Dims everything made so far, so its place in the order matters: a part added above this line
  // is shaded on a locked chapter, one added below is not. The cover lets presses through, so a
  // locked card's button can still answer them.
  engine::Image* lock = Cover("lock", card, {0.03f, 0.04f, 0.10f, 0.62f});
  Place(lock->gameObject(), kCentre, {0.0f, 0.0f}, kCardSize);
  skin::TextAt("text", lock->transform(), "Locked", skin::kTitle, kCentre, {0.0f, 60.0f}, {860.0f, 100.0f},
               skin::kTextDim)
      ->SetFontStyle(engine::FontStyle::Bold);

  // Above the cover: a locked chapter's chest can be looked at too.
  engine::Button* chest =
      skin::MakeButton("chest button", card, "Chest", ButtonStyle::Good, {1.0f, 1.0f}, {-150.0f, -110.0f}, {240.0f, 110.0f});
  engine::Image* tips = skin::InsetBox("tips", card, {1.0f, 1.0f}, {-290.0f, -250.0f}, {520.0f, 150.0f});
  tips->SetRaycastTarget(false);
  skin::TextAt("text", tips->transform(), "Finish the chapter\nto open its chest!", skin::kSmall, kCentre,
               {0.0f, 0.0f}, {500.0f, 130.0f});

  // Each card built gets its own controller with two states. The card rests in "idle", and a lock
  // click plays once for kLockClickSeconds.
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "chapter item";
  controller->AddState("idle", 1.0f, true);
  // The state name comes from ChapterItemCtrl, so the name played and the name defined cannot
  // drift apart. Setting nextState brings the card back to "idle" by itself after the shake.
  controller->AddState(ChapterItemCtrl::kLockClickState, kLockClickSeconds, false).nextState = "idle";
  auto* animator = root.AddComponent<engine::Animator>();
  animator->SetController(controller);

  // Added last, when all the parts it refers to exist.
  auto* item = root.AddComponent<ChapterItemCtrl>();
  item->surfacePlot = picture;
  item->mainTitleTex = name;
  item->subTitleTex = chapter;
  item->levelHint = range;
  item->processTex = count;
  item->fillBar = bar;
  item->bottomCmplBefore = progress;
  item->bottomCmplAfter = complete;
  item->lockedPlot = lock->gameObject();
  item->thisBtn = button;
  item->chestBtn = chest;
  item->tipsContent = tips->gameObject();
  item->states = animator;
}

} // namespace

// Creates the backdrops first, so that the level, the play button and the free coins entry lie
// over them.
Test_Version::_MainHomePage* PlaceHomePage(engine::Transform* content) {
  engine::GameObject* object = PageObject("home page", content);
  engine::Transform* page = object->transform();
  auto* home = object->AddComponent<Test_Version::_MainHomePage>();

  engine::Transform* backgrounds = engine::GameObject::CreateUI("backgrounds", page)->transform();
  Stretch(backgrounds->gameObject());
  for (std::size_t i = 0; i < kChapterBackdrops.size(); ++i) {
    // Names count from 1 while the array counts from 0: i = 0 gives "chapter bg 1" with
    // "Sprites/chapter1", and i = 4 gives "Sprites/chapter5". A further colour in
    // kChapterBackdrops therefore also needs a picture with the next number.
    const std::string number = std::to_string(i + 1);
    engine::Image* backdrop = Cover("chapter bg " + number, backgrounds, kChapterBackdrops[i]);
    Stretch(backdrop->gameObject());
    engine::Image* picture = Cover("picture", backdrop->transform(), Color::white());
    picture->SetSprite("Sprites/chapter" + number);
    Place(picture->gameObject(), kCentre, {0.0f, 260.0f}, {520.0f, 520.0f});
    // All backdrops start hidden, since they cover the same area. They are stored in chapter
    // order, so index 0 of chapterBgs is the first chapter.
    backdrop->gameObject()->SetActive(false);
    home->chapterBgs.emplace_back(backdrop->gameObject());
  }

  MakeLevelIDDisplay("level", page, kCentre, {0.0f, -80.0f}, {600.0f, 100.0f});
  home->playBtn =
      skin::MakeButton("play button", page, "Play", ButtonStyle::Primary, kCentre, {0.0f, -300.0f}, {480.0f, 160.0f});

  // The daily free coins: claims left, and the wait between claims.
  engine::Button* freeCoins = skin::MakeButton("free coins entry", page, "", ButtonStyle::Secondary, {0.0f, 1.0f},
                                               {170.0f, -280.0f}, {280.0f, 160.0f});
  skin::CoinIcon("coin", freeCoins->transform(), {0.0f, 0.5f}, {60.0f, 15.0f}, 80.0f);
  // Sits on the button's own object, so switching that object on or off takes the entry and its
  // two texts with it.
  auto* entry = freeCoins->gameObject()->AddComponent<Test_Version::_FreeCoinDailyEntry>();
  entry->touchBtn = freeCoins;
  entry->freeTimesTex = skin::TextAt("times", freeCoins->transform(), "", skin::kBody, kCentre, {40.0f, 25.0f},
                                     {180.0f, 70.0f});
  entry->waitTimerTex = skin::TextAt("wait timer", freeCoins->transform(), "", skin::kSmall, kCentre,
                                     {0.0f, -45.0f}, {260.0f, 60.0f}, skin::kTextGold);
  // Hidden until it is switched on through freeCoinsCtrl; home holds the whole object, not the
  // entry component.
  freeCoins->gameObject()->SetActive(false);
  home->freeCoinsCtrl = freeCoins->gameObject();
  return home;
}

// Prepares the scroll view and the toast and tells the page where its chapters are listed; no card
// is made here.
Test_Version::_MainGalleryPage* PlaceGalleryPage(engine::Transform* content) {
  engine::GameObject* object = PageObject("gallery page", content);
  engine::Transform* page = object->transform();
  auto* gallery = object->AddComponent<Test_Version::_MainGalleryPage>();

  // The viewport takes the drags, so a card can be dragged as well as tapped. The content
  // stands on the bottom, so the first chapter sits lowest.
  engine::ScrollRect* scroll = ui::VerticalScroll(page, false);
  // Between the window's bars, so no card slides under them.
  engine::RectTransform* view = scroll->gameObject()->rectTransform();
  // Offsets are measured up and to the right, so the bottom edge is raised by a positive menu
  // height and the top edge is lowered by a negative header height. Both heights are shared with
  // the main window, which keeps the view in step with its bars.
  view->SetOffsetMin({0.0f, kMainMenuHeight});
  view->SetOffsetMax({0.0f, -kMainHeaderHeight});

  gallery->chapterScroll = scroll;
  // Only the build function is passed on, so the number of cards is not fixed here.
  gallery->chapterItemPref = engine::Prefab::UI("chapter item", BuildChapterCard);
  gallery->jsonAsset = kChapterListPath;

  // The toast: its canvas group fades it, and it never takes a touch.
  engine::Image* toast = skin::PanelBox("hint", page, kCentre, {0.0f, -100.0f}, {820.0f, 200.0f});
  toast->SetRaycastTarget(false);
  auto* group = toast->gameObject()->AddComponent<engine::CanvasGroup>();
  // The toast's object stays active and is hidden by zero alpha alone, so showing it is a matter
  // of raising the alpha.
  group->SetAlpha(0.0f);
  group->SetInteractable(false);
  // Set on the group so that it covers the text as well; switching off the panel's own raycast
  // target does not reach its children.
  group->SetBlocksRaycasts(false);
  gallery->hintText = skin::TextAt("hint text", toast->transform(), "", skin::kBody, kCentre, {0.0f, 0.0f},
                                   {780.0f, 180.0f});
  return gallery;
}

} // namespace app
