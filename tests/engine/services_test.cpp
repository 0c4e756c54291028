/*
 * Drives haptics, the rating dialog, attribution and the screen cut-out through their facades,
 * with either the default providers or ones that the test installs. Answers are collected in local
 * variables and compared before and after frames are run, which tells an answer given at once from
 * one that waits for the frame loop. Providers and recorders are process-wide and stay in place
 * between the calls of a test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/loop/main_thread_dispatcher.hpp"
#include "engine/services/attribution.hpp"
#include "engine/services/haptics.hpp"
#include "engine/services/rating_dialog.hpp"
#include "engine/services/screen_cutout.hpp"
#include "engine/services/threaded_cutout_provider.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ServicesTest : public EngineTest {};

TEST_F(ServicesTest, HapticsReachTheRecorderOnlyWhileSwitchedOn) {
  Haptics::Light();
  Haptics::Medium();
  Haptics::Medium();
  Haptics::Continuous(0.4f, 0.7f, 1.5f);
  Haptics::SetEnabled(false);
  // Calls made while switched off leave no trace: the last continuous values below are still 0.4,
  // 0.7 and 1.5.
  Haptics::Light();
  Haptics::Continuous(1.0f, 1.0f, 9.0f);

  const RecordingHaptics& r = Haptics::recorder();
  EXPECT_EQ(r.lightCount(), 1);
  EXPECT_EQ(r.mediumCount(), 2);
  EXPECT_EQ(r.continuousCount(), 1);
  EXPECT_FLOAT_EQ(r.lastContinuous().intensity, 0.4f);
  EXPECT_FLOAT_EQ(r.lastContinuous().sharpness, 0.7f);
  EXPECT_FLOAT_EQ(r.lastContinuous().duration, 1.5f);

  // The reset switches haptics on again and clears the counts; the recorder is fetched anew
  // afterwards instead of going through r.
  ResetProcessState();
  EXPECT_TRUE(Haptics::enabled());
  EXPECT_EQ(Haptics::recorder().lightCount(), 0);
}

TEST_F(ServicesTest, RatingDialogAnswersTheScriptedAnswerOnceOnTheNextFrame) {
  for (RatingAnswer a : {RatingAnswer::Later, RatingAnswer::Rated, RatingAnswer::Never, RatingAnswer::Failed}) {
    SCOPED_TRACE(ToString(a));
    if (a != RatingAnswer::Later) RatingDialog::SetNextAnswer(a);  // Later is the default
    std::vector<RatingAnswer> answers;
    RatingDialog::Show([&](RatingAnswer answer) { answers.push_back(answer); });
    // Show must return before the callback runs.
    EXPECT_THAT(answers, IsEmpty());
    // The second frame would reveal an answer that is given twice.
    RunFrames(2);
    EXPECT_THAT(answers, ElementsAre(a));
  }
  EXPECT_EQ(RatingDialog::scripted().shownCount(), 4);
}

// Keeps the callbacks so the test decides when attribution reports.
class ManualAttributionProvider final : public AttributionProvider {
 public:
  // The pointers lead to variables of the test, which are not owned here and must outlive the call
  // to Start.
  explicit ManualAttributionProvider(std::function<void()>* ready, std::function<void(bool)>* hide)
      : ready_(ready), hide_(hide) {}
  void Start(std::function<void()> onReady, std::function<void(bool)> onHide) override {
    *ready_ = std::move(onReady);
    *hide_ = std::move(onHide);
  }

 private:
  std::function<void()>* ready_;
  std::function<void(bool)>* hide_;
};

TEST_F(ServicesTest, AttributionReportsReadyAndHideToItsSubscribers) {
  // The stand-in is ready at once.
  int readyCalls = 0;
  // The provider is already ready, so the callback runs inside this call.
  Attribution::OnReady([&] { ++readyCalls; });
  EXPECT_EQ(readyCalls, 1);

  std::function<void()> reportReady;
  std::function<void(bool)> reportHide;
  Attribution::SetProvider(std::make_unique<ManualAttributionProvider>(&reportReady, &reportHide));
  // A new provider starts out not ready, whatever the one before it had reported.
  EXPECT_FALSE(Attribution::IsReady());
  Attribution::OnReady([&] { ++readyCalls; });
  std::vector<bool> hides;
  Attribution::OnHide([&](bool hidden) { hides.push_back(hidden); });
  EXPECT_EQ(readyCalls, 1);

  reportReady();
  // The repeated report is ignored. The count goes from 1 to 2, so the subscriber served before
  // the swap is not called again either.
  reportReady();
  EXPECT_EQ(readyCalls, 2);
  EXPECT_TRUE(Attribution::IsReady());
  reportHide(true);
  reportHide(false);
  EXPECT_THAT(hides, ElementsAre(true, false));

  // Reports of a provider that was replaced count no more.
  Attribution::SetProvider(nullptr);
  // The test holds its own copy of the callback, so it can still be called after the provider is
  // gone.
  reportHide(true);
  EXPECT_THAT(hides, ElementsAre(true, false));
}

TEST_F(ServicesTest, CutoutReportFromAnotherThreadReachesTheMainThroughTheDispatcher) {
  struct Report {
    bool hasCutout = false;
    CutoutInsets insets;
    // The thread on which the provider called back; deliveredOn is the one that ran the posted
    // task.
    std::thread::id answeredOn;
    std::thread::id deliveredOn;
  };
  std::vector<Report> reports;
  // What the framework does: the answer is posted back before anyone reads it.
  auto request = [&] {
    ScreenCutout::Request([&](bool hasCutout, CutoutInsets insets) {
      Report r{hasCutout, insets, std::this_thread::get_id(), {}};
      // The report is copied into the task, as the callback's locals are gone when it runs. Only
      // the task touches the list, so the list needs no lock.
      MainThreadDispatcher::Post([&reports, r]() mutable {
        r.deliveredOn = std::this_thread::get_id();
        reports.push_back(r);
      });
    });
  };

  request();  // the desktop: no cut-out, answered on this thread
  RunFrames(1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].hasCutout);
  EXPECT_EQ(reports[0].insets, CutoutInsets{});

  const CutoutInsets notch{0.0f, 0.0f, 84.0f, 12.0f};
  auto threaded = std::make_unique<ThreadedCutoutProvider>(true, notch);
  ThreadedCutoutProvider* provider = threaded.get();
  ScreenCutout::SetProvider(std::move(threaded));
  request();
  // Waits until the worker has answered and posted. Without it, the frame below could run before
  // there is anything to deliver.
  provider->Join();
  ASSERT_EQ(reports.size(), 1u);  // posted, not yet delivered
  RunFrames(1);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_TRUE(reports[1].hasCutout);
  EXPECT_EQ(reports[1].insets, notch);
  EXPECT_NE(reports[1].answeredOn, std::this_thread::get_id());
  EXPECT_EQ(reports[1].deliveredOn, std::this_thread::get_id());
}

} // namespace
} // namespace engine::testing
