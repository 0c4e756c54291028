// The game window's in-level booster buttons: their states by level and count, their taps, the
// introduction on the unlock level (gift popup, mask, the game window's one-time handler) and
// the reminders when the booster goes unused.

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/services/haptics.hpp"
#include "engine/services/recording_haptics.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/services/ad_manager.hpp"
#include "framework/ui/param_map.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/screens/props/gaming_prop_display.hpp"
#include "game/screens/props/gaming_prop_guide_mask.hpp"
#include "game/screens/props/unlock_gaming_prop_pop.hpp"
#include "tests/game/screens/screens_scene.hpp"

namespace Test_Version::testing {
namespace {

// The same names register the popups in AddPopups and look them up in the tests, so both sides
// must use these constants.
constexpr const char* kPurchase = "purchase item pop";
constexpr const char* kGuidePop = "gaming prop guide pop";
constexpr const char* kGuideMask = "gaming prop guide mask";

// Stands in for the purchase popup: keeps the booster it was opened for.
class OfferPop final : public UIPopBase {
 public:
  void beforeShow(const ParamMapPtr& parameter) override {
    // A show without a map, or with a map that lacks the booster key, records Null. A test can
    // thus tell an offer for a booster from a bare show.
    offered = parameter ? parameter->GetOr<PropType>(_GameConstants::PARAMS_KEY_PREP_PROP_MASK, PropType::Null)
                        : PropType::Null;
  }
  // Keeps the last offer after the popup closes, so a test with several cases has to reset it
  // between them.
  PropType offered = PropType::Null;
};

// One button as the scene builds it: the button, its two layouts and the unlimited mark.
struct BoosterButton {
  // These point at scene objects and own nothing, so copying a BoosterButton into the list is
  // harmless.
  _GamingPropDisplay* display = nullptr;
  engine::Button* button = nullptr;
  engine::Text* unlockTex = nullptr;
  engine::Text* count = nullptr;
  engine::GameObject* plus = nullptr;
  engine::GameObject* lockLayout = nullptr;
  engine::GameObject* unlockLayout = nullptr;
  engine::GameObject* infinity = nullptr;
};

// The game window with its four booster buttons in the normal layout, the introduction popup
// and its mask, the tutorial overlay and a purchase popup that records its offer.
class BoosterButtonsTest : public ScreensSceneTest {
 protected:
  void SetUp() override {
    // Has to be set before the base set-up runs, since the scene is built there.
    withMasks = true;
    ScreensSceneTest::SetUp();
    // The level controller set the pulses from the store's vibration switch as it woke.
    engine::Haptics::SetEnabled(true);
    const std::array<std::pair<PropType, const char*>, 4> kinds = {{{PropType::Missile, "missile button"},
                                                                    {PropType::Rocket, "rocket button"},
                                                                    {PropType::Bang, "bang button"},
                                                                    {PropType::Rainbow, "rainbow button"}}};
    // The window must exist by now, because each button is parented to its normal layout.
    for (const auto& [type, name] : kinds) buttons.push_back(MakeButton(type, name));
    interConnection = ADManager::onInterRequested().Add([this](const std::string& p) { inters.push_back(p); });
    useConnection = manager->onUseGamingProp.Add([this](int prop) { used.push_back(prop); });
  }

  void AddPopups(engine::Transform* parent) override {
    // The tests show these popups by name through the popup manager and use the returned pointers
    // to look inside them.
    offer = MaskOverlay::AddPop<OfferPop>(kPurchase, parent);
    guidePop = MaskOverlay::AddPop<_UnlockGamingPropPop>(kGuidePop, parent);
    // The texts, icon and button go under the popup's first child, so this relies on AddPop having
    // made one.
    engine::Transform* panel = guidePop->transform()->GetChild(0);
    guidePop->claimBtn = Make<engine::Button>("claim button", panel);
    guidePop->propIcon = Make<engine::Image>("icon", panel);
    guidePop->propNameTex = Make<engine::Text>("name", panel);
    guidePop->propInfoTex = Make<engine::Text>("info", panel);
    // The order is rocket, missile, bang, rainbow, which differs from the order the buttons are
    // made in. The popup picks its picture from this list, and
    // TheGuidePopGivesThreeAndNamesTheBooster checks each pairing.
    guidePop->propSprites = {"rocket sprite", "missile sprite", "bang sprite", "rainbow sprite"};

    guideMask = MaskOverlay::AddPop<_GamingPropGuideMask>(kGuideMask, parent);
    engine::Transform* content = guideMask->transform()->GetChild(0);
    hand = engine::GameObject::CreateUI("guide hand", content);
    // Starts hidden, so a hand found active later was switched on by the mask.
    hand->SetActive(false);
    guideMask->guideHand = hand;
    guideMask->hintTex = Make<engine::Text>("hint", content);
  }

  template <class T>
  static T* Make(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::CreateUI(name, parent)->AddComponent<T>();
  }

  BoosterButton MakeButton(PropType type, const std::string& name) {
    BoosterButton b;
    // Under the normal layout on purpose: when the booster layout replaces it, the button goes off
    // with it, which the count and reminder tests depend on.
    engine::GameObject* object = engine::GameObject::CreateUI(name, window->normalLayout->transform());
    b.button = object->AddComponent<engine::Button>();
    b.lockLayout = engine::GameObject::CreateUI("lock layout", object->transform());
    b.unlockTex = Make<engine::Text>("unlock level", b.lockLayout->transform());
    b.unlockLayout = engine::GameObject::CreateUI("unlock layout", object->transform());
    b.count = Make<engine::Text>("count", b.unlockLayout->transform());
    b.plus = engine::GameObject::CreateUI("plus", b.unlockLayout->transform());
    auto* plusImage = b.plus->AddComponent<engine::Image>();
    b.infinity = engine::GameObject::CreateUI("infinity mark", object->transform());
    b.infinity->SetActive(false);
    b.display = object->AddComponent<_GamingPropDisplay>();
    b.display->propType = type;
    b.display->propBtn = b.button;
    b.display->propCntTex = b.count;
    // The display takes the image component, while the struct keeps the object, whose active flag
    // the tests read.
    b.display->propPlus = plusImage;
    b.display->lockLayout = b.lockLayout;
    b.display->unlockLayout = b.unlockLayout;
    b.display->infinityMark = b.infinity;
    b.display->unlockTex = b.unlockTex;
    return b;
  }

  const BoosterButton& Of(PropType type) const {
    // A linear search over the four buttons. The reference stays valid for the whole test because
    // the list does not grow after SetUp.
    for (const BoosterButton& b : buttons) {
      if (b.display->propType == type) return b;
    }
    // A missing button is a mistake in the scene, so it ends the test here instead of handing back
    // something to dereference.
    throw std::out_of_range("no button");
  }

  // Opens the level at this index with this many steps and runs until the banner has shown.
  void Open(int levelId, int steps = 30) {
    // Level ids count from zero while the labels count from one: id 22 is the level shown as
    // Lv.23. State and steps are set before the window opens, so nothing from an earlier level in
    // the same test carries over.
    _ApplicationModel::SetLevelID(levelId);
    _ApplicationModel::SetCurrGameState(GameState::Null);
    _ApplicationModel::SetSurplusStep(steps);
    OpenLevel();
  }
  void PressPlay() {
    // A failed assertion here leaves only this helper, not the calling test. The half second
    // afterwards lets the banner close and whatever follows it appear.
    ASSERT_TRUE(banner->playBtn->Press());
    RunSeconds(0.5);
  }
  // A turn ending with this many steps left.
  void TurnEnds(int steps) {
    // The steps go in before the event is raised, so that its listeners find the new number when
    // they read the model.
    _ApplicationModel::SetSurplusStep(steps);
    manager->onStepAfter_.Raise();
  }
  static int Clicks() {
    // Counts the clicks still in the recent list, including those from earlier cases, so callers
    // compare a value from before with one from after.
    int n = 0;
    for (const engine::SoundRequest& s : engine::Audio::RecentSounds()) n += s.name == "click_btn" ? 1 : 0;
    return n;
  }
  static bool Sounded(const std::string& name) {
    for (const engine::SoundRequest& s : engine::Audio::RecentSounds()) {
      if (s.name == name) return true;
    }
    return false;
  }
  int Reminders() const {
    int n = 0;
    // A match at position 0 means the line begins with this text. Both reminders log it, followed
    // by their number, so the sum is the number of reminders shown.
    for (const std::string& l : lines) n += l.rfind("show times 2: ", 0) == 0 ? 1 : 0;
    return n;
  }

  std::vector<BoosterButton> buttons;
  OfferPop* offer = nullptr;
  _UnlockGamingPropPop* guidePop = nullptr;
  _GamingPropGuideMask* guideMask = nullptr;
  engine::GameObject* hand = nullptr;
  std::vector<std::string> inters;
  std::vector<int> used;
  engine::ScopedConnection interConnection;
  engine::ScopedConnection useConnection;
};

// Each case opens a level with a given stock and compares the layouts, the mark and the count. The
// unlock level is the boundary: rocket is locked at id 21 even with 5 in stock, and open and
// unlimited at id 22 even with none.
TEST_F(BoosterButtonsTest, StatesFollowTheLevelAndTheCount) {
  struct Case {
    const char* name;
    int levelId;
    PropType type;
    int count;
    bool locked;
    bool infinity;
  };
  const Case cases[] = {
      {"rocket the level before it opens", 21, PropType::Rocket, 5, true, false},
      {"rocket on its unlock level", 22, PropType::Rocket, 0, false, true},
      {"missile locked", 26, PropType::Missile, 0, true, false},
      {"missile on its unlock level", 27, PropType::Missile, 2, false, true},
      {"bang on its unlock level", 17, PropType::Bang, 0, false, true},
      {"bang counted after it", 21, PropType::Bang, 2, false, false},
      {"bang with none left", 30, PropType::Bang, 0, false, false},
      {"rainbow locked", 31, PropType::Rainbow, 0, true, false},
      {"rainbow on its unlock level", 32, PropType::Rainbow, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    _ApplicationModel::SetPropCnt(c.type, c.count);
    // Marks the introduction as seen, so opening an unlock level does not put one in the queue.
    _ApplicationModel::SetDisplayGamingPropGuide(c.type, true);
    Open(c.levelId);
    const BoosterButton& b = Of(c.type);
    EXPECT_EQ(b.display->isLocked, c.locked);
    EXPECT_EQ(b.lockLayout->activeSelf(), c.locked);
    EXPECT_EQ(b.unlockLayout->activeSelf(), !c.locked);
    EXPECT_EQ(b.display->currLayout(), c.locked ? b.lockLayout : b.unlockLayout);
    EXPECT_EQ(b.display->isInfinityLevel, c.infinity);
    EXPECT_EQ(b.infinity->activeSelf(), c.infinity);
    // The count and the plus belong to the unlocked layout and are compared just for open
    // boosters. The plus goes with a stock of zero, even on the unlimited level.
    if (!c.locked) {
      EXPECT_EQ(b.count->text(), std::to_string(c.count));
      EXPECT_EQ(b.plus->activeSelf(), c.count == 0);
    }
    // Leaves the game window, so the next case opens it anew and the buttons work out their state
    // for the new level.
    windows->ShowWindow("main window");
  }
  // The unlock level each one names, written once it wakes.
  EXPECT_EQ(Of(PropType::Rocket).unlockTex->text(), "Lv.23");
  // One above the level id used in the cases: missile opens at id 27 and reads Lv.28.
  EXPECT_EQ(Of(PropType::Missile).unlockTex->text(), "Lv.28");
  EXPECT_EQ(Of(PropType::Bang).unlockTex->text(), "Lv.18");
  EXPECT_EQ(Of(PropType::Rainbow).unlockTex->text(), "Lv.33");
}

// Every tap answers with one pulse and one click, whatever the state. What follows depends on the
// lock first, then on the unlimited level, then on the stock, and the last case shows that an
// unlimited booster with none left is selected and not sold.
TEST_F(BoosterButtonsTest, ATapSelectsBuysOrOnlyAnswers) {
  struct Case {
    const char* name;
    int levelId;
    PropType type;
    int count;
    bool selects;
    bool offers;
  };
  const Case cases[] = {
      {"locked: the pulse and the sound only", 21, PropType::Rocket, 4, false, false},
      {"counted: selects", 21, PropType::Bang, 2, true, false},
      {"none left: the purchase", 21, PropType::Bang, 0, false, true},
      {"unlock level with none left: selects all the same", 22, PropType::Rocket, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    _ApplicationModel::SetPropCnt(c.type, c.count);
    _ApplicationModel::SetDisplayGamingPropGuide(c.type, true);
    Open(c.levelId);
    // The check below compares the whole list, so a selection left from the case before would fail
    // it.
    used.clear();
    offer->offered = PropType::Null;
    // Pulses and clicks add up over the cases, so the test looks at the growth from here and not
    // at the totals.
    const int pulses = engine::Haptics::recorder().mediumCount();
    const int clicks = Clicks();

    ASSERT_TRUE(Of(c.type).button->Press());
    EXPECT_EQ(engine::Haptics::recorder().mediumCount(), pulses + 1);
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(used, c.selects ? std::vector<int>{static_cast<int>(c.type)} : std::vector<int>{});
    EXPECT_EQ(Showing(kPurchase), c.offers);
    EXPECT_EQ(offer->offered, c.offers ? c.type : PropType::Null);
    // An offer left open would still count as showing in the next case.
    PopupExtensions::DismissAllPopClearCache(popups);
    RunSeconds(0.5);
    windows->ShowWindow("main window");
  }
}

// Follows one stock through the display: 1, then 4 after a gain of 3, then 0 after four uses. A
// gain of 3 while the button is hidden leaves the text at 0 until the button returns and reads the
// model again.
TEST_F(BoosterButtonsTest, TheCountFollowsTheModelOnlyWhileShown) {
  _ApplicationModel::SetPropCnt(PropType::Missile, 1);
  Open(40);
  const BoosterButton& b = Of(PropType::Missile);
  EXPECT_EQ(b.count->text(), "1");
  _ApplicationModel::ObtainProp(PropType::Missile, 3, "purchase");
  EXPECT_EQ(b.count->text(), "4");
  EXPECT_FALSE(b.plus->activeSelf());
  for (int i = 0; i < 4; ++i) _ApplicationModel::UseProp(PropType::Missile);
  EXPECT_EQ(b.count->text(), "0");
  EXPECT_TRUE(b.plus->activeSelf());
  // With the booster layout up the button is off, and so is its subscription.
  window->ShowUseGamePropLayout();
  _ApplicationModel::ObtainProp(PropType::Missile, 3, "gift");
  EXPECT_EQ(b.count->text(), "0");
  window->HideUseGamePropLayout();
  // Nothing was raised at this moment; the 3 comes from the refresh the button makes when it is
  // shown again.
  EXPECT_EQ(b.count->text(), "3");
  EXPECT_FALSE(b.plus->activeSelf());
}

// Walks the introduction from start to finish: queued on opening, shown after the banner, claimed,
// then pointed out by the mask until the booster is pressed. Play must not start before that
// press, and a second start of the same level must skip the whole chain.
TEST_F(BoosterButtonsTest, TheUnlockLevelIntroducesTheBoosterOnce) {
  Open(17);
  // Opening the level already queues the introduction, though the popup has to wait for the
  // banner.
  ASSERT_EQ(window->gamingPropGuideQueue().size(), 1u);
  EXPECT_EQ(window->gamingPropGuideQueue().front().first, PropType::Bang);
  EXPECT_FALSE(Showing(kGuidePop));  // not before the banner closes
  PressPlay();
  EXPECT_TRUE(Showing(kGuidePop));
  EXPECT_TRUE(window->gamingPropGuideQueue().empty());
  // The gift arrives as the popup shows, not with the claim: the stock is 3 while the claim button
  // is still unpressed.
  EXPECT_EQ(_ApplicationModel::GetPropCnt(PropType::Bang), 3);
  EXPECT_NE(_ApplicationModel::CurrGameState(), GameState::Playing);

  RunSeconds(0.5);  // its pop-in
  const int pulses = engine::Haptics::recorder().mediumCount();
  ASSERT_TRUE(guidePop->claimBtn->Press());
  EXPECT_EQ(engine::Haptics::recorder().mediumCount(), pulses + 1);
  EXPECT_TRUE(Sounded("booster_appear"));
  EXPECT_FALSE(Showing(kGuidePop));
  EXPECT_TRUE(Showing(kGuideMask));
  EXPECT_EQ(guideMask->hintTex->text(), "<line-height=68>Big Bang is unlocked.\nUnlimited use on this level only!");
  // The mask marks the introduction as seen when it opens, before the player has used the booster.
  EXPECT_TRUE(_ApplicationModel::CheckDisplayGamingPropGuide(PropType::Bang));
  ASSERT_TRUE(masks.manager->showingHole().has_value());
  EXPECT_NE(_ApplicationModel::CurrGameState(), GameState::Playing);

  // The button selects the booster first; then the window's handler closes the mask and plays.
  ASSERT_TRUE(Of(PropType::Bang).button->Press());
  EXPECT_EQ(used, std::vector<int>{static_cast<int>(PropType::Bang)});
  EXPECT_FALSE(Showing(kGuideMask));
  EXPECT_FALSE(masks.manager->isInvokeMask());
  EXPECT_FALSE(hand->activeSelf());
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
  // One request for the whole start, made when the level goes into play and not for each popup on
  // the way.
  EXPECT_EQ(inters, std::vector<std::string>{"game_start"});

  // The handler went with its first press.
  _ApplicationModel::SetCurrGameState(GameState::Pause);
  // With the state set to Pause by hand, a handler still attached would put it back to Playing.
  Of(PropType::Bang).button->Press();
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Pause);

  // A second attempt: straight into play, no second gift.
  windows->ShowWindow("main window");
  Open(17);
  EXPECT_TRUE(window->gamingPropGuideQueue().empty());
  PressPlay();
  EXPECT_FALSE(Showing(kGuidePop));
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
  // Still 3: neither the presses above nor the second start gave or took a booster.
  EXPECT_EQ(_ApplicationModel::GetPropCnt(PropType::Bang), 3);
}

// The queue outlives a visit to another window. Leaving during the banner keeps the entry, a retry
// does not double it, and the next level started shows it even when that is not the unlock level.
TEST_F(BoosterButtonsTest, AnIntroductionLeftUnseenWaitsOnceForTheNextLevelStart) {
  Open(17);
  windows->ShowWindow("main window");  // left during the banner
  Open(17);  // the retry queues nothing more
  EXPECT_EQ(window->gamingPropGuideQueue().size(), 1u);
  windows->ShowWindow("main window");
  _ApplicationModel::SetDisplayGamingPropGuide(PropType::Bang, false);
  // Bang's unlock level is id 17, so the popup seen here has to come from the entry queued
  // earlier.
  Open(18);
  PressPlay();
  EXPECT_TRUE(Showing(kGuidePop));
  EXPECT_EQ(_ApplicationModel::GetPropCnt(PropType::Bang), 3);
  EXPECT_TRUE(window->gamingPropGuideQueue().empty());
}

TEST_F(BoosterButtonsTest, AnIntroductionThatCannotShowStillPlays) {
  // The window will ask for a popup that no longer exists. From here on guidePop points at a
  // destroyed object and must not be used.
  engine::Object::Destroy(guidePop);
  RunFrames(1);
  Open(17);
  PressPlay();
  // The failure is logged and the entry is dropped from the queue, so it cannot hold up this start
  // or come back at the next one.
  EXPECT_TRUE(Logged("popup gaming prop guide pop did not show; the level starts without it"));
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
  EXPECT_TRUE(window->gamingPropGuideQueue().empty());
}

// Every booster starts at 1 and must stand at 4 after the show. The order of the cases matters:
// Thunder has no texts of its own here, so it is checked against those the Rainbow case left
// behind.
TEST_F(BoosterButtonsTest, TheGuidePopGivesThreeAndNamesTheBooster) {
  struct Case {
    PropType type;
    const char* name;
    const char* info;
    const char* sprite;
  };
  const Case cases[] = {
      {PropType::Rocket, "Rocket", "<line-height=60%>Blast Bubble in its way", "rocket sprite"},
      {PropType::Missile, "Missile", "<line-height=60%>Blast all Bubbles in one row", "missile sprite"},
      {PropType::Bang, "Big Bang", "<line-height=60%>Blast Bubbles in the range of 2 circles", "bang sprite"},
      {PropType::Rainbow, "Rainbow", "<line-height=60%>Can pair with Bubbles of any color and blast them",
       "rainbow sprite"},
      // Not in-level: only the gift, the texts of the last show stay.
      {PropType::Thunder, "Rainbow", "<line-height=60%>Can pair with Bubbles of any color and blast them",
       "rainbow sprite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    _ApplicationModel::SetPropCnt(c.type, 1);
    // A fresh map for each show, so no key from the case before remains.
    ParamMapPtr parameter = MakeParams();
    parameter->Add(_GameConstants::PARAMS_KEY_PREP_PROP_MASK, c.type);
    popups->ShowPop(kGuidePop, parameter);
    EXPECT_EQ(_ApplicationModel::GetPropCnt(c.type), 4);
    EXPECT_EQ(guidePop->propNameTex->text(), c.name);
    EXPECT_EQ(guidePop->propInfoTex->text(), c.info);
    EXPECT_EQ(guidePop->propIcon->sprite(), c.sprite);
    EXPECT_EQ(guidePop->showType(), c.type);
    popups->DismissPop(kGuidePop);
    RunSeconds(0.2);
  }
  // No booster in the map: nothing given.
  popups->ShowPop(kGuidePop);
  // Without a map the popup keeps the booster of the last show, Thunder, but gives nothing: its
  // stock stays at 4 and does not become 7.
  EXPECT_EQ(guidePop->showType(), PropType::Thunder);
  EXPECT_EQ(_ApplicationModel::GetPropCnt(PropType::Thunder), 4);
}

// The claim button stays on screen while the popup fades out, so a quick second tap could claim
// twice. The pulse count is taken after the first press, and any growth would come from the
// second.
TEST_F(BoosterButtonsTest, OneClaimPerShow) {
  ParamMapPtr parameter = MakeParams();
  parameter->Add(_GameConstants::PARAMS_KEY_PREP_PROP_MASK, PropType::Rocket);
  popups->ShowPop(kGuidePop, parameter);
  RunSeconds(0.5);
  ASSERT_TRUE(guidePop->claimBtn->Press());
  const int pulses = engine::Haptics::recorder().mediumCount();
  guidePop->claimBtn->Press();  // during its fade-out
  EXPECT_EQ(engine::Haptics::recorder().mediumCount(), pulses);
  EXPECT_TRUE(Showing(kGuideMask));
}

// Shows the mask for each booster and checks the hole, the hand and the text. The left edges
// mirror each other on a 1080 wide screen: a hole 200 wide at 17 leaves 863 on the other side, and
// one at 201 leaves 679.
TEST_F(BoosterButtonsTest, TheMaskOpensItsHoleOverEachButton) {
  struct Case {
    PropType type;
    bool remind;
    float x;  // the hole's left edge on the 1080 x 1920 screen; its bottom is 284 for all four
    const char* text;
  };
  const Case cases[] = {
      {PropType::Missile, false, 17, "<line-height=68>Missile is unlocked.\nUnlimited use on this level only!"},
      {PropType::Rocket, true, 201, "<line-height=68>Don't forget to use the Rocket!"},
      {PropType::Bang, true, 679, "<line-height=68>Don't forget to use the Big Bang!"},
      {PropType::Rainbow, false, 863, "<line-height=68>Rainbow is unlocked.\nUnlimited use on this level only!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    ParamMapPtr parameter = MakeParams();
    parameter->Add(_GameConstants::PARAMS_KEY_PREP_PROP_MASK, c.type);
    // The presence of the key selects the reminder text; its value is not looked at, which is why
    // false works.
    if (c.remind) parameter->Add(_GamingPropGuideMask::kRemindKey, false);  // any bool will do
    popups->ShowPop(kGuideMask, parameter);
    EXPECT_EQ(guideMask->hintTex->text(), c.text);
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_TRUE(_ApplicationModel::CheckDisplayGamingPropGuide(c.type));
    const auto hole = masks.manager->showingHole();
    ASSERT_TRUE(hole.has_value());
    EXPECT_EQ(hole->type, MaskType::Circle);
    EXPECT_FLOAT_EQ(hole->screenRect.x, c.x);
    EXPECT_FLOAT_EQ(hole->screenRect.y, 284.0f);
    EXPECT_FLOAT_EQ(hole->screenRect.width, 200.0f);
    EXPECT_FLOAT_EQ(hole->screenRect.height, 200.0f);
    // The hand points at the hole's centre, counted from the canvas centre.
    EXPECT_FLOAT_EQ(hand->rectTransform()->anchoredPosition().x, c.x + 100.0f - 540.0f);
    // For the missile the hole's centre is (117, 384), which gives (-423, -576) from the canvas
    // centre at (540, 960).
    EXPECT_FLOAT_EQ(hand->rectTransform()->anchoredPosition().y, 384.0f - 960.0f);

    popups->DismissPop(kGuideMask);
    // Hand and hole go at once on dismissal, before the fade-out is over; the wait below is for
    // the popup itself.
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(masks.manager->isInvokeMask());
    RunSeconds(0.2);
  }
}

// Two ways to have no target: no map at all, and a booster without a button in this window.
// Neither may raise the mask, since a mask without a hole would leave the player nothing to press.
TEST_F(BoosterButtonsTest, TheMaskWithoutABoosterOpensNoHole) {
  popups->ShowPop(kGuideMask);
  EXPECT_FALSE(hand->activeSelf());
  EXPECT_FALSE(masks.manager->isInvokeMask());
  popups->DismissPop(kGuideMask);
  RunSeconds(0.2);

  // Another booster: the hand shows where it stood, with no name and no hole.
  ParamMapPtr parameter = MakeParams();
  parameter->Add(_GameConstants::PARAMS_KEY_PREP_PROP_MASK, PropType::Pixie);
  popups->ShowPop(kGuideMask, parameter);
  // A booster in the map is enough to show the hand, even when no hole can be placed.
  EXPECT_TRUE(hand->activeSelf());
  EXPECT_FALSE(masks.manager->isInvokeMask());
  // The name is empty, so the space that follows it in the sentence stays at the front.
  EXPECT_EQ(guideMask->hintTex->text(), "<line-height=68> is unlocked.\nUnlimited use on this level only!");
}

// Adds a level already in play to the button fixture, so each test can run turn ends against the
// reminder count without passing through the introduction.
class BoosterRemindersTest : public BoosterButtonsTest {
 protected:
  // Bang's unlock level with its introduction seen, in play with 30 steps.
  void Play(int steps = 30) {
    // Has to come before Open, or the introduction would be queued and the level would not go
    // straight into play.
    _ApplicationModel::SetDisplayGamingPropGuide(PropType::Bang, true);
    Open(17, steps);
    PressPlay();
    ASSERT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
  }
  void Answer() {
    // Needs a reminder on screen. Pressing the booster closes it and its hole, so the next check
    // for the mask starts from a hidden one.
    ASSERT_TRUE(Of(PropType::Bang).button->Press());
    EXPECT_FALSE(Showing(kGuideMask));
    EXPECT_FALSE(masks.manager->isInvokeMask());
    RunSeconds(0.2);
  }
};

// A reminder is due once five steps have gone by since the count began or since the last reminder:
// from 30, 26 is four steps and too early, 25 is five. The second counts from 25, so 21 is silent
// and 20 reminds.
TEST_F(BoosterRemindersTest, TwoRemindersFiveStepsApartAndNeverAThird) {
  Play();
  TurnEnds(26);
  EXPECT_FALSE(Showing(kGuideMask));
  TurnEnds(25);
  ASSERT_TRUE(Showing(kGuideMask));
  EXPECT_EQ(guideMask->hintTex->text(), "<line-height=68>Don't forget to use the Big Bang!");
  EXPECT_TRUE(masks.manager->isInvokeMask());
  EXPECT_TRUE(Logged("show times 2: 1"));
  // The number shown so far is stored under a key that ends in the booster's name, so it is kept
  // apart for each one.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("_showTimesBang", 0), 1);
  Answer();

  TurnEnds(21);
  EXPECT_FALSE(Showing(kGuideMask));
  TurnEnds(20);
  ASSERT_TRUE(Showing(kGuideMask));
  EXPECT_TRUE(Logged("show times 2: 2"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("_showTimesBang", 0), 2);
  Answer();

  // From 20 down to 15 is again five steps, but two reminders have been shown and that is the
  // limit.
  TurnEnds(15);
  TurnEnds(5);
  EXPECT_FALSE(Showing(kGuideMask));

  // A replay of the level reminds no more.
  windows->ShowWindow("main window");
  Play();
  // Ten steps below the start, enough for a reminder if the replay had begun a new tally.
  TurnEnds(20);
  EXPECT_FALSE(Showing(kGuideMask));
  EXPECT_EQ(Reminders(), 2);
}

TEST_F(BoosterRemindersTest, TheStoreKeepsTheCountForLaterRuns) {
  // Written before the level opens, as if an earlier run had used up both reminders.
  engine::PlayerPrefs::SetInt("_showTimesBang", 2);
  Play();
  TurnEnds(20);
  EXPECT_FALSE(Showing(kGuideMask));
  EXPECT_EQ(Reminders(), 0);
}

// Five steps have gone by from 5 to 0, which would be enough elsewhere; with nothing left to shoot
// the reminder is withheld and the stored number does not rise.
TEST_F(BoosterRemindersTest, NoReminderWithoutStepsLeft) {
  Play(5);
  TurnEnds(0);
  EXPECT_FALSE(Showing(kGuideMask));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("_showTimesBang", 0), 0);
}

// The five steps run from the last time the button was shown, not from the start of the level. It
// returns at 24, so 20 is four steps and silent, and 19 is the fifth.
TEST_F(BoosterRemindersTest, ShowingTheButtonAgainRestartsTheCount) {
  Play();
  TurnEnds(27);
  // A booster used: the normal layout comes back with the button, which counts from here.
  window->ShowUseGamePropLayout();
  // Six steps below 30, so a button that still listened while hidden would remind here.
  TurnEnds(24);  // off meanwhile: no reminder from a hidden button
  EXPECT_FALSE(Showing(kGuideMask));
  window->HideUseGamePropLayout();
  TurnEnds(20);
  EXPECT_FALSE(Showing(kGuideMask));
  TurnEnds(19);
  EXPECT_TRUE(Showing(kGuideMask));
}

// Bang is open and in stock at id 20 and twenty steps go by unused, yet nothing appears, since the
// unlimited level is behind.
TEST_F(BoosterRemindersTest, OnlyTheUnlockLevelReminds) {
  _ApplicationModel::SetPropCnt(PropType::Bang, 3);
  Open(20);
  PressPlay();
  TurnEnds(10);
  EXPECT_FALSE(Showing(kGuideMask));
  EXPECT_EQ(Reminders(), 0);
}

} // namespace
} // namespace Test_Version::testing
