#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/event.hpp"

namespace Test_Version {

// "Level N" for the current level (the 0-based id shown 1-based), following it while enabled.
class _LevelIDDisplay final : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::Text> levelIDTex;

  void setLevelText(int levelID);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::ScopedConnection levelConnection_;
};

} // namespace Test_Version
