#pragma once

#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/event.hpp"
#include "framework/pages/ui_page_base.hpp"

namespace Test_Version {

// The rescue goal: rescued birds out of the birds to rescue; also where rescued birds fly.
class _GameRescuePage final : public VelmoUtils::UIPageBase {
 public:
  engine::Ref<engine::Transform> birdTarget;
  engine::Ref<engine::Text> targetCntTex;
  int rescueScore = 0;
  int rescueTarget = 0;

  // World position of birdTarget; the origin, with an error line, when it is not set.
  engine::Vector3 BirdTarget() const;

 protected:
  void initPage() override {}
  void beforeShow() override;
  void afterShow() override {}
  void beforeDismiss() override {}
  void afterDismiss() override;

 private:
  void WriteText();

  engine::ScopedConnection scoreConnection_;
  engine::ScopedConnection targetConnection_;
};

} // namespace Test_Version
