/*
 * Takes a level from start-up to its end: it prepares the board and the aim, picks the first
 * window, places the bubbles, scrolls them into view, opens shooting and clears up afterwards.
 * BeginGame leads through a mode's set-up to its enter animation; on the enterScroll path the
 * target banner, the game-begin event and a delayed shooter fill follow in that order. waitShoot_
 * holds shots back until that fill, and EndGame raises it again. Board, model state and the step
 * and end events are shared with the rest of play, so the order of the resets in EndGame matters.
 */
#include "game/play/controller/game_manager.hpp"

#include <algorithm>
#include <string>

#include "engine/core/application.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/services/haptics.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/ease.hpp"
#include "engine/util/log.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "framework/screen/safe_area_adaptor.hpp"
#include "framework/services/qorv_ad_manager.hpp"
#include "framework/windows/window_manger.hpp"
#include "engine/core/static_reset.hpp"
#include "game/board/bubbles/bubble_factory.hpp"
#include "game/board/types/type_color_controller.hpp"
#include "game/data/analytics/position_manager.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/lives/life_timer_manager.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/play/controller/play_event_log.hpp"
#include "game/play/input/input_manager.hpp"

namespace Test_Version {

namespace {

constexpr int kFirstStartCoins = 2000;
constexpr long long kFirstStartInfinitySeconds = 900;
// The stage content hangs this far below the safe top edge on a 1920-pixel screen.
constexpr float kStageTopGap = 1.7f;
constexpr float kReferenceScreenHeight = 1920.0f;
// The enter scroll starts this many row pitches below its end.
constexpr float kEnterStartRows = -5.5f;
constexpr float kMusicVolume = 0.75f;

// The flag belongs to the process and not to an object, so it can be set before a level controller
// exists.
bool& OpenLevelFlag() { return engine::ProcessStatic<_GameManager, bool>(); }

} // namespace

_GameManager::_GameManager() : boardAim_(std::make_unique<GameBoardAim<_BubbleBaseController>>(board_)) {}

_GameManager::~_GameManager() = default;

void _GameManager::OpenLevelOnStart(bool value) { OpenLevelFlag() = value; }

void _GameManager::SetStage(engine::Transform* gameStage, engine::Transform* stageContent) {
  board_.gameStage = gameStage;
  board_.stageContent = stageContent;
}

void _GameManager::Awake() {
  // A second instance removes itself with awake_ still false, which makes its Start and OnDestroy
  // return before they touch what the first one set up.
  if (Instance() != this) {
    engine::Object::Destroy(gameObject());
    return;
  }
  awake_ = true;
  engine::Application::SetTargetFrameRate(60);
  engine::SceneManager::DontDestroyOnLoad(gameObject());
  propConnection_ = onUseGamingProp.Add([this](int propType) { changeInGameProp(propType); });
  board_.originPosition = {-5.4f, 0.0f};
  // 0.8660254 is half the square root of 3: rows of touching circles in a hexagonal packing lie
  // that fraction of a diameter apart. A radius of 0.5 gives a pitch of about 0.866.
  board_.rowGap = 2.0f * _bubbleRadius * 0.8660254f;
  BoardPlay::Install(this);
  boardScope_ = std::make_unique<BoardInPlay::Scope>(board_);
  // The dump's record of the level; the model's events fire from anywhere.
  stateConnection_ = _ApplicationModel::onGameStateChanged().Add(
      [](GameState state) { PlayEventLog::Record("gameState", {{"state", static_cast<int>(state)}}); });
  stepConnection_ = _ApplicationModel::onSurplusStepChanged().Add(
      [](int steps) { PlayEventLog::Record("steps", {{"surplus", steps}}); });
}

void _GameManager::OnDestroy() {
  if (!awake_) return;
  BoardPlay::Uninstall(this);
  boardScope_.reset();
  // The aim is built in Start, so an object destroyed before that has none.
  if (aim_) aim_->Unsubscribe();
}

void _GameManager::Start() {
  if (!awake_) return;
  if (_ApplicationModel::MusicTrigger()) {
    _MusicManager::PlayMusicByPlaylist(_MusicConstants::MUSIC_BACKGROUND, kMusicVolume);
  }
  engine::Haptics::SetEnabled(_ApplicationModel::VibrationTrigger());

  SafeAreaAdaptor* safeArea = SafeAreaAdaptor::Instance();
  changeGameStageBase(safeArea->SafeArea());
  // The call above covers the area already in force; this one follows later changes.
  safeAreaConnection_ = safeArea->OnSafeAreaUpdate.Add([this](engine::Rect rect) { changeGameStageBase(rect); });

  aim_ = std::make_unique<ShotAim>(*this, *boardAim_, shootPoint, hintLine,
                                   previewCursor ? engine::Ref<engine::Transform>(previewCursor->transform())
                                                 : engine::Ref<engine::Transform>());
  if (_InputManager* input = _InputManager::Instance()) {
    aim_->Subscribe(*input);
  } else {
    engine::Log::Error("_GameManager: no _InputManager in the scene; touches will not aim");
  }
  if (_OperationsAreaController* shooter = operationsCtrl.Get()) shooter->SetPlay(this);
  scanConnections_[0] = onGameBegin.Add([this] { scanStageBubblesOnGameBegin(); });
  scanConnections_[1] = onStepAfter_.Add([this] { scanVisibleStageBubblesAfterStep(); });

  bool openLevel = OpenLevelFlag();
  // Cleared as soon as it is read, so one request opens one level only.
  OpenLevelFlag() = false;
  if (_ApplicationModel::IsFirstOpen()) {
    _ApplicationModel::SetIsFirstOpen(false);
    _ApplicationModel::ObtainCoins(kFirstStartCoins);
    if (_LifeTimerManager* lives = _LifeTimerManager::Instance()) {
      lives->AppendInfinityTime(kFirstStartInfinitySeconds);
    } else {
      engine::Log::Error("_GameManager: no _LifeTimerManager; the first start's unlimited lives are lost");
    }
    // A first start goes straight to the level, provided that it loads.
    openLevel = true;
  }
  WindowManger* windows = WindowManger::Instance();
  if (windows == nullptr) {
    engine::Log::Error("_GameManager: no window manager; no window opened");
    return;
  }
  // A level that does not load must not open a game window.
  if (openLevel && _ApplicationModel::LoadLevelJson(_ApplicationModel::LevelID())) {
    windows->ShowWindow(_UIConstants::WINDOW_GAME);
  } else {
    windows->ShowWindow(_UIConstants::WINDOW_MAIN);
  }
}

void _GameManager::changeGameStageBase(engine::Rect safeArea) {
  const engine::Camera* camera = engine::Camera::main();
  engine::Transform* content = board_.stageContent.Get();
  if (camera == nullptr || content == nullptr) {
    engine::Log::Warning("changeGameStageBase: no main camera or stage content");
    return;
  }
  const float cameraZ = camera->transform()->position().z;
  // The middle of the safe area's top edge, taken at the depth of the plane z = 0: a camera at z =
  // -10 passes 10.
  const engine::Vector3 p = camera->ScreenToWorldPoint({safeArea.width * 0.5f, safeArea.yMax(), -cameraZ});
  const float screenHeight = static_cast<float>(engine::Screen::height());
  // A shorter screen shrinks the gap in proportion: 1280 pixels give 1.7 * 1280 / 1920, about
  // 1.13. From 1920 pixels up it stays at 1.7.
  const float h = screenHeight < kReferenceScreenHeight ? kStageTopGap * screenHeight / kReferenceScreenHeight
                                                        : kStageTopGap;
  content->SetLocalPosition(p - engine::Vector3(0.0f, h, 0.0f));
  if (engine::Transform* marker = under11Row.Get()) {
    marker->SetLocalPosition(content->position() - engine::Vector3(0.0f, 12.0f * board_.rowGap, 0.0f));
  }
}

// The window set in gameWindow wins if it has the right type; if it is absent or of another type,
// the current one is used. Callers have to test the result for null.
GameWindowPlay* _GameManager::GameWindow() const {
  if (auto* window = dynamic_cast<GameWindowPlay*>(gameWindow.Get())) return window;
  return GameWindowPlay::Current();
}

void _GameManager::BeginGame(GameMode gameMode) {
  engine::Log::Info("begin game!");
  // On the enterScroll path the lock lasts through the scroll and the banner, until OnBannerShown
  // lifts it.
  if (GameWindowPlay* window = GameWindow()) window->LockOperation();
  gameStartTime_ = engine::Time::timeSinceLevelLoad();
  if (QORVADManager* adverts = QORVADManager::Instance()) adverts->ShowBanner();
  PositionManager::UserBehaviorGameStart(_ApplicationModel::LevelID() + 1,
                                         static_cast<int>(_ApplicationModel::CurrGameMode()));
  PlayEventLog::Record("begin", {{"mode", static_cast<int>(gameMode)}, {"levelId", _ApplicationModel::LevelID()}});
  switch (gameMode) {
    case GameMode::Classic:
      initializeClassicMode();
      enterAnim();
      break;
    case GameMode::Rescue:
      initializeRescueMode();
      enterAnim();
      break;
    case GameMode::Soar:
      initializeSoarMode();
      soarModeEnterAnim();
      break;
    case GameMode::Boss:
      initializeBossMode();
      bossModeEnterAnim();
      break;
    default:
      engine::Log::Error("BeginGame: no game mode " + std::to_string(static_cast<int>(gameMode)));
      break;
  }
}

// The pool key picks the object and the type goes into its set-up, so a caller has to keep the two
// matching. A failed lookup costs this one cell and the level goes on; callers must expect
// nullptr.
_BubbleBaseController* _GameManager::PlaceBubble(const std::string& poolKey, BubbleType type, BubbleColor color,
                                                 int state, int row, int col) {
  _BubbleBaseController* bubble = nullptr;
  if (_BubbleFactory* factory = _BubbleFactory::Instance()) {
    if (engine::GameObject* object = factory->GetPoolObject(poolKey)) {
      bubble = object->GetComponent<_BubbleBaseController>();
    }
  }
  if (bubble == nullptr) {
    engine::Log::Error("level set-up: no bubble of pool '" + poolKey + "' for cell (" + std::to_string(row) + ", " +
                       std::to_string(col) + "); cell skipped");
    return nullptr;
  }
  bubble->InitalizeBubble(type, color, state, 0, true);
  board_.setBubbleOnStage(row, col, bubble);
  return bubble;
}

void _GameManager::initializeClassicMode() {
  board_.currGameMode = GameMode::Classic;
  // The count starts at 0 and is read back as the target once the bubbles are placed; a reset
  // after placing would lose what was counted.
  _ApplicationModel::SetClassicModeTargetCnt(0);
  placeLevelBubbles(GameMode::Classic);
  _ApplicationModel::gameTarget() = _ApplicationModel::ClassicModeTargetCnt();
}

void _GameManager::initializeRescueMode() {
  board_.currGameMode = GameMode::Rescue;
  const int eggs = placeLevelBubbles(GameMode::Rescue);
  _ApplicationModel::SetRescueModeScore(0);
  _ApplicationModel::SetRescueModeDisplayScore(0);
  // The target is the number of eggs that really reached the board, so an egg cell that was
  // skipped is not asked for.
  _ApplicationModel::SetRecusTarget(eggs);
}

// Answers the number of eggs placed, which is 0 for modes other than Rescue. Bubbles with random
// colours are placed in the first pass like the others and coloured in a second.
int _GameManager::placeLevelBubbles(GameMode mode) {
  int eggs = 0;
  std::vector<std::pair<engine::Ref<_TypeColorController>, bool>> deferred;
  for (const BubbleInfo& info : _ApplicationModel::CurrLevelConf().stageInfo) {
    const auto type = static_cast<BubbleType>(info.type);
    const auto color = static_cast<BubbleColor>(info.color);
    const char* name = info.type >= 0 && static_cast<std::size_t>(info.type) < _BubbleConstants::BubbleTypes.size()
                           ? _BubbleConstants::BubbleTypes[static_cast<std::size_t>(info.type)]
                           : nullptr;
    if (name == nullptr) {
      engine::Log::Error("level set-up: cell (" + std::to_string(info.y) + ", " + std::to_string(info.x) +
                         ") has bubble type " + std::to_string(info.type) + ", which has no name; cell skipped");
      continue;
    }
    _BubbleBaseController* bubble = nullptr;
    if (type == BubbleType::BirdEgg && mode == GameMode::Rescue) {
      // In the level data x is the column and y the row, hence the swapped order in these calls.
      bubble = PlaceBubble(_BubbleConstants::TYPE_BIRD_EGG, type, color, info.state, info.y, info.x);
      if (bubble != nullptr) ++eggs;
    } else if (type == BubbleType::BirdEgg) {
      // Only a Rescue level keeps its eggs; elsewhere they are plain colour bubbles.
      bubble = PlaceBubble(_BubbleConstants::TYPE_COLOR, BubbleType::Color, color, info.state, info.y, info.x);
    } else {
      bubble = PlaceBubble(name, type, color, info.state, info.y, info.x);
    }
    if (bubble == nullptr) continue;
    if (type == BubbleType::RandColor || type == BubbleType::RandBicolor) {
      if (auto* colorBubble = dynamic_cast<_TypeColorController*>(bubble)) {
        deferred.emplace_back(engine::Ref<_TypeColorController>(colorBubble), type == BubbleType::RandBicolor);
      }
    }
  }
  // Random colours come from what the placed bubbles put on the board, drawn from one fixed
  // source so the first draws do not narrow the later ones.
  _TypeColorController::FixRandDrawMask();
  for (const auto& [ref, bicolor] : deferred) {
    if (_TypeColorController* bubble = ref.Get()) {
      if (bicolor) {
        bubble->SetRandBicolor();
      } else {
        bubble->SetRandColor();
      }
    }
  }
  // Has to follow the loop, or later draws would still use the source fixed for this set-up.
  _TypeColorController::ReleaseRandDrawMask();
  return eggs;
}

void _GameManager::enterAnim() { enterScroll(nullptr); }

void _GameManager::enterScroll(std::function<void()> afterFill) {
  const auto& guides = _ApplicationModel::CurrLevelConf().guideSteps;
  // Kept in a member because the shooter is filled only after the scroll and the banner. A level
  // without guide steps gets an empty list, not the steps of the level before.
  guideSteps_ = guides.has_value() ? *guides : std::vector<int>{};
  const int t = board_.bubbleMatrix.getTopRow();
  // With t = 24, baseRow is 14 and topRow 25; with t = 6, baseRow is held at 0 and topRow is 7.
  board_.baseRow = std::max(0, t - 10);
  board_.topRow = t + 1;
  // The content is put at the start of the scroll first; the motion then runs from there to the
  // value for baseRow.
  board_.screenLocation(kEnterStartRows * board_.rowGap);
  const engine::Ref<_GameManager> self(this);
  board_.screenMotionAnim(board_.calculateEndValue(board_.baseRow), kEnterScrollSpeed, engine::Ease::OutQuad, true,
                          [self, afterFill] {
                            _GameManager* manager = self.Get();
                            if (manager == nullptr) return;
                            GameWindowPlay* window = manager->GameWindow();
                            // The chain ends here without a window: no banner, no game-begin event
                            // and no shooter fill.
                            if (window == nullptr) {
                              engine::Log::Error("enterAnim: no game window to show the target banner");
                              return;
                            }
                            window->ShowTargetPop([self, afterFill] {
                              if (_GameManager* shown = self.Get()) shown->OnBannerShown(afterFill);
                            });
                          });
}

void _GameManager::OnBannerShown(std::function<void()> afterFill) {
  if (GameWindowPlay* window = GameWindow()) window->UnlockOperation();
  // The stage scan connected in Start runs within this call, ahead of the shooter fill below.
  onGameBegin.Raise();
  const engine::Ref<_GameManager> self(this);
  // An empty afterFill is handed on empty and not wrapped, since the test inside has to see that
  // there is nothing to call. The controller is held through a handle because it may be gone when
  // the frames have passed.
  DelayToInvoke::DelayToInvokeByFrame(
      [self, afterFill = afterFill ? std::function<void()>(InLevel(afterFill)) : std::function<void()>()] {
        _GameManager* manager = self.Get();
        if (manager == nullptr) return;
        // From here on CanAcceptShot can answer true, given the Playing state and a standby bubble
        // with a colour.
        manager->waitShoot_ = false;
        if (_OperationsAreaController* shooter = manager->operationsCtrl.Get()) {
          shooter->InitShooter(_ApplicationModel::SurplusStep(), manager->calculateEdgeColor(), manager->guideSteps_);
        } else {
          engine::Log::Error("_GameManager: no shooter to fill");
        }
        if (afterFill) afterFill();
      },
      kShooterFillFrames);
}

void _GameManager::disPlayGuideShootBubble() {
  isDisplayGuideShootBubble_ = true;
  _ApplicationModel::SetCurrGameState(GameState::Playing);
  // After the aim's own subscriber: the touch that hides the tutorial also aims.
  if (_InputManager* input = _InputManager::Instance()) {
    tutorialConnection_ = input->onInputBegan.Add([this] { hideGuideShootBubble(); });
  }
  if (engine::Transform* area = guideArea.Get()) {
    area->gameObject()->SetActive(true);
    if (const engine::Transform* content = board_.stageContent.Get()) {
      // One row pitch per row below the content's origin: a topRow of 11 puts the area 11 pitches
      // down.
      area->SetPosition(content->position() - engine::Vector3(0.0f, board_.rowGap * static_cast<float>(board_.topRow), 0.0f));
    }
  }
}

void _GameManager::hideGuideShootBubble() {
  isDisplayGuideShootBubble_ = false;
  if (engine::Transform* area = guideArea.Get()) area->gameObject()->SetActive(false);
  // When a touch hides the tutorial, this ends the connection from inside its own callback.
  // EndGame also comes here if the level ends with the tutorial still up.
  tutorialConnection_.Disconnect();
}

// Null covers a missing shooter and an empty standby place alike, so CanAcceptShot needs only one
// test for both.
BubbleColor _GameManager::StandbyColor() const {
  const _OperationsAreaController* shooter = operationsCtrl.Get();
  const _BubbleBaseController* front = shooter != nullptr ? shooter->standbyBubble() : nullptr;
  return front != nullptr ? front->BubbleColor() : BubbleColor::Null;
}

bool _GameManager::CanAcceptShot() const {
  return _ApplicationModel::CurrGameState() == GameState::Playing && !waitShoot_ &&
         StandbyColor() != BubbleColor::Null;
}

engine::Vector3 _GameManager::CellWorldPosition(int row, int col) const {
  const engine::Vector2 local = board_.getBubbleLocalPosition(row, col);
  const engine::Transform* content = board_.stageContent.Get();
  // Without stage content the stage-local point is returned as if it were a world point.
  if (content == nullptr) return {local.x, local.y, 0.0f};
  return content->TransformPoint({local.x, local.y, 0.0f});
}

void _GameManager::clearBoardCache() {
  std::vector<int> keys;
  // The keys are copied first because recycling a bubble may change the matrix during the walk. A
  // key may then have lost its bubble by its turn, which the null test below covers.
  for (const int key : board_.bubbleMatrix.GetKeys()) keys.push_back(key);
  for (const int key : keys) {
    int row = 0;
    int col = 0;
    HexGrid::hashKeyToRowCol(key, row, col);
    if (_BubbleBaseController* bubble = board_.bubbleMatrix.Get(row, col)) bubble->RecycleBubble();
  }
  board_.bubbleMatrix.Clear();
}

// Closes the level in an order that matters. The state, step, revive and swap figures are read for
// the statistics before they are reset, and shots are blocked from the start. The board is
// emptied, the state set to Null and the token advanced before the game-end event goes out.
void _GameManager::EndGame() {
  if (QORVADManager* adverts = QORVADManager::Instance()) adverts->HideBanner();
  waitShoot_ = true;
  removeSet.clear();
  stepProgress = 0.0f;
  gameProgress = 0.0f;
  isAntiRule = false;
  checkPoint1 = false;
  checkPoint2 = false;
  checkPoint3 = false;

  const LevelConf& level = _ApplicationModel::CurrLevelConf();
  const double playTime = engine::Time::timeSinceLevelLoad() - gameStartTime_;
  const GameState state = _ApplicationModel::CurrGameState();
  int lives = 0;
  if (_LifeTimerManager* manager = _LifeTimerManager::Instance()) lives = manager->CachedLifeCnt();
  // Quit and Fail both count as lost and differ only in the reason given. A state other than these
  // and Success reports no finish.
  if (state == GameState::Quit || state == GameState::Fail) {
    PositionManager::UserBehaviorGameFinish(level.id, level.mode, false, state == GameState::Quit ? "quit" : "",
                                            playTime, _ApplicationModel::ReviveTimesThisGame(),
                                            _ApplicationModel::SurplusStep(), lives, _ApplicationModel::SwapCnt());
  } else if (state == GameState::Success) {
    // Cleared before the count is reported below, so a win reports 0 and a loss reports the count
    // as it stands.
    _ApplicationModel::SetStartTimesThisLevel(0);
    PositionManager::UserBehaviorGameFinish(level.id, level.mode, true, "", playTime,
                                            _ApplicationModel::ReviveTimesThisGame(), _ApplicationModel::SurplusStep(),
                                            lives, _ApplicationModel::SwapCnt());
    PositionManager::UserPropertyMaxLevel(level.id + 1);
  }
  PositionManager::UserPropertyLastFailCnt(_ApplicationModel::StartTimesThisLevel());

  clearBoardCache();
  _ApplicationModel::ClearColorBuffer();
  recyclePerformItems();
  recycleLandingItems();
  _processObjects.clear();
  _ApplicationModel::SetSwapCnt(0);
  _ApplicationModel::SetReviveTimesThisGame(0);
  _ApplicationModel::SetCurrGameState(GameState::Null);
  fixedPoint.clear();
  board_.closedCells.clear();
  // Cells queued for a booster whose enter animation never ran belong to this level only.
  _pixiePropQueue.clear();
  _thunderPropQueue.clear();
  _copterPropQueue.clear();
  ++levelToken_;
  // A prop still in use is let go through the same event that selects one, which brings
  // changeInGameProp into play.
  if (currPropType_ != PropType::Null) onUseGamingProp.Raise(0);
  PlayEventLog::Record("end");
  // Listeners such as the Boss level's bossModeOver run here and find the board already empty, so
  // they must not count on its bubbles.
  onGameEnd_.Raise();
  if (isDisplayGuideShootBubble_) hideGuideShootBubble();
}

// Resumes the same level: it lifts the shot block and refills the waiting bubbles from the colours
// now at the edge. The game state is not set here, and CanAcceptShot still asks for Playing.
void _GameManager::ContinueGame() {
  waitShoot_ = false;
  if (_OperationsAreaController* shooter = operationsCtrl.Get()) {
    shooter->FillWaittingBubbles(calculateEdgeColor(), nullptr);
  }
}

} // namespace Test_Version
