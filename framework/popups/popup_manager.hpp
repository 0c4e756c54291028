#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/ui_pop_base.hpp"
#include "framework/ui/param_map.hpp"

// The one registry of popups by object name, kept across scene loads. It registers its popups
// when it wakes and keeps the names it has shown and not dismissed since, in show order.
// Several popups may be shown at once; PopupExtensions builds a one-on-top stack over it.
class PopupManager final : public engine::Component {
 public:
  // Set where the scene is built, before the manager wakes. dontHide leaves the popups as the
  // scene has them; otherwise the active ones are switched off at registration.
  bool dontHide = false;
  // The popups to register; when empty, those found below the manager's object, in child order.
  std::vector<engine::Ref<UIPopBase>> popupLst;

  // Raised by any manager's ShowPop with the popup's name once its show has started (its
  // hooks and actions have run), not when the popup was gone. Cleared by
  // engine::ResetProcessState.
  static engine::Event<const std::string&>& onPopShown();

  // The manager that woke first, while it lives; nullptr before.
  static PopupManager* Instance();
  // That manager has registered a popup of this name (false without a manager).
  static bool IsRegistered(const std::string& name);

  // Shows a registered popup and returns true; false with an error line when its component was
  // destroyed. An unregistered name is a programming error: throws std::out_of_range.
  bool ShowPop(const std::string& name, ParamMapPtr parameter = nullptr, std::function<void()> beforeShow = {},
               std::function<void()> afterShow = {});
  // Dismisses a shown popup and returns true; false with an error line (and nothing run) when
  // it is not shown or was destroyed. Unregistered: throws std::out_of_range.
  bool DismissPop(const std::string& name, ParamMapPtr parameter = nullptr, std::function<void()> beforeDismiss = {},
                  std::function<void()> afterDismiss = {});
  // Dismisses every shown popup with no map and no actions. Hooks may show or dismiss popups
  // meanwhile: one they dismissed is skipped, one they showed stays shown. Always true.
  bool DisMissAllPop();

  int CurrShowCount() const { return static_cast<int>(showedLst_.size()); }
  // The shown popups' names in the order they were first shown.
  const std::vector<std::string>& showedLst() const { return showedLst_; }
  const std::map<std::string, engine::Ref<UIPopBase>>& popups() const { return popups_; }

 protected:
  void Awake() override;

 private:
  void Register();
  // The registered popup's handle (possibly stale); throws for a name never registered.
  const engine::Ref<UIPopBase>& Lookup(const std::string& name) const;
  bool IsShowed(const std::string& name) const;
  void RemoveShowed(const std::string& name);

  std::map<std::string, engine::Ref<UIPopBase>> popups_;
  std::vector<std::string> showedLst_;  // a set kept in show order
};
