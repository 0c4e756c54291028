#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/camera.hpp"

enum class OrthographicCameraFixMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

// Fits the orthographic size of the camera on its object to the screen's aspect, so the
// design view fills or fits the screen, and follows size changes during the first frames.
class OrthographicCameraAutoFix final : public engine::Component {
 public:
  OrthographicCameraFixMode fixType = OrthographicCameraFixMode::MatchWidthOrHeight;
  // 0 fits the width, 1 the height, between blends the two sizes.
  float match = 0.0f;
  // The design view in world units.
  engine::Vector2 fixSize{10.8f, 19.2f};
  // Aspects (width / height) outside these count as these.
  float minAspect = 0.4f;
  float maxAspect = 0.75f;
  // The last frame count at which a screen size change is followed.
  int maxUpdateFrame = 300;

  engine::Camera* Current() const { return current.Get(); }

  // The fit of fixType; an unknown mode changes nothing.
  void fixCamera();
  void fixCameraWidthOrHeight();
  void fixCameraExpand();
  void fixCamertShrink();
  // The size at which the design width fills the view.
  float getOrthographicFixedWithCameraWidth() const;
  // The size at which the design height fills the view; independent of the screen.
  float getOrthographicFixedWithCameraHeight() const;
  // The visible area in world units: (2 x size x aspect, 2 x size).
  engine::Vector2 GetViewSize() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  // The camera's aspect, or the screen's without a camera.
  float Aspect() const;
  // Only a changed size is written.
  void SetSize(float size);

  engine::Ref<engine::Camera> current;
  int screenWidth = 0;
  int screenHeight = 0;
  int updateFrame = 0;
};
