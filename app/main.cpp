#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/scenes/advert_panel.hpp"
#include "app/scenes/scenes.hpp"
#include "app/script/script.hpp"
#include "app/script/script_bindings.hpp"
#include "app/state_dump.hpp"
#include "engine/core/application.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/raster/frame_pacer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/services/adverts.hpp"
#include "engine/services/analytics.hpp"
#include "engine/time/clock.hpp"
#include "engine/time/time.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "game/data/model/application_model.hpp"
#include "game/play/controller/game_manager.hpp"

namespace {

volatile std::sig_atomic_t gStop = 0;

void OnSignal(int) { gStop = 1; }

std::filesystem::path ShippedAssets(const char* argv0) {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::absolute(argv0, ec);
  // build/bubble-shooter next to the repository's assets/, or an installed copy beside it.
  for (const auto& candidate : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"}) {
    if (std::filesystem::is_directory(candidate, ec)) return candidate;
  }
  return BUBBLE_SOURCE_ASSETS;
}

} // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = app::ParseCommandLine(args);
  if (auto* error = std::get_if<app::ParseError>(&parsed)) {
    std::cerr << "bubble-shooter: " << error->message << "\n\n" << app::Usage();
    return 2;
  }
  const app::Options& options = std::get<app::Options>(parsed);
  if (options.help) {
    std::cout << app::Usage();
    return 0;
  }
  if (options.version) {
    std::cout << app::VersionText();
    return 0;
  }

  std::vector<app::ScriptAction> actions;
  if (options.script) {
    // The real start is only known once the run begins; the present is near enough for a bound.
    const std::int64_t clockStart = options.clockUnixSeconds.value_or(engine::WallClock::UnixSeconds());
    auto script = app::ReadScriptFile(*options.script, clockStart);
    if (auto* error = std::get_if<app::ScriptError>(&script)) {
      std::cerr << "bubble-shooter: " << error->message << "\n";
      return 2;
    }
    actions = std::move(std::get<std::vector<app::ScriptAction>>(script));
  }

  std::filesystem::path dataDir = options.dataDir.value_or(app::DefaultDataDir());
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    std::cerr << "bubble-shooter: cannot create the data folder " << dataDir << ": " << ec.message() << "\n";
    return 1;
  }
  engine::Log::KeepOn(options.log);
  engine::Log::SetFile((dataDir / "bubble-shooter.log").string());
  app::LogRing logRing;
  engine::PlayerPrefs::Open(dataDir / "prefs.json");
  engine::Analytics::SetLogFile((dataDir / "analytics.jsonl").string());
  // The desktop stand-in needs no start-up; its readiness still arrives through the dispatch queue.
  engine::Analytics::SetReady();

  engine::Resources::SetBaseDirectory(ShippedAssets(argv[0]));
  for (const auto& overlay : options.assets) engine::Resources::AddOverlay(overlay);

  engine::Random::InitState(options.seed.value_or(std::random_device{}()));
  std::shared_ptr<engine::Clock> baseClock = std::make_shared<engine::SystemClock>();
  if (options.clockUnixSeconds) {
    baseClock = std::make_shared<engine::OffsetClock>(*options.clockUnixSeconds * 1000,
                                                      [] { return engine::Time::realtimeSinceStartup(); });
  }
  auto clock = std::make_shared<engine::ShiftedClock>(baseClock);
  engine::WallClock::Set(clock);

  const bool headless = app::ChooseBackend(options.headless);
  // A person watches the window's adverts; a script decides its own.
  if (!headless && !options.script) engine::Adverts::SetProvider(std::make_unique<app::WindowAdvertProvider>());

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  app::RegisterScenes();
  if (options.level) {
    // Set before scene "main" loads: the controller picks it up on its first frame.
    Test_Version::_ApplicationModel::SetLevelID(*options.level - 1);
    Test_Version::_GameManager::OpenLevelOnStart(true);
  }
  engine::SceneManager::LoadScene(app::kFirstScene);
  const engine::ScopedConnection popupRecorder = app::RecordOpenedPopups();
  const engine::ScopedConnection interstitialRecorder = app::RecordInterstitials();
  const engine::ScopedConnection advertRecorder = app::RecordAdverts();
  const engine::ScopedConnection ratingRecorder = app::RecordRatingRequests();
  app::RecordApplicationQuit();

  std::unique_ptr<app::ScriptRunner> runner;
  if (options.script) {
    runner = std::make_unique<app::ScriptRunner>(std::move(actions),
                                                 app::GameScriptHooks(*clock, [&logRing](const std::string& file) {
                                                   return app::WriteDump(file, app::BuildDump(logRing));
                                                 }));
  }

  // Nothing ends such a run but the player: without a window to wait on it would spin a core.
  std::optional<engine::FramePacer> pacer;
  if (headless && app::HeadlessRunIsPaced(options)) pacer.emplace();

  std::int64_t frames = 0;
  while (!gStop && !engine::Application::quitRequested()) {
    if (options.frames && frames >= *options.frames) break;
    // A little slack so "--seconds 1" is exactly 60 frames at 60 per second.
    if (options.seconds && engine::Time::unscaledTime() + 1e-9 >= *options.seconds) break;
    if (runner) {
      runner->BeforeFrame(engine::Time::unscaledTime());
      // A headless script without a time limit ends with its last line.
      if (headless && runner->done() && !options.seconds && !options.frames) break;
    }
    // Paced at the headless step's own rate, so game time keeps to real time.
    if (pacer) pacer->NextDelta(engine::HeadlessBackend::kDefaultFrameRate);
    engine::FrameLoop::Step();
    ++frames;
    if (auto* backend = engine::FrameLoop::backend(); backend != nullptr && backend->QuitRequested()) break;
  }

  // However the run ended; what the components save here is in the store the dump reads.
  engine::Application::NotifyQuit();
  int exitCode = runner ? runner->exitCode() : 0;
  if (options.dump && !app::WriteDump(*options.dump, app::BuildDump(logRing))) exitCode = 1;
  if (options.screenshot && !app::SaveScreenshot(*options.screenshot)) exitCode = 1;
  return exitCode;
}
