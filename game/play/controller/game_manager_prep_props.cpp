/*
 * Places the boosters picked before a level on the board, in two stages joined by one queue per
 * booster. UsePrepProp draws random cells and parks them in the queues; the enter-animation
 * methods later drain these through one shared routine, which reports each bubble's position to
 * the callback and schedules its swap. The swap looks the cell up again once the delay is over,
 * because the board may have changed by then. Cells must be drawn before the animations run, or
 * there is nothing to swap.
 */
#include "game/play/controller/game_manager.hpp"

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/services/haptics.hpp"
#include "engine/util/log.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "game/board/bubbles/bubble_factory.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/play/controller/play_event_log.hpp"

namespace Test_Version {
namespace {

// One row per pre-level booster: cells per count, the bubble it makes and where that comes from.
struct PrepProp {
  PropType propType;
  int cellsPerCount;
  const char* poolKey;
  BubbleType type;
};

constexpr PrepProp kPrepProps[] = {
    {PropType::Pixie, 3, _BubbleConstants::TYPE_PIXIE, BubbleType::Pixie},
    {PropType::Thunder, 2, _BubbleConstants::TYPE_THUNDER, BubbleType::Thunder},
    {PropType::Copter, 2, _BubbleConstants::TYPE_COPTER, BubbleType::Copter},
};

const PrepProp* FindPrepProp(PropType propType) {
  for (const PrepProp& prop : kPrepProps) {
    if (prop.propType == propType) return &prop;
  }
  return nullptr;
}

} // namespace

// Index i means the same booster in kPrepProps, in counts and in queues, so the three orders must
// change together. Null counts stand for one of each picked booster. With Pixie and Copter in the
// mask and counts {2, 0, 1}, the draws ask for 3 * 2 = 6 and 2 * 1 = 2 cells.
void _GameManager::UsePrepProp(PropType mask, const std::array<int, 3>* counts) {
  std::vector<int> points = getColorPoints();
  std::deque<HexagonPoint>* queues[] = {&_pixiePropQueue, &_thunderPropQueue, &_copterPropQueue};
  for (std::size_t i = 0; i < std::size(kPrepProps); ++i) {
    const PrepProp& prop = kPrepProps[i];
    if (!HasFlag(mask, prop.propType)) continue;
    const int count = prop.cellsPerCount * (counts != nullptr ? (*counts)[i] : 1);
    std::deque<HexagonPoint>* queue = queues[i];
    randGetBubble(points, count,
                  [queue](int row, int col) { queue->emplace_back(row, col, 0, EraseType::Null); });
  }
}

void _GameManager::PixiePropEnterAnim(const PropEnterAnimCallback& animCallback) {
  PropEnterAnim(_pixiePropQueue, PropType::Pixie, animCallback);
}

void _GameManager::ThunderPropEnterAnim(const PropEnterAnimCallback& animCallback) {
  PropEnterAnim(_thunderPropQueue, PropType::Thunder, animCallback);
}

void _GameManager::CopterPropEnterAnim(const PropEnterAnimCallback& animCallback) {
  PropEnterAnim(_copterPropQueue, PropType::Copter, animCallback);
}

// Leaves the queue empty, so a second call without new draws swaps nothing. The haptic and the
// sound are scheduled once per call, not once per cell, and also for an empty queue.
void _GameManager::PropEnterAnim(std::deque<HexagonPoint>& queue, PropType propType,
                                 const PropEnterAnimCallback& animCallback) {
  while (!queue.empty()) {
    const int row = queue.front().row();
    const int col = queue.front().col();
    queue.pop_front();
    const _BubbleBaseController* bubble = board_.GetBubbleCtrlAt(row, col);
    if (bubble == nullptr) {
      engine::Log::Warning("booster enter: no bubble at " + HexGrid::CellText(row, col) + "; cell skipped");
      continue;
    }
    // The callback gets the same delay as the swap, so an effect it starts can be timed to the
    // moment the bubble changes.
    if (animCallback) animCallback(kPropReplaceDelay, bubble->transform()->position());
    DelayToInvoke::DelayToInvokeBySecond(
        InLevel([this, row, col, propType] { replacePropBubble(row, col, propType); }),
        kPropReplaceDelay);
  }
  DelayToInvoke::DelayToInvokeBySecond(
      [] {
        engine::Haptics::Light();
        _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_PREP_PROP_SETTLE, 1.0f, 1.0f);
      },
      kPropReplaceDelay);
}

void _GameManager::replacePropBubble(int row, int col, PropType propType) {
  const PrepProp* prop = FindPrepProp(propType);
  _BubbleBaseController* old = board_.GetBubbleCtrlAt(row, col);
  if (prop == nullptr) return;
  if (old == nullptr) {
    engine::Log::Warning("booster enter: the bubble at " + HexGrid::CellText(row, col) + " is gone; cell skipped");
    return;
  }
  _BubbleFactory* factory = _BubbleFactory::Instance();
  // A missing factory, an empty-handed pool and an object without the component all end in the one
  // null test below. The board is still unchanged at that point, so a failure cannot leave a hole.
  engine::GameObject* object = factory != nullptr ? factory->GetPoolObject(prop->poolKey) : nullptr;
  _BubbleBaseController* bubble = object != nullptr ? object->GetComponent<_BubbleBaseController>() : nullptr;
  if (bubble == nullptr) {
    engine::Log::Error(std::string("booster enter: no bubble of pool '") + prop->poolKey + "' for " +
                       HexGrid::CellText(row, col) + "; the bubble stays");
    return;
  }
  // A pixie keeps the lowest bit of the colour it is handed; the others have none.
  const BubbleColor color = propType == PropType::Pixie ? old->BubbleColor() : BubbleColor::Null;
  bubble->InitalizeBubble(prop->type, color, 0, 0, true);
  board_.removeBubbleFromStage(row, col);
  board_.setBubbleOnStage(row, col, bubble);
  board_.onBubbleReplaced.Raise(row, col);
  PlayEventLog::Record("replaced", {{"row", row}, {"col", col}, {"type", static_cast<int>(bubble->BubbleType())}});
  // The cell already leads to the new bubble, so this pointer, taken before the swap, is what
  // still reaches the old one. Its colour has been read by now.
  old->RecycleBubble();
}

} // namespace Test_Version
