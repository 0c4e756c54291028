#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/util/event.hpp"
#include "framework/services/quorlix_broker.hpp"

// The screens' way to rewarded adverts: readiness tests and shows by position, each show
// answered once after the advert closes. Banners and interstitials are never shown. One
// persistent instance per run; later copies destroy their objects.
class QORVADManager final : public engine::Component {
 public:
  static constexpr const char* kRewardPlacement = "main_reward";
  static constexpr const char* kInterPlacement = "main_inter";

  // nullptr until one wakes, and after it is destroyed.
  static QORVADManager* Instance();

  // Relayed from the mediation layer; each carries the placement.
  engine::Event<const std::string&> OnRewardReady;
  engine::Event<const std::string&> OnRewardComplete;
  engine::Event<const std::string&> OnRewardSkip;
  engine::Event<const std::string&> OnRewardClose;

  // Raised with the position and whether the advert was watched to its end, once for each shown
  // rewarded advert, when it ends (skipped or closed). Cleared by engine::ResetProcessState.
  static engine::Event<const std::string&, bool>& onRewardEnded();

  // Position "mute" sends no analytics event; otherwise the position only labels it.
  bool IsRewardReady(const std::string& position, const std::string& gameType);
  // Nothing is shown and the callback never runs when no advert is ready.
  void ShowReward(const std::string& position, std::function<void(bool)> callback, const std::string& gameType);
  void ShowBanner() {}
  void HideBanner() {}
  bool IsInterReady(const std::string&, const std::string&) { return false; }
  void ShowInter(const std::string&, std::function<void()>, bool, float, const std::string&) {}

  // The stage added to "show" events, when the game gives one.
  void SetStageSource(std::function<int()> source) { stageSource_ = std::move(source); }

  const std::string& currentPosition() const { return currentPosition_; }
  std::int64_t lastAdCloseTimeStamp() const { return lastAdCloseTimeStamp_; }
  bool rewardComplete() const { return rewardComplete_; }
  bool hasPendingCallback() const { return static_cast<bool>(rewardCallBack_); }
  // nullptr before the first frame.
  QuorlixBroker* broker() const { return broker_.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void HandleRewardComplete();
  void HandleRewardClose();
  void HandleRewardSkip();
  void SendAdEvent(const std::string& position, const std::string& gameType, const std::string& eventType,
                   const std::string& placement);

  std::shared_ptr<QuorlixBroker> broker_;
  std::function<void(bool)> rewardCallBack_;
  bool rewardComplete_ = false;
  // A shown advert has not ended yet: its end is reported once, by a skip or a close.
  bool showing_ = false;
  std::string currentPosition_;
  std::int64_t lastAdCloseTimeStamp_ = 0;
  std::function<int()> stageSource_;

  engine::ScopedConnection brokerInterClosed_;
  engine::ScopedConnection brokerCompleted_;
  engine::ScopedConnection brokerSkipped_;
  engine::ScopedConnection brokerClosed_;
  engine::ScopedConnection brokerReady_;
  engine::ScopedConnection brokerPromotion_;
  engine::ScopedConnection ownCompleted_;
  engine::ScopedConnection ownSkipped_;
  engine::ScopedConnection ownClosed_;
};
