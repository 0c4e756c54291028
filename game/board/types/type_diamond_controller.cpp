#include "game/board/types/type_diamond_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/resources/resources_manager.hpp"

namespace Test_Version {

void _TypeDiamondController::Awake() {
  _BubbleBaseController::Awake();
  engine::GameObject* visual = _ResourcesManager::LoadBubble(Test_Version::BubbleType::Diamond, TypeBirthParent());
  engine::Transform* base = visual != nullptr ? visual->transform()->Find(kVisualChild) : nullptr;
  setSelfRenderer(base != nullptr ? base->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr);
}

// Exactly a fall, or no cause at all.
bool _TypeDiamondController::checkCanErased(Test_Version::EraseType cause) {
  return CauseWithin(cause, eraseMask);
}

// Only the thorough erase gets here: it leaves without a burst or a sound.
void _TypeDiamondController::playEraseAnim(Test_Version::EraseType) { RecycleBubble(); }

void _TypeDiamondController::afterDrop() { RecycleBubble(); }

void _TypeDiamondController::RecycleBubble() {
  SetBubbleColor(Test_Version::BubbleColor::Null);
  recycleBubble(_BubbleConstants::TYPE_DIAMOND);
}

} // namespace Test_Version
