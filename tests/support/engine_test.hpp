#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/static_reset.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/util/log.hpp"

namespace engine::testing {

// A fresh process state with the headless backend at 60 frames a second.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcessState();
    FrameLoop::SetBackend(std::make_unique<HeadlessBackend>());
  }
  void TearDown() override {
    ResetProcessState();
    FrameLoop::SetBackend(nullptr);
  }

  static void RunFrames(int n) {
    for (int i = 0; i < n; ++i) FrameLoop::Step();
  }
  // Frames until at least this much game time has passed.
  static void RunSeconds(double seconds) {
    int frames = static_cast<int>(seconds / HeadlessBackend::kDefaultStep + 0.5);
    RunFrames(frames);
  }
};

} // namespace engine::testing
