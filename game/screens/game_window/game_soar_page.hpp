/*
 * Declares a page that shows the soar row as text and follows it from show to dismissal.
 */
#pragma once

#include "engine/core/ref.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/event.hpp"
#include "framework/pages/ui_page_base.hpp"

namespace Test_Version {

// The soar goal: the row count still to climb.
class _GameSoarPage final : public VelmoUtils::UIPageBase {
 public:
  engine::Ref<engine::Text> targetCntTex;
  // The last row taken, kept between shows so that TakeRow can skip repeats.
  int soarTarget = 0;

 protected:
  void initPage() override {}
  void beforeShow() override;
  void afterShow() override {}
  void beforeDismiss() override {}
  void afterDismiss() override;

 private:
  void TakeRow(int row);

  engine::ScopedConnection rowConnection_;
};

} // namespace Test_Version
