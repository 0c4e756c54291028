/*
 * Animates an invisible aim point, targetP, and redraws the guide line from it each frame.
 * OnEnable picks the lesson from the level and starts a looping tween sequence on targetP;
 * LateUpdate then reads the moved point, casts a ray and places the line and the hand. On level 2
 * the sequence also starts a separate marker pulse. OnDisable has to end both, since they loop or
 * run on independently of the drawing.
 */
#include "game/play/guide/guide_line_ctrl.hpp"

#include <cmath>

#include "engine/physics2d/physics_2d.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/model/application_model.hpp"

namespace Test_Version {
namespace {

engine::Vector2 Flat(const engine::Vector3& v) { return {v.x, v.y}; }
engine::Vector3 OnPlane(const engine::Vector2& v) { return {v.x, v.y, 0.0f}; }

void SetAlpha(engine::SpriteRenderer* sprite, float alpha) {
  engine::Color color = sprite->color();
  color.a = alpha;
  sprite->SetColor(color);
}

} // namespace

// Unfolds the bounce into a straight line: the height climbed up to the wall is the share of the
// horizontal way covered by then. With o at (0, 0), t at (3, 10) and wall 5, the way is 5 + 2 = 7,
// so y is 10 / 7 * 5, about 7.14, and the point is (5, 7.14).
engine::Vector2 GuideLineCtrl::WallPoint(engine::Vector2 o, engine::Vector2 t, float wall) {
  const float x = t.x - o.x > 0.0f ? o.x + wall : o.x - wall;
  const float y = o.y + (t.y - o.y) / ((wall - std::fabs(o.x)) + (wall - std::fabs(t.x))) * wall;
  return {x, y};
}

void GuideLineCtrl::OnEnable() {
  // LevelID counts from zero here: 0 gives lesson 1 and 1 gives lesson 2. Any other level starts
  // no motion and draws no line.
  guideLevel_ = _ApplicationModel::LevelID() + 1;
  if (guideLevel_ == 1) {
    guideLevel1PointMotion();
  } else if (guideLevel_ == 2) {
    guideLevel2PointMotion();
  }
}

void GuideLineCtrl::LateUpdate() {
  if (guideLevel_ == 1) {
    showGuideLevel1Line();
  } else if (guideLevel_ == 2) {
    showGuideLevel2Line();
  }
}

void GuideLineCtrl::OnDisable() {
  if (engine::Transform* target = targetP.Get()) engine::tween::Kill(target);
  currSequence_.Kill();
  currSequence_.Reset();
  // A pulse left running would show the marker again.
  cursorPulse_.Kill();
  cursorPulse_.Reset();
  // Killing a pulse midway can leave the marker partly visible, so its alpha is put back to zero.
  if (engine::SpriteRenderer* marker = cursor.Get()) SetAlpha(marker, 0.0f);
}

// Expects targetP to be set; both callers check it first. The local position is written after the
// parent changes, because the same numbers mean another place under another parent.
void GuideLineCtrl::PlaceTarget(engine::Transform* space, engine::Vector3 local) {
  engine::Transform* target = targetP.Get();
  if (space != nullptr && target->parent() != space) target->SetParent(space, false);
  target->SetLocalPosition(local);
}

// The sweep covers 8.82 units at 5 units per second, so one way takes about 1.76 seconds.
void GuideLineCtrl::guideLevel1PointMotion() {
  if (engine::TextMesh* hint = hintTex.Get()) hint->SetText("Drag to aim, release to\nshoot!");
  if (engine::LineRenderer* line = guideLine.Get()) {
    line->SetStartColor(_BubbleConstants::HintYellow);
    line->SetEndColor(_BubbleConstants::HintYellow);
  }
  engine::Transform* target = targetP.Get();
  if (target == nullptr) return;
  PlaceTarget(level1Space.Get(), kLevel1From);
  // A sequence neither keeps a speed-based duration nor endless loops of what it holds, so the
  // sweep's time comes from its length and the back and forth is the sequence's own.
  const float seconds = (kLevel1To - kLevel1From).magnitude() / kLevel1Speed;
  engine::Sequence* sequence = engine::tween::CreateSequence();
  sequence->Append(engine::tween::DOLocalPath(target, {kLevel1From, kLevel1To}, seconds)->SetEase(engine::Ease::OutSine));
  sequence->SetLoops(-1, engine::LoopType::Yoyo);
  sequence->SetTarget(this);
  currSequence_ = sequence;
}

void GuideLineCtrl::guideLevel2PointMotion() {
  if (engine::TextMesh* hint = hintTex.Get()) hint->SetText("Bonce off walls to drop\nbubbles!");
  engine::Transform* target = targetP.Get();
  if (target == nullptr) return;
  PlaceTarget(level2Space.Get(), kLevel2Rest);
  if (engine::LineRenderer* line = guideLine.Get()) {
    line->SetStartColor(_BubbleConstants::HintRed);
    line->SetEndColor(_BubbleConstants::HintRed);
  }
  engine::Sequence* sequence = engine::tween::CreateSequence();
  // The marker pulses only once the target has arrived, as PulseCursor copies its position at that
  // moment. The callback holds this, which is one more reason for OnDisable to kill the sequence.
  sequence->Append(engine::tween::DOLocalMove(target, kLevel2Aim, 1.0f)->SetDelay(0.1f)->OnComplete([this] { PulseCursor(); }));
  // The wait of 1.2 seconds matches the length of the pulse, 0.6 in and 0.6 out. The move ends at
  // kLevel2Rest, where the loop restarts, so the target does not jump.
  sequence->Append(engine::tween::DOLocalMove(target, kLevel2Rest, 1.0f)->SetDelay(1.2f));
  sequence->SetLoops(-1, engine::LoopType::Restart);
  sequence->SetTarget(this);
  currSequence_ = sequence;
}

void GuideLineCtrl::PulseCursor() {
  engine::SpriteRenderer* marker = cursor.Get();
  const engine::Transform* target = targetP.Get();
  if (marker == nullptr || target == nullptr) return;
  SetAlpha(marker, 0.0f);
  engine::Transform* place = marker->transform();
  place->SetPosition(target->position());
  // An earlier pulse would drive the same scale and alpha as the new one.
  cursorPulse_.Kill();
  engine::Sequence* pulse = engine::tween::CreateSequence();
  pulse->Append(engine::tween::DOScale(place, 1.2f, 0.6f));
  // Join runs the fade alongside the scaling appended just before it, so the marker grows as it
  // appears and shrinks as it vanishes.
  pulse->Join(engine::tween::DOFade(marker, 1.0f, 0.6f));
  pulse->Append(engine::tween::DOScale(place, 1.0f, 0.6f));
  pulse->Join(engine::tween::DOFade(marker, 0.0f, 0.6f));
  pulse->SetTarget(this);
  cursorPulse_ = pulse;
}

engine::Vector3 GuideLineCtrl::RayEnd(engine::Vector2 from, engine::Vector2 towards) {
  // The bounced ray starts on the wall; that wall is not what it hits.
  const engine::ScopedQueriesStartInColliders rays(false);
  const engine::RaycastHit2D hit = engine::Physics2D::Raycast(from, towards - from);
  return OnPlane(hit ? hit.point : towards);
}

void GuideLineCtrl::showGuideLevel1Line() {
  const engine::Transform* origin = originP.Get();
  const engine::Transform* target = targetP.Get();
  engine::LineRenderer* line = guideLine.Get();
  if (origin == nullptr || target == nullptr || line == nullptr) return;
  const engine::Vector2 o = Flat(origin->position());
  const engine::Vector2 t = Flat(target->position());
  line->SetPositions({OnPlane(o), RayEnd(o, t)});
  if (engine::Transform* hand = guideHand.Get()) hand->SetPosition(OnPlane(t));
}

void GuideLineCtrl::showGuideLevel2Line() {
  const engine::Transform* origin = originP.Get();
  const engine::Transform* target = targetP.Get();
  engine::LineRenderer* line = guideLine.Get();
  if (origin == nullptr || target == nullptr || line == nullptr) return;
  const engine::Vector2 o = Flat(origin->position());
  const engine::Vector2 t = Flat(target->position());
  const engine::Vector2 w = WallPoint(o, t, wallX);
  // Three points make the bounce: shooter, wall, then whatever the ray from the wall meets on its
  // way to the target.
  line->SetPositions({OnPlane(o), OnPlane(w), RayEnd(w, t)});
  // The hand sits halfway along the first leg, between shooter and wall, rather than at the target
  // as on level 1.
  if (engine::Transform* hand = guideHand.Get()) hand->SetPosition(OnPlane((o + w) * 0.5f));
}

} // namespace Test_Version
