#include "app/script/script_bindings.hpp"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/application.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/input/input.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/button.hpp"
#include "engine/util/log.hpp"
#include "game/play/controller/game_manager.hpp"
#include "game/play/controller/play_event_log.hpp"

namespace app {
namespace {

// Script touches are given in pixels of the 1080x1920 reference screen.
constexpr double kReferenceWidth = 1080.0;
constexpr double kReferenceHeight = 1920.0;

engine::TouchPhase PhaseOf(const std::string& phase) {
  if (phase == "began") return engine::TouchPhase::Began;
  if (phase == "moved") return engine::TouchPhase::Moved;
  return engine::TouchPhase::Ended;
}

} // namespace

ScriptHooks GameScriptHooks(engine::ShiftedClock& clock, std::function<bool(const std::string&)> dump) {
  ScriptHooks hooks;
  hooks.touch = [](const std::string& phase, double x, double y) {
    engine::Vector2 screen{static_cast<float>(x * engine::Screen::width() / kReferenceWidth),
                           static_cast<float>(y * engine::Screen::height() / kReferenceHeight)};
    engine::Input::QueueTouch(PhaseOf(phase), screen);
  };
  hooks.tryClick = [](const std::string& path) {
    return engine::Button::PressPath(path) == engine::Button::PressResult::Pressed;
  };
  hooks.moveClock = [&clock](double seconds) { clock.ShiftMillis(static_cast<std::int64_t>(std::llround(seconds * 1000.0))); };
  hooks.pause = [](bool paused) { engine::Application::SetPaused(paused); };
  hooks.advert = [](const std::string& outcome) { SetNextAdvertOutcome(outcome); };
  hooks.dump = std::move(dump);
  hooks.screenshot = [](const std::string& file) { return SaveScreenshot(file); };
  hooks.quit = [] { engine::Application::Quit(); };
  hooks.error = [](const std::string& line) { engine::Log::Error(line); };
  hooks.shotReady = [] {
    const Test_Version::_GameManager* game = Test_Version::_GameManager::Instance();
    return game != nullptr && game->CanAcceptShot();
  };
  hooks.shotsFired = [] { return Test_Version::PlayEventLog::Count("shot"); };
  hooks.boosterSelected = [] {
    const Test_Version::_GameManager* game = Test_Version::_GameManager::Instance();
    return game != nullptr && game->currPropType() != Test_Version::PropType::Null;
  };
  hooks.boostersUsed = [] { return Test_Version::PlayEventLog::Count("booster used"); };
  hooks.shotPoint = [](const ScriptAction& shot) -> std::optional<ScreenPoint> {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return std::nullopt;
    engine::Vector3 world{static_cast<float>(shot.x), static_cast<float>(shot.y), 0.0f};
    if (shot.atCell) {
      const Test_Version::_GameManager* game = Test_Version::_GameManager::Instance();
      if (game == nullptr) return std::nullopt;
      world = game->CellWorldPosition(shot.row, shot.col);
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return ScreenPoint{screen.x, screen.y};
  };
  hooks.screenTouch = [](const std::string& phase, ScreenPoint at) {
    engine::Input::QueueTouch(PhaseOf(phase), {static_cast<float>(at.x), static_cast<float>(at.y)});
  };
  return hooks;
}

} // namespace app
