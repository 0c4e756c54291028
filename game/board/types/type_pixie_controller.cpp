/*
 * Manages a coloured bubble and the bee it borrows from BeePool. Waking finds the visual's parts,
 * set-up borrows the bee and sets the colour, and recycling gives the bee back and clears the
 * colour. The flag isInitBee ties the two ends together: it is true exactly while a borrowed bee
 * is held.
 */
#include "game/board/types/type_pixie_controller.hpp"

#include <string>

#include "engine/util/log.hpp"
#include "game/board/pools/effect_pools.hpp"
#include "game/board/types/color_erase_controller.hpp"
#include "game/board/types/creature_release.hpp"
#include "game/board/types/range_erase.hpp"
#include "game/board/types/type_color_controller.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/resources/resources_manager.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {
namespace {

const char* SpriteOf(BubbleColor color) {
  switch (color) {
    case BubbleColor::Red: return "pixie/red";
    case BubbleColor::Yellow: return "pixie/yellow";
    case BubbleColor::Blue: return "pixie/blue";
    case BubbleColor::Green: return "pixie/green";
    case BubbleColor::Purple: return "pixie/purple";
    default: return nullptr;
  }
}

// Isolates the lowest set bit: 6 (binary 110) & -6 gives 2, and 0 stays 0. A mixed colour thus
// becomes a single one.
BubbleColor LowestColor(BubbleColor color) {
  const int bits = static_cast<int>(color);
  return static_cast<BubbleColor>(bits & -bits);
}

} // namespace

void _TypePixieController::Awake() {
  _BubbleBaseController::Awake();
  engine::GameObject* visual = _ResourcesManager::LoadBubble(Test_Version::BubbleType::Pixie, TypeBirthParent());
  setSelfRenderer(RangeErase::RendererAt(visual, kVisualChild));
  engine::Transform* parent = visual != nullptr ? visual->transform()->Find(kBeeParent) : nullptr;
  beeBirthParent = parent;
}

void _TypePixieController::initalizeBubble(Test_Version::BubbleType, Test_Version::BubbleColor color, int) {
  // Setting up again without a recycle keeps the bee already held instead of borrowing a second
  // one. When none can be had, the pixie still gets its colour and the flag stays false, so the
  // next set-up tries again.
  if (!isInitBee) {
    BeePool* pool = BeePool::Instance();
    engine::GameObject* perched = pool != nullptr ? pool->GetPoolObject(beeBirthParent.Get()) : nullptr;
    if (perched != nullptr) {
      bee = perched;
      isInitBee = true;
    } else {
      engine::Log::Warning("pixie '" + gameObject()->name() + "': no bee to perch on it (BeePool missing or empty)");
    }
  }
  SetBubbleColor(LowestColor(color));
}

void _TypePixieController::coloration(Test_Version::BubbleColor color) {
  if (color == Test_Version::BubbleColor::Null) return;
  const char* name = SpriteOf(color);
  // A colour no pixie shows is a caller's mistake; it must not end the game.
  if (name == nullptr) {
    engine::Log::Error("pixie '" + gameObject()->name() + "': no set color");
    return;
  }
  changeBaseSprite(_ResourcesManager::LoadBubbleSprite(name).value_or(""));
}

bool _TypePixieController::checkCanErased(Test_Version::EraseType cause) {
  return CauseWithin(cause, eraseMask);
}

// Position, colour and name are all used before RecycleBubble, which resets the colour to Null;
// recycling first would lose the burst's colour.
void _TypePixieController::playEraseAnim(Test_Version::EraseType) {
  const engine::Vector3 at = transform()->position();
  _ColorEraseController::Play(at, _TypeColorController::EraseColor(ClearColor()), gameObject()->name());
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_RELEASE_PIXIE);
  CreatureRelease::ReleaseBee(at, -1, gameObject()->name());
  RecycleBubble();
}

// A fallen pixie lets no bee out.
void _TypePixieController::afterDrop() { RecycleBubble(); }

void _TypePixieController::RecycleBubble() {
  // Only a held bee is returned, and the flag is cleared with the reference, so a second call
  // cannot return the same bee twice. The reference is dropped even when BeePool has no instance.
  if (isInitBee) {
    if (BeePool* pool = BeePool::Instance()) pool->RecyclePoolObject(bee.Get());
    bee = nullptr;
    isInitBee = false;
  }
  SetBubbleColor(Test_Version::BubbleColor::Null);
  recycleBubble(_BubbleConstants::TYPE_PIXIE);
}

} // namespace Test_Version
