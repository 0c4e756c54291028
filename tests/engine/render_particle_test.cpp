/*
 * Checks when a particle system plays, stops and restarts, counted in frames of a sixtieth of a
 * second. The objects are switched off before the component is added, because a system set to play
 * on awake starts as soon as its object becomes active, and its settings must be in place by then.
 * Stop, Play and Clear reach child systems too, which the first test follows through a looping
 * child.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/particle_system.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {
namespace {

using ParticleSystemTest = EngineTest;

TEST_F(ParticleSystemTest, AOneShotStopsAfterItsDurationALoopGoesOn) {
  GameObject* sparks = GameObject::Create("sparks");
  sparks->SetActive(false);  // set up before it plays, as a template would be
  auto* once = sparks->AddComponent<ParticleSystem>();
  once->main().duration = 0.5f;
  once->main().loop = false;
  auto* looping = GameObject::Create("glow", sparks->transform())->AddComponent<ParticleSystem>();
  // The loop flag is left at its default, which the later checks show to be on.
  looping->main().duration = 0.5f;
  EXPECT_FALSE(once->isPlaying());

  sparks->SetActive(true);  // plays on becoming active
  EXPECT_TRUE(once->isPlaying());
  RunFrames(29);
  EXPECT_TRUE(once->isPlaying());
  RunFrames(1);  // 30 frames: half a second
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(looping->isPlaying());
  RunFrames(60);
  EXPECT_TRUE(looping->isPlaying());

  // Playing again starts over; the children follow the parent unless told not to.
  once->Stop();
  // Stop on the parent also halted the looping child.
  EXPECT_FALSE(looping->isPlaying());
  once->Play(false);
  EXPECT_TRUE(once->isPlaying());
  EXPECT_FALSE(looping->isPlaying());
  EXPECT_FLOAT_EQ(once->time(), 0.0f);
  once->Play();
  EXPECT_TRUE(looping->isPlaying());
  once->Clear();
  EXPECT_EQ(looping->clearCount(), 1u);
}

TEST_F(ParticleSystemTest, WithoutPlayOnAwakeItWaitsForPlay) {
  GameObject* burst = GameObject::Create("burst");
  burst->SetActive(false);
  auto* system = burst->AddComponent<ParticleSystem>();
  system->main().playOnAwake = false;
  system->SetStartColor(Color(1, 0, 0, 0.5f));
  burst->SetActive(true);
  RunFrames(5);
  EXPECT_FALSE(system->isPlaying());
  EXPECT_EQ(system->main().startColor, Color(1, 0, 0, 0.5f));
  system->Play();
  RunFrames(6);
  // Six frames of 1/60 s make 0.1 s; the five frames before Play added nothing.
  EXPECT_NEAR(system->time(), 0.1f, 1e-4f);
}

} // namespace
} // namespace engine::testing
