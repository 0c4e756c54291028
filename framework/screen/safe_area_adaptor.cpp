#include "framework/screen/safe_area_adaptor.hpp"

#include "engine/render/screen.hpp"
#include "framework/screen/anroid_notch_screen.hpp"

engine::Rect SafeAreaAdaptor::SafeArea() const { return AnroidNotchScreen::SafeArea(); }

void SafeAreaAdaptor::DetectedScreen() {
  ++detectedCount;
  if (engine::Screen::height() != height || engine::Screen::width() != width) {
    height = engine::Screen::height();
    width = engine::Screen::width();
    if (!OnSafeAreaUpdate.empty()) OnSafeAreaUpdate.Raise(AnroidNotchScreen::SafeArea());
  }
  // The component's own delayed call: it ends with this adaptor. Capturing this is safe.
  if (detectedCount <= kLastDetectedCount) Invoke([this] { DetectedScreen(); }, kDetectInterval);
}

void SafeAreaAdaptor::HandleSafeAreaUpdate(engine::Rect safeArea) { OnSafeAreaUpdate.Raise(safeArea); }

void SafeAreaAdaptor::Awake() {
  // Taking the instance makes the notch object, and so the cut-out request, when none exists.
  notchConnection = AnroidNotchScreen::Instance()->OnSafeAreaUpdate.Add([this](engine::Rect safeArea) {
    if (!IsDestroyed()) HandleSafeAreaUpdate(safeArea);
  });
  height = engine::Screen::height();
  width = engine::Screen::width();
  DetectedScreen();
}
