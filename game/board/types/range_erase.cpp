/*
 * Helpers for bubble types that look up parts of their visual and play a match animation when
 * erased.
 */
#include "game/board/types/range_erase.hpp"

#include "engine/core/transform.hpp"
#include "engine/services/haptics.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version::RangeErase {

engine::Animator* AnimatorOf(engine::GameObject* visual) {
  return visual != nullptr ? visual->GetComponent<engine::Animator>() : nullptr;
}

// A missing visual, a missing child and a child without a renderer all give the same nullptr, so
// callers need one check.
engine::SpriteRenderer* RendererAt(engine::GameObject* visual, const char* path) {
  engine::Transform* found = visual != nullptr ? visual->transform()->Find(path) : nullptr;
  return found != nullptr ? found->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// Passing true keeps the world position while the parent changes, so the bubble does not jump.
void Detach(_BubbleBaseController& bubble) { bubble.transform()->SetParent(nullptr, true); }

void PlayMatch(_BubbleBaseController& bubble, engine::Animator* animator, const Look& look) {
  if (look.haptic) engine::Haptics::Medium();
  if (look.sound != nullptr) _MusicManager::PlaySoundEffectByName(look.sound, look.volume, 1.0f);
  Detach(bubble);
  if (animator != nullptr) animator->SetTrigger("match");
  if (look.layer != 0) bubble.SortingOrderLayer(look.layer);
  // The bubble stays in the scene while its animation plays, so its collider must not go on taking
  // contacts.
  bubble.SetCollisionEnable(false);
}

} // namespace Test_Version::RangeErase
