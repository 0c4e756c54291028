#pragma once

#include "framework/pools/velmo_object_pool.hpp"

// The Boss level's effects; each template carries an animator with the state "bullet_attack".
// Empty pools of themselves: template, spawn parent and count are set where the scene is built.

// A bullet the boss fires at a bubble.
class BossBulletPool final : public VelmoUtils::ObjectPool<BossBulletPool> {};
// The hit that flies from a matched track bubble to the boss.
class HitBossPool final : public VelmoUtils::ObjectPool<HitBossPool> {};
