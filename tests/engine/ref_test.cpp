/*
 * Checks that a Ref can tell a living object from a destroyed one and from no object at all.
 * Destroy() is followed by RunFrames(1), which completes the removal, before an old handle is
 * examined.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {
namespace {

class RefTest : public EngineTest {};

class Probe : public Component {
 public:
  int value = 7;
};

TEST_F(RefTest, StaleHandleFailsSoftlyAfterTheMemoryIsGone) {
  Log::SetStderrEnabled(false);
  // Opened before the stale access so that its error is counted.
  Log::Capture capture;
  Ref<Probe> probe = GameObject::Create("p")->AddComponent<Probe>();
  EXPECT_EQ(probe->value, 7);
  Object::Destroy(probe->gameObject());
  RunFrames(1);  // freed now: a raw pointer would dangle here

  EXPECT_FALSE(probe);
  EXPECT_EQ(probe.Get(), nullptr);
  EXPECT_TRUE(probe.IsDestroyed());
  EXPECT_FALSE(probe.empty());
  EXPECT_THROW((void)probe->value, StaleRefError);
  // Exactly one error: the tests for life and emptiness above log nothing, the access through the
  // arrow does.
  EXPECT_EQ(capture.Count(Log::Level::Error, "destroyed"), 1);

  // A handle that was never set is empty but not destroyed; using it throws all the same.
  Ref<Probe> never;
  EXPECT_TRUE(never.empty());
  EXPECT_FALSE(never.IsDestroyed());
  EXPECT_THROW((void)never->value, StaleRefError);
}

TEST_F(RefTest, ReusedSlotDoesNotRevivePreviousHandles) {
  Ref<GameObject> first = GameObject::Create("first");
  Object::Destroy(first.Get());
  RunFrames(1);
  // New objects may take the freed slot; the old handle still sees only its own object.
  std::vector<Ref<GameObject>> fresh;
  for (int i = 0; i < 8; ++i) fresh.emplace_back(GameObject::Create("n"));
  EXPECT_FALSE(first.IsAlive());
  for (const auto& r : fresh) EXPECT_NE(r, first);
}

TEST_F(RefTest, HandlesCompareAndHashByIdentity) {
  GameObject* a = GameObject::Create("a");
  Probe* probe = a->AddComponent<Probe>();
  // A handle to a derived type converts to one of its base and still names the same object.
  Ref<Component> asBase = Ref<Probe>(probe);
  EXPECT_EQ(asBase, Ref<Probe>(probe));
  EXPECT_TRUE(Ref<Probe>(probe) == probe);
  // The repeated a hashes and compares equal, so three entries leave two.
  std::unordered_set<Ref<GameObject>> set{a, a, GameObject::Create("b")};
  EXPECT_EQ(set.size(), 2u);
  EXPECT_NE(a->GetInstanceID(), probe->GetInstanceID());
}

} // namespace
} // namespace engine::testing
