#pragma once

#include <string>
#include <string_view>

#include "framework/services/qorv_store_review.hpp"

namespace QORV {

// The rating request with its follow-up, the feedback mail and a few text helpers. The
// addresses and store links come from MiscSettings::Current().
class MiscUtils final {
 public:
  MiscUtils() = delete;

  // Requests a rating when one may be requested now; whether it did.
  static bool TryRateUS();
  // Rate: the store page, Feedback: the feedback mail; both, and Refuse, end the requests for
  // ever. Postpone leaves them open.
  static void RatingCallback(QORVStoreReview::UserAction action);

  // To the default support address, with a warning line saying so.
  static void SendEmail();
  // Opens a mail to this address with the device's facts in the body, writes the link to the
  // log and sets the analytics user property "s_id" to the support id.
  static void SendEmail(const std::string& email);

  // Every byte but A-Z a-z 0-9 - _ . ~ as %XX (upper case); a blank as "%20", never "+".
  static std::string myEscapeURL(std::string_view url);
  // The first five characters of the device's identifier (all of a shorter one).
  static std::string getSupportId();
  // 32 lower-case hexadecimal digits.
  static std::string MD5(std::string_view input);
};

} // namespace QORV
