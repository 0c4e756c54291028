#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/services/rating_provider.hpp"

// Asks the player now and then to rate the game in the store's rating dialog: at most once a
// day and three times a calendar year, and never again once they refused, rated or chose to
// send feedback. The state lives in the preference store, so the limits hold across runs.
class QORVStoreReview final {
 public:
  enum class UserAction { Refuse = 0, Postpone = 1, Feedback = 2, Rate = 3 };

  // The texts of the dialog; "{0}" in the defaults became the product name.
  struct DialogContent {
    std::string title;
    std::string message;
    std::string lowRatingMessage;
    std::string highRatingMessage;
    std::string notNow;
    std::string dontAskAgain;
    std::string rateNow;
    std::string cancel;
    std::string sendFeedback;

    static DialogContent Default(const std::string& productName);
  };

  static constexpr const char* kDialogObjectName = "MobileNativeRatingDialog";
  static constexpr int Rating_Protect_Year_Max = 3;

  QORVStoreReview() = delete;

  // The saved state; loaded from the store on first use.
  static int Rating_Status();
  static const std::string& Rating_Protect_Day_Str();
  static const std::string& Rating_Protect_Year_Str();
  static int Rating_Protect_Year_Count();

  // False for ever after DisableRatingRequest; else at most once a local day and
  // Rating_Protect_Year_Max times a local calendar year. The first check in a new year
  // restarts the year's count.
  static bool CanRequestRating();
  // Shows the dialog (nullopt: the default texts for the configured product name) and counts
  // the request for today and this year. The callback gets the player's answer on a later
  // frame; a dialog that could not be shown answers Postpone.
  static void RequestRating(const std::optional<DialogContent>& content, std::function<void(UserAction)> callback);
  static void DisableRatingRequest();

  static UserAction ActionOf(engine::RatingAnswer answer);
};
