/*
 * Plays the boosters of a mask one after another and then closes itself, driven by delayed calls.
 * beforeShow reads the mask and has SetUpItems schedule a ShowItem step for each booster that has
 * an item, plus one Exit for the whole show; parameters without a mask leave the exit to
 * afterShow. Each delayed step carries a Ref to the popup and the serial of its show, and does
 * nothing if the popup is gone or has been shown again since.
 */
#include "game/screens/use_prop/game_use_item_pop.hpp"

#include <algorithm>
#include <string>

#include "engine/core/transform.hpp"
#include "engine/util/log.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/screens/game_window/current_game_window.hpp"
#include "game/screens/use_prop/use_prop_item_display.hpp"

namespace Test_Version {

const std::array<std::vector<engine::Vector2>, _GameUseItemPop::kMaxItems>& _GameUseItemPop::_birthPositions() {
  static const std::array<std::vector<engine::Vector2>, kMaxItems> positions{{
      {{0.0f, 0.0f}},
      {{0.0f, 300.0f}, {0.0f, -300.0f}},
      {{-300.0f, 139.23f}, {300.0f, 300.0f}, {139.23f, -300.0f}},
  }};
  return positions;
}

void _GameUseItemPop::beforeShow(const ParamMapPtr& parameter) {
  dismissCheck_ = false;
  exitOnShow_ = false;
  // Steps still pending from an earlier show now fail their serial check, so they can neither
  // bring up items nor close this show early.
  ++showSerial_;
  if (parameter == nullptr) return;
  const PropType* mask = parameter->Get<PropType>(_GameConstants::PARAMS_KEY_PREP_PROP_MASK);
  if (const bool* check = parameter->Get<bool>(_GameConstants::PARAMS_KEY_DISMISS_CHECK)) dismissCheck_ = *check;
  if (mask != nullptr && *mask != PropType::Null) {
    SetUpItems(*mask);
  } else {
    // Closing from here would come before the popup is even on: it would stay up for good.
    exitOnShow_ = true;
  }
}

void _GameUseItemPop::afterShow(const ParamMapPtr& /*parameter*/) {
  if (exitOnShow_) Exit();
}

void _GameUseItemPop::SetUpItems(PropType mask) {
  engine::Log::Info("prep prop mask " + std::to_string(static_cast<int>(mask)));
  // Capped because shown - 1 later picks one of the kMaxItems position lists.
  const int shown = std::min(_ApplicationModel::GetMaskElemCnt(static_cast<int>(mask)), kMaxItems);
  auto bits = static_cast<unsigned>(mask);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Isolates the lowest set bit, and the end of the loop clears it, so items take boosters from
    // the lowest bit up. With bits 0b110, item 0 gets 0b010 and item 1 gets 0b100. The arithmetic
    // is unsigned so that the negation wraps in a defined way.
    const auto lowest = static_cast<PropType>(bits & (~bits + 1u));
    if (static_cast<int>(i) < shown) {
      ShowItem(i, shown, lowest);
    } else if (engine::GameObject* item = items[i].Get()) {
      item->SetActive(false);
    }
    bits &= bits - 1u;
  }
  if (static_cast<int>(items.size()) < shown) {
    engine::Log::Error(name() + " has " + std::to_string(items.size()) + " items for " + std::to_string(shown) +
                       " boosters; the others are not shown");
  }
  // Scheduled apart from the items, so that a popup short of items still closes.
  const engine::Ref<_GameUseItemPop> self(this);
  const std::uint64_t serial = showSerial_;
  // With two boosters the items appear at 0.2 s and 0.4 s, and the exit comes at 0.3 x 2 + 1.7 =
  // 2.3 s.
  DelayToInvoke::DelayToInvokeBySecond(
      [self, serial] {
        _GameUseItemPop* pop = self.Get();
        if (pop != nullptr && pop->showSerial_ == serial) pop->Exit();
      },
      kExitStep * static_cast<float>(shown) + kExitTail);
}

void _GameUseItemPop::ShowItem(std::size_t index, int shown, PropType propType) {
  const engine::Ref<_GameUseItemPop> self(this);
  const std::uint64_t serial = showSerial_;
  DelayToInvoke::DelayToInvokeBySecond(
      [self, serial, index, shown, propType] {
        _GameUseItemPop* pop = self.Get();
        if (pop == nullptr || pop->showSerial_ != serial) return;
        engine::GameObject* item = pop->items[index].Get();
        // Played before the item is checked, so a booster whose item is gone is still heard.
        _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_USE_PREP_PROP);
        if (item == nullptr) return;
        item->SetActive(true);
        // The list depends on how many are shown: with two, index 0 sits at (0, 300) and index 1
        // at (0, -300).
        const engine::Vector2 at = _birthPositions()[static_cast<std::size_t>(shown - 1)][index];
        if (engine::RectTransform* rect = item->rectTransform()) {
          rect->SetAnchoredPosition(at);
        } else {
          item->transform()->SetLocalPosition({at.x, at.y, 0.0f});
        }
        // The index follows the order of propSprites; -1 leaves the display's picture and type as
        // they were.
        const int sprite = propType == PropType::Pixie     ? 0
                           : propType == PropType::Thunder ? 1
                           : propType == PropType::Copter  ? 2
                                                           : -1;
        auto* display = item->GetComponent<_UsePropItemDisplay>();
        if (sprite >= 0 && display != nullptr) {
          display->SetPropItemSprite(propType, pop->propSprites[static_cast<std::size_t>(sprite)]);
        }
      },
      kItemStep * static_cast<float>(index + 1));
}

void _GameUseItemPop::Exit() {
  PopupExtensions::DismissAllPopClearCache(PopupManager::Instance());
  // Hidden again so that the next show starts with no item visible until its own step activates
  // it.
  for (const auto& ref : items) {
    if (engine::GameObject* item = ref.Get()) item->SetActive(false);
  }
  // If the check was asked for but there is no game window to run it, the state still goes to
  // Playing.
  _GameWindow* window = dismissCheck_ ? CurrentGameWindow() : nullptr;
  if (window != nullptr) {
    window->CheckGamingPropGuide();
  } else {
    _ApplicationModel::SetCurrGameState(GameState::Playing);
  }
}

} // namespace Test_Version
