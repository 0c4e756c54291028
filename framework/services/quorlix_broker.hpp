#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/util/event.hpp"

// The mediation layer's broker: loads and shows adverts by placement through the engine's
// advert service and reports how each one ends. Main thread only.
class QuorlixBroker final : public std::enable_shared_from_this<QuorlixBroker> {
 public:
  // Every event carries the placement.
  engine::Event<const std::string&> InterClosed;
  engine::Event<const std::string&> RewardCompleted;
  engine::Event<const std::string&> RewardSkipped;
  engine::Event<const std::string&> RewardClosed;
  engine::Event<const std::string&> RewardReady;
  engine::Event<const std::string&> PromotionClick;

  void Start(engine::GameObject* owner);
  void LoadAd(const std::string& placement);
  bool IsReady(const std::string& placement) const;
  // A rewarded advert: an earned one reports completed then closed, an early close reports
  // skipped then closed. Nothing happens when none is ready.
  void ShowReward(const std::string& placement);
  // Raises RewardReady once for each placement being loaded that has become ready.
  void Update(double realtimeSinceStartup);
  // The placement's state for analytics: "ready", "loading" or "idle".
  std::string StateText(const std::string& placement) const;

  bool started() const { return owner_.IsAlive(); }
  double lastUpdate() const { return lastUpdate_; }

 private:
  engine::Ref<engine::GameObject> owner_;
  std::set<std::string> loading_;
  double lastUpdate_ = 0.0;
};
