/*
 * Base for tests that draw a scene off screen and judge single pixels. SetUp fixes the screen
 * size, the test then builds a camera and sprites, calls Render() and only afterwards reads pixels
 * through At(). The colour helpers turn those readings into tolerant yes or no answers.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/sdl/offscreen_renderer.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {

// A small portrait picture drawn off screen, read back pixel by pixel (origin bottom-left).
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

  // A black camera at the origin, 32 pixels per world unit.
  static Camera* MakeCamera(Vector3 at = {0.0f, 0.0f, -10.0f}) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition(at);
    auto* camera = go->AddComponent<Camera>();
    // Half the view height in world units: 320 pixels over 10 units give 32 per unit, and 180
    // pixels show 5.625 units across.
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

  Color At(int x, int y) const { return picture_.PixelAt(x, y); }
  // A failed assertion leaves only this helper, so the calling test runs on unless it checks for a
  // fatal failure.
  void Render() { ASSERT_TRUE(picture_.Render()); }

  // Alpha is not compared.
  static bool Near(Color a, Color b, float tolerance = 0.02f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }
  static bool Reddish(Color c) { return c.r > c.g + 0.3f && c.r > c.b + 0.3f; }
  static bool Bluish(Color c) { return c.b > c.r + 0.3f && c.b > c.g + 0.1f; }
  static float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

  // Pixels brighter than half inside [x0, x1) x [y0, y1).
  int LitPixels(int x0, int y0, int x1, int y1) const {
    // Pure green has a luma of 0.59 and counts as lit; pure red, at 0.3, does not.
    int lit = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) lit += Luma(At(x, y)) > 0.5f ? 1 : 0;
    }
    return lit;
  }

  OffscreenRenderer picture_;
};

} // namespace engine::testing
