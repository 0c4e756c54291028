/*
 * Plays the join and part animations of one cobweb edge, with isFilling remembering the last state
 * so that SetEdgeState can ignore repeats.
 */
#include "game/board/overlays/cobweb_edge_controller.hpp"

#include "engine/core/game_object.hpp"

void _CobwebEdgeController::Awake() {
  if (cobwebEdgeStates.empty()) cobwebEdgeStates = gameObject()->GetComponent<engine::Animator>();
}

void _CobwebEdgeController::EnterAnim(bool filling) {
  Play("cobweb_empty_idle");
  if (filling) changeState(true);
  // When filling is false changeState is skipped, so this assignment alone clears a value left
  // from earlier use.
  isFilling = filling;
}

void _CobwebEdgeController::changeState(bool filling) {
  isFilling = filling;
  Play(filling ? "cobweb_in" : "cobweb_out");
}

void _CobwebEdgeController::SetEdgeState(bool filling) {
  if (filling != isFilling) changeState(filling);
}

void _CobwebEdgeController::Play(const char* state) {
  if (engine::Animator* animator = cobwebEdgeStates.Get()) animator->Play(state);
}
