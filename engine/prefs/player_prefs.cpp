#include "engine/prefs/player_prefs.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/util/log.hpp"
#include "engine/util/process_static.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Deeper values are refused while the file is parsed: copying, comparing and writing a value
// recurse once per level, and a value nested far enough would overflow the stack.
constexpr int kMaxDepth = 64;

std::optional<int> AsInt(const Json& value) {
  if (value.is_number_unsigned()) {
    auto n = value.get<std::uint64_t>();
    if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      return static_cast<int>(n);
    }
  } else if (value.is_number_integer()) {
    auto n = value.get<std::int64_t>();
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
      return static_cast<int>(n);
    }
  }
  return std::nullopt;
}

// A double beyond the float range has no float to read as.
bool IsFloat(const Json& value) {
  return value.is_number_float() && std::fabs(value.get<double>()) <= std::numeric_limits<float>::max();
}

bool Usable(const Json& value) { return AsInt(value).has_value() || IsFloat(value) || value.is_string(); }

std::string Describe(const Json& value) {
  if (value.is_number_integer()) {
    return "an integer out of the 32-bit range";
  }
  if (value.is_number_float()) {
    return "a number out of the float range";
  }
  return std::string("a value of type ") + value.type_name();
}

// The depth is checked as each object or array opens, so a refused file never becomes a
// value. Anything the JSON library throws (syntax, number overflow, ...) reaches the caller.
Json ParseStore(const std::string& text) {
  auto limitDepth = [](int depth, Json::parse_event_t event, Json&) {
    // depth counts the enclosing objects and arrays: 0 for the store itself.
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= kMaxDepth) {
      throw std::runtime_error("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    return true;
  };
  return Json::parse(text, limitDepth);
}

// The shortest decimal that reads back as the same float, so the file shows 0.1, not
// 0.10000000149011612. Written as a JSON float even when whole (1.0).
Json FloatJson(float value) {
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value);
  double shortest = 0.0;
  std::from_chars(text, result.ptr, shortest);
  if (static_cast<float>(shortest) != value) {
    shortest = static_cast<double>(value);
  }
  return Json(shortest);
}

enum class WriteResult { Written, Failed, Interrupted };

// Writes `text` to a temp file beside `file`, flushes it to the disk and renames it over
// `file`, so readers see the old or the new file, never a mix. On failure `error` says why
// and the old file stays as it was.

WriteResult WriteAtomically(const fs::path& file, const std::string& text, bool interrupt,
                            std::string& error) {
  fs::path temp = file;
  temp += ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + temp.string() + ": " + ErrnoText(errno);
    return WriteResult::Failed;
  }
  std::size_t total = interrupt ? text.size() / 2 : text.size();
  std::size_t done = 0;
  while (done < total) {
    ssize_t n = ::write(fd, text.data() + done, total - done);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      error = "cannot write " + temp.string() + ": " + ErrnoText(errno);
      ::close(fd);
      ::unlink(temp.c_str());
      return WriteResult::Failed;
    }
    done += static_cast<std::size_t>(n);
  }
  if (interrupt) {
    ::close(fd);
    return WriteResult::Interrupted;
  }
  if (::fsync(fd) != 0) {
    error = "cannot flush " + temp.string() + ": " + ErrnoText(errno);
    ::close(fd);
    ::unlink(temp.c_str());
    return WriteResult::Failed;
  }
  if (::close(fd) != 0) {
    error = "cannot close " + temp.string() + ": " + ErrnoText(errno);
    ::unlink(temp.c_str());
    return WriteResult::Failed;
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    error = "cannot replace " + file.string() + ": " + ErrnoText(errno);
    ::unlink(temp.c_str());
    return WriteResult::Failed;
  }
  // Makes the rename itself durable. Some file systems cannot sync a folder; the file's
  // content is safe either way, so that is not an error.
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return WriteResult::Written;
}

// A free name beside `file` for keeping a corrupt store: "<name>.corrupt-<unix seconds>",
// with ".<n>" added if that is taken (never replace an earlier one).
fs::path CorruptName(const fs::path& file) {
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
  fs::path base = file;
  base += ".corrupt-" + std::to_string(seconds);
  fs::path candidate = base;
  std::error_code ec;
  for (int n = 1; fs::exists(fs::symlink_status(candidate, ec)); ++n) {
    candidate = base;
    candidate += "." + std::to_string(n);
  }
  return candidate;
}

struct Store {
  Json data = Json::object();
  std::optional<fs::path> file;
  // Set when the file on disk could not be read or kept aside: writing would destroy it.
  bool writesBlocked = false;
  // Memory holds changes the file lacks (a write failed).
  bool unsaved = false;
  bool interruptNextWrite = false;
};

// A process reset opens an in-memory store, as a new process starts with.
Store& GetStore() { return ProcessStatic<Store>(ResetStep::Preferences, &PlayerPrefs::OpenInMemory); }

void WriteOut(Store& store) {
  if (!store.file) {
    return;
  }
  const fs::path& file = *store.file;
  if (store.writesBlocked) {
    store.unsaved = true;
    Log::Error("preference store " + file.string() +
               ": not written, the unreadable file there is kept; the change lives only in memory");
    return;
  }
  // Compact: indentation would grow with the square of the nesting. Invalid UTF-8 in a string
  // is replaced on disk instead of failing the whole write.
  std::string text = store.data.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
  std::string error;
  bool interrupt = std::exchange(store.interruptNextWrite, false);
  switch (WriteAtomically(file, text, interrupt, error)) {
    case WriteResult::Written:
      store.unsaved = false;
      break;
    case WriteResult::Interrupted:
      store.unsaved = true;
      break;
    case WriteResult::Failed:
      store.unsaved = true;
      Log::Error("preference store " + file.string() + ": write failed (" + error +
                 "); the change lives only in memory");
      break;
  }
}

void Put(const std::string& key, Json value) {
  Store& store = GetStore();
  auto it = store.data.find(key);
  if (it != store.data.end() && *it == value && it->type() == value.type() && !store.unsaved) {
    return;  // already on disk as it is
  }
  store.data[key] = std::move(value);
  WriteOut(store);
}

const Json* Find(const std::string& key) {
  Store& store = GetStore();
  auto it = store.data.find(key);
  return it == store.data.end() ? nullptr : &*it;
}

void KeepAside(Store& store, const fs::path& file, const std::string& reason) {
  fs::path aside = CorruptName(file);
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    store.writesBlocked = true;
    Log::Error("preference store " + file.string() + " is unreadable (" + reason +
               ") and could not be moved aside (" + ec.message() + "); starting empty, leaving it untouched");
    return;
  }
  Log::Error("preference store " + file.string() + " is unreadable (" + reason + "); kept as " +
             aside.string() + ", starting empty");
}

void Load(Store& store, const fs::path& file) {
  std::error_code ec;
  auto status = fs::status(file, ec);
  if (!fs::exists(status)) {
    return;
  }
  auto cannotRead = [&](const std::string& reason) {
    store.writesBlocked = true;
    Log::Error("preference store " + file.string() + " cannot be read (" + reason +
               "); starting empty, leaving it untouched");
  };
  if (!fs::is_regular_file(status)) {
    cannotRead("not a regular file");
    return;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    cannotRead(ErrnoText(errno));
    return;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    cannotRead("read error");
    return;
  }
  std::string text = buffer.str();
  Json parsed;
  try {
    parsed = ParseStore(text);
  } catch (const std::exception& e) {
    KeepAside(store, file, e.what());
    return;
  }
  if (!parsed.is_object()) {
    KeepAside(store, file, std::string("not a JSON object but ") + parsed.type_name());
    return;
  }
  for (const auto& [key, value] : parsed.items()) {
    if (!Usable(value)) {
      Log::Error("preference store " + file.string() + ": key \"" + key + "\" holds " + Describe(value) +
                 ", not an int, float or string; it reads as absent and is kept as it is");
    }
  }
  store.data = std::move(parsed);
}

} // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  const Json* value = Find(key);
  return value ? AsInt(*value).value_or(defaultValue) : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Put(key, Json(value)); }

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  const Json* value = Find(key);
  return value && IsFloat(*value) ? static_cast<float>(value->get<double>()) : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    Log::Error("preference store: float for key \"" + key + "\" is not finite; not stored");
    return;
  }
  Put(key, FloatJson(value));
}

std::string PlayerPrefs::GetString(const std::string& key, std::string defaultValue) {
  const Json* value = Find(key);
  return value && value->is_string() ? value->get<std::string>() : std::move(defaultValue);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Put(key, Json(value)); }

bool PlayerPrefs::HasKey(const std::string& key) {
  const Json* value = Find(key);
  return value && Usable(*value);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  Store& store = GetStore();
  if (store.data.erase(key) > 0 || store.unsaved) {
    WriteOut(store);
  }
}

void PlayerPrefs::DeleteAll() {
  Store& store = GetStore();
  if (!store.data.empty() || store.unsaved) {
    store.data = Json::object();
    WriteOut(store);
  }
}

void PlayerPrefs::Save() {}

void PlayerPrefs::Open(const std::filesystem::path& file) {
  Store& store = GetStore();
  bool interrupt = store.interruptNextWrite;
  store = Store{};
  store.interruptNextWrite = interrupt;
  store.file = file;
  std::error_code ec;
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      Log::Error("preference store " + file.string() + ": cannot create its folder (" + ec.message() + ")");
    }
  }
  // A temp file left by a write that never finished is not the store: drop it.
  fs::path temp = file;
  temp += ".tmp";
  fs::remove(temp, ec);
  Load(store, file);
}

void PlayerPrefs::OpenInMemory() {
  Store& store = GetStore();
  bool interrupt = store.interruptNextWrite;
  store = Store{};
  store.interruptNextWrite = interrupt;
}

std::filesystem::path PlayerPrefs::FilePath() {
  const Store& store = GetStore();
  return store.file.value_or(fs::path());
}

nlohmann::ordered_json PlayerPrefs::Snapshot() { return GetStore().data; }

void PlayerPrefs::InterruptNextWriteForTest() { GetStore().interruptNextWrite = true; }

void PlayerPrefs::Reset() { GetStore() = Store{}; }

} // namespace engine
