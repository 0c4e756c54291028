/*
 * Checks how a line renderer thins out its points, guards its indexes and places points in the
 * world. The fixture gives each test a fresh renderer on its own object; the tests put points in,
 * call an operation and read the result back. The simplify cases share one renderer, so they rely
 * on SetPositions replacing what the case before left.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/util/log.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAreArray;

class LineRendererTest : public EngineTest {
 protected:
  LineRenderer* line = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    line = GameObject::Create("aim line")->AddComponent<LineRenderer>();
  }
};

TEST_F(LineRendererTest, SimplifyKeepsOnlyPointsFartherThanTheToleranceFromTheKeptLine) {
  struct Case {
    std::string name;
    std::vector<Vector3> points;
    float tolerance;
    std::vector<Vector3> kept;
  };
  // The coarse case in numbers: the apex (3, 3) splits the line first, then (2, 0) lies about 1.41
  // from the chord to the apex and is kept. Against the new chord from (0, 0) to (2, 0), the point
  // (1, 0.2) is just 0.2 away, under the tolerance of 0.5, so it goes.
  const std::vector<Case> cases = {
      {"straight run", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 0.01f, {{0, 0}, {4, 0}}},
      {"slight wobble", {{0, 0}, {1, 0.05f}, {2, -0.05f}, {3, 0.05f}, {4, 0}}, 0.1f, {{0, 0}, {4, 0}}},
      {"one corner", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}, 0.01f, {{0, 0}, {2, 0}, {2, 2}}},
      // The apex is kept first; the small kink near the start only shows against the
      // shorter chords that splitting at the apex makes.
      {"nested detail",
       {{0, 0}, {1, 0.2f}, {2, 0}, {3, 3}, {4, 0}},
       0.1f,
       {{0, 0}, {1, 0.2f}, {2, 0}, {3, 3}, {4, 0}}},
      {"too coarse for the detail",
       {{0, 0}, {1, 0.2f}, {2, 0}, {3, 3}, {4, 0}},
       0.5f,
       {{0, 0}, {2, 0}, {3, 3}, {4, 0}}},
      // A closed path: the chord has no length, so distances are measured from its end.
      {"closed loop", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 0.1f, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}},
      {"depth counts", {{0, 0, 0}, {1, 0, 2}, {2, 0, 0}}, 0.5f, {{0, 0, 0}, {1, 0, 2}, {2, 0, 0}}},
      {"two points", {{0, 0}, {5, 5}}, 100.0f, {{0, 0}, {5, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    line->SetPositions(c.points);
    line->Simplify(c.tolerance);
    EXPECT_THAT(line->positions(), ElementsAreArray(c.kept));
  }
}

TEST_F(LineRendererTest, PointsOutOfRangeAreRefusedWithAnErrorLine) {
  Log::SetStderrEnabled(false);
  Log::Capture capture;
  line->SetPositionCount(2);
  line->SetPosition(1, {3, 4, 0});
  line->SetPosition(2, {9, 9, 9});
  // Point 0 was never set, so it shows that SetPositionCount fills new points with zeros; the
  // refused index 2 did not grow the list.
  EXPECT_THAT(line->positions(), ElementsAreArray(std::vector<Vector3>{{0, 0, 0}, {3, 4, 0}}));
  EXPECT_EQ(line->GetPosition(5), Vector3{});
  // One error comes from SetPosition(2) and one from GetPosition(5), which still answers with a
  // zero point.
  EXPECT_EQ(capture.Count(Log::Level::Error, "out of range"), 2);
}

TEST_F(LineRendererTest, LocalPointsFollowTheObject) {
  line->transform()->SetPosition({10, 0, 0});
  line->SetPositions({{1, 2, 0}});
  EXPECT_EQ(line->WorldPosition(0), (Vector3{1, 2, 0}));
  line->SetUseWorldSpace(false);
  // With world space off, the object's position is added: 10 + 1 gives 11 on x.
  EXPECT_EQ(line->WorldPosition(0), (Vector3{11, 2, 0}));
}

} // namespace
} // namespace engine::testing
