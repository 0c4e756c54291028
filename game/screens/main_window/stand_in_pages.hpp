#pragma once

#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/util/event.hpp"
#include "framework/pages/ui_page_base.hpp"

namespace Test_Version {

// A main-window page that only shows what is built on it.
class StandInPage final : public VelmoUtils::UIPageBase {
 protected:
  void initPage() override {}
  void beforeShow() override {}
  void afterShow() override {}
  void beforeDismiss() override {}
  void afterDismiss() override {}
};

// A home page with only its Play: it opens the level begin popup through the popup cache.
class StandInHomePage final : public VelmoUtils::UIPageBase {
 public:
  engine::Ref<engine::Button> playBtn;

 protected:
  void initPage() override;
  void beforeShow() override {}
  void afterShow() override {}
  void beforeDismiss() override {}
  void afterDismiss() override {}

 private:
  void OnPlayClicked();

  engine::ScopedConnection playConnection_;
};

} // namespace Test_Version
