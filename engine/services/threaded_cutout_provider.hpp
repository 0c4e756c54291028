#pragma once

#include <thread>
#include <vector>

#include "engine/services/cutout_provider.hpp"

namespace engine {

// Answers with the given cut-out from a thread of its own, the way a phone reports it, so
// tests and scripts exercise the trip back to the main thread. Its threads are joined by
// Join() or when it goes.
class ThreadedCutoutProvider final : public CutoutProvider {
 public:
  ThreadedCutoutProvider(bool hasCutout, CutoutInsets insets) : hasCutout_(hasCutout), insets_(insets) {}
  ~ThreadedCutoutProvider() override;
  ThreadedCutoutProvider(const ThreadedCutoutProvider&) = delete;
  ThreadedCutoutProvider& operator=(const ThreadedCutoutProvider&) = delete;

  void Request(CutoutCallback onResult) override;
  // Waits until every answer given so far has returned.
  void Join();

 private:
  bool hasCutout_;
  CutoutInsets insets_;
  std::vector<std::thread> threads_;
};

} // namespace engine
