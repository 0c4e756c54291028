#pragma once

namespace Test_Version {

// The boss in play: which boss and the hit points it has left (may go below 0).
struct BossParam {
  BossParam() = default;
  BossParam(int bossIdxValue, int hitPointValue) : bossIdx(bossIdxValue), hitPoint(hitPointValue) {}

  // Logs the damage and lowers the hit points by it.
  void hurtBoss(int damage);
  bool IsDie() const { return hitPoint <= 0; }

  int bossIdx = 0;
  int hitPoint = 0;

  bool operator==(const BossParam&) const = default;
};

} // namespace Test_Version
