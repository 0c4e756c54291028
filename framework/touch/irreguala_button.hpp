#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"

// Makes an image button take touches only where its picture is opaque enough.
class IrregualaButton final : public engine::Component {
 public:
  // The button's image; when not set, the image on this object.
  engine::Ref<engine::Image> image;
  float alphaThreshold = 0.5f;

 protected:
  void Awake() override;
};
