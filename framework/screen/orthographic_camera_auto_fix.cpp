/*
 * Computes two candidate sizes, one from the design width and one from the design height, and lets
 * fixType choose or blend them. Start takes the camera from the object and fits it once; Update
 * repeats the fit when the screen's pixel size changes. Both sizes are bounded by the aspect
 * limits, so minAspect must be above zero and no greater than maxAspect.
 */
#include "framework/screen/orthographic_camera_auto_fix.hpp"

#include <algorithm>

#include "engine/render/screen.hpp"

void OrthographicCameraAutoFix::fixCamera() {
  switch (fixType) {
    case OrthographicCameraFixMode::MatchWidthOrHeight: fixCameraWidthOrHeight(); break;
    case OrthographicCameraFixMode::Expand: fixCameraExpand(); break;
    case OrthographicCameraFixMode::Shrink: fixCamertShrink(); break;
  }
}

void OrthographicCameraAutoFix::fixCameraWidthOrHeight() {
  if (match <= 0.0f) {
    SetSize(getOrthographicFixedWithCameraWidth());
  } else if (match >= 1.0f) {
    SetSize(getOrthographicFixedWithCameraHeight());
  } else {
    const float width = getOrthographicFixedWithCameraWidth();
    // With the default design at aspect 0.5 the two sizes are 10.8 and 9.6, so match 0.5 gives
    // 10.2.
    SetSize(width + match * (getOrthographicFixedWithCameraHeight() - width));
  }
}

void OrthographicCameraAutoFix::fixCameraExpand() {
  const float a = std::clamp(Aspect(), minAspect, maxAspect);
  const float d = fixSize.x / fixSize.y;
  // Takes the smaller size with the default design: at aspect 0.5, below d = 0.5625, the height's
  // 9.6 and not the width's 10.8.
  SetSize(a > d ? getOrthographicFixedWithCameraWidth() : getOrthographicFixedWithCameraHeight());
}

void OrthographicCameraAutoFix::fixCamertShrink() {
  const float a = std::clamp(Aspect(), minAspect, maxAspect);
  const float d = fixSize.x / fixSize.y;
  // The opposite choice: the same aspect 0.5 gives 10.8, which keeps the whole design width in
  // view.
  SetSize(d > a ? getOrthographicFixedWithCameraWidth() : getOrthographicFixedWithCameraHeight());
}

float OrthographicCameraAutoFix::getOrthographicFixedWithCameraWidth() const {
  const float a = std::clamp(Aspect(), minAspect, maxAspect);
  const float d = fixSize.x / fixSize.y;
  return a == d ? fixSize.y / 2.0f : fixSize.x / (2.0f * a);
}

float OrthographicCameraAutoFix::getOrthographicFixedWithCameraHeight() const {
  // The limits are the heights that go with the design width at the extreme aspects: 10.8 / 0.75 =
  // 14.4 and 10.8 / 0.4 = 27, so 19.2 passes and gives 9.6.
  return std::clamp(fixSize.y, fixSize.x / maxAspect, fixSize.x / minAspect) / 2.0f;
}

engine::Vector2 OrthographicCameraAutoFix::GetViewSize() const {
  const engine::Camera* camera = current.Get();
  if (camera == nullptr) return {};
  const float size = camera->orthographicSize();
  return {2.0f * size * camera->aspect(), 2.0f * size};
}

void OrthographicCameraAutoFix::Start() {
  current = GetComponent<engine::Camera>();
  if (current && current->orthographic()) fixCamera();
  screenWidth = engine::Screen::width();
  screenHeight = engine::Screen::height();
  updateFrame = 0;
}

void OrthographicCameraAutoFix::Update() {
  engine::Camera* camera = current.Get();
  // Frames without an orthographic camera do not use up the count.
  if (camera == nullptr || !camera->orthographic() || updateFrame > maxUpdateFrame) return;
  ++updateFrame;
  if (engine::Screen::width() != screenWidth || engine::Screen::height() != screenHeight) {
    fixCamera();
    screenWidth = engine::Screen::width();
    screenHeight = engine::Screen::height();
  }
}

float OrthographicCameraAutoFix::Aspect() const {
  if (const engine::Camera* camera = current.Get()) return camera->aspect();
  return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
}

void OrthographicCameraAutoFix::SetSize(float size) {
  engine::Camera* camera = current.Get();
  if (camera != nullptr && camera->orthographicSize() != size) camera->SetOrthographicSize(size);
}
