/*
 * Builds small scenes of circle, box and edge colliders, runs ray and overlap queries on them, and
 * checks the answers against distances worked out by hand. The fixture's helpers create the
 * objects, and its name helpers turn query results into strings, so one comparison checks both
 * which colliders answered and in what order. The start-in-colliders switch and the defined layers
 * are process-wide: a test that changes them affects its later queries until ResetProcessState
 * puts them back. Tests on reflection feed one hit's point and normal into the next ray, so
 * rounding carries over from leg to leg.
 */
#include "engine/physics2d/physics_2d.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics2d/box_collider_2d.hpp"
#include "engine/physics2d/circle_collider_2d.hpp"
#include "engine/physics2d/edge_collider_2d.hpp"
#include "engine/physics2d/layer_mask.hpp"
#include "engine/physics2d/layers.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

constexpr float kEps = 1e-4f;
const float kRoot2 = std::sqrt(2.0f);

// Removes twice the part of d that runs along n, so n must have unit length. With d = (0.707,
// 0.707) and n = (-1, 0) the dot product is -0.707 and the result is (-0.707, 0.707): x flips and
// y stays.
Vector2 Reflect(Vector2 d, Vector2 n) { return d - n * (2.0f * Vector2::Dot(d, n)); }

class Physics2DTest : public EngineTest {
 protected:
  // The radius is in local units; scale from a parent comes in later, through worldRadius. The
  // collider is returned, and tests reach its object through gameObject().
  static CircleCollider2D* Circle(const std::string& name, Vector2 at, float radius, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(at);
    auto* c = go->AddComponent<CircleCollider2D>();
    c->SetRadius(radius);
    return c;
  }
  // Size is the full width and height: a box at x = 5.5 with width 1 has its left face at x = 5.
  // Degrees turn it about z, the only axis that matters to 2D queries.
  static BoxCollider2D* Box(const std::string& name, Vector2 at, Vector2 size, float degrees = 0.0f) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->transform()->SetLocalEulerAngles({0.0f, 0.0f, degrees});
    auto* b = go->AddComponent<BoxCollider2D>();
    b->SetSize(size);
    return b;
  }
  // The object is left where Create puts it, so the tests can read the points as world
  // coordinates.
  static EdgeCollider2D* Edge(const std::string& name, std::vector<Vector2> points) {
    auto* e = GameObject::Create(name)->AddComponent<EdgeCollider2D>();
    e->SetPoints(std::move(points));
    return e;
  }
  // Checks the hit before following its collider, so a miss gives a readable name in the failure
  // text. No test object may be called "miss".
  static std::string NameOf(const RaycastHit2D& hit) { return hit ? hit.collider->gameObject()->name() : "miss"; }
  // Keeps the order of the hits, which lets ElementsAre check sorting as well as content.
  static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(NameOf(h));
    return out;
  }
  static std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
    std::vector<std::string> out;
    for (const Collider2D* c : colliders) out.push_back(c->gameObject()->name());
    return out;
  }
};

TEST_F(Physics2DTest, OriginInsideACircleHitsAtZeroOnlyWhileTheSwitchIsOn) {
  Circle("around", {0.0f, 0.0f}, 1.0f);
  Circle("ahead", {5.0f, 0.0f}, 1.0f);

  ASSERT_TRUE(Physics2D::queriesStartInColliders());
  // The direction has length 2 on purpose: distances must come out in world units whatever its
  // length.
  RaycastHit2D hit = Physics2D::Raycast({0.2f, 0.0f}, {2.0f, 0.0f});
  EXPECT_EQ(NameOf(hit), "around");
  EXPECT_FLOAT_EQ(hit.distance, 0.0f);
  EXPECT_EQ(hit.point, (Vector2{0.2f, 0.0f}));
  // For a start inside, the normal is the reversed ray direction. A radial normal at (0.2, 0)
  // would be (1, 0) instead.
  EXPECT_EQ(hit.normal, (Vector2{-1.0f, 0.0f}));

  Physics2D::SetQueriesStartInColliders(false);
  hit = Physics2D::Raycast({0.2f, 0.0f}, {2.0f, 0.0f});
  EXPECT_EQ(NameOf(hit), "ahead");
  // The left rim of "ahead" is at 5 - 1 = 4, and 4 - 0.2 = 3.8. Measured in lengths of the given
  // direction it would be 1.9.
  EXPECT_NEAR(hit.distance, 3.8f, kEps);
  EXPECT_NEAR(hit.point.x, 4.0f, kEps);
  EXPECT_EQ(hit.normal, (Vector2{-1.0f, 0.0f}));

  ResetProcessState();
  EXPECT_TRUE(Physics2D::queriesStartInColliders());
}

TEST_F(Physics2DTest, CircleHitCarriesTheRadialNormalAndScaledRadius) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetLocalScale({1.0f, 3.0f, 1.0f});
  CircleCollider2D* c = Circle("bubble", {4.0f, 0.0f}, 0.5f, parent->transform());
  EXPECT_FLOAT_EQ(c->worldRadius(), 1.5f);  // the larger of the two scales

  RaycastHit2D hit = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f);
  EXPECT_NEAR(hit.distance, 2.5f, kEps);
  // Fraction is distance over cast length: 2.5 / 10.
  EXPECT_NEAR(hit.fraction, 0.25f, kEps);

  // Off-centre: the normal points from the centre through the hit point.
  hit = Physics2D::Raycast({0.0f, 0.9f}, {1.0f, 0.0f});
  ASSERT_TRUE(hit);
  // Dividing by the world radius gives the vector from centre to hit point unit length, so it
  // compares directly with the normal.
  Vector2 expected = (hit.point - Vector2{4.0f, 0.0f}) / 1.5f;
  EXPECT_NEAR(hit.normal.x, expected.x, kEps);
  EXPECT_NEAR(hit.normal.y, expected.y, kEps);
  EXPECT_NEAR(hit.point.y, 0.9f, kEps);
  // At height 0.9 half the chord is sqrt(2.25 - 0.81) = 1.2, so the ray enters at x = 2.8.
  EXPECT_NEAR(hit.point.x, 4.0f - std::sqrt(1.5f * 1.5f - 0.81f), kEps);
  EXPECT_FLOAT_EQ(hit.fraction, 0.0f);  // unbounded cast
}

TEST_F(Physics2DTest, ReflectedRayOffAWallBoxDoesNotHitTheSameWallAgain) {
  // The inner faces lie at x = 5 and x = -5, and the walls span y from -40 to 40, so all three
  // hits below fall on a face and not past an end.
  Box("right wall", {5.5f, 0.0f}, {1.0f, 80.0f});
  Box("left wall", {-5.5f, 0.0f}, {1.0f, 80.0f});

  RaycastHit2D first = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 1.0f});
  ASSERT_EQ(NameOf(first), "right wall");
  EXPECT_NEAR(first.point.x, 5.0f, kEps);
  EXPECT_NEAR(first.point.y, 5.0f, kEps);
  EXPECT_NEAR(first.distance, 5.0f * kRoot2, kEps);
  EXPECT_NEAR(first.normal.x, -1.0f, kEps);
  EXPECT_NEAR(first.normal.y, 0.0f, kEps);

  // Normalized first, so the reflected direction also has unit length: about (-0.707, 0.707).
  const Vector2 bounced = Reflect(Vector2{1.0f, 1.0f}.normalized(), first.normal);
  // With the switch on, the wall the ray starts on answers at once: the reason for the switch.
  EXPECT_EQ(NameOf(Physics2D::Raycast(first.point, bounced)), "right wall");

  Physics2D::SetQueriesStartInColliders(false);
  RaycastHit2D second = Physics2D::Raycast(first.point, bounced);
  ASSERT_EQ(NameOf(second), "left wall");
  EXPECT_NEAR(second.point.x, -5.0f, kEps);
  // From (5, 5) the ray goes 10 left and 10 up, a path of 10 * sqrt(2).
  EXPECT_NEAR(second.point.y, 15.0f, kEps);
  EXPECT_NEAR(second.normal.x, 1.0f, kEps);
  EXPECT_NEAR(second.distance, 10.0f * kRoot2, 1e-3f);

  // And the bounce back from there heads to the right wall again, not the left one.
  RaycastHit2D third = Physics2D::Raycast(second.point, Reflect(bounced, second.normal));
  EXPECT_EQ(NameOf(third), "right wall");
  // Another 10 up from 15. The tolerance is looser because this leg starts from two earlier
  // rounded results.
  EXPECT_NEAR(third.point.y, 25.0f, 1e-3f);
}

TEST_F(Physics2DTest, BoxTurnsWithItsZRotation) {
  Box("diamond", {5.0f, 0.0f}, {2.0f, 2.0f}, 45.0f);
  // The upper-left face runs from (5 - sqrt2, 0) to (5, sqrt2).
  RaycastHit2D hit = Physics2D::Raycast({0.0f, 0.5f}, {1.0f, 0.0f});
  ASSERT_TRUE(hit);
  // The face climbs at 45 degrees, so at y = 0.5 it lies 0.5 to the right of the corner at 5 -
  // sqrt2, near x = 4.086.
  EXPECT_NEAR(hit.point.x, 5.0f - kRoot2 + 0.5f, kEps);
  EXPECT_NEAR(hit.normal.x, -1.0f / kRoot2, kEps);
  EXPECT_NEAR(hit.normal.y, 1.0f / kRoot2, kEps);

  // Unturned, the same ray meets the flat left face.
  Box("square", {5.0f, 10.0f}, {2.0f, 2.0f});
  // At y = 10.5 the ray passes far above the diamond, whose top is at sqrt2, so the first box can
  // stay in the scene.
  hit = Physics2D::Raycast({0.0f, 10.5f}, {1.0f, 0.0f});
  EXPECT_EQ(NameOf(hit), "square");
  EXPECT_NEAR(hit.point.x, 4.0f, kEps);
  EXPECT_EQ(hit.normal, (Vector2{-1.0f, 0.0f}));
}

TEST_F(Physics2DTest, NearestWinsAndRaycastAllSortsByDistanceWithinTheLength) {
  // Created far to near, so creation order and distance order disagree.
  Circle("far", {9.0f, 0.0f}, 0.5f);
  Box("middle", {6.0f, 0.0f}, {1.0f, 1.0f});
  Circle("near", {3.0f, 0.0f}, 0.5f);
  // Covers y from 3.5 to 4.5, so rays along y = 0 never touch it.
  Circle("aside", {3.0f, 4.0f}, 0.5f);

  EXPECT_EQ(NameOf(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f})), "near");
  EXPECT_THAT(Names(Physics2D::RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f})), ElementsAre("near", "middle", "far"));
  // The near surfaces are at 2.5, 5.5 and 8.5, so a length of 6 keeps the first two.
  EXPECT_THAT(Names(Physics2D::RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, 6.0f)), ElementsAre("near", "middle"));
  EXPECT_EQ(NameOf(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 2.0f)), "miss");
  // Backwards: nothing behind the origin.
  EXPECT_EQ(NameOf(Physics2D::Raycast({0.0f, 0.0f}, {-1.0f, 0.0f})), "miss");
}

TEST_F(Physics2DTest, MissAndDegenerateRaysHaveADefinedEmptyResult) {
  // Three of the rays below start inside this circle, where a valid ray would hit at once. Their
  // empty result must therefore come from the bad input and not from an empty scene.
  Circle("around", {0.0f, 0.0f}, 1.0f);
  // In order: no direction, a plain miss, a negative length and a length that is not a number.
  for (RaycastHit2D hit : {Physics2D::Raycast({0.0f, 0.0f}, {0.0f, 0.0f}),
                           Physics2D::Raycast({5.0f, 5.0f}, {1.0f, 0.0f}),
                           Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, -1.0f),
                           Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, std::nanf(""))}) {
    EXPECT_FALSE(hit);
    EXPECT_TRUE(hit.collider.empty());
    // A start inside a collider also gives distance 0, so callers must test the hit itself and not
    // its distance.
    EXPECT_FLOAT_EQ(hit.distance, 0.0f);
  }
  EXPECT_TRUE(Physics2D::RaycastAll({0.0f, 0.0f}, {0.0f, 0.0f}).empty());
}

TEST_F(Physics2DTest, LayerMasksByNameAndTheGameLayerOnlyOnceDefined) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("Bubble"), -1);
  // An unknown name gives -1 as a layer but 0 as a mask, so it selects nothing and is never used
  // as a shift count.
  EXPECT_EQ(LayerMask::GetMask("Bubble"), 0);

  Layers::Define(8, "Bubble");
  Layers::Define(31, "Top");
  EXPECT_EQ(LayerMask::NameToLayer("Bubble"), 8);
  EXPECT_EQ(LayerMask::LayerToName(8), "Bubble");
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  // The unknown name adds no bit: 256 + 32 = 288.
  EXPECT_EQ(LayerMask::GetMask("Bubble", "UI", "nothing"), (1 << 8) | (1 << 5));
  // Bit 31 is the sign bit of an int, hence the comparison as unsigned.
  EXPECT_EQ(static_cast<unsigned>(LayerMask::GetMask("Top")), 1u << 31);

  Log::SetStderrEnabled(false);
  Log::Capture capture;
  // A mask has bits 0 to 31, so layer 32 is refused with one error and the name stays undefined.
  Layers::Define(32, "Beyond");
  EXPECT_EQ(capture.Count(Log::Level::Error, "Beyond"), 1);
  EXPECT_EQ(LayerMask::NameToLayer("Beyond"), -1);

  // Stays on layer 0 despite its name: masks go by layer, not by object name.
  Circle("wall bubble", {3.0f, 0.0f}, 0.5f);
  CircleCollider2D* bubble = Circle("bubble", {6.0f, 0.0f}, 0.5f);
  bubble->gameObject()->SetLayer(LayerMask::NameToLayer("Bubble"));
  CircleCollider2D* top = Circle("top", {9.0f, 0.0f}, 0.5f);
  top->gameObject()->SetLayer(31);

  EXPECT_EQ(NameOf(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f})), "wall bubble");
  // The nearer "wall bubble" is filtered out before the nearest hit is chosen, so it does not
  // block the ray.
  EXPECT_EQ(NameOf(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, Physics2D::kInfinity, LayerMask::GetMask("Bubble"))),
            "bubble");
  // Inverting the mask clears bit 0 alone, which leaves layers 8 and 31 selected.
  EXPECT_THAT(Names(Physics2D::RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, Physics2D::kInfinity, ~LayerMask::GetMask("Default"))),
              ElementsAre("bubble", "top"));
  EXPECT_EQ(NameOf(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, Physics2D::kInfinity, 0)), "miss");

  // Drops the layers defined here but keeps the built-in ones.
  ResetProcessState();
  EXPECT_EQ(LayerMask::NameToLayer("Bubble"), -1);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
}

TEST_F(Physics2DTest, DisabledInactiveAndDestroyedCollidersAreSkipped) {
  CircleCollider2D* disabled = Circle("disabled", {2.0f, 0.0f}, 0.5f);
  CircleCollider2D* inactive = Circle("inactive child", {4.0f, 0.0f}, 0.5f);
  GameObject* holder = GameObject::Create("holder");
  // This collider is switched off through its parent; its own flags are not touched.
  inactive->transform()->SetParent(holder->transform());
  CircleCollider2D* destroyed = Circle("destroyed", {6.0f, 0.0f}, 0.5f);
  Circle("live", {8.0f, 0.0f}, 0.5f);

  disabled->SetEnabled(false);
  holder->SetActive(false);
  Object::Destroy(destroyed->gameObject());  // still in memory until the frame ends

  EXPECT_EQ(NameOf(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f})), "live");
  EXPECT_THAT(Names(Physics2D::RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f})), ElementsAre("live"));
  // The query circle covers x from -5 to 15, so all four colliders would answer if they were not
  // skipped.
  EXPECT_THAT(Names(Physics2D::OverlapCircleAll({5.0f, 0.0f}, 10.0f)), ElementsAre("live"));
  EXPECT_EQ(Physics2D::OverlapPoint({2.0f, 0.0f}), nullptr);

  RunFrames(1);
  disabled->SetEnabled(true);
  holder->SetActive(true);
  // Enabling brings the first two back in distance order, while the destroyed one stays gone after
  // the frame.
  EXPECT_THAT(Names(Physics2D::RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f})), ElementsAre("disabled", "inactive child", "live"));
}

TEST_F(Physics2DTest, QueriesReadTheTransformAsItStandsNow) {
  GameObject* stage = GameObject::Create("stage");
  CircleCollider2D* bubble = Circle("bubble", {0.0f, 5.0f}, 0.5f, stage->transform());
  bubble->gameObject()->SetTag("Placeable");

  RaycastHit2D hit = Physics2D::Raycast({0.0f, 0.0f}, {0.0f, 1.0f});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, 4.5f, kEps);
  EXPECT_TRUE(hit.collider->CompareTag("Placeable"));

  stage->transform()->SetPosition({0.0f, -2.0f, 0.0f});  // the stage scrolls down
  hit = Physics2D::Raycast({0.0f, 0.0f}, {0.0f, 1.0f});
  // No frame runs between the move and the query, so a position cached per frame would fail here.
  // The centre is now at 5 - 2 = 3, less the radius 0.5.
  EXPECT_NEAR(hit.distance, 2.5f, kEps);
  bubble->SetOffset({1.0f, 0.0f});  // local offset moves with the object
  // The centre is now (0, 3) plus the offset (1, 0). The old centre is 1 away, outside the radius
  // of 0.5.
  EXPECT_EQ(Physics2D::OverlapPoint({1.0f, 3.0f}), bubble);
  EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 3.0f}), nullptr);
}

TEST_F(Physics2DTest, EdgeWallsFaceTheRayFromEitherSide) {
  // A strip along y = 4 seen from below and from above, and a two-segment side wall.
  Edge("ceiling", {{-10.0f, 4.0f}, {10.0f, 4.0f}});
  Edge("side", {{6.0f, -10.0f}, {6.0f, 0.0f}, {6.0f, 3.0f}});

  RaycastHit2D hit = Physics2D::Raycast({0.0f, 0.0f}, {0.0f, 1.0f});
  EXPECT_EQ(NameOf(hit), "ceiling");
  // The normal turns against the ray: down when seen from below, up when seen from above.
  EXPECT_NEAR(hit.normal.y, -1.0f, kEps);
  hit = Physics2D::Raycast({0.0f, 8.0f}, {0.0f, -1.0f});
  EXPECT_NEAR(hit.normal.y, 1.0f, kEps);

  // Straight through the joint of the side wall's two segments.
  hit = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f});
  EXPECT_EQ(NameOf(hit), "side");
  // The ray crosses at (6, 0), an end point of both segments, so neither may leave a gap there.
  EXPECT_NEAR(hit.point.x, 6.0f, kEps);
  EXPECT_NEAR(hit.normal.x, -1.0f, kEps);
}

TEST_F(Physics2DTest, RaysBouncingBetweenEdgeWallsNeverMeetTheWallTheyLeave) {
  // Zero-thickness walls: a hit point lies on one only up to rounding, so each bounce must
  // recognise the wall it starts on. Odd coordinates keep the rounding honest.
  Edge("right", {{6.3f, -10.0f}, {6.3f, 30.0f}});
  // Slanted, so its normal is not along an axis and each bounce changes the angle.
  Edge("left", {{-7.1f, -10.0f}, {-5.3f, 30.0f}});
  Physics2D::SetQueriesStartInColliders(false);
  for (int i = 1; i <= 60; ++i) {
    SCOPED_TRACE(i);
    // Runs from 0.013 to 0.78 radians, just under 45 degrees, so each first ray heads right and
    // slightly up.
    const float angle = 0.013f * static_cast<float>(i);
    Vector2 dir{std::cos(angle), std::sin(angle)};
    RaycastHit2D hit = Physics2D::Raycast({0.1f, 0.07f}, dir);
    ASSERT_EQ(NameOf(hit), "right");
    for (const char* expected : {"left", "right", "left"}) {
      if (hit.point.y > 15.0f) break;  // the walls end at 30
      dir = Reflect(dir, hit.normal);
      RaycastHit2D next = Physics2D::Raycast(hit.point, dir);
      ASSERT_EQ(NameOf(next), expected);
      // The walls are more than 11 apart, so a short distance would mean the ray met the wall it
      // had just left.
      ASSERT_GT(next.distance, 1.0f);
      hit = next;
    }
  }
}

TEST_F(Physics2DTest, OverlapQueriesCoverEveryShapeInCreationOrder) {
  Circle("circle", {0.0f, 0.0f}, 1.0f);
  Box("box", {3.0f, 0.0f}, {2.0f, 2.0f});
  Edge("edge", {{0.0f, 3.0f}, {4.0f, 3.0f}});

  // The circle's centre is 2.12 away, within 1.5 + 1, the box corner (2, 1) is 0.71 away, and the
  // edge is exactly 1.5 away. The circle comes first although the box is nearer, because the order
  // is by creation.
  EXPECT_THAT(Names(Physics2D::OverlapCircleAll({1.5f, 1.5f}, 1.5f)), ElementsAre("circle", "box", "edge"));
  // With radius 1 the circle would need 2.12 <= 2 and the edge 1.5 <= 1, so only the box is left.
  EXPECT_THAT(Names(Physics2D::OverlapCircleAll({1.5f, 1.5f}, 1.0f)), ElementsAre("box"));
  EXPECT_EQ(Physics2D::OverlapCircle({-5.0f, 0.0f}, 1.0f), nullptr);
  // Touching counts: a box corner, a circle's rim.
  EXPECT_THAT(Names(Physics2D::OverlapCircleAll({5.0f, 1.0f}, 1.0f)), ElementsAre("box"));
  // The centres are 2 apart, exactly the sum of the two radii.
  EXPECT_THAT(Names(Physics2D::OverlapCircleAll({0.0f, -2.0f}, 1.0f)), ElementsAre("circle"));
  EXPECT_THAT(Names(Physics2D::OverlapPointAll({1.0f, 0.0f})), ElementsAre("circle"));
  EXPECT_THAT(Names(Physics2D::OverlapPointAll({2.0f, 1.0f})), ElementsAre("box"));
  // One unit above the box and one below the edge.
  EXPECT_EQ(Physics2D::OverlapPoint({2.0f, 2.0f}), nullptr);
}

} // namespace
} // namespace engine::testing
