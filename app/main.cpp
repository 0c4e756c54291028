#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/scenes/scenes.hpp"
#include "engine/core/application.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/resources/resources.hpp"
#include "engine/time/clock.hpp"
#include "engine/time/time.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"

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

  std::filesystem::path dataDir = options.dataDir.value_or(app::DefaultDataDir());
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    std::cerr << "bubble-shooter: cannot create the data folder " << dataDir << ": " << ec.message() << "\n";
    return 1;
  }
  engine::Log::SetFile((dataDir / "bubble-shooter.log").string());
  engine::PlayerPrefs::Open(dataDir / "prefs.json");

  engine::Resources::SetBaseDirectory(ShippedAssets(argv[0]));
  for (const auto& overlay : options.assets) engine::Resources::AddOverlay(overlay);

  engine::Random::InitState(options.seed.value_or(std::random_device{}()));
  if (options.clockUnixSeconds) {
    engine::WallClock::Set(std::make_shared<engine::OffsetClock>(*options.clockUnixSeconds * 1000,
                                                                 [] { return engine::Time::realtimeSinceStartup(); }));
  }

  // Only the headless backend exists so far; it is also what runs without a display.
  engine::FrameLoop::SetBackend(std::make_unique<engine::HeadlessBackend>());

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  app::RegisterScenes();
  engine::SceneManager::LoadScene("main");

  std::int64_t frames = 0;
  while (!gStop && !engine::Application::quitRequested()) {
    if (options.frames && frames >= *options.frames) break;
    // A little slack so "--seconds 1" is exactly 60 frames at 60 per second.
    if (options.seconds && engine::Time::unscaledTime() + 1e-9 >= *options.seconds) break;
    engine::FrameLoop::Step();
    ++frames;
  }
  return 0;
}
