#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/pointer_handlers.hpp"
#include "engine/util/event.hpp"

namespace engine {

class Graphic;

// A control that raises onClick when tapped (press and release over it) or pressed by a
// script, but only while it is interactable.
class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerExitHandler,
                     public IPointerClickHandler {
 public:
  enum class PressResult { Pressed = 0, NotFound = 1, NoButton = 2, NotInteractable = 3 };

  // Handlers run in the order they were added: the button's own first, then the ones added
  // later (one-time handlers may remove themselves while it runs).
  Event<> onClick;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  // Enabled, on an active object, its own flag on, and every canvas group above it
  // interactable (up to a group that ignores its parents). Read at once on each call.
  bool IsInteractable() const;
  // Held down by a touch that is still over it (drawing may tint it).
  bool pressed() const { return pressed_; }

  // The graphic drawing tints when pressed or not interactable; may be empty.
  Ref<Graphic> targetGraphic() const { return targetGraphic_; }
  void SetTargetGraphic(Ref<Graphic> graphic) { targetGraphic_ = graphic; }

  // Raises onClick when interactable; true when it did.
  bool Press();
  // The button on the object at a slash path from a scene root ("Canvas/Popup/OK"),
  // pressed as above. Scripts use it; inactive objects are found but refuse the press.
  static PressResult PressPath(std::string_view path);

  struct Listed {
    std::string path;
    bool interactable = false;
  };
  // Every button on an active object in the loaded scenes, in hierarchy order, with the path
  // PressPath takes to it. A button a same-named object shadows from PressPath is left out:
  // its path would press the other one.
  static std::vector<Listed> ListActive();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnDisable() override { pressed_ = false; }

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  Ref<Graphic> targetGraphic_;
};

} // namespace engine
