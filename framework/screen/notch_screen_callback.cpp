#include "framework/screen/notch_screen_callback.hpp"

#include "engine/core/static_reset.hpp"
#include "engine/render/screen.hpp"

namespace {

struct NotchStatics {
  bool hasNotch = false;
  engine::Rect cutout;
};

NotchStatics& Statics() { return engine::ProcessStatic<NotchScreenCallback, NotchStatics>(); }

} // namespace

bool NotchScreenCallback::HasNotch() { return Statics().hasNotch; }

void NotchScreenCallback::SetHasNotch(bool value) { Statics().hasNotch = value; }

engine::Rect NotchScreenCallback::Cutout() { return Statics().cutout; }

void NotchScreenCallback::SetCutout(engine::Rect value) { Statics().cutout = value; }

engine::Rect NotchScreenCallback::SafeArea() {
  const engine::Rect c = Cutout();
  const auto w = static_cast<float>(engine::Screen::width());
  const auto h = static_cast<float>(engine::Screen::height());
  engine::Rect s(0.0f, 0.0f, w, h);
  auto leftBand = [&] {
    s.x = c.xMax();
    s.width = w - c.xMax();
  };
  auto topBand = [&] {
    s.y = 0.0f;
    s.height = h - c.yMax();
  };
  // Everything from the cut-out's left edge to the right edge of the screen goes, so the
  // larger part, left of the cut-out, stays.
  auto rightBand = [&] {
    s.x = 0.0f;
    s.width = c.x;
  };
  // The cut-out's top edge is H - C.y up from the bottom; the rows below it go.
  auto bottomBand = [&] {
    s.y = h - c.y;
    s.height = c.y;
  };

  const bool left = c.x < c.width;
  const bool top = c.y < c.height;
  // Where both a side band and an end band would do, the one costing the smaller share wins.
  if (left && top) {
    c.xMax() * h < c.yMax() * w ? leftBand() : topBand();
  } else if (left) {
    c.xMax() * h < c.height * w ? leftBand() : bottomBand();
  } else if (top) {
    c.width * h < c.yMax() * w ? rightBand() : topBand();
  } else {
    c.width * h < c.height * w ? bottomBand() : rightBand();
  }
  return s;
}

void NotchScreenCallback::onResult(bool hasNotch, engine::CutoutInsets rect) {
  SetHasNotch(hasNotch);
  if (!hasNotch) return;
  SetCutout(engine::Rect::MinMaxRect(rect.left, rect.top, rect.right, rect.bottom));
  if (!OnSafeAreaReady.empty()) OnSafeAreaReady.Raise(SafeArea());
}
