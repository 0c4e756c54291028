/*
 * Turns on the content object listed for the current game mode before the popup shows and turns it
 * off once it has closed. Play dismisses all popups and clears their cache, and afterDismiss then
 * lets the current game window, if there is one, check for its bubble guide.
 */
#include "game/screens/guides/game_target_pop.hpp"

#include <map>
#include <string>

#include "engine/services/haptics.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/util/log.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/screens/game_window/current_game_window.hpp"

namespace Test_Version {

void _GameTargetPop::Init() {
  UIPopBase::Init();
  if (engine::Button* play = playBtn.Get()) playConnection_ = play->onClick.Add([this] { OnPlayClicked(); });
}

void _GameTargetPop::beforeShow(const ParamMapPtr& /*parameter*/) {
  const GameMode mode = _ApplicationModel::CurrGameMode();
  std::map<GameMode, engine::Ref<engine::GameObject>>& table = guideTable.getTable();
  auto it = table.find(mode);
  // Replaced on every show, so a mode without an entry leaves it empty instead of keeping the
  // content of an earlier mode; the popup then still shows, with only the error logged.
  currContent_ = it != table.end() ? it->second : nullptr;
  if (engine::GameObject* content = currContent_.Get()) {
    content->SetActive(true);
  } else {
    engine::Log::Error("game target pop has no content for game mode " + std::to_string(static_cast<int>(mode)));
  }
}

void _GameTargetPop::afterDismiss(const ParamMapPtr& /*parameter*/) {
  // The next show may pick another mode's object and turns off none itself, so content left active
  // here would appear together with it.
  if (engine::GameObject* content = currContent_.Get()) content->SetActive(false);
  if (_GameWindow* window = CurrentGameWindow()) window->CheckBubbleGuide();
}

void _GameTargetPop::OnPlayClicked() {
  engine::Haptics::Light();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_SPECIAL_CLICKED);
  PopupExtensions::DismissAllPopClearCache(PopupManager::Instance());
}

} // namespace Test_Version
