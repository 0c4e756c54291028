#pragma once

#include "engine/loop/backend.hpp"

namespace engine {

// No window: every frame advances a fixed step of game time.
class HeadlessBackend final : public Backend {
 public:
  static constexpr int kDefaultFrameRate = 60;
  static constexpr double kDefaultStep = 1.0 / kDefaultFrameRate;

  explicit HeadlessBackend(double step = kDefaultStep) : step_(step) {}
  const char* name() const override { return "headless"; }
  double NextFrameDelta() override { return step_; }
  double step() const { return step_; }

 private:
  double step_;
};

} // namespace engine
