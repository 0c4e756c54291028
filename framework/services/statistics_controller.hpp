#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.hpp"
#include "engine/services/analytics_provider.hpp"
#include "framework/services/analytics_manager.hpp"

// The milestone counters, saved as JSON text.
struct UAC25Record {
  std::string dateStr;  // "yyyy-MM-dd", local
  int dailyLevels = 0;
  int dailyInters = 0;
  int dailyRewards = 0;
  int totalInters = 0;
  int totalRewards = 0;
};

// The reply of the first-open report.
struct FirstOpenEventResponse {
  int status = 0;
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
  std::string msg;
};

// The game's one way into analytics: forwards events and user properties, counts levels and
// rewarded adverts into daily and lifetime milestone events, and reports won levels to
// attribution. One persistent instance per run; later copies destroy their objects.
class StatisticsController final : public engine::Component {
 public:
  static constexpr const char* kRecordKey = "uac_25_record";
  static constexpr const char* kLifeTimeInterKey = "lifeTimeInterCnt";
  static constexpr const char* kLifeTimeRewardKey = "lifeTimeRewardCnt";
  static constexpr const char* kFirstOpenKey = "first_open_logged";
  static constexpr const char* kLevelAchievedEvent = "level_achieved";
  static constexpr const char* kLevelAchievedParam = "level";

  // nullptr until one wakes, and after it is destroyed.
  static StatisticsController* Instance();

  // Application identifiers for the web reports (set where the scene is built).
  std::string appIdIOS;
  std::string appIdAndroid;
  std::string appId;

  void LogEventWithParam(const std::string& eventId, const engine::AnalyticsParameters& attributes);
  void LogEvent(const std::string& eventId, const engine::AnalyticsParameters& attributes) {
    LogEventWithParam(eventId, attributes);
  }
  void SetUserProperty(const std::string& key, const std::string& value);

  const UAC25Record& uac25Record() const { return uac25Record_; }
  // What attribution has been sent, in order; what waits for its readiness is in attributionCache.
  const std::vector<AnalyticsManager::AnalyticsEvent>& attributionSent() const { return attributionSent_; }
  const std::vector<AnalyticsManager::AnalyticsEvent>& attributionCache() const { return attributionCache_; }
  bool serviceReady() const { return serviceReady_; }
  bool launchReported() const { return launchReported_; }

  // A stored record that does not parse reads as absent, with an error line.
  static UAC25Record LoadRecord(const std::string& text);
  static std::string SaveRecord(const UAC25Record& record);

  // The attribution hide report: the only place the time scale changes.
  static void OnGameHidden(bool isGameShown);

 protected:
  void Awake() override;

 private:
  void StartAttribution();
  void OnAttributionReady();
  void SendAttributionEvent(const std::string& eventId, const engine::AnalyticsParameters& attributes);
  void SendFirstOpen();

  // Moves the record to today's local date, clearing the daily counts on a new date.
  void UpdateDate();
  void SetDailyLevels(int count);
  void SetDailyInters(int count);
  void SetDailyRewards(int count);
  void SetTotalInters(int count);
  void SetTotalRewards(int count);
  void SendMilestone(const std::string& eventId);
  void Save();

  bool serviceReady_ = false;
  bool launchReported_ = false;
  UAC25Record uac25Record_;
  std::vector<AnalyticsManager::AnalyticsEvent> attributionCache_;
  std::vector<AnalyticsManager::AnalyticsEvent> attributionSent_;
};
