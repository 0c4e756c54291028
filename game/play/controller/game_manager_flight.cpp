// The shot: firing the shooter's front bubble along the aim, its landing and the jiggle of the
// bubbles around the landing cell.
#include <cmath>
#include <string>

#include "engine/services/haptics.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/util/log.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/play/controller/game_manager.hpp"
#include "game/play/controller/play_event_log.hpp"

namespace Test_Version {

namespace {

constexpr float kLandingAmplitude = 0.4f;
constexpr int kDefaultJiggleRadius = 2;
constexpr float kJiggleDuration = 0.4f;
constexpr float kJiggleDelayPerUnit = 0.04f;

// The bubble of a cell on the board, if any, is pushed away from the centre and springs back;
// the farther it is, the less and the later it moves.
void PushFromCentre(const BubbleBoard& board, int row, int col, engine::Vector2 centre, float amplitude) {
  if (!HexGrid::isVaildRowCol(row, col)) return;
  _BubbleBaseController* bubble = board.GetBubbleCtrlAt(row, col);
  if (bubble == nullptr) return;
  const engine::Vector2 v = board.getBubbleLocalPosition(row, col) - centre;
  const float d = v.magnitude();
  // A bubble on the centre itself would divide by nothing: it stays put.
  const engine::Vector2 offset =
      d > 1e-5f ? v / d * (amplitude * _GameManager::_bubbleRadius / d) : engine::Vector2{};
  bubble->TireForce(offset, kJiggleDuration - kJiggleDelayPerUnit * d, kJiggleDelayPerUnit * d);
}

} // namespace

void _GameManager::shootBubble(int row, int col) {
  if (GameWindowPlay* window = GameWindow()) window->LockOperation();
  _OperationsAreaController* shooter = operationsCtrl.Get();
  _BubbleBaseController* bubble = shooter != nullptr ? shooter->GetShootBubble() : nullptr;
  if (bubble == nullptr) {
    // Nothing to fire: give the turn back rather than wait for a landing that never comes.
    engine::Log::Warning("shootBubble: the shooter has no bubble");
    if (GameWindowPlay* window = GameWindow()) window->UnlockOperation();
    waitShoot_ = false;
    return;
  }
  const _BubbleBaseController* next = shooter->standbyBubble();
  shootColor_ = next != nullptr ? next->BubbleColor() : BubbleColor::Null;
  PlayEventLog::Record("shot", {{"color", static_cast<int>(bubble->BubbleColor())}, {"row", row}, {"col", col}});
  engine::tween::Kill(bubble->gameObject());
  if (engine::Transform* content = board_.stageContent.Get()) bubble->transform()->SetParent(content, true);
  FlyShot(bubble, row, col);
}

void _GameManager::FlyShot(_BubbleBaseController* bubble, int row, int col) {
  std::vector<engine::Vector2> path = aim_ ? aim_->trackPositions() : std::vector<engine::Vector2>{};
  const engine::Vector3 centre = CellWorldPosition(row, col);
  if (path.empty()) path.push_back({bubble->transform()->position().x, bubble->transform()->position().y});
  if (path.size() == 1) path.push_back({centre.x, centre.y});
  // The contact point only told which cell; the bubble settles on the cell's centre.
  path.back() = {centre.x, centre.y};
  lastFlightPath_ = path;

  const engine::Ref<_BubbleBaseController> ref(bubble);
  const engine::Ref<engine::Transform> moved(bubble->transform());
  const engine::Ref<_GameManager> self(this);
  float delay = 0.0f;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const engine::Vector3 from{path[i - 1].x, path[i - 1].y, 0.0f};
    const engine::Vector3 to{path[i].x, path[i].y, 0.0f};
    const float duration = engine::Vector3::Distance(from, to) / kShootSpeed;
    engine::Tween* segment = engine::tween::Value<engine::Vector3>(from, to, duration, [moved](engine::Vector3 point) {
      if (engine::Transform* transform = moved.Get()) transform->SetPosition(point);
    });
    segment->SetEase(engine::Ease::Linear)->SetDelay(delay)->SetTarget(bubble->gameObject())->OnStart([moved, from] {
      if (engine::Transform* transform = moved.Get()) transform->SetPosition(from);
    });
    if (i + 1 == path.size()) {
      segment->OnComplete([self, ref, row, col] {
        if (_GameManager* manager = self.Get()) manager->OnShotLanded(ref, row, col);
      });
    }
    delay += duration;
  }
}

void _GameManager::OnShotLanded(engine::Ref<_BubbleBaseController> ref, int row, int col) {
  _BubbleBaseController* bubble = ref.Get();
  if (bubble == nullptr) {
    engine::Log::Warning("shot landing: the bubble is gone");
    waitShoot_ = false;
    return;
  }
  engine::Haptics::Light();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_BUBBLE_HIT_WALL);
  _tireForce(row, col, -1, kLandingAmplitude);
  bubble->SortingOrderLayer(1);
  bubble->SetCollisionEnable(true);
  // A boss hurt by matches also counts this bubble when it is erased; the bubble's callbacks
  // are cleared when it is recycled, so this reaches one use only.
  if (board_.currGameMode == GameMode::Boss && _ApplicationModel::CurrBossHurtType() == BossHurtType::MatchBubble) {
    bubble->onEraseCallback.Add(InLevel([this, object = engine::Ref<engine::GameObject>(bubble->gameObject())] {
      if (object.IsAlive()) BossModeEraseBubble(object.Get());
    }));
  }
  board_.setBubbleOnStage(row, col, bubble);
  PlayEventLog::Record("landed", {{"row", row}, {"col", col}, {"color", static_cast<int>(bubble->BubbleColor())}});
  const engine::Ref<_GameManager> self(this);
  DelayToInvoke::DelayToInvokeBySecond(
      [self, row, col] {
        if (_GameManager* manager = self.Get()) manager->checkEraseBubbles(row, col);
      },
      kEraseCheckDelay);
}

void _GameManager::_tireForce(int row, int col, int radius, float amplitude) {
  const int k = radius == -1 ? kDefaultJiggleRadius : radius;
  const engine::Vector2 centre = board_.getBubbleLocalPosition(row, col);
  findRangeWithAxial(
      row, col, k, [row, col](int r, int c) { return r != row || c != col; },
      [this, centre, amplitude](int r, int c) { PushFromCentre(board_, r, c, centre, amplitude); });
}

void _GameManager::_tireForceUpward(int row, int col, float amplitude) {
  const engine::Vector2 centre = board_.getBubbleLocalPosition(row, col);
  for (int index = 0; index < 2; ++index) {
    int cellRow = 0;
    int cellCol = 0;
    HexGrid::neighborRowColAt(index, row, col, cellRow, cellCol);
    PushFromCentre(board_, cellRow, cellCol, centre, amplitude);
  }
}

} // namespace Test_Version
