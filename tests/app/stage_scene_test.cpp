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
  EXPECT_EQ(manager->transform()->localPosition(), Vector3::zero());

  content->parent()->SetLocalPosition({0.0f, -6.3f, 0.0f});  // the stage scrolled down a window
  const Test_Version::HexGrid grid;
  int upRow = 0;
  int upCol = 0;
  Test_Version::HexGrid::neighborRowColAt(0, 12, 5, upRow, upCol);
  const Vector3 from(grid.getBubbleLocalPosition(12, 5));
  const Vector3 to(grid.getBubbleLocalPosition(upRow, upCol));
  manager->AddThunderTrack(from);
  manager->AddThunderTrack(to);
  manager->CreateThunder(0, 0.0f);
  RunSeconds(0.2);

  ASSERT_EQ(manager->transform()->childCount(), 1u);
  Transform* picture = manager->transform()->GetChild(0)->Find("segment");
  ASSERT_NE(picture, nullptr);
  const Vector3 middle = (content->TransformPoint(from) + content->TransformPoint(to)) * 0.5f;
  EXPECT_LT(Vector3::Distance(picture->position(), middle), 0.02f);

  RunSeconds(1.0);
  EXPECT_EQ(manager->transform()->childCount(), 0u);
  EXPECT_EQ(log.Count(engine::Log::Level::Error), 0);
}

} // namespace
} // namespace app
