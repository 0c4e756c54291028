#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/services/url_launcher.hpp"

namespace engine {

// Opens links (web pages, mailto:) with the desktop's opener, xdg-open unless set otherwise,
// given the link as one argument. Main thread only.
class Url final {
 public:
  Url() = delete;

  // Whether the opener could be started; an empty link is refused.
  static bool Open(const std::string& url);
  // Percent-encoding of each byte but the unreserved ones (A-Z a-z 0-9 - _ . ~); a space
  // becomes %20. For putting text into a link (a mail subject, a query value).
  static std::string Escape(std::string_view text);

  static void SetProgram(std::string program);
  static const std::string& program();
  // nullptr: back to spawning the program.
  static void SetLauncher(std::unique_ptr<UrlLauncher> launcher);
  static void Reset();
};

} // namespace engine
