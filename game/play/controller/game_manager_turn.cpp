// What a landed shot sets off: the match and hit waves, the drop of what nothing holds, the
// window's scroll, the creatures' turn, the goal test and the next shot.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "engine/render/animator.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/board/bubbles/bubble_factory.hpp"
#include "game/board/creatures/bee_controller.hpp"
#include "game/board/effects/thunder_manager.hpp"
#include "game/board/overlays/state_builders.hpp"
#include "game/board/pools/effect_pools.hpp"
#include "game/board/search/color_group.hpp"
#include "game/board/search/hit_ring.hpp"
#include "game/board/search/unheld_search.hpp"
#include "game/board/types/type_bird_egg_controller.hpp"
#include "game/board/types/type_color_controller.hpp"
#include "game/board/types/type_copter_controller.hpp"
#include "game/board/types/type_step_controller.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/play/controller/game_manager.hpp"
#include "game/play/controller/play_event_log.hpp"

namespace Test_Version {

namespace {

// A reacting neighbour starts its own match this long after it was nudged.
constexpr float kEdgeMatchDelay = 0.72f;
constexpr float kStepSeconds = 0.05f;
// The re-window scroll, units per second.
constexpr float kRewindowSpeed = 6.0f;
// From the creatures' turn to the goal test.
constexpr float kNextTurnDelay = 0.2f;
// A group must reach this size to burst.
constexpr int kMatchCount = 3;

int KeyOf(int row, int col) { return HexGrid::rowColToHashKey(row, col); }

nlohmann::ordered_json Cell(int key, EraseType cause) {
  int row = 0;
  int col = 0;
  HexGrid::hashKeyToRowCol(key, row, col);
  // Built in place: one of these goes with every erase of a wave.
  nlohmann::ordered_json cell = nlohmann::ordered_json::object();
  cell["row"] = row;
  cell["col"] = col;
  cell["cause"] = static_cast<int>(cause);
  return cell;
}

} // namespace

void _GameManager::ShowResultPopup(const char* name) {
  if (!PopupManager::IsRegistered(name)) {
    engine::Log::Error(std::string("popup ") + name + " is not registered; the level waits");
    return;
  }
  PopupExtensions::ShowPopWithCache(PopupManager::Instance(), name);
}

// --- Erase phase ---

void _GameManager::JoinProcess(engine::GameObject* object) {
  // The set holds the ids of objects whose erase is still under way. The drop check waits until
  // each has reported through RemoveFromProcessObjects. An object that joins twice is held once,
  // so one report is enough to clear it.
  if (object != nullptr) _processObjects.insert(object->id());
}

void _GameManager::RemoveFromProcessObjects(engine::Ref<engine::GameObject> object) {
  // A report from an object that is not in the set stops here, so a late or repeated one cannot
  // start a second drop check.
  if (_processObjects.erase(object.id()) == 0) return;
  if (_processObjects.empty()) checkDropBubbles();
}

// Both lists are gathered before anything is erased, since the first erase would change the board
// the second search reads. A cell may be in both; the erase methods look each bubble up again and
// skip a cell that is already empty.
void _GameManager::checkEraseBubbles(int row, int col) {
  BubbleColor color = BubbleColor::Null;
  std::vector<int> match = getMatchItems(row, col, &color);
  std::vector<EraseItem> hits = getHitItems(row, col);
  eraseMatchItems(row, col, std::move(match), color, kMatchCount, 0, 0.0f);
  eraseEffectItems(std::move(hits), 0.0f, row, col);
  // If no bubble joined, no report will ever come to start the drop check, and the turn would hang
  // without this call.
  if (_processObjects.empty()) checkDropBubbles();
}

std::vector<int> _GameManager::getMatchItems(int row, int col, BubbleColor* matchColor) const {
  return BoardSearch::MatchItems(board_, row, col, matchColor);
}

std::vector<_GameManager::EraseItem> _GameManager::getHitItems(int row, int col) const {
  return BoardSearch::HitItems(board_, row, col);
}

// Erases one group outwards from (row, col) and then lets the neighbours it changed start groups
// of their own. A group smaller than leastCnt leaves the board as it is. The recursion ends by
// itself, because a neighbour is listed only after a bubble has been erased.
void _GameManager::eraseMatchItems(int row, int col, std::vector<int> keys, BubbleColor matchColor, int leastCnt,
                                   int turn, float delay) {
  if (static_cast<int>(keys.size()) < leastCnt) return;
  std::vector<EraseItem> edges;
  for (const int key : keys) {
    int r = 0;
    int c = 0;
    HexGrid::hashKeyToRowCol(key, r, c);
    const int step = HexGrid::getDistanceByRowCol(row, col, r, c);
    _BubbleBaseController* bubble = board_.GetBubbleCtrlAt(r, c);
    // A bubble that refuses stays on the board, and its neighbours are not nudged on its account.
    if (bubble == nullptr || !bubble->CheckCanErased(EraseType::Match, step, delay)) continue;
    if (turn == 0) JoinProcess(bubble->gameObject());
    PlayEventLog::Record("erase", Cell(key, EraseType::Match));
    board_.eraseBubbleFromStage(r, c);
    const float nudge = static_cast<float>(step) * kStepSeconds + delay;
    for (int n = 0; n < 6; ++n) {
      int nr = 0;
      int nc = 0;
      HexGrid::neighborRowColAt(n, r, c, nr, nc);
      if (!MatrixTable<_BubbleBaseController>::IsStorable(nr, nc)) continue;
      _BubbleBaseController* neighbour = board_.GetBubbleCtrlAt(nr, nc);
      if (neighbour == nullptr || !neighbour->CheckEdgeEffect(1, nudge, matchColor)) continue;
      // Counted afresh: the nudge may have changed what it is.
      board_.setBubbleOnStage(nr, nc, neighbour);
      // The time adds up along the chain. A bubble 2 cells from the origin with no starting delay
      // nudges at 0.10 s, so the neighbour's own match starts at 0.10 + 0.72 = 0.82 s.
      const EraseItem item{KeyOf(nr, nc), EraseType::Null, nudge + kEdgeMatchDelay};
      if (std::find(edges.begin(), edges.end(), item) == edges.end()) edges.push_back(item);
    }
  }
  // Runs once the whole group has been dealt with, so a new group is not built from bubbles that
  // were about to go. An earlier edge's match may already have taken this one, hence the fresh
  // lookup.
  for (const EraseItem& edge : edges) {
    int r = 0;
    int c = 0;
    HexGrid::hashKeyToRowCol(edge.hashKey, r, c);
    if (board_.GetBubbleCtrlAt(r, c) == nullptr) continue;
    BubbleColor color = BubbleColor::Null;
    std::vector<int> group = getMatchItems(r, c, &color);
    eraseMatchItems(r, c, std::move(group), color, kMatchCount, turn, edge.spreadTime);
  }
}

// Works through a list of timed waves instead of calling itself. A special bubble that is erased
// adds its range as a new wave, starting at the moment that bubble goes. The list stays sorted by
// time, so a bubble within reach of two ranges goes with the wave that starts first.
void _GameManager::eraseEffectItems(std::vector<EraseItem> items, float delay, int row, int col) {
  currPropType_ = PropType::Null;
  std::vector<std::pair<float, std::vector<EraseItem>>> waves;
  waves.emplace_back(delay, std::move(items));
  bool erased = false;
  // Attacks pass -1, -1 because no shot lies at their centre. That turns off both the eclipse test
  // and the erase of the centre at the end.
  const bool hasCentre = row >= 0 && col >= 0;
  while (!waves.empty()) {
    // The wave is moved out into a local before it is removed. The loop below inserts into waves,
    // which would break a reference into it.
    const auto [wait, list] = std::move(waves.front());
    waves.erase(waves.begin());
    for (const EraseItem& item : list) {
      int r = 0;
      int c = 0;
      HexGrid::hashKeyToRowCol(item.hashKey, r, c);
      _BubbleBaseController* bubble = board_.GetBubbleCtrlAt(r, c);
      if (bubble == nullptr) continue;
      // Item times are relative to their wave. In a wave at 0.10 s an item with spread 0.05 goes
      // at 0.15 s, and its own range then counts from 0.15 s.
      const float at = wait + item.spreadTime;
      if (!bubble->CheckCanErased(item.eraseType, 0, at)) {
        if (hasCentre) checkEclipseSwallow(bubble, r, c, row, col, wait);
        continue;
      }
      erased = true;
      JoinProcess(bubble->gameObject());
      PlayEventLog::Record("erase", Cell(item.hashKey, item.eraseType));
      board_.eraseBubbleFromStage(r, c);
      std::vector<EraseItem> range;
      if (checkEraseItemPerform(bubble, r, c, range)) {
        PlayEventLog::Record("range", {{"type", static_cast<int>(bubble->BubbleType())},
                                       {"row", r},
                                       {"col", c},
                                       {"cells", range.size()}});
        if (bubble->BubbleType() == BubbleType::Thunder) drawThunderChain(delay);
        // Finds the first wave that starts strictly later, so waves of equal time keep the order
        // in which they came. With waves at 0.05 and 0.15 s waiting, one at 0.10 s goes between
        // them.
        const auto later = std::find_if(waves.begin(), waves.end(), [at](const auto& wave) { return wave.first > at; });
        waves.emplace(later, at, std::move(range));
      }
    }
  }
  // The bubble in the centre goes along only if a hit erased something. It may have left already
  // with its own match or into an eclipse, so it is looked up again.
  if (!erased || !HexGrid::isVaildRowCol(row, col)) return;
  if (_BubbleBaseController* centre = board_.GetBubbleCtrlAt(row, col)) {
    if (centre->CheckCanErased(EraseType::Effect, 0, delay)) {
      JoinProcess(centre->gameObject());
      PlayEventLog::Record("erase", Cell(KeyOf(row, col), EraseType::Effect));
      board_.eraseBubbleFromStage(row, col);
    }
  }
}

// Handles a hit bubble that refused to be erased. If it is an eclipse directly beside the centre,
// the shot is erased instead. The cell is empty afterwards, so a second eclipse beside it finds no
// shot to take.
void _GameManager::checkEclipseSwallow(const _BubbleBaseController* refusing, int row, int col, int centreRow,
                                       int centreCol, float wait) {
  if (refusing->BubbleType() != BubbleType::Eclipse) return;
  if (HexGrid::getDistanceByRowCol(row, col, centreRow, centreCol) != 1) return;
  _BubbleBaseController* shot = board_.GetBubbleCtrlAt(centreRow, centreCol);
  if (shot == nullptr) return;
  // Set before the erase test, so that the shot already knows the eclipse's position when it is
  // asked to go.
  shot->SetEclipseCenter(refusing->transform()->localPosition());
  if (!shot->CheckCanErased(EraseType::Eclipse, 1, wait)) return;
  JoinProcess(shot->gameObject());
  PlayEventLog::Record("erase", Cell(KeyOf(centreRow, centreCol), EraseType::Eclipse));
  board_.eraseBubbleFromStage(centreRow, centreCol);
}

namespace {

bool Occupied(const BubbleBoard& board, int row, int col) {
  return HexGrid::isVaildRowCol(row, col) && board.GetBubbleCtrlAt(row, col) != nullptr;
}

// Keeps the list in decreasing spread order; an item goes after those of its own spread.
void InsertBySpread(std::vector<EraseItem>& range, const EraseItem& item) {
  const auto smaller = std::find_if(range.begin(), range.end(),
                                    [&item](const EraseItem& listed) { return listed.spreadTime < item.spreadTime; });
  range.insert(smaller, item);
}

float Spread(int steps) { return static_cast<float>(steps) * kStepSeconds; }

} // namespace

// The step is given in axial coordinates because a straight hex line has the same step there in
// each row. In row and column form the column change on a slanted line would depend on the row.
void _GameManager::arrowRay(int row, int col, int dq, int dr, std::vector<EraseItem>& range) const {
  int r = row;
  int c = col;
  // The ray may step one cell past the window (upwards), but never on from there.
  for (int g = 1; board_.isVisibleRowCol(r, c); ++g) {
    int q = 0;
    int axialRow = 0;
    HexGrid::rowColToAxial(r, c, q, axialRow);
    HexGrid::axialToRowCol(q + dq, axialRow + dr, r, c);
    // An empty cell adds nothing but does not stop the ray. It still counts as a step, so a bubble
    // in the third cell goes at 0.15 s whether or not the first two are filled.
    if (Occupied(board_, r, c)) range.push_back({KeyOf(r, c), EraseType::Effect, Spread(g)});
  }
}

// Collects the cells that an erased special bubble takes with it; false means there are none. The
// bubble's own cell must be cleared before the call, or the Cross case would list that cell as
// well, since its loop runs over the whole row.
bool _GameManager::checkEraseItemPerform(_BubbleBaseController* bubble, int row, int col,
                                         std::vector<EraseItem>& range) {
  range.clear();
  if (bubble == nullptr) return false;
  switch (bubble->BubbleType()) {
    case BubbleType::Bomb:
      for (int n = 0; n < 6; ++n) {
        int nr = 0;
        int nc = 0;
        HexGrid::neighborRowColAt(n, row, col, nr, nc);
        if (Occupied(board_, nr, nc)) range.push_back({KeyOf(nr, nc), EraseType::Effect, kStepSeconds});
      }
      break;
    case BubbleType::Cross:
      for (int c = 0; c < _maxShownCol; ++c) {
        if (!Occupied(board_, row, c)) continue;
        // The spread is the column distance: from column 4, column 3 gets 0.05 s and column 0 gets
        // 0.20 s.
        InsertBySpread(range, {KeyOf(row, c), EraseType::Effect, Spread(std::abs(c - col))});
      }
      break;
    case BubbleType::ArrowLeft:
      arrowRay(row, col, -1, 0, range);
      engine::Log::Info("arrow left: " + std::to_string(range.size()) + " cells");
      break;
    case BubbleType::ArrowUpperLeft:
      arrowRay(row, col, 0, -1, range);
      break;
    case BubbleType::ArrowUpperRight:
      arrowRay(row, col, 1, -1, range);
      break;
    case BubbleType::ArrowRight:
      arrowRay(row, col, 1, 0, range);
      break;
    case BubbleType::Thunder:
      // The thunder's range includes its own cell with spread 0. That cell is already empty, so
      // the wave passes over it, but it keeps the range from being empty even when the thunder
      // stands alone.
      for (const EraseItem& item : findThunderRange(row, col)) InsertBySpread(range, item);
      break;
    default:
      break;
  }
  return !range.empty();
}

// Follows a path from the thunder upwards or sideways over filled cells, then adds the filled
// neighbours the path left out. Two results come from it: the returned items to erase, and
// thunderChain_ with the path alone. drawThunderChain must read the latter before the next
// thunder, since each call starts by clearing it.
std::vector<EraseItem> _GameManager::findThunderRange(int row, int col) {
  std::vector<EraseItem> items;
  // Without this test the path could step left and right between the same two cells for ever. It
  // also keeps the closing loop from adding a neighbour that is already on the path.
  const auto listed = [&items](int key) {
    return std::any_of(items.begin(), items.end(), [key](const EraseItem& item) { return item.hashKey == key; });
  };
  _ThunderManager* thunder = _ThunderManager::Instance();
  thunderChain_.clear();
  EraseItem step{KeyOf(row, col), EraseType::Effect, 0.0f};
  int far = 0;
  for (;;) {
    int r = 0;
    int c = 0;
    HexGrid::hashKeyToRowCol(step.hashKey, r, c);
    const engine::Vector2 centre = board_.getBubbleLocalPosition(r, c);
    if (thunder != nullptr) thunder->AddThunderTrack({centre.x, centre.y, 0.0f});
    thunderChain_.push_back(step.hashKey);
    items.push_back(step);
    const int d = HexGrid::getDistanceByRowCol(r, c, row, col);
    // Upper-left, upper-right, then sideways: the path never turns down.
    bool found = false;
    for (int n = 0; n < 4 && !found; ++n) {
      int nr = 0;
      int nc = 0;
      HexGrid::neighborRowColAt(n, r, c, nr, nc);
      if (!Occupied(board_, nr, nc) || listed(KeyOf(nr, nc))) continue;
      // The time follows the distance from the thunder and not the length of the path: from a cell
      // 2 away, the next one gets 3 * 0.05 = 0.15 s.
      step = {KeyOf(nr, nc), EraseType::Effect, Spread(d + 1)};
      found = true;
    }
    if (!found) break;
    // Limits the path by counting steps taken from cells more than 1 away. On a straight line the
    // cells at distance 2, 3 and 4 raise far to 1, 2 and 3; the third ends the loop before the
    // next cell is added, which leaves five cells with the thunder's own.
    if (d > 1 && ++far > 2) break;
  }
  for (int n = 0; n < 6; ++n) {
    int nr = 0;
    int nc = 0;
    HexGrid::neighborRowColAt(n, row, col, nr, nc);
    if (!Occupied(board_, nr, nc) || listed(KeyOf(nr, nc))) continue;
    items.push_back({KeyOf(nr, nc), EraseType::Effect, kStepSeconds});
  }
  return items;
}

void _GameManager::drawThunderChain(float delay) {
  nlohmann::ordered_json cells = nlohmann::ordered_json::array();
  for (const int key : thunderChain_) {
    int r = 0;
    int c = 0;
    HexGrid::hashKeyToRowCol(key, r, c);
    cells.push_back({r, c});
  }
  thunderChain_.clear();
  PlayEventLog::Record("thunder", {{"cells", std::move(cells)}});
  // The chain starts with the wave that set the thunder off, not with the thunder's own time.
  if (_ThunderManager* thunder = _ThunderManager::Instance()) thunder->CreateThunder(0, delay);
}

// --- Creature attacks ---

bool _GameManager::findPixieAttackPoint(int& row, int& col) const {
  const int positions = std::max(board_.topRow - board_.baseRow, 0) * _maxShownCol;
  const int k = engine::Random::Range(0, positions);
  return findPixieAttackPoint(k, row, col);
}

// Takes the first fitting bubble at or after position k, counted row by row through the window. If
// none follows, the last one before k stands, so false means that the window holds no target at
// all. With targets at 4, 9 and 20, k = 10 gives 20 and so does k = 25.
bool _GameManager::findPixieAttackPoint(int k, int& row, int& col) const {
  row = -1;
  col = -1;
  const int positions = std::max(board_.topRow - board_.baseRow, 0) * _maxShownCol;
  bool found = false;
  for (int i = 0; i < positions; ++i) {
    const int r = board_.baseRow + i / _maxShownCol;
    const int c = i % _maxShownCol;
    // Positions are counted as if all rows were equally long, so k may fall on a column its row
    // does not have. The search then simply moves on.
    if (!HexGrid::isVaildRowCol(r, c)) continue;
    const _BubbleBaseController* bubble = board_.GetBubbleCtrlAt(r, c);
    if (bubble == nullptr || bubble->BubbleType() == BubbleType::Diamond ||
        HasFlag(bubble->StateMask(), StateType::golem_off)) {
      continue;
    }
    row = r;
    col = c;
    found = true;
    if (i >= k) return true;
  }
  return found;
}

// False is returned before an attack on the board has begun, so the caller can still send the
// pixie away. A boss that accepts the attack takes the place of a target on the board.
bool _GameManager::checkPixiePerform(engine::GameObject* pixie) {
  auto* bee = pixie != nullptr ? pixie->GetComponent<_BeeController>() : nullptr;
  if (bee == nullptr) {
    engine::Log::Warning("pixie attack: the queued object has no _BeeController");
    return false;
  }
  if (checkPixieBossAttack(pixie)) return true;
  int row = -1;
  int col = -1;
  if (!findPixieAttackPoint(row, col)) return false;
  _BubbleBaseController* target = board_.GetBubbleCtrlAt(row, col);
  if (target == nullptr) return false;
  // The bee's answer becomes the starting delay of the erase, so the bubbles go when the attack
  // reaches them and not when it sets out.
  const float delay = bee->SetAttackPoint(target->transform()->position(), nullptr);
  PlayEventLog::Record("attack", {{"key", _BubbleConstants::TYPE_PIXIE}, {"row", row}, {"col", col}});
  const StateType states = target->StateMask();
  if (target->BubbleColor() != BubbleColor::Null && !HasFlag(states, StateType::freeze) &&
      !HasFlag(states, StateType::mucus)) {
    BubbleColor color = BubbleColor::Null;
    std::vector<int> group = getMatchItems(row, col, &color);
    // The least count of 1 lets a single bubble go, where a shot would need three of a colour.
    erasePixieMatchItems(row, col, std::move(group), BubbleColor::Null, 1, 0, delay);
  } else {
    // A held or colourless target is stung alone, so a special one still sets off its range.
    eraseEffectItems({{KeyOf(row, col), EraseType::Effect, 0.0f}}, delay, -1, -1);
  }
  return true;
}

// Erases a group by effect and not by match: it neither nudges neighbours nor sets off the range
// of a special bubble. The time still grows with distance, so a bubble 2 cells from the target
// goes 0.10 s after it.
void _GameManager::erasePixieMatchItems(int row, int col, std::vector<int> keys, BubbleColor matchColor, int leastCnt,
                                        int turn, float delay) {
  (void)matchColor;
  (void)turn;
  if (static_cast<int>(keys.size()) < leastCnt) return;
  for (const int key : keys) {
    int r = 0;
    int c = 0;
    HexGrid::hashKeyToRowCol(key, r, c);
    _BubbleBaseController* bubble = board_.GetBubbleCtrlAt(r, c);
    const int step = HexGrid::getDistanceByRowCol(row, col, r, c);
    if (bubble == nullptr || !bubble->CheckCanErased(EraseType::Effect, step, delay)) continue;
    JoinProcess(bubble->gameObject());
    PlayEventLog::Record("erase", Cell(key, EraseType::Effect));
    board_.eraseBubbleFromStage(r, c);
  }
}

bool _GameManager::checkCopterPerform(engine::GameObject* copter) {
  auto* controller = copter != nullptr ? copter->GetComponent<_TypeCopterController>() : nullptr;
  if (controller == nullptr) {
    engine::Log::Warning("copter attack: the queued object has no _TypeCopterController");
    return false;
  }
  engine::Log::Info("copter attack: " + copter->name());
  int row = -1;
  int col = -1;
  if (!findPixieAttackPoint(row, col)) return false;
  _BubbleBaseController* target = board_.GetBubbleCtrlAt(row, col);
  if (target == nullptr) return false;
  const float delay = controller->SetAttackPoint(target->transform()->position());
  PlayEventLog::Record("attack", {{"key", _BubbleConstants::TYPE_COPTER}, {"row", row}, {"col", col}});
  // The target goes when the copter gets there and its filled neighbours 0.05 s later. They pass
  // through the wave method, so a special bubble among them sets off its own range.
  std::vector<EraseItem> items{{KeyOf(row, col), EraseType::Effect, 0.0f}};
  for (int n = 0; n < 6; ++n) {
    int nr = 0;
    int nc = 0;
    HexGrid::neighborRowColAt(n, row, col, nr, nc);
    if (Occupied(board_, nr, nc)) items.push_back({KeyOf(nr, nc), EraseType::Effect, kStepSeconds});
  }
  eraseEffectItems(std::move(items), delay, -1, -1);
  return true;
}

// --- Drop ---

bool _GameManager::isNullRowCol(int row, int col) const { return BoardSearch::IsNullRowCol(board_, row, col); }

std::vector<int> _GameManager::getCobwebBubbles() const { return BoardSearch::CobwebBubbles(board_); }

std::vector<int> _GameManager::getDropItems() const { return BoardSearch::DropItems(board_, fixedPoint); }

// Takes every bubble off the board that nothing holds any more, then passes the turn on to the
// window scroll. The falls start in a second loop because their delays need the largest row, which
// is known only after the first.
void _GameManager::checkDropBubbles() {
  const std::vector<int> unheld = getDropItems();
  int top = 0;
  std::vector<std::pair<engine::Ref<_BubbleBaseController>, int>> falls;
  for (const int key : unheld) {
    int row = 0;
    int col = 0;
    HexGrid::hashKeyToRowCol(key, row, col);
    // Bubbles that refuse to drop count here too. With unheld rows 9, 8 and 6 the falls get 0, 1
    // and 3 steps of delay.
    top = std::max(top, row);
    _BubbleBaseController* bubble = board_.GetBubbleCtrlAt(row, col);
    if (bubble == nullptr || !bubble->CheckCanDrop()) continue;
    falls.emplace_back(bubble, row);
    PlayEventLog::Record("fall", {{"row", row}, {"col", col}});
    board_.removeBubbleFromStage(row, col);
  }
  // The lowest row first, each row above 0.05 s later.
  for (const auto& [ref, row] : falls) {
    if (_BubbleBaseController* bubble = ref.Get()) bubble->PlayDropAnim(top - row, 0.0f);
  }
  // Called even if nothing fell. The rest of the turn hangs on this call, down to the next shot.
  checkStageMotion();
}

// --- Turn end ---

void _GameManager::checkStageMotion() {
  // Comes before getTopRow because the scan may take lone cobweb bubbles off the board, and the
  // window has to fit what is left.
  scanVisibleStageBubbles();
  const int t = board_.bubbleMatrix.getTopRow();
  board_.topRow = t + 1;
  // Keeps the lowest rows in view: a last row of 14 gives base 4 and topRow 15, while 7 gives base
  // 0.
  const int base = std::max(0, t - 10);
  // No scroll means no completion callback, so the turn has to be carried on from here directly.
  if (base == board_.baseRow) {
    checkWaittingItems();
    return;
  }
  board_.baseRow = base;
  const engine::Ref<_GameManager> self(this);
  board_.screenMotionAnim(board_.calculateEndValue(base), kRewindowSpeed, engine::Ease::OutQuad, true, [self] {
    if (_GameManager* manager = self.Get()) manager->checkWaittingItems();
  });
}

void _GameManager::AddPerformQueue(const std::string& key, engine::Ref<engine::GameObject> object) {
  // The key decides later which component is asked to act. A key that checkPerformItems does not
  // compare with is dropped there without an attack.
  performQueue_.push_back({key, object});
  PlayEventLog::Record("queued", {{"queue", "perform"}, {"key", key}});
}

void _GameManager::AddLandingQueue(const std::string& key, engine::Ref<engine::GameObject> object) {
  landingQueue_.push_back({key, object});
  PlayEventLog::Record("queued", {{"queue", "landing"}, {"key", key}});
}

// Reached after each scroll check, so it can run several times in one turn. Creatures that set
// something off fill _processObjects; when the last of them reports, the drop check leads back
// here. The next turn begins once the queues are empty or nothing in them started anything.
void _GameManager::checkWaittingItems() {
  if (!landingQueue_.empty() || !performQueue_.empty()) {
    checkLandingItems();
    checkPerformItems();
    // Each landing or attack reports its arrival; the last one runs the drop check again.
    if (!_processObjects.empty()) return;
  }
  // Also when creatures were queued but none of them started anything: nothing to wait for.
  toNextTurn();
}

void _GameManager::checkLandingItems() {
  if (landingQueue_.empty()) return;
  // One map serves all the landings of this round and is handed to each in turn, which is why the
  // loop tests again whether it has cells left.
  LandingMap cells = getPlaceableEdgeColorInfo();
  while (!landingQueue_.empty() && !cells.empty() && !checkGameClear()) {
    const WaitItem item = landingQueue_.front();
    landingQueue_.pop_front();
    if (item.key == "bat") {
      checkBatLanding(item.go.Get(), cells);
    } else if (item.key == _BubbleConstants::TYPE_BIRD_EGG) {
      checkBirdLanding(item.go.Get(), cells);
    }
  }
  // Creatures left without a cell, or still queued when the goal was met, are ended here. The
  // queue is therefore empty on return and they cannot act in a later turn.
  recycleLandingItems();
}

void _GameManager::checkPerformItems() {
  if (performQueue_.empty()) return;
  // The goal is tested before each attack, because the one before may have met it.
  while (!performQueue_.empty() && !checkGameClear()) {
    const WaitItem item = performQueue_.front();
    performQueue_.pop_front();
    if (item.key != _BubbleConstants::TYPE_PIXIE && item.key != _BubbleConstants::TYPE_COPTER) continue;
    engine::GameObject* object = item.go.Get();
    if (object == nullptr) {
      engine::Log::Warning("attack: the " + item.key + " is gone");
      continue;
    }
    const bool attacked =
        item.key == _BubbleConstants::TYPE_PIXIE ? checkPixiePerform(object) : checkCopterPerform(object);
    if (!attacked) {
      PlayEventLog::Record("no attack", {{"key", item.key}});
      // The item has already left the queue, so recyclePerformItems below would not reach it.
      // Without this call the creature would stay as it is.
      endWaitItem(item);
    }
  }
  recyclePerformItems();
}

// Sends a creature away without letting it act. It does not touch the queues: callers take the
// item out first.
void _GameManager::endWaitItem(const WaitItem& item) {
  engine::GameObject* object = item.go.Get();
  if (object == nullptr) {
    engine::Log::Warning("creatures: the queued " + item.key + " is gone; dropped");
    return;
  }
  if (item.key == "bat") {
    if (auto* bubble = object->GetComponent<_BubbleBaseController>()) bubble->StopBatLanding();
  } else if (item.key == _BubbleConstants::TYPE_BIRD_EGG) {
    if (auto* egg = object->GetComponent<_TypeBirdEggController>()) egg->StopDropping();
  } else if (item.key == _BubbleConstants::TYPE_PIXIE) {
    if (auto* bee = object->GetComponent<_BeeController>()) bee->OutGround();
  } else if (item.key == _BubbleConstants::TYPE_COPTER) {
    if (auto* copter = object->GetComponent<_TypeCopterController>()) copter->OutGround();
  }
}

void _GameManager::recycleLandingItems() {
  while (!landingQueue_.empty()) {
    const WaitItem item = landingQueue_.front();
    landingQueue_.pop_front();
    endWaitItem(item);
  }
}

void _GameManager::recyclePerformItems() {
  while (!performQueue_.empty()) {
    const WaitItem item = performQueue_.front();
    performQueue_.pop_front();
    const bool attacker = item.key == _BubbleConstants::TYPE_PIXIE || item.key == _BubbleConstants::TYPE_COPTER;
    if (attacker && item.go.Get() != nullptr) PlayEventLog::Record("no attack", {{"key", item.key}});
    endWaitItem(item);
  }
}

void _GameManager::toNextTurn() {
  switch (board_.currGameMode) {
    // The dragon climbs first. soarTurnEnd then reaches turnEnd by itself unless the level is won
    // or queued creatures have to act.
    case GameMode::Soar:
      DelayToInvoke::DelayToInvokeBySecond(InLevel([this] { soarTurnEnd(); }), kNextTurnDelay);
      break;
    case GameMode::Boss:
      // The tracks close up and refill before the goal test.
      DelayToInvoke::DelayToInvokeBySecond(InLevel([this] { turnEnd(); }), bossFillTracks() + kNextTurnDelay);
      break;
    default:
      DelayToInvoke::DelayToInvokeBySecond(InLevel([this] { turnEnd(); }), kNextTurnDelay);
      break;
  }
}

// Asked between single landings and attacks as well as at the turn end, so it must stay a plain
// read of the counters without effects of its own.
bool _GameManager::checkGameClear() const {
  switch (board_.currGameMode) {
    case GameMode::Classic:
      return _ApplicationModel::ClassicModeTargetCnt() == 0;
    case GameMode::Rescue:
      return _ApplicationModel::RescueModeScore() == _ApplicationModel::RescueModeTargetCnt();
    case GameMode::Soar:
      return _ApplicationModel::SoarModeCurrRow() == 0;
    case GameMode::Boss:
      return _ApplicationModel::IsBossDie();
  }
  return false;
}

// Lets the whole board fall once the level is won. The matrix is cleared after the loop, since the
// bubbles are found through it. The queued creatures are ended too, so none acts on the empty
// board.
void _GameManager::finalDrop() {
  for (const int key : BoardSearch::SortedKeys(board_)) {
    int row = 0;
    int col = 0;
    HexGrid::hashKeyToRowCol(key, row, col);
    if (_BubbleBaseController* bubble = board_.GetBubbleCtrlAt(row, col)) {
      // Rows nearer the top get more steps: with topRow 12, row 11 gets 1 and row 3 gets 9.
      bubble->PlayFinalDropAnim(board_.topRow - row, 0.0f);
    }
  }
  board_.bubbleMatrix.Clear();
  recycleLandingItems();
  recyclePerformItems();
}

void _GameManager::turnEnd() {
  if (GameWindowPlay* window = GameWindow()) window->UnlockOperation();
  if (checkGameClear()) {
    finalDrop();
    PlayEventLog::Record("success");
    // The result popups take the level from here; shooting stays closed.
    ShowResultPopup(_UIConstants::POP_CONGRATULATE);
    return;
  }
  PlayEventLog::Record("step after");
  onStepAfter_.Raise();
  // Read after the step-after event, so that bubbles changed by its listeners are counted in the
  // colours given to the shooter.
  const int mask = calculateEdgeColor();
  const engine::Ref<_GameManager> self(this);
  auto stepTest = [self] {
    _GameManager* manager = self.Get();
    if (manager == nullptr) return;
    // Granted steps reach the surplus only when their effects arrive. With 0 steps left and 3
    // still flying, the flag set by SetAddStepMotion keeps the level from being lost too early.
    if (_ApplicationModel::SurplusStep() <= 0 && !_ApplicationModel::ObtainStep()) {
      manager->onGameOver.Raise();
      PlayEventLog::Record("game over");
      _ApplicationModel::SetCurrGameState(GameState::Fail);
      ShowResultPopup(_UIConstants::BANNER_GAME_OVER);
      return;
    }
    manager->waitShoot_ = false;
    // The flag covers one test. Left set, it would let the level go on with no steps in later
    // turns.
    _ApplicationModel::ObtainStep() = false;
  };
  if (_OperationsAreaController* shooter = operationsCtrl.Get()) {
    shooter->FillWaittingBubbles(mask, stepTest);
  } else {
    engine::Log::Error("turn end: no shooter to refill");
    // The test has to run without a shooter as well, or the level would neither end nor open for
    // another shot.
    DelayToInvoke::DelayToInvokeBySecond(stepTest, kTurnEndDelay);
  }
}

// --- Granted steps ---

namespace {

// The burst out from the bubble, the wait before each step's flight, and the flight itself.
constexpr float kStepBurstDistance = 1.25f;
constexpr float kStepBurstSeconds = 0.3f;
constexpr float kStepFlightGap = 0.1f;
constexpr float kStepFlightSeconds = 0.4f;
// How long an arrived step shows before it goes back to its pool.
constexpr float kStepArrivedSeconds = 1.5f;

void StepArrived(const engine::Ref<engine::GameObject>& effect) {
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_BOUNS_STEP);
  // Counted before the effect is looked up, so a step whose object has vanished in flight is not
  // lost.
  _ApplicationModel::SetSurplusStep(_ApplicationModel::SurplusStep() + 1);
  engine::GameObject* object = effect.Get();
  if (object == nullptr) return;
  if (auto* animator = object->GetComponent<engine::Animator>()) animator->Play(_GameManager::kAddStepGetState);
  DelayToInvoke::DelayToInvokeBySecond(
      [effect] {
        // Pool and effect are both looked up again, since either may have gone during the wait.
        if (AddStepMotionPool* pool = AddStepMotionPool::Instance()) pool->RecyclePoolObject(effect.Get());
      },
      kStepArrivedSeconds);
}

} // namespace

// Raises the total at once but the surplus one by one as the effects arrive. The flag goes up
// first, so a turn that ends in the meantime knows that steps are on their way.
void _GameManager::SetAddStepMotion(engine::Vector2 position, int count) {
  _ApplicationModel::ObtainStep() = true;
  _ApplicationModel::SetTotalStep(_ApplicationModel::TotalStep() + count);
  PlayEventLog::Record("steps granted", {{"count", count}});
  if (count <= 0) return;
  AddStepMotionPool* pool = AddStepMotionPool::Instance();
  _OperationsAreaController* shooter = operationsCtrl.Get();
  if (pool == nullptr || shooter == nullptr) {
    // Nothing can fly them: the steps are counted now rather than never.
    engine::Log::Error("granted steps: no AddStepMotionPool or shooter; the steps count at once");
    _ApplicationModel::SetSurplusStep(_ApplicationModel::SurplusStep() + count);
    return;
  }
  const engine::Vector3 target = shooter->transform()->position();
  for (int i = 0; i < count; ++i) {
    engine::GameObject* effect = pool->GetPoolObject(nullptr);
    if (effect == nullptr) {
      // No effect will arrive for this step, so it is counted on the spot and the sum still comes
      // to count.
      _ApplicationModel::SetSurplusStep(_ApplicationModel::SurplusStep() + 1);
      continue;
    }
    engine::Transform* t = effect->transform();
    t->SetPosition({position.x, position.y, 0.0f});
    // A pooled object may still carry tweens from its last use, which would pull against the new
    // ones. The sequence below names the same transform as its target, so this call can find it
    // next time.
    engine::tween::Kill(t);
    // Spreads the effects evenly on a circle, converted to radians for cos and sin: 4 steps leave
    // at 0, 90, 180 and 270 degrees.
    const float angle = static_cast<float>(i) * 360.0f / static_cast<float>(count) * std::numbers::pi_v<float> / 180.0f;
    const engine::Vector3 out{position.x + kStepBurstDistance * std::cos(angle),
                              position.y + kStepBurstDistance * std::sin(angle), 0.0f};
    const engine::Ref<engine::GameObject> ref(effect);
    // The growing interval makes the steps arrive one after another: the first after 0.3 + 0.1 +
    // 0.4 = 0.8 s, the third after 1.0 s.
    engine::tween::CreateSequence()
        ->Append(engine::tween::DOMove(t, out, kStepBurstSeconds))
        ->AppendInterval(static_cast<float>(i + 1) * kStepFlightGap)
        ->Append(engine::tween::DOMove(t, target, kStepFlightSeconds)->SetEase(engine::Ease::InQuart))
        ->SetTarget(t)
        ->OnComplete([ref] { StepArrived(ref); });
  }
}

// --- Board scans ---

namespace {

// Bit i set when neighbour i lies on the board and holds a bubble.
int CobwebEdges(const BubbleBoard& board, int row, int col) {
  int mask = 0;
  for (int n = 0; n < 6; ++n) {
    int nr = 0;
    int nc = 0;
    HexGrid::neighborRowColAt(n, row, col, nr, nc);
    // Neighbours 0 and 3 give 1 + 8 = 9. A mask of 0 means that the bubble touches nothing.
    if (HexGrid::isVaildRowCol(nr, nc) && board.bubbleMatrix.Exist(nr, nc)) mask |= 1 << n;
  }
  return mask;
}

} // namespace

// Covers all cobweb bubbles and not just those in the window. It sets their edges only; a lone one
// is not dropped here, unlike in scanVisibleBubbles.
void _GameManager::scanStageBubblesOnGameBegin() {
  for (const int key : getCobwebBubbles()) {
    int row = 0;
    int col = 0;
    HexGrid::hashKeyToRowCol(key, row, col);
    if (_BubbleBaseController* bubble = board_.GetBubbleCtrlAt(row, col)) {
      StateBuilders::SetCobwebEdgeInfo(*bubble, CobwebEdges(board_, row, col));
    }
  }
}

void _GameManager::scanVisibleStageBubbles() { scanVisibleBubbles(false); }

void _GameManager::scanVisibleStageBubblesAfterStep() { scanVisibleBubbles(true); }

// Refreshes the cobwebs in the window and drops those left alone. With afterStep set it also
// counts the add-step bubbles down by one, so that form must run just once per step.
void _GameManager::scanVisibleBubbles(bool afterStep) {
  std::vector<int> visible;
  for (const int key : BoardSearch::SortedKeys(board_)) {
    int row = 0;
    int col = 0;
    HexGrid::hashKeyToRowCol(key, row, col);
    if (HexGrid::isVaildRowCol(row, col) && board_.isVisibleRowCol(row, col)) visible.push_back(key);
  }
  // The keys were collected beforehand because this loop removes and replaces bubbles. Each cell
  // is looked up again when its turn comes.
  for (const int key : visible) {
    int row = 0;
    int col = 0;
    HexGrid::hashKeyToRowCol(key, row, col);
    _BubbleBaseController* bubble = board_.GetBubbleCtrlAt(row, col);
    if (bubble == nullptr) continue;
    if (HasFlag(bubble->StateMask(), StateType::cobweb)) {
      const int edges = CobwebEdges(board_, row, col);
      StateBuilders::SetCobwebEdgeInfo(*bubble, edges);
      if (edges == 0) {
        // Alone, a cobweb bubble holds nothing, itself included.
        PlayEventLog::Record("fall", {{"row", row}, {"col", col}});
        bubble->PlayDropAnim(0, 0.0f);
        board_.removeBubbleFromStage(row, col);
        // A falling add-step bubble counts no more.
        continue;
      }
    }
    if (!afterStep || bubble->BubbleType() != BubbleType::AddStep) continue;
    auto* counter = dynamic_cast<_TypeStepController*>(bubble);
    if (counter == nullptr) continue;
    counter->ChangeStepCnt();
    if (counter->StepCnt() == 0) replaceSpentStep(row, col, bubble);
  }
}

void _GameManager::replaceSpentStep(int row, int col, _BubbleBaseController* spent) {
  // Read before the bubble is recycled, since its states are needed for the one that follows.
  const int mask = static_cast<int>(spent->StateMask());
  spent->RecycleBubble();
  // The cell is emptied before a new bubble is fetched, so a failure below leaves it free and not
  // pointing at a recycled bubble.
  board_.removeBubbleFromStage(row, col);
  _BubbleFactory* factory = _BubbleFactory::Instance();
  engine::GameObject* object = factory != nullptr ? factory->GetPoolObject(_BubbleConstants::TYPE_COLOR) : nullptr;
  auto* bubble = object != nullptr ? object->GetComponent<_TypeColorController>() : nullptr;
  if (bubble == nullptr) {
    engine::Log::Error("add-step: no color bubble to replace the spent one at (" + std::to_string(row) + ", " +
                       std::to_string(col) + "); the cell stays empty");
    return;
  }
  // The states come back: the mask is stored reversed, as the level files store it.
  bubble->InitalizeBubble(BubbleType::RandColor, BubbleColor::Null, _ApplicationModel::InverseBinary16(mask), 0, true);
  // Chosen before the bubble goes on the stage, so the board receives it with its colour already
  // drawn.
  bubble->SetRandColor();
  board_.setBubbleOnStage(row, col, bubble);
  board_.onBubbleReplaced.Raise(row, col);
  PlayEventLog::Record("replaced", {{"row", row}, {"col", col}, {"type", static_cast<int>(bubble->BubbleType())}});
}

} // namespace Test_Version
