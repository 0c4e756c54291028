#pragma once

#include "engine/math/rect.hpp"
#include "engine/services/cutout_provider.hpp"
#include "engine/util/event.hpp"

// One answer of the screen's cut-out report: stores the reported cut-out for the rest of the
// run and announces the safe rectangle computed from it. Main thread only; whoever hands it
// to the report brings the answer over first.
class NotchScreenCallback final {
 public:
  // Raised with SafeArea() when a cut-out is reported.
  engine::Event<engine::Rect> OnSafeAreaReady;

  NotchScreenCallback() = default;
  NotchScreenCallback(const NotchScreenCallback&) = delete;
  NotchScreenCallback& operator=(const NotchScreenCallback&) = delete;

  // A cut-out was reported; false until then.
  static bool HasNotch();
  static void SetHasNotch(bool value);
  // The last reported cut-out in the report's own pixels: y counted down from the top.
  static engine::Rect Cutout();
  static void SetCutout(engine::Rect value);

  // The screen (origin bottom-left) without the band the cut-out takes away.
  static engine::Rect SafeArea();

  // The report's four values are the cut-out's edges: x of its left and right edges, y of its
  // top and bottom edges counted from the top of the screen.
  void onResult(bool hasNotch, engine::CutoutInsets rect);
};
