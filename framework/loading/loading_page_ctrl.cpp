/*
 * Drives the start-up bar in two phases: a random crawl to 25%, then the real scene load, shown
 * from 75% upwards. Start launches the coroutine, which sends each value through Show to both the
 * bar and the label.
 */
#include "framework/loading/loading_page_ctrl.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/application.hpp"
#include "engine/input/input.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"

namespace {

constexpr float kFillUntil = 0.25f;
constexpr float kLoadShownFrom = 0.75f;
constexpr float kAllowActivationAbove = 0.9f;

} // namespace

std::string LoadingPageCtrl::FormatPercent(float value) {
  double percent = std::round(static_cast<double>(value) * 100.0);  // std::round: halves away from zero
  return std::to_string(static_cast<long long>(percent)) + "%";
}

void LoadingPageCtrl::Awake() {
  engine::Application::SetTargetFrameRate(60);
  engine::Log::SetEnabled(false);
  engine::Input::SetMultiTouchEnabled(false);
}

void LoadingPageCtrl::Start() { StartCoroutine(Loading()); }

void LoadingPageCtrl::Show(float value) {
  if (auto* bar = barValue.Get()) bar->SetFillAmount(value);
  if (auto* text = loadingProcessTex.Get()) text->SetText(FormatPercent(value));
}

engine::Routine LoadingPageCtrl::Loading() {
  float value = 0.0f;
  Show(value);
  // The bar crawls to a quarter before the real load starts.
  while (value < kFillUntil) {
    // The cap makes the last step land on exactly 0.25, which ends the loop after roughly 34 to
    // 250 frames.
    value = std::min(value + engine::Random::Range(0.001f, 0.0075f), kFillUntil);
    Show(value);
    co_await engine::NextFrame{};
  }
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(kNextScene);
  // Holds the loaded scene back until the loop below releases it.
  load->SetAllowSceneActivation(false);
  for (;;) {
    float p = load->progress();
    // Progress 0.1 shows as 0.85; 0.2 gives 0.95, which is above 0.9, so the bar jumps to 1 and
    // the scene may activate.
    value = p >= 0.0f ? kLoadShownFrom + std::min(p, kLoadShownFrom) : kLoadShownFrom;
    if (value > kAllowActivationAbove) {
      value = 1.0f;
      load->SetAllowSceneActivation(true);
    }
    Show(value);
    co_await engine::NextFrame{};
    if (load->isDone()) co_return;
  }
}
