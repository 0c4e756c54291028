#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/raster/scene_renderer.hpp"
#include "engine/raster/text_drawer.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {

// A small portrait picture drawn in memory at Screen's size, read back pixel by pixel (origin
// bottom-left). Texts are left out unless the test gives a drawer for them.
class RenderTest : public EngineTest {
 public:
  static constexpr int kWidth = 180;
  static constexpr int kHeight = 320;
  static constexpr Color kBackground{0.0f, 0.0f, 0.0f, 1.0f};

 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetSize(kWidth, kHeight);
  }

  void UseTextDrawer(std::unique_ptr<TextDrawer> texts) { renderer_ = std::make_unique<SceneRenderer>(std::move(texts)); }

  // A black camera at the origin, 32 pixels per world unit.
  static Camera* MakeCamera(Vector3 at = {0.0f, 0.0f, -10.0f}) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition(at);
    auto* camera = go->AddComponent<Camera>();
    camera->SetOrthographicSize(5.0f);
    camera->SetBackgroundColor(kBackground);
    return camera;
  }

  static SpriteRenderer* MakeSprite(const std::string& path, Vector3 at, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(path, parent);
    go->transform()->SetPosition(at);
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->SetSprite(path);
    return sprite;
  }

  // Clear outside the last picture.
  Color At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    std::uint32_t value = pixels_[static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) +
                                  static_cast<std::size_t>(x)];
    auto channel = [value](int shift) { return static_cast<float>((value >> shift) & 0xffu) / 255.0f; };
    return {channel(16), channel(8), channel(0), channel(24)};
  }
  void Render() {
    width_ = Screen::width();
    height_ = Screen::height();
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0u);
    renderer_->Draw(pixels_.data(), width_, height_, width_ * 4);
  }

  // The unchanged-frame rule at Screen's size: true when the drawing differs from the last
  // painted one; Paint then paints it.
  bool Changed() { return renderer_->BuildFrame(Screen::width(), Screen::height()); }
  // Over the last picture, as the window keeps it.
  void Paint() {
    if (width_ != Screen::width() || height_ != Screen::height()) {
      width_ = Screen::width();
      height_ = Screen::height();
      pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0u);
      renderer_->ForgetPainted();
    }
    renderer_->PaintFrame(pixels_.data(), width_, height_, width_ * 4);
  }
  const std::vector<PixelCanvas::Clip>& PaintedAreas() const { return renderer_->lastPaintedAreas(); }
  void ForgetPainted() { renderer_->ForgetPainted(); }
  const std::vector<std::uint32_t>& pixels() const { return pixels_; }

  static bool Near(Color a, Color b, float tolerance = 0.02f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }
  static bool Reddish(Color c) { return c.r > c.g + 0.3f && c.r > c.b + 0.3f; }
  static bool Bluish(Color c) { return c.b > c.r + 0.3f && c.b > c.g + 0.1f; }
  static float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

  // Pixels brighter than half inside [x0, x1) x [y0, y1).
  int LitPixels(int x0, int y0, int x1, int y1) const {
    int lit = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) lit += Luma(At(x, y)) > 0.5f ? 1 : 0;
    }
    return lit;
  }

 private:
  std::unique_ptr<SceneRenderer> renderer_ = std::make_unique<SceneRenderer>();
  std::vector<std::uint32_t> pixels_;
  int width_ = 0;
  int height_ = 0;
};

// Canvas units are pixels here: no scaler, scale factor 1, over a black camera.
class UIRenderTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    MakeCamera();
  }

  static Canvas* MakeCanvas(int order = 0) {
    auto* canvas = GameObject::CreateUI("Canvas")->AddComponent<Canvas>();
    canvas->SetSortingOrder(order);
    return canvas;
  }

  // size x size centred on the parent's centre, offset by at.
  static GameObject* Box(Transform* parent, Vector2 size, Vector2 at = {}) {
    GameObject* go = GameObject::CreateUI("box", parent);
    go->rectTransform()->SetSizeDelta(size);
    go->rectTransform()->SetAnchoredPosition(at);
    return go;
  }

  static GameObject* Stretched(Transform* parent) {
    GameObject* go = GameObject::CreateUI("stretched", parent);
    go->rectTransform()->SetAnchorMin({0, 0});
    go->rectTransform()->SetAnchorMax({1, 1});
    go->rectTransform()->SetSizeDelta({0, 0});
    return go;
  }

  static Image* Panel(GameObject* go, Color color, const std::string& sprite = "") {
    auto* image = go->AddComponent<Image>();
    image->SetColor(color);
    image->SetSprite(sprite);
    return image;
  }
};

} // namespace engine::testing
