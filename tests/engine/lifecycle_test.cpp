/*
 * Checks when component hooks run and in what order, from creation through activation, frames and
 * destruction to pause and quit. Recorder components write lines such as "a.Awake" into one shared
 * journal, and most checks compare that journal with an exact list. Activation hooks run inside
 * the call that causes them, while Start, the updates and the hooks of destroyed objects need a
 * frame from RunFrames. Many tests clear the journal after setup so that only the step under test
 * is left in it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/find.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_manager.hpp"
#include "tests/engine/recorder.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public EngineTest {
 protected:
  // Each Recorder gets a pointer to this vector, so lines from different objects stand in true
  // call order. As a fixture member it is still alive while TearDown runs.
  std::vector<std::string> journal;
};

TEST_F(LifecycleTest, AddingToAnActiveObjectWakesAndEnablesBeforeReturning) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>(&journal);
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));

  journal.clear();
  RunFrames(2);
  // Start comes once, ahead of the first Update; the second frame brings just the two update
  // hooks.
  EXPECT_THAT(journal, ElementsAre("a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivatedAndSameValueDoesNothing) {
  GameObject* go = GameObject::Create("a");
  // Switched off before the component is added, so Awake and OnEnable are held back until the
  // first activation.
  go->SetActive(false);
  go->AddComponent<Recorder>(&journal);
  RunFrames(1);
  EXPECT_THAT(journal, IsEmpty());

  go->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
  go->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));

  go->SetActive(false);
  go->SetActive(true);
  // Awake belongs to the first activation alone: the second one brings OnEnable without it.
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesDescendantsInsideTheCall) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent->transform());
  GameObject* grandchild = GameObject::Create("g", child->transform());
  parent->AddComponent<Recorder>(&journal);
  grandchild->AddComponent<Recorder>(&journal);
  journal.clear();

  parent->SetActive(false);
  // The parent's hook comes first, and the grandchild is reached through a child that has no
  // recorder. The child's own flag stays true; only its state in the hierarchy changes.
  EXPECT_THAT(journal, ElementsAre("p.OnDisable", "g.OnDisable"));
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());

  // A child switched off on its own stays off when the parent comes back.
  child->SetActive(false);
  journal.clear();
  parent->SetActive(true);
  // The grandchild stays silent because the child above it is now off by its own flag.
  EXPECT_THAT(journal, ElementsAre("p.OnEnable"));
}

TEST_F(LifecycleTest, StartRunsOnceInTheFrameAfterActivation) {
  // Creates another object in the middle of the update phase, and the flag keeps that to a single
  // one. The new object has then missed the start phase of its first frame.
  class Spawner : public Component {
   public:
    explicit Spawner(std::vector<std::string>* j) : journal(j) {}
    std::vector<std::string>* journal;

   protected:
    void Update() override {
      if (!spawned) GameObject::Create("late")->AddComponent<Recorder>(journal);
      spawned = true;
    }
    bool spawned = false;
  };
  GameObject::Create("spawner")->AddComponent<Spawner>(&journal);
  RunFrames(1);
  EXPECT_THAT(journal, ElementsAre("late.Awake", "late.OnEnable"));  // no Update in its first frame
  journal.clear();
  RunFrames(1);
  // Start is made up for in the following frame and still comes before the first Update.
  EXPECT_THAT(journal, ElementsAre("late.Start", "late.Update", "late.LateUpdate"));

  // Disabling and enabling again never repeats Awake or Start.
  journal.clear();
  auto* rec = FindObjectOfType<Recorder>();
  rec->SetEnabled(false);
  rec->SetEnabled(true);
  RunFrames(1);
  EXPECT_THAT(journal, ElementsAre("late.OnDisable", "late.OnEnable", "late.Update", "late.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyMarksAtOnceAndFreesAtTheEndOfTheFrame) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent->transform());
  parent->AddComponent<Recorder>(&journal);
  // Refs instead of raw pointers, so the test can ask whether the objects are destroyed after the
  // parent has been.
  Ref<Recorder> childRec = child->AddComponent<Recorder>(&journal);
  Ref<GameObject> childRef = child;
  RunFrames(1);
  journal.clear();

  Object::Destroy(parent);
  EXPECT_FALSE(childRef.IsAlive());  // children go with their parent, at once
  EXPECT_TRUE(childRec.IsDestroyed());
  EXPECT_THAT(journal, IsEmpty());   // hooks wait for the end of the frame
  Object::Destroy(parent);           // twice does nothing

  RunFrames(1);
  // The parent's two hooks are finished before the child's begin, and the second Destroy call has
  // added no lines.
  EXPECT_THAT(journal, ElementsAre("p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"));
  EXPECT_TRUE(FindObjectsOfType<Recorder>().empty());
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0u);
}

TEST_F(LifecycleTest, ObjectDestroyedDuringUpdateGetsNoMoreCallsThatFrame) {
  // Destroys its victim from inside Update. While victim is unset it passes on whatever an empty
  // Ref gives, and Destroy has to accept that.
  class Killer : public Component {
   public:
    Ref<GameObject> victim;

   protected:
    void Update() override { Object::Destroy(victim.Get()); }
  };
  GameObject* killer = GameObject::Create("killer");
  GameObject* victim = GameObject::Create("victim");
  // The order of creation matters: the killer must update first, or the victim would already have
  // written its own Update line in the frame under test.
  auto* k = killer->AddComponent<Killer>();  // updates before the victim
  victim->AddComponent<Recorder>(&journal);
  journal.clear();
  // Gets the victim's Start out of the way while the killer still has no target, so that the next
  // frame tests the update hooks alone.
  RunFrames(1);
  k->victim = victim;
  journal.clear();
  RunFrames(1);
  // No Update or LateUpdate: the mark set by Destroy is respected within the same frame, and the
  // destroy phase then runs the two closing hooks.
  EXPECT_THAT(journal, ElementsAre("victim.OnDisable", "victim.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  GameObject* go = GameObject::Create("a");
  auto* rec = go->AddComponent<Recorder>(&journal);
  journal.clear();
  Object::Destroy(rec);
  // The component is hidden from lookups at once, before its hooks have run.
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  RunFrames(1);
  EXPECT_THAT(journal, ElementsAre("a.OnDisable", "a.OnDestroy"));
  EXPECT_TRUE(Ref<GameObject>(go).IsAlive());
  EXPECT_EQ(go->componentCount(), 1u);  // the transform
}

TEST_F(LifecycleTest, AnExceptionInAHookEndsOnlyThatCall) {
  class Thrower : public Component {
   protected:
    void Update() override { throw std::runtime_error("boom"); }
  };
  Log::SetStderrEnabled(false);
  Log::Capture capture;
  GameObject::Create("t")->AddComponent<Thrower>();
  GameObject::Create("r")->AddComponent<Recorder>(&journal);
  journal.clear();
  RunFrames(2);
  // The thrower was created first, so an exception that ended the whole phase would leave the
  // recorder without its Update. Two logged errors in two frames show that the thrower itself
  // stays enabled as well.
  EXPECT_THAT(journal, ElementsAre("r.Start", "r.Update", "r.LateUpdate", "r.Update", "r.LateUpdate"));
  EXPECT_EQ(capture.Count(Log::Level::Error, "boom"), 2);
}

TEST_F(LifecycleTest, InstantiateWakesTheTreeOnlyOnceItIsBuilt) {
  // A component that needs a sibling and a child in Awake, as templates often do.
  class NeedsChild : public Component {
   public:
    bool sawChild = false;

   protected:
    // Looks two levels down by path, so it finds the leaf only if the tree is complete when Awake
    // runs.
    void Awake() override { sawChild = transform()->Find("child/leaf") != nullptr; }
  };
  Prefab prefab("thing", [](GameObject& root) {
    // Added before the child exists. If Awake ran inside AddComponent, as it does on an active
    // object, sawChild would stay false.
    root.AddComponent<NeedsChild>();
    GameObject* child = GameObject::Create("child", root.transform());
    GameObject::Create("leaf", child->transform());
    root.SetName("renamed by the builder");
  });
  GameObject* parent = GameObject::Create("parent");
  GameObject* copy = Instantiate(prefab, parent->transform());
  ASSERT_NE(copy, nullptr);
  // The prefab's name is applied after the builder has run, so it wins over the SetName call in
  // there.
  EXPECT_EQ(copy->name(), "thing");
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  EXPECT_TRUE(copy->GetComponent<NeedsChild>()->sawChild);

  Log::SetStderrEnabled(false);
  Log::Capture capture;
  // An empty prefab gives a null result and one logged error, not an exception.
  EXPECT_EQ(Instantiate(Prefab{}), nullptr);
  EXPECT_EQ(capture.Count(Log::Level::Error), 1);
}

TEST_F(LifecycleTest, FindObjectsOfTypeKeepsCreationOrderAndSkipsInactiveAndDestroyed) {
  auto* a = GameObject::Create("a")->AddComponent<Recorder>(&journal);
  GameObject* off = GameObject::Create("off");
  off->AddComponent<Recorder>(&journal);
  off->SetActive(false);
  auto* b = GameObject::Create("b")->AddComponent<Recorder>(&journal);
  auto* gone = GameObject::Create("gone")->AddComponent<Recorder>(&journal);
  auto* c = GameObject::Create("c")->AddComponent<Recorder>(&journal);
  // Destroyed but not yet freed, as no frame runs in this test; the searches must skip it all the
  // same.
  Object::Destroy(gone->gameObject());
  EXPECT_THAT(FindObjectsOfType<Recorder>(), ElementsAre(a, b, c));
  // Passing true adds the inactive object but not the destroyed one: a, off, b and c make 4.
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 4u);
  EXPECT_EQ(GameObject::Find("off"), nullptr);
  EXPECT_EQ(GameObject::Find("b"), b->gameObject());
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveComponents) {
  GameObject::Create("a")->AddComponent<Recorder>(&journal);
  GameObject* off = GameObject::Create("off");
  off->AddComponent<Recorder>(&journal);
  off->SetActive(false);
  journal.clear();
  Application::SetPaused(true);
  // Setting the same value again sends nothing, so a single Pause is expected.
  Application::SetPaused(true);
  Application::SetPaused(false);
  EXPECT_THAT(journal, ElementsAre("a.Pause", "a.Resume"));
}

class ThrowsOnQuit final : public Component {
 protected:
  void OnApplicationQuit() override { throw std::runtime_error("no quit here"); }
};

// Components that are not active and enabled hear nothing; one that throws does not keep the
// others from hearing it; a second notice in the same run is not sent.
TEST_F(LifecycleTest, ApplicationQuitReachesEveryActiveComponentOnce) {
  GameObject::Create("a")->AddComponent<Recorder>(&journal);
  GameObject::Create("thrower")->AddComponent<ThrowsOnQuit>();
  GameObject* off = GameObject::Create("off");
  off->AddComponent<Recorder>(&journal);
  off->SetActive(false);
  // Its object stays active and only the component is disabled, which is enough to keep it from
  // hearing the notice.
  GameObject::Create("disabled")->AddComponent<Recorder>(&journal)->SetEnabled(false);
  GameObject* gone = GameObject::Create("gone");
  gone->AddComponent<Recorder>(&journal);
  GameObject* kept = GameObject::Create("kept");
  kept->AddComponent<Recorder>(&journal);
  // Keeping an object across scene loads must not take it out of reach of the quit notice.
  SceneManager::DontDestroyOnLoad(kept);
  Object::Destroy(gone);
  journal.clear();

  Application::NotifyQuit();
  Application::NotifyQuit();
  // The thrower was created between these two, so "kept.Quit" shows that its exception did not cut
  // the round short. The single pair shows that the second NotifyQuit sent nothing.
  EXPECT_THAT(journal, ElementsAre("a.Quit", "kept.Quit"));
}

} // namespace
} // namespace engine::testing
