/*
 * Checks the counters for coins, level and lives, and the pooled star and coin effects, against
 * the values and timers that drive them. The fixture sets a manual wall clock, then creates the
 * life timer manager and a common root. Displays are built switched off, wired and then enabled,
 * because enabling is what makes them read their value and start to follow it. Tests then change
 * the model or the manager, step frames and compare texts, hearts, scales and colors. The effect
 * tests also follow copies out of their pool, onto the object that uses them and back again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "engine/time/clock.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/log.hpp"
#include "game/data/lives/life_timer_manager.hpp"
#include "game/data/model/application_model.hpp"
#include "game/screens/displays/coins_collect_burst.hpp"
#include "game/screens/displays/coins_display.hpp"
#include "game/screens/displays/coins_vfx_pool.hpp"
#include "game/screens/displays/home_life_display.hpp"
#include "game/screens/displays/level_id_display.hpp"
#include "game/screens/displays/level_id_gaming_display.hpp"
#include "game/screens/displays/life_display.hpp"
#include "game/screens/displays/star_creater.hpp"
#include "game/screens/displays/star_pool.hpp"
#include "tests/support/engine_test.hpp"

namespace Test_Version::testing {
namespace {

using engine::GameObject;

engine::Text* AddText(const std::string& name, engine::Transform* parent) {
  return GameObject::CreateUI(name, parent)->AddComponent<engine::Text>();
}

engine::Image* AddImage(const std::string& name, engine::Transform* parent) {
  return GameObject::CreateUI(name, parent)->AddComponent<engine::Image>();
}

// A bare image: its scale, color and parent come from the burst that takes it. The collect effect
// below carries its own animation component instead.
const engine::Prefab kStar = engine::Prefab::UI("star", [](GameObject& root) { root.AddComponent<engine::Image>(); });
const engine::Prefab kCollect = engine::Prefab::UI("coins collect", [](GameObject& root) {
  root.AddComponent<engine::Image>();
  root.AddComponent<CoinsCollectBurst>();
});

// The displays as a scene holds them, each with its texts and images, all under one parent
// that a test switches off and on; a life timer manager on a wall clock that stands still.
class DisplaysTest : public engine::testing::EngineTest {
 protected:
  // 2026-03-10 12:00 UTC.
  static constexpr std::int64_t kNow = 20522LL * 86400 + 12 * 3600;

  void SetUp() override {
    EngineTest::SetUp();
    // After the reset, which puts the system clock back.
    engine::WallClock::Set(clock_);
    // Created after the clock is set, so it starts on the manual time, and before the displays,
    // since the life counters get their numbers from it.
    manager = GameObject::Create("life timer manager")->AddComponent<_LifeTimerManager>();
    root = GameObject::CreateUI("displays");
  }

  // Built off, fields set, then switched on: as the scene builders do.
  template <class Display>
  Display* Build(const std::string& name, const std::function<void(Display&, engine::Transform*)>& wire) {
    GameObject* object = GameObject::CreateUI(name, root->transform());
    // The text and image fields are still unset here. Enabled at this point, a display would have
    // nowhere to write the value it shows on enable.
    object->SetActive(false);
    auto* display = object->AddComponent<Display>();
    wire(*display, object->transform());
    object->SetActive(true);
    return display;
  }

  _CoinsDisplay* Coins() {
    return Build<_CoinsDisplay>("coins", [](_CoinsDisplay& d, engine::Transform* t) { d.coinsCntTex = AddText("count", t); });
  }
  template <class Display>
  Display* Lives(const std::string& name) {
    // One builder serves both life counters, as the fields it fills have the same names in each.
    return Build<Display>(name, [](Display& d, engine::Transform* t) {
      d.lifeNormal = AddImage("normal heart", t);
      d.lifeInfinity = AddImage("unlimited heart", t);
      d.lifeCntTex = AddText("count", t);
      d.lifeTimerTex = AddText("timer", t);
    });
  }
  _LevelIDDisplay* Level() {
    return Build<_LevelIDDisplay>("level", [](_LevelIDDisplay& d, engine::Transform* t) { d.levelIDTex = AddText("text", t); });
  }
  _LevelIDGamingDisplay* GamingLevel() {
    return Build<_LevelIDGamingDisplay>("gaming level", [](_LevelIDGamingDisplay& d, engine::Transform* t) {
      d.levelIDTex = AddText("text", t);
    });
  }

  // Lives spent from full now, so the refill period starts now.
  void SpendTo(int lives) {
    while (manager->CachedLifeCnt() > lives) manager->SetCachedLifeCnt(manager->CachedLifeCnt() - 1);
  }
  // Moves the wall clock alone and runs no frame, so the manager sees the jump at its next look at
  // the time. The clock counts in milliseconds.
  void PassWallSeconds(std::int64_t seconds) { clock_->AdvanceMillis(seconds * 1000); }

  // Looks at the whole chain of parents, so a heart also counts as hidden while its display or the
  // root is off.
  static bool Shown(const engine::Ref<engine::Image>& image) { return image->gameObject()->activeInHierarchy(); }

  // Made with the fixture, so it exists before SetUp installs it. The tests keep this handle to
  // move the time.
  std::shared_ptr<engine::ManualClock> clock_ = std::make_shared<engine::ManualClock>(kNow * 1000);
  _LifeTimerManager* manager = nullptr;
  GameObject* root = nullptr;
};

TEST_F(DisplaysTest, ShowsTheValueItIsEnabledOn) {
  struct Case {
    int coins;
    int levelId;
    std::string coinsText;
    std::string levelText;
    std::string gamingText;
  };
  const std::vector<Case> cases = {
      // Plain digits: no grouping, no abbreviation.
      {1234567, 0, "1234567", "Level 1", "<line-height=50%>Lv.1"},
      {0, 199, "0", "Level 200", "<line-height=50%>Lv.200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coinsText);
    // Both values are set before the displays exist, so the texts can only come from the enable
    // and not from a change notice.
    _ApplicationModel::SetCoinsCnt(c.coins);
    _ApplicationModel::SetLevelID(c.levelId);
    _CoinsDisplay* coins = Coins();
    _LevelIDDisplay* level = Level();
    _LevelIDGamingDisplay* gaming = GamingLevel();
    EXPECT_EQ(coins->coinsCntTex->text(), c.coinsText);
    // Level ids count from 0 and the shown level from 1: id 0 reads "Level 1" and id 199 reads
    // "Level 200".
    EXPECT_EQ(level->levelIDTex->text(), c.levelText);
    EXPECT_EQ(gaming->levelIDTex->text(), c.gamingText);
    // The tag only changes the line height; what is drawn is the level alone.
    EXPECT_EQ(gaming->levelIDTex->DisplayText(), "Lv." + std::to_string(c.levelId + 1));
    engine::Object::Destroy(coins->gameObject());
    engine::Object::Destroy(level->gameObject());
    engine::Object::Destroy(gaming->gameObject());
  }
}

// The life counters on enable, as the life timer manager drives them.
struct LivesCase {
  const char* what;
  int lives;                // left before the display is enabled (-1: unlimited)
  std::int64_t unlimited;   // seconds of unlimited lives given
  std::int64_t refillWait;  // seconds until the next life
  std::string timer;
  std::string count;
};

// Each row gets a new fixture, so lives spent or unlimited time given in one row do not reach the
// next.
class LifeTimerTextTest : public DisplaysTest, public ::testing::WithParamInterface<LivesCase> {};

TEST_P(LifeTimerTextTest, ShowsTheCountdownOfTheManager) {
  const LivesCase& c = GetParam();
  if (c.lives >= 0) {
    SpendTo(c.lives);
    // Leaves exactly refillWait seconds of the running period: with 125 the clock moves to 125 s
    // before the next life, which reads "02:05". With full lives nothing was spent, so no refill
    // runs and the text stays "FULL".
    PassWallSeconds(_LifeTimerManager::_oneLifeTime - c.refillWait);
  } else {
    manager->AppendInfinityTime(c.unlimited);
  }
  auto* home = Lives<_HomeLifeDisplay>("home lives");
  auto* game = Lives<_LifeDisplay>("lives");
  // A counter that joins a running countdown hears from it at its next report.
  RunSeconds(_LifeTimerManager::_checkDeltaTime + 0.05);
  for (LifeDisplayBase* display : std::vector<LifeDisplayBase*>{home, game}) {
    SCOPED_TRACE(display->name());
    EXPECT_EQ(display->lifeTimerTex->text(), c.timer);
    EXPECT_EQ(display->lifeCntTex->text(), c.count);
    // Exactly one of the two hearts shows, and a count of -1 goes with the unlimited one.
    EXPECT_EQ(Shown(display->lifeInfinity), c.lives == -1);
    EXPECT_EQ(Shown(display->lifeNormal), c.lives != -1);
  }
}

// The format follows the size of the wait. 7507 s is 2 h, 5 min and 7 s, so "02:05:07"; 90000 s is
// a day and an hour, "1d 1h"; 720000 s is a week, a day and 8 hours, of which the two largest
// units remain, "1w 1d".
INSTANTIATE_TEST_SUITE_P(Lives, LifeTimerTextTest,
                         ::testing::Values(LivesCase{"full", 5, 0, 0, "FULL", "5"},
                                           LivesCase{"refill", 4, 0, 125, "02:05", "4"},
                                           LivesCase{"hours", -1, 7507, 0, "02:05:07", "-1"},
                                           LivesCase{"days", -1, 90000, 0, "1d 1h", "-1"},
                                           LivesCase{"weeks", -1, 720000, 0, "1w 1d", "-1"}),
                         [](const ::testing::TestParamInfo<LivesCase>& param) { return std::string(param.param.what); });

TEST_F(DisplaysTest, TheCountdownIsRewrittenOnlyOnANewWholeSecond) {
  auto* lives = Lives<_LifeDisplay>("lives");
  lives->DisplaySurplusTime(125.0);
  // Any write would replace this text, so finding it again proves that the calls in between wrote
  // nothing.
  lives->lifeTimerTex->SetText("marker");
  // The same second again, and a negative time: nothing written.
  lives->DisplaySurplusTime(125.0);
  lives->DisplaySurplusTime(-3.0);
  EXPECT_EQ(lives->lifeTimerTex->text(), "marker");
  // The negative time was dropped before it was stored: the last good second, 125, is still held
  // for the next comparison.
  EXPECT_EQ(lives->surplusTime(), 125);
  lives->DisplaySurplusTime(124.0);
  EXPECT_EQ(lives->lifeTimerTex->text(), "02:04");
  // Full lives cover the countdown: the next countdown writes even the second last written.
  lives->SetLifeCnt(5);
  EXPECT_EQ(lives->lifeTimerTex->text(), "FULL");
  // 124 was also the last second written. Were it still remembered as such, this call would be
  // skipped and "FULL" would stay on screen.
  lives->DisplaySurplusTime(124.0);
  EXPECT_EQ(lives->lifeTimerTex->text(), "02:04");
}

// Each display follows its value while enabled, ignores it while off and catches up when
// switched on again.
TEST_F(DisplaysTest, DisplaysFollowChangesOnlyWhileEnabledAndCatchUpOnEnable) {
  struct Case {
    const char* what;
    std::function<void(int)> change;
    std::function<std::string(int)> shown;
    std::function<engine::Text*()> text;
  };
  _CoinsDisplay* coins = Coins();
  _LevelIDDisplay* level = Level();
  _LevelIDGamingDisplay* gaming = GamingLevel();
  auto* homeLives = Lives<_HomeLifeDisplay>("home lives");
  auto* lives = Lives<_LifeDisplay>("lives");
  const auto number = [](int v) { return std::to_string(v); };
  // Each row gives a way to change the value, the text expected for it and the text object to
  // read. The coins row multiplies by 100, so 3 shows as "300"; the level rows add one, so 3 shows
  // as "Level 4".
  const std::vector<Case> cases = {
      {"coins", [](int v) { _ApplicationModel::SetCoinsCnt(v * 100); }, [](int v) { return std::to_string(v * 100); },
       [&] { return coins->coinsCntTex.Get(); }},
      {"level", [](int v) { _ApplicationModel::SetLevelID(v); }, [](int v) { return "Level " + std::to_string(v + 1); },
       [&] { return level->levelIDTex.Get(); }},
      {"gaming level", [](int v) { _ApplicationModel::SetLevelID(v); },
       [](int v) { return "<line-height=50%>Lv." + std::to_string(v + 1); }, [&] { return gaming->levelIDTex.Get(); }},
      {"home lives", [&](int v) { manager->SetCachedLifeCnt(v); }, number, [&] { return homeLives->lifeCntTex.Get(); }},
      {"lives", [&](int v) { manager->SetCachedLifeCnt(v); }, number, [&] { return lives->lifeCntTex.Get(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows that share a value follow one another, and each ends at 1. Going back to 3 is therefore
    // a real change for the next row too, while its display is on.
    c.change(3);
    EXPECT_EQ(c.text()->text(), c.shown(3));
    root->SetActive(false);
    c.change(1);
    // The value is 1 by now, but the text must still show 3, as the display is off with its root.
    EXPECT_EQ(c.text()->text(), c.shown(3));
    root->SetActive(true);
    // Nothing changes between switching on and this check, so the new text comes from the enable
    // itself.
    EXPECT_EQ(c.text()->text(), c.shown(1));
  }
  // Off, the life counters leave the manager, and no countdown runs with none to show it.
  root->SetActive(false);
  EXPECT_FALSE(manager->isTiming());
}

TEST_F(DisplaysTest, UnlimitedLivesShowTheUnlimitedHeartAndTheirEndRestoresFive) {
  engine::Log::Capture log;
  // Starting from 2 lives makes the 5 at the end meaningful: it has to come from the end of the
  // unlimited period and not from a count left untouched.
  SpendTo(2);
  auto* home = Lives<_HomeLifeDisplay>("home lives");
  auto* game = Lives<_LifeDisplay>("lives");
  auto* later = Lives<_LifeDisplay>("lives shown later");
  manager->AppendInfinityTime(3);
  // One frame is enough for the counters to show the period, and the full "00:03" is still there
  // to read.
  RunFrames(1);
  for (LifeDisplayBase* display : std::vector<LifeDisplayBase*>{home, game, later}) {
    SCOPED_TRACE(display->name());
    EXPECT_TRUE(Shown(display->lifeInfinity));
    EXPECT_FALSE(Shown(display->lifeNormal));
    EXPECT_EQ(display->lifeTimerTex->text(), "00:03");
  }
  // This one is off when the period ends: it must not keep the unlimited heart.
  later->gameObject()->SetActive(false);
  RunSeconds(3.5);
  later->gameObject()->SetActive(true);
  for (LifeDisplayBase* display : std::vector<LifeDisplayBase*>{home, game, later}) {
    SCOPED_TRACE(display->name());
    EXPECT_FALSE(Shown(display->lifeInfinity));
    EXPECT_TRUE(Shown(display->lifeNormal));
    EXPECT_EQ(display->lifeCntTex->text(), "5");
    EXPECT_EQ(display->lifeTimerTex->text(), "FULL");
  }
  EXPECT_EQ(manager->CachedLifeCnt(), 5);
  // Only the home counter notes it.
  EXPECT_EQ(log.Count(engine::Log::Level::Info, "time over!"), 1);
}

TEST_F(DisplaysTest, TheCoinPulseSwellsAndSettlesAndRestartsOnEachChange) {
  // The range the scale must lie in after this many frames. Equal bounds ask for an exact value,
  // give or take the tolerance.
  struct Scale {
    int frame;
    float low;
    float high;
  };
  struct Case {
    const char* what;
    bool animOn;
    std::vector<int> changeFrames;  // frames after which the balance changes
    std::vector<Scale> scales;      // of the number
  };
  constexpr float kTolerance = 1e-3f;
  // Six frames make up 0.1 s, one leg of the pulse. Half-way out, at frame 3, an even pace would
  // give 1.25, which the lower bound of 1.3 rules out. Half-way back, at frame 9, it would again
  // give 1.25, above the upper bound of 1.2. So these two rows test the easing and not only the
  // end points.
  const std::vector<Case> cases = {
      // 0.1 s out to 1.5, 0.1 s back, each leg eased out (past its middle half-way through).
      {"one change", true, {0}, {{3, 1.3f, 1.45f}, {6, 1.5f, 1.5f}, {9, 1.05f, 1.2f}, {12, 1.0f, 1.0f}, {20, 1.0f, 1.0f}}},
      {"pulse off", false, {0}, {{6, 1.0f, 1.0f}, {12, 1.0f, 1.0f}}},
      // Half-way back down a second coin lands: out to 1.5 again from there, then back.
      {"restarted", true, {0, 9}, {{15, 1.5f, 1.5f}, {21, 1.0f, 1.0f}, {25, 1.0f, 1.0f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    _CoinsDisplay* coins = Coins();
    // Set before the first balance change, since it decides whether that change starts a pulse.
    coins->isGetCoinAnimOn = c.animOn;
    engine::Transform* number = coins->coinsCntTex->transform();
    int frame = 0;
    std::size_t nextChange = 0;
    for (const Scale& expected : c.scales) {
      while (frame < expected.frame) {
        // The change lands before the frame runs, so one at frame 0 has had three full frames by
        // the check at frame 3. In the restarted row the change at 9 puts the peak at 15 and the
        // rest at 21.
        if (nextChange < c.changeFrames.size() && c.changeFrames[nextChange] == frame) {
          _ApplicationModel::ObtainCoins(10);
          ++nextChange;
        }
        RunFrames(1);
        ++frame;
      }
      SCOPED_TRACE("frame " + std::to_string(expected.frame));
      EXPECT_GE(number->localScale().x, expected.low - kTolerance);
      EXPECT_LE(number->localScale().x, expected.high + kTolerance);
    }
    // No tween may be left on the number after the last check, whether it pulsed once, restarted
    // or did not pulse at all.
    EXPECT_FALSE(engine::tween::IsTweening(number));
    engine::Object::Destroy(coins->gameObject());
  }
}

class StarBurstTest : public DisplaysTest {
 protected:
  StarPool* MakeStarPool() {
    GameObject* object = GameObject::CreateUI("StarPool");
    object->SetActive(false);
    auto* pool = object->AddComponent<StarPool>();
    // Given while the pool is off, because it makes its first idle copies of this prefab once it
    // is enabled.
    pool->poolPref = kStar;
    object->SetActive(true);
    return pool;
  }
  _StarCreater* MakeCreater(int birthCnt) {
    GameObject* object = GameObject::CreateUI("star creater");
    object->SetActive(false);
    auto* creater = object->AddComponent<_StarCreater>();
    // Set before enabling, because the burst starts on enable and takes its count from here.
    creater->birthCnt = birthCnt;
    object->SetActive(true);
    return creater;
  }
  // A star counts as out while it is active; those waiting in the pool are inactive but stay
  // listed in poolSet.
  static int Out(const StarPool* pool) {
    int out = 0;
    for (const auto& star : pool->poolSet) out += star->activeSelf() ? 1 : 0;
    return out;
  }
};

TEST_F(StarBurstTest, ABurstOfNothingOrWithoutAPoolPlaysNothing) {
  engine::Log::Capture log;
  // Made before any pool exists. The burst must end with one error line and no children, and must
  // not fail on the missing pool.
  _StarCreater* lonely = MakeCreater(12);
  EXPECT_EQ(lonely->transform()->childCount(), 0u);
  EXPECT_EQ(log.Count(engine::Log::Level::Error, "no StarPool"), 1);

  StarPool* pool = MakeStarPool();
  for (int birthCnt : {0, -3}) {
    _StarCreater* creater = MakeCreater(birthCnt);
    RunFrames(1);
    EXPECT_EQ(Out(pool), 0);
    // The five idle copies are untouched: a count of zero or below neither takes a star nor makes
    // the pool grow.
    EXPECT_EQ(pool->poolSet.size(), 5u);
    EXPECT_EQ(creater->transform()->childCount(), 0u);
  }
}

TEST_F(StarBurstTest, ABurstTakesItsStarsAndGivesThemAllBackWhereTheyLanded) {
  StarPool* pool = MakeStarPool();
  _StarCreater* creater = MakeCreater(12);
  ASSERT_EQ(pool->poolSet.size(), 12u);  // five idle copies and seven more
  ASSERT_EQ(Out(pool), 12);
  // Kept in poolSet order. The landing check pairs them by index, which works because the pool's
  // list keeps its order while stars go out and come back.
  std::vector<float> startScales;
  for (const auto& star : pool->poolSet) {
    EXPECT_EQ(star->transform()->parent(), creater->transform());
    const float s = star->transform()->localScale().x;
    EXPECT_GE(s, 0.3f);
    EXPECT_LE(s, 0.6f);
    startScales.push_back(s);
    const engine::Color color = star->GetComponent<engine::Image>()->color();
    EXPECT_EQ(color.a, 1.0f);
    EXPECT_EQ(color.r, 1.0f);
  }
  // Every flight lasts 0.75 to 1 s.
  RunSeconds(0.74);
  // 0.74 s is just short of the quickest flight, so not one star may be back yet. The next 0.3 s
  // bring the total to 1.04 s, past the slowest.
  EXPECT_EQ(Out(pool), 12);
  RunSeconds(0.3);
  EXPECT_EQ(Out(pool), 0);
  for (std::size_t i = 0; i < pool->poolSet.size(); ++i) {
    SCOPED_TRACE("star " + std::to_string(i));
    engine::Transform* star = pool->poolSet[i]->transform();
    // Going back changes the parent but not the place in the scene, so the landing point can still
    // be measured from the creater below.
    EXPECT_EQ(star->parent(), pool->transform());
    // Landed where it flew, between half the radius and the radius out, kept in the pool.
    const engine::Vector3 offset = star->position() - creater->transform()->position();
    // Measured in the plane of the screen. The direction of a flight is left open; only its length
    // is checked.
    const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    EXPECT_GE(distance, 125.0f - 0.01f);
    EXPECT_LE(distance, 250.0f + 0.01f);
    // The growth is relative to each star's own start: one that began at 0.3 ends at 0.39, one at
    // 0.6 ends at 0.78.
    EXPECT_NEAR(star->localScale().x, 1.3f * startScales[i], 1e-4f);
    // Adding 360 before the remainder brings both ways of writing the angle together: -60 becomes
    // 300, and 300 becomes 660 and then 300 again.
    EXPECT_NEAR(std::fmod(star->localEulerAngles().z + 360.0f, 360.0f), 300.0f, 0.01f);
    EXPECT_NEAR(star->GetComponent<engine::Image>()->color().a, 0.0f, 1e-4f);
  }
}

TEST_F(StarBurstTest, EachEnableBurstsAgainAndEarlierStarsFinishOnTheirOwn) {
  StarPool* pool = MakeStarPool();
  _StarCreater* creater = MakeCreater(12);
  RunSeconds(0.5);
  creater->gameObject()->SetActive(false);
  creater->gameObject()->SetActive(true);
  // The first twelve are still flying at 0.5 s, so there is no idle star to reuse and the second
  // burst has to add twelve more.
  EXPECT_EQ(pool->poolSet.size(), 24u);
  EXPECT_EQ(Out(pool), 24);
  // The first twelve land while the second burst flies.
  RunSeconds(0.55);
  // The first burst is 1.05 s old and must be down, the second is 0.55 s old and cannot have
  // landed before 0.75 s. Switching the creater off did not cut the first flights short.
  EXPECT_EQ(Out(pool), 12);
  RunSeconds(0.5);
  EXPECT_EQ(Out(pool), 0);
  // A later burst reuses the idle stars, opaque again.
  creater->gameObject()->SetActive(false);
  creater->gameObject()->SetActive(true);
  RunFrames(1);
  // All 24 were idle by now, so a burst of twelve leaves the list at the same size.
  EXPECT_EQ(pool->poolSet.size(), 24u);
  EXPECT_EQ(Out(pool), 12);
  for (const auto& star : pool->poolSet) {
    if (star->activeSelf()) {
      // These stars had faded to nothing on an earlier flight. One frame of the new flight has
      // passed, so the check allows a trace of fading and does not ask for exactly 1.
      EXPECT_GT(star->GetComponent<engine::Image>()->color().a, 0.99f);
    }
  }
}

TEST_F(DisplaysTest, ACoinCollectEffectFlaresAtTheCounterAndGoesBackAfterItsDelay) {
  GameObject* counter = GameObject::CreateUI("coin counter");
  CoinsVfxPool::ShowCollect(counter->transform(), CoinsVfxPool::kFlyInRecycleDelay);  // no pool: nothing
  EXPECT_EQ(counter->transform()->childCount(), 0u);

  GameObject* object = GameObject::CreateUI("CoinsVfxPool");
  object->SetActive(false);
  auto* pool = object->AddComponent<CoinsVfxPool>();
  pool->poolPref = kCollect;
  object->SetActive(true);
  // Both delays run against the same pool and counter, so the second round also shows that the
  // first left nothing behind.
  for (float delay : {CoinsVfxPool::kFlyInRecycleDelay, CoinsVfxPool::kShopRecycleDelay}) {
    SCOPED_TRACE(delay);
    CoinsVfxPool::ShowCollect(counter->transform(), delay);
    // One child in the second round as well: the earlier effect has moved off the counter.
    ASSERT_EQ(counter->transform()->childCount(), 1u);
    GameObject* effect = counter->transform()->GetChild(0)->gameObject();
    EXPECT_TRUE(effect->activeSelf());
    // Opaque at the start of both rounds, even if the pool hands out a copy that faded in the
    // round before.
    EXPECT_EQ(effect->GetComponent<engine::Image>()->color().a, 1.0f);
    // Stops 0.05 s short of the delay, and the 0.1 s further down ends 0.05 s past it, which pins
    // the return to that narrow window.
    RunSeconds(delay - 0.05);
    // Flared out and faded well before it goes back.
    EXPECT_NEAR(effect->transform()->localScale().x, CoinsCollectBurst::kEndScale, 1e-4f);
    EXPECT_NEAR(effect->GetComponent<engine::Image>()->color().a, 0.0f, 1e-4f);
    EXPECT_EQ(effect->transform()->parent(), counter->transform());
    RunSeconds(0.1);
    EXPECT_EQ(effect->transform()->parent(), pool->transform());
    EXPECT_FALSE(effect->activeSelf());
  }
  // Still the five copies seen in the star pool: one effect at a time is served from the idle
  // ones, and the missing-pool call at the start added none.
  EXPECT_EQ(pool->poolSet.size(), 5u);
}

} // namespace
} // namespace Test_Version::testing
