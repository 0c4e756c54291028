#pragma once

#include "engine/core/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/board/bubbles/bubble_base_controller.hpp"

namespace Test_Version::RangeErase {

// The parts the colourless types take from their visual when they wake; nullptr when missing.
engine::Animator* AnimatorOf(engine::GameObject* visual);
engine::SpriteRenderer* RendererAt(engine::GameObject* visual, const char* path);

// Out of the board to the scene root, where it stays put while its animation plays.
void Detach(_BubbleBaseController& bubble);

// How a type shows its erase before it is recycled.
struct Look {
  bool haptic;       // a medium pulse
  const char* sound;  // nullptr: silent
  float volume;
  int layer;  // drawing layer while it plays; 0 keeps the board's
};

// The shared erase of the range types, in their order: pulse, sound, detach, trigger "match",
// drawing layer, collider off. The caller recycles the bubble when the animation is over.
void PlayMatch(_BubbleBaseController& bubble, engine::Animator* animator, const Look& look);

} // namespace Test_Version::RangeErase
