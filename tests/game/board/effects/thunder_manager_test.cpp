#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/transform.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/math/vector.hpp"
#include "engine/time/time.hpp"
#include "game/board/effects/thunder_manager.hpp"
#include "game/board/geometry/hex_grid.hpp"
#include "game/board/pools/effect_pools.hpp"
#include "game/data/model/step_time_curve.hpp"
#include "tests/support/engine_test.hpp"

namespace board_test {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Test_Version::_ThunderManager;

constexpr float kRadius = Test_Version::HexGrid::_bubbleRadius;
constexpr double kFrame = engine::HeadlessBackend::kDefaultStep;

// A segment one neighbour distance long, reaching from its origin along +x; "tip" marks its far end.
engine::Prefab Segment() {
  return engine::Prefab("thunder chain", [](GameObject& root) {
    GameObject::Create("tip", root.transform())->transform()->SetLocalPosition({2.0f * kRadius, 0.0f, 0.0f});
  });
}

// A segment the first time it was seen drawn.
struct Seen {
  GameObject* segment = nullptr;
  double at = 0.0;
};

class ThunderManagerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* poolObject = GameObject::Create("ThunderChainPool");
    poolObject->SetActive(false);
    pool = poolObject->AddComponent<ThunderChainPool>();
    pool->poolPref = Segment();
    poolObject->SetActive(true);
    // The board's frame is moved and turned in the world; the chain must follow it.
    content = GameObject::Create("stage content")->transform();
    content->SetPosition({1.5f, -3.0f, 0.0f});
    content->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    manager = GameObject::Create("thunder manager", content)->AddComponent<_ThunderManager>();
    RunFrames(1);
  }

  // Frame by frame, the segments that appear under the manager and when.
  std::vector<Seen> Watch(double seconds) {
    std::vector<Seen> seen;
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int f = 0; f < frames; ++f) {
      RunFrames(1);
      for (Transform* child : manager->transform()->children()) {
        GameObject* segment = child->gameObject();
        if (!segment->activeSelf()) continue;
        bool known = false;
        for (const Seen& s : seen) known = known || s.segment == segment;
        if (!known) seen.push_back({segment, engine::Time::time()});
      }
    }
    return seen;
  }

  std::size_t Drawn() const {
    std::size_t drawn = 0;
    for (Transform* child : manager->transform()->children()) drawn += child->gameObject()->activeSelf() ? 1 : 0;
    return drawn;
  }

  ThunderChainPool* pool = nullptr;
  Transform* content = nullptr;
  _ThunderManager* manager = nullptr;
};

TEST(ThunderLinkRotationTest, TurnsTheSegmentsMinusXAlongTheLink) {
  struct Case {
    Vector3 direction;
    float degrees;
  };
  const Case cases[] = {
      {{1.0f, 0.0f, 0.0f}, 180.0f},    // opposite to left; y 0 takes the + sign
      {{0.0f, -1.0f, 0.0f}, 90.0f},    // down
      {{0.0f, 1.0f, 0.0f}, -90.0f},    // up
      {{-1.0f, 0.0f, 0.0f}, 0.0f},     // left
      {{-0.49f, 0.8487f, 0.0f}, -60.0f},  // up-left neighbour
      {{0.49f, 0.8487f, 0.0f}, -120.0f},  // up-right neighbour
      {{0.49f, -0.8487f, 0.0f}, 120.0f},  // down-right neighbour
      {{3.0f, -3.0f, 5.0f}, 135.0f},   // z plays no part, nor does the length
      {{0.0f, 0.0f, 0.0f}, 0.0f},      // no length
      {{1e-20f, 0.0f, 0.0f}, 0.0f},    // below 1e-15
  };
  for (const Case& c : cases) EXPECT_NEAR(_ThunderManager::LinkRotation(c.direction), c.degrees, 0.01f) << c.direction;
}

// A chain climbing up-left, up-right, then sideways, as level play's lightning path does.
TEST_F(ThunderManagerTest, EachLinkAppearsAtItsOwnTimeAtItsPointReachingBackToThePreviousOne) {
  const float dy = kRadius * 1.7320508f;
  const std::vector<Vector3> points = {
      {0.0f, -4.0f, 0.0f},
      {-kRadius, -4.0f + dy, 0.0f},
      {0.0f, -4.0f + 2.0f * dy, 0.0f},
      {2.0f * kRadius, -4.0f + 2.0f * dy, 0.0f},
  };
  for (const Vector3& p : points) manager->AddThunderTrack(p);
  const double start = engine::Time::time();
  manager->CreateThunder(0, 0.1f);
  EXPECT_TRUE(manager->trackPositions.empty()) << "drawing empties the queue at once";

  const std::vector<Seen> seen = Watch(0.6);
  ASSERT_EQ(seen.size(), 3u) << "one segment per link, none for the first point";
  const float rotations[] = {-60.0f, -120.0f, 180.0f};
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const double due = StepTimeCurve::GetStepTime(static_cast<float>(i + 1)) + 0.1;
    EXPECT_GE(seen[i].at - start, due - 1e-6) << "link " << i + 1;
    EXPECT_LT(seen[i].at - start, due + kFrame + 1e-6) << "link " << i + 1;
    Transform* t = seen[i].segment->transform();
    EXPECT_EQ(t->parent(), manager->transform());
    EXPECT_NEAR(Vector3::Distance(t->localPosition(), points[i + 1]), 0.0f, 1e-5f) << "link " << i + 1;
    EXPECT_NEAR(t->localEulerAngles().z, rotations[i], 0.01f) << "link " << i + 1;
    // In the world, wherever the board stands, the segment runs from its point back to the previous one.
    const Vector3 tip = t->Find("tip")->position();
    EXPECT_NEAR(Vector3::Distance(tip, content->TransformPoint(points[i])), 0.0f, 1e-4f) << "link " << i + 1;
  }
  // Close to the quoted times: 0.085, 0.153 and 0.211 s after the wave's delay.
  EXPECT_NEAR(seen[0].at - start, 0.185, kFrame);
  EXPECT_NEAR(seen[2].at - start, 0.311, kFrame);
}

TEST_F(ThunderManagerTest, SegmentsGoBackToThePoolOneSecondAfterTheirOwnAppearance) {
  const std::vector<Vector3> points = {{0, 0, 0}, {1, 0, 0}, {1, -1, 0}};
  for (const Vector3& p : points) manager->AddThunderTrack(p);
  manager->CreateThunder(0, 0.0f);
  const std::vector<Seen> seen = Watch(0.2);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[0].segment->transform()->localEulerAngles().z, 180.0f, 0.01f);
  EXPECT_NEAR(seen[1].segment->transform()->localEulerAngles().z, 90.0f, 0.01f);

  // The first leaves while the second is still shown.
  RunSeconds(seen[0].at + 1.0 + kFrame - engine::Time::time());
  EXPECT_FALSE(seen[0].segment->activeSelf());
  EXPECT_TRUE(seen[1].segment->activeSelf());
  EXPECT_EQ(seen[0].segment->transform()->parent(), pool->transform());
  RunSeconds(seen[1].at + 1.0 + kFrame - engine::Time::time());
  EXPECT_EQ(Drawn(), 0u);
  EXPECT_EQ(manager->transform()->childCount(), 0u);

  // A second chain reuses those copies.
  const std::size_t copies = pool->poolSet.size();
  for (const Vector3& p : points) manager->AddThunderTrack(p);
  manager->CreateThunder(0, 0.0f);
  EXPECT_EQ(Watch(0.2).size(), 2u);
  EXPECT_EQ(pool->poolSet.size(), copies);
}

TEST_F(ThunderManagerTest, TwoChainsAtOnceEachKeepTheirOwnTimes) {
  manager->AddThunderTrack({0, 0, 0});
  manager->AddThunderTrack({1, 0, 0});
  const double start = engine::Time::time();
  manager->CreateThunder(0, 0.0f);
  // Points left without a draw start the next chain: this one has three.
  manager->AddThunderTrack({5, 0, 0});
  manager->AddThunderTrack({5, 1, 0});
  manager->AddThunderTrack({5, 2, 0});
  manager->CreateThunder(3, 0.05f);

  const std::vector<Seen> seen = Watch(0.5);
  ASSERT_EQ(seen.size(), 3u);
  // A chain of two: one link after GetStepTime(1); the base step 3 chain after GetStepTime(4) and (5).
  const double due[] = {StepTimeCurve::GetStepTime(1.0f), StepTimeCurve::GetStepTime(4.0f) + 0.05,
                        StepTimeCurve::GetStepTime(5.0f) + 0.05};
  const Vector3 at[] = {{1, 0, 0}, {5, 1, 0}, {5, 2, 0}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_GE(seen[i].at - start, due[i] - 1e-6) << i;
    EXPECT_LT(seen[i].at - start, due[i] + kFrame + 1e-6) << i;
    EXPECT_EQ(seen[i].segment->transform()->localPosition(), at[i]) << i;
  }
  EXPECT_NEAR(due[1], 0.262 + 0.05, 1e-3);
}

TEST_F(ThunderManagerTest, NothingIsDrawnForAnEmptyOrOnePointChain) {
  manager->CreateThunder(0, 0.0f);
  EXPECT_FALSE(manager->isInit) << "no queue before the first point";

  manager->AddThunderTrack({2, 2, 0});
  EXPECT_TRUE(manager->isInit);
  manager->CreateThunder(0, 0.0f);
  EXPECT_TRUE(manager->trackPositions.empty());
  EXPECT_TRUE(Watch(0.5).empty());
  EXPECT_EQ(pool->poolSet.size(), 5u) << "no copy was taken";

  // The lone point did not stay to start the next chain.
  manager->AddThunderTrack({0, 0, 0});
  manager->AddThunderTrack({-1, 0, 0});
  manager->CreateThunder(0, 0.0f);
  const std::vector<Seen> seen = Watch(0.2);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].segment->transform()->localPosition(), Vector3(-1, 0, 0));
  EXPECT_NEAR(seen[0].segment->transform()->localEulerAngles().z, 0.0f, 0.01f);
}

// The board can go (a level left mid-chain) while links are still due.
TEST_F(ThunderManagerTest, LinksDueAfterTheBoardIsGoneDrawNothing) {
  for (const Vector3& p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{2, 0, 0}}) manager->AddThunderTrack(p);
  manager->CreateThunder(0, 0.0f);
  RunSeconds(0.1);
  ASSERT_EQ(Drawn(), 1u);
  engine::Object::Destroy(content->gameObject());
  RunSeconds(1.5);
  for (const auto& copy : pool->poolSet) {
    if (copy.IsAlive()) {
      EXPECT_FALSE(copy.Get()->activeSelf());
    }
  }
  EXPECT_EQ(pool->transform()->childCount(), pool->poolSet.size() - 1) << "only the drawn one went with the board";
}

} // namespace
} // namespace board_test
