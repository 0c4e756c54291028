/*
 * Builds the small value displays (coins, lives, level number, star burst) and the two pools of
 * flying pictures as trees of UI objects. Each maker takes the same path: Root creates a
 * switched-off object, skin helpers hang pictures and texts under it, the display component is
 * added and given pointers to them, and Finish switches the object on and returns the component.
 * Texts that carry values start empty, since the component decides what they say. The pools are
 * wired in the same order of off, set and on, and the star burst takes its stars from one of them.
 */
#include "app/scenes/display_parts.hpp"

#include <utility>

#include "app/scenes/skin.hpp"
#include "app/scenes/ui_parts.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/screens/displays/coins_collect_burst.hpp"
#include "game/screens/displays/coins_vfx_pool.hpp"
#include "game/screens/displays/star_pool.hpp"

namespace app {
namespace {

using engine::Vector2;

constexpr float kStarSize = 56.0f;
constexpr float kFlareSize = 130.0f;
// One burst's worth, so the first one needs no new copies.
constexpr int kStarCopies = 12;
// Coins land 0.075 s apart and each flare stays out 1.5 s: a long fly-in has about 20 out.
constexpr int kFlareCopies = 20;

// The display's root, off until its fields are set; the caller switches it on.
engine::GameObject* Root(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 position,
                         Vector2 size) {
  engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
  ui::Place(object, anchor, position, size);
  object->SetActive(false);
  return object;
}

// Must be a maker's last step: the display can wake as the root goes on, so a field set after this
// comes too late for its first reading. The display passes straight through, which lets each maker
// end with one return of its own type.
template <class Display>
Display* Finish(engine::GameObject* root, Display* display) {
  root->SetActive(true);
  return display;
}

// The value's place on a box that starts with an icon as tall as the box.
engine::Text* ValueText(const std::string& name, engine::Transform* root, Vector2 size, bool bold) {
  // Half the box's height moves the text's centre right, and the height plus 16 comes off its
  // width. In a 300 by 80 box the text is 204 wide and runs from 88 to 292, which keeps it 8 clear
  // of the icon's square and of the right edge. The box must be wider than its height plus 16, or
  // no width is left.
  engine::Text* text = skin::TextAt(name, root, "", skin::kBody, {0.5f, 0.5f}, {size.y / 2.0f, 0.0f},
                                    {size.x - size.y - 16.0f, size.y});
  if (bold) text->SetFontStyle(engine::FontStyle::Bold);
  return text;
}

// Shared by both lives displays, which differ here only in the component's type, so a change of
// layout changes both. Display needs the fields lifeNormal, lifeInfinity, lifeCntTex and
// lifeTimerTex.
template <class Display>
Display* MakeLives(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  engine::GameObject* root = Root(name, parent, anchor, position, size);
  engine::Transform* t = root->transform();
  skin::InsetBox("back", t, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  engine::Text* timer = ValueText("timer", t, size, false);

  // The middle of the square at the box's left end, measured from the left edge. Both hearts use
  // it, so one covers the other exactly.
  const Vector2 heartAt{size.y / 2.0f, 0.0f};
  // A little wider than the box is tall: 92 in a box 80 high, so the heart reaches from 6 outside
  // the left edge to 86, just short of the timer text at 88.
  const float heartWidth = size.y * 1.15f;
  engine::Image* normal = skin::HeartIcon("life normal", t, {0.0f, 0.5f}, heartAt, heartWidth);
  // The count rides on the normal heart: when the unlimited heart takes over, the -1 the count
  // then holds goes with it.
  engine::Text* count = skin::TextAt("count", normal->transform(), "", skin::kBody, {0.5f, 0.5f}, {0.0f, 4.0f},
                                     {size.y, size.y});
  count->SetFontStyle(engine::FontStyle::Bold);
  // Last, so it is drawn over the spot the normal heart and its count take.
  engine::Image* infinity = skin::HeartIcon("life infinity", t, {0.0f, 0.5f}, heartAt, heartWidth, skin::kHeartUnlimited);
  // A child of the unlimited heart, so it shows and hides with it. The sign stays the same, so the
  // display gets no pointer to it.
  skin::TextAt("sign", infinity->transform(), "\u221E", skin::kHeading, {0.5f, 0.5f}, {0.0f, 4.0f}, {size.y, size.y})
      ->SetFontStyle(engine::FontStyle::Bold);

  auto* display = root->AddComponent<Display>();
  display->lifeNormal = normal;
  display->lifeInfinity = infinity;
  display->lifeCntTex = count;
  display->lifeTimerTex = timer;
  return Finish(root, display);
}

void BuildStar(engine::GameObject& root) {
  ui::Place(&root, {0.5f, 0.5f}, {0.0f, 0.0f}, {kStarSize, kStarSize});
  auto* image = root.AddComponent<engine::Image>();
  // A square: the creator spins it as it flies, so it glints like a star.
  image->SetSprite("UI/star");
  // Stars may fly over buttons; as a raycast target a star would take the taps meant for them.
  image->SetRaycastTarget(false);
}

// Each copy made from this prefab comes with its own CoinsCollectBurst, added last so that the
// image is already on the object.
void BuildCollectFlare(engine::GameObject& root) {
  ui::Place(&root, {0.5f, 0.5f}, {0.0f, 0.0f}, {kFlareSize, kFlareSize});
  auto* image = root.AddComponent<engine::Image>();
  image->SetSprite("UI/circle flare");
  image->SetColor({1.0f, 0.93f, 0.55f, 1.0f});
  image->SetRaycastTarget(false);
  root.AddComponent<CoinsCollectBurst>();
}

// Fields are set before the pool wakes: it makes its copies as it wakes.
template <class Pool>
void PlacePool(engine::Transform* parent, const char* name, engine::Prefab prefab, int copies) {
  engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
  object->SetActive(false);
  auto* pool = object->AddComponent<Pool>();
  pool->poolPref = std::move(prefab);
  pool->initialCnt = copies;
  object->SetActive(true);
}

} // namespace

Test_Version::_CoinsDisplay* MakeCoinsDisplay(const std::string& name, engine::Transform* parent, Vector2 anchor,
                                              Vector2 position, Vector2 size) {
  engine::GameObject* root = Root(name, parent, anchor, position, size);
  engine::Transform* t = root->transform();
  skin::InsetBox("back", t, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  // The coin is 12 larger than the box is tall, so it stands out by 6 above, below and to the
  // left.
  skin::CoinIcon("coin", t, {0.0f, 0.5f}, {size.y / 2.0f, 0.0f}, size.y + 12.0f);
  engine::Text* count = ValueText("count", t, size, true);
  count->SetColor(skin::kTextGold);
  auto* display = root->AddComponent<Test_Version::_CoinsDisplay>();
  display->coinsCntTex = count;
  return Finish(root, display);
}

Test_Version::_HomeLifeDisplay* MakeHomeLifeDisplay(const std::string& name, engine::Transform* parent, Vector2 anchor,
                                                    Vector2 position, Vector2 size) {
  return MakeLives<Test_Version::_HomeLifeDisplay>(name, parent, anchor, position, size);
}

Test_Version::_LifeDisplay* MakeLifeDisplay(const std::string& name, engine::Transform* parent, Vector2 anchor,
                                            Vector2 position, Vector2 size) {
  return MakeLives<Test_Version::_LifeDisplay>(name, parent, anchor, position, size);
}

Test_Version::_LevelIDDisplay* MakeLevelIDDisplay(const std::string& name, engine::Transform* parent, Vector2 anchor,
                                                  Vector2 position, Vector2 size) {
  engine::GameObject* root = Root(name, parent, anchor, position, size);
  // The text takes the whole rectangle, as there is no icon to leave room for.
  engine::Text* text = skin::TextAt("text", root->transform(), "", skin::kHeading, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  text->SetFontStyle(engine::FontStyle::Bold);
  auto* display = root->AddComponent<Test_Version::_LevelIDDisplay>();
  display->levelIDTex = text;
  return Finish(root, display);
}

Test_Version::_LevelIDGamingDisplay* MakeLevelIDGamingDisplay(const std::string& name, engine::Transform* parent,
                                                              Vector2 anchor, Vector2 position, Vector2 size) {
  engine::GameObject* root = Root(name, parent, anchor, position, size);
  engine::Text* text = skin::TextAt("text", root->transform(), "", skin::kBody, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  text->SetFontStyle(engine::FontStyle::Bold);
  auto* display = root->AddComponent<Test_Version::_LevelIDGamingDisplay>();
  display->levelIDTex = text;
  return Finish(root, display);
}

Test_Version::_StarCreater* MakeStarCreater(const std::string& name, engine::Transform* parent, Vector2 anchor,
                                            Vector2 position, Vector2 size, int birthCnt, float radius) {
  engine::GameObject* root = Root(name, parent, anchor, position, size);
  auto* creater = root->AddComponent<Test_Version::_StarCreater>();
  // Both values go in while the root is off, because the burst plays when it is shown. A count
  // above the 12 copies of kStarCopies needs more than the pool starts with: 20 stars take at
  // least 8 new ones.
  creater->birthCnt = birthCnt;
  creater->radius = radius;
  return Finish(root, creater);
}

void PlaceDisplayPools(engine::Transform* parent) {
  // Each pool's look comes from its build function above; change the look there, and the number
  // ready at the start in the constants.
  PlacePool<StarPool>(parent, "StarPool", engine::Prefab::UI("star", BuildStar), kStarCopies);
  PlacePool<CoinsVfxPool>(parent, "CoinsVfxPool", engine::Prefab::UI("coins collect", BuildCollectFlare),
                          kFlareCopies);
}

} // namespace app
