#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/animator.hpp"

// One edge piece of a cobweb overlay: drawn joined to its neighbour cell or not. Shared by
// both board generations, hence outside either namespace.
class _CobwebEdgeController final : public engine::Component {
 public:
  // Set where the template is built; the animator on this object when left empty.
  engine::Ref<engine::Animator> cobwebEdgeStates;
  bool isFilling = false;

  // A fresh piece: the empty idle, then joined at once when isFilling.
  void EnterAnim(bool filling);
  // Stores the value and plays the joining or parting animation.
  void changeState(bool filling);
  // Plays only on a change.
  void SetEdgeState(bool filling);

 protected:
  void Awake() override;

 private:
  void Play(const char* state);
};
