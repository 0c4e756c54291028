#pragma once

#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/event.hpp"
#include "framework/pages/ui_page_base.hpp"

namespace Test_Version {

// The boss goal: its hit points as a text and a bar, restarted from full at every show.
class _GameBossPage final : public VelmoUtils::UIPageBase {
 public:
  engine::Ref<engine::Text> hpTex;
  engine::Ref<engine::Image> barProgress;
  int totalHealthPoint = 0;
  int currHealthPoint = 0;

 protected:
  void initPage() override {}
  void beforeShow() override;
  void afterShow() override {}
  void beforeDismiss() override {}
  void afterDismiss() override;

 private:
  void OnInjured(int damage);
  void WriteText();

  engine::ScopedConnection injuredConnection_;
};

} // namespace Test_Version
