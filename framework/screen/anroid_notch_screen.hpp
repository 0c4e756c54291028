#pragma once

#include "engine/math/rect.hpp"
#include "engine/util/event.hpp"
#include "framework/singletons/singleton.hpp"

// The source of the safe rectangle. The first notch object of the run asks the screen's
// cut-out report once; until a cut-out is reported the engine's safe area stands.
class AnroidNotchScreen final : public Singleton<AnroidNotchScreen> {
 public:
  // A safe rectangle computed from a reported cut-out, on the main thread.
  engine::Event<engine::Rect> OnSafeAreaUpdate;

  // From the reported cut-out when there is one, else the engine's safe area.
  static engine::Rect SafeArea();

  void HandleSafeReady(engine::Rect safeArea);

 protected:
  void Awake() override;

 private:
  engine::ScopedConnection readyConnection;
};
