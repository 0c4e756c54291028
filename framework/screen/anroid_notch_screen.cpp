#include "framework/screen/anroid_notch_screen.hpp"

#include <memory>

#include "engine/core/static_reset.hpp"
#include "engine/loop/main_thread_dispatcher.hpp"
#include "engine/render/screen.hpp"
#include "engine/services/screen_cutout.hpp"
#include "framework/screen/notch_screen_callback.hpp"

namespace {

struct AskedTag {};

} // namespace

engine::Rect AnroidNotchScreen::SafeArea() {
  return NotchScreenCallback::HasNotch() ? NotchScreenCallback::SafeArea() : engine::Screen::safeArea();
}

void AnroidNotchScreen::HandleSafeReady(engine::Rect safeArea) { OnSafeAreaUpdate.Raise(safeArea); }

void AnroidNotchScreen::Awake() {
  bool& asked = engine::ProcessStatic<AskedTag, bool>();
  if (asked) return;
  asked = true;

  auto callback = std::make_shared<NotchScreenCallback>();
  // Held by this object, so the answer reaches nobody once it is gone.
  readyConnection = callback->OnSafeAreaReady.Add([this](engine::Rect safeArea) {
    if (!IsDestroyed()) HandleSafeReady(safeArea);
  });
  // The answer may come on any thread. All of onResult, the statics it writes included, runs
  // in the next dispatch phase, so subscribers that move scene objects are on the main thread.
  engine::ScreenCutout::Request([callback](bool hasCutout, engine::CutoutInsets insets) {
    engine::MainThreadDispatcher::Post([callback, hasCutout, insets] { callback->onResult(hasCutout, insets); });
  });
}
