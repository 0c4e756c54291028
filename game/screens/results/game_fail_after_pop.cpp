/*
 * Offers a paid revive made of extra steps and one or two boosters. beforeShow compares the
 * revives taken and the level's start count with those of the last offer, and BuildOffer works out
 * price, steps, boosters and layout when either has changed. The stored price, steps and mask are
 * what OnPurchaseClicked later buys, so they must stay in line with what the items show. Both
 * buttons share isBtnClicked.
 */
#include "game/screens/results/game_fail_after_pop.hpp"

#include <cstddef>
#include <span>

#include "engine/services/haptics.hpp"
#include "engine/util/log.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/screens/results/revive_actions.hpp"

namespace Test_Version {
namespace {

constexpr const char* kShopSource = "revive";

// The boosters a revive can give, lowest bit first, with their count and sprite slot.
struct Booster {
  PropType type;
  int count;
  std::size_t sprite;
};
// BuildOffer takes the first match, so the order here decides which booster lands in which item.
// The sprite slots start at 1 because slot 0 is the steps' picture.
constexpr std::array<Booster, 3> kBoosters{{{PropType::Pixie, 3, 1}, {PropType::Thunder, 2, 2}, {PropType::Copter, 2, 3}}};

int CountBoosters(PropType mask) {
  int count = 0;
  for (const Booster& booster : kBoosters) count += HasFlag(mask, booster.type) ? 1 : 0;
  return count;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* layout = object.Get()) layout->SetActive(shown);
}

} // namespace

void _GameFailAfterPop::Init() {
  UIPopBase::Init();
  if (engine::Button* button = closeBtn.Get()) {
    closeConnection_ = button->onClick.Add([this] { OnCloseClicked(); });
  }
  if (engine::Button* button = purchaseBtn.Get()) {
    purchaseConnection_ = button->onClick.Add([this] { OnPurchaseClicked(); });
  }
}

void _GameFailAfterPop::beforeShow(const ParamMapPtr& /*parameter*/) {
  _ApplicationModel::SetShopEnterSource(kShopSource);
  isBtnClicked = false;
  const int revivesTaken = _ApplicationModel::ReviveTimesThisGame();
  // Counts from zero: a third start gives attempt 2, and BuildOffer adds the one back before
  // looking up the steps.
  const int attempt = _ApplicationModel::StartTimesThisLevel() - 1;
  engine::Log::Info("gameCnt: " + std::to_string(revivesTaken) + " levelCnt: " + std::to_string(attempt));
  // A re-show from the cache (after the shop) keeps its offer.
  if (revivesTaken == reviveTimesThisGame && attempt == startTimesThisLevel) return;
  BuildOffer(revivesTaken, attempt);
}

void _GameFailAfterPop::BuildOffer(int revivesTaken, int attempt) {
  // The price and the boosters follow the revives taken in this game, while the steps follow how
  // often the level was started.
  reviveCost_ = _GameConstants::GetReviveCost(revivesTaken);
  reviveStep_ = _GameConstants::GetReviveSteps(attempt + 1);
  propMask_ = _GameConstants::GetRevivePropMask(revivesTaken);
  reviveTimesThisGame = revivesTaken;
  startTimesThisLevel = attempt;
  if (engine::Text* text = purchaseCostTex.Get()) text->SetText(std::to_string(reviveCost_));

  std::span<engine::Ref<_ReviveItemDisplay>> items;
  switch (CountBoosters(propMask_)) {
    case 1:
      SetShown(_2ItemDisplay, true);
      SetShown(_3ItemDisPlay, false);
      items = _2ItemDisplays;
      break;
    case 2:
      SetShown(_2ItemDisplay, false);
      SetShown(_3ItemDisPlay, true);
      items = _3ItemDisplays;
      break;
    // The layouts hold one or two boosters beside the steps. For a mask with another count, the
    // layouts and items stay as they were.
    default:
      return;
  }
  // From the last item back: the lowest booster last, the steps first.
  PropType left = propMask_;
  // With Pixie and Thunder in the mask, item 2 gets three Pixies, item 1 two Thunders and item 0
  // the steps. Testing i before lowering it ends the loop at 0 without the unsigned index
  // wrapping.
  for (std::size_t i = items.size(); i-- > 0;) {
    _ReviveItemDisplay* item = items[i].Get();
    const Booster* booster = nullptr;
    for (const Booster& candidate : kBoosters) {
      if (HasFlag(left, candidate.type)) {
        booster = &candidate;
        break;
      }
    }
    // The booster is struck off before the null check, so a missing item uses up its turn and the
    // remaining ones keep their places.
    if (booster != nullptr) left = left & ~booster->type;
    if (item == nullptr) continue;
    if (booster != nullptr) {
      item->InitializeCountTex(booster->count, true);
      item->InitializeDisplayItem(displaySprites[booster->sprite]);
    } else {
      item->InitializeCountTex(reviveStep_, false);
      item->InitializeDisplayItem(displaySprites[0]);
    }
  }
}

void _GameFailAfterPop::OnPurchaseClicked() {
  if (isBtnClicked) return;
  isBtnClicked = true;
  engine::Haptics::Light();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  // The result decides whether the buttons work again: false frees them for another press, true
  // keeps them locked until the next show.
  isBtnClicked = revive::BuyRevive(name().c_str(), reviveCost_, reviveStep_, propMask_);
}

void _GameFailAfterPop::OnCloseClicked() {
  if (isBtnClicked) return;
  isBtnClicked = true;
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  revive::ExitToRetry(name().c_str());
}

} // namespace Test_Version
