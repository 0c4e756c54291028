#include "framework/touch/test_ray_cast.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/rect.hpp"
#include "engine/ui/ui_layout.hpp"

bool TestRayCast::IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) {
  if (!maskMat) return false;
  const auto* rt = GetComponent<engine::RectTransform>();
  if (rt == nullptr) return false;
  const engine::Vector4 v = maskMat->GetVector("_ScreenClipRect");
  const engine::Rect r = engine::UILayout::LocalRect(rt);
  const float left = r.xMin() + r.width - v.z;
  const float bottom = r.yMin() + r.height - v.w;
  const float right = left + (v.z - v.x);
  const float top = bottom + (v.w - v.y);
  // The hole is in the overlay's units around its pivot, so the touch is brought there
  // rather than offset in screen pixels: the hole stays put under any canvas scale.
  engine::Vector2 p;
  if (!engine::UILayout::ScreenPointToLocalPointInRectangle(rt, screenPoint, eventCamera, &p)) return true;
  return p.x < left || p.x > right || p.y < bottom || p.y > top;
}
