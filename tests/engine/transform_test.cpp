/*
 * Builds small hierarchies of game objects, changes local values and compares what is read back
 * with values worked out by hand. World position, angles and scale are derived from a transform's
 * own local values and those of its parents, so several checks change a parent and then read the
 * child. The later tests cover parent links, sibling order, lookup by path, angle read-back and
 * the layout of a stretched rect.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {
namespace {

class TransformTest : public EngineTest {};

// Compares by component with a small tolerance, since rotation and scale leave rounding errors;
// both vectors are printed so that a failure in one axis still shows the whole point.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << actual << " vs " << expected;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << actual << " vs " << expected;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << actual << " vs " << expected;
}

TEST_F(TransformTest, WorldPointsFollowParentOffsetRotationAndScale) {
  Transform* parent = GameObject::Create("p")->transform();
  parent->SetLocalPosition({1, 2, 0});
  parent->SetLocalEulerAngles({0, 0, 90});
  parent->SetLocalScale({2, 2, 1});
  Transform* child = GameObject::Create("c", parent)->transform();
  child->SetLocalPosition({1, 0, 5});

  ExpectNear(child->position(), {1, 4, 5});  // (1,0) scaled to (2,0), turned to (0,2), offset
  ExpectNear(child->InverseTransformPoint(child->position()), {0, 0, 0});
  // The inverse undoes offset, turn and scale in that order: (1,4) less (1,2) is (0,2), turned
  // back (2,0), halved (1,0).
  ExpectNear(parent->InverseTransformPoint({1, 4, 5}), {1, 0, 5});
  EXPECT_NEAR(child->eulerAngles().z, 90.0f, 1e-3f);

  // Moving the parent moves the cached world position of the child.
  parent->SetLocalPosition({0, 0, 0});
  ExpectNear(child->position(), {0, 2, 5});
  child->SetPosition({3, 3, 0});
  ExpectNear(child->position(), {3, 3, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPositionOnlyWhenAsked) {
  Transform* a = GameObject::Create("a")->transform();
  a->SetLocalPosition({10, 0, 0});
  a->SetLocalScale({3, 3, 3});
  Transform* b = GameObject::Create("b")->transform();
  b->SetLocalPosition({0, 5, 0});
  Transform* item = GameObject::Create("item", a)->transform();
  item->SetLocalPosition({1, 1, 0});
  Vector3 world = item->position();

  // Keeping the world position (13,3,0) means rewriting the local values: b sits unscaled at
  // (0,5,0), so the local position becomes (13,-2,0) and the local scale 3.
  item->SetParent(b, true);
  ExpectNear(item->position(), world);
  ExpectNear(item->lossyScale(), {3, 3, 3});

  item->SetParent(a, false);
  ExpectNear(item->localPosition(), {13, -2, 0});  // what it had under b
  ExpectNear(item->localScale(), {3, 3, 3});

  ExpectNear(item->lossyScale(), {9, 9, 9});  // 3 under a, which scales by 3
  a->SetLocalScale({1, 2, 1});                 // the cached world scale follows its parents
  ExpectNear(item->lossyScale(), {3, 6, 3});

  item->SetParent(nullptr);
  EXPECT_EQ(item->parent(), nullptr);
  EXPECT_EQ(item->gameObject()->scene(), a->gameObject()->scene());
}

TEST_F(TransformTest, CannotBecomeItsOwnDescendant) {
  Log::SetStderrEnabled(false);
  Log::Capture capture;
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b", a)->transform();
  // b is already a child of a, so this link would close a loop; it is refused with one logged
  // error and both parents stay as they were.
  a->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
  EXPECT_EQ(capture.Count(Log::Level::Error), 1);
}

TEST_F(TransformTest, ChildrenInOrderByIndexAndSlashPath) {
  Transform* root = GameObject::Create("root")->transform();
  Transform* scaler = GameObject::Create("scaler", root)->transform();
  Transform* first = GameObject::Create("first", scaler)->transform();
  Transform* typeParent = GameObject::Create("type parent", scaler)->transform();
  EXPECT_EQ(root->Find("scaler/type parent"), typeParent);
  EXPECT_EQ(root->Find("scaler/missing"), nullptr);
  EXPECT_EQ(scaler->GetChild(0), first);

  typeParent->SetAsFirstSibling();
  EXPECT_EQ(scaler->GetChild(0), typeParent);
  EXPECT_EQ(first->GetSiblingIndex(), 1);
  first->SetSiblingIndex(0);
  EXPECT_EQ(scaler->GetChild(1), typeParent);
}

TEST_F(TransformTest, EulerAnglesReadBackAndTheYTurnMirrors) {
  Transform* t = GameObject::Create("t")->transform();
  // Local angles are kept as given, while the world angle comes from the rotation and drops whole
  // turns, so 370 reads back as 10.
  t->SetLocalEulerAngles({0, 0, 370});
  EXPECT_FLOAT_EQ(t->localEulerAngles().z, 370.0f);
  EXPECT_NEAR(t->eulerAngles().z, 10.0f, 1e-3f);

  t->SetLocalEulerAngles({0, 180, 0});
  ExpectNear(t->TransformPoint({1, 2, 0}), {-1, 2, 0});
}

TEST_F(TransformTest, RectOffsetsMoveEdgesAndStretchFollowsTheParent) {
  GameObject* canvas = GameObject::CreateUI("canvas");
  canvas->rectTransform()->SetSizeDelta({1080, 1920});
  GameObject* panel = GameObject::CreateUI("panel", canvas->transform());
  RectTransform* r = panel->rectTransform();
  r->SetAnchorMin({0, 0});
  r->SetAnchorMax({1, 1});
  // With the anchors at the parent's corners the size delta is added to the parent's size, so zero
  // gives the same width of 1080.
  r->SetSizeDelta({0, 0});
  EXPECT_FLOAT_EQ(r->rect().width, 1080.0f);

  r->SetOffsetMin({10, 20});
  // Offsets are measured from the anchored corners: the width is 1080 - 10 - 30 = 1040 and the
  // height 1920 - 20 - 40 = 1860.
  r->SetOffsetMax({-30, -40});
  EXPECT_FLOAT_EQ(r->rect().width, 1040.0f);
  EXPECT_FLOAT_EQ(r->rect().height, 1860.0f);
  EXPECT_EQ(r->offsetMin(), Vector2(10, 20));
  EXPECT_EQ(r->offsetMax(), Vector2(-30, -40));
}

} // namespace
} // namespace engine::testing
