#pragma once

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/util/event.hpp"
#include "framework/pages/ui_page_base.hpp"

namespace Test_Version {

// The main window's home: the current chapter's background, Play for the next level and the
// daily free-coin entry while claims are left.
class _MainHomePage final : public VelmoUtils::UIPageBase {
 public:
  // Past the last level there is nothing to play.
  static constexpr int kNoPlayLevelID = 200;

  // One per chapter index, from 0.
  std::vector<engine::Ref<engine::GameObject>> chapterBgs;
  int currChapterIdx = -1;
  engine::Ref<engine::Button> playBtn;
  // The daily free-coin entry (_FreeCoinDailyEntry), shown while claims are left.
  engine::Ref<engine::GameObject> freeCoinsCtrl;

 protected:
  void initPage() override;
  void beforeShow() override;
  void afterShow() override;
  void beforeDismiss() override;
  void afterDismiss() override {}

 private:
  void checkShownBg(int chapterIdx);
  void checkFreeCoinDisplay(int count);
  void onPlayBtnClicked();

  engine::ScopedConnection playConnection_;
  // Held for the page's life: the background follows the chapter also while hidden.
  engine::ScopedConnection chapterConnection_;
  engine::ScopedConnection freeCoinConnection_;
};

} // namespace Test_Version
