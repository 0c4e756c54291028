#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace Test_Version {

// One thing a later revive gives: its picture, its count and a mark beside it.
class _ReviveItemDisplay final : public engine::Component {
 public:
  engine::Ref<engine::Text> countTex;
  engine::Ref<engine::Image> displayItem;
  engine::Ref<engine::GameObject> displayMark;

  // "x3" for a booster, "+5" for steps.
  void InitializeCountTex(int count, bool isProp);
  void InitializeDisplayItem(const std::string& sprite);
  void InitializeShowMark(bool isShow);
};

} // namespace Test_Version
