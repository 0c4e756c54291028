#include "engine/ui/content_size_fitter.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/ui/vertical_layout_group.hpp"

namespace engine {

void ContentSizeFitter::Fit() {
  if (verticalFit_ == FitMode::Unconstrained) return;
  auto* rt = gameObject()->rectTransform();
  const auto* group = GetComponent<VerticalLayoutGroup>();
  if (rt == nullptr || group == nullptr) return;
  // Stretched anchors add the parent's share; the size delta makes up the rest.
  float share = UILayout::LocalRect(rt).height - rt->sizeDelta().y;
  rt->SetSizeDelta({rt->sizeDelta().x, group->preferredHeight() - share});
}

} // namespace engine
