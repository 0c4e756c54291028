/*
 * Tracks which placements are awaited and turns the advert service's answers into events. LoadAd
 * notes a placement, Update polls it and announces it once, and ShowReward uses it up, so it must
 * be loaded again before RewardReady can repeat.
 */
#include "framework/services/quorlix_broker.hpp"

#include <vector>

#include "engine/services/adverts.hpp"

void QuorlixBroker::Start(engine::GameObject* owner) { owner_ = owner; }

void QuorlixBroker::LoadAd(const std::string& placement) { loading_.insert(placement); }

bool QuorlixBroker::IsReady(const std::string& placement) const { return engine::Adverts::IsReady(placement); }

void QuorlixBroker::ShowReward(const std::string& placement) {
  if (!IsReady(placement)) return;
  loading_.erase(placement);
  // The answer may come after this broker is gone.
  std::weak_ptr<QuorlixBroker> weak = weak_from_this();
  engine::Adverts::Show(placement, [weak, placement](bool earned) {
    // The locked pointer keeps the broker alive through both events, even if a listener releases
    // its owner.
    std::shared_ptr<QuorlixBroker> broker = weak.lock();
    if (!broker) return;
    if (earned) {
      broker->RewardCompleted.Raise(placement);
    } else {
      broker->RewardSkipped.Raise(placement);
    }
    broker->RewardClosed.Raise(placement);
  });
}

void QuorlixBroker::Update(double realtimeSinceStartup) {
  lastUpdate_ = realtimeSinceStartup;
  // Gathered first because erasing, or a listener calling LoadAd, would change the set during the
  // loop.
  std::vector<std::string> ready;
  for (const std::string& placement : loading_) {
    if (IsReady(placement)) ready.push_back(placement);
  }
  for (const std::string& placement : ready) {
    loading_.erase(placement);
    RewardReady.Raise(placement);
  }
}

std::string QuorlixBroker::StateText(const std::string& placement) const {
  if (IsReady(placement)) return "ready";
  return loading_.count(placement) != 0 ? "loading" : "idle";
}
