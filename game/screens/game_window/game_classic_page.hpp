#pragma once

#include "engine/core/ref.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/event.hpp"
#include "framework/pages/ui_page_base.hpp"

namespace Test_Version {

// The classic goal: how many target bubbles are still on the board.
class _GameClassicPage final : public VelmoUtils::UIPageBase {
 public:
  engine::Ref<engine::Text> targetCntTex;

 protected:
  void initPage() override {}
  void beforeShow() override;
  void afterShow() override {}
  void beforeDismiss() override {}
  void afterDismiss() override;

 private:
  void WriteCount(int count);

  engine::ScopedConnection countConnection_;
};

} // namespace Test_Version
