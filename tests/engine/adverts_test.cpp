/*
 * Drives the advert service through its static calls and checks when, and how often, the answer
 * callback runs. Most tests script an outcome, call Show, step frames with RunFrames and then look
 * at a vector the callback appends to, so early and repeated answers both show. The scripted
 * provider's call log tells what was requested. One test installs a provider that keeps the
 * callback, to cover answers that come much later or inside Show itself.
 */
#include "engine/services/adverts.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/time/time.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class AdvertsTest : public EngineTest {};

struct OutcomeCase {
  AdvertOutcome outcome;
  bool earned;
};

TEST_F(AdvertsTest, EachShownOutcomeAnswersExactlyOnceOnTheNextFrame) {
  // The reward is earned by Complete; Skip and Close still answer, but with false.
  for (OutcomeCase c : {OutcomeCase{AdvertOutcome::Complete, true}, OutcomeCase{AdvertOutcome::Skip, false},
                        OutcomeCase{AdvertOutcome::Close, false}}) {
    SCOPED_TRACE(ToString(c.outcome));
    Adverts::SetNextOutcome(c.outcome);
    ASSERT_TRUE(Adverts::IsReady("revive"));
    // A vector rather than a flag, so a repeated answer shows as a second element. The callback
    // holds it by reference, so it must outlive the frames run below.
    std::vector<bool> answers;
    Adverts::Show("revive", [&](bool earned) { answers.push_back(earned); });
    EXPECT_TRUE(answers.empty()) << "answered inside Show";
    RunFrames(1);
    EXPECT_THAT(answers, ElementsAre(c.earned));
    // Three more frames give a stray second answer time to arrive.
    RunFrames(3);
    EXPECT_EQ(answers.size(), 1u);
  }
  // Nothing clears the log between passes, so it holds one line for each outcome, in the order
  // they were scripted.
  EXPECT_THAT(Adverts::scripted().calls(),
              ElementsAre("rewarded revive complete", "rewarded revive skip", "rewarded revive close"));
}

TEST_F(AdvertsTest, NoAdvertReadyAnswersFalseAtOnceAndShowsNothing) {
  // With None there is no advert to wait for, so Show answers false before it returns instead of
  // on the next frame.
  Adverts::SetNextOutcome(AdvertOutcome::None);
  EXPECT_FALSE(Adverts::IsReady("coins"));
  std::vector<bool> answers;
  Adverts::Show("coins", [&](bool earned) { answers.push_back(earned); });
  EXPECT_THAT(answers, ElementsAre(false));
  RunFrames(2);
  EXPECT_THAT(answers, ElementsAre(false));
  EXPECT_TRUE(Adverts::scripted().calls().empty());

  // The outcome holds until set again, and Reset brings back Complete.
  EXPECT_FALSE(Adverts::IsReady("coins"));
  ResetProcessState();
  EXPECT_TRUE(Adverts::IsReady("coins"));
  EXPECT_EQ(Adverts::scripted().outcome(), AdvertOutcome::Complete);
}

// Calls Show from its Update once, and notes the frames of the call and of the answer.
class AdvertWatcher final : public Component {
 public:
  // Zero means "not yet"; the test asserts that the real frame number differs from it.
  std::int64_t shownIn = 0;
  std::int64_t answeredIn = 0;

 protected:
  void Update() override {
    // Without this guard the second Update would call Show again and move shownIn on, so the two
    // frames could no longer be compared.
    if (shownIn != 0) return;
    shownIn = Time::frameCount();
    Adverts::Show("chest", [this](bool) { answeredIn = Time::frameCount(); });
  }
};

TEST_F(AdvertsTest, ShownDuringAFrameAnswersInTheFollowingOne) {
  auto* watcher = GameObject::Create("watcher")->AddComponent<AdvertWatcher>();
  RunFrames(1);
  ASSERT_NE(watcher->shownIn, 0);
  // Still zero after a whole frame: the answer waits for the next frame, not just for the end of
  // this one.
  EXPECT_EQ(watcher->answeredIn, 0);
  RunFrames(1);
  EXPECT_EQ(watcher->answeredIn, watcher->shownIn + 1);
}

// Keeps the answer, like a panel the player closes later; may also answer inside Show.
class HeldAdvertProvider final : public AdvertProvider {
 public:
  // The number of times Show calls back before it returns: 0 acts as a panel left open, 2 as a
  // provider that answers twice.
  explicit HeldAdvertProvider(int answersInsideShow) : answersInsideShow_(answersInsideShow) {}
  std::function<void(AdvertOutcome)> held;

  bool IsReady(const std::string&) override { return true; }
  void Show(const std::string&, std::function<void(AdvertOutcome)> onClosed) override {
    for (int i = 0; i < answersInsideShow_; ++i) onClosed(AdvertOutcome::Complete);
    // Moved only after the loop, because a moved-from std::function can't be relied on to hold its
    // target.
    held = std::move(onClosed);
  }
  void ShowInterstitial(const std::string&) override {}
  void ShowBanner(const std::string&) override {}
  void HideBanner() override {}

 private:
  int answersInsideShow_;
};

TEST_F(AdvertsTest, ProviderAnswersAreHeldToOneAndNeverInsideShow) {
  Log::SetStderrEnabled(false);
  Log::Capture capture;

  // A panel closed later answers at once, in the call that closes it; a second close is dropped.
  auto later = std::make_unique<HeldAdvertProvider>(0);
  // Taken before the move gives the provider away, and used only while that provider is installed.
  HeldAdvertProvider* panel = later.get();
  Adverts::SetProvider(std::move(later));
  std::vector<bool> answers;
  Adverts::Show("revive", [&](bool earned) { answers.push_back(earned); });
  RunFrames(1);
  EXPECT_TRUE(answers.empty());
  panel->held(AdvertOutcome::Skip);
  EXPECT_THAT(answers, ElementsAre(false));
  panel->held(AdvertOutcome::Complete);
  // Another frame shows that the second close was dropped and not merely put off.
  RunFrames(1);
  EXPECT_THAT(answers, ElementsAre(false));
  EXPECT_EQ(capture.Count(Log::Level::Warning, "more than once"), 1);

  // A provider that answers twice inside Show: one answer, next frame.
  Adverts::SetProvider(std::make_unique<HeldAdvertProvider>(2));
  // Both parts share the vector, so the false from the first panel has to go before the next
  // check.
  answers.clear();
  Adverts::Show("revive", [&](bool earned) { answers.push_back(earned); });
  EXPECT_TRUE(answers.empty());
  RunFrames(2);
  EXPECT_THAT(answers, ElementsAre(true));

  Adverts::SetProvider(nullptr);
  // The scripted provider's outcome is untouched by the two providers that stood in its place.
  EXPECT_EQ(Adverts::scripted().outcome(), AdvertOutcome::Complete);
}

TEST_F(AdvertsTest, InterstitialsAndBannersAnswerAtOnce) {
  // These calls take no callback, so no frames are run: the log and the banner state must be right
  // as soon as each call returns.
  Adverts::ShowInterstitial("level_end");
  Adverts::ShowBanner("map");
  EXPECT_TRUE(Adverts::scripted().bannerShown());
  Adverts::HideBanner();
  EXPECT_FALSE(Adverts::scripted().bannerShown());
  EXPECT_THAT(Adverts::scripted().calls(), ElementsAre("interstitial level_end", "banner show map", "banner hide"));
}

} // namespace
} // namespace engine::testing
