/*
 * Checks how the add-step bubble counts down from five, when its text follows, and how many steps
 * an erase hands to level play. GrantingPlay stands in as level play and records each grant, so a
 * test can compare number and place after running the frames. The count changes at once but the
 * text is rewritten five frames later, so the tests step frame by frame around that delay.
 */
#include "game/board/types/type_step_controller.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/text_mesh.hpp"
#include "tests/game/board/types/color_scene.hpp"

namespace Test_Version {
namespace {

// Level play as the add-step bubble reports to it: the steps each erase grants, and where.
class GrantingPlay final : public BoardPlay {
 public:
  // Holds just x and y, because SetAddStepMotion receives the bubble's world position as a
  // Vector2.
  struct Grant {
    engine::Vector2 position;
    int count;
  };
  engine::Event<>& onStepAfter() override { return stepAfter; }
  // Records the call and changes nothing else, so a grant made twice shows up as a second entry.
  void SetAddStepMotion(engine::Vector2 position, int count) override { grants.push_back({position, count}); }
  engine::Event<> stepAfter;
  std::vector<Grant> grants;
};

class StepTypeTest : public testing::ColorSceneTest {
 protected:
  void SetUp() override {
    ColorSceneTest::SetUp();
    // Installed after the base scene is set up and removed before it is torn down, so the board
    // never reports to granting outside that span.
    BoardPlay::Install(&granting);
  }
  void TearDown() override {
    BoardPlay::Uninstall(&granting);
    ColorSceneTest::TearDown();
  }

  _TypeStepController* MakeStep(engine::Vector3 at = {}) {
    // Red is asked for on purpose: the bubble has to drop it and report Null.
    return Make<_TypeStepController>("add step", BubbleType::AddStep, BubbleColor::Red, at);
  }

  // Reads what is drawn, which can lag behind StepCnt. The path starts at the first child of the
  // birth parent and has to match the prefab's hierarchy, as a missing child is not checked for.
  static std::string Text(const _TypeStepController* bubble) {
    engine::Transform* text = bubble->TypeBirthParent()->GetChild(0)->Find("scale/idle/text_scale/step text");
    return text->gameObject()->GetComponent<engine::TextMesh>()->text();
  }
  static engine::Animator* AnimatorOf(const _TypeStepController* bubble) {
    return bubble->TypeBirthParent()->GetChild(0)->gameObject()->GetComponent<engine::Animator>();
  }

  GrantingPlay granting;
};

TEST_F(StepTypeTest, ItShowsFiveAndEachCountDownFiveFramesLater) {
  _TypeStepController* bubble = MakeStep();
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->StepCnt(), 5);
  EXPECT_EQ(Text(bubble), "+5");
  EXPECT_EQ(bubble->BubbleColor(), BubbleColor::Null) << "it has no colour for a match";

  bubble->ChangeStepCnt();
  EXPECT_EQ(bubble->StepCnt(), 4);
  EXPECT_TRUE(AnimatorOf(bubble)->IsInState("add_step_change"));
  RunFrames(4);
  EXPECT_EQ(Text(bubble), "+5") << "not before the fifth frame";
  RunFrames(1);
  EXPECT_EQ(Text(bubble), "+4");

  // Two counts close together: each rewrite shows the count of its moment.
  bubble->ChangeStepCnt();
  // The count goes from 4 to 3 here and to 2 two frames later. The first rewrite comes at frame 5
  // and already shows +2, not +3; the second comes at frame 7 and shows +2 again.
  RunFrames(2);
  bubble->ChangeStepCnt();
  RunFrames(3);
  EXPECT_EQ(Text(bubble), "+2");
  RunFrames(2);
  EXPECT_EQ(Text(bubble), "+2");

  // The last count leaves the text alone: level play replaces the bubble at once.
  bubble->ChangeStepCnt();
  RunFrames(5);
  EXPECT_EQ(Text(bubble), "+1");
  // Lets the previous change animation finish, otherwise its state would still be seen after the
  // last count.
  RunSeconds(0.6);
  bubble->ChangeStepCnt();
  EXPECT_EQ(bubble->StepCnt(), 0);
  EXPECT_FALSE(AnimatorOf(bubble)->IsInState("add_step_change"));
  // One frame more than the delay of a rewrite, so a rewrite to +0 would have shown by now.
  RunFrames(6);
  EXPECT_EQ(Text(bubble), "+1");
}

// An erase grants the steps left, at the bubble's world position; a fall grants none.
TEST_F(StepTypeTest, AnEraseGrantsTheStepsLeftAndAFallNone) {
  struct Case {
    int countDowns;
    EraseType cause;  // Drop: the bubble falls
    int granted;      // -1: nothing
  };
  // The grant is five less the count-downs, so 3 leave 2 and 4 leave 1. A match is refused because
  // the bubble has no colour, and a fall grants nothing whatever is left.
  const Case cases[] = {
      {3, EraseType::Hit, 2}, {0, EraseType::Effect, 5}, {4, EraseType::Thorough, 1}, {0, EraseType::Match, -1},
      {3, EraseType::Drop, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.countDowns << " count-downs, cause " << static_cast<int>(c.cause));
    granting.grants.clear();
    _TypeStepController* bubble = MakeStep({0.8f, -1.25f, 0.0f});
    for (int i = 0; i < c.countDowns; ++i) bubble->ChangeStepCnt();
    // Lets the last text rewrite run before the bubble is erased or dropped.
    RunFrames(5);
    if (c.cause == EraseType::Drop) {
      bubble->PlayDropAnim(0, 0.0f);
    } else {
      // A grant of zero or more in the table also means that the request is accepted.
      EXPECT_EQ(bubble->CheckCanErased(c.cause, 1, 0.0f), c.granted >= 0);
    }
    RunSeconds(0.1);
    if (c.granted < 0) {
      EXPECT_TRUE(granting.grants.empty());
    } else {
      ASSERT_EQ(granting.grants.size(), 1u);
      EXPECT_EQ(granting.grants[0].count, c.granted);
      EXPECT_FLOAT_EQ(granting.grants[0].position.x, 0.8f);
      EXPECT_FLOAT_EQ(granting.grants[0].position.y, -1.25f);
      EXPECT_TRUE(AnimatorOf(bubble)->IsInState("add_step_explo"));
    }
    RunSeconds(3.1);
    EXPECT_EQ(granting.grants.size(), c.granted < 0 ? 0u : 1u) << "granted once";
    // A refused bubble is still on the board, so it is recycled by hand for the Parked check to
    // hold. The others have parked themselves by now.
    if (c.granted < 0 && c.cause != EraseType::Drop) bubble->RecycleBubble();
    EXPECT_TRUE(Parked(bubble, "add step"));
  }
}

TEST_F(StepTypeTest, ACopyTakenAgainCountsFromFiveAndKeepsNoOldRewrite) {
  _TypeStepController* first = MakeStep();
  first->ChangeStepCnt();
  first->ChangeStepCnt();
  first->RecycleBubble();  // before its rewrites run
  _TypeStepController* again = MakeStep();
  ASSERT_EQ(again, first);
  EXPECT_EQ(again->StepCnt(), 5);
  // Six frames go past the five-frame delay of both rewrites left from the first use.
  RunFrames(6);
  EXPECT_EQ(Text(again), "+5");
}

TEST_F(StepTypeTest, WithoutLevelPlayAnEraseGrantsNothingAndStillEnds) {
  // The erase must not depend on a receiver: without granting installed it still plays to its end
  // and parks the bubble.
  BoardPlay::Uninstall(&granting);
  _TypeStepController* bubble = MakeStep();
  ASSERT_TRUE(bubble->CheckCanErased(EraseType::Hit, 0, 0.0f));
  RunSeconds(3.2);
  EXPECT_TRUE(Parked(bubble, "add step"));
  EXPECT_TRUE(granting.grants.empty());
}

} // namespace
} // namespace Test_Version
