#pragma once

#include <functional>
#include <utility>

#include "engine/core/ref.hpp"
#include "framework/services/qorv_ad_manager.hpp"

namespace Test_Version {

// Every rewarded advert of the popups is of this game type.
inline constexpr const char* kRewardGameType = "default";

// Shows the rewarded advert at `position` for a popup's button, whose press guard is the
// popup's member `held`. With no advert ready nothing is shown, the guard is left as it was and
// the answer is false. Otherwise the guard holds while the advert runs: one closed early clears
// it, so the button works again; one watched to its end runs `earned` with the popup, when the
// popup still exists by then.
template <class Pop>
bool ShowRewardAdvert(Pop* pop, bool Pop::*held, const char* position, std::function<void(Pop&)> earned) {
  QORVADManager* ads = QORVADManager::Instance();
  if (ads == nullptr || !ads->IsRewardReady(position, kRewardGameType)) return false;
  pop->*held = true;
  engine::Ref<Pop> self(pop);
  ads->ShowReward(
      position,
      [self, held, earned = std::move(earned)](bool watched) {
        Pop* live = self.Get();
        if (live == nullptr) return;
        if (!watched) {
          live->*held = false;
          return;
        }
        earned(*live);
      },
      kRewardGameType);
  return true;
}

} // namespace Test_Version
