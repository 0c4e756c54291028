#pragma once

#include "engine/math/rect.hpp"
#include "engine/util/event.hpp"
#include "framework/singletons/singleton.hpp"

// Announces every new safe rectangle: a screen size change seen in the first 3 seconds after
// it woke, and the cut-out report's late answer.
class SafeAreaAdaptor final : public Singleton<SafeAreaAdaptor> {
 public:
  static constexpr float kDetectInterval = 0.1f;
  // Checks after the one at wake-up run while the count is at most this.
  static constexpr int kLastDetectedCount = 30;

  engine::Event<engine::Rect> OnSafeAreaUpdate;

  // The screen size last seen.
  int height = 0;
  int width = 0;
  int detectedCount = 0;

  engine::Rect SafeArea() const;
  // One screen check; schedules the next while checks are left.
  void DetectedScreen();
  void HandleSafeAreaUpdate(engine::Rect safeArea);

 protected:
  void Awake() override;

 private:
  engine::ScopedConnection notchConnection;
};
