#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/services/url_launcher.hpp"

namespace engine {

// Starts the program with posix_spawnp (found on PATH unless given with a slash) and the
// arguments as they are: no shell sees them. Children are reaped without blocking, at the next
// launch or on demand; the game never waits for one.
class SpawnUrlLauncher final : public UrlLauncher {
 public:
  SpawnUrlLauncher() = default;
  ~SpawnUrlLauncher() override;
  SpawnUrlLauncher(const SpawnUrlLauncher&) = delete;
  SpawnUrlLauncher& operator=(const SpawnUrlLauncher&) = delete;

  bool Launch(const std::vector<std::string>& arguments) override;

  // Reaps the children that have ended.
  void ReapFinished();
  // Waits for every child not yet reaped; their exit codes in launch order (-1: ended by a
  // signal). For tests: a launch reaps the children that ended before it, codes unseen.
  std::vector<int> WaitAll();

 private:
  std::vector<pid_t> children_;
};

} // namespace engine
