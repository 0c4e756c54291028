#include <gtest/gtest.h>

#include <optional>

#include "engine/raster/letterbox.hpp"

namespace engine {
namespace {

TEST(LetterboxTest, PictureIsTheLargestCentredNineBySixteen) {
  struct Case {
    int windowWidth;
    int windowHeight;
    Letterbox expected;
  };
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},
      {800, 900, {147, 0, 506, 900}},   // too wide: bars left and right
      {1920, 1080, {656, 0, 608, 1080}},
      {500, 1200, {0, 155, 500, 889}},  // too tall: bars above and below
      {1080, 1920, {0, 0, 1080, 1920}},
      {0, 0, {0, 0, 1, 1}},             // minimised
      {1, 1000, {0, 499, 1, 2}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Letterbox::Fit(c.windowWidth, c.windowHeight), c.expected) << c.windowWidth << " x " << c.windowHeight;
  }
}

TEST(LetterboxTest, WindowPixelsMapToScreenPointsWithTheOriginBottomLeft) {
  const Letterbox box = Letterbox::Fit(800, 900);  // picture 506 x 900 at x 147
  struct Case {
    int x;
    int y;
    std::optional<Vector2> expected;
  };
  const Case cases[] = {
      {147, 0, Vector2{0.5f, 899.5f}},      // the picture's top-left pixel
      {652, 899, Vector2{505.5f, 0.5f}},    // its bottom-right pixel
      {400, 450, Vector2{253.5f, 449.5f}},
      {146, 450, std::nullopt},             // on the left bar
      {653, 450, std::nullopt},             // on the right bar
      {400, -1, std::nullopt},
      {400, 900, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(box.ToScreenPoint(c.x, c.y), c.expected) << c.x << ", " << c.y;
  }
  // A drag onto a bar stays on the picture's edge.
  EXPECT_EQ(box.ToScreenPointClamped(10, 450), (Vector2{0.5f, 449.5f}));
  EXPECT_EQ(box.ToScreenPointClamped(799, 2000), (Vector2{505.5f, 0.5f}));
}

} // namespace
} // namespace engine
