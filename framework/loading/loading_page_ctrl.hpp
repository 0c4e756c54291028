#pragma once

#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

// The start-up page of the first scene: sets the run-wide engine settings, fills a progress
// bar while scene "main" loads in the background, and lets it take over.
class LoadingPageCtrl final : public engine::Component {
 public:
  static constexpr const char* kNextScene = "main";

  engine::Ref<engine::Text> loadingProcessTex;  // the percentage
  engine::Ref<engine::Image> barValue;          // the bar, by its fill

  // "{0:P0}": a percentage without decimals, halves rounded away from zero.
  static std::string FormatPercent(float value);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine Loading();
  void Show(float value);
};
