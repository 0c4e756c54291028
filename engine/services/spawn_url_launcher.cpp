/*
 * Starts programs and keeps their process ids in children_ until they are reaped. Each launch
 * first reaps those that have ended, so zombies don't pile up; the destructor does the same and
 * leaves running children alone.
 */
#include "engine/services/spawn_url_launcher.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/util/log.hpp"

extern char** environ;

namespace engine {
namespace {

int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

} // namespace

SpawnUrlLauncher::~SpawnUrlLauncher() { ReapFinished(); }

bool SpawnUrlLauncher::Launch(const std::vector<std::string>& arguments) {
  ReapFinished();
  if (arguments.empty() || arguments[0].empty()) {
    Log::Error("No program to open the link with");
    return false;
  }
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  // The argument vector must end in a null pointer; the others point into arguments, which
  // outlives the call.
  argv.push_back(nullptr);
  pid_t pid = 0;
  // Returns the error number itself and doesn't report through errno.
  const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    Log::Error("Can't start '" + arguments[0] + "': " + std::strerror(error));
    return false;
  }
  children_.push_back(pid);
  return true;
}

void SpawnUrlLauncher::ReapFinished() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    // With WNOHANG, 0 means still running, so the id stays. ECHILD means there is nothing left to
    // wait for.
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

std::vector<int> SpawnUrlLauncher::WaitAll() {
  std::vector<int> codes;
  for (pid_t pid : children_) {
    int status = 0;
    pid_t r = 0;
    do {
      r = waitpid(pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    codes.push_back(r == pid ? ExitCode(status) : -1);
  }
  children_.clear();
  return codes;
}

} // namespace engine
