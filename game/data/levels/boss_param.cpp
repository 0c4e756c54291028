/*
 * Subtracts damage with no floor: a hit of 5 on 3 leaves -2.
 */
#include "game/data/levels/boss_param.hpp"

#include <string>

#include "engine/util/log.hpp"

namespace Test_Version {

void BossParam::hurtBoss(int damage) {
  engine::Log::Info("boss hurt " + std::to_string(damage));
  hitPoint -= damage;
}

} // namespace Test_Version
