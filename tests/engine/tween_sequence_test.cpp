/*
 * Checks how a sequence places tweens, callbacks and gaps on one timeline and then drives them.
 * Each test builds a sequence, steps the frame loop at 60 frames a second, and compares positions
 * and a log of callbacks at chosen moments. The fixture's three transforms are moved linearly
 * along x, so a position tells how far a part has run. A recurring rule is that held tweens belong
 * to their sequence: they start when the timeline reaches them, and their kill callbacks run when
 * the sequence ends, not when their own part is over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;

class TweenSequenceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    a = GameObject::Create("a")->transform();
    b = GameObject::Create("b")->transform();
    c = GameObject::Create("c")->transform();
  }

  // The target x is absolute and the start is read when the move begins, so two moves of the same
  // object can be chained.
  static Tween* MoveX(Transform* t, float x, float duration) {
    return tween::DOLocalMove(t, {x, 0, 0}, duration)->SetEase(Ease::Linear);
  }
  static float X(const Transform* t) { return t->localPosition().x; }
  // Logs under a name what the tween's callbacks see.
  Tween* Logged(Tween* tween, const std::string& name) {
    // The name is copied into the callbacks because they run after this call has returned. They
    // write to the fixture's log, whose order the tests compare.
    return tween->OnStart([this, name] { log.push_back(name + " start"); })
        ->OnComplete([this, name] { log.push_back(name + " complete"); })
        ->OnKill([this, name] { log.push_back(name + " kill"); });
  }
  std::function<void()> Note(const std::string& line) {
    return [this, line] { log.push_back(line); };
  }

  Transform* a = nullptr;
  Transform* b = nullptr;
  Transform* c = nullptr;
  std::vector<std::string> log;
};

TEST_F(TweenSequenceTest, PlacesAppendJoinInsertIntervalAndCallback) {
  Sequence* sequence = tween::CreateSequence();
  sequence->Append(MoveX(a, 10, 0.5f))                                  // 0 .. 0.5
      ->Append(Logged(MoveX(b, 10, 0.5f), "b"))                         // 0.5 .. 1
      ->Join(MoveX(c, 10, 0.25f))                                       // 0.5 .. 0.75
      ->Insert(0.25f, tween::DOScale(a, 2.0f, 0.5f)->SetEase(Ease::Linear))  // 0.25 .. 0.75
      ->AppendInterval(0.5f)                                            // .. 1.5
      ->AppendCallback(Note("callback"));
  Logged(sequence, "sequence");
  EXPECT_FLOAT_EQ(sequence->duration(), 1.5f);

  // At 0.25 s the first move is halfway, and the scale inserted at that very moment is still at
  // its start value.
  RunFrames(15);
  EXPECT_NEAR(X(a), 5.0f, 1e-4);
  EXPECT_EQ(X(b), 0.0f);
  EXPECT_NEAR(a->localScale().x, 1.0f, 1e-4);
  // At 0.75 s the joined move of c is over, because it began together with b at 0.5 and not after
  // it.
  RunFrames(30);
  EXPECT_FLOAT_EQ(X(a), 10.0f);
  EXPECT_NEAR(X(b), 5.0f, 1e-4);
  EXPECT_FLOAT_EQ(X(c), 10.0f);
  EXPECT_FLOAT_EQ(a->localScale().x, 2.0f);
  // Frame 89 is the last one before the end at 1.5 s. b completed at 1.0 but has not been killed
  // yet.
  RunFrames(44);
  EXPECT_THAT(log, ElementsAre("sequence start", "b start", "b complete"));
  // The final frame runs the callback placed at the end, then kills what the sequence holds, and
  // then completes and kills the sequence itself.
  RunFrames(1);
  EXPECT_THAT(log, ElementsAre("sequence start", "b start", "b complete", "callback", "b kill", "sequence complete",
                               "sequence kill"));
  EXPECT_FALSE(sequence->IsActive());
}

TEST_F(TweenSequenceTest, DrivesItsTweensWhichReadTheirStartWhenReached) {
  tween::CreateSequence()->Append(MoveX(a, 10, 0.5f))->Append(MoveX(a, 20, 0.5f))->SetDelay(1.0f);
  RunFrames(59);
  EXPECT_EQ(X(a), 0.0f);  // nothing runs on its own during the sequence's delay
  // Frame 105 is 1.75 s: 1 s of delay, 0.5 s of the first move and half of the second. Had the
  // second read its start at creation, it would stand at 10 here, not 15.
  RunFrames(46);
  EXPECT_NEAR(X(a), 15.0f, 1e-4);  // the second move starts from 10, where the first left it
  RunFrames(15);
  EXPECT_FLOAT_EQ(X(a), 20.0f);
}

TEST_F(TweenSequenceTest, RestartLoopsRewindAndRunCallbacksEachLoop) {
  int atStart = 0;
  int atEnd = 0;
  Sequence* sequence = tween::CreateSequence();
  sequence->InsertCallback(0.0f, [&] { ++atStart; })
      ->Append(MoveX(a, 10, 0.5f))
      ->Append(MoveX(b, 10, 0.5f))
      ->AppendCallback([&] { ++atEnd; });
  Logged(sequence, "sequence")->SetLoops(3);
  // 1.25 s is a quarter second into the second loop, so the opening callback has run twice and the
  // closing one once.
  RunFrames(75);
  EXPECT_NEAR(X(a), 5.0f, 1e-4);
  EXPECT_EQ(X(b), 0.0f);  // back at its start until the loop reaches it
  EXPECT_EQ(atStart, 2);
  EXPECT_EQ(atEnd, 1);
  RunFrames(105);
  EXPECT_FLOAT_EQ(X(a), 10.0f);
  EXPECT_FLOAT_EQ(X(b), 10.0f);
  EXPECT_EQ(atStart, 3);
  EXPECT_EQ(atEnd, 3);
  // Start, complete and kill belong to the sequence as a whole, not to its loops, so they are
  // logged once although it ran three times.
  EXPECT_THAT(log, ElementsAre("sequence start", "sequence complete", "sequence kill"));
}

TEST_F(TweenSequenceTest, YoyoPlaysBackLatestFirstAndCallbacksOnlyForward) {
  int calls = 0;
  tween::CreateSequence()
      ->Append(MoveX(a, 10, 0.5f))
      ->Append(MoveX(b, 10, 0.5f))
      ->AppendCallback([&] { ++calls; })
      ->SetLoops(2, LoopType::Yoyo);
  RunFrames(60);
  EXPECT_FLOAT_EQ(X(a), 10.0f);
  EXPECT_NEAR(X(b), 10.0f, 1e-4);
  // The way back undoes the last part first: b returns between 1.0 and 1.5 s while a waits at 10,
  // then a returns in the final half second.
  RunFrames(15);
  EXPECT_FLOAT_EQ(X(a), 10.0f);
  EXPECT_NEAR(X(b), 5.0f, 1e-4);
  RunFrames(15);
  EXPECT_THAT((std::vector<float>{X(a), X(b)}), ElementsAre(FloatNear(10.0f, 1e-4), FloatNear(0.0f, 1e-4)));
  RunFrames(30);
  EXPECT_EQ(X(a), 0.0f);
  EXPECT_EQ(X(b), 0.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenSequenceTest, KillEndsWhatItHoldsAndCompletingRunsWhatIsLeft) {
  // One row per way of ending the sequence a quarter second in, while a is at 5 and b has not
  // begun.
  struct Case {
    bool complete;
    std::vector<std::string> expected;
    float bAtTheEnd;
  };
  // Without completing, b gets a kill but no start. With completing, the remaining parts run in
  // time order, including the callback at 2.0 s, which lies beyond both moves.
  const Case cases[] = {
      {false, {"sequence start", "a start", "a kill", "b kill", "sequence kill"}, 0.0f},
      {true,
       {"sequence start", "a start", "a complete", "b start", "b complete", "late callback", "a kill", "b kill",
        "sequence complete", "sequence kill"},
       10.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.complete);
    log.clear();
    a->SetLocalPosition({});
    b->SetLocalPosition({});
    GameObject* owner = GameObject::Create("owner");
    Sequence* sequence = tween::CreateSequence();
    sequence->Append(Logged(MoveX(a, 10, 0.5f), "a"))
        ->Append(Logged(MoveX(b, 10, 0.5f), "b"))
        ->InsertCallback(2.0f, Note("late callback"))
        ->SetTarget(owner);
    Logged(sequence, "sequence");
    RunFrames(15);
    // The sequence counts as one tween; the two moves it holds are not counted separately.
    EXPECT_EQ(tween::Kill(owner, k.complete), 1);
    // Runs past the sequence's natural end, to show that nothing more moves or logs after the
    // kill.
    RunFrames(120);
    EXPECT_EQ(log, k.expected);
    EXPECT_NEAR(X(a), k.complete ? 10.0f : 5.0f, 1e-4);
    EXPECT_EQ(X(b), k.bAtTheEnd);
  }
}

TEST_F(TweenSequenceTest, ADestroyedTargetEndsTheSequenceWhenItIsReached) {
  Log::Capture capture;
  // The object of a finished part may go: the rest plays on.
  int done = 0;
  Sequence* first = tween::CreateSequence();
  first->Append(MoveX(a, 10, 0.25f))->AppendInterval(0.25f)->AppendCallback([&] { ++done; });
  // Frame 20 is past a's move, which ended at frame 15, and inside the interval that lasts until
  // frame 30.
  RunFrames(20);
  Object::Destroy(a->gameObject());
  RunFrames(20);
  EXPECT_EQ(done, 1);

  // The object of a part still to play goes: the sequence dies there, without completing.
  Sequence* second = tween::CreateSequence();
  second->Append(MoveX(b, 10, 0.5f))->Append(MoveX(c, 10, 0.5f))->AppendCallback([&] { ++done; });
  Logged(second, "second");
  RunFrames(10);
  Object::Destroy(c->gameObject());
  // Frame 29 is the last one before c's part begins. The loss of c goes unnoticed until then, so
  // the sequence is still active.
  RunFrames(19);
  EXPECT_TRUE(second->IsActive());
  RunFrames(100);
  EXPECT_FLOAT_EQ(X(b), 10.0f);
  EXPECT_EQ(done, 1);
  EXPECT_THAT(log, ElementsAre("second start", "second kill"));
  EXPECT_EQ(capture.Count(Log::Level::Error), 0);  // an object going is no error
}

TEST_F(TweenSequenceTest, ACallbackMayKillItsOwnSequence) {
  Sequence* sequence = tween::CreateSequence();
  // With no length of their own, the three callbacks share time zero and run in the order added.
  // The kill in the second one stops the third and the move behind them.
  sequence->AppendCallback(Note("first"))
      ->AppendCallback([&] { sequence->Kill(); })
      ->AppendCallback(Note("never"))
      ->Append(MoveX(a, 10, 0.5f));
  Logged(sequence, "sequence");
  RunFrames(60);
  EXPECT_THAT(log, ElementsAre("sequence start", "first", "sequence kill"));
  EXPECT_EQ(X(a), 0.0f);
}

TEST_F(TweenSequenceTest, NestsSequences) {
  Sequence* inner = tween::CreateSequence();
  inner->Append(MoveX(a, 10, 0.5f))->SetLoops(2, LoopType::Yoyo);
  Sequence* outer = tween::CreateSequence();
  outer->Append(inner)->Append(MoveX(b, 10, 0.5f));
  // The inner sequence counts with its loops: 2 x 0.5 s, plus 0.5 s for the move of b.
  EXPECT_FLOAT_EQ(outer->duration(), 1.5f);
  RunFrames(45);
  EXPECT_NEAR(X(a), 5.0f, 1e-4);
  RunFrames(45);
  EXPECT_EQ(X(a), 0.0f);
  EXPECT_FLOAT_EQ(X(b), 10.0f);
  EXPECT_FALSE(inner->IsActive());
}

TEST_F(TweenSequenceTest, RefusesChangesOnceStartedAndControlOfNestedTweens) {
  Log::SetStderrEnabled(false);
  Log::Capture capture;
  Tween* started = MoveX(b, 10, 0.5f);
  Tween* nested = MoveX(a, 10, 0.5f);
  Sequence* sequence = tween::CreateSequence();
  sequence->Append(nested);
  // One frame is enough to start both the sequence and the free tween, which makes the two appends
  // below too late.
  RunFrames(1);
  sequence->Append(MoveX(c, 10, 0.5f));
  tween::CreateSequence()->Append(started);
  EXPECT_EQ(capture.Count(Log::Level::Error, "refused"), 2);
  EXPECT_FLOAT_EQ(sequence->duration(), 0.5f);

  // A held tween ignores a direct kill, as ending it would leave a hole in the timeline; it still
  // reaches 10 and ends with its sequence.
  nested->Kill();
  EXPECT_TRUE(nested->IsActive());
  EXPECT_EQ(tween::Kill(a), 0);  // filed tweens inside a sequence are the sequence's
  RunFrames(29);
  EXPECT_FLOAT_EQ(X(a), 10.0f);
  EXPECT_FLOAT_EQ(X(b), 10.0f);
  EXPECT_FALSE(nested->IsActive());
}

} // namespace
} // namespace engine::testing
