/*
 * Connects the broker's advert events to whoever asked for the advert. ShowReward stores the
 * callback and position, and the broker's answer comes back through the links made in Start, is
 * raised again on the public events, and reaches the Handle methods linked in OnEnable, which
 * settle the pending show. Completion is noted first and paid out at the close, while a skip
 * settles at once. SendAdEvent describes checks and shows to StatisticsController, which counts
 * them.
 */
#include "framework/services/qorv_ad_manager.hpp"

#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/time/clock.hpp"
#include "engine/time/time.hpp"
#include "engine/util/process_static.hpp"
#include "framework/services/statistics_controller.hpp"

namespace {

// Gives the instance reference its own ProcessStatic slot. Being in the unnamed namespace, it
// stays a different type from the InstanceTag in the statistics controller's source.
struct InstanceTag {};

engine::Ref<QORVADManager>& InstanceRef() { return engine::ProcessStatic<InstanceTag, engine::Ref<QORVADManager>>(); }

// The desktop build has no network utility to ask.
constexpr const char* kNetState = "local";
constexpr const char* kVersion = "1";

// The controller is preferred because it counts advert shows towards milestones. With no
// controller alive the event still goes out, but uncounted.
void SendToStatistics(const std::string& eventId, const engine::AnalyticsParameters& attributes) {
  if (StatisticsController* statistics = StatisticsController::Instance()) {
    statistics->LogEventWithParam(eventId, attributes);
  } else {
    AnalyticsManager::LogEvent(eventId, attributes);
  }
}

} // namespace

QORVADManager* QORVADManager::Instance() { return InstanceRef().Get(); }

void QORVADManager::Awake() {
  engine::Ref<QORVADManager>& instance = InstanceRef();
  // A later copy leaves here before it touches the reference, so the first instance stays
  // registered.
  if (instance.IsAlive() && instance.Get() != this) {
    engine::Object::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::SceneManager::DontDestroyOnLoad(gameObject());
  // The main-thread dispatch queue is the engine's and always there.
}

void QORVADManager::Start() {
  // A repeated Start must not replace the broker, whose listeners and loading placements would be
  // lost.
  if (broker_) return;
  // Shared ownership is required: the broker answers a show through weak_from_this, which would be
  // empty for a broker held any other way.
  broker_ = std::make_shared<QuorlixBroker>();
  broker_->Start(gameObject());
  brokerInterClosed_ = broker_->InterClosed.Add([](const std::string&) {});
  brokerCompleted_ = broker_->RewardCompleted.Add([this](const std::string& p) { OnRewardComplete.Raise(p); });
  brokerSkipped_ = broker_->RewardSkipped.Add([this](const std::string& p) { OnRewardSkip.Raise(p); });
  brokerClosed_ = broker_->RewardClosed.Add([this](const std::string& p) {
    // The next advert is requested before the close is passed on, so a listener that asks for the
    // state gets "loading" or "ready", not "idle".
    broker_->LoadAd(kRewardPlacement);
    OnRewardClose.Raise(p);
  });
  // The placement matters to listeners here: the broker raises RewardReady for whatever it was
  // loading, kInterPlacement included.
  brokerReady_ = broker_->RewardReady.Add([this](const std::string& p) { OnRewardReady.Raise(p); });
  brokerPromotion_ = broker_->PromotionClick.Add([](const std::string&) {});
  broker_->LoadAd(kInterPlacement);
  broker_->LoadAd(kRewardPlacement);
  // Sent after LoadAd, so ad_state reads "loading" or "ready".
  SendToStatistics("ad_netstate", {{"ad_state", broker_->StateText(kRewardPlacement)},
                                   {"value", std::string(kNetState)},
                                   {"version", std::string(kVersion)}});
}

// The manager listens to its own public events to settle a show. OnDisable cuts just these three
// links; the broker links from Start stay.
void QORVADManager::OnEnable() {
  ownCompleted_ = OnRewardComplete.Add([this](const std::string&) { HandleRewardComplete(); });
  ownSkipped_ = OnRewardSkip.Add([this](const std::string&) { HandleRewardSkip(); });
  ownClosed_ = OnRewardClose.Add([this](const std::string&) { HandleRewardClose(); });
}

void QORVADManager::OnDisable() {
  ownCompleted_.Disconnect();
  ownSkipped_.Disconnect();
  ownClosed_.Disconnect();
}

void QORVADManager::Update() {
  if (broker_) broker_->Update(engine::Time::realtimeSinceStartup());
}

bool QORVADManager::IsRewardReady(const std::string& position, const std::string& gameType) {
  // Other positions send an event on every call, so a screen that polls each frame should pass
  // "mute".
  if (position != "mute") SendAdEvent(position, gameType, "is_ready", kRewardPlacement);
  return broker_ && broker_->IsReady(kRewardPlacement);
}

void QORVADManager::ShowReward(const std::string& position, std::function<void(bool)> callback,
                               const std::string& gameType) {
  rewardCallBack_ = std::move(callback);
  rewardComplete_ = false;
  if (!broker_ || !broker_->IsReady(kRewardPlacement)) return;
  // Position and flag are set before the broker is called, because the end handlers read both when
  // the answer arrives.
  currentPosition_ = position;
  showing_ = true;
  SendAdEvent(position, gameType, "show", kRewardPlacement);
  broker_->ShowReward(kRewardPlacement);
}

// An earned advert raises completed and then closed, so the flag set here is what
// HandleRewardClose reads as earned.
void QORVADManager::HandleRewardComplete() { rewardComplete_ = true; }

engine::Event<const std::string&, bool>& QORVADManager::onRewardEnded() {
  return engine::ProcessStatic<QORVADManager, engine::Event<const std::string&, bool>>();
}

void QORVADManager::HandleRewardClose() {
  const bool earned = rewardComplete_;
  // The exchange lets one end through: after a skip the flag is already false, so the close that
  // follows raises nothing more.
  if (std::exchange(showing_, false)) onRewardEnded().Raise(currentPosition_, earned);
  // Dropped before the call, so a callback that shows the next advert keeps its own.
  if (std::function<void(bool)> callback = std::exchange(rewardCallBack_, nullptr)) callback(earned);
  rewardComplete_ = false;
  // Reached after a skip too, since the broker closes every shown advert; the stamp is therefore
  // the last close, earned or not.
  lastAdCloseTimeStamp_ = engine::WallClock::UnixSeconds();
}

// Answers false straight away. The close that the broker raises next then finds no flag and no
// callback left from this show.
void QORVADManager::HandleRewardSkip() {
  if (std::exchange(showing_, false)) onRewardEnded().Raise(currentPosition_, false);
  if (std::function<void(bool)> callback = std::exchange(rewardCallBack_, nullptr)) callback(false);
  rewardComplete_ = false;
}

void QORVADManager::SendAdEvent(const std::string& position, const std::string& gameType,
                                const std::string& eventType, const std::string& placement) {
  engine::AnalyticsParameters attributes{
      {"netstate", std::string(kNetState)},
      {"position", position},
      {"reason", broker_ ? broker_->StateText(placement) : std::string("idle")},
      {"game_type", gameType},
      {"event_type", eventType},
  };
  if (eventType == "show" && stageSource_) attributes.push_back({"stage", static_cast<std::int32_t>(stageSource_())});
  // "event_type" and "ad_type" decide what StatisticsController counts. Its test matches
  // std::string values only, hence the explicit conversion.
  attributes.push_back({"ad_type", std::string(placement == kRewardPlacement ? "reward" : "inter")});
  const bool ready = broker_ && broker_->IsReady(placement);
  attributes.push_back({"ready", ready});
  SendToStatistics("qorv_ad_event", attributes);
}
