/*
 * Answers level play's requests to erase, hit, drop or edge-erase a bubble. An erase is settled by
 * the whole state mask and, where that lets it through and the cause is not Thorough, by the
 * type's own check. The answer and the new mask are ready at once, while breaks and animations are
 * timed by step and delay, so a later request already sees the reduced mask.
 */
#include "game/board/bubbles/bubble_base_controller.hpp"

#include "engine/core/ref.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "game/board/bubbles/erase_rules.hpp"
#include "game/board/overlays/state_builders.hpp"
#include "game/data/model/application_model.hpp"

namespace Test_Version {

using namespace EraseRules;

// True means the bubble itself goes; a request that only breaks an overlay answers false. The
// local mask is a copy, so tests made after strip still see the starting states.
bool _BubbleBaseController::CheckCanErased(Test_Version::EraseType cause, int step, float delayTime) {
  HidePreviewHint();
  const int mask = static_cast<int>(stateMask);
  const auto strip = [&](int bits) { eraseOrderStates(static_cast<StateType>(bits), step, delayTime); };
  const auto erase = [&](Test_Version::EraseType as) {
    playEraseAnim(as, step, delayTime);
    return true;
  };
  // One vine layer peels: the overlay stays and shows a single vine.
  const auto peelDualVine = [&] {
    // With one layer left in the mask, a second match clears the vine and a third can take the
    // bubble.
    stateMask = StateType::vine;
    StateBuilders::Break(*this, StateType::dual_vine, step, delayTime);
    return false;
  };

  switch (cause) {
    case Test_Version::EraseType::Match:
    case Test_Version::EraseType::Hit:
      if (mask == 0) return checkCanErased(cause) && erase(cause);
      if (TakenAlong(mask)) {
        // Asked before anything breaks, so a refused bubble keeps its overlays.
        if (!checkCanErased(cause)) return false;
        strip(mask);
        return erase(cause);
      }
      if (cause == Test_Version::EraseType::Hit) return false;
      if (mask == kGolemOff || mask == kVine) {
        strip(mask);
        return false;
      }
      if (mask == kDualVine) return peelDualVine();
      return false;
    case Test_Version::EraseType::Effect:
      if (mask == 0) return checkCanErased(cause) && erase(cause);
      if (mask == kDualVine) return peelDualVine();
      // Unlike a match, an effect breaks the states even if the type then refuses.
      strip(mask);
      if (mask == kVine) return false;
      return checkCanErased(cause) && erase(cause);
    case Test_Version::EraseType::Eclipse:
      // Only bare bubbles that a match could take.
      return mask == 0 && checkCanErased(Test_Version::EraseType::Match) && erase(cause);
    case Test_Version::EraseType::Thorough:
      if (mask != 0) strip(mask);
      return erase(cause);
    default:
      return false;
  }
}

bool _BubbleBaseController::CheckCanHit() const {
  return !HasFlag(stateMask, StateType::freeze) && !HasFlag(stateMask, StateType::golem_off);
}

bool _BubbleBaseController::CheckEdgeEffect(int step, float delayTime, Test_Version::BubbleColor otherParam) {
  if (ThawsAtEdge(static_cast<int>(stateMask))) {
    eraseOrderStates(StateType::freeze, step, delayTime);
    return false;
  }
  if (!checkCanEdgeEffect()) return false;
  beforeEdgeErase(otherParam);
  engine::Ref<_BubbleBaseController> self(this);
  // A bubble parked or handed out again during the delay has another use number and ignores the
  // call.
  const std::uint32_t acceptedIn = use;
  DelayToInvoke::DelayToInvokeBySecond(
      [self, acceptedIn, otherParam] {
        _BubbleBaseController* bubble = self.Get();
        if (bubble != nullptr && bubble->use == acceptedIn) bubble->playEdgeErase(otherParam);
      },
      _ApplicationModel::GetStepTime(static_cast<float>(step)) + delayTime);
  return true;
}

bool _BubbleBaseController::CheckCanDrop() { return checkCanErased(Test_Version::EraseType::Drop); }

void _BubbleBaseController::eraseOrderStates(Test_Version::StateType bits, int step, float delayTime) {
  // XOR clears only bits that are set, so bits must all be in the mask; an absent one would be
  // switched on.
  stateMask = static_cast<StateType>(static_cast<int>(stateMask) ^ static_cast<int>(bits));
  // Bits 0b0110 break as 0b0010, then 0b0100.
  for (int rest = static_cast<int>(bits); rest != 0; rest &= rest - 1) {
    StateBuilders::Break(*this, static_cast<StateType>(rest & -rest), step, delayTime);
  }
}

} // namespace Test_Version
