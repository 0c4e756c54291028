#pragma once

#include <vector>

#include "engine/core/prefab.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/util/event.hpp"
#include "framework/pages/ui_page_base.hpp"
#include "framework/ui/param_map.hpp"
#include "framework/windows/ui_window_base.hpp"
#include "game/screens/main_window/main_menu_manager.hpp"

namespace Test_Version {

// The home window: its pages side by side in one strip that the bottom menu slides (page 0
// the shop, 1 home, 2 the gallery), the header's lives, coin and settings buttons, and the
// fly-in of the coins a finished level brings back.
class _MainWindow final : public UIWindowBase {
 public:
  static constexpr int kHomePage = 1;
  static constexpr int kShopPage = 0;
  static constexpr int kFlyCoinIcons = 10;
  static constexpr float kSlideTime = 0.1f;

  // Set in the scene.
  engine::Ref<engine::Button> addLifeBtn;
  engine::Ref<engine::Image> addLifePlusIcon;
  engine::Ref<engine::Button> addCoinBtn;
  engine::Ref<engine::Button> settingBtn;
  engine::Ref<engine::RectTransform> contentWrap;
  std::vector<engine::Ref<VelmoUtils::UIPageBase>> mainPages;
  engine::Ref<_MainMenuManager> mainMenuManager;
  engine::Prefab coinPref;
  engine::Ref<engine::RectTransform> coinsTarget;

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;
  void afterShow(const ParamMapPtr& parameter) override;

  void OrderedPage(int pageIdx, bool invokeAnim);

  // The page shown; -1 before the strip is laid out.
  int currPageIdx() const { return currPageIdx_; }
  int pageCnt() const { return pageCnt_; }
  float screenWidth() const { return screenWidth_; }
  // True while the strip slides to another page.
  bool sliding() const { return slide_.IsActive(); }

 protected:
  // The strip is laid out the first time the window is active, before anything on it can be
  // pressed.
  void OnEnable() override;

 private:
  void layoutStrip();
  void checkLifeCnt(int lifeCnt);
  void flyCoins(int coinsCnt);
  void onAddLifeBtnClicked();
  void onAddCoinBtnClicked();
  void onSettingBtnClicked();
  void changePage(int pageIdx, bool invokeAnim);
  void finishSlide(int pageIdx);

  int pageCnt_ = 0;
  float screenWidth_ = 0.0f;
  int currPageIdx_ = -1;
  bool laidOut_ = false;
  engine::TweenHandle slide_;
  std::vector<engine::ScopedConnection> connections_;
};

} // namespace Test_Version
