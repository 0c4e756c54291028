#include "app/state_dump.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

#include "app/script/script_bindings.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/services/rating_dialog.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/util/log.hpp"
#include "framework/fly/coin_flights.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/services/ad_manager.hpp"
#include "framework/services/qorv_ad_manager.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/windows/ui_window_base.hpp"
#include "framework/windows/window_manger.hpp"
#include "game/board/bubbles/board_in_play.hpp"
#include "game/data/lives/life_timer_manager.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/play/boss/boss_mode_manager.hpp"
#include "game/play/controller/game_manager.hpp"
#include "game/play/controller/play_event_log.hpp"
#include "game/play/props/gaming_prop_manager.hpp"
#include "game/play/shooter/operations_area_controller.hpp"
#include "game/play/soar/soar_mode_manager.hpp"
#include "game/screens/free_coins/free_coin_daily.hpp"
#include "game/screens/main_window/main_window.hpp"
#include "game/screens/masks/ui_mask_manager.hpp"
#include "game/screens/shop/shop_cards.hpp"

namespace app {
namespace {

class QuitRecorder final : public engine::Component {
 protected:
  void OnApplicationQuit() override { Test_Version::PlayEventLog::Record("application quit"); }
};

} // namespace

LogRing::LogRing(std::size_t capacity) : capacity_(capacity) {
  sink_ = engine::Log::AddSink([this](engine::Log::Level level, std::string_view text) {
    const char* tag = level == engine::Log::Level::Error     ? "[error] "
                      : level == engine::Log::Level::Warning ? "[warning] "
                                                             : "[info] ";
    lines_.push_back(tag + std::string(text));
    if (lines_.size() > capacity_) lines_.pop_front();
  });
}

LogRing::~LogRing() { engine::Log::RemoveSink(sink_); }

nlohmann::ordered_json LogRing::ToJson() const {
  nlohmann::ordered_json lines = nlohmann::ordered_json::array();
  for (const auto& line : lines_) lines.push_back(line);
  return lines;
}

engine::ScopedConnection RecordOpenedPopups() {
  return PopupManager::onPopShown().Add(
      // Not under "name": the entry's own "name" is the event's.
      [](const std::string& name) { Test_Version::PlayEventLog::Record("popup", {{"popup", name}}); });
}

engine::ScopedConnection RecordInterstitials() {
  return ADManager::onInterRequested().Add(
      [](const std::string& placement) { Test_Version::PlayEventLog::Record("interstitial", {{"placement", placement}}); });
}

void RecordApplicationQuit() {
  engine::GameObject* recorder = engine::GameObject::Create("application quit recorder");
  recorder->AddComponent<QuitRecorder>();
  engine::SceneManager::DontDestroyOnLoad(recorder);
}

engine::ScopedConnection RecordAdverts() {
  return QORVADManager::onRewardEnded().Add([](const std::string& placement, bool earned) {
    Test_Version::PlayEventLog::Record("advert", {{"placement", placement}, {"earned", earned}});
  });
}

engine::ScopedConnection RecordRatingRequests() {
  return engine::RatingDialog::onShown().Add([] { Test_Version::PlayEventLog::Record("rating"); });
}

namespace {

using Test_Version::_ApplicationModel;
using Test_Version::_GameManager;
using Test_Version::_OperationsAreaController;

// The model's LevelID() fills its cache from the store; a dump must not, so it reads the
// cached value or, before that, what the store holds.
int LevelIdWithoutCaching() {
  const nlohmann::ordered_json model = _ApplicationModel::DumpState();
  const int cached = model.value("LevelID", -1);
  return cached != -1 ? cached : engine::PlayerPrefs::GetInt("level_idx", 0);
}

// Null outside a Soar level in play; the dragon's recorded cell, (-1, -1) before it enters.
nlohmann::ordered_json DragonJson(const _GameManager* game) {
  const Test_Version::_SoarModeManager* soar = game != nullptr ? game->soarModeManager.Get() : nullptr;
  if (soar == nullptr || game->board().currGameMode != Test_Version::GameMode::Soar ||
      !soar->gameObject()->activeInHierarchy()) {
    return nullptr;
  }
  return {{"row", soar->RowCol().row()}, {"col", soar->RowCol().col()}, {"moving", soar->IsMoving()}};
}

// Null while the home page shows no free-coin entry. The entry has read the wait stamp when it
// showed, so reading it here fills no cache.
nlohmann::ordered_json FreeCoinEntryJson() {
  const Test_Version::_FreeCoinDailyEntry* entry = Test_Version::_FreeCoinDailyEntry::Shown();
  if (entry == nullptr || !entry->gameObject()->activeInHierarchy()) return nullptr;
  const long long wait = _ApplicationModel::FreeCoinWaitStamp() - _ApplicationModel::CurrTimeStamp();
  return {{"state", static_cast<int>(entry->currState())},
          {"times", entry->freeTimes()},
          {"waitSeconds", wait > 0 ? wait : 0}};
}

// The cards of the shop on show, hidden ones included; empty while no shop shows.
nlohmann::ordered_json ProductsJson() {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  const Test_Version::ProductCards* cards = Test_Version::ShownShopCards();
  if (cards == nullptr) return out;
  for (const auto& ref : *cards) {
    const Test_Version::_ProductDisplayController* card = ref.Get();
    if (card == nullptr) continue;
    const std::string name = Test_Version::_ProductDisplayController::NameOf(card->productType());
    out.push_back({{"name", name},
                   {"price", Test_Version::_ProductDisplayController::PriceOf(name)},
                   {"purchased", _ApplicationModel::GetProductPurchasedCnt(name)},
                   {"shown", card->gameObject()->activeSelf()}});
  }
  return out;
}

nlohmann::ordered_json ShooterJson(const _GameManager* game) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  const _OperationsAreaController* shooter = game != nullptr ? game->operationsCtrl.Get() : nullptr;
  if (shooter == nullptr) shooter = _OperationsAreaController::Instance();
  const auto* queue = shooter != nullptr ? shooter->waittingBubbleQueue() : nullptr;
  if (queue == nullptr) return out;
  for (int i = 0; i < queue->Count(); ++i) {
    const Test_Version::_BubbleBaseController* bubble = queue->Item(i).Get();
    if (bubble == nullptr) {
      out.push_back(nullptr);  // a slot whose bubble is gone
      continue;
    }
    out.push_back(
        {{"type", static_cast<int>(bubble->BubbleType())}, {"color", static_cast<int>(bubble->BubbleColor())}});
  }
  return out;
}

nlohmann::ordered_json AimJson(const _GameManager* game) {
  const Test_Version::ShotAim* aim = game != nullptr ? game->aim() : nullptr;
  if (aim == nullptr || aim->trackPositions().empty()) return nullptr;
  nlohmann::ordered_json points = nlohmann::ordered_json::array();
  for (const engine::Vector2& p : aim->trackPositions()) points.push_back({p.x, p.y});
  return points;
}

// The cells an in-level booster's aim has lit, sorted by row and then column.
nlohmann::ordered_json BoosterPreviewJson(const _GameManager* game) {
  std::vector<int> keys;
  if (game != nullptr) keys.assign(game->previewSet().begin(), game->previewSet().end());
  std::sort(keys.begin(), keys.end());
  nlohmann::ordered_json preview = nlohmann::ordered_json::array();
  for (const int key : keys) {
    int row = 0;
    int col = 0;
    Test_Version::HexGrid::hashKeyToRowCol(key, row, col);
    preview.push_back({{"row", row}, {"col", col}});
  }
  return preview;
}

// The tutorial hole on show in reference pixels (screen pixels over the canvas scale factor),
// to the hundredth so that a dump reads 390 rather than 389.99997.
nlohmann::ordered_json MaskJson() {
  const Test_Version::_UIMaskManager* masks = Test_Version::_UIMaskManager::Instance();
  const auto hole = masks != nullptr ? masks->showingHole() : std::nullopt;
  if (!hole) return nullptr;
  const float scale = engine::UILayout::ScaleFactor(masks->transform());
  auto reference = [scale](float pixels) { return std::round(pixels / scale * 100.0f) / 100.0f; };
  const engine::Rect& r = hole->screenRect;
  return {{"type", static_cast<int>(hole->type)},
          {"rect", {reference(r.x), reference(r.y), reference(r.width), reference(r.height)}}};
}

// The cells queued for each pre-level booster, first to be replaced first.
nlohmann::ordered_json PrepPropQueuesJson(const _GameManager* game) {
  auto cells = [](const std::deque<Test_Version::HexagonPoint>* queue) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    if (queue == nullptr) return out;
    for (const Test_Version::HexagonPoint& point : *queue) out.push_back({{"row", point.row()}, {"col", point.col()}});
    return out;
  };
  return {{"pixie", cells(game != nullptr ? &game->pixiePropQueue() : nullptr)},
          {"thunder", cells(game != nullptr ? &game->thunderPropQueue() : nullptr)},
          {"copter", cells(game != nullptr ? &game->copterPropQueue() : nullptr)}};
}

// The in-level booster manager's state; "idle" without a manager.
const char* BoosterManagerState() {
  const Test_Version::_GamingPropManager* props = Test_Version::_GamingPropManager::Instance();
  switch (props != nullptr ? props->state() : Test_Version::_GamingPropManager::State::Idle) {
    case Test_Version::_GamingPropManager::State::Shown: return "shown";
    case Test_Version::_GamingPropManager::State::InUse: return "in use";
    case Test_Version::_GamingPropManager::State::Idle: break;
  }
  return "idle";
}

nlohmann::ordered_json BoostersJson(const _GameManager* game) {
  nlohmann::ordered_json boosters = nlohmann::ordered_json::object();
  boosters["selected"] = game != nullptr ? static_cast<int>(game->currPropType()) : 0;
  boosters["manager"] = BoosterManagerState();
  boosters["preview"] = BoosterPreviewJson(game);
  boosters["queues"] = PrepPropQueuesJson(game);
  return boosters;
}

// The main window's page on show; -1 without the window or before its strip is laid out.
// The boss of the Boss level in play and its tracks' slots from point 0; null outside one. A
// slot whose bubble has left the board reads as null.
nlohmann::ordered_json BossJson(const _GameManager* game) {
  const Test_Version::_BossModeManager* mode = game != nullptr ? game->bossModeManager.Get() : nullptr;
  if (mode == nullptr || !mode->gameObject()->activeSelf()) return nullptr;
  const Test_Version::_BossController* boss = mode->currBossCtrl();
  const Test_Version::Vector2Int cell = _ApplicationModel::CurrBossData().point;
  nlohmann::ordered_json tracks = nlohmann::ordered_json::array();
  for (int i = 0; i < mode->trackCnt && static_cast<std::size_t>(i) < mode->trackCtrls.size(); ++i) {
    const Test_Version::_TrackController* track = mode->trackCtrls[static_cast<std::size_t>(i)].Get();
    nlohmann::ordered_json slots = nlohmann::ordered_json::array();
    for (int k = 0; track != nullptr && k < track->nodeCnt; ++k) {
      const Test_Version::_BubbleBaseController* bubble =
          k < track->trackNodes.Lenght() ? track->trackNodes.Item(k) : nullptr;
      if (bubble == nullptr || !bubble->IsOnStage()) {
        slots.push_back(nullptr);
        continue;
      }
      const Test_Version::Vector2Int& point = track->pointSet[static_cast<std::size_t>(k)];
      slots.push_back({{"row", point.x},
                       {"col", point.y},
                       {"type", static_cast<int>(bubble->BubbleType())},
                       {"color", static_cast<int>(bubble->BubbleColor())}});
    }
    tracks.push_back(std::move(slots));
  }
  return {{"hitPoint", _ApplicationModel::CurrBossParam().hitPoint},
          {"bossHp", boss != nullptr ? boss->bossHp : 0},
          {"isDie", boss != nullptr && boss->isDie},
          {"isInjured", boss != nullptr && boss->isInjured},
          {"cell", {cell.x, cell.y}},
          {"tracks", std::move(tracks)}};
}

int MainPage() {
  WindowManger* windows = WindowManger::Instance();
  if (windows == nullptr) return -1;
  const auto& registered = windows->registeredWindows();
  auto it = registered.find(Test_Version::_UIConstants::WINDOW_MAIN);
  if (it == registered.end()) return -1;
  const auto* main = dynamic_cast<const Test_Version::_MainWindow*>(it->second.Get());
  return main != nullptr ? main->currPageIdx() : -1;
}

} // namespace

nlohmann::ordered_json BuildDump(const LogRing& log) {
  nlohmann::ordered_json dump;
  dump["time"] = engine::Time::time();
  dump["frame"] = engine::Time::frameCount();
  dump["framesDrawn"] = FramesDrawn();
  dump["scene"] = engine::SceneManager::GetActiveScene().name();
  dump["prefs"] = engine::PlayerPrefs::Snapshot();

  nlohmann::ordered_json window = nullptr;
  UIWindowBase* current = nullptr;
  if (WindowManger* windows = WindowManger::Instance(); windows != nullptr && windows->TryGetCurrent(current)) {
    window = current->gameObject()->name();
  }
  dump["window"] = window;
  nlohmann::ordered_json popups = nlohmann::ordered_json::array();
  if (PopupManager* manager = PopupManager::Instance()) {
    for (const auto& name : manager->showedLst()) popups.push_back(name);
  }
  dump["popups"] = popups;
  nlohmann::ordered_json cache = nlohmann::ordered_json::array();
  for (const auto& name : PopupExtensions::PopCacheNames()) cache.push_back(name);
  dump["popupCache"] = cache;
  dump["mainPage"] = MainPage();
  dump["coinsInFlight"] = VelmoUtils::CoinFlights::coinsInFlight();
  dump["freeCoinEntry"] = FreeCoinEntryJson();
  dump["products"] = ProductsJson();
  dump["model"] = Test_Version::_ApplicationModel::DumpState();
  const Test_Version::_LifeTimerManager::LivesView lives = Test_Version::_LifeTimerManager::PeekLives();
  dump["lives"] = {{"count", lives.count},
                   {"refillSeconds", lives.refillSeconds ? nlohmann::ordered_json(*lives.refillSeconds) : nullptr}};
  nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
  for (const engine::SoundRequest& sound : engine::Audio::RecentSounds()) {
    sounds.push_back({{"name", sound.name}, {"volume", sound.volume}, {"pitch", sound.pitch}});
  }
  dump["sounds"] = sounds;
  dump["board"] = Test_Version::BoardInPlay::Dump();

  const _GameManager* game = _GameManager::Instance();
  // The rows on show, as level play counts them.
  dump["boardWindow"] = game != nullptr ? nlohmann::ordered_json{{"baseRow", game->board().baseRow},
                                                                 {"topRow", game->board().topRow}}
                                        : nlohmann::ordered_json(nullptr);
  dump["gameState"] = static_cast<int>(_ApplicationModel::CurrGameState());
  dump["gameMode"] = static_cast<int>(_ApplicationModel::CurrGameMode());
  dump["levelId"] = LevelIdWithoutCaching();
  dump["steps"] = {{"total", _ApplicationModel::CurrLevelConf().stepCnt},
                   {"surplus", _ApplicationModel::SurplusStep()}};
  dump["waitShoot"] = game != nullptr && game->waitShoot();
  dump["shooter"] = ShooterJson(game);
  dump["aim"] = AimJson(game);
  dump["boosters"] = BoostersJson(game);
  dump["boss"] = BossJson(game);
  dump["dragon"] = DragonJson(game);
  nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
  for (const engine::Button::Listed& button : engine::Button::ListActive()) {
    buttons.push_back({{"path", button.path}, {"interactable", button.interactable}});
  }
  dump["buttons"] = buttons;
  nlohmann::ordered_json texts = nlohmann::ordered_json::array();
  for (const engine::Text::Listed& text : engine::Text::ListActive()) {
    texts.push_back({{"path", text.path}, {"text", text.text}});
  }
  dump["texts"] = texts;
  dump["mask"] = MaskJson();
  dump["events"] = Test_Version::PlayEventLog::Dump();
  dump["log"] = log.ToJson();
  return dump;
}

bool WriteDump(const std::filesystem::path& file, const nlohmann::ordered_json& dump) {
  std::ofstream out(file, std::ios::trunc);
  out << dump.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
  out.close();
  if (!out) {
    engine::Log::Error("cannot write the dump " + file.string());
    return false;
  }
  return true;
}

} // namespace app
