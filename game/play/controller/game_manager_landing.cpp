// Creatures that bring their bubble back: the free cells at the edge of the held board, the
// bats' and the bird eggs' flights to one of them, and the birds the eggs free.
#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_set>

#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "game/board/search/unheld_search.hpp"
#include "game/board/types/type_bird_egg_controller.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/play/controller/game_manager.hpp"
#include "game/play/controller/play_event_log.hpp"

namespace Test_Version {

namespace {

// Bats and bird eggs fly back at this speed, units per second.
constexpr float kLandingSpeed = 10.0f;
constexpr float kLandingAmplitude = 0.4f;

// One entry drawn uniformly from those sharing a bit with the colour (all when none does, or
// when the colour is Null), and removed so no other creature of the pass takes it.
bool TakeCell(_GameManager::LandingMap& cells, BubbleColor color, int& row, int& col) {
  if (cells.empty()) return false;
  std::vector<std::size_t> candidates;
  const int bits = static_cast<int>(color);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // With masks Red|Blue, Green and Blue, a Blue bubble has candidates 0 and 2; a Purple one
    // matches none and draws from all three.
    if ((cells[i].second & bits) != 0) candidates.push_back(i);
  }
  if (candidates.empty()) {
    for (std::size_t i = 0; i < cells.size(); ++i) candidates.push_back(i);
  }
  const std::size_t chosen = candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
  // Decoded before the erase, which shifts the later entries and would leave chosen pointing at
  // another cell.
  HexGrid::hashKeyToRowCol(cells[chosen].first, row, col);
  cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(chosen));
  return true;
}

} // namespace

// Spreads breadth-first from the anchors over touching bubbles and notes each free cell beside
// them, with a mask of the colours that touch it. A bubble not connected to an anchor is not
// visited, so it offers no landing cell.
_GameManager::LandingMap _GameManager::getPlaceableEdgeColorInfo() const {
  const std::vector<int> anchors = BoardSearch::AnchorKeys(board_, board_.baseRow, fixedPoint);
  std::deque<int> queue(anchors.begin(), anchors.end());
  std::unordered_set<int> reached(queue.begin(), queue.end());

  LandingMap cells;
  while (!queue.empty()) {
    const int key = queue.front();
    queue.pop_front();
    int row = 0;
    int col = 0;
    HexGrid::hashKeyToRowCol(key, row, col);
    const _BubbleBaseController* bubble = board_.GetBubbleCtrlAt(row, col);
    if (bubble == nullptr) continue;
    for (int n = 0; n < 6; ++n) {
      int nr = 0;
      int nc = 0;
      HexGrid::neighborRowColAt(n, row, col, nr, nc);
      // Landing cells lie in rows baseRow to topRow - 1. Since this comes before the occupancy
      // test, the search does not spread through bubbles outside those rows either.
      if (!HexGrid::isVaildRowCol(nr, nc) || nr >= board_.topRow || nr < board_.baseRow) continue;
      const int neighbour = HexGrid::rowColToHashKey(nr, nc);
      // No creature lands where the boss stands or the dragon sits.
      if (board_.IsClosedCell(nr, nc)) continue;
      if (board_.bubbleMatrix.Exist(nr, nc)) {
        if (reached.insert(neighbour).second) queue.push_back(neighbour);
        continue;
      }
      // A free cell beside a Red and a Blue bubble is met twice but keeps one entry with both
      // bits. TakeCell relies on this: a second entry for the cell would let two creatures land in
      // it.
      auto entry = std::find_if(cells.begin(), cells.end(), [neighbour](const auto& cell) { return cell.first == neighbour; });
      if (entry == cells.end()) {
        cells.emplace_back(neighbour, static_cast<int>(bubble->BubbleColor()));
      } else {
        entry->second |= static_cast<int>(bubble->BubbleColor());
      }
    }
  }
  return cells;
}

// The caller's list is shared by the creatures of a pass: the cell taken here is gone for the next
// one. With no cell left the bubble is not sent flying and does not join the process.
void _GameManager::checkBatLanding(engine::GameObject* object, LandingMap& cells) {
  auto* bubble = object != nullptr ? object->GetComponent<_BubbleBaseController>() : nullptr;
  if (bubble == nullptr) {
    engine::Log::Warning("bat landing: the carried bubble is gone");
    return;
  }
  int row = 0;
  int col = 0;
  if (!TakeCell(cells, bubble->BubbleColor(), row, col)) return;
  // Joined only once a cell is certain; the landing callback takes it out again after the board is
  // updated.
  JoinProcess(object);
  const engine::Ref<_GameManager> self(this);
  const engine::Ref<engine::GameObject> carried(object);
  const engine::Ref<_BubbleBaseController> ref(bubble);
  bubble->BatLanding(CellWorldPosition(row, col), kLandingSpeed, [self, carried, ref, row, col] {
    _GameManager* manager = self.Get();
    _BubbleBaseController* landed = ref.Get();
    // The landing comes later than this call, so manager and bubble are looked up again and either
    // may be gone.
    if (manager == nullptr || landed == nullptr) return;
    _MusicManager::StopLoopingSoundEffect(_MusicConstants::SOUND_EFFECT_BAT_FLY, carried.Get());
    manager->_tireForce(row, col, -1, kLandingAmplitude);
    // The bubble is put in its cell before the event is raised, so listeners find it there.
    manager->board_.setBubbleOnStage(row, col, landed);
    manager->board_.onBubbleReplaced.Raise(row, col);
    PlayEventLog::Record("bat landed", {{"row", row}, {"col", col}, {"color", static_cast<int>(landed->BubbleColor())}});
    manager->RemoveFromProcessObjects(carried);
  });
}

// Works like checkBatLanding and draws from the same kind of list, but stops no looping sound and
// does not raise onBubbleReplaced on landing.
void _GameManager::checkBirdLanding(engine::GameObject* object, LandingMap& cells) {
  auto* egg = object != nullptr ? object->GetComponent<_TypeBirdEggController>() : nullptr;
  if (egg == nullptr) {
    engine::Log::Warning("bird landing: the falling egg is gone");
    return;
  }
  int row = 0;
  int col = 0;
  if (!TakeCell(cells, egg->BubbleColor(), row, col)) return;
  JoinProcess(object);
  const engine::Ref<_GameManager> self(this);
  const engine::Ref<engine::GameObject> flying(object);
  const engine::Ref<_TypeBirdEggController> ref(egg);
  egg->FlyToPlaceable(CellWorldPosition(row, col), kLandingSpeed, [self, flying, ref, row, col] {
    _GameManager* manager = self.Get();
    _TypeBirdEggController* landed = ref.Get();
    if (manager == nullptr || landed == nullptr) return;
    manager->_tireForce(row, col, -1, kLandingAmplitude);
    manager->board_.setBubbleOnStage(row, col, landed);
    PlayEventLog::Record("bird landed", {{"row", row}, {"col", col}, {"color", static_cast<int>(landed->BubbleColor())}});
    manager->RemoveFromProcessObjects(flying);
  });
}

// The target comes from the play window, so without a current window the caller gets an empty
// optional.
std::optional<engine::Vector3> _GameManager::BirdTarget() const {
  const GameWindowPlay* window = GameWindowPlay::Current();
  if (window == nullptr) return std::nullopt;
  return window->birdTarget();
}

void _GameManager::OnBirdRescued() {
  PlayEventLog::Record("rescued", {{"score", _ApplicationModel::RescueModeDisplayScore()}});
}

void _GameManager::OnBirdOut() { PlayEventLog::Record("bird out"); }

} // namespace Test_Version
