#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector.hpp"

namespace engine {

// Position, rotation and scale of a game object relative to its parent, and the hierarchy.
// World values are computed on demand and cached until a setter dirties the subtree.
class Transform : public Component {
 public:
  Transform();

  // This transform as a UI rectangle, or nullptr: a flag, not a dynamic_cast, since layout asks
  // it of every element's parents each frame.
  const RectTransform* asRect() const;
  RectTransform* asRect();

  Transform* parent() const;
  // Re-parents at once (nullptr: the root of the object's scene). With worldPositionStays the
  // world position, rotation and scale are kept, else the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  bool IsChildOf(const Transform* other) const;

  std::size_t childCount() const;
  Transform* GetChild(std::size_t index) const;
  std::vector<Transform*> children() const;
  // A descendant by slash path of child names ("scaler/type parent"), or nullptr.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position);
  Vector3 position() const;
  void SetPosition(Vector3 position);

  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion rotation);
  Quaternion rotation() const;
  void SetRotation(Quaternion rotation);
  // Degrees; reads back what was set (370 stays 370) until a rotation is set another way.
  Vector3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vector3 degrees);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }

  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale);
  // World scale, ignoring the shear that rotated non-uniform parents would add.
  Vector3 lossyScale() const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return rotation().inverse() * world; }
  Vector3 TransformVector(Vector3 local) const;
  Vector3 InverseTransformVector(Vector3 world) const;

  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 right() const { return rotation() * Vector3::right(); }

 protected:
  struct RectTag {};
  explicit Transform(RectTag) : isRect_(true) {}

 private:
  Vector3 LocalToParent(Vector3 p) const;
  Vector3 ParentToLocal(Vector3 p) const;
  void MarkDirty();
  std::vector<std::unique_ptr<GameObject>>& SiblingList() const;

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localEuler_;
  Vector3 localScale_ = Vector3::one();
  const bool isRect_ = false;

  mutable bool dirty_ = true;
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable Vector3 worldScale_;
};

// The rectangle of a UI element relative to its parent's: anchors, pivot, anchored position
// and size, all in the parent's units (reference pixels on a canvas).
class RectTransform final : public Transform {
 public:
  RectTransform() : Transform(RectTag{}) {}

  struct Rect {
    float x = 0.0f;  // xMin
    float y = 0.0f;  // yMin
    float width = 0.0f;
    float height = 0.0f;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
  };

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v) { pivot_ = v; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }

  // Own rectangle around the pivot; stretched anchors add the parent rectangle's share.
  Rect rect() const;
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 v);

 private:
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100.0f, 100.0f};
};

inline const RectTransform* Transform::asRect() const {
  return isRect_ ? static_cast<const RectTransform*>(this) : nullptr;
}
inline RectTransform* Transform::asRect() { return isRect_ ? static_cast<RectTransform*>(this) : nullptr; }

} // namespace engine
