/*
 * Runs a program as a child process, collects its standard error through a pipe until that closes,
 * and then takes its exit status.
 */
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace game_process {

struct RunResult {
  int exitCode;
  std::string err;
};

// Runs the game executable with the arguments and waits for it; its standard error is kept.
inline RunResult RunGame(const std::string& exe, std::vector<std::string> args) {
  std::array<int, 2> pipeFds{};
  EXPECT_EQ(pipe(pipeFds.data()), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::string program = exe;
  std::vector<char*> argv;
  argv.push_back(program.data());
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must go before the reading starts, or read would never see the end of
  // the pipe.
  close(pipeFds[1]);
  std::string err;
  std::array<char, 4096> buf{};
  ssize_t n;
  while ((n = read(pipeFds[0], buf.data(), buf.size())) > 0) err.append(buf.data(), static_cast<std::size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  // Waiting comes after the pipe is drained, since a child blocked on a full pipe would never
  // exit. A child ended by a signal gives -1.
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

} // namespace game_process
