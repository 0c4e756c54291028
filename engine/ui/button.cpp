#include "engine/ui/button.hpp"

#include <string>

#include "engine/core/find.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

// Also finds inactive objects, so a press on a hidden button reports why it failed.
GameObject* FindByPath(std::string_view path) {
  std::size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (Scene* scene : World::Get().loadedScenes()) {
    for (GameObject* root : scene->GetRootGameObjects()) {
      if (root->name() != head) continue;
      if (rest.empty()) return root;
      if (Transform* found = root->transform()->Find(rest)) return found->gameObject();
    }
  }
  return nullptr;
}

} // namespace

std::vector<Button::Listed> Button::ListActive() {
  std::vector<Listed> out;
  VisitActiveHierarchy([&out](GameObject* object, const std::string& path) {
    // PressPath presses the object's first button, and only on the first object its path reaches.
    if (Button* button = object->GetComponent<Button>(); button != nullptr && FindByPath(path) == object) {
      out.push_back({path, button->IsInteractable()});
    }
  });
  return out;
}

bool Button::IsInteractable() const {
  return !IsDestroyed() && enabled() && gameObject()->activeInHierarchy() && interactable_ &&
         CanvasGroup::AllowsInteraction(gameObject());
}

bool Button::Press() {
  if (!IsInteractable()) return false;
  onClick.Raise();
  return true;
}

Button::PressResult Button::PressPath(std::string_view path) {
  GameObject* object = FindByPath(path);
  // Silent: a script retries every frame until the button appears; it reports the failure.
  if (object == nullptr) return PressResult::NotFound;
  Button* button = object->GetComponent<Button>();
  if (button == nullptr) return PressResult::NoButton;
  return button->Press() ? PressResult::Pressed : PressResult::NotInteractable;
}

void Button::OnPointerDown(PointerEventData& eventData) {
  (void)eventData;
  pressed_ = IsInteractable();
}

void Button::OnPointerUp(PointerEventData& eventData) {
  (void)eventData;
  pressed_ = false;
}

void Button::OnPointerExit(PointerEventData& eventData) {
  (void)eventData;
  pressed_ = false;
}

void Button::OnPointerClick(PointerEventData& eventData) {
  (void)eventData;
  Press();
}

} // namespace engine
