#include "app/state_dump.hpp"

#include <fstream>

#include "engine/audio/audio.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/time/time.hpp"
#include "engine/util/log.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/windows/ui_window_base.hpp"
#include "framework/windows/window_manger.hpp"
#include "game/board/bubbles/board_in_play.hpp"
#include "game/data/model/application_model.hpp"

namespace app {

LogRing::LogRing(std::size_t capacity) : capacity_(capacity) {
  sink_ = engine::Log::AddSink([this](engine::Log::Level level, std::string_view text) {
    const char* tag = level == engine::Log::Level::Error     ? "[error] "
                      : level == engine::Log::Level::Warning ? "[warning] "
                                                             : "[info] ";
    lines_.push_back(tag + std::string(text));
    if (lines_.size() > capacity_) lines_.pop_front();
  });
}

LogRing::~LogRing() { engine::Log::RemoveSink(sink_); }

nlohmann::ordered_json LogRing::ToJson() const {
  nlohmann::ordered_json lines = nlohmann::ordered_json::array();
  for (const auto& line : lines_) lines.push_back(line);
  return lines;
}

nlohmann::ordered_json BuildDump(const LogRing& log) {
  nlohmann::ordered_json dump;
  dump["time"] = engine::Time::time();
  dump["frame"] = engine::Time::frameCount();
  dump["scene"] = engine::SceneManager::GetActiveScene().name();
  dump["prefs"] = engine::PlayerPrefs::Snapshot();

  nlohmann::ordered_json window = nullptr;
  UIWindowBase* current = nullptr;
  if (WindowManger* windows = WindowManger::Instance(); windows != nullptr && windows->TryGetCurrent(current)) {
    window = current->gameObject()->name();
  }
  dump["window"] = window;
  nlohmann::ordered_json popups = nlohmann::ordered_json::array();
  if (PopupManager* manager = PopupManager::Instance()) {
    for (const auto& name : manager->showedLst()) popups.push_back(name);
  }
  dump["popups"] = popups;
  nlohmann::ordered_json cache = nlohmann::ordered_json::array();
  for (const auto& name : PopupExtensions::PopCacheNames()) cache.push_back(name);
  dump["popupCache"] = cache;
  dump["model"] = Test_Version::_ApplicationModel::DumpState();
  nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
  for (const engine::SoundRequest& sound : engine::Audio::RecentSounds()) {
    sounds.push_back({{"name", sound.name}, {"volume", sound.volume}, {"pitch", sound.pitch}});
  }
  dump["sounds"] = sounds;
  dump["board"] = Test_Version::BoardInPlay::Dump();
  dump["log"] = log.ToJson();
  return dump;
}

bool WriteDump(const std::filesystem::path& file, const nlohmann::ordered_json& dump) {
  std::ofstream out(file, std::ios::trunc);
  out << dump.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
  out.close();
  if (!out) {
    engine::Log::Error("cannot write the dump " + file.string());
    return false;
  }
  return true;
}

} // namespace app
