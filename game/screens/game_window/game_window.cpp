#include "game/screens/game_window/game_window.hpp"

#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/services/haptics.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/util/log.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/services/ad_manager.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/play/controller/game_manager.hpp"
#include "game/play/shooter/operations_area_controller.hpp"
#include "game/screens/game_window/game_rescue_page.hpp"
#include "game/screens/guides/bubble_guide_pop.hpp"

namespace Test_Version {
namespace {

constexpr int kWarningLayer = 2;

const char* GuideName(OperateGuideType type) {
  switch (type) {
    case OperateGuideType::shootBubble: return "shootBubble";
    case OperateGuideType::hitWall: return "hitWall";
    case OperateGuideType::swapBubble: return "swapBubble";
    case OperateGuideType::empty: break;
  }
  return "empty";
}

void SetPlaying() { _ApplicationModel::SetCurrGameState(GameState::Playing); }

// Shows a popup of the start-of-level chain. False, with an error line naming it, when it is
// not registered or does not show: the caller then goes on without it, since nothing else would
// ever bring the level to Playing.
bool ShowChainPop(const char* popup, const ParamMapPtr& parameter = nullptr, std::function<void()> afterShow = {}) {
  PopupManager* popups = PopupManager::Instance();
  const char* failure = !PopupManager::IsRegistered(popup)                             ? "is not registered"
                        : !popups->ShowPop(popup, parameter, {}, std::move(afterShow)) ? "did not show"
                                                                                       : nullptr;
  if (failure == nullptr) return true;
  engine::Log::Error(std::string("popup ") + popup + " " + failure + "; the level starts without it");
  return false;
}

const char* ModeGuidePop(GameModeGuideType type) {
  switch (type) {
    case GameModeGuideType::rescueMode: return _UIConstants::POP_RESCUE_MODE_GUIDE;
    case GameModeGuideType::soarMode: return _UIConstants::POP_SOAR_MODE_GUIDE;
    case GameModeGuideType::bossModeHurtA: return _UIConstants::POP_BOSS_MODE_GUIDE_A;
    case GameModeGuideType::bossModeHurtB: return _UIConstants::POP_BOSS_MODE_GUIDE_B;
    case GameModeGuideType::empty: break;
  }
  return nullptr;
}

} // namespace

PropType _GameWindow::WinStreakMask(int winStreak) {
  switch (winStreak) {
    case 0: return PropType::Null;
    case 1: return PropType::Pixie;
    case 2: return PropType::Pixie | PropType::Copter;
    default: return PropType::Pixie | PropType::Thunder | PropType::Copter;
  }
}

std::optional<std::array<int, 3>> _GameWindow::PrepPropCounts(PropType chosen, PropType granted) {
  const PropType shared = chosen & granted;
  if (shared == PropType::Null) return std::nullopt;
  std::array<int, 3> counts{1, 1, 1};
  // The index is the booster's bit number.
  for (std::size_t bit = 0; bit < counts.size(); ++bit) {
    if (HasFlag(shared, static_cast<PropType>(1 << bit))) ++counts[bit];
  }
  return counts;
}

void _GameWindow::Init() {
  UIWindowBase::Init();
  if (engine::Button* pause = gamePauseBtn.Get()) pauseConnection_ = pause->onClick.Add([this] { OnPauseClicked(); });
  if (engine::Button* cancel = propCancelBtn.Get()) {
    cancelConnection_ = cancel->onClick.Add([this] { OnCancelClicked(); });
  }
  if (engine::Button* swap = swapBubbleBtn.Get()) swapConnection_ = swap->onClick.Add([this] { OnSwapClicked(); });
  // Kept while the window is hidden too: the count may change between levels.
  stepConnection_ = _ApplicationModel::onSurplusStepChanged().Add([this](int stepCnt) { OnStepChanged(stepCnt); });
}

void _GameWindow::afterShow(const ParamMapPtr& parameter) {
  winStreakPropMask_ = WinStreakMask(_ApplicationModel::WinStreak());
  PropType chosen = PropType::Null;
  if (parameter) chosen = parameter->GetOr<PropType>(_GameConstants::PARAMS_KEY_PREP_PROP_MASK, PropType::Null);

  if (engine::GameObject* area = operationsArea.Get()) area->SetActive(true);
  if (_GameManager* game = _GameManager::Instance()) {
    gameBeginConnection_ = game->onGameBegin.Add([this] { OnGameBegan(); });
    gameEndConnection_ = game->onGameEnd_.Add([this] { OnGameEnded(); });
  } else {
    engine::Log::Error("game window shown without a level controller");
  }

  const GameMode mode = _ApplicationModel::CurrGameMode();
  if (mode == GameMode::Boss) _MusicManager::PlayMusicByPlaylist(_MusicConstants::MUSIC_BATTLE_BOSS, 1.0f);

  // A negative mode would index outside the pages just as one above Boss would.
  const int modeIndex = static_cast<int>(mode);
  if (modeIndex < 0 || modeIndex > static_cast<int>(GameMode::Boss)) throw std::runtime_error("empty game mode");
  showingPage_ = gamePages[static_cast<std::size_t>(modeIndex)];
  if (VelmoUtils::UIPageBase* page = showingPage_.Get()) {
    page->ShowPage({}, [mode] {
      _ApplicationModel::SetStartTimesThisLevel(_ApplicationModel::StartTimesThisLevel() + 1);
      if (_GameManager* game = _GameManager::Instance()) game->BeginGame(mode);
    });
  } else {
    engine::Log::Error("game window has no page for game mode " + std::to_string(modeIndex));
  }

  // Read only by the booster step of the chain, after the banner and the guides.
  prepPropMask_ = chosen;
}

void _GameWindow::beforeDismiss(const ParamMapPtr& /*parameter*/) {
  if (VelmoUtils::UIPageBase* page = showingPage_.Get()) page->DismissPage();
}

void _GameWindow::afterDismiss(const ParamMapPtr& /*parameter*/) {
  if (engine::GameObject* area = operationsArea.Get()) area->SetActive(false);
  gameBeginConnection_.Disconnect();
  gameEndConnection_.Disconnect();
  if (_ApplicationModel::CurrGameMode() == GameMode::Boss) {
    _MusicManager::PlayMusicByPlaylist(_MusicConstants::MUSIC_BACKGROUND, 0.75f);
  }
}

void _GameWindow::OnDestroy() {
  stepConnection_.Disconnect();
  pauseConnection_.Disconnect();
}

// --- GameWindowPlay ---

void _GameWindow::LockOperation() {
  if (engine::CanvasGroup* group = canvasGroup()) group->SetInteractable(false);
}

void _GameWindow::UnlockOperation() {
  if (engine::CanvasGroup* group = canvasGroup()) group->SetInteractable(true);
}

void _GameWindow::ShowTargetPop(std::function<void()> afterShow) {
  // A copy stays here: a banner that does not show runs nothing it was given.
  if (ShowChainPop(_UIConstants::POP_GAME_TARGET, nullptr, afterShow)) return;
  // Without the banner level play still begins, and the chain goes on to the guides.
  if (afterShow) afterShow();
  CheckBubbleGuide();
}

void _GameWindow::ShowUseGamePropLayout() {
  if (engine::GameObject* normal = normalLayout.Get()) normal->SetActive(false);
  if (engine::GameObject* useProp = usePropLayout.Get()) useProp->SetActive(true);
}

void _GameWindow::HideUseGamePropLayout() {
  if (engine::GameObject* normal = normalLayout.Get()) normal->SetActive(true);
  if (engine::GameObject* useProp = usePropLayout.Get()) useProp->SetActive(false);
  if (engine::Button* cancel = propCancelBtn.Get()) cancel->gameObject()->SetActive(true);
}

void _GameWindow::HideCancelBtn() {
  if (engine::Button* cancel = propCancelBtn.Get()) cancel->gameObject()->SetActive(false);
}

engine::Vector3 _GameWindow::birdTarget() const {
  if (const auto* rescue = dynamic_cast<const _GameRescuePage*>(gamePages[1].Get())) return rescue->BirdTarget();
  engine::Log::Error("game window has no rescue page at index 1");
  return {};
}

// --- Revive and booster introductions ---

void _GameWindow::GameRevive(int reviveStep, PropType prepPropMask) {
  _ApplicationModel::SetSurplusStep(_ApplicationModel::SurplusStep() + reviveStep);
  if (prepPropMask != PropType::Null) {
    if (_GameManager* game = _GameManager::Instance()) game->UsePrepProp(prepPropMask, nullptr);
    PopupManager* popups = PopupManager::Instance();
    if (PopupManager::IsRegistered(_UIConstants::POP_GAME_USE_PROP)) {
      ParamMapPtr parameter = MakeParams();
      parameter->Add(_GameConstants::PARAMS_KEY_PREP_PROP_MASK, prepPropMask);
      // Without "dismiss check" the popup sets Playing itself when it exits.
      PopupExtensions::ShowPopWithCache(popups, _UIConstants::POP_GAME_USE_PROP, parameter);
    } else {
      // Nothing would ever set Playing: the level would hang with a full shooter.
      engine::Log::Warning(std::string("popup ") + _UIConstants::POP_GAME_USE_PROP + " is not registered");
      SetPlaying();
    }
  } else {
    SetPlaying();
  }
  if (_GameManager* game = _GameManager::Instance()) {
    game->ContinueGame();
  } else {
    engine::Log::Error("revive without a level controller");
  }
}

void _GameWindow::ShowGamingPropGuide(PropType propType, engine::Ref<engine::Button> actionBtn) {
  // A level left before its introduction leaves the entry queued; a retry must not queue a
  // second one, which would give the gift twice.
  for (const auto& entry : gamingPropGuideQueue_) {
    if (entry.first == propType) return;
  }
  gamingPropGuideQueue_.emplace_back(propType, actionBtn);
}

// --- The start-of-level chain ---

void _GameWindow::CheckBubbleGuide() {
  ParamMapPtr parameter;
  const char* popup = nullptr;
  BubbleGuideType bubbleGuide = BubbleGuideType::empty;
  GameModeGuideType modeGuide = GameModeGuideType::empty;
  if (_ApplicationModel::CheckBubbleGuideType(bubbleGuide)) {
    engine::Log::Info(std::string("here!!!!! ") + _BubbleGuidePop::TypeName(bubbleGuide));
    popup = _UIConstants::POP_BUBBLE_GUIDE;
    parameter = MakeParams();
    parameter->Add(_GameConstants::PARAMS_KEY_BUBBLE_GUIDE_TYPE, bubbleGuide);
  } else if (_ApplicationModel::CheckGameModeGuideType(modeGuide)) {
    popup = ModeGuidePop(modeGuide);
  }
  // A guide hands on to CheckPropUse when it closes.
  if (popup == nullptr || !ShowChainPop(popup, parameter)) CheckPropUse();
}

void _GameWindow::CheckPropUse() {
  if (prepPropMask_ == PropType::Null && winStreakPropMask_ == PropType::Null) {
    CheckGamingPropGuide();
    return;
  }
  const PropType mask = prepPropMask_ | winStreakPropMask_;
  const std::optional<std::array<int, 3>> counts = PrepPropCounts(prepPropMask_, winStreakPropMask_);
  // Spent before the popup shows: a later level start must not see them again.
  prepPropMask_ = PropType::Null;
  winStreakPropMask_ = PropType::Null;
  if (_GameManager* game = _GameManager::Instance()) {
    game->UsePrepProp(mask, counts ? &*counts : nullptr);
  } else {
    engine::Log::Error("boosters in use without a level controller");
  }
  ParamMapPtr parameter = MakeParams();
  parameter->Add(_GameConstants::PARAMS_KEY_PREP_PROP_MASK, mask);
  parameter->Add(_GameConstants::PARAMS_KEY_DISMISS_CHECK, true);
  // The popup hands on to CheckGamingPropGuide when it exits.
  if (!ShowChainPop(_UIConstants::POP_GAME_USE_PROP, parameter)) CheckGamingPropGuide();
}

void _GameWindow::CheckGamingPropGuide() {
  if (gamingPropGuideQueue_.empty()) {
    OperationGuide();
    return;
  }
  // One introduction per level start; the others wait for later ones.
  auto [propType, actionBtn] = gamingPropGuideQueue_.front();
  gamingPropGuideQueue_.pop_front();
  engine::Button* button = actionBtn.Get();
  if (button == nullptr) {
    engine::Log::Error("the booster introduction has no button; the level starts without it");
    OperationGuide();
    return;
  }
  ParamMapPtr parameter = MakeParams();
  parameter->Add(_GameConstants::PARAMS_KEY_PREP_PROP_MASK, propType);
  if (!ShowChainPop(_UIConstants::POP_GAMING_PROP_GUIDE, parameter)) {
    OperationGuide();
    return;
  }
  // After the button's own handler, which selects the booster. The operation guide step makes
  // the "game_start" request itself when no guide is due, so it is not asked for twice.
  gamingPropGuideConnection_ = button->onClick.Add([this] {
    if (PopupManager* manager = PopupManager::Instance()) manager->DismissPop(_UIConstants::MASK_GAMING_PROP_GUIDE);
    gamingPropGuideConnection_.Disconnect();
    OperationGuide();
  });
}

void _GameWindow::OperationGuide() {
  engine::Log::Info("operation check");
  OperateGuideType guideType = OperateGuideType::empty;
  if (_ApplicationModel::CheckOprtationGuideType(guideType)) {
    engine::Log::Info(GuideName(guideType));
    switch (guideType) {
      case OperateGuideType::shootBubble:
      case OperateGuideType::hitWall:
        if (_GameManager* game = _GameManager::Instance()) {
          game->disPlayGuideShootBubble();
        } else {
          engine::Log::Error("shooting guide without a level controller");
        }
        return;
      case OperateGuideType::swapBubble: {
        engine::Button* swap = swapBubbleBtn.Get();
        if (swap == nullptr) {
          engine::Log::Error(std::string("game window has no swap button; the level starts without popup ") +
                             _UIConstants::MASK_SWAP_BUBBLE_GUIDE);
          SetPlaying();
          return;
        }
        if (!ShowChainPop(_UIConstants::MASK_SWAP_BUBBLE_GUIDE)) {
          SetPlaying();
          return;
        }
        // After the button's own handler, which does the swap.
        swapGuideConnection_ = swap->onClick.Add([this] {
          SetPlaying();
          if (PopupManager* manager = PopupManager::Instance()) {
            manager->DismissPop(_UIConstants::MASK_SWAP_BUBBLE_GUIDE);
          }
          swapGuideConnection_.Disconnect();
        });
        return;
      }
      case OperateGuideType::empty: break;
    }
  }
  SetPlaying();
  ADManager::ShowInter("game_start");
}

// --- Step counter and idle swap hint ---

void _GameWindow::OnStepChanged(int stepCnt) {
  stopRotateTimer_ = true;
  if (engine::Text* text = stepCntTex.Get()) text->SetText(std::to_string(stepCnt));

  if (stepCnt <= kLastMovesThreshold && !isWarningStep_) {
    isWarningStep_ = true;
    if (engine::Animator* warning = last5StepAnim.Get()) warning->Play("LastMoves_show");
    PlayOperationState("operation_warning_idle", kWarningLayer);
    if (!_ApplicationModel::LuckyStepFlag() && _ApplicationModel::LuckySetpDailyTimes() > 0) {
      SetLuckyStepEntry(true);
      _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_LUCKY_CHANCE_APPEAR, 1.0f, 1.0f);
    }
  } else if (stepCnt > kLastMovesThreshold && isWarningStep_) {
    isWarningStep_ = false;
    PlayOperationState("operation_warning_wait", kWarningLayer);
    SetLuckyStepEntry(false);
  }
}

void _GameWindow::Update() {
  if (rotateTimer_ < 0.0f || stopRotateTimer_) return;
  if (rotateTimer_ < _rotateWaitTime) {
    rotateTimer_ += engine::Time::deltaTime();
    return;
  }
  rotateTimer_ = -1.0f;
  PlayOperationState("operation_rotate_once");
  // Never cancelled: it may run after the level has ended, and then finds the window by handle.
  engine::Ref<_GameWindow> self(this);
  DelayToInvoke::DelayToInvokeBySecond(
      [self] {
        _GameWindow* window = self.Get();
        if (window == nullptr || window->stopRotateTimer_) return;
        window->rotateTimer_ = 0.0f;
        window->stopRotateTimer_ = false;
      },
      _rotateDuration);
}

void _GameWindow::OnGameBegan() {
  rotateTimer_ = 0.0f;
  stopRotateTimer_ = false;
  isWarningStep_ = false;
  PlayOperationState("operation_base_appear");
  if (_GameManager* game = _GameManager::Instance()) {
    stepAfterConnection_ = game->onStepAfter_.Add([this] { OnStepAfter(); });
  }
}

void _GameWindow::OnGameEnded() {
  rotateTimer_ = -1.0f;
  PlayOperationState("operation_base_wait");
  SetLuckyStepEntry(false);
  stepAfterConnection_.Disconnect();
}

void _GameWindow::OnStepAfter() {
  rotateTimer_ = 0.0f;
  stopRotateTimer_ = false;
}

// --- Buttons ---

void _GameWindow::OnPauseClicked() {
  // Only a level in play pauses: during the start chain, or over a won or lost level, the pause
  // and its Close (which empties the whole popup cache) would take over the popups that lead on.
  if (_ApplicationModel::CurrGameState() != GameState::Playing) return;
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN, 1.0f, 1.0f);
  PopupManager* popups = PopupManager::Instance();
  if (!PopupManager::IsRegistered(_UIConstants::POP_GAME_PAUSE)) {
    engine::Log::Error(std::string("popup ") + _UIConstants::POP_GAME_PAUSE + " is not registered");
    return;
  }
  PopupExtensions::ShowPopWithCache(popups, _UIConstants::POP_GAME_PAUSE);
}

void _GameWindow::OnCancelClicked() {
  engine::Haptics::Light();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN, 1.0f, 1.0f);
  _GameManager* game = _GameManager::Instance();
  if (game != nullptr && !game->onUseGamingProp.empty()) game->onUseGamingProp.Raise(0);
}

void _GameWindow::OnSwapClicked() {
  if (rotateTimer_ > 0.0f) rotateTimer_ = 0.0f;
  if (_OperationsAreaController* shooter = _OperationsAreaController::Instance()) {
    shooter->OnSwapBtnClicked();
  } else {
    engine::Log::Error("swap without a shooter");
  }
}

void _GameWindow::PlayOperationState(const char* state, int layer) {
  if (engine::Animator* animator = operationsStates.Get()) animator->Play(state, layer);
}

void _GameWindow::SetLuckyStepEntry(bool active) {
  engine::GameObject* entry = luckyStepEntry.Get();
  if (entry != nullptr && entry->activeSelf() != active) entry->SetActive(active);
}

} // namespace Test_Version
