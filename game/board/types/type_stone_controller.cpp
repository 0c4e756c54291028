/*
 * Breaks a colourless bubble with a sound and a burst, then returns it to its pool in the same
 * call. Waking looks up the child whose renderer the base class is given. A fall takes the shorter
 * way, with neither sound nor burst.
 */
#include "game/board/types/type_stone_controller.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/board/types/color_erase_controller.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/resources/resources_manager.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {
namespace {

// The stone has no bubble colour to derive a burst colour from, so a fixed one is used: half of
// each channel, fully opaque.
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

} // namespace

void _TypeStoneController::Awake() {
  _BubbleBaseController::Awake();
  engine::GameObject* visual = _ResourcesManager::LoadBubble(Test_Version::BubbleType::Stone, TypeBirthParent());
  engine::Transform* base = visual != nullptr ? visual->transform()->Find(kVisualChild) : nullptr;
  // A missing visual or child hands over a null renderer rather than being dereferenced.
  setSelfRenderer(base != nullptr ? base->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr);
}

bool _TypeStoneController::checkCanErased(Test_Version::EraseType cause) {
  return CauseWithin(cause, eraseMask);
}

void _TypeStoneController::playEraseAnim(Test_Version::EraseType) {
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_ERASE_STONE);
  // Uses the position and name while the bubble is still on the board, so it comes before the
  // recycle.
  _ColorEraseController::Play(transform()->position(), kGrey, gameObject()->name());
  RecycleBubble();
}

void _TypeStoneController::afterDrop() { RecycleBubble(); }

void _TypeStoneController::RecycleBubble() {
  SetBubbleColor(Test_Version::BubbleColor::Null);
  recycleBubble(_BubbleConstants::TYPE_STONE);
}

} // namespace Test_Version
