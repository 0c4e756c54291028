#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

// One timed line of a script: at game second `t`, one action.
struct ScriptAction {
  enum class Kind { Touch, Click, Clock, Pause, Advert, Dump, Quit, Shoot, Screenshot };

  double t = 0.0;
  int line = 0;
  Kind kind = Kind::Quit;
  std::string text;  // touch phase, click path, advert outcome, dump or screenshot file
  double x = 0.0;    // touch: 1080x1920 reference pixels, origin bottom-left; shot: a world point
  double y = 0.0;
  bool atCell = false;  // a shot at (row, col) rather than at (x, y)
  int row = 0;
  int col = 0;
  double seconds = 0.0;  // clock
  bool flag = false;     // pause
};

struct ScriptError {
  std::string message;  // "FILE:LINE: what"
};

// JSON lines, each {"t": seconds, <one action>}; blank lines are skipped. The actions come
// back sorted by time, lines of the same time in file order. `clockStartUnixSeconds` is where
// the wall clock starts (at most WallClock::kLatestUnixSeconds): a "clock" line that, with the
// ones that run before it, would carry the clock past that bound is refused.
std::variant<std::vector<ScriptAction>, ScriptError> ParseScript(std::istream& in, const std::string& fileName,
                                                                 std::int64_t clockStartUnixSeconds);

// Reads and parses a script file; a file that cannot be opened or read (a folder) is an error
// too: "cannot read the script FILE: why".
std::variant<std::vector<ScriptAction>, ScriptError> ReadScriptFile(const std::string& fileName,
                                                                    std::int64_t clockStartUnixSeconds);

// What the actions do, wired by main() to the game (and to fakes in tests).
struct ScreenPoint {
  double x = 0.0;
  double y = 0.0;
};

struct ScriptHooks {
  std::function<void(const std::string& phase, double x, double y)> touch;
  // True once the button was found interactable and pressed.
  std::function<bool(const std::string& path)> tryClick;
  std::function<void(double seconds)> moveClock;
  std::function<void(bool paused)> pause;
  std::function<void(const std::string& outcome)> advert;
  // False when the file could not be written (the hook logs why).
  std::function<bool(const std::string& file)> dump;
  // True once the PNG was written.
  std::function<bool(const std::string& file)> screenshot;
  std::function<void()> quit;
  std::function<void(const std::string& line)> error;
  // True while level play would take a shot now.
  std::function<bool()> shotReady;
  // Shots level play has fired so far (its "shot" events): a shot's touches are only known to
  // have fired when this grows.
  std::function<std::uint64_t()> shotsFired;
  // True while an in-level booster is selected: a shot's touches then aim and use it, and it
  // is known to be used when boostersUsed grows (its "booster used" events). Either may be
  // left empty: shots are then always plain shots.
  std::function<bool()> boosterSelected;
  std::function<std::uint64_t()> boostersUsed;
  // The screen pixel a shot action aims at (its cell or world point); nullopt when it cannot
  // be worked out yet.
  std::function<std::optional<ScreenPoint>(const ScriptAction& shot)> shotPoint;
  // A touch at a point in screen pixels.
  std::function<void(const std::string& phase, ScreenPoint at)> screenTouch;
};

// Runs a parsed script against game time, one call before each frame.
class ScriptRunner {
 public:
  static constexpr double kClickWaitSeconds = 10.0;
  static constexpr double kShotWaitSeconds = 10.0;
  // Also for a shot that was not fired, a dump or a screenshot that was not written.
  static constexpr int kClickFailedExitCode = 3;

  ScriptRunner(std::vector<ScriptAction> actions, ScriptHooks hooks);

  // Runs every action due at game time `now`; a click waits (retried each frame) until its
  // button can be pressed or kClickWaitSeconds have passed, holding back later actions. A shot
  // waits the same way for level play to accept it, then touches down at its point, moves
  // there and releases, one phase a frame, and then waits up to kShotWaitSeconds for the shot
  // to be fired (or, with a booster selected, the booster to be used), still holding back
  // later actions.
  void BeforeFrame(double now);
  bool done() const { return next_ >= actions_.size(); }
  int exitCode() const {
    return failedClicks_ + failedShots_ + failedDumps_ + failedScreenshots_ > 0 ? kClickFailedExitCode : 0;
  }

 private:
  std::vector<ScriptAction> actions_;
  ScriptHooks hooks_;
  std::size_t next_ = 0;
  // Returns true when the shot is over (fired or given up), false to come back next frame.
  bool StepShot(const ScriptAction& a, double now);

  double clickSince_ = -1.0;
  int failedClicks_ = 0;
  double shotSince_ = -1.0;
  int shotPhase_ = 0;  // touch phases sent so far for the current shot
  ScreenPoint shotAt_;
  std::uint64_t shotsBefore_ = 0;  // shots fired (or boosters used) before the current shot touched down
  bool boosterShot_ = false;        // the current shot uses the selected booster
  // Shots fired so far, or boosters used for a booster's shot.
  std::uint64_t Fired() const;
  double releasedSince_ = -1.0;
  int failedShots_ = 0;
  int failedDumps_ = 0;
  int failedScreenshots_ = 0;
};

} // namespace app
