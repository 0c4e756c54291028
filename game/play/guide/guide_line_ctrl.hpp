#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/tween/tween_handle.hpp"

namespace Test_Version {

// The aiming lesson of the first two levels, drawn while its object is active: on level 1 a
// hand sweeps under the bubbles with a straight line from the shooter towards it; on level 2
// the hand swings between two points while the line bounces off a side wall and a marker
// pulses where it aims. Takes no input; the level controller shows and hides its object.
class GuideLineCtrl final : public engine::Component {
 public:
  // Local positions of targetP, in the space its level names (or its own parent).
  static constexpr engine::Vector3 kLevel1From{-4.42f, -11.52f, 0.0f};
  static constexpr engine::Vector3 kLevel1To{4.4f, -11.52f, 0.0f};
  static constexpr engine::Vector3 kLevel2Rest{-2.46f, -30.19f, 0.0f};
  static constexpr engine::Vector3 kLevel2Aim{-0.99f, -31.04f, 0.0f};
  // The hand's sweep on level 1, units per second.
  static constexpr float kLevel1Speed = 5.0f;

  // Where a shot from o at the mirror image of t meets the side wall at wallX from the centre
  // line, on t's side (the left one when t is straight above o).
  static engine::Vector2 WallPoint(engine::Vector2 o, engine::Vector2 t, float wallX);

  engine::Ref<engine::Transform> originP;
  engine::Ref<engine::Transform> targetP;
  engine::Ref<engine::Transform> guideHand;
  engine::Ref<engine::LineRenderer> guideLine;
  engine::Ref<engine::SpriteRenderer> cursor;
  engine::Ref<engine::TextMesh> hintTex;
  // Optional: the space targetP's points of each level are given in; unset keeps its parent.
  engine::Ref<engine::Transform> level1Space;
  engine::Ref<engine::Transform> level2Space;
  // The side walls' distance from the centre line.
  float wallX = 5.0f;

  int guideLevel() const { return guideLevel_; }
  const engine::TweenHandle& currSequence() const { return currSequence_; }

  void guideLevel1PointMotion();
  void guideLevel2PointMotion();
  void showGuideLevel1Line();
  void showGuideLevel2Line();

 protected:
  void OnEnable() override;
  // After the frame's tweens, so the line and the hand follow targetP in the same frame.
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void PlaceTarget(engine::Transform* space, engine::Vector3 local);
  void PulseCursor();
  // The first hit of a ray from `from` towards `towards`; `towards` itself when none.
  static engine::Vector3 RayEnd(engine::Vector2 from, engine::Vector2 towards);

  engine::TweenHandle currSequence_;
  engine::TweenHandle cursorPulse_;
  int guideLevel_ = -1;
};

} // namespace Test_Version
