/*
 * Checks when the player may be asked for a rating, what each answer leads to, and the mail,
 * support id and text helpers of MiscUtils. QORVStoreReview keeps its limits in PlayerPrefs,
 * MiscUtils::TryRateUS asks under the same limits, and MiscUtils::RatingCallback acts on an
 * answer. The fixture sets the zone and clock and runs on a headless backend, so an answer arrives
 * when a test steps a frame, and opened links land in a recording launcher. Restart carries the
 * store file and the clock over.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/static_reset.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/device_info.hpp"
#include "engine/services/rating_dialog.hpp"
#include "engine/services/url.hpp"
#include "engine/services/url_launcher.hpp"
#include "engine/time/clock.hpp"
#include "engine/util/log.hpp"
#include "framework/misc/misc_settings.hpp"
#include "framework/misc/misc_utils.hpp"
#include "framework/services/qorv_store_review.hpp"
#include "tests/support/temp_path.hpp"
#include "tests/support/wall_clock_fixture.hpp"

namespace {

using engine::PlayerPrefs;
using engine::RatingAnswer;
using QORV::MiscSettings;
using QORV::MiscUtils;
using Action = QORVStoreReview::UserAction;

// A fresh process in a zone 8 hours ahead of UTC, the store kept in a file so a test can
// restart the process and reload it, and links recorded instead of opened.
class StoreReviewTest : public WallClockFixture {
 protected:
  void SetUp() override {
    engine::ResetProcessState();
    WallClockFixture::SetUp();
    // In this form of zone name the number is what must be added to local time to reach UTC, so -8
    // lies 8 hours ahead of it.
    SetZone("CST-8");
    file_ = TestTempPath("store_review_", ".json");
    std::filesystem::remove(file_);
    StartProcess();
    SetLocalNow(2026, 6, 10, 12);
  }
  void TearDown() override {
    engine::ResetProcessState();
    engine::FrameLoop::SetBackend(nullptr);
    WallClockFixture::TearDown();
    std::filesystem::remove(file_);
  }

  // Sets up again what a reset drops, so a test that goes on after ResetProcessState needs it: the
  // clock, the frame backend, the store and the launcher.
  void StartProcess() {
    engine::WallClock::Set(clock_);
    engine::FrameLoop::SetBackend(std::make_unique<engine::HeadlessBackend>());
    PlayerPrefs::Open(file_);
    auto launcher = std::make_unique<engine::RecordingUrlLauncher>();
    // Taken before the move, which leaves the local pointer empty. Each start makes a new
    // launcher, so links opened before a restart are no longer listed.
    launcher_ = launcher.get();
    engine::Url::SetLauncher(std::move(launcher));
  }
  // As after an application restart: every static back to start-up, the same file reopened.
  void Restart() {
    engine::ResetProcessState();
    StartProcess();
  }
  void SetLocalNow(int year, int month, int day, int hour, int minute = 0) {
    // FromLocal gives seconds, while the clock is set in milliseconds.
    SetNowMillis(engine::WallClock::FromLocal({year, month, day, hour, minute, 0}) * 1000);
  }
  // The dialog answers on a later frame, never inside the request.
  static void Answer() { engine::FrameLoop::Step(); }

  std::vector<std::string> OpenedLinks() const {
    std::vector<std::string> links;
    // A launch is recorded as a command line, {"xdg-open", link}, so the link is at index 1.
    for (const auto& args : launcher_->launches()) links.push_back(args.at(1));
    return links;
  }

  std::filesystem::path file_;
  engine::RecordingUrlLauncher* launcher_ = nullptr;  // owned by engine::Url
};

// The whole life of the limits: once a local day, three times a local year, across restarts,
// with the year's count restarting on the first check of a new year.
TEST_F(StoreReviewTest, AsksAtMostOnceADayAndThreeTimesAYearAcrossRestarts) {
  std::vector<Action> answers;
  auto request = [&] { QORVStoreReview::RequestRating(std::nullopt, [&](Action a) { answers.push_back(a); }); };

  ASSERT_TRUE(QORVStoreReview::CanRequestRating());
  request();
  EXPECT_TRUE(answers.empty()) << "answered inside the request";
  Answer();
  // No answer was scripted, and the dialog's default comes out as Postpone.
  EXPECT_EQ(answers, std::vector<Action>{Action::Postpone});
  const nlohmann::ordered_json afterFirst = PlayerPrefs::Snapshot();
  EXPECT_EQ(afterFirst.value("Rating_Protect_Day_Str", ""), "20260610");
  EXPECT_EQ(afterFirst.value("Rating_Protect_Year_Str", ""), "2026");
  EXPECT_EQ(afterFirst.value("Rating_Protect_Year_Count", -1), 1);
  // Postpone uses up the day and one of the year's three requests, but leaves no Rating_Status,
  // the key that would end the requests for good.
  EXPECT_FALSE(afterFirst.contains("Rating_Status"));

  // Same local day, late evening and after a restart: no second dialog.
  SetLocalNow(2026, 6, 10, 23, 59);
  EXPECT_FALSE(QORVStoreReview::CanRequestRating());
  Restart();
  EXPECT_FALSE(QORVStoreReview::CanRequestRating());

  // Just past local midnight, still the 10th in UTC: a new day all the same.
  SetNowMillis(engine::WallClock::FromLocal({2026, 6, 11, 0, 30, 0}) * 1000);
  ASSERT_TRUE(QORVStoreReview::CanRequestRating());
  request();
  Answer();
  // Nearly three months on, the day limit plays no part; this third request uses up the year.
  SetLocalNow(2026, 9, 1, 9);
  ASSERT_TRUE(QORVStoreReview::CanRequestRating());
  request();
  Answer();
  EXPECT_EQ(QORVStoreReview::Rating_Protect_Year_Count(), 3);

  // Three this year: none for the rest of it, restart or not.
  SetLocalNow(2026, 12, 31, 23, 59);
  EXPECT_FALSE(QORVStoreReview::CanRequestRating());
  Restart();
  EXPECT_FALSE(QORVStoreReview::CanRequestRating());

  SetLocalNow(2027, 1, 1, 0, 1);
  Restart();
  // The check itself writes: finding a stored year other than 2027, it saves the new year and a
  // count of 0 before any request is made.
  EXPECT_TRUE(QORVStoreReview::CanRequestRating());
  EXPECT_EQ(PlayerPrefs::GetString("Rating_Protect_Year_Str"), "2027");
  EXPECT_EQ(PlayerPrefs::GetInt("Rating_Protect_Year_Count", -1), 0);
  EXPECT_EQ(answers.size(), 3u);
}

// Rate, Feedback and Refuse end the requests for ever; each follow-up opens what it should.
TEST_F(StoreReviewTest, AnswersOtherThanPostponeEndTheRequestsForEver) {
  struct Case {
    RatingAnswer answer;
    // Beginnings of the expected links, in order; an empty list means nothing may be opened.
    std::vector<std::string> linkStarts;
  };
  const std::vector<Case> cases = {
      {RatingAnswer::Rated, {"https://store.example.com/apps/details?id=com.example.bubbleshooter"}},
      {RatingAnswer::Feedback, {"mailto:support@example.com?subject="}},
      {RatingAnswer::Never, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::ToString(c.answer));
    // The file goes before Restart opens it again, or the Rating_Status of the previous row would
    // refuse this one.
    std::filesystem::remove(file_);
    Restart();
    SetLocalNow(2026, 6, 10, 12);
    engine::RatingDialog::SetNextAnswer(c.answer);

    ASSERT_TRUE(MiscUtils::TryRateUS());
    // A true result from TryRateUS means that a request was made; the link has to wait for the
    // answer on the next frame.
    EXPECT_TRUE(OpenedLinks().empty());
    Answer();
    const std::vector<std::string> links = OpenedLinks();
    // Must end the test on a mismatch, as the loop below uses one index for both lists.
    ASSERT_EQ(links.size(), c.linkStarts.size());
    for (std::size_t i = 0; i < links.size(); ++i) EXPECT_EQ(links[i].rfind(c.linkStarts[i], 0), 0u) << links[i];
    EXPECT_EQ(PlayerPrefs::GetInt("Rating_Status"), 1);

    // By 2028 neither the day's nor the year's limit applies any more, so a refusal can come from
    // the stored Rating_Status alone.
    SetLocalNow(2028, 3, 1, 12);
    Restart();
    EXPECT_FALSE(QORVStoreReview::CanRequestRating());
    EXPECT_FALSE(MiscUtils::TryRateUS());
    // Counted since the restart, so 0 shows that the refused TryRateUS brought up no dialog.
    EXPECT_EQ(engine::RatingDialog::scripted().shownCount(), 0);
  }
}

TEST_F(StoreReviewTest, PostponeAsksAgainTheNextDayAndAFailedDialogCountsAsPostponed) {
  for (RatingAnswer answer : {RatingAnswer::Later, RatingAnswer::Failed}) {
    SCOPED_TRACE(engine::ToString(answer));
    std::filesystem::remove(file_);
    Restart();
    engine::Log::SetStderrEnabled(false);
    SetLocalNow(2026, 6, 10, 12);
    engine::RatingDialog::SetNextAnswer(answer);
    ASSERT_TRUE(MiscUtils::TryRateUS());
    Answer();
    // A second try on the same day is refused after a failed dialog too, since the request has
    // already used up the day.
    EXPECT_FALSE(MiscUtils::TryRateUS());
    EXPECT_TRUE(OpenedLinks().empty());
    EXPECT_EQ(QORVStoreReview::Rating_Status(), 0);
    SetLocalNow(2026, 6, 11, 8);
    EXPECT_TRUE(MiscUtils::TryRateUS());
    engine::Log::SetStderrEnabled(true);
  }
}

TEST_F(StoreReviewTest, RateOnIosOpensTheWriteReviewLink) {
  MiscSettings::Current().storePlatform = QORV::StorePlatform::IOS;
  MiscSettings::Current().iosAppId = "123456";
  // Called directly, without a dialog, so the refusal checked below shows that the callback itself
  // ends the requests.
  MiscUtils::RatingCallback(Action::Rate);
  EXPECT_EQ(OpenedLinks(), std::vector<std::string>{"https://apps.example.com/app/id123456?action=write-review"});
  EXPECT_FALSE(QORVStoreReview::CanRequestRating());
}

TEST_F(StoreReviewTest, FeedbackMailLinkIsEscapedLoggedAndSetsTheSupportId) {
  // The space and the plus must show up in the subject as %20 and %2B, since a bare plus may be
  // read as a space.
  MiscSettings::Current().productName = "Bubble Pop+";
  engine::DeviceInfo::SetDeviceModel("Desk 1");
  engine::DeviceInfo::SetOperatingSystem("Linux 6.1");
  engine::DeviceInfo::SetSystemLanguage("English");
  engine::DeviceInfo::SetDeviceUniqueIdentifier("a1b2c3d4e5");
  engine::Log::Capture log;

  MiscUtils::SendEmail("help@example.com");

  const std::string expected =
      "mailto:help@example.com?subject=Feedback%2FSuggestion%2FBubble%20Pop%2B&body="
      "Please%20Enter%20your%20message%20here%0A%0A%0A%0A%0A~~~~~~~~%0A%0APlease%20Do%20Not%20Modify%20This"
      "%0A%0AModel%3A%20Desk%201%0A%0AOS%3A%20Linux%206.1%0A%0ALanguage%3A%20English%0A%0ASupport%20ID%3A%20a1b2c"
      "%0A%0A~~~~~~~~";
  ASSERT_EQ(launcher_->launches().size(), 1u);
  EXPECT_EQ(launcher_->launches()[0], (std::vector<std::string>{"xdg-open", expected}));
  EXPECT_TRUE(log.Contains(expected));
  // The last analytics line sets s_id to the first five characters of a1b2c3d4e5. It is compared
  // as parsed JSON, so the order of its keys doesn't matter.
  const auto& lines = engine::Analytics::desktop().lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(nlohmann::json::parse(lines.back()), (nlohmann::json{{"user_property", "s_id"}, {"value", "a1b2c"}}));
}

TEST_F(StoreReviewTest, SendEmailWithoutAddressWarnsAndUsesTheDefault) {
  engine::Log::Capture log;
  MiscUtils::SendEmail();
  // The warning has to name the address that is used instead.
  EXPECT_EQ(log.Count(engine::Log::Level::Warning, "support@example.com"), 1);
  ASSERT_EQ(OpenedLinks().size(), 1u);
  EXPECT_EQ(OpenedLinks()[0].rfind("mailto:support@example.com?subject=", 0), 0u);
}

TEST_F(StoreReviewTest, SupportIdIsTheIdentifiersFirstFiveCharacters) {
  struct Case {
    const char* id;
    const char* supportId;
  };
  // Identifiers of five characters or fewer come back whole, and an empty one gives an empty
  // support id.
  for (const Case& c : {Case{"abc", "abc"}, Case{"abcdefghi", "abcde"}, Case{"abcde", "abcde"}, Case{"", ""}}) {
    engine::DeviceInfo::SetDeviceUniqueIdentifier(c.id);
    EXPECT_EQ(MiscUtils::getSupportId(), c.supportId) << c.id;
  }
}

// Unset, the identifier is made once and kept, so the support id survives restarts.
TEST_F(StoreReviewTest, MadeIdentifierIsKeptAcrossRestarts) {
  const std::string id = engine::DeviceInfo::deviceUniqueIdentifier();
  // The test set no identifier, so one of 32 characters is made at this first read; it has to
  // reach the store for the restarted process to find it.
  EXPECT_EQ(id.size(), 32u);
  const std::string supportId = MiscUtils::getSupportId();
  EXPECT_EQ(supportId, id.substr(0, 5));
  Restart();
  EXPECT_EQ(engine::DeviceInfo::deviceUniqueIdentifier(), id);
  EXPECT_EQ(MiscUtils::getSupportId(), supportId);
}

// Escaping works on bytes, not characters: the last row holds a two-byte and a three-byte UTF-8
// character and gives five escapes, with capital hex digits. Two spaces in a row give two %20, not
// one.
TEST(MiscUtilsTextTest, EscapeKeepsUnreservedAndNeverWritesPlus) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"", ""},
      {"AZaz09-_.~", "AZaz09-_.~"},
      {"a b  c", "a%20b%20%20c"},
      {"1+1=2", "1%2B1%3D2"},
      {"a/b?c&d#e", "a%2Fb%3Fc%26d%23e"},
      {"line\nnext\t%", "line%0Anext%09%25"},
      {"\xC3\xA9\xE4\xB8\xAD", "%C3%A9%E4%B8%AD"},
  };
  for (const Case& c : cases) EXPECT_EQ(MiscUtils::myEscapeURL(c.in), c.out) << c.in;
}

// MD5 pads its input to whole 64-byte blocks with a marker byte and an 8-byte length. The
// 62-character row therefore needs a second block for the padding, and the 80-digit row needs one
// for its data already.
TEST(MiscUtilsTextTest, Md5MatchesTheReferenceVectors) {
  struct Case {
    std::string in;
    const char* digest;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      // 55 and 56 bytes: the last length that fits the first block and the first that doesn't.
      {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
      {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
  };
  for (const Case& c : cases) EXPECT_EQ(MiscUtils::MD5(c.in), c.digest) << c.in.size() << " bytes";
}

} // namespace
