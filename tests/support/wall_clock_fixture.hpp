#pragma once

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/time/clock.hpp"

// Puts a manual wall clock in place and lets a test pick the zone; restores TZ and the system
// clock afterwards.
class WallClockFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    engine::WallClock::Set(clock_);
  }
  void TearDown() override {
    if (savedTz_) {
      setenv("TZ", savedTz_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
    engine::WallClock::Set(nullptr);
  }
  // No tzset here: the wall clock must notice a new TZ by itself.
  static void SetZone(const char* tz) { setenv("TZ", tz, 1); }
  void SetNowMillis(std::int64_t unixMillis) { clock_->SetUnixMillis(unixMillis); }

  std::shared_ptr<engine::ManualClock> clock_ = std::make_shared<engine::ManualClock>();

 private:
  std::optional<std::string> savedTz_;
};
