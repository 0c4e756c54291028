/*
 * Runs the rating flow, builds the feedback mail and hashes text. TryRateUS hands RatingCallback
 * to the review service, and the player's answer arrives there to open a store page, start a mail
 * or just end the requests. The mail path reads the shared settings and the device facts, escapes
 * subject and body, and opens a mailto link. MD5 stands apart from this and only formats the
 * digest computed by the local helper.
 */
#include "framework/misc/misc_utils.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/services/analytics.hpp"
#include "engine/services/device_info.hpp"
#include "engine/services/url.hpp"
#include "engine/util/log.hpp"
#include "framework/misc/misc_settings.hpp"

namespace QORV {
namespace {

// n must be 1 to 31: with 0 the right shift would be by 32, which is undefined for a 32-bit value.
// The shift table stays within 4 to 23.
std::uint32_t RotateLeft(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// RFC 1321, on whole 64-byte blocks of the padded message.
std::array<std::uint8_t, 16> Md5Digest(std::string_view input) {
  // Rotation for each of the 64 steps: four rounds of 16, each repeating its own four amounts.
  static constexpr std::array<int, 64> kShift = {
      7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
      4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
  static constexpr std::array<std::uint32_t, 64> kSine = {
      0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
      0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
      0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
      0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
      0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
      0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
      0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
      0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

  std::vector<std::uint8_t> message(input.begin(), input.end());
  // Taken from the input before padding, because the trailer records the message's own length: 3
  // bytes give 24 bits.
  const std::uint64_t bitLength = static_cast<std::uint64_t>(input.size()) * 8;
  // The marker byte is added even when the length already fits, then zeros leave exactly 8 bytes
  // for the length. A 3-byte input ends at 64 bytes; a 56-byte input has 57 after the marker, so
  // it grows to 128.
  message.push_back(0x80);
  while (message.size() % 64 != 56) message.push_back(0);
  // Low byte first, as MD5 requires; a big-endian length would change the digest.
  for (int i = 0; i < 8; ++i) message.push_back(static_cast<std::uint8_t>(bitLength >> (8 * i)));

  std::uint32_t a0 = 0x67452301, b0 = 0xefcdab89, c0 = 0x98badcfe, d0 = 0x10325476;
  for (std::size_t block = 0; block < message.size(); block += 64) {
    std::array<std::uint32_t, 16> m{};
    for (std::size_t i = 0; i < 16; ++i) {
      const std::uint8_t* p = &message[block + i * 4];
      // Built byte by byte, so the result does not depend on the machine's byte order: 61 62 63 80
      // in hex becomes 0x80636261.
      m[i] = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
             static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    }
    std::uint32_t a = a0, b = b0, c = c0, d = d0;
    for (std::size_t i = 0; i < 64; ++i) {
      std::uint32_t f = 0;
      // Index of the message word for this step. Each round visits all 16 words once in its own
      // order; in the second, i = 16 picks word 1 and i = 17 picks word 6.
      std::size_t g = 0;
      if (i < 16) {
        f = (b & c) | (~b & d);
        g = i;
      } else if (i < 32) {
        f = (d & b) | (~d & c);
        g = (5 * i + 1) % 16;
      } else if (i < 48) {
        f = b ^ c ^ d;
        g = (3 * i + 5) % 16;
      } else {
        f = c ^ (b | ~d);
        g = (7 * i) % 16;
      }
      // The order matters: d is saved before it is overwritten, c takes b before b changes, and a
      // keeps its old value until the sum has used it.
      const std::uint32_t next = d;
      d = c;
      c = b;
      b = b + RotateLeft(a + f + kSine[i] + m[g], kShift[i]);
      a = next;
    }
    // Adding onto the state the block started from chains the blocks together; unsigned overflow
    // wraps, as the algorithm needs.
    a0 += a;
    b0 += b;
    c0 += c;
    d0 += d;
  }
  std::array<std::uint8_t, 16> digest{};
  const std::array<std::uint32_t, 4> words = {a0, b0, c0, d0};
  for (std::size_t w = 0; w < 4; ++w) {
    // Low byte first again: a word 0x67452301 is written as 01 23 45 67.
    for (std::size_t i = 0; i < 4; ++i) digest[w * 4 + i] = static_cast<std::uint8_t>(words[w] >> (8 * i));
  }
  return digest;
}

} // namespace

bool MiscUtils::TryRateUS() {
  if (!QORVStoreReview::CanRequestRating()) return false;
  QORVStoreReview::RequestRating(std::nullopt, &MiscUtils::RatingCallback);
  return true;
}

void MiscUtils::RatingCallback(QORVStoreReview::UserAction action) {
  const MiscSettings& settings = MiscSettings::Current();
  switch (action) {
    case QORVStoreReview::UserAction::Rate:
      if (settings.storePlatform == StorePlatform::IOS) {
        engine::Url::Open(settings.iosAppLink + settings.iosAppId + "?action=write-review");
      } else {
        engine::Url::Open(settings.androidDetailsLink + settings.applicationIdentifier);
      }
      QORVStoreReview::DisableRatingRequest();
      break;
    case QORVStoreReview::UserAction::Feedback:
      SendEmail(settings.supportEmail);
      QORVStoreReview::DisableRatingRequest();
      break;
    case QORVStoreReview::UserAction::Refuse:
      QORVStoreReview::DisableRatingRequest();
      break;
    case QORVStoreReview::UserAction::Postpone:
      break;
  }
}

void MiscUtils::SendEmail() {
  const std::string& address = MiscSettings::Current().supportEmail;
  engine::Log::Warning("No support address given: the feedback mail goes to the default " + address);
  SendEmail(address);
}

void MiscUtils::SendEmail(const std::string& email) {
  const MiscSettings& settings = MiscSettings::Current();
  // Read once, so the mail body and the analytics property carry the same id.
  const std::string supportId = getSupportId();
  // Subject and body are escaped separately from the link, whose own ? and & must stay literal. An
  // unescaped & in the text would end the field early.
  const std::string subject = myEscapeURL("Feedback/Suggestion/" + settings.productName);
  const std::string body = myEscapeURL(
      "Please Enter your message here\n\n\n\n\n~~~~~~~~\n\nPlease Do Not Modify This\n\nModel: " +
      engine::DeviceInfo::deviceModel() + "\n\nOS: " + engine::DeviceInfo::operatingSystem() +
      "\n\nLanguage: " + engine::DeviceInfo::systemLanguage() + "\n\nSupport ID: " + supportId + "\n\n~~~~~~~~");
  const std::string link = "mailto:" + email + "?subject=" + subject + "&body=" + body;
  engine::Log::Info(link);
  engine::Url::Open(link);
  engine::Analytics::SetUserProperty("s_id", supportId);
}

std::string MiscUtils::myEscapeURL(std::string_view url) {
  // Blanks come out as "%20", never "+", which some mail clients would show as it stands.
  return engine::Url::Escape(url);
}

std::string MiscUtils::getSupportId() { return engine::DeviceInfo::deviceUniqueIdentifier().substr(0, 5); }

std::string MiscUtils::MD5(std::string_view input) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(32);
  for (std::uint8_t byte : Md5Digest(input)) {
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 0x0F]);
  }
  return out;
}

} // namespace QORV
