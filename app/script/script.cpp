/*
 * Reads a script of timed actions, one JSON object per line, and plays it against the game through
 * a set of hooks. ReadScriptFile loads the text and ParseScript turns it into a list sorted by
 * time, or into one error that names the line. ScriptRunner then walks that list from BeforeFrame,
 * called once a frame with the current time. An action that must wait, such as a click or a shot,
 * keeps its place and holds back everything behind it until it succeeds or times out.
 */
#include "app/script/script.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/time/clock.hpp"

namespace app {
namespace {

using Json = nlohmann::json;

bool IsNumber(const Json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

// The parser stores whole numbers without a minus sign as unsigned, so these are compared as
// unsigned before any narrowing. 2147483648 is refused here instead of turning negative in the
// later get<int>, and 3.0 is refused because it is not an integer type.
bool IsCellIndex(const Json& j) {
  if (!j.is_number_integer()) return false;
  constexpr auto kMax = std::numeric_limits<int>::max();
  if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax);
  const std::int64_t v = j.get<std::int64_t>();
  return v >= 0 && v <= kMax;
}

} // namespace

// Stops at the first bad line and returns its error without any actions. The clock check comes
// last, because it needs every action in run order.
std::variant<std::vector<ScriptAction>, ScriptError> ParseScript(std::istream& in, const std::string& fileName,
                                                                 std::int64_t clockStartUnixSeconds) {
  std::vector<ScriptAction> actions;
  std::string text;
  int lineNo = 0;
  // Captures lineNo by reference, so each message names the line being read. Blank lines are
  // skipped but still counted, which keeps the numbers true to the file.
  auto fail = [&](const std::string& what) { return ScriptError{fileName + ":" + std::to_string(lineNo) + ": " + what}; };
  while (std::getline(in, text)) {
    ++lineNo;
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    // With exceptions off, malformed text comes back as a discarded value, which the next check
    // turns into an ordinary script error.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    // The contains test must come first: on a non-const object, operator[] would insert a missing
    // key as null and upset the key count below.
    if (!j.contains("t") || !IsNumber(j["t"]) || j["t"].get<double>() < 0) return fail("\"t\" must be a number of seconds >= 0");
    ScriptAction a;
    a.t = j["t"].get<double>();
    a.line = lineNo;
    // A touch carries its position beside it; every other action stands alone.
    const std::size_t keys = j.contains("touch") ? 4 : 2;
    // The exact count means the order of the branches below cannot hide a second action: {"t": 1,
    // "quit": true, "pause": true} has three keys and is refused. A touch with a stray key in
    // place of "y" passes the count but fails its own check.
    if (j.size() != keys) return fail("one action per line besides \"t\" (a touch also has \"x\" and \"y\")");
    if (j.contains("touch")) {
      const Json& phase = j["touch"];
      if (!phase.is_string() || (phase != "began" && phase != "moved" && phase != "ended")) {
        return fail("\"touch\" is one of began, moved, ended");
      }
      if (!j.contains("x") || !j.contains("y") || !IsNumber(j["x"]) || !IsNumber(j["y"])) {
        return fail("a touch needs numbers \"x\" and \"y\"");
      }
      a.kind = ScriptAction::Kind::Touch;
      a.text = phase;
      a.x = j["x"].get<double>();
      a.y = j["y"].get<double>();
    } else if (j.contains("click")) {
      if (!j["click"].is_string() || j["click"].get<std::string>().empty()) return fail("\"click\" takes an object path");
      a.kind = ScriptAction::Kind::Click;
      a.text = j["click"];
    } else if (j.contains("clock")) {
      if (!IsNumber(j["clock"]) || j["clock"].get<double>() < 0) return fail("\"clock\" takes seconds >= 0");
      a.kind = ScriptAction::Kind::Clock;
      a.seconds = j["clock"].get<double>();
    } else if (j.contains("pause")) {
      if (!j["pause"].is_boolean()) return fail("\"pause\" takes true or false");
      a.kind = ScriptAction::Kind::Pause;
      a.flag = j["pause"].get<bool>();
    } else if (j.contains("advert")) {
      const Json& o = j["advert"];
      if (!o.is_string() || (o != "complete" && o != "skip" && o != "close" && o != "none")) {
        return fail("\"advert\" is one of complete, skip, close, none");
      }
      a.kind = ScriptAction::Kind::Advert;
      a.text = o;
    } else if (j.contains("dump")) {
      if (!j["dump"].is_string() || j["dump"].get<std::string>().empty()) return fail("\"dump\" takes a file name");
      a.kind = ScriptAction::Kind::Dump;
      a.text = j["dump"];
    } else if (j.contains("screenshot")) {
      if (!j["screenshot"].is_string() || j["screenshot"].get<std::string>().empty()) {
        return fail("\"screenshot\" takes a file name");
      }
      a.kind = ScriptAction::Kind::Screenshot;
      a.text = j["screenshot"];
    } else if (j.contains("quit")) {
      if (j["quit"] != true) return fail("\"quit\" takes true");
      a.kind = ScriptAction::Kind::Quit;
    } else if (j.contains("shoot")) {
      const Json& o = j["shoot"];
      const char* what = "\"shoot\" takes {\"row\": R, \"col\": C} (whole numbers >= 0) or {\"x\": X, \"y\": Y}";
      // Exactly two keys, so a cell and a point cannot be mixed: {"row": 1, "x": 2} has the right
      // count but matches neither pair and ends in the last branch.
      if (!o.is_object() || o.size() != 2) return fail(what);
      a.kind = ScriptAction::Kind::Shoot;
      if (o.contains("row") && o.contains("col")) {
        if (!IsCellIndex(o["row"]) || !IsCellIndex(o["col"])) return fail(what);
        a.atCell = true;
        a.row = o["row"].get<int>();
        a.col = o["col"].get<int>();
      } else if (o.contains("x") && o.contains("y")) {
        if (!IsNumber(o["x"]) || !IsNumber(o["y"])) return fail(what);
        a.x = o["x"].get<double>();
        a.y = o["y"].get<double>();
      } else {
        return fail(what);
      }
    } else {
      return fail("unknown action");
    }
    actions.push_back(std::move(a));
  }
  // Stable, so actions with the same time run in the order they were written. Lines may therefore
  // stand out of order in the file, and later errors use the line number stored in the action.
  std::stable_sort(actions.begin(), actions.end(), [](const auto& a, const auto& b) { return a.t < b.t; });
  // The wall clock as the clock lines leave it, in run order and in the clock's milliseconds
  // (each line rounded as the clock takes it; the room stays well inside a double's whole
  // numbers).
  constexpr std::int64_t kLatestMillis = engine::WallClock::kLatestUnixSeconds * 1000 + 999;
  std::int64_t clockMillis = clockStartUnixSeconds * 1000;
  for (const ScriptAction& a : actions) {
    if (a.kind != ScriptAction::Kind::Clock) continue;
    // Rounded line by line, not as a sum: three lines of 0.0004 s move the clock by 0 ms, although
    // together they would round to 1.
    const double millis = std::round(a.seconds * 1000.0);
    // Compared as doubles against the room left, before the cast, so a huge value such as 1e300 is
    // refused instead of overflowing the 64-bit integer.
    if (millis > static_cast<double>(kLatestMillis - clockMillis)) {
      return ScriptError{fileName + ":" + std::to_string(a.line) +
                         ": \"clock\" would carry the wall clock past 9999-12-31T23:59:59Z (it starts at Unix second " +
                         std::to_string(clockStartUnixSeconds) + ")"};
    }
    clockMillis += static_cast<std::int64_t>(millis);
  }
  return actions;
}

std::variant<std::vector<ScriptAction>, ScriptError> ReadScriptFile(const std::string& fileName,
                                                                    std::int64_t clockStartUnixSeconds) {
  auto failed = [&fileName] {
    // Reads errno, so it must be called straight after the failed stdio call. The message is
    // complete before the file's deleter runs fclose, which could change errno.
    const std::string why = std::error_code(errno, std::generic_category()).message();
    return ScriptError{"cannot read the script " + fileName + ": " + why};
  };
  // stdio rather than a stream: a folder opens, and only a read error (which a stream takes for
  // the end of the file) tells it from an empty script.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "rb"), &std::fclose);
  if (!file) return failed();
  std::string text;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0) text.append(buffer.data(), n);
  if (std::ferror(file.get())) return failed();
  std::istringstream in(text);
  return ParseScript(in, fileName, clockStartUnixSeconds);
}

ScriptRunner::ScriptRunner(std::vector<ScriptAction> actions, ScriptHooks hooks)
    : actions_(std::move(actions)), hooks_(std::move(hooks)) {}

// Runs every action that is due, so several can run in one frame. Returning early leaves next_
// where it is, and the same action is tried again on the next call.
void ScriptRunner::BeforeFrame(double now) {
  // A little slack: frames of 1/60 s do not add up to round figures exactly.
  constexpr double kSlack = 1e-6;
  while (next_ < actions_.size() && actions_[next_].t <= now + kSlack) {
    const ScriptAction& a = actions_[next_];
    switch (a.kind) {
      case ScriptAction::Kind::Touch:
        hooks_.touch(a.text, a.x, a.y);
        break;
      case ScriptAction::Kind::Click:
        // The wait counts from the first attempt, not from the action's own time, so a click held
        // up by a slow shot still gets its full wait. A negative value means no wait is running.
        if (clickSince_ < 0) clickSince_ = now;
        if (!hooks_.tryClick(a.text)) {
          if (now - clickSince_ < kClickWaitSeconds) return;  // again next frame
          hooks_.error("script line " + std::to_string(a.line) + ": no interactable button at \"" + a.text +
                       "\" within " + std::to_string(static_cast<int>(kClickWaitSeconds)) + " s");
          // A click that times out is counted and the script moves on, so one missing button does
          // not stop the rest.
          ++failedClicks_;
        }
        clickSince_ = -1.0;
        break;
      case ScriptAction::Kind::Clock:
        hooks_.moveClock(a.seconds);
        break;
      case ScriptAction::Kind::Pause:
        hooks_.pause(a.flag);
        break;
      case ScriptAction::Kind::Advert:
        hooks_.advert(a.text);
        break;
      case ScriptAction::Kind::Dump:
        if (!hooks_.dump(a.text)) ++failedDumps_;
        break;
      case ScriptAction::Kind::Screenshot:
        if (!hooks_.screenshot(a.text)) {
          hooks_.error("script line " + std::to_string(a.line) + ": the screenshot " + a.text + " was not written");
          ++failedScreenshots_;
        }
        break;
      case ScriptAction::Kind::Quit:
        hooks_.quit();
        break;
      case ScriptAction::Kind::Shoot:
        if (!StepShot(a, now)) return;  // again next frame
        break;
    }
    ++next_;
  }
}

// Returns true when the shot is finished, whether fired or given up, and false to be called again
// next frame. At best it takes four frames: "began", "moved" and "ended" in the first three, then
// the check that the shot was fired.
bool ScriptRunner::StepShot(const ScriptAction& a, double now) {
  if (shotPhase_ == 0) {
    if (shotSince_ < 0) shotSince_ = now;
    std::optional<ScreenPoint> at;
    // The point is asked for only when the game is ready, and it may still be missing; both cases
    // share one wait. Once found, it is kept for all three touches, so the aim does not drift if
    // the board moves.
    if (hooks_.shotReady()) at = hooks_.shotPoint(a);
    if (!at) {
      if (now - shotSince_ < kShotWaitSeconds) return false;
      hooks_.error("script line " + std::to_string(a.line) + ": no shot accepted within " +
                   std::to_string(static_cast<int>(kShotWaitSeconds)) + " s");
      ++failedShots_;
      shotSince_ = -1.0;
      return true;
    }
    shotAt_ = *at;
    // Decided once, before the first touch, so that the counts before and after come from the same
    // counter. Both booster hooks are optional; without them the shot counts as a plain one.
    boosterShot_ = hooks_.boosterSelected && hooks_.boostersUsed && hooks_.boosterSelected();
    // Must follow the line above, since Fired picks its counter by boosterShot_.
    shotsBefore_ = Fired();
  }
  // One phase a frame: the aim follows the moved touch before the release fires it. The shot
  // ends once the game has fired it, a frame after the release at the soonest: a next shot
  // asked for in the same frame would otherwise find the shooter still open and touch down in
  // the middle.
  static constexpr const char* kPhases[] = {"began", "moved", "ended"};
  if (shotPhase_ < 3) {
    hooks_.screenTouch(kPhases[shotPhase_], shotAt_);
    ++shotPhase_;
    return false;
  }
  // A release the game refused (an aim below the shooter, a point on it, a booster aim that
  // finds nothing to take) fires nothing.
  if (Fired() == shotsBefore_) {
    // A second wait, counted from the first check after the release, gives the game time to fire
    // before the shot is given up as refused.
    if (releasedSince_ < 0) releasedSince_ = now;
    if (now - releasedSince_ < kShotWaitSeconds) return false;
    hooks_.error("script line " + std::to_string(a.line) + (boosterShot_ ? ": no booster used" : ": no shot fired"));
    ++failedShots_;
  }
  // Success and refusal both end here, and all three must be reset: a phase left at 3 would make
  // the next shot skip its touches.
  shotPhase_ = 0;
  shotSince_ = -1.0;
  releasedSince_ = -1.0;
  return true;
}

// Calls boostersUsed only when boosterShot_ is set, which StepShot allows only if that hook
// exists.
std::uint64_t ScriptRunner::Fired() const { return boosterShot_ ? hooks_.boostersUsed() : hooks_.shotsFired(); }

} // namespace app
