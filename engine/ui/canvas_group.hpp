#pragma once

#include "engine/core/component.hpp"

namespace engine {

class GameObject;

// Alpha and switches for a whole subtree of UI. Groups multiply down the hierarchy; a group
// with ignoreParentGroups stops the walk, so what is above it no longer counts. Only
// enabled groups count. Everything is read when asked, so a change acts at once.
class CanvasGroup final : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  // Off turns off every control below at once (buttons refuse presses).
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  // Off lets points pass through the whole subtree to what lies beneath.
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

  // The product of the alphas of the groups on the object and above it.
  static float InheritedAlpha(const GameObject* object);
  // Every group on the object and above it allows interaction.
  static bool AllowsInteraction(const GameObject* object);
  // Every group on the object and above it blocks ray casts.
  static bool AllowsRaycasts(const GameObject* object);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

} // namespace engine
