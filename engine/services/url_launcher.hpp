#pragma once

#include <string>
#include <vector>

namespace engine {

// Starts a program with an argument vector (arguments[0] is the program). Never a shell.
class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;

  // Whether the program could be started.
  virtual bool Launch(const std::vector<std::string>& arguments) = 0;
};

// For tests and scripts: keeps every argument vector, starts nothing.
class RecordingUrlLauncher final : public UrlLauncher {
 public:
  bool Launch(const std::vector<std::string>& arguments) override {
    launches_.push_back(arguments);
    return result_;
  }
  // What Launch answers (true by default).
  void SetResult(bool result) { result_ = result; }
  const std::vector<std::vector<std::string>>& launches() const { return launches_; }

 private:
  std::vector<std::vector<std::string>> launches_;
  bool result_ = true;
};

} // namespace engine
