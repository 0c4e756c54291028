#pragma once

#include "game/screens/displays/life_display_base.hpp"

namespace Test_Version {

// The life counter of the home window; it also notes in the log when unlimited lives end.
class _HomeLifeDisplay final : public LifeDisplayBase {
 public:
  void InfinityTimeOver() override;
};

} // namespace Test_Version
