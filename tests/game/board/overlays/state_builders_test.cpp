/*
 * Follows bubble state overlays through their life: a bit in the state mask takes an overlay from
 * its pool into a slot of the bubble, a break removes it after a delay and shows an effect, and
 * recycling the bubble gives back what is left. The fixture sets up the factory, the bubble type,
 * the pools and the turn event before a test makes its bubbles. Tests then advance engine time or
 * raise the turn event, and check slots, animator states and the number of copies out. Those
 * counts are absolute, so a loop over cases has to return everything before its next round.
 */
#include "game/board/overlays/state_builders.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/render/animator.hpp"
#include "game/board/bubbles/bubble_factory.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "tests/game/board/overlays/overlay_test_scene.hpp"
#include "tests/support/engine_test.hpp"

namespace Test_Version {
namespace {

using testing::HandedOut;
using testing::OverlayBubble;
using Slot = engine::Ref<engine::GameObject> _BubbleBaseController::*;

// A mask may hold several state bits at once, so the cast must also accept combinations that have
// no enumerator, such as 96.
StateType S(int bits) { return static_cast<StateType>(bits); }

class StateOverlaysTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    testing::PlaceTestFactory();
    // Ties the "color" type to OverlayBubble. MakeBubble asks the pooled object for exactly that
    // component and uses it without a null check.
    BubbleTypeComponents::Set("color", testing::AddType<OverlayBubble>());
    testing::PlaceOverlayTestPools();
    BoardPlay::Install(&play);
  }
  void TearDown() override {
    // The fake play is a member of the fixture, so its pointer is withdrawn before the fixture
    // goes away.
    BoardPlay::Uninstall(&play);
    EngineTest::TearDown();
  }

  OverlayBubble* MakeBubble(int mask, BubbleColor color = BubbleColor::Red) {
    engine::GameObject* object = _BubbleFactory::Instance()->GetPoolObject("color");
    auto* bubble = object->GetComponent<OverlayBubble>();
    // InitalizeBubble takes the mask in the form InverseBinary16 gives. StateMask() then reads as
    // the plain value, 96 for 96, less the bits that may not coexist.
    bubble->InitalizeBubble(BubbleType::Color, color, _ApplicationModel::InverseBinary16(mask), 0, true);
    // A place away from the origin lets a test tell a kept world position from a reset one.
    bubble->transform()->SetPosition({1.5f, 2.0f, 0.0f});
    return bubble;
  }

  // The strip: the bit leaves the mask, then its break starts.
  static void Strip(OverlayBubble& bubble, StateType bit, int step, float delay) {
    // XOR clears a bit that is set, as in 96 ^ 64 = 32, but would add one that is not. Callers
    // must strip only a state the bubble has at that moment.
    bubble.SetStateMask(S(static_cast<int>(bubble.StateMask()) ^ static_cast<int>(bit)));
    StateBuilders::Break(bubble, bit, step, delay);
  }

  static bool InState(engine::GameObject* object, const char* state) {
    // A null object counts as not being in the state, so a missing overlay fails the expectation
    // instead of crashing the test.
    return object != nullptr && object->GetComponent<engine::Animator>()->IsInState(state);
  }

  testing::FakePlay play;
};

struct SlotCase {
  int mask;
  Slot slot;
};

// Two states can share a slot: 512 and 1024 both use golemState, 4096 and 8192 both use vineState.
// Such a pair is two looks of one overlay, not two overlays.
const SlotCase kSlots[] = {
    {8, &_BubbleBaseController::snipeState},    {32, &_BubbleBaseController::cobwebState},
    {64, &_BubbleBaseController::freezeState},  {128, &_BubbleBaseController::mucusState},
    {256, &_BubbleBaseController::batState},    {512, &_BubbleBaseController::golemState},
    {1024, &_BubbleBaseController::golemState}, {2048, &_BubbleBaseController::waterState},
    {4096, &_BubbleBaseController::vineState},  {8192, &_BubbleBaseController::vineState},
};

// A bit without a slot, such as 16, gives a null member pointer that must not be applied to a
// bubble. The callers here pass only bits from the table.
Slot SlotOf(int bit) {
  for (const SlotCase& c : kSlots)
    if (c.mask == bit) return c.slot;
  return nullptr;
}

TEST_F(StateOverlaysTest, EachStateBuildsOneOverlayUnderTheStateParentAndRecyclingReturnsIt) {
  for (const SlotCase& c : kSlots) {
    SCOPED_TRACE(c.mask);
    OverlayBubble* bubble = MakeBubble(c.mask);
    engine::GameObject* overlay = (bubble->*c.slot).Get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(overlay->transform()->parent(), bubble->StateBirthParent());
    EXPECT_EQ(testing::AllHandedOut(), 1);
    // Building again takes nothing more.
    bubble->AttachState(S(c.mask));
    EXPECT_EQ(testing::AllHandedOut(), 1);
    bubble->RecycleBubble();
    // The overlay object still exists, as the next check reads it. A dead slot therefore means
    // that the bubble let go of its reference, not that the copy was destroyed.
    EXPECT_FALSE((bubble->*c.slot).IsAlive());
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(testing::AllHandedOut(), 0);
  }
}

TEST_F(StateOverlaysTest, CoexistingStatesKeepOnlyTheAllowedOverlaysAndAllGoBackOnRecycle) {
  struct Case {
    int mask;
    int kept;
  };
  // Freeze, bat and golem fit together in pairs (320, 576, 768), but all three at once, 64 + 256 +
  // 512 = 832, lose the golem and leave 320. A sniper drops the cobweb, and mucus drops the water.
  const Case cases[] = {
      {96, 96},   {544, 544}, {1056, 1056}, {320, 320}, {576, 576}, {1088, 1088},
      {768, 768}, {1280, 1280}, {8 | 32, 8}, {64 | 256 | 512, 320}, {128 | 2048, 128}, {8192, 8192},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    OverlayBubble* bubble = MakeBubble(c.mask);
    EXPECT_EQ(static_cast<int>(bubble->StateMask()), c.kept);
    for (int bit = 8; bit <= 8192; bit <<= 1) {
      if ((c.kept & bit) != 0) {
        EXPECT_TRUE((bubble->*SlotOf(bit)).IsAlive()) << bit;
      }
    }
    // One copy is out for each bit kept: 320 has two bits, so two overlays. This holds because no
    // kept mask has both bits of a shared slot.
    EXPECT_EQ(testing::AllHandedOut(), std::popcount(static_cast<unsigned>(c.kept)));
    bubble->RecycleBubble();
    EXPECT_EQ(testing::AllHandedOut(), 0);
    // A callback left behind would run again when the pooled bubble is next used and recycled.
    EXPECT_EQ(bubble->onRecycleCallback.Count(), 0u);
  }
}

// What a break leaves at w (step x 0.05 + delay) and 2 s later.
TEST_F(StateOverlaysTest, BreaksReturnOverlaysAndEffectsOnTheirTimes) {
  struct Case {
    int bit;
    bool overlayKept;      // still in the slot at w
    int (*effectsOut)();   // the break effect's pool
  };
  const Case cases[] = {
      {32, false, &HandedOut<CobwebMatchPool>}, {64, false, &HandedOut<FreezeMatchPool>},
      {128, false, &HandedOut<MucusMatchPool>}, {2048, false, &HandedOut<WaterMatchPool>},
      {8192, false, &HandedOut<VineMatchPool>}, {4096, true, &HandedOut<VineMatchPool>},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bit);
    OverlayBubble* bubble = MakeBubble(c.bit);
    engine::GameObject* overlay = (bubble->*SlotOf(c.bit)).Get();
    // w = 2 x 0.05 + 0.1 = 0.2 s. A peeled dual vine leaves a vine in the mask.
    if (c.bit == 4096) {
      // Strip would leave an empty mask. Here the vine bit has to be set when the break runs, so
      // that the overlay stays in its slot and changes its look.
      bubble->SetStateMask(StateType::vine);
      StateBuilders::Break(*bubble, StateType::dual_vine, 2, 0.1f);
    } else {
      Strip(*bubble, S(c.bit), 2, 0.1f);
    }
    // Looks at both sides of w: 0.15 s is before 0.2 s, and the next 0.1 s lead to 0.25 s, just
    // after it.
    RunSeconds(0.15);
    EXPECT_EQ(c.effectsOut(), 0);
    EXPECT_TRUE(overlay->activeSelf());
    RunSeconds(0.1);
    EXPECT_EQ(c.effectsOut(), 1);
    EXPECT_EQ((bubble->*SlotOf(c.bit)).IsAlive(), c.overlayKept);
    EXPECT_EQ(overlay->activeSelf(), c.overlayKept);
    if (c.overlayKept) {
      EXPECT_TRUE(InState(overlay, "vine_idle"));
    }
    RunSeconds(2.0);
    EXPECT_EQ(c.effectsOut(), 0);
    bubble->RecycleBubble();
    RunFrames(1);
    EXPECT_EQ(testing::AllHandedOut(), 0);
  }
}

TEST_F(StateOverlaysTest, SniperBreakDetachesAtOnceAndReturnsTwoSecondsAfterItsMatch) {
  OverlayBubble* bubble = MakeBubble(8);
  engine::GameObject* sniper = bubble->snipeState.Get();
  // Taken before the break, since losing the parent would move the sniper if only its local
  // position were kept.
  const engine::Vector3 where = sniper->transform()->position();
  Strip(*bubble, StateType::sniper, 0, 0.5f);
  EXPECT_FALSE(bubble->snipeState.IsAlive());
  EXPECT_EQ(sniper->transform()->parent(), nullptr);
  EXPECT_EQ(sniper->transform()->position(), where);
  // Recycling now leaves the detached sniper to its break.
  bubble->RecycleBubble();
  EXPECT_TRUE(sniper->activeSelf());
  // The match is due at 0 x 0.05 + 0.5 = 0.5 s and the return two seconds later, at 2.5 s. The
  // checks at 0.6 s and 2.6 s fall just after each.
  RunSeconds(0.6);
  EXPECT_TRUE(InState(sniper, "after match"));
  RunSeconds(2.0);
  EXPECT_FALSE(sniper->activeSelf());
  EXPECT_EQ(testing::AllHandedOut(), 0);
}

TEST_F(StateOverlaysTest, BatBreakSendsAnotherBatOffAndHidesTheOwnOne) {
  OverlayBubble* bubble = MakeBubble(256);
  engine::GameObject* own = bubble->batState.Get();
  Strip(*bubble, StateType::bat, 0, 0.0f);
  RunFrames(2);
  // The bubble's own bat and the one flying off are both out. The own one is moved far up out of
  // sight rather than given back, so it still counts.
  EXPECT_EQ(HandedOut<BatStatePool>(), 2);
  EXPECT_EQ(own->transform()->position(), (engine::Vector3{0.0f, 1000.0f, 0.0f}));
  engine::GameObject* flying = nullptr;
  // The flying bat sits in no slot of the bubble, so it is found as the active copy in the pool
  // that is not the own one.
  for (const auto& ref : BatStatePool::Instance()->poolSet)
    if (ref->activeSelf() && ref.Get() != own) flying = ref.Get();
  ASSERT_NE(flying, nullptr);
  EXPECT_EQ(flying->transform()->parent(), nullptr);
  EXPECT_TRUE(InState(flying, "state_bat_out"));
  RunSeconds(3.0);
  EXPECT_FALSE(flying->activeSelf());
  // The hidden overlay stays until the bubble goes.
  EXPECT_TRUE(own->activeSelf());
  bubble->RecycleBubble();
  EXPECT_EQ(testing::AllHandedOut(), 0);
}

TEST_F(StateOverlaysTest, RecyclingBeforeAPendingCobwebBreakReturnsTheCobwebOnceAtItsTime) {
  OverlayBubble* bubble = MakeBubble(32);
  engine::GameObject* cobweb = bubble->cobwebState.Get();
  Strip(*bubble, StateType::cobweb, 4, 0.0f);
  bubble->RecycleBubble();
  // The pending break still owns the return. If recycling gave the cobweb back as well, the pool
  // could list it twice and hand the same copy to two bubbles.
  EXPECT_TRUE(bubble->cobwebState.IsAlive());
  EXPECT_TRUE(cobweb->activeSelf());
  // The break is due at 4 x 0.05 + 0 = 0.2 s.
  RunSeconds(0.25);
  EXPECT_FALSE(cobweb->activeSelf());
  EXPECT_FALSE(bubble->cobwebState.IsAlive());
  // Handed out again once only: the next two cobwebs are distinct copies.
  OverlayBubble* first = MakeBubble(32);
  OverlayBubble* second = MakeBubble(32);
  EXPECT_NE(first->cobwebState.Get(), second->cobwebState.Get());
  EXPECT_EQ(HandedOut<CobwebStatePool>(), 2);
}

TEST_F(StateOverlaysTest, BreakAfterTheBubbleIsDestroyedDoesNothing) {
  OverlayBubble* bubble = MakeBubble(64);
  Strip(*bubble, StateType::freeze, 0, 0.1f);
  // The break is due at 0.1 s, when its bubble no longer exists, so the delayed step has to notice
  // that before it takes an effect from the pool.
  engine::Object::Destroy(bubble->gameObject());
  RunSeconds(3.0);
  EXPECT_EQ(HandedOut<FreezeMatchPool>(), 0);
}

TEST_F(StateOverlaysTest, CobwebAndFreezeBothBreakAndRebuildToNothing) {
  OverlayBubble* bubble = MakeBubble(96);
  // Both bits leave the mask together, so neither break finds the other state still set. Both are
  // due at 1 x 0.05 = 0.05 s, and at 0.1 s their effects are still showing.
  bubble->SetStateMask(S(0));
  StateBuilders::Break(*bubble, StateType::cobweb, 1, 0.0f);
  StateBuilders::Break(*bubble, StateType::freeze, 1, 0.0f);
  RunSeconds(0.1);
  EXPECT_EQ(HandedOut<CobwebMatchPool>(), 1);
  EXPECT_EQ(HandedOut<FreezeMatchPool>(), 1);
  EXPECT_EQ(HandedOut<CobwebStatePool>() + HandedOut<FreezeStatePool>(), 0);
  EXPECT_EQ(static_cast<int>(bubble->StateMask()), 0);
}

TEST_F(StateOverlaysTest, GolemTogglesAfterEveryTurnExceptWhileFrozen) {
  OverlayBubble* bubble = MakeBubble(512);
  engine::GameObject* golem = bubble->golemState.Get();
  // A golem_off bubble shows the closing animation and a golem_on bubble the opening one, so mask
  // and animator have to change together on each turn.
  EXPECT_TRUE(InState(golem, "golem_open2close"));
  play.stepAfter.Raise();
  EXPECT_EQ(bubble->StateMask(), StateType::golem_on);
  EXPECT_TRUE(InState(golem, "golem_close2open"));
  play.stepAfter.Raise();
  EXPECT_EQ(bubble->StateMask(), StateType::golem_off);
  // Toggling changes the look of the copy in the slot and takes no second one from the pool.
  EXPECT_EQ(HandedOut<GolemStatePool>(), 1);

  OverlayBubble* frozen = MakeBubble(64 | 1024);
  play.stepAfter.Raise();
  EXPECT_EQ(static_cast<int>(frozen->StateMask()), 64 | 1024);
  Strip(*frozen, StateType::freeze, 0, 0.0f);
  RunSeconds(0.1);
  // With the freeze gone this turn reaches the second golem. It is also the fourth turn for the
  // first golem, which is thereby back at golem_off, the bit that the XOR in Strip needs to find
  // set.
  play.stepAfter.Raise();
  EXPECT_EQ(frozen->StateMask(), StateType::golem_off);

  // A broken or recycled golem no longer follows the turns.
  Strip(*bubble, StateType::golem_off, 0, 0.0f);
  RunSeconds(0.1);
  // A broken golem is moved out of sight and not given back at once, like the bubble's own bat.
  EXPECT_EQ(golem->transform()->localPosition(), (engine::Vector3{0.0f, 1000.0f, 0.0f}));
  frozen->RecycleBubble();
  play.stepAfter.Raise();
  EXPECT_EQ(static_cast<int>(bubble->StateMask()), 0);
  // Both golems have unsubscribed, one through its break and one through recycling. A listener
  // left over would go on changing the mask of a bubble without a golem.
  EXPECT_EQ(play.stepAfter.Count(), 0u);
}

TEST_F(StateOverlaysTest, CobwebEdgesFollowTheNeighbourMaskInNeighbourOrder) {
  OverlayBubble* bubble = MakeBubble(32);
  auto* cobweb = bubble->cobwebState->GetComponent<_CobwebController>();
  auto pieceIn = [&](int i, const char* state) {
    return InState(cobweb->cobwebEdgeCtrls[static_cast<std::size_t>(i)]->gameObject(), state);
  };
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(pieceIn(i, "cobweb_empty_idle")) << i;
  // Upper-left (0) and right (3) neighbours occupied.
  StateBuilders::SetCobwebEdgeInfo(*bubble, 0b001001);
  // Bit i drives piece i: 0b001001 has bits 0 and 3 set, so those two fill and the other four stay
  // as they were.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(pieceIn(i, "cobweb_in"), i == 0 || i == 3) << i;
  StateBuilders::SetCobwebEdgeInfo(*bubble, 0b000001);
  // The three outcomes of a second call: a bit still set keeps its piece in, a cleared bit plays
  // the way out, and a piece that was never filled stays idle instead of playing it.
  EXPECT_TRUE(pieceIn(0, "cobweb_in"));
  EXPECT_TRUE(pieceIn(3, "cobweb_out"));
  EXPECT_TRUE(pieceIn(1, "cobweb_empty_idle"));
  // A fresh cobweb starts empty again.
  bubble->RecycleBubble();
  OverlayBubble* again = MakeBubble(32);
  auto* reused = again->cobwebState->GetComponent<_CobwebController>();
  // The pool may hand out the copy used before, so the isFilling flags of its last bubble must not
  // survive.
  for (const auto& edge : reused->cobwebEdgeCtrls) EXPECT_FALSE(edge->isFilling);
  // Without a cobweb nothing happens.
  StateBuilders::SetCobwebEdgeInfo(*MakeBubble(0), 63);
}

TEST_F(StateOverlaysTest, SniperTintFollowsTheColorAtBuildTime) {
  struct Case {
    BubbleColor color;
    engine::Color body;
    engine::Color hint;
  };
  const engine::Color white = engine::Color::white();
  // Each single colour has its own body and hint tint. A mix such as Red | Blue, or no colour at
  // all, has no pair and falls back to white.
  const Case cases[] = {
      {BubbleColor::Red, _BubbleConstants::ColorRed, _BubbleConstants::HintRed},
      {BubbleColor::Yellow, _BubbleConstants::ColorYellow, _BubbleConstants::HintYellow},
      {BubbleColor::Blue, _BubbleConstants::ColorBlue, _BubbleConstants::HintBlue},
      {BubbleColor::Green, _BubbleConstants::ColorGreen, _BubbleConstants::HintGreen},
      {BubbleColor::Purple, _BubbleConstants::ColorPurple, _BubbleConstants::HintPurple},
      {BubbleColor::Red | BubbleColor::Blue, white, white},
      {BubbleColor::Null, white, white},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.color));
    OverlayBubble* bubble = MakeBubble(8, c.color);
    auto* sniper = bubble->snipeState->GetComponent<_SniperController>();
    for (const auto& r : sniper->colorlation1) EXPECT_EQ(r->color(), c.body);
    for (const auto& r : sniper->colorlation2) EXPECT_EQ(r->color(), c.hint);
    // The tint is read once, while the overlay is built. The Green row sets the colour it already
    // has, so the other rows carry this check.
    bubble->SetBubbleColor(BubbleColor::Green);
    EXPECT_EQ(sniper->colorlation1.front()->color(), c.body);
    bubble->RecycleBubble();
  }
}

} // namespace
} // namespace Test_Version
