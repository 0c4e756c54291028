/*
 * Opens a link by handing the program's name and the link to the launcher, and percent-encodes
 * text for use inside links. The launcher is never null, because SetLauncher puts a spawning one
 * in place of nullptr, so Open calls it unchecked.
 */
#include "engine/services/url.hpp"

#include <utility>
#include <vector>

#include "engine/core/static_reset.hpp"
#include "engine/services/spawn_url_launcher.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

struct UrlState {
  std::string program = "xdg-open";
  std::unique_ptr<UrlLauncher> launcher = std::make_unique<SpawnUrlLauncher>();
};

struct UrlTag {};

UrlState& State() { return ProcessStatic<UrlTag, UrlState>(); }

// Plain ASCII ranges: the locale plays no part, and bytes from 0x80 up are escaped.
bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

} // namespace

bool Url::Open(const std::string& url) {
  if (url.empty()) {
    Log::Error("Can't open an empty link");
    return false;
  }
  UrlState& s = State();
  return s.launcher->Launch({s.program, url});
}

std::string Url::Escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // char may be signed, and a negative value would give a negative index into kHex below. Byte
    // 0xC3 gives 12 and 3, so "%C3".
    const auto c = static_cast<unsigned char>(ch);
    if (Unreserved(c)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

void Url::SetProgram(std::string program) { State().program = std::move(program); }

const std::string& Url::program() { return State().program; }

void Url::SetLauncher(std::unique_ptr<UrlLauncher> launcher) {
  State().launcher = launcher ? std::move(launcher) : std::make_unique<SpawnUrlLauncher>();
}

void Url::Reset() { State() = UrlState{}; }

} // namespace engine
