#include "tools/level_check/level_player.hpp"
#include "tools/level_check/mode_scores.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "app/scenes/scenes.hpp"
#include "app/script/script_bindings.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/loop/backend.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/math/vector.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_draw_list.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/board/bubbles/board_in_play.hpp"
#include "game/board/bubbles/erase_rules.hpp"
#include "game/board/geometry/hex_grid.hpp"
#include "game/board/search/color_group.hpp"
#include "game/board/search/unheld_search.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/levels/boss_data.hpp"
#include "game/data/model/application_model.hpp"
#include "game/play/aim/aim_board.hpp"
#include "game/play/aim/aim_play.hpp"
#include "game/play/aim/shot_aim.hpp"
#include "game/play/controller/game_manager.hpp"
#include "game/play/shooter/operations_area_controller.hpp"
#include "game/screens/props/gaming_prop_display.hpp"

namespace level_check {
namespace {

using namespace Test_Version;

constexpr const char* kBannerPlay = "popups/game target pop/panel/play button";
constexpr const char* kSwapButton = "windows/game window/normal layout/swap button";
// A mode's guide comes up on the level that brings the mode; its button pages on and closes it.
constexpr const char* kGuideButtons[] = {
    "popups/resuce mode guide pop/panel/continue button",
    "popups/soar mode guide pop/panel/continue button",
    "popups/boss mode guide A pop/panel/continue button",
    "popups/boss mode guide B pop/panel/continue button",
};
// An in-level booster's introduction and its reminders: the gift's Claim, then a tap on the
// booster's button through the mask's hole, which also selects the booster; its Cancel drops it.
constexpr const char* kBoosterClaim = "popups/gaming prop guide pop/panel/claim button";
constexpr const char* kBoosterButtons[] = {"missile button", "rocket button", "bang button", "rainbow button"};
constexpr const char* kBoosterLayout = "windows/game window/normal layout/";
constexpr const char* kBoosterCancel = "windows/game window/use prop layout/cancel button";
constexpr double kFrameSeconds = 1.0 / 60.0;
// Far longer than the loading page, the banner or any turn takes; past it the game is stuck.
constexpr double kStartCapSeconds = 30.0;
constexpr double kTurnCapSeconds = 30.0;
constexpr double kSwapCapSeconds = 2.0;
// A group must reach this size to burst, as in play.
constexpr std::size_t kMatchCount = 3;
// Shots in a row the game turned down (no step spent) before the level counts as stuck.
constexpr int kMaxRefusals = 20;
// Distances from the shoot point, world units, tried in turn for a touch point that lies on
// the screen and clear of the interface.
constexpr float kTouchDistances[] = {4.0f, 3.0f, 5.0f, 2.5f, 6.0f};

int Frames(double seconds) { return static_cast<int>(std::ceil(seconds / kFrameSeconds)); }

// Steps frames until the test holds or the time is up; true when it held.
template <class Test>
bool RunUntil(double capSeconds, Test test) {
  for (int i = Frames(capSeconds); i > 0; --i) {
    if (test()) return true;
    engine::FrameLoop::Step();
  }
  return test();
}

bool Showing(std::string_view popup) {
  const PopupManager* popups = PopupManager::Instance();
  if (popups == nullptr) return false;
  for (const std::string& name : popups->showedLst()) {
    if (name == popup) return true;
  }
  return false;
}

// The swap tutorial is on screen, waiting for a tap on the shooter.
bool SwapGuideShowing() { return Showing(_UIConstants::MASK_SWAP_BUBBLE_GUIDE); }

// Neither the booster introduction nor its mask is up: while one is, it takes the touches
// meant for the board.
bool BoosterGuideGone() {
  return !Showing(_UIConstants::POP_GAMING_PROP_GUIDE) && !Showing(_UIConstants::MASK_GAMING_PROP_GUIDE);
}

// Answers the booster introduction or a reminder as a player would, and then drops the booster
// again, so that the level is won by shots alone.
void AnswerBoosterGuide() {
  engine::Button::PressPath(kBoosterClaim);
  if (!Showing(_UIConstants::MASK_GAMING_PROP_GUIDE)) return;
  for (const char* name : kBoosterButtons) {
    const engine::GameObject* object = engine::GameObject::Find(name);
    const auto* display = object != nullptr ? object->GetComponent<_GamingPropDisplay>() : nullptr;
    if (display == nullptr || !display->isInfinityLevel) continue;
    engine::Button::PressPath(std::string(kBoosterLayout) + name);
    engine::Button::PressPath(kBoosterCancel);
    return;
  }
}

bool LevelOver() {
  const GameState state = _ApplicationModel::CurrGameState();
  return state == GameState::Success || state == GameState::Fail;
}

// What a match erases: a bare bubble, or one whose states go with it.
bool TakenByMatch(int mask) { return mask == 0 || EraseRules::TakenAlong(mask); }

// A match only peels a layer off these: a vine, one of two vines, a closed golem.
bool PeeledByMatch(int mask) {
  return mask == EraseRules::kVine || mask == EraseRules::kDualVine || mask == EraseRules::kGolemOff;
}

// Special bubbles a shot landing beside them sets off (the eclipse, stone and diamond refuse a hit).
bool SetOffByHit(const _BubbleBaseController& bubble) {
  const int mask = static_cast<int>(bubble.StateMask());
  if (!bubble.CheckCanHit() || !TakenByMatch(mask)) return false;
  switch (bubble.BubbleType()) {
    case BubbleType::Bomb:
    case BubbleType::Cross:
    case BubbleType::ArrowLeft:
    case BubbleType::ArrowUpperLeft:
    case BubbleType::ArrowUpperRight:
    case BubbleType::ArrowRight:
    case BubbleType::Pumpkin:
    case BubbleType::AddStep:
    case BubbleType::Thunder:
    case BubbleType::Hive:
      return true;
    default:
      return false;
  }
}

// An effect strips every state but a vine and takes any type but the diamond.
bool TakenByEffect(const _BubbleBaseController& bubble) {
  const int mask = static_cast<int>(bubble.StateMask());
  if (mask == EraseRules::kVine || mask == EraseRules::kDualVine) return false;
  return bubble.BubbleType() != BubbleType::Diamond;
}

// The cells a range bubble takes with it, as level play walks them: a bomb's six neighbours,
// a cross's row, an arrow's ray while it stands in the window (upward rays reach one row
// above it). A thunder's chain is left out: no shipped level holds one.
std::vector<int> RangeCells(const BubbleBoard& board, BubbleType type, int row, int col) {
  std::vector<int> cells;
  const auto add = [&](int r, int c) {
    if (HexGrid::isVaildRowCol(r, c) && board.GetBubbleCtrlAt(r, c) != nullptr) {
      cells.push_back(HexGrid::rowColToHashKey(r, c));
    }
  };
  const auto ray = [&](int neighbor) {
    int r = row;
    int c = col;
    while (HexGrid::isVaildRowCol(r, c) && r >= board.baseRow && r < board.topRow) {
      int nr = 0;
      int nc = 0;
      HexGrid::neighborRowColAt(neighbor, r, c, nr, nc);
      add(nr, nc);
      r = nr;
      c = nc;
    }
  };
  switch (type) {
    case BubbleType::Bomb:
      for (int n = 0; n < 6; ++n) {
        int nr = 0;
        int nc = 0;
        HexGrid::neighborRowColAt(n, row, col, nr, nc);
        add(nr, nc);
      }
      break;
    case BubbleType::Cross:
      for (int c = 0; c <= 10; ++c) {
        if (c != col) add(row, c);
      }
      break;
    case BubbleType::ArrowUpperLeft: ray(0); break;
    case BubbleType::ArrowUpperRight: ray(1); break;
    case BubbleType::ArrowLeft: ray(2); break;
    case BubbleType::ArrowRight: ray(3); break;
    default:
      break;
  }
  return cells;
}

// The special bubbles the shot at (row, col) hits, and every range they set off in turn; the
// bubbles they take join erased.
void AddRanges(const BubbleBoard& board, int row, int col, std::unordered_set<int>& erased) {
  std::vector<int> open;
  for (int n = 0; n < 6; ++n) {
    int nr = 0;
    int nc = 0;
    HexGrid::neighborRowColAt(n, row, col, nr, nc);
    if (!HexGrid::isVaildRowCol(nr, nc)) continue;
    const _BubbleBaseController* bubble = board.GetBubbleCtrlAt(nr, nc);
    const int key = HexGrid::rowColToHashKey(nr, nc);
    if (bubble != nullptr && erased.count(key) == 0 && SetOffByHit(*bubble)) {
      erased.insert(key);
      open.push_back(key);
    }
  }
  while (!open.empty()) {
    const int key = open.back();
    open.pop_back();
    int r = 0;
    int c = 0;
    HexGrid::hashKeyToRowCol(key, r, c);
    for (const int cell : RangeCells(board, board.GetBubbleCtrlAt(r, c)->BubbleType(), r, c)) {
      int cr = 0;
      int cc = 0;
      HexGrid::hashKeyToRowCol(cell, cr, cc);
      const _BubbleBaseController* bubble = board.GetBubbleCtrlAt(cr, cc);
      if (erased.count(cell) != 0 || !TakenByEffect(*bubble)) continue;
      erased.insert(cell);
      open.push_back(cell);
    }
  }
}

// An eclipse in the shot's hit ring swallows a shot that matched nothing.
bool BesideEclipse(const BubbleBoard& board, int row, int col) {
  for (int n = 0; n < 6; ++n) {
    int nr = 0;
    int nc = 0;
    HexGrid::neighborRowColAt(n, row, col, nr, nc);
    if (!HexGrid::isVaildRowCol(nr, nc)) continue;
    const _BubbleBaseController* bubble = board.GetBubbleCtrlAt(nr, nc);
    if (bubble != nullptr && bubble->BubbleType() == BubbleType::Eclipse && bubble->CheckCanHit()) return true;
  }
  return false;
}

// The probe's stand-in for level play: the aim is only asked where a touch would land.
class ProbePlay final : public AimPlay {
 public:
  bool waitShoot() const override { return false; }
  void SetWaitShoot(bool) override {}
  BubbleColor StandbyColor() const override { return BubbleColor::Null; }
  void shootBubble(int, int) override {}
};

// A shot's worth, compared field by field.
struct Score {
  int freed = 0;     // bird eggs matched or taken by ranges: the Rescue goal (a dropped egg flies back)
  int hurt = 0;      // what the boss loses: the Boss goal
  int climb = 0;     // minus the highest row the dragon then reaches: the Soar goal
  int way = 0;       // minus the bubbles then left between the dragon and row 0
  int taken = 0;     // bubbles matched, taken by ranges and dropped
  int progress = 0;  // vine layers and closed golems peeled, frozen neighbours thawed
  int group = 0;     // without a match: 2 when the shot makes a pair, 0 when an eclipse swallows it
  int row = 0;       // the lower the landing, the better
  auto Tie() const { return std::tie(freed, hurt, climb, way, taken, progress, group, row); }
  bool operator<(const Score& other) const { return Tie() < other.Tie(); }
};

// What the Soar and Boss goals need to know of the level in play.
struct ModeView {
  GameMode mode = GameMode::Classic;
  int topRow = 0;
  std::optional<Cell> dragon;  // Soar
  bool hurtByPixies = false;   // Boss
  std::set<Cell> trackCells;   // Boss: the cells of the tracks past their entry points
  std::unordered_set<int> anchors;  // Boss: the cells that hold bubbles up as row 0 does
};

// The dragon's prospects once the shot is over: the board after it as the test says.
void ScoreClimb(const ModeView& view, const Taken& after, Score& score) {
  if (view.mode != GameMode::Soar || !view.dragon) return;
  score.climb = -DragonClimb(after, *view.dragon, view.topRow).first;
  score.way = -BubblesInTheWay(after, *view.dragon, view.topRow);
}

// The shot of the colour landing in the empty cell, worked out on the board as it stands
// and on a copy without the bubbles it erases (matched, and taken by the ranges of special
// bubbles it hits), by the board's own searches.
Score Evaluate(const BubbleBoard& board, int row, int col, BubbleColor color, const ModeView& view) {
  Score score;
  score.row = row;
  // Without a match the shot stays where it lands.
  const auto withShot = [&board, row, col](int r, int c) {
    return (r == row && c == col) || (HexGrid::isVaildRowCol(r, c) && board.GetBubbleCtrlAt(r, c) != nullptr);
  };
  const std::vector<int> group = BoardSearch::FloodColorGroup(board, row, col, color, false);
  std::unordered_set<int> erased;
  std::set<int> thawed;
  if (group.size() < kMatchCount) {
    // A partner under an overlay that a match never takes makes no pair.
    score.group = 1;
    for (std::size_t i = 1; i < group.size(); ++i) {
      int r = 0;
      int c = 0;
      HexGrid::hashKeyToRowCol(group[i], r, c);
      const _BubbleBaseController* bubble = board.GetBubbleCtrlAt(r, c);
      const int mask = bubble != nullptr ? static_cast<int>(bubble->StateMask()) : 0;
      if (TakenByMatch(mask) || PeeledByMatch(mask)) ++score.group;
    }
    AddRanges(board, row, col, erased);
    if (erased.empty()) {
      if (BesideEclipse(board, row, col)) score.group = 0;  // swallowed: the shot builds nothing
      ScoreClimb(view, withShot, score);
      return score;
    }
  }
  std::unordered_set<int> matched;
  // The first entry is the landing cell itself, still empty here.
  for (std::size_t i = 1; group.size() >= kMatchCount && i < group.size(); ++i) {
    int r = 0;
    int c = 0;
    HexGrid::hashKeyToRowCol(group[i], r, c);
    const _BubbleBaseController* bubble = board.GetBubbleCtrlAt(r, c);
    if (bubble == nullptr) continue;
    const int mask = static_cast<int>(bubble->StateMask());
    if (PeeledByMatch(mask)) ++score.progress;
    if (!TakenByMatch(mask)) continue;
    erased.insert(group[i]);
    matched.insert(group[i]);
    for (int n = 0; n < 6; ++n) {
      int nr = 0;
      int nc = 0;
      HexGrid::neighborRowColAt(n, r, c, nr, nc);
      if (!HexGrid::isVaildRowCol(nr, nc)) continue;
      const _BubbleBaseController* neighbour = board.GetBubbleCtrlAt(nr, nc);
      if (neighbour != nullptr && EraseRules::ThawsAtEdge(static_cast<int>(neighbour->StateMask()))) {
        thawed.insert(HexGrid::rowColToHashKey(nr, nc));
      }
    }
  }
  if (group.size() >= kMatchCount) AddRanges(board, row, col, erased);
  score.progress += static_cast<int>(thawed.size());
  BubbleBoard rest;
  for (const int key : BoardSearch::SortedKeys(board)) {
    if (erased.count(key) != 0) continue;
    int r = 0;
    int c = 0;
    HexGrid::hashKeyToRowCol(key, r, c);
    rest.bubbleMatrix.Set(r, c, board.GetBubbleCtrlAt(r, c));
  }
  // Outside Boss levels the anchors are empty: row 0 alone holds the board up.
  const std::vector<int> dropped = BoardSearch::DropItems(rest, view.anchors);
  score.taken = static_cast<int>(erased.size() + dropped.size());
  if (view.mode == GameMode::Boss) {
    std::vector<ErasedBubble> hit;
    for (const int key : erased) {
      int r = 0;
      int c = 0;
      HexGrid::hashKeyToRowCol(key, r, c);
      const _BubbleBaseController* bubble = board.GetBubbleCtrlAt(r, c);
      hit.push_back({{r, c}, bubble != nullptr && bubble->BubbleType() == BubbleType::Pixie, matched.count(key) != 0});
    }
    score.hurt = BossDamage(hit, view.hurtByPixies, view.trackCells);
  }
  const std::unordered_set<int> gone(dropped.begin(), dropped.end());
  const bool shotStays = group.size() < kMatchCount;
  const Taken after = [&](int r, int c) {
    if (shotStays && r == row && c == col) return true;
    if (!HexGrid::isVaildRowCol(r, c) || rest.GetBubbleCtrlAt(r, c) == nullptr) return false;
    return gone.count(HexGrid::rowColToHashKey(r, c)) == 0;
  };
  ScoreClimb(view, after, score);
  for (const int key : erased) {
    int r = 0;
    int c = 0;
    HexGrid::hashKeyToRowCol(key, r, c);
    const _BubbleBaseController* bubble = board.GetBubbleCtrlAt(r, c);
    if (bubble != nullptr && bubble->BubbleType() == BubbleType::BirdEgg) ++score.freed;
  }
  return score;
}

struct Aim {
  engine::Vector2 screen;  // where the finger goes
  engine::Vector2 world;   // the same point as the game reads it back
};

struct Choice {
  Aim aim;
  int row = -1;
  int col = -1;
  bool swap = false;
  Score score;
};

class Player {
 public:
  Player(int levelNumber, const PlayerOptions& options) : options_(options) { result_.level = levelNumber; }

  // Error lines of the run: the first one explains a level that never began.
  void NoteError(std::string_view line) {
    if (firstError_.empty()) firstError_ = std::string(line);
  }

  LevelResult Play() {
    if (!Start()) return result_;
    result_.loaded = true;
    result_.totalSteps = _ApplicationModel::TotalStep();
    std::set<int> refusedCells;
    int refusals = 0;
    while (!LevelOver()) {
      if (!RunUntil(kTurnCapSeconds, [this] { return LevelOver() || Game() == nullptr || Game()->CanAcceptShot(); })) {
        return Lost("the game took no shot for " + std::to_string(static_cast<int>(kTurnCapSeconds)) + " s");
      }
      if (LevelOver()) break;
      if (Game() == nullptr) return Lost("the level controller is gone");
      // A reminder's mask takes every touch but the booster button's.
      if (!BoosterGuideGone()) {
        AnswerBoosterGuide();
        if (!RunUntil(kTurnCapSeconds, BoosterGuideGone)) return Lost("the booster reminder never closed");
        touches_.clear();
      }
      const std::optional<Choice> choice = Choose(*Game(), refusedCells);
      if (!choice) return Lost("no aim lands anywhere");
      if (options_.verbose) Describe(*Game(), *choice);
      if (choice->swap && !Swap()) return Lost("the shooter did not swap");
      const int before = _ApplicationModel::SurplusStep();
      Touch(choice->aim.screen);
      if (_ApplicationModel::SurplusStep() == before) {
        // The game saw no shot there; try the next best cell.
        refusedCells.insert(HexGrid::rowColToHashKey(choice->row, choice->col));
        touches_.clear();
        if (++refusals > kMaxRefusals) return Lost("the game refused " + std::to_string(refusals) + " shots in a row");
        continue;
      }
      refusedCells.clear();
      refusals = 0;
      ++result_.shots;
      if (choice->swap) ++result_.swaps;
      if (const ShotAim* fired = Game() != nullptr ? Game()->aim() : nullptr;
          fired == nullptr || fired->loggedPoint().row() != choice->row || fired->loggedPoint().col() != choice->col) {
        ++result_.strayShots;
      }
    }
    result_.stepsLeft = _ApplicationModel::SurplusStep();
    result_.won = _ApplicationModel::CurrGameState() == GameState::Success;
    if (!result_.won) result_.reason = "out of steps";
    return result_;
  }

 private:
  LevelResult Lost(const std::string& reason) {
    result_.stepsLeft = _ApplicationModel::SurplusStep();
    result_.reason = reason;
    return result_;
  }

  // The game's own start: the loading scene, the main scene opening the level, the banner.
  bool Start() {
    _ApplicationModel::SetIsFirstOpen(false);
    _ApplicationModel::SetLevelID(result_.level - 1);
    _GameManager::OpenLevelOnStart(true);
    engine::SceneManager::LoadScene(app::kFirstScene);
    if (!RunUntil(kStartCapSeconds, [] { return engine::Button::PressPath(kBannerPlay) == engine::Button::PressResult::Pressed; })) {
      result_.reason = firstError_.empty() ? "the level's banner never showed" : firstError_;
      return false;
    }
    if (!RunUntil(kStartCapSeconds, [this] {
          // The guides first, read and closed as a player would; a bubble guide closes itself.
          for (const char* button : kGuideButtons) engine::Button::PressPath(button);
          // The swap tutorial waits for a tap on the shooter.
          if (SwapGuideShowing()) engine::Button::PressPath(kSwapButton);
          AnswerBoosterGuide();
          manager_ = engine::Ref<_GameManager>(_GameManager::Instance());
          return Game() != nullptr && ((Game()->CanAcceptShot() && BoosterGuideGone()) || LevelOver());
        })) {
      result_.reason = "play never began";
      return false;
    }
    return true;
  }

  // A touch point along the direction, on the screen and over no interface element of ui (the
  // interface as drawn, collected once for all the directions).
  static std::optional<Aim> TouchAlong(const engine::Camera& camera, const std::vector<engine::UIDrawItem>& ui,
                                       engine::Vector2 from, engine::Vector2 direction) {
    for (const float distance : kTouchDistances) {
      const engine::Vector2 point = from + direction * distance;
      const engine::Vector3 screen = camera.WorldToScreenPoint({point.x, point.y, 0.0f});
      if (screen.x < 0.0f || screen.y < 0.0f || screen.x >= static_cast<float>(engine::Screen::width()) ||
          screen.y >= static_cast<float>(engine::Screen::height())) {
        continue;
      }
      const auto takes = [&screen](const engine::UIDrawItem& item) {
        return item.graphic->TakesPoint({screen.x, screen.y});
      };
      if (std::any_of(ui.begin(), ui.end(), takes)) continue;
      const engine::Vector3 back = camera.ScreenToWorldPoint({screen.x, screen.y, 0.0f});
      return Aim{{screen.x, screen.y}, {back.x, back.y}};
    }
    return std::nullopt;
  }

  // One touch point per candidate direction, across the shooter's range; the screen and its
  // interface stay put through a level, so they are found once.
  std::vector<std::optional<Aim>> Touches(const engine::Camera& camera, engine::Vector2 from) const {
    std::vector<std::optional<Aim>> touches;
    const std::vector<engine::UIDrawItem> ui = engine::UIDrawList::Collect();
    const double limit = ShotAim::kLockedTheta;
    const int count = static_cast<int>(std::floor(2.0 * limit / options_.angleStep + 1e-9));
    for (int i = 0; i <= count; ++i) {
      const double degrees = -limit + i * options_.angleStep;
      const double radians = degrees * 3.14159265358979323846 / 180.0;
      const engine::Vector2 direction{static_cast<float>(std::sin(radians)), static_cast<float>(std::cos(radians))};
      touches.push_back(TouchAlong(camera, ui, from, direction));
    }
    return touches;
  }

  std::optional<Choice> Choose(const _GameManager& game, const std::set<int>& refusedCells) {
    const engine::Camera* camera = engine::Camera::main();
    const engine::Transform* shoot = game.shootPoint.Get();
    if (camera == nullptr || shoot == nullptr) return std::nullopt;
    const engine::Vector2 from{shoot->position().x, shoot->position().y};

    // Where each direction lands, by the game's aim: the cells with the runs of directions
    // that reach them, and each run's middle, the direction least likely to slip.
    ProbePlay probe;
    const GameBoardAim<_BubbleBaseController> boardAim(game.board());
    ShotAim aim(probe, boardAim, game.shootPoint, {}, {});
    std::map<int, std::vector<Aim>> runs;  // cell key -> its longest run
    int lastKey = -1;
    std::vector<Aim> current;
    const auto closeRun = [&] {
      if (lastKey < 0) return;
      auto& best = runs[lastKey];
      if (current.size() > best.size()) best = current;
      current.clear();
      lastKey = -1;
    };
    if (touches_.empty()) touches_ = Touches(*camera, from);
    for (const std::optional<Aim>& touch : touches_) {
      int row = -1;
      int col = -1;
      if (!touch || !aim.tryFindSettablePosition(from, touch->world, row, col)) {
        closeRun();
        continue;
      }
      const int key = HexGrid::rowColToHashKey(row, col);
      if (key != lastKey) closeRun();
      lastKey = key;
      current.push_back(*touch);
    }
    closeRun();

    const ModeView view = View(game);
    const BubbleColor front = game.StandbyColor();
    const BubbleColor next = NextColor(game);
    std::optional<Choice> best;
    for (const auto& [key, run] : runs) {
      if (refusedCells.count(key) != 0 || run.empty()) continue;
      int row = 0;
      int col = 0;
      HexGrid::hashKeyToRowCol(key, row, col);
      const Aim& middle = run[run.size() / 2];
      for (const bool swap : {false, true}) {
        const BubbleColor color = swap ? next : front;
        if (color == BubbleColor::Null || (swap && next == front)) continue;
        const Score score = Evaluate(game.board(), row, col, color, view);
        if (!best || best->score < score) best = Choice{middle, row, col, swap, score};
      }
    }
    return best;
  }

  // The level's goal as the scores need it.
  ModeView View(const _GameManager& game) {
    const BubbleBoard& board = game.board();
    ModeView view;
    view.mode = board.currGameMode;
    view.topRow = board.topRow;
    if (view.mode == GameMode::Soar) {
      // The board keeps the dragon's cell closed: where it sits, or where its climb ends.
      if (board.closedCells.size() == 1) {
        int row = 0;
        int col = 0;
        HexGrid::hashKeyToRowCol(*board.closedCells.begin(), row, col);
        view.dragon = Cell{row, col};
      }
    } else if (view.mode == GameMode::Boss) {
      const BossData& boss = _ApplicationModel::CurrBossData();
      view.hurtByPixies = boss.hurtType == BossHurtType::PixieAttack;
      for (const auto& track : boss.trackPoints) {
        for (std::size_t i = 1; i < track.size(); ++i) view.trackCells.emplace(track[i].x, track[i].y);
        if (track.size() > 1) view.anchors.insert(HexGrid::rowColToHashKey(track[1].x, track[1].y));
      }
    }
    return view;
  }

  static void Describe(const _GameManager& game, const Choice& choice) {
    const BubbleColor color = choice.swap ? NextColor(game) : game.StandbyColor();
    const GameMode mode = game.board().currGameMode;
    std::cout << "  step " << _ApplicationModel::SurplusStep() << ", ";
    if (mode == GameMode::Rescue) {
      std::cout << _ApplicationModel::RescueModeTargetCnt() - _ApplicationModel::RescueModeScore() << " birds left";
    } else if (mode == GameMode::Boss) {
      std::cout << "boss at " << _ApplicationModel::CurrBossParam().hitPoint;
    } else if (mode == GameMode::Soar) {
      std::cout << "dragon in row " << _ApplicationModel::SoarModeCurrRow();
    } else {
      std::cout << _ApplicationModel::ClassicModeTargetCnt() << " left";
    }
    std::cout << ": color " << static_cast<int>(color) << (choice.swap ? " (swapped)" : "") << " to (" << choice.row << ", "
              << choice.col << "), ";
    if (mode == GameMode::Rescue) std::cout << "frees " << choice.score.freed << ", ";
    if (mode == GameMode::Boss) std::cout << "hurts " << choice.score.hurt << ", ";
    if (mode == GameMode::Soar) {
      std::cout << "dragon to row " << -choice.score.climb << " (" << -choice.score.way << " in the way), ";
    }
    std::cout << "takes " << choice.score.taken << ", peels " << choice.score.progress << ", group " << choice.score.group
              << "\n";
  }

  // The shooter's second bubble, when a tap could bring it to the front.
  static BubbleColor NextColor(const _GameManager& game) {
    const _OperationsAreaController* shooter = game.operationsCtrl.Get();
    if (shooter == nullptr || !shooter->canSwapBubbles()) return BubbleColor::Null;
    const auto* queue = shooter->waittingBubbleQueue();
    if (queue == nullptr || queue->Count() < 2) return BubbleColor::Null;
    const _BubbleBaseController* second = queue->Item(1).Get();
    return second != nullptr ? second->BubbleColor() : BubbleColor::Null;
  }

  // A tap on the shooter, then the frames until the swapped bubble is ready to fire.
  bool Swap() {
    const BubbleColor before = Game()->StandbyColor();
    if (engine::Button::PressPath(kSwapButton) != engine::Button::PressResult::Pressed) return false;
    return RunUntil(kSwapCapSeconds, [this, before] {
      const _GameManager* game = Game();
      if (game == nullptr || game->StandbyColor() == before || !game->CanAcceptShot()) return false;
      const _OperationsAreaController* shooter = game->operationsCtrl.Get();
      return shooter != nullptr && shooter->canSwapBubbles();
    });
  }

  // The level controller while it lives; frames run between its uses.
  _GameManager* Game() const { return manager_.Get(); }

  // Down, moved and lifted at the screen point, one frame each, as a finger would.
  static void Touch(engine::Vector2 screen) {
    for (const auto phase : {engine::TouchPhase::Began, engine::TouchPhase::Moved, engine::TouchPhase::Ended}) {
      engine::Input::QueueTouch(phase, screen);
      engine::FrameLoop::Step();
    }
  }

  const PlayerOptions& options_;
  LevelResult result_;
  engine::Ref<_GameManager> manager_;
  std::vector<std::optional<Aim>> touches_;
  std::string firstError_;
};

} // namespace

LevelResult PlayLevel(int levelNumber, const PlayerOptions& options) {
  engine::ResetProcessState();
  app::ChooseBackend(true);
  engine::Log::SetStderrEnabled(false);
  engine::PlayerPrefs::OpenInMemory();
  engine::Resources::SetBaseDirectory(options.shippedAssets);
  for (const auto& overlay : options.overlays) engine::Resources::AddOverlay(overlay);
  engine::Random::InitState(options.seed);
  app::RegisterScenes();

  Player player(levelNumber, options);
  const int sink = engine::Log::AddSink([&player](engine::Log::Level level, std::string_view line) {
    if (level == engine::Log::Level::Error) player.NoteError(line);
  });
  LevelResult result = player.Play();
  engine::Log::RemoveSink(sink);
  engine::ResetProcessState();
  engine::FrameLoop::SetBackend(nullptr);
  return result;
}

} // namespace level_check
