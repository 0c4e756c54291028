/*
 * Sets the main camera's orthographic size once at wake-up and does nothing without such a camera.
 */
#include "framework/screen/kel_camera_auto_fix.hpp"

#include "engine/render/camera.hpp"

void KelCameraAutoFix::Awake() {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  // At aspect 0.5 the reference 9.6 gives 5.4 / 1 / 0.5 = 10.8.
  const float aspect = camera->aspect();
  // Compared in double precision; 16:9 (1.777...) is not tall.
  const float size = 1.0 / static_cast<double>(aspect) >= kTallScreen
                         ? 5.4f / (AutoOrthographicSize / 9.6f) / aspect
                         : camera->orthographicSize();
  camera->SetOrthographicSize(size);
  AutoOrthographicSize = size;
}
