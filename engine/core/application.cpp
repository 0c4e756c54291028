/*
 * Holds the run's flags in one process-wide state and has the world tell components about pause
 * and quit. Quit only raises a flag for quitRequested to report; the broadcast waits for
 * NotifyQuit.
 */
#include "engine/core/application.hpp"

#include "engine/core/world.hpp"
#include "engine/util/process_static.hpp"

namespace engine {
namespace {

struct AppState {
  int targetFrameRate = -1;
  bool paused = false;
  bool quit = false;
  bool quitNotified = false;
};

AppState& State() { return ProcessStatic<AppState>(ResetStep::Application, &Application::Reset); }

} // namespace

int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
bool Application::isPaused() { return State().paused; }

void Application::SetPaused(bool paused) {
  if (State().paused == paused) return;
  // Stored before the broadcast, so a hook that asks isPaused gets the new value.
  State().paused = paused;
  World::Get().BroadcastApplicationPause(paused);
}

void Application::Quit() { State().quit = true; }
bool Application::quitRequested() { return State().quit; }

void Application::NotifyQuit() {
  if (State().quitNotified) return;
  // Set before the broadcast, so a hook that calls NotifyQuit again cannot restart it.
  State().quitNotified = true;
  World::Get().BroadcastApplicationQuit();
}

void Application::Reset() { State() = AppState{}; }

} // namespace engine
