// One picture of a busy level drawn by the software renderer at the reference resolution:
// a board of bubbles with walls, and a UI of panels, rounded buttons, bars and labels.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/sdl/offscreen_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace {

// The screen and the off-screen picture both take this size, so the two agree.
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// Lays the sprites out in rows of 11, odd rows moved half a unit right. Sprite 12 falls in row 1,
// column 1: x is -5 + 1 + 0.5 = -3.5 and y is 9 - 0.87 = 8.13.
void BuildBoard(int sprites) {
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>()->SetOrthographicSize(9.6f);
  const char* colors[] = {"red", "yellow", "blue", "green", "purple", "orange"};
  for (int i = 0; i < sprites; ++i) {
    engine::GameObject* bubble = engine::GameObject::Create("bubble");
    int row = i / 11;
    int col = i % 11;
    float x = -5.0f + static_cast<float>(col) + (row % 2 == 1 ? 0.5f : 0.0f);
    bubble->transform()->SetPosition({x, 9.0f - static_cast<float>(row) * 0.87f, 0.0f});
    auto* renderer = bubble->AddComponent<engine::SpriteRenderer>();
    // Every tenth is a wall piece, the rest bubbles.
    renderer->SetSprite(i % 10 == 9 ? "Board/wall" : std::string("Bubble/") + colors[i % 6]);
    // Orders 0, 1 and 2 take turns, so the order of creation is not the order of drawing.
    renderer->SetSortingOrder(i % 3);
  }
}

// Places the elements five to a row and cycles through four kinds by i % 4: 0 a plain panel, 1 a
// round button, 2 a bar filled to 60%, 3 a label. Element 99 sits at x = -400 + 4 * 200 = 400 and
// y = -900 + 19 * 90 = 810.
void BuildUi(int elements) {
  engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  for (int i = 0; i < elements; ++i) {
    engine::GameObject* element = engine::GameObject::CreateUI("element", canvas->transform());
    engine::RectTransform* rt = element->rectTransform();
    rt->SetSizeDelta({220.0f, 90.0f});
    // The step of 200 is less than the width of 220, so neighbours in a row overlap by 20 units.
    rt->SetAnchoredPosition({-400.0f + static_cast<float>(i % 5) * 200.0f, -900.0f + static_cast<float>(i / 5) * 90.0f});
    if (i % 4 == 3) {
      auto* text = element->AddComponent<engine::Text>();
      text->SetText("Score " + std::to_string(i * 10));
      text->SetFontSize(36);
      text->SetAlignment(engine::TextAnchor::MiddleCenter);
    } else {
      auto* image = element->AddComponent<engine::Image>();
      // Of the images only the round buttons have an odd i, so they alone are translucent.
      image->SetColor({0.2f, 0.3f, 0.6f, i % 2 == 0 ? 1.0f : 0.8f});
      if (i % 4 == 1) image->SetSprite("UI/round button");
      if (i % 4 == 2) {
        image->SetType(engine::Image::Type::Filled);
        image->SetFillMethod(engine::Image::FillMethod::Horizontal);
        image->SetFillAmount(0.6f);
      }
    }
  }
}

void BM_RenderFrame(benchmark::State& state) {
  const int sprites = static_cast<int>(state.range(0));
  const int elements = static_cast<int>(state.range(1));
  engine::ResetProcessState();
  engine::Screen::SetSize(kWidth, kHeight);
  BuildBoard(sprites);
  BuildUi(elements);
  engine::OffscreenRenderer picture(kWidth, kHeight);
  picture.Render();  // round textures and text lines made once, as in a running game

  // Only the drawing is timed; the scene stays the same from one iteration to the next.
  for (auto _ : state) benchmark::DoNotOptimize(picture.Render());

  state.counters["sprites"] = sprites;
  state.counters["ui_elements"] = elements;
  engine::ResetProcessState();
}
BENCHMARK(BM_RenderFrame)->Args({300, 100})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
