/*
 * Stores local position, rotation and scale, and derives world values from them on demand. Setters
 * mark the transform and its whole subtree dirty; the next read of position(), rotation() or
 * lossyScale() refreshes all three cached values, going up through the parents as needed. The
 * hierarchy itself lives in the game objects' parent and child lists, which this code reads and
 * reorders, while SetParent leaves the move between lists to the World. RectTransform adds a
 * rectangle computed from anchors, pivot and size.
 */
#include "engine/core/transform.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

// A zero scale has no inverse; answering 0 keeps infinities and NaN out of the local values.
float SafeInverse(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }

Vector3 InverseScale(Vector3 v, Vector3 scale) {
  return {v.x * SafeInverse(scale.x), v.y * SafeInverse(scale.y), v.z * SafeInverse(scale.z)};
}

} // namespace

Transform::Transform() = default;

Transform* Transform::parent() const {
  GameObject* p = gameObject()->parent_;
  return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* self = gameObject();
  GameObject* target = newParent ? newParent->gameObject() : nullptr;
  if (target == self->parent_) return;
  // Walks up from the new parent. Meeting this object on the way would close a loop, and the
  // upward walks elsewhere would not end.
  for (const GameObject* g = target; g != nullptr; g = g->parent_) {
    if (g == self) {
      Log::Error("Can't make '" + self->name() + "' a child of itself or of its own descendant");
      return;
    }
  }
  // Read before the move, while the parent chain is still the old one.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();

  World::Get().Reparent(self, target, self->scene());

  if (worldPositionStays) {
    Transform* p = parent();
    if (p != nullptr) {
      // Under an unrotated parent at x 10 with scale 2, a world x of 14 becomes local 2.
      localPosition_ = p->InverseTransformPoint(worldPos);
      localRotation_ = (p->rotation().inverse() * worldRot).normalized();
      localScale_ = InverseScale(worldScale, p->lossyScale());
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
    localEuler_ = localRotation_.eulerAngles();
  }
  // Needed even when the local values are kept, since the same local values mean another place
  // under a new parent.
  MarkDirty();
  World::Get().RefreshHierarchy(self);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent() != nullptr) t = t->parent();
  return const_cast<Transform*>(t);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t != nullptr; t = t->parent()) {
    if (t == other) return true;
  }
  return false;
}

std::size_t Transform::childCount() const { return gameObject()->children_.size(); }

Transform* Transform::GetChild(std::size_t index) const {
  const auto& children = gameObject()->children_;
  if (index >= children.size()) {
    Log::Error("Transform child out of bounds: " + std::to_string(index) + " of " + gameObject()->name());
    return nullptr;
  }
  return children[index]->transform();
}

std::vector<Transform*> Transform::children() const {
  std::vector<Transform*> out;
  for (const auto& child : gameObject()->children_) out.push_back(child->transform());
  return out;
}

// Takes one name per round: "a/b" looks for "a" among the children, then for "b" below it. The
// first live child with the name is taken, with no return to a later sibling of the same name. An
// empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& child : current->gameObject()->children_) {
      if (!child->IsDestroyed() && child->name() == part) {
        next = child->transform();
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

// Roots have no parent list, so their siblings are the root objects of the scene.
std::vector<std::unique_ptr<GameObject>>& Transform::SiblingList() const {
  GameObject* self = gameObject();
  if (self->parent_ != nullptr) return self->parent_->children_;
  return self->scene()->roots_;
}

int Transform::GetSiblingIndex() const {
  auto& list = SiblingList();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == gameObject()) return static_cast<int>(i);
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto& list = SiblingList();
  int from = GetSiblingIndex();
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  // Moved out first, or the erase would destroy the object. The target index applies to the
  // shortened list: in A B C D, moving A to 2 leaves B C D and then gives B C A D.
  auto moved = std::move(list[static_cast<std::size_t>(from)]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(moved));
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1);
}

void Transform::SetLocalPosition(Vector3 position) {
  localPosition_ = position;
  MarkDirty();
}

// Refreshes position, rotation and scale together, because they share one dirty flag. Asking the
// parent for its rotation refreshes the parent's cache first, and so on up to the root.
Vector3 Transform::position() const {
  if (dirty_) {
    Transform* p = parent();
    worldPosition_ = p ? p->TransformPoint(localPosition_) : localPosition_;
    worldRotation_ = p ? (p->rotation() * localRotation_).normalized() : localRotation_;
    worldScale_ = p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
    dirty_ = false;
  }
  return worldPosition_;
}

void Transform::SetPosition(Vector3 world) {
  Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetLocalRotation(Quaternion rotation) {
  localRotation_ = rotation.normalized();
  localEuler_ = localRotation_.eulerAngles();
  MarkDirty();
}

Quaternion Transform::rotation() const {
  position();  // refreshes the cache
  return worldRotation_;
}

void Transform::SetRotation(Quaternion world) {
  Transform* p = parent();
  SetLocalRotation(p ? p->rotation().inverse() * world : world);
}

// Keeps the angles as given, since converting back from the quaternion could return other angles
// for the same rotation.
void Transform::SetLocalEulerAngles(Vector3 degrees) {
  localRotation_ = Quaternion::Euler(degrees);
  localEuler_ = degrees;
  MarkDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
  localScale_ = scale;
  MarkDirty();
}

Vector3 Transform::lossyScale() const {
  position();  // refreshes the cache
  return worldScale_;
}

// Scales, rotates, then moves; ParentToLocal undoes this in reverse order. Unrotated at x 5 with
// scale 2, a point at 3 goes to 11, and back through (11 - 5) / 2 to 3.
Vector3 Transform::LocalToParent(Vector3 p) const {
  return localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
}

Vector3 Transform::ParentToLocal(Vector3 p) const {
  return InverseScale(localRotation_.inverse() * (p - localPosition_), localScale_);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 inParent = LocalToParent(local);
  Transform* p = parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

// The recursion reaches the root first, so the outermost transform is undone before the inner
// ones.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Transform* p = parent();
  return ParentToLocal(p ? p->InverseTransformPoint(world) : world);
}

// Leaves out the position at each level, as a vector has length and direction but no place.
Vector3 Transform::TransformVector(Vector3 local) const {
  Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, local);
  Transform* p = parent();
  return p ? p->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
  Transform* p = parent();
  Vector3 inParent = p ? p->InverseTransformVector(world) : world;
  return InverseScale(localRotation_.inverse() * inParent, localScale_);
}

// Descendants' cached world values are built on this one's, so the whole subtree has to be
// recomputed.
void Transform::MarkDirty() {
  dirty_ = true;
  for (const auto& child : gameObject()->children_) child->transform()->MarkDirty();
}

// Anchors 0 to 1 under a parent 800 wide with a size delta of -20 give a width of 780, and pivot
// 0.5 puts x at -390. Without a rectangle as parent the size delta is the size.
RectTransform::Rect RectTransform::rect() const {
  Vector2 size = sizeDelta_;
  if (auto* p = (parent() != nullptr ? parent()->asRect() : nullptr)) {
    Rect pr = p->rect();
    size.x += (anchorMax_.x - anchorMin_.x) * pr.width;
    size.y += (anchorMax_.y - anchorMin_.y) * pr.height;
  }
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::offsetMin() const {
  return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
  return {anchoredPosition_.x + sizeDelta_.x * (1.0f - pivot_.x),
          anchoredPosition_.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

// Moves the lower corner and keeps the upper one. With position 10, size 100 and pivot 0.5 the
// offsets are -40 and 60; setting -20 gives size 80 and position 20, so the upper offset is still
// 60.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += Vector2{offset.x * (1.0f - pivot_.x), offset.y * (1.0f - pivot_.y)};
}

// The mirror case: the position moves by the pivot's share of the growth, which keeps the lower
// corner in place.
void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += Vector2{offset.x * pivot_.x, offset.y * pivot_.y};
}

} // namespace engine
