/*
 * Counts levels and advert shows on their way to analytics and turns round numbers into milestone
 * events. LogEventWithParam is the centre: it updates the counters, forwards the event and reports
 * won levels to attribution. The counter setters send milestones, which pass through
 * LogEventWithParam again, and then save the record as JSON in PlayerPrefs. Attribution events
 * wait in a cache until that service is ready. Awake must load the record before events are
 * counted, or the next save would overwrite the stored counts.
 */
#include "framework/services/statistics_controller.hpp"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <variant>

#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/services/attribution.hpp"
#include "engine/time/clock.hpp"
#include "engine/time/time.hpp"
#include "engine/util/log.hpp"

namespace {

struct InstanceTag {};

engine::Ref<StatisticsController>& InstanceRef() {
  return engine::ProcessStatic<InstanceTag, engine::Ref<StatisticsController>>();
}

// Returns the first entry with the key, or nullptr. The pointer leads into the caller's list and
// is valid only as long as that list is unchanged.
const engine::AnalyticsValue* Find(const engine::AnalyticsParameters& attributes, const std::string& key) {
  auto it = std::find_if(attributes.begin(), attributes.end(),
                         [&key](const engine::AnalyticsParameter& p) { return p.key == key; });
  return it == attributes.end() ? nullptr : &it->value;
}

// False for a missing key and also for a value of another type, so a number never matches its text
// form.
bool HasText(const engine::AnalyticsParameters& attributes, const std::string& key, const std::string& text) {
  const engine::AnalyticsValue* value = Find(attributes, key);
  const std::string* s = value != nullptr ? std::get_if<std::string>(value) : nullptr;
  return s != nullptr && *s == text;
}

std::string ToJsonText(const engine::AnalyticsParameters& attributes) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const engine::AnalyticsParameter& p : attributes) {
    // A repeated key keeps its first place but takes the last value.
    json[p.key] = std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, p.value);
  }
  // Compact output. The replace handler swaps invalid UTF-8 for a substitute character, where the
  // default would throw in the middle of logging.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string TodayText() {
  engine::LocalDateTime now = engine::WallClock::ToLocal(engine::WallClock::UnixSeconds());
  char text[16];
  // Zero padding keeps the text at ten characters for four-digit years, month 4 becoming "04", so
  // dates can be compared as text.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.year, now.month, now.day);
  return text;
}

bool IsOneOf(int value, std::initializer_list<int> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

StatisticsController* StatisticsController::Instance() { return InstanceRef().Get(); }

void StatisticsController::Awake() {
  engine::Ref<StatisticsController>& instance = InstanceRef();
  // A later copy returns before it starts attribution or loads the record, so it cannot count or
  // save beside the first.
  if (instance.IsAlive() && instance.Get() != this) {
    engine::Object::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::SceneManager::DontDestroyOnLoad(gameObject());
  // The main-thread dispatch queue is the engine's and always there.
  attributionCache_.clear();
  StartAttribution();
  AnalyticsManager::Initialize();
  if (!launchReported_) {
    launchReported_ = true;
    engine::Log::Info("ad network launch report: no endpoint on this platform");
  }
  engine::Log::Info("load uac 25 record");
  uac25Record_ = LoadRecord(engine::PlayerPrefs::GetString(kRecordKey));
  SendFirstOpen();
}

void StatisticsController::StartAttribution() {
  if (engine::Attribution::IsReady()) {
    // Already initialised: activating the application is all that is left.
    serviceReady_ = true;
    return;
  }
  // The registrations outlive this component, so they hold a handle.
  engine::Ref<StatisticsController> self = this;
  engine::Attribution::OnReady([self] {
    if (StatisticsController* controller = self.Get()) controller->OnAttributionReady();
  });
  // The service reports hidden while OnGameHidden expects shown, hence the negation: hidden true
  // becomes shown false and a time scale of 0.
  engine::Attribution::OnHide([](bool hidden) { OnGameHidden(!hidden); });
}

void StatisticsController::OnGameHidden(bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

void StatisticsController::OnAttributionReady() {
  // Must be set before the loop below, or SendAttributionEvent would put each event back into the
  // cache.
  serviceReady_ = true;
  // The events move to a local list, so the member is empty while they are sent in their original
  // order.
  std::vector<AnalyticsManager::AnalyticsEvent> cached = std::move(attributionCache_);
  attributionCache_.clear();
  for (const auto& event : cached) SendAttributionEvent(event.eventId, event.attributes);
}

void StatisticsController::SendAttributionEvent(const std::string& eventId,
                                                const engine::AnalyticsParameters& attributes) {
  if (!serviceReady_) {
    attributionCache_.push_back({eventId, attributes});
    return;
  }
  engine::Log::Info("attribution event " + eventId + " " + ToJsonText(attributes));
  attributionSent_.push_back({eventId, attributes});
}

void StatisticsController::SendFirstOpen() {
  if (engine::PlayerPrefs::GetInt(kFirstOpenKey) == 1) return;
  if (appId.empty()) {
    engine::Log::Info("appid not configured!");
    return;
  }
  // Tried again at every start-up until a report succeeds; the desktop has no endpoint for it.
  engine::Log::Info("first open report for " + appId + ": no endpoint on this platform");
}

// Counting comes before forwarding, so a milestone is logged ahead of the event that caused it:
// the third "game_start" of a day logs "oneday_3level" first and then "game_start".
void StatisticsController::LogEventWithParam(const std::string& eventId,
                                             const engine::AnalyticsParameters& attributes) {
  if (eventId == "game_start") {
    // The date is brought up to date before the count is read, so the first level of a new day
    // counts as 1 instead of continuing yesterday's number.
    UpdateDate();
    SetDailyLevels(uac25Record_.dailyLevels + 1);
  }
  // Advert events with another event_type, such as "is_ready", are forwarded without being
  // counted.
  if (eventId == "qorv_ad_event" && HasText(attributes, "event_type", "show")) {
    UpdateDate();
    if (HasText(attributes, "ad_type", "inter")) {
      SetTotalInters(uac25Record_.totalInters + 1);
      SetDailyInters(uac25Record_.dailyInters + 1);
    } else if (HasText(attributes, "ad_type", "reward")) {
      SetTotalRewards(uac25Record_.totalRewards + 1);
      SetDailyRewards(uac25Record_.dailyRewards + 1);
    }
  }
  AnalyticsManager::LogEvent(eventId, attributes);
  if (eventId == "game_finish" && HasText(attributes, "result", "success")) {
    const engine::AnalyticsValue* level = nullptr;
    // The first key present wins, in this order, and its value is passed on with its type
    // unchanged.
    for (const char* key : {"stage", "level", "Level"}) {
      level = Find(attributes, key);
      if (level != nullptr) break;
    }
    if (level != nullptr) {
      SendAttributionEvent(kLevelAchievedEvent, {{kLevelAchievedParam, *level}});
    } else {
      engine::Log::Error("stage paramter of event game_start is bogus, this should not happen " + eventId + " " +
                         ToJsonText(attributes));
    }
  }
}

void StatisticsController::SetUserProperty(const std::string& key, const std::string& value) {
  AnalyticsManager::SetUserProperty(key, value);
}

void StatisticsController::UpdateDate() {
  std::string today = TodayText();
  // Any difference resets the daily counts, a clock set back included. The totals stay, and
  // nothing is saved here: the setters called next do that.
  if (uac25Record_.dateStr == today) return;
  uac25Record_.dateStr = today;
  uac25Record_.dailyLevels = 0;
  uac25Record_.dailyInters = 0;
  uac25Record_.dailyRewards = 0;
}

void StatisticsController::SetDailyLevels(int count) {
  uac25Record_.dailyLevels = count;
  // The count rises by one per call, so an exact match sends each milestone once between daily
  // resets. A count of 6 gives "oneday_6level", 7 gives nothing.
  if (IsOneOf(count, {3, 6, 8, 10, 15, 20})) SendMilestone("oneday_" + std::to_string(count) + "level");
  Save();
}

void StatisticsController::SetDailyInters(int count) {
  uac25Record_.dailyInters = count;
  if (IsOneOf(count, {2, 5, 7, 10, 15, 20})) SendMilestone("oneday_" + std::to_string(count) + "inter");
  Save();
}

void StatisticsController::SetDailyRewards(int count) {
  uac25Record_.dailyRewards = count;
  // The last daily milestone is at 10; further rewarded adverts that day still raise the count and
  // are saved.
  if (IsOneOf(count, {3, 5, 8, 10})) SendMilestone("oneday_" + std::to_string(count) + "reward");
  Save();
}

void StatisticsController::SetTotalInters(int count) {
  uac25Record_.totalInters = count;
  if (count % 10 == 0) SendMilestone("inter10");
  // The lifetime count has its own key, so it survives when an unreadable record restarts the
  // total. With a total of 20 and a lifetime count of 35, "inter10" and "inter5_lt" are sent but
  // "inter10_lt" is not.
  int lifeTime = engine::PlayerPrefs::GetInt(kLifeTimeInterKey) + 1;
  engine::PlayerPrefs::SetInt(kLifeTimeInterKey, lifeTime);
  if (lifeTime % 10 == 0) SendMilestone("inter10_lt");
  if (lifeTime % 5 == 0) SendMilestone("inter5_lt");
  Save();
}

// The lifetime count goes up with every advert; only the "reward5" milestone waits for a multiple.
void StatisticsController::SetTotalRewards(int count) {
  uac25Record_.totalRewards = count;
  if (count % 5 == 0) SendMilestone("reward5");
  int lifeTime = engine::PlayerPrefs::GetInt(kLifeTimeRewardKey) + 1;
  engine::PlayerPrefs::SetInt(kLifeTimeRewardKey, lifeTime);
  // The two tests are independent: a lifetime count of 15 sends both milestones, 9 sends only
  // "reward3_lt".
  if (lifeTime % 5 == 0) SendMilestone("reward5_lt");
  if (lifeTime % 3 == 0) SendMilestone("reward3_lt");
  Save();
}

// Reaches both analytics and attribution. Without attributes, "game_start" is the one id that
// LogEventWithParam would count, so milestone ids must differ from it or the call would count
// itself.
void StatisticsController::SendMilestone(const std::string& eventId) {
  LogEventWithParam(eventId, {});
  SendAttributionEvent(eventId, {});
}

// Writes the whole record. One advert show gets here twice, once from the total and once from the
// daily setter.
void StatisticsController::Save() {
  std::string json = SaveRecord(uac25Record_);
  engine::Log::Info("json str is :" + json);
  engine::PlayerPrefs::SetString(kRecordKey, json);
}

std::string StatisticsController::SaveRecord(const UAC25Record& record) {
  // These keys are the stored format that LoadRecord reads; a renamed key would make saved counts
  // read as 0.
  nlohmann::ordered_json json;
  json["dateStr"] = record.dateStr;
  json["dailyLevels"] = record.dailyLevels;
  json["dailyInters"] = record.dailyInters;
  json["dailyRewards"] = record.dailyRewards;
  json["totalInters"] = record.totalInters;
  json["totalRewards"] = record.totalRewards;
  return json.dump();
}

UAC25Record StatisticsController::LoadRecord(const std::string& text) {
  if (text.empty()) return {};
  try {
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
    // Valid JSON of another kind, such as a list, is sent down the same path as text that does not
    // parse.
    if (!json.is_object()) throw std::invalid_argument("not an object");
    UAC25Record record;
    // A missing key takes its default, but a value of the wrong type, such as text for a count,
    // throws and discards the whole record.
    record.dateStr = json.value("dateStr", std::string());
    record.dailyLevels = json.value("dailyLevels", 0);
    record.dailyInters = json.value("dailyInters", 0);
    record.dailyRewards = json.value("dailyRewards", 0);
    record.totalInters = json.value("totalInters", 0);
    record.totalRewards = json.value("totalRewards", 0);
    return record;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("The saved ") + kRecordKey + " does not read (" + e.what() +
                       "); counting from zero");
    // A fresh record is returned, so fields read before the failure are not kept.
    return {};
  }
}
