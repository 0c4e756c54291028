/*
 * Decides whether the player may be asked for a rating, shows the dialog and records the request.
 * The state is read from PlayerPrefs once, kept for the process and written back at each change.
 * Callers go through CanRequestRating first, because RequestRating checks no limit and relies on
 * that check to have moved the saved year on. The answer is only passed to the callback; stopping
 * further requests takes a call to DisableRatingRequest.
 */
#include "framework/services/qorv_store_review.hpp"

#include <utility>

#include "engine/core/static_reset.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/services/rating_dialog.hpp"
#include "engine/util/log.hpp"
#include "framework/misc/misc_settings.hpp"
#include "framework/time/qorv_time_utils.hpp"

using engine::PlayerPrefs;

namespace {

constexpr const char* kStatusKey = "Rating_Status";
constexpr const char* kDayKey = "Rating_Protect_Day_Str";
constexpr const char* kYearKey = "Rating_Protect_Year_Str";
constexpr const char* kYearCountKey = "Rating_Protect_Year_Count";

// Copy in memory of the four saved values, plus the callback awaiting an answer, which is not
// saved.
struct ReviewState {
  bool loaded = false;
  int status = 0;
  std::string day;
  std::string year;
  int yearCount = 0;
  std::function<void(QORVStoreReview::UserAction)> customBehaviour;
};

struct ReviewTag {};

ReviewState& Loaded() {
  ReviewState& s = engine::ProcessStatic<ReviewTag, ReviewState>();
  // The stored values are read on the first call only, so code that changes a field must also
  // write its key, as the methods below do.
  if (!s.loaded) {
    s.status = PlayerPrefs::GetInt(kStatusKey, 0);
    s.day = PlayerPrefs::GetString(kDayKey, "");
    s.year = PlayerPrefs::GetString(kYearKey, "");
    s.yearCount = PlayerPrefs::GetInt(kYearCountKey, 0);
    s.loaded = true;
  }
  return s;
}

// Replaces the first "{0}" only and returns text without one unchanged. In "Rate {0}" the mark is
// found at index 5 and its 3 characters give way to the name.
std::string Format(std::string text, const std::string& productName) {
  const std::string::size_type at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, productName);
  return text;
}

} // namespace

QORVStoreReview::DialogContent QORVStoreReview::DialogContent::Default(const std::string& productName) {
  DialogContent c;
  c.title = Format("Rate {0}", productName);
  c.message = Format("Like {0} ?", productName);
  c.lowRatingMessage = ": (    Any feedback to improve this game?";
  c.highRatingMessage = "Awesome! Let's do it!";
  c.notNow = "Not Now";
  c.dontAskAgain = "Don't Ask Again";
  c.rateNow = "Rate Now!";
  c.cancel = "Cancel";
  c.sendFeedback = "Send Feedback";
  return c;
}

int QORVStoreReview::Rating_Status() { return Loaded().status; }
// Refers to the live state, so the text changes when RequestRating stores a new day; copy it to
// keep the old value.
const std::string& QORVStoreReview::Rating_Protect_Day_Str() { return Loaded().day; }
const std::string& QORVStoreReview::Rating_Protect_Year_Str() { return Loaded().year; }
int QORVStoreReview::Rating_Protect_Year_Count() { return Loaded().yearCount; }

bool QORVStoreReview::CanRequestRating() {
  ReviewState& s = Loaded();
  if (s.status == 1) return false;
  const std::string year = QORV::TimeUtils::GetYearStrVelmo();
  // Within the saved year both limits apply: with a count of 2 and another day saved the answer is
  // true, with a count of 3 it is false on any day.
  if (year == s.year) {
    if (s.yearCount >= Rating_Protect_Year_Max) return false;
    return s.day != QORV::TimeUtils::GetDateStrVelmo();
  }
  // A different year needs no day test, as the last request cannot have been today. The reset is
  // saved here because RequestRating adds to the count without looking at the year.
  s.year = year;
  s.yearCount = 0;
  PlayerPrefs::SetString(kYearKey, s.year);
  PlayerPrefs::SetInt(kYearCountKey, s.yearCount);
  return true;
}

void QORVStoreReview::RequestRating(const std::optional<DialogContent>& content,
                                    std::function<void(UserAction)> callback) {
  ReviewState& s = Loaded();
  s.customBehaviour = std::move(callback);
  const DialogContent texts =
      content ? *content : DialogContent::Default(QORV::MiscSettings::Current().productName);
  engine::Log::Info(std::string(kDialogObjectName) + ": \"" + texts.title + "\" " + texts.message);
  engine::RatingDialog::Show([](engine::RatingAnswer answer) {
    // The callback in place when the answer comes: a later request replaces an earlier one's.
    ReviewState& state = Loaded();
    if (state.customBehaviour) state.customBehaviour(ActionOf(answer));
  });
  // Counted when asked, not when answered, so a postponed or failed dialog also uses up today and
  // one of the year's requests.
  s.day = QORV::TimeUtils::GetDateStrVelmo();
  s.yearCount += 1;
  PlayerPrefs::SetString(kDayKey, s.day);
  PlayerPrefs::SetInt(kYearCountKey, s.yearCount);
}

void QORVStoreReview::DisableRatingRequest() {
  ReviewState& s = Loaded();
  // Status 1 is tested before the year and day, and no method here sets it back.
  s.status = 1;
  PlayerPrefs::SetInt(kStatusKey, s.status);
}

QORVStoreReview::UserAction QORVStoreReview::ActionOf(engine::RatingAnswer answer) {
  switch (answer) {
    case engine::RatingAnswer::Rated: return UserAction::Rate;
    case engine::RatingAnswer::Never: return UserAction::Refuse;
    case engine::RatingAnswer::Feedback: return UserAction::Feedback;
    case engine::RatingAnswer::Later: return UserAction::Postpone;
    // Failed leaves the switch to share the warning and the Postpone answer below.
    case engine::RatingAnswer::Failed: break;
  }
  engine::Log::Warning("The rating dialog could not be shown; the request counts as put off");
  return UserAction::Postpone;
}
