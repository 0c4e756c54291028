/*
 * Builds the stage the way the app places it and checks two results that depend on how its
 * transforms are nested: where a lightning link lands on a scrolled board, and where a booster
 * stands while the shooter is moved away. Both tests register the sprite looks and effect prefabs,
 * place the effect pools and then the stage, and run one frame before reading the managers. The
 * log capture opened first lets them end by requiring that no error was logged on the way.
 */
#include <gtest/gtest.h>

#include "app/prefabs/effect_prefabs.hpp"
#include "app/prefabs/sprite_looks.hpp"
#include "app/scenes/stage_scene.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "engine/util/log.hpp"
#include "game/board/effects/thunder_manager.hpp"
#include "game/board/geometry/hex_grid.hpp"
#include "game/board/pools/effect_pools.hpp"
#include "game/play/controller/game_manager.hpp"
#include "game/play/props/gaming_prop_manager.hpp"
#include "tests/support/engine_test.hpp"

namespace app {
namespace {

using engine::Transform;
using engine::Vector3;
using Test_Version::_ThunderManager;

class StageSceneTest : public engine::testing::EngineTest {};

// The shipped segment, drawn by the manager the stage places, lies between the two cells of its
// link wherever the board has scrolled.
TEST_F(StageSceneTest, ALightningLinkSpansItsTwoCellsOnTheScrolledBoard) {
  engine::Log::Capture log;
  RegisterSpriteLooks();
  RegisterEffectPrefabs();
  PlaceEffectPools(engine::GameObject::Create("board pools")->transform());
  PlaceStage();
  RunFrames(1);

  _ThunderManager* manager = _ThunderManager::Instance();
  ASSERT_NE(manager, nullptr);
  Transform* content = manager->transform()->parent();
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->gameObject()->name(), "stage content");
  // The manager has to sit at its parent's origin, because cell positions local to the content are
  // handed to it below without conversion.
  EXPECT_EQ(manager->transform()->localPosition(), Vector3::zero());

  content->parent()->SetLocalPosition({0.0f, -6.3f, 0.0f});  // the stage scrolled down a window
  const Test_Version::HexGrid grid;
  int upRow = 0;
  int upCol = 0;
  // The neighbour's row and column come back through the last two arguments; it is the other end
  // of the link that starts at row 12, column 5.
  Test_Version::HexGrid::neighborRowColAt(0, 12, 5, upRow, upCol);
  const Vector3 from(grid.getBubbleLocalPosition(12, 5));
  const Vector3 to(grid.getBubbleLocalPosition(upRow, upCol));
  manager->AddThunderTrack(from);
  manager->AddThunderTrack(to);
  manager->CreateThunder(0, 0.0f);
  // After 0.2 s the segment must be there to measure; the further second below must be enough for
  // it to remove itself.
  RunSeconds(0.2);

  ASSERT_EQ(manager->transform()->childCount(), 1u);
  Transform* picture = manager->transform()->GetChild(0)->Find("segment");
  ASSERT_NE(picture, nullptr);
  // The midpoint is taken in world space through the content's transform, so the -6.3 scroll is
  // part of the expected value and a segment placed without it would miss the 0.02 tolerance.
  const Vector3 middle = (content->TransformPoint(from) + content->TransformPoint(to)) * 0.5f;
  EXPECT_LT(Vector3::Distance(picture->position(), middle), 0.02f);

  RunSeconds(1.0);
  EXPECT_EQ(manager->transform()->childCount(), 0u);
  EXPECT_EQ(log.Count(engine::Log::Level::Error), 0);
}

// A booster shown puts the shooter's bubbles and ring out of sight but leaves the shoot point,
// where every aim starts, and stands on it.
TEST_F(StageSceneTest, ABoosterStandsOnTheShootPointWhileTheShooterStepsAside) {
  engine::Log::Capture log;
  RegisterSpriteLooks();
  RegisterEffectPrefabs();
  PlaceEffectPools(engine::GameObject::Create("board pools")->transform());
  Test_Version::_GameManager* game = PlaceStage();
  RunFrames(1);

  auto* props = Test_Version::_GamingPropManager::Instance();
  ASSERT_NE(props, nullptr);
  EXPECT_EQ(props->gamingPropTable.getTable().size(), 4u);
  Transform* shootPoint = game->shootPoint.Get();
  Transform* others = props->others.Get();
  ASSERT_TRUE(shootPoint != nullptr && others != nullptr);
  ASSERT_NE(game->operationsCtrl->bubblesParent.Get(), nullptr);
  // The next two checks carry the test: the bubbles hang under `others`, which gets moved, while
  // the booster's holder hangs under the shoot point, which must not move.
  EXPECT_EQ(game->operationsCtrl->bubblesParent->parent(), others);
  EXPECT_EQ(props->propWarp->parent(), shootPoint);
  for (const auto& [type, prop] : props->gamingPropTable.getTable()) {
    EXPECT_FALSE(prop->gameObject()->activeSelf()) << static_cast<int>(type);
  }

  // Both positions are copied before the event, so they can be compared with the live transforms
  // afterwards.
  const Vector3 aimFrom = shootPoint->position();
  const Vector3 ring = others->Find("shooter ring")->position();
  game->onUseGamingProp.Raise(static_cast<int>(Test_Version::PropType::Bang));
  Test_Version::_GamingBaseController* bang = props->gamingPropTable.getTable().at(Test_Version::PropType::Bang).Get();
  EXPECT_TRUE(bang->gameObject()->activeInHierarchy());
  EXPECT_LT(Vector3::Distance(bang->transform()->position(), aimFrom), 1e-4f);
  EXPECT_EQ(shootPoint->position(), aimFrom);
  // The ring is hidden by moving it more than 1000 units up, not by switching it off.
  EXPECT_GT(others->Find("shooter ring")->position().y - ring.y, 1000.0f);

  // Raising 0 puts the booster away, and the ring must return to exactly its old place, with no
  // leftover offset.
  game->onUseGamingProp.Raise(0);
  EXPECT_EQ(others->Find("shooter ring")->position(), ring);
  EXPECT_FALSE(bang->gameObject()->activeSelf());
  EXPECT_EQ(log.Count(engine::Log::Level::Error), 0);
}

} // namespace
} // namespace app
