// Boss levels on the level controller: the set-up, the entry, the track refill at the turn end,
// the hits on the boss, the boss's bullets and the bees of a pixie-hurt boss.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/tween/tween_shortcuts.hpp"
#include "engine/util/log.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "game/board/bubbles/bubble_factory.hpp"
#include "game/board/creatures/bee_controller.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/play/boss/boss_mode_manager.hpp"
#include "game/play/boss/boss_pools.hpp"
#include "game/play/controller/game_manager.hpp"
#include "game/play/controller/play_event_log.hpp"

namespace Test_Version {

namespace {

// The stage sits this many row pitches down during the Boss entry.
constexpr float kBossStageRows = -0.5f;
// Seconds added to the track fill time before the target banner is asked for.
constexpr float kBossBannerDelay = 0.1f;

} // namespace

// Sets the mode and the hit-point target, then lays out the boss and its tracks from the level's
// data. The mode and target come first, so they hold even when the scene has no boss manager. The
// callbacks must be in place before bossModeEnterAnim fills the tracks.
void _GameManager::initializeBossMode() {
  board_.currGameMode = GameMode::Boss;
  _ApplicationModel::gameTarget() = _ApplicationModel::BossHitPoint();
  _BossModeManager* bossMode = bossModeManager.Get();
  if (bossMode == nullptr) {
    engine::Log::Error("initializeBossMode: no boss mode manager in the scene; the level has no boss or tracks");
    return;
  }
  const BossData& boss = _ApplicationModel::CurrBossData();
  std::vector<std::vector<Vector2Int>> cells;
  std::vector<std::vector<engine::Vector2>> positions;
  for (const std::vector<Vector2Int>& track : boss.trackPoints) {
    // cells and positions are filled in step, so the same index means the same track, and the same
    // point within it, in both.
    cells.push_back(track);
    std::vector<engine::Vector2>& centres = positions.emplace_back();
    for (const Vector2Int& cell : track) centres.push_back(board_.getBubbleLocalPosition(cell.x, cell.y));
    // The second point of a track goes into fixedPoint; a track with fewer than two points adds
    // none.
    if (track.size() > 1) fixedPoint.insert(HexGrid::rowColToHashKey(track[1].x, track[1].y));
  }
  // The boss stands over its cell: no shot or landing takes it.
  if (HexGrid::isVaildRowCol(boss.point.x, boss.point.y)) {
    board_.closedCells.insert(HexGrid::rowColToHashKey(boss.point.x, boss.point.y));
  }
  bossMode->SetBossPosition(engine::Vector3(board_.getBubbleLocalPosition(boss.point.x, boss.point.y)));
  // The manager keeps this callback, so it holds a reference that is checked on each call and not
  // a bare pointer to the controller.
  bossMode->CreateTrack(cells, positions,
                        [self = engine::Ref<_GameManager>(this)](int row, int col, _BubbleBaseController* bubble) {
                          if (_GameManager* manager = self.Get()) manager->BossModeSettleBubble(row, col, bubble);
                        });
  if (_BossController* bossCtrl = bossMode->currBossCtrl()) {
    bossCtrl->onBossAttack = [self = engine::Ref<_GameManager>(this)](int attachCnt) {
      if (_GameManager* manager = self.Get()) manager->onBossAttack(attachCnt);
    };
  }
}

// Puts a track bubble on the board by writing its flags, its cell and the matrix entry directly. A
// null bubble is ignored, so it can't empty a cell.
void _GameManager::BossModeSettleBubble(int row, int col, _BubbleBaseController* bubble) {
  if (bubble == nullptr) return;
  bubble->SetIsOnStage(true);
  bubble->SetRowCol(HexagonPoint(row, col, 0, EraseType::Null));
  board_.bubbleMatrix.Set(row, col, bubble);
}

void _GameManager::bossModeEnterAnim() {
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_BOSS_APPEAR, 1.0f, 1.0f);
  guideSteps_.clear();
  board_.screenLocation(kBossStageRows * board_.rowGap);
  const float fill = bossFillTracks();
  DelayToInvoke::DelayToInvokeBySecond(InLevel([this] {
                                         // The entry offset is applied again after the fill, so
                                         // the banner opens with the stage at that height.
                                         board_.screenLocation(kBossStageRows * board_.rowGap);
                                         GameWindowPlay* window = GameWindow();
                                         if (window == nullptr) {
                                           engine::Log::Error("bossModeEnterAnim: no game window to show the target banner");
                                           return;
                                         }
                                         window->ShowTargetPop(InLevel([this] {
                                           board_.baseRow = 0;
                                           // The row bounds are taken only now, when the track
                                           // bubbles are in the matrix. topRow is set one above
                                           // the value getTopRow gives.
                                           board_.topRow = board_.bubbleMatrix.getTopRow() + 1;
                                           OnBannerShown(nullptr);
                                         }));
                                       }),
                                       fill + kBossBannerDelay);
}

// Starts the fill and returns how long it takes, which the entry uses as its wait. Without a boss
// manager it returns 0, leaving only the banner delay.
float _GameManager::bossFillTracks() {
  _BossModeManager* bossMode = bossModeManager.Get();
  if (bossMode == nullptr) return 0.0f;
  const float seconds = bossMode->FillTracks();
  PlayEventLog::Record("tracks filled", {{"seconds", seconds}});
  return seconds;
}

// Sends a pixie at the boss when the level's boss is hurt that way. True means the pixie is taken
// over here; false leaves it untouched for the caller.
bool _GameManager::checkPixieBossAttack(engine::GameObject* pixie) {
  if (board_.currGameMode != GameMode::Boss || _ApplicationModel::CurrBossHurtType() != BossHurtType::PixieAttack) {
    return false;
  }
  _BossModeManager* bossMode = bossModeManager.Get();
  auto* bee = pixie != nullptr ? pixie->GetComponent<_BeeController>() : nullptr;
  if (bossMode == nullptr || bee == nullptr) return false;
  // The pixie counts as a running process from before its flight until it arrives, so the turn
  // waits for the hit.
  JoinProcess(pixie);
  const engine::Ref<engine::GameObject> ref(pixie);
  bee->SetAttackPoint(bossMode->bossPosition(), InLevel([this, ref] {
                        // The boss manager is looked up again on arrival. If it is gone the damage
                        // is dropped, but the pixie still leaves the process list, so the turn
                        // isn't held up.
                        if (_BossModeManager* hurt = bossModeManager.Get()) hurt->HurtBoss(kPixieBossDamage, 0.0f);
                        RemoveFromProcessObjects(ref);
                      }));
  const Vector2Int cell = _ApplicationModel::CurrBossData().point;
  PlayEventLog::Record("attack", {{"key", _BubbleConstants::TYPE_PIXIE}, {"row", cell.x}, {"col", cell.y}});
  return true;
}

// Makes a matched bubble hurt the boss by 1 when its effect reaches him. Bubbles erased without
// the Match flag, such as booster items marked Thorough only, do nothing here.
void _GameManager::BossModeEraseBubble(engine::GameObject* bubble) {
  const _BubbleBaseController* erased = bubble != nullptr ? bubble->GetComponent<_BubbleBaseController>() : nullptr;
  if (erased == nullptr || !HasFlag(erased->EraseType(), EraseType::Match)) return;
  _BossModeManager* bossMode = bossModeManager.Get();
  if (bossMode == nullptr) return;
  const engine::Vector3 from = bubble->transform()->position();
  const engine::Vector3 to = bossMode->bossPosition();
  // Depth is left out on both ends, so the flight time follows the distance seen on the board, and
  // the speed is the same for near and far bubbles.
  const float seconds = engine::Vector3::Distance({from.x, from.y, 0.0f}, {to.x, to.y, 0.0f}) /
                        _BossModeManager::kHitSpeed;
  HitBossPool* pool = HitBossPool::Instance();
  engine::GameObject* effect = pool != nullptr ? pool->GetPoolObject(nullptr) : nullptr;
  if (effect == nullptr) {
    // The hit still counts, at the moment it would have arrived.
    engine::Log::Error("BossModeEraseBubble: no hit effect in HitBossPool; the boss is hurt without one");
    DelayToInvoke::DelayToInvokeBySecond(InLevel([this] {
                                           if (_BossModeManager* hurt = bossModeManager.Get()) hurt->HurtBoss(1, 0.0f);
                                         }),
                                         _BossModeManager::kHitStartDelay + seconds);
    return;
  }
  effect->transform()->SetPosition({from.x, from.y, 0.0f});
  // Joined before the start delay begins, so the turn can't go on while the effect is still
  // waiting to leave.
  JoinProcess(effect);
  const engine::Ref<engine::GameObject> ref(effect);
  // The damage is dealt before the effect leaves the process list, so whatever follows the last
  // process sees the boss's new state.
  auto arrive = InLevel([this, ref] {
    if (_BossModeManager* hurt = bossModeManager.Get()) hurt->HurtBoss(1, 0.0f);
    RemoveFromProcessObjects(ref);
  });
  engine::tween::DOMove(effect->transform(), {to.x, to.y, 0.0f}, seconds)
      ->SetDelay(_BossModeManager::kHitStartDelay)
      ->OnComplete([arrive, ref]() mutable {
        arrive();
        // This sits outside the InLevel callback, so the effect goes back to its pool even when
        // the level ended during the flight.
        PlayEffectAndRecycle<HitBossPool>(ref);
      });
}

// Picks random cells from the coloured ones and fires one bullet at each. The boss's position is
// read for each shot, while the change to the board waits for bossBulletArrived.
void _GameManager::onBossAttack(int attachCnt) {
  std::vector<int> points = getColorPoints();
  randGetBubble(points, attachCnt, [this](int row, int col) {
    _BossModeManager* bossMode = bossModeManager.Get();
    const _BubbleBaseController* target = board_.GetBubbleCtrlAt(row, col);
    BossBulletPool* pool = BossBulletPool::Instance();
    engine::GameObject* bullet = pool != nullptr ? pool->GetPoolObject(nullptr) : nullptr;
    if (bossMode == nullptr || target == nullptr || bullet == nullptr) {
      engine::Log::Error("onBossAttack: no boss, target bubble or bullet for cell " + HexGrid::CellText(row, col) +
                         "; no bullet fired");
      // The bullet is taken from the pool before the checks, so it has to be handed back when the
      // boss or the target is missing.
      if (bullet != nullptr) pool->RecyclePoolObject(bullet);
      return;
    }
    bullet->transform()->SetPosition(bossMode->bossPosition());
    const engine::Ref<engine::GameObject> ref(bullet);
    // A level that ends during the flight leaves the next one's board alone.
    auto arrive = InLevel([this, row, col] { bossBulletArrived(row, col); });
    // The end point is the bubble's position at the moment of firing; the bullet doesn't follow
    // it. The hit is applied by row and column, whatever stands there on arrival.
    engine::tween::DOMove(bullet->transform(), target->transform()->position(), kBossBulletSeconds)
        ->OnComplete([arrive, ref]() mutable {
          arrive();
          PlayEffectAndRecycle<BossBulletPool>(ref);
        });
  });
}

// Applies a bullet to its cell in one of two ways: an Empty attack type attaches a state to the
// bubble already there, and another type replaces that bubble with a new one. Each outcome is
// recorded, with "skipped" true when the board wasn't changed.
void _GameManager::bossBulletArrived(int row, int col) {
  const BubbleType kind = _ApplicationModel::getBossAttackType();
  _BubbleBaseController* old = board_.GetBubbleCtrlAt(row, col);
  nlohmann::ordered_json event = {{"row", row}, {"col", col}, {"kind", static_cast<int>(kind)}, {"skipped", false}};
  // A later shot may have emptied the cell during the flight: the bullet then hits nothing.
  if (old == nullptr) {
    event["skipped"] = true;
    PlayEventLog::Record("bullet", event);
    return;
  }
  if (kind == BubbleType::Empty) {
    old->AttachState(_ApplicationModel::getBossAttackState());
    PlayEventLog::Record("bullet", event);
    return;
  }
  const auto index = static_cast<std::size_t>(kind);
  // The type indexes the name table, so it is checked against the size first. A negative value
  // turns into a very large unsigned one and fails the same test.
  const char* name = index < _BubbleConstants::BubbleTypes.size() ? _BubbleConstants::BubbleTypes[index] : nullptr;
  _BubbleFactory* factory = _BubbleFactory::Instance();
  engine::GameObject* object = name != nullptr && factory != nullptr ? factory->GetPoolObject(name) : nullptr;
  _BubbleBaseController* fresh = object != nullptr ? object->GetComponent<_BubbleBaseController>() : nullptr;
  if (fresh == nullptr) {
    engine::Log::Error("boss bullet: no bubble of type " + std::to_string(index) + "; cell " +
                       HexGrid::CellText(row, col) + " left as it is");
    event["skipped"] = true;
    PlayEventLog::Record("bullet", event);
    return;
  }
  // The new bubble is set up before the old one is touched, so a failure above leaves the cell
  // occupied.
  fresh->InitalizeBubble(kind, BubbleColor::Null, 0, 0, true);
  // The cell is cleared before the new bubble is placed, and listeners are told once it is there.
  // The old bubble is recycled last, through the pointer taken at the start, since the matrix no
  // longer leads to it.
  board_.removeBubbleFromStage(row, col);
  board_.setBubbleOnStage(row, col, fresh);
  board_.onBubbleReplaced.Raise(row, col);
  old->RecycleBubble();
  PlayEventLog::Record("bullet", event);
}

} // namespace Test_Version
