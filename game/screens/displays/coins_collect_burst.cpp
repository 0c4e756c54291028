#include "game/screens/displays/coins_collect_burst.hpp"

#include "engine/core/game_object.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/ui/image.hpp"

void CoinsCollectBurst::OnEnable() {
  // A copy taken again soon after its last use may still be fading.
  engine::tween::Kill(gameObject());
  // The pool sets the scale to 1 as it hands the copy out; the flare reads it when it starts.
  engine::tween::DOScale(transform(), kEndScale, kDuration);
  if (auto* image = GetComponent<engine::Image>()) {
    engine::Color color = image->color();
    color.a = 1.0f;
    image->SetColor(color);
    engine::tween::DOFade(image, 0.0f, kDuration);
  }
}
