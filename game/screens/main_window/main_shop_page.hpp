#pragma once

#include "framework/pages/ui_page_base.hpp"

namespace Test_Version {

// Page 0 of the main window: the shop. Its product cards come later; until then it is a page
// with its title.
class _MainShopPage final : public VelmoUtils::UIPageBase {
 protected:
  void initPage() override {}
  void beforeShow() override {}
  void afterShow() override {}
  void beforeDismiss() override {}
  void afterDismiss() override {}
};

} // namespace Test_Version
