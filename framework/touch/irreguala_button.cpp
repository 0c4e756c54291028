/*
 * Passes the threshold to the image once on waking; without an image nothing happens.
 */
#include "framework/touch/irreguala_button.hpp"

void IrregualaButton::Awake() {
  if (!image) image = GetComponent<engine::Image>();
  if (engine::Image* target = image.Get()) target->SetAlphaHitTestMinimumThreshold(alphaThreshold);
}
