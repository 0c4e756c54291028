#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/event.hpp"

namespace Test_Version {

// The level in play as "Lv.N" on a half-height line, following the current level while enabled.
class _LevelIDGamingDisplay final : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::Text> levelIDTex;

  // The text keeps its line-height tag; drawing strips it.
  void setLevelID(int level);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::ScopedConnection levelConnection_;
};

} // namespace Test_Version
