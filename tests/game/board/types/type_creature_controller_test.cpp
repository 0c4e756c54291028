/*
 * Drives the hive, pixie, copter and bird egg bubbles through erase, fall and reuse, and checks
 * what each one hands over to level play. The fixture installs a CreaturePlay, whose perform list
 * receives freed bees and copters and whose landing list receives cut-off eggs; the tests read
 * these lists, the pools and the recorded sounds and pulses. Tests advance time by hand with
 * RunFrames and RunSeconds, so a request such as CheckCanErased is followed by at least one frame
 * before its effects are examined. Pooled copies are handed out again, which is why several loops
 * park a bubble before the next case places one.
 */
#include "game/board/types/type_bird_egg_controller.hpp"
#include "game/board/types/type_copter_controller.hpp"
#include "game/board/types/type_hive_controller.hpp"
#include "game/board/types/type_pixie_controller.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/services/haptics.hpp"
#include "engine/services/recording_haptics.hpp"
#include "engine/util/log.hpp"
#include "game/board/creatures/bee_controller.hpp"
#include "game/board/creatures/bird_controller.hpp"
#include "tests/game/board/creatures/creature_scene.hpp"
#include "tests/game/board/types/color_scene.hpp"

namespace Test_Version {
namespace {

using testing::HandedOut;
using testing::Out;

enum class Creature { Hive, Pixie, Copter, BirdEgg };

// The same text names the bubble's pool in MakeType and in the Parked checks, so both have to
// agree. With no default label, a compiler can warn when a new enumerator is left out.
const char* Key(Creature type) {
  switch (type) {
    case Creature::Hive: return "hive";
    case Creature::Pixie: return "pixie";
    case Creature::Copter: return "copter";
    case Creature::BirdEgg: return "bird egg";
  }
  return "";
}

BubbleType TypeOf(Creature type) {
  switch (type) {
    case Creature::Hive: return BubbleType::Hive;
    case Creature::Pixie: return BubbleType::Pixie;
    case Creature::Copter: return BubbleType::Copter;
    case Creature::BirdEgg: return BubbleType::BirdEgg;
  }
  return BubbleType::Empty;
}

class CreatureTypeTest : public testing::ColorSceneTest {
 protected:
  // The base scene comes first, then the pools, then creatures as level play. The two scores are
  // static and outlive a test, so they start from zero here.
  void SetUp() override {
    ColorSceneTest::SetUp();
    testing::PlaceOverlayTestPools();
    testing::PlaceCreaturePools();
    BoardPlay::Install(&creatures);
    _ApplicationModel::SetRescueModeScore(0);
    _ApplicationModel::SetRescueModeDisplayScore(0);
  }
  void TearDown() override {
    // One test has already uninstalled creatures by the time this runs, so Uninstall has to accept
    // an instance that is not installed.
    BoardPlay::Uninstall(&creatures);
    ColorSceneTest::TearDown();
  }

  // A creature bubble on the board at at, with the states of mask (not reversed).
  _BubbleBaseController* MakeType(Creature type, BubbleColor color = BubbleColor::Null, engine::Vector3 at = {},
                                  int stateMask = 0) {
    return Place(Key(type), TypeOf(type), color, stateMask, at, 2, 3);
  }
  template <class T>
  T* Make(Creature type, BubbleColor color = BubbleColor::Null, engine::Vector3 at = {}, int stateMask = 0) {
    // The colour comes before the place in the argument list, and a failed placement is passed on
    // as null so that the caller's ASSERT_NE can report it.
    _BubbleBaseController* bubble = MakeType(type, color, at, stateMask);
    return bubble != nullptr ? bubble->gameObject()->GetComponent<T>() : nullptr;
  }

  // Takes the first child of the type's birth parent as the picture. There is no check for a
  // missing child, so call it only while the bubble carries its visual.
  static engine::Animator* VisualAnimator(const _BubbleBaseController* bubble) {
    return bubble->TypeBirthParent()->GetChild(0)->gameObject()->GetComponent<engine::Animator>();
  }
  // The result of Find is used straight away, so name has to be an existing direct child of the
  // egg's visual, such as "shell".
  static engine::GameObject* EggChild(const _BubbleBaseController* egg, const char* name) {
    return egg->TypeBirthParent()->GetChild(0)->Find(name)->gameObject();
  }

  // BoardPlay gets the address of this member, so it has to stay installed no longer than the
  // fixture lives. Each test has its own fixture and so begins with empty lists.
  testing::CreaturePlay creatures;
};

// The board's erase decisions with each creature bubble's own mask; Eclipse goes by the match
// rule, Thorough takes anything.
TEST_F(CreatureTypeTest, EraseRequestsFollowEachTypesMask) {
  struct Row {
    Creature type;
    bool match, hit, effect, eclipse, matchEdge, thorough;
  };
  // Hive and copter answer to a hit but not to a match, pixie and egg the other way round. The
  // eclipse column therefore repeats the match column in each row.
  const Row rows[] = {
      {Creature::Hive, false, true, true, false, false, true},
      {Creature::Pixie, true, false, true, true, false, true},
      {Creature::Copter, false, true, true, false, false, true},
      {Creature::BirdEgg, true, false, true, true, false, true},
  };
  for (const Row& row : rows) {
    const std::pair<EraseType, bool> causes[] = {{EraseType::Match, row.match},     {EraseType::Hit, row.hit},
                                                 {EraseType::Effect, row.effect},   {EraseType::Eclipse, row.eclipse},
                                                 {EraseType::MatchEdge, row.matchEdge}, {EraseType::Thorough, row.thorough}};
    for (const auto& [cause, accepted] : causes) {
      SCOPED_TRACE(::testing::Message() << Key(row.type) << " cause " << static_cast<int>(cause));
      _BubbleBaseController* bubble = MakeType(row.type, BubbleColor::Yellow);
      ASSERT_NE(bubble, nullptr);
      // This question must leave the bubble as it was, because the next line asks the same bubble
      // for the real erase.
      EXPECT_TRUE(bubble->checkCanErased(EraseType::Drop)) << "every one may fall";
      EXPECT_EQ(bubble->CheckCanErased(cause, 1, 0.0f), accepted);
      RunSeconds(0.1);
      EXPECT_EQ(bubble->IsOnStage(), !accepted);
      // A refused bubble is still on stage and has to be put back by hand. The 3 s after it
      // outlast the hive's 1.5 s burst and the egg's 0.75 s, so no leftovers reach the next cause.
      bubble->RecycleBubble();
      RunSeconds(3.0);
    }
  }
}

// Index 0, 1, 2 in that order: straight down, down to the right, down to the left.
TEST_F(CreatureTypeTest, AnErasedHiveQueuesExactlyThreeBeesReleasedDownwards) {
  const engine::Vector3 at{1.0f, 2.0f, 0.0f};
  _BubbleBaseController* hive = MakeType(Creature::Hive, BubbleColor::Red, at);
  ASSERT_NE(hive, nullptr);
  // The hive was asked for in red but holds no colour, which is why a match cannot take it.
  EXPECT_EQ(hive->BubbleColor(), BubbleColor::Null);
  ASSERT_TRUE(hive->CheckCanErased(EraseType::Hit, 0, 0.0f));
  RunFrames(1);
  EXPECT_TRUE(Parked(hive, "hive")) << "recycled at once";
  EXPECT_EQ(Played("bees hive"), 1);
  EXPECT_EQ(Played("FireflyRelease"), 1);
  ASSERT_EQ(Out<HiveMatchPool>().size(), 1u);
  EXPECT_EQ(Out<HiveMatchPool>().front()->transform()->position(), at);

  ASSERT_EQ(creatures.perform.size(), 3u);
  std::set<const engine::GameObject*> bees;
  for (const auto& [key, bee] : creatures.perform) {
    // Bees from a hive are queued under the key "pixie", the same key an erased pixie uses for its
    // bee.
    EXPECT_EQ(key, "pixie");
    ASSERT_TRUE(bee.IsAlive());
    EXPECT_NE(bee->GetComponent<_BeeController>(), nullptr);
    bees.insert(bee.Get());
  }
  EXPECT_EQ(bees.size(), 3u) << "three bees, not one three times";
  RunSeconds(0.4);
  // By now each bee is 2 units from the hive, in the order queued. From (1, 2), -90 degrees gives
  // (1, 0), -30 degrees gives about (2.73, 1) and -150 degrees gives about (-0.73, 1).
  const float degrees[] = {-90.0f, -30.0f, -150.0f};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const engine::Vector3 p = creatures.perform[i].second->transform()->position();
    const float a = degrees[i] * 3.14159265f / 180.0f;
    EXPECT_NEAR(p.x, at.x + 2.0f * std::cos(a), 1e-4f);
    EXPECT_NEAR(p.y, at.y + 2.0f * std::sin(a), 1e-4f);
  }
  // Together with the 0.4 s above this makes 1.6 s, just past the burst's life of 1.5 s.
  RunSeconds(1.2);
  EXPECT_TRUE(Out<HiveMatchPool>().empty()) << "the burst went back after 1.5 s";
}

TEST_F(CreatureTypeTest, AnErasedPixieQueuesAFreshBeeAndItsPerchedBeeGoesBackAtOnce) {
  const engine::Vector3 at{-1.0f, 0.5f, 0.0f};
  auto* pixie = Make<_TypePixieController>(Creature::Pixie, BubbleColor::Red | BubbleColor::Blue, at);
  ASSERT_NE(pixie, nullptr);
  EXPECT_EQ(pixie->BubbleColor(), BubbleColor::Red) << "the lowest colour of two";
  EXPECT_EQ(Sprite(pixie), "Sprites/Bubbles/pixie/red");
  // Kept for the comparison below: the bee that is queued must be another object than the one that
  // sat on the pixie.
  engine::GameObject* perched = pixie->PerchedBee();
  ASSERT_NE(perched, nullptr);
  EXPECT_TRUE(perched->activeSelf());
  EXPECT_EQ(perched->transform()->parent()->gameObject()->name(), "bee parent");

  ASSERT_TRUE(pixie->CheckCanErased(EraseType::Match, 0, 0.0f));
  RunFrames(1);
  ASSERT_EQ(creatures.perform.size(), 1u);
  EXPECT_EQ(creatures.perform[0].first, "pixie");
  engine::GameObject* freed = creatures.perform[0].second.Get();
  ASSERT_NE(freed, nullptr);
  EXPECT_NE(freed, perched);
  EXPECT_TRUE(freed->activeSelf());
  EXPECT_FALSE(perched->activeSelf()) << "the perched bee is back in BeePool";
  EXPECT_EQ(pixie->PerchedBee(), nullptr);
  EXPECT_TRUE(Parked(pixie, "pixie"));
  EXPECT_EQ(Played("FireflyRelease"), 1);
  engine::GameObject* burst = Burst();
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->transform()->position(), at);
  EXPECT_EQ(burst->GetComponent<_ColorEraseController>()->eraseRenderer->color(), _TypeColorController::EraseColor(BubbleColor::Red));

  // Taken again, the copy perches a bee again.
  auto* again = Make<_TypePixieController>(Creature::Pixie, BubbleColor::Green);
  // The pool hands back the copy just parked, so this checks that the perched bee and the picture
  // are set up anew and not carried over from the red use.
  ASSERT_EQ(again, pixie);
  EXPECT_NE(again->PerchedBee(), nullptr);
  EXPECT_EQ(Sprite(again), "Sprites/Bubbles/pixie/green");
}

TEST_F(CreatureTypeTest, APixieRefusesToShowAColorOfTwoAndKeepsItsPicture) {
  auto* pixie = Make<_TypePixieController>(Creature::Pixie, BubbleColor::Purple);
  engine::Log::Capture log;
  // Placing a pixie with two colours settles on the lowest one, but setting two colours later is
  // refused with one logged error and leaves the sprite alone.
  pixie->SetBubbleColor(BubbleColor::Yellow | BubbleColor::Green);
  EXPECT_EQ(log.Count(engine::Log::Level::Error, "no set color"), 1);
  EXPECT_EQ(Sprite(pixie), "Sprites/Bubbles/pixie/purple");
  pixie->SetBubbleColor(BubbleColor::Null);
  EXPECT_EQ(Sprite(pixie), "Sprites/Bubbles/pixie/purple") << "Null changes nothing";
}

// A fallen hive, pixie or copter lets nothing out and goes back when its fall ends.
TEST_F(CreatureTypeTest, AFallReleasesNothing) {
  // The bird egg is left out because it does not fall away: it queues in landing and has tests of
  // its own.
  for (Creature type : {Creature::Hive, Creature::Pixie, Creature::Copter}) {
    SCOPED_TRACE(Key(type));
    _BubbleBaseController* bubble = MakeType(type, BubbleColor::Blue);
    bubble->PlayDropAnim(0, 0.0f);
    RunSeconds(3.2);
    EXPECT_TRUE(Parked(bubble, Key(type)));
    EXPECT_TRUE(creatures.perform.empty());
    EXPECT_TRUE(creatures.landing.empty());
    EXPECT_TRUE(Out<BeePool>().empty()) << "a perched bee went back too";
  }
  // Sounds are not cleared between the types, so this one sum covers all three falls. Counts
  // cannot be negative, so zero means neither sound was played.
  EXPECT_EQ(Played("FireflyRelease") + Played("propeller fly"), 0);
}

TEST_F(CreatureTypeTest, AnErasedCopterTakesOffAndWaitsInThePerformQueue) {
  // The recorder is shared beyond this test, so only the difference from this starting count says
  // anything about the copter.
  const int pulses = engine::Haptics::recorder().lightCount();
  _BubbleBaseController* copter = MakeType(Creature::Copter, BubbleColor::Null, {0.5f, 1.0f, 0.0f});
  EXPECT_EQ(copter->SelfSortingGroup()->sortingOrder(), 2);
  ASSERT_TRUE(copter->CheckCanErased(EraseType::Effect, 0, 0.0f));
  RunFrames(1);
  ASSERT_EQ(creatures.perform.size(), 1u);
  EXPECT_EQ(creatures.perform[0].first, "copter");
  // The copter queues itself, unlike the pixie, which queues a fresh bee and is parked. It
  // therefore has to stay active until level play gives it a target or sends it off.
  EXPECT_EQ(creatures.perform[0].second.Get(), copter->gameObject());
  EXPECT_EQ(engine::Haptics::recorder().lightCount() - pulses, 1);
  EXPECT_EQ(Played("propeller fly"), 1);
  EXPECT_EQ(copter->transform()->parent(), nullptr);
  EXPECT_EQ(copter->transform()->position(), (engine::Vector3{0.5f, 1.0f, 0.0f}));
  EXPECT_EQ(copter->SelfSortingGroup()->sortingOrder(), 10);
  EXPECT_FALSE(copter->SelfCollider()->enabled());
  // The animator enters the flying state one frame after the take-off begins, so it is not checked
  // with the values above.
  RunFrames(1);
  EXPECT_TRUE(VisualAnimator(copter)->IsInState("helibomb_fly"));
  // This runs past the 0.3 s take-off, at whose end the copter has grown to 1.2 times its size.
  RunSeconds(0.35);
  EXPECT_NEAR(copter->transform()->localScale().x, 1.2f, 1e-4f);
  EXPECT_TRUE(copter->gameObject()->activeSelf()) << "waiting for level play";
}

// The copter strikes once its take-off is over: 0.7 s of flight after what is left of the 0.3 s.
TEST_F(CreatureTypeTest, ACopterStrikesItsTargetWhenSetAttackPointSays) {
  struct Case {
    double after;  // seconds after the take-off began
    float result;
  };
  // SetAttackPoint returns the wait until the strike. Called 0.1 s into the take-off, 0.2 s are
  // left and 0.7 s of flight make 0.9; after 0.5 s nothing is left, so 0.7; at once it is the full
  // 0.3 + 0.7 = 1.0.
  for (const Case& c : {Case{0.1, 0.9f}, Case{0.5, 0.7f}, Case{0.0, 1.0f}}) {
    SCOPED_TRACE(c.after);
    auto* copter = Make<_TypeCopterController>(Creature::Copter, BubbleColor::Null, {0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(copter->CheckCanErased(EraseType::Hit, 0, 0.0f));
    RunFrames(1);  // the erase runs; the take-off begins
    RunSeconds(c.after);
    const engine::Vector3 target{0.0f, 4.0f, 0.0f};
    const float seconds = copter->SetAttackPoint(target);
    EXPECT_NEAR(seconds, c.result, 2e-3f);
    // Earlier cases have already played this sound, so the strike is measured as one more than the
    // count before it.
    const int bombs = Played("prop propeller bomb");
    // Start and target both have x = 0, so a negative x halfway can only come from the curve of
    // the path.
    RunSeconds(seconds / 2.0);
    EXPECT_LT(copter->transform()->position().x, -0.01f) << "the course bends to its left";
    // Stops 0.05 s before the strike, and the 0.1 s step below ends 0.05 s after it. Silence first
    // and one bomb sound afterwards pin the strike to the returned time.
    RunSeconds(seconds / 2.0 - 0.05);
    EXPECT_EQ(Played("prop propeller bomb"), bombs);
    RunSeconds(0.1);
    EXPECT_EQ(Played("prop propeller bomb"), bombs + 1);
    EXPECT_NEAR(copter->transform()->position().x, target.x, 1e-4f);
    EXPECT_NEAR(copter->transform()->position().y, target.y, 1e-4f);
    RunFrames(1);
    EXPECT_TRUE(VisualAnimator(copter)->IsInState("helibomb_explo"));
    // The explosion lasts about 2 s from the strike: with the 0.05 s and the frame already spent
    // the copter is still active here, and 0.15 s later it is parked.
    RunSeconds(1.9);
    EXPECT_TRUE(copter->gameObject()->activeSelf());
    RunSeconds(0.15);
    EXPECT_TRUE(Parked(copter, "copter"));
    // The fixture lives through all three cases, so the queued copter is removed before the next
    // one is made, possibly from the same parked copy.
    creatures.perform.clear();
  }
}

TEST_F(CreatureTypeTest, ACopterWithoutTargetExplodesWhereItIsWithoutSoundOrPulse) {
  auto* copter = Make<_TypeCopterController>(Creature::Copter, BubbleColor::Null, {1.0f, 1.0f, 0.0f});
  ASSERT_TRUE(copter->CheckCanErased(EraseType::Effect, 0, 0.0f));
  // Long enough for the 0.3 s take-off to be over, so OutGround meets a copter that is hovering in
  // the queue.
  RunSeconds(0.5);
  const int pulses = engine::Haptics::recorder().mediumCount();
  copter->OutGround();
  RunFrames(1);
  EXPECT_TRUE(VisualAnimator(copter)->IsInState("helibomb_explo"));
  EXPECT_EQ(copter->transform()->position(), (engine::Vector3{1.0f, 1.0f, 0.0f}));
  EXPECT_EQ(Played("prop propeller bomb"), 0);
  EXPECT_EQ(engine::Haptics::recorder().mediumCount(), pulses);
  RunSeconds(2.05);
  EXPECT_TRUE(Parked(copter, "copter"));
  // The take-off had enlarged it to 1.2, so the scale has to be restored before the copy is used
  // again.
  EXPECT_FLOAT_EQ(copter->transform()->localScale().x, 1.0f) << "parked at its own size";
}

TEST_F(CreatureTypeTest, ABirdEggShowsTheBirdOfItsColorOnly) {
  auto* egg = Make<_TypeBirdEggController>(Creature::BirdEgg, BubbleColor::Green);
  EXPECT_EQ(egg->BubbleColor(), BubbleColor::Green);
  EXPECT_TRUE(EggChild(egg, "green bird_egg")->activeSelf());
  for (const char* other : {"red bird_egg", "yellow bird_egg", "blue bird_egg", "purple bird_egg"}) {
    EXPECT_FALSE(EggChild(egg, other)->activeSelf()) << other;
  }
  EXPECT_TRUE(EggChild(egg, "shell")->activeSelf()) << "a child it does not know is left alone";
  ASSERT_NE(egg->CurrBirdStates(), nullptr);
  EXPECT_EQ(egg->CurrBirdStates()->gameObject(), EggChild(egg, "green bird_egg"));
  EXPECT_TRUE(egg->CurrBirdStates()->IsInState("bird_bubble_idle"));

  // Two colours together name no single bird: all birds are hidden and CurrBirdStates becomes
  // null, so a caller has to check it. A pixie given two colours keeps its old picture instead.
  egg->SetBubbleColor(BubbleColor::Red | BubbleColor::Green);
  EXPECT_FALSE(EggChild(egg, "green bird_egg")->activeSelf());
  EXPECT_FALSE(EggChild(egg, "red bird_egg")->activeSelf());
  EXPECT_EQ(egg->CurrBirdStates(), nullptr);
}

// The freed bird flies to the counter while the game window is current; otherwise it leaves
// and nothing is counted. The egg goes back 0.75 s after its erase either way.
TEST_F(CreatureTypeTest, AnErasedEggFreesItsBirdToTheCounterOrAway) {
  for (const bool window : {true, false}) {
    SCOPED_TRACE(window ? "game window" : "no game window");
    _ApplicationModel::SetRescueModeScore(0);
    _ApplicationModel::SetRescueModeDisplayScore(0);
    creatures.rescued = creatures.out = 0;
    // An empty birdTarget stands for a game window that is not current, and a set one is where the
    // freed bird flies to.
    creatures.birdTarget = window ? std::optional<engine::Vector3>(engine::Vector3{2.0f, 8.0f, 0.0f}) : std::nullopt;
    const engine::Vector3 at{-0.5f, 1.5f, 0.0f};
    auto* egg = Make<_TypeBirdEggController>(Creature::BirdEgg, BubbleColor::Yellow, at);
    ASSERT_TRUE(egg->CheckCanErased(EraseType::Match, 0, 0.0f));
    RunFrames(1);
    // Sounds add up over both passes, so 2 in the second pass means one more: the bird is heard
    // whether or not it is counted.
    EXPECT_EQ(Played("rescue bird"), window ? 1 : 2);
    EXPECT_FALSE(egg->SelfCollider()->enabled());
    ASSERT_EQ(Out<BirdPool>().size(), 1u);
    auto* bird = Out<BirdPool>().front()->GetComponent<_BirdController>();
    EXPECT_EQ(bird->BirdColor(), BubbleColor::Yellow);
    // The score rises as soon as the bird is freed, before it has reached the counter. The display
    // score is read after the flight.
    EXPECT_EQ(_ApplicationModel::RescueModeScore(), window ? 1 : 0);
    RunFrames(1);
    EXPECT_TRUE(EggChild(egg, "yellow bird_egg")->GetComponent<engine::Animator>()->IsInState("bird_bubble_explo"));
    // Two frames and 0.7 s stay just short of the egg's 0.75 s, and the 0.1 s step below goes past
    // it.
    RunSeconds(0.7);
    EXPECT_TRUE(egg->gameObject()->activeSelf());
    RunSeconds(0.1);
    EXPECT_TRUE(Parked(egg, "bird egg"));
    RunSeconds(5.0);
    EXPECT_TRUE(Out<BirdPool>().empty());
    EXPECT_EQ(_ApplicationModel::RescueModeScore(), window ? 1 : 0);
    EXPECT_EQ(_ApplicationModel::RescueModeDisplayScore(), window ? 1 : 0);
    EXPECT_EQ(creatures.rescued, window ? 1 : 0);
    EXPECT_EQ(creatures.out, window ? 0 : 1);
  }
}

TEST_F(CreatureTypeTest, WithoutLevelPlayAFreedBirdLeaves) {
  // Both the fixture's creatures and the inherited play are removed, so the freed bird has nobody
  // to ask for a target and must still return to its pool.
  BoardPlay::Uninstall(&creatures);
  BoardPlay::Uninstall(&play);
  auto* egg = Make<_TypeBirdEggController>(Creature::BirdEgg, BubbleColor::Blue);
  ASSERT_TRUE(egg->CheckCanErased(EraseType::Effect, 0, 0.0f));
  RunSeconds(5.0);
  EXPECT_TRUE(Out<BirdPool>().empty());
  EXPECT_EQ(_ApplicationModel::RescueModeScore(), 0);
  EXPECT_TRUE(Parked(egg, "bird egg"));
}

// A cut-off egg does not fall: it keeps its colour and place, sheds its states, and waits for
// level play to land it.
TEST_F(CreatureTypeTest, AFallingEggKeepsItsColorLosesItsStatesAndWaitsToLand) {
  const engine::Vector3 at{1.5f, -0.5f, 0.0f};
  auto* egg = Make<_TypeBirdEggController>(Creature::BirdEgg, BubbleColor::Purple, at, 32);
  // The mask 32 gives the egg a cobweb, and one overlay taken from the pool proves it was there to
  // be shed.
  ASSERT_EQ(HandedOut<CobwebStatePool>(), 1);
  egg->PlayDropAnim(3, 0.2f);
  // The mask is cleared within the call itself, while the overlay object is checked for its return
  // two frames later.
  EXPECT_EQ(static_cast<int>(egg->StateMask()), 0);
  RunFrames(2);
  EXPECT_EQ(HandedOut<CobwebStatePool>(), 0) << "stripped at once";
  ASSERT_EQ(creatures.landing.size(), 1u);
  EXPECT_EQ(creatures.landing[0].first, "bird egg");
  EXPECT_EQ(creatures.landing[0].second.Get(), egg->gameObject());
  EXPECT_EQ(egg->BubbleColor(), BubbleColor::Purple);
  EXPECT_EQ(egg->SelfSortingGroup()->sortingOrder(), 8);
  EXPECT_EQ(egg->transform()->parent(), nullptr);
  EXPECT_TRUE(egg->CurrBirdStates()->IsInState("bird_bubble_move"));
  // Longer than the 3.2 s in which the other creature bubbles have fallen and been parked, so a
  // fall started by mistake would show here.
  RunSeconds(3.5);
  EXPECT_TRUE(egg->gameObject()->activeSelf()) << "no fall of its own ends it";
  EXPECT_EQ(egg->transform()->position(), at);
  EXPECT_EQ(_ApplicationModel::RescueModeScore(), 0) << "not rescued by falling";

  const engine::Vector3 cell{-2.0f, 3.0f, 0.0f};
  int landed = 0;
  const float seconds = egg->FlyToPlaceable(cell, 10.0f, [&landed] { ++landed; });
  // From (1.5, -0.5) to (-2, 3) is about 4.95 units, or 0.495 s in a straight line at speed 10.
  // The curved flight must take longer than that but less than double, about 0.99 s.
  EXPECT_GT(seconds, (cell - at).magnitude() / 10.0f) << "the path bends";
  EXPECT_LT(seconds, 2.0f * (cell - at).magnitude() / 10.0f);
  // The callback must not run 0.05 s early and must have run exactly once 0.05 s after the
  // promised time. It holds landed by reference, so the flight has to end within this test.
  RunSeconds(seconds - 0.05);
  EXPECT_EQ(landed, 0);
  RunSeconds(0.1);
  EXPECT_EQ(landed, 1);
  EXPECT_EQ(egg->transform()->position(), cell);
  // Back from the waiting layer 8 to layer 1, so a landed egg no longer draws above the board.
  EXPECT_EQ(egg->SelfSortingGroup()->sortingOrder(), 1);
  EXPECT_EQ(Played("settle bird"), 1);
  RunFrames(1);
  EXPECT_TRUE(egg->CurrBirdStates()->IsInState("bird_bubble_idle"));
}

TEST_F(CreatureTypeTest, StopDroppingErasesAWaitingEggAndFreesItsBird) {
  creatures.birdTarget = engine::Vector3{0.0f, 8.0f, 0.0f};
  auto* egg = Make<_TypeBirdEggController>(Creature::BirdEgg, BubbleColor::Red);
  egg->PlayDropAnim(0, 0.0f);
  // Gives the egg a frame to start waiting, so that StopDropping acts on a waiting egg.
  RunFrames(1);
  // Ending the wait counts as an erase: the bird is freed and scored, whereas waiting alone scores
  // nothing.
  egg->StopDropping();
  RunFrames(1);
  EXPECT_EQ(_ApplicationModel::RescueModeScore(), 1);
  ASSERT_EQ(Out<BirdPool>().size(), 1u);
  EXPECT_EQ(Out<BirdPool>().front()->GetComponent<_BirdController>()->BirdColor(), BubbleColor::Red);
  RunSeconds(0.8);
  EXPECT_TRUE(Parked(egg, "bird egg"));
}

} // namespace
} // namespace Test_Version
