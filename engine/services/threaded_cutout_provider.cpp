/*
 * Answers each request from a new thread, kept in threads_ until Join or the destructor waits for
 * it.
 */
#include "engine/services/threaded_cutout_provider.hpp"

#include <utility>

namespace engine {

ThreadedCutoutProvider::~ThreadedCutoutProvider() { Join(); }

void ThreadedCutoutProvider::Request(CutoutCallback onResult) {
  if (!onResult) return;
  // The thread works on its own copies, not on the provider's members.
  threads_.emplace_back([onResult = std::move(onResult), hasCutout = hasCutout_, insets = insets_] {
    onResult(hasCutout, insets);
  });
}

void ThreadedCutoutProvider::Join() {
  for (std::thread& t : threads_) {
    if (t.joinable()) t.join();
  }
  threads_.clear();
}

} // namespace engine
