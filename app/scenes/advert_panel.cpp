/*
 * Shows a rewarded advert as a modal canvas and reports a single outcome through a callback. Show
 * builds the canvas, moves the callback into a clock component on its root and wires Close to that
 * clock. From then on the countdown, the button and the canvas's destruction can each give the
 * answer, and whichever comes first empties the stored callback, so the later ones find nothing to
 * call.
 */
#include "app/scenes/advert_panel.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/scenes/skin.hpp"
#include "app/scenes/ui_parts.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas.hpp"

namespace app {
namespace {

// Above every window and popup canvas.
constexpr int kAdvertSortingOrder = 100;

// Rounds up, so 2.1 seconds left reads "3 s" and 0 appears only once the time is up. The clamp
// keeps a long last frame from showing a negative number.
std::string CountdownText(float remaining) {
  return "Reward in " + std::to_string(static_cast<int>(std::ceil(std::max(remaining, 0.0f)))) + " s";
}

} // namespace

bool WindowAdvertProvider::IsReady(const std::string& placement) {
  (void)placement;
  return true;
}

void WindowAdvertProvider::Show(const std::string& placement,
                                std::function<void(engine::AdvertOutcome)> onClosed) {
  engine::GameObject* canvas = ui::MakeCanvas("advert", kAdvertSortingOrder);
  engine::Transform* root = canvas->transform();
  // The shade takes every touch that misses the panel: nothing below reacts while it shows.
  ui::Stretch(ui::Panel("shade", root, {0.0f, 0.0f, 0.0f, 0.8f})->gameObject());
  engine::Image* panel = skin::PanelBox("panel", root, {0.5f, 0.5f}, {0, 0}, {900, 640});
  skin::Title(panel->transform(), "Advert");
  skin::TextAt("placement", panel->transform(), placement, skin::kSmall, {0.5f, 1.0f}, {0, -170}, {800, 50},
               skin::kTextDim);
  auto* clock = canvas->AddComponent<AdvertPanel>();
  clock->onClosed = std::move(onClosed);
  clock->countdown = skin::TextAt("countdown", panel->transform(), CountdownText(clock->remaining), skin::kHeading,
                                  {0.5f, 0.5f}, {0, 30}, {800, 90});
  skin::TextAt("hint", panel->transform(), "Close it early and the reward is lost.", skin::kSmall, {0.5f, 0.5f},
               {0, -50}, {800, 50}, skin::kTextDim);
  engine::Button* close = skin::MakeButton("close button", panel->transform(), "Close", skin::ButtonStyle::Secondary,
                                           {0.5f, 0.0f}, {0, 100}, {340, 120});
  close->onClick.Add([clock] { clock->End(engine::AdvertOutcome::Close); });
}

void AdvertPanel::End(engine::AdvertOutcome outcome) {
  // The member is emptied before the call, so an answer that ends or destroys this panel cannot be
  // given twice.
  if (std::function<void(engine::AdvertOutcome)> answer = std::exchange(onClosed, nullptr)) answer(outcome);
  // The answer itself may already have destroyed the panel.
  if (!gameObject()->IsDestroyed()) engine::Object::Destroy(gameObject());
}

void AdvertPanel::Update() {
  // Unscaled: a paused game still lets the advert run.
  remaining -= engine::Time::unscaledDeltaTime();
  if (countdown != nullptr) countdown->SetText(CountdownText(remaining));
  if (remaining <= 0.0f) End(engine::AdvertOutcome::Complete);
}

void AdvertPanel::OnDestroy() {
  // Still set only if the canvas goes away without End having run, which counts as closing early.
  if (std::function<void(engine::AdvertOutcome)> answer = std::exchange(onClosed, nullptr)) {
    answer(engine::AdvertOutcome::Close);
  }
}

} // namespace app
