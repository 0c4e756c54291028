#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/static_reset.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/time/clock.hpp"
#include "tests/support/temp_path.hpp"
#include "tests/support/wall_clock_fixture.hpp"

// A fresh process on a store kept in a file, the headless loop at 60 frames a second and a
// manual wall clock that moves with the frames, so a test can also close the game, let time
// pass and start it again.
class CountdownTest : public WallClockFixture {
 protected:
  // 2026-03-10 12:00 UTC.
  static constexpr std::int64_t kNow = 20522LL * 86400 + 12 * 3600;

  void SetUp() override {
    engine::ResetProcessState();
    WallClockFixture::SetUp();
    SetZone("UTC0");
    SetNowMillis(kNow * 1000);
    engine::FrameLoop::SetBackend(std::make_unique<engine::HeadlessBackend>());
    file_ = TestTempPath("countdown_test_", ".json");
    std::filesystem::remove(file_);
    engine::PlayerPrefs::Open(file_);
  }
  void TearDown() override {
    engine::ResetProcessState();
    engine::FrameLoop::SetBackend(nullptr);
    WallClockFixture::TearDown();
    std::filesystem::remove(file_);
  }

  // As after closing and reopening the game: every object and static gone, the store reread.
  void Restart() {
    engine::ResetProcessState();
    engine::WallClock::Set(clock_);
    engine::PlayerPrefs::Open(file_);
  }

  // Frames of 1/60 s; the wall clock follows the game clock.
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
      ++frames_;
      clock_->SetUnixMillis(clockBase_ + frames_ * 1000 / 60);
      engine::FrameLoop::Step();
    }
  }
  void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
  // Wall-clock time passing without frames (the game closed or paused).
  void PassSeconds(std::int64_t seconds) {
    clockBase_ += seconds * 1000;
    clock_->SetUnixMillis(clockBase_ + frames_ * 1000 / 60);
  }
  std::int64_t NowSeconds() const { return clock_->UnixMillis() / 1000; }

  std::filesystem::path file_;

 private:
  std::int64_t clockBase_ = kNow * 1000;
  std::int64_t frames_ = 0;
};
