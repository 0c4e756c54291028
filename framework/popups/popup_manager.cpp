/*
 * Maps object names to popups and tracks which of them are shown, leaving hooks and animation to
 * the popup itself. Awake makes the first manager the process-wide one and fills the map through
 * Register. From then on ShowPop and DismissPop look the name up, update showedLst_ and only then
 * call the popup, so hooks that call back into the manager see the new state. The map holds
 * handles that go stale when a popup is destroyed, which is why each is resolved before use.
 */
#include "framework/popups/popup_manager.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/core/transform.hpp"
#include "engine/util/log.hpp"

namespace {

// A handle and not a raw pointer: once the manager is destroyed, Instance() gives nullptr and the
// next manager to wake can take its place.
engine::Ref<PopupManager>& InstanceRef() { return engine::ProcessStatic<PopupManager, engine::Ref<PopupManager>>(); }

// Every popup component below the object, depth first in child order, inactive ones included.
void CollectPopups(const engine::Transform* parent, std::vector<UIPopBase*>& out) {
  for (engine::Transform* child : parent->children()) {
    // Skipping an object that is being destroyed leaves out everything below it as well.
    if (child->gameObject()->IsDestroyed()) continue;
    for (UIPopBase* popup : child->gameObject()->GetComponents<UIPopBase>()) out.push_back(popup);
    CollectPopups(child, out);
  }
}

} // namespace

PopupManager* PopupManager::Instance() { return InstanceRef().Get(); }

bool PopupManager::IsRegistered(const std::string& name) {
  const PopupManager* manager = Instance();
  return manager != nullptr && manager->popups_.count(name) != 0;
}

engine::Event<const std::string&>& PopupManager::onPopShown() {
  return engine::ProcessStatic<PopupManager, engine::Event<const std::string&>>();
}

void PopupManager::Awake() {
  // A second manager, for example from a scene loaded again, destroys its own object and returns
  // before Register, so the living manager and its popups stay as they are.
  if (InstanceRef().IsAlive()) {
    engine::Object::Destroy(gameObject());
    return;
  }
  InstanceRef() = this;
  engine::SceneManager::DontDestroyOnLoad(gameObject());
  Register();
}

void PopupManager::Register() {
  popups_.clear();
  showedLst_.clear();
  std::vector<UIPopBase*> candidates;
  if (!popupLst.empty()) {
    for (const engine::Ref<UIPopBase>& entry : popupLst) {
      if (UIPopBase* popup = entry.Get()) candidates.push_back(popup);
    }
  } else {
    CollectPopups(transform(), candidates);
  }
  for (UIPopBase* popup : candidates) {
    // Init and hiding come before the name check. For objects named A, B, A, C, the first A and B
    // are registered, the second A is initialised and hidden but not registered, and C is never
    // reached. Two popup components on one object share its name and collide in the same way.
    popup->Init();
    engine::GameObject* object = popup->gameObject();
    if (!dontHide && object->activeInHierarchy()) object->SetActive(false);
    const std::string& key = object->name();
    if (popups_.count(key) != 0) {
      // Names are the popups' identity: the rest of the list stays unregistered.
      engine::Log::Error("An item with the same key has already been added. Key: " + key);
      return;
    }
    popups_.emplace(key, popup);
  }
}

const engine::Ref<UIPopBase>& PopupManager::Lookup(const std::string& name) const {
  auto it = popups_.find(name);
  if (it == popups_.end()) throw std::out_of_range("The given key '" + name + "' was not present in the dictionary.");
  return it->second;
}

bool PopupManager::IsShowed(const std::string& name) const {
  return std::find(showedLst_.begin(), showedLst_.end(), name) != showedLst_.end();
}

void PopupManager::RemoveShowed(const std::string& name) { std::erase(showedLst_, name); }

bool PopupManager::ShowPop(const std::string& name, ParamMapPtr parameter, std::function<void()> beforeShow,
                           std::function<void()> afterShow) {
  UIPopBase* popup = Lookup(name).Get();
  if (popup == nullptr) {
    engine::Log::Error("pop up :" + name + " not exists ");
    return false;
  }
  // Showing a popup that is already shown keeps its place in the list and the count, but still
  // runs its Show again.
  if (!IsShowed(name)) showedLst_.push_back(name);
  // A copy: the caller's string may be one the show's hooks change.
  const std::string shown = name;
  popup->Show(std::move(parameter), std::move(beforeShow), std::move(afterShow));
  onPopShown().Raise(shown);
  return true;
}

bool PopupManager::DismissPop(const std::string& name, ParamMapPtr parameter, std::function<void()> beforeDismiss,
                              std::function<void()> afterDismiss) {
  UIPopBase* popup = Lookup(name).Get();
  if (popup == nullptr) {
    engine::Log::Error("pop :" + name + " not exists");
    return false;
  }
  // Lookup has already thrown for an unregistered name, so this concerns only registered popups
  // that are not on show.
  if (!IsShowed(name)) {
    engine::Log::Error("pop " + name + " not in stack nothing to dismiss");
    return false;
  }
  // The name leaves the list when the dismiss begins, not when its animation ends, so a second
  // DismissPop during the animation is refused.
  RemoveShowed(name);
  popup->Dismiss(std::move(parameter), std::move(beforeDismiss), std::move(afterDismiss));
  return true;
}

bool PopupManager::DisMissAllPop() {
  // Hooks may change the set while this walks it: walk a copy, skip what they dismissed, and
  // leave what they showed.
  const std::vector<std::string> walk = showedLst_;
  for (const std::string& name : walk) {
    if (!IsShowed(name)) continue;
    // Removed before the handle is resolved, so the name of a destroyed popup leaves the list too.
    RemoveShowed(name);
    UIPopBase* popup = Lookup(name).Get();
    if (popup == nullptr) {
      engine::Log::Error("pop :" + name + " not exists");
      continue;
    }
    popup->Dismiss(nullptr);
  }
  return true;
}
