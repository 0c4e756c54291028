#pragma once

#include <string>
#include <vector>

#include "engine/core/prefab.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "framework/pages/ui_page_base.hpp"
#include "game/screens/main_pages/chapter_item_ctrl.hpp"

namespace Test_Version {

// The main window's gallery: a card per chapter of the chapter list, stacked upwards from the
// first, scrolled on each show to the chapter in progress; a locked card's hint shows as a toast.
class _MainGalleryPage final : public VelmoUtils::UIPageBase {
 public:
  static constexpr float itemHeight = 1140.0f;
  static constexpr const char* kHintPrefix = "<line-height=60%>";

  // The normalised scroll position (0 bottom, 1 top) that centres a card centre at this
  // height of the content, clamped at both ends.
  float getPositionNormalized(float position) const;

  engine::Ref<engine::ScrollRect> chapterScroll;
  engine::Prefab chapterItemPref;
  // Resource path of the chapter list.
  std::string jsonAsset;
  engine::Ref<engine::Text> hintText;

  float viewHeight = 0.0f;
  float scrollHeight = 0.0f;
  std::vector<engine::Ref<ChapterItemCtrl>> chapterItems;

 protected:
  void initPage() override;
  void beforeShow() override {}
  void afterShow() override;
  void beforeDismiss() override;
  void afterDismiss() override {}

 private:
  void initScroll();
  void updateInfo();
  void interactionClickMsg(const std::string& msg);
};

} // namespace Test_Version
