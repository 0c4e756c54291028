#pragma once

#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/canvas_group.hpp"

namespace VelmoUtils {

// A part of a window shown and hidden by switching its object on and off. The after-hooks run
// from the object actually becoming enabled or disabled, so they also run when the window
// around a shown page is switched on or off; each then runs the latest stored action again.
class UIPageBase : public engine::Component {
 public:
  // The page's own rect transform (nullptr when its transform is not one).
  engine::RectTransform* Wrap();
  engine::CanvasGroup* canvasGrop() const { return _canvasGrop.Get(); }
  bool isInit() const { return _isInit; }
  bool isShow() const { return _isShow; }

  // Initialises once: wrap, canvas group (added when missing), then initPage.
  void InitPage();
  // beforeShow, the before action, then the object on; afterShow and the after action follow
  // only when that enables the object.
  void ShowPage(std::function<void()> beforeShowPage = {}, std::function<void()> afterShowPageAction = {});
  // Not interactable, beforeDismiss, the before action, then the object off. The page must
  // have been initialised.
  void DismissPage(std::function<void()> beforeDismissPage = {}, std::function<void()> afterDismissPage = {});

  // The T on the page's own object, added when there is none.
  template <class T>
  T* getComponent() {
    return gameObject()->GetOrAddComponent<T>();
  }

 protected:
  virtual void initPage() = 0;
  virtual void beforeShow() = 0;
  virtual void afterShow() = 0;
  virtual void beforeDismiss() = 0;
  virtual void afterDismiss() = 0;

  // Deliver the after-hooks; pages that override them call these first.
  void OnEnable() override;
  void OnDisable() override;

  engine::Ref<engine::RectTransform> _wrap;
  engine::Ref<engine::CanvasGroup> _canvasGrop;
  bool _isInit = false;
  bool _isShow = false;
  // The actions of the latest ShowPage and DismissPage; kept after they ran.
  std::function<void()> afterShowPage;
  std::function<void()> afterDisMissPage;

 private:
  void InitOnce();
};

} // namespace VelmoUtils
