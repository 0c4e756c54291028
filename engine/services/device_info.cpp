/*
 * Answers each question with the value set by a caller if there is one, and otherwise from the
 * system: uname for model and system, the locale variables for the language. These answers aren't
 * cached, so each call asks again. Only the identifier is written to the preference store, which
 * makes it last beyond the process state.
 */
#include "engine/services/device_info.hpp"

#include <sys/utsname.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <string_view>
#include <utility>

#include "engine/core/static_reset.hpp"
#include "engine/prefs/player_prefs.hpp"

namespace engine {
namespace {

struct DeviceState {
  // An optional tells "not set" from "set to empty"; an empty value that was set is returned as it
  // is.
  std::optional<std::string> model;
  std::optional<std::string> os;
  std::optional<std::string> language;
  std::optional<std::string> id;
};

DeviceState& State() { return ProcessStatic<DeviceInfo, DeviceState>(); }

std::optional<utsname> Uname() {
  utsname u{};
  if (uname(&u) != 0) return std::nullopt;
  return u;
}

// Compares the first two characters only, in lower case: "de_DE.UTF-8" gives "de" and so "German",
// while "C" and "POSIX" match no entry.
std::string LanguageOf(std::string_view locale) {
  struct Entry {
    std::string_view code;
    const char* name;
  };
  static constexpr Entry kLanguages[] = {
      {"en", "English"},  {"zh", "Chinese"},    {"ja", "Japanese"}, {"ko", "Korean"},   {"fr", "French"},
      {"de", "German"},   {"es", "Spanish"},    {"pt", "Portuguese"}, {"it", "Italian"}, {"ru", "Russian"},
      {"nl", "Dutch"},    {"pl", "Polish"},     {"tr", "Turkish"},  {"ar", "Arabic"},   {"th", "Thai"},
      {"vi", "Vietnamese"}, {"id", "Indonesian"}, {"sv", "Swedish"}, {"da", "Danish"}, {"fi", "Finnish"},
  };
  const std::string_view code = locale.substr(0, 2);
  for (const Entry& e : kLanguages) {
    if (e.code == code) return e.name;
  }
  return "Unknown";
}

// 32 hex digits of 4 bits each, so 128 random bits.
std::string NewIdentifier() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id(32, '0');
  for (char& c : id) c = kHex[digit(device)];
  return id;
}

} // namespace

std::string DeviceInfo::deviceModel() {
  if (State().model) return *State().model;
  const std::optional<utsname> u = Uname();
  return u ? std::string("Desktop ") + u->machine : "Desktop";
}

std::string DeviceInfo::operatingSystem() {
  if (State().os) return *State().os;
  const std::optional<utsname> u = Uname();
  return u ? std::string(u->sysname) + " " + u->release : "Unknown";
}

std::string DeviceInfo::systemLanguage() {
  if (State().language) return *State().language;
  // In POSIX order of precedence. The first variable that isn't empty decides, even when its
  // language is unknown: LC_ALL=C with LANG=fr_FR gives "Unknown".
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') return LanguageOf(value);
  }
  return "Unknown";
}

std::string DeviceInfo::deviceUniqueIdentifier() {
  DeviceState& s = State();
  if (s.id) return *s.id;
  std::string id = PlayerPrefs::GetString(kUniqueIdentifierKey);
  // An empty stored value counts as none. A value set by SetDeviceUniqueIdentifier has returned
  // above, so it never reaches the store.
  if (id.empty()) {
    id = NewIdentifier();
    PlayerPrefs::SetString(kUniqueIdentifierKey, id);
  }
  return id;
}

void DeviceInfo::SetDeviceModel(std::string model) { State().model = std::move(model); }
void DeviceInfo::SetOperatingSystem(std::string os) { State().os = std::move(os); }
void DeviceInfo::SetSystemLanguage(std::string language) { State().language = std::move(language); }
void DeviceInfo::SetDeviceUniqueIdentifier(std::string id) { State().id = std::move(id); }

void DeviceInfo::Reset() { State() = DeviceState{}; }

} // namespace engine
