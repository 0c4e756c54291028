/*
 * Moves bubbles along a fixed path of board cells and reports each new cell through the settle
 * action. FillTrack checks the slots against the cells, shifts the survivors to the far end and
 * schedules new bubbles from point 0, and moveBubbleAnim walks each one from point to point.
 * InitializeTrack must run before a fill, and GameEndTrack voids what is still pending.
 * Replacements on the board reach the slots through the event that listen connects.
 */
#include "game/play/boss/track_controller.hpp"

#include <cstddef>
#include <string>
#include <utility>

#include "engine/time/time.hpp"
#include "engine/util/log.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "game/board/bubbles/bubble_factory.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/play/controller/game_manager.hpp"

namespace Test_Version {

void _TrackController::ListenTo(BubbleBoard& board) {
  listen(board, [&board](int row, int col) { return board.GetBubbleCtrlAt(row, col); });
}

void _TrackController::Start() {
  // A track already tied to a board by ListenTo keeps that board.
  if (bubbleAt_) return;
  _GameManager* manager = _GameManager::Instance();
  if (manager == nullptr) return;
  // Through a handle: the level controller may go before the track does.
  listen(manager->board(), [ref = engine::Ref<_GameManager>(manager)](int row, int col) -> _BubbleBaseController* {
    _GameManager* owner = ref.Get();
    return owner != nullptr ? owner->board().GetBubbleCtrlAt(row, col) : nullptr;
  });
}

void _TrackController::listen(BubbleBoard& board, std::function<_BubbleBaseController*(int, int)> bubbleAt) {
  bubbleAt_ = std::move(bubbleAt);
  // The connection ends with the track; the board's event holds it weakly.
  replaced_ = board.onBubbleReplaced.Add([this](int row, int col) { replaceBubble(row, col); });
}

void _TrackController::InitializeTrack(std::vector<Vector2Int> cells, std::vector<engine::Vector2> positions,
                                       SettleAction settle, EraseAction erase) {
  // Later steps index both lists by the same point number, so a mismatch leaves a track without
  // points and not one that reads past an end.
  if (cells.size() != positions.size()) {
    engine::Log::Error("InitializeTrack: " + std::to_string(cells.size()) + " cells but " +
                       std::to_string(positions.size()) + " positions; track left empty");
    cells.clear();
    positions.clear();
  }
  pointSet = std::move(cells);
  localPositionSet = std::move(positions);
  onBubbleSettle = std::move(settle);
  onBubbleErase = std::move(erase);
  // With empty slots the first fill finds no survivors and brings in every bubble new.
  trackNodes.Clear();
  nodeCnt = static_cast<int>(pointSet.size());
}

void _TrackController::replaceBubble(int row, int col) {
  for (std::size_t i = 0; i < pointSet.size(); ++i) {
    if (pointSet[i].x != row || pointSet[i].y != col) continue;
    // The slot takes whatever the board now holds at the cell, so a replacement can count as a
    // survivor in the next fill. A cell off this track changes nothing.
    trackNodes.InsertAt(static_cast<int>(i), bubbleAt_ ? bubbleAt_(row, col) : nullptr);
    return;
  }
}

_BubbleBaseController* _TrackController::getRandBubble() {
  const BubbleData data = _ApplicationModel::getRandomBubble();
  const auto kind = static_cast<std::size_t>(data.bubbleType);
  const char* name = kind < _BubbleConstants::BubbleTypes.size() ? _BubbleConstants::BubbleTypes[kind] : nullptr;
  _BubbleBaseController* bubble = nullptr;
  _BubbleFactory* factory = _BubbleFactory::Instance();
  if (name != nullptr && factory != nullptr) {
    if (engine::GameObject* object = factory->GetPoolObject(name)) {
      bubble = object->GetComponent<_BubbleBaseController>();
    }
  }
  if (bubble == nullptr) {
    engine::Log::Error("track: no bubble of type " + std::to_string(kind) + " for the boss's supply");
    return nullptr;
  }
  bubble->InitalizeBubble(data.bubbleType, data.bubbleColor, data.stateCode, data.otherParam, true);
  // Under any other hurt type a track bubble does not report its erasure to the track.
  if (_ApplicationModel::CurrBossHurtType() == BossHurtType::MatchBubble) {
    engine::Ref<engine::GameObject> object(bubble->gameObject());
    // The bubble's callbacks are cleared when it is recycled, so this reaches one use only.
    bubble->onEraseCallback.Add([track = engine::Ref<_TrackController>(this), object] {
      _TrackController* self = track.Get();
      if (self != nullptr && object.IsAlive() && self->onBubbleErase) self->onBubbleErase(object.Get());
    });
  }
  return bubble;
}

// Works from the last point back: survivors take the farthest points in their old order, new
// bubbles get the rest. Point 0 is only the entry and keeps no bubble. With n = 6 and survivors at
// 1, 3 and 4, the moves are 4 to 5, 3 to 4 and 1 to 3; points 2 and 1 get new bubbles that enter
// after 0.15 and 0.30 seconds.
float _TrackController::FillTrack() {
  const int n = nodeCnt;
  const float t = _timePerCell;
  if (n == 0) return 0.0f;

  // An erased bubble keeps its slot until the refill; by then its object may be back on the
  // board at another cell, handed out again by the factory, and is no survivor of this track.
  std::vector<int> survivors;
  for (int i = 1; i < trackNodes.Lenght() && i < n; ++i) {
    _BubbleBaseController* bubble = trackNodes.Item(i);
    const Vector2Int& cell = pointSet[static_cast<std::size_t>(i)];
    if (bubble != nullptr && bubble->IsOnStage() && bubble->RowCol().row() == cell.x &&
        bubble->RowCol().col() == cell.y) {
      survivors.push_back(i);
    }
  }
  const int kept = static_cast<int>(survivors.size());

  int scheduled = 0;
  for (int k = n - 1; k >= 1; --k) {
    const int row = pointSet[static_cast<std::size_t>(k)].x;
    const int col = pointSet[static_cast<std::size_t>(k)].y;
    if (!survivors.empty()) {
      const int p = survivors.back();
      survivors.pop_back();
      _BubbleBaseController* bubble = trackNodes.Item(p);
      // The target k is never below p, and farther survivors have moved already, so no move
      // overwrites one that is still waiting.
      trackNodes.MoveNode(p, k);
      if (onBubbleSettle) onBubbleSettle(row, col, bubble);
      const int remaining = static_cast<int>(survivors.size());
      // The wait of p - remaining cells plus the move of k - p cells comes to n - kept for each
      // survivor, so all arrive together. In the example, the bubble from 4 waits 0.30 and moves
      // 0.15 seconds; the one from 1 waits 0.15 and moves 0.30.
      StartCoroutine(moveBubbleAnim(engine::Ref<engine::Transform>(bubble->transform()), p, k, t,
                                    t * static_cast<float>(p - remaining)));
      continue;
    }
    ++scheduled;
    engine::Ref<_TrackController> self(this);
    DelayToInvoke::DelayToInvokeBySecond(
        [self, use = levelUse_, k, row, col] {
          _TrackController* track = self.Get();
          if (track == nullptr || track->levelUse_ != use) return;
          // The bubble is drawn only when it is due, so a level that ended in the meantime takes
          // none from the supply.
          _BubbleBaseController* bubble = track->getRandBubble();
          if (bubble == nullptr) return;
          if (track->onBubbleSettle) track->onBubbleSettle(row, col, bubble);
          track->trackNodes.InsertAt(k, bubble);
          // The move writes local positions in the track's frame, so the bubble must be its child
          // before the walk starts.
          bubble->transform()->SetParent(track->transform(), false);
          track->StartCoroutine(track->moveBubbleAnim(engine::Ref<engine::Transform>(bubble->transform()), 0, k,
                                                      track->_timePerCell, 0.0f));
        },
        t * static_cast<float>(scheduled));
  }
  // In the example this is 3 cells, 0.45 seconds. A full track still answers one cell time,
  // because point 0 counts in n but is not among the survivors.
  return t * static_cast<float>(n - kept);
}

engine::Vector3 _TrackController::pointPosition(int index) const {
  return engine::Vector3(localPositionSet[static_cast<std::size_t>(index)]);
}

// The bubble can be destroyed between frames, so it is looked up again after each wait and the
// walk ends when it is gone. Equal start and end indices only place it at its point after the
// delay. A timePerCell of 0 avoids the division and spends one frame per point.
engine::Routine _TrackController::moveBubbleAnim(engine::Ref<engine::Transform> mover, int startIdx, int endIdx,
                                                 float timePerCell, float delayTime) {
  if (delayTime > 0.0f) co_await engine::WaitForSeconds{delayTime};
  for (int i = startIdx; i < endIdx; ++i) {
    const engine::Vector3 from = pointPosition(i);
    const engine::Vector3 to = pointPosition(i + 1);
    float elapsed = 0.0f;
    while (true) {
      engine::Transform* transform = mover.Get();
      if (transform == nullptr) co_return;
      const float progress = timePerCell > 0.0f ? std::clamp(elapsed / timePerCell, 0.0f, 1.0f) : 1.0f;
      transform->SetLocalPosition(engine::Vector3::Lerp(from, to, progress));
      co_await engine::NextFrame{};
      elapsed += engine::Time::deltaTime();
      if (elapsed >= timePerCell) break;
    }
    if (engine::Transform* transform = mover.Get()) transform->SetLocalPosition(to);
  }
  if (engine::Transform* transform = mover.Get()) transform->SetLocalPosition(pointPosition(endIdx));
}

void _TrackController::GameEndTrack() {
  ++levelUse_;
  // The moves read the positions cleared below.
  StopAllCoroutines();
  trackNodes.Clear();
  pointSet.clear();
  localPositionSet.clear();
  nodeCnt = 0;
}

} // namespace Test_Version
