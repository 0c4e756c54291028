#pragma once

#include <string>

#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// The ordinary bubble of the board and the shooter (pool "color"): Color, Bicolor and the two
// random types, which wait without a colour until level play draws one. Bursts in the colour
// a match found, and spirals into an eclipse bubble under the Eclipse cause.
class _TypeColorController : public _BubbleBaseController {
 public:
  static constexpr int kEraseMask = 29;  // Match, Effect, Drop, Eclipse
  static constexpr const char* kVisualChild = "base";
  static constexpr const char* kMarkChild = "mark";

  // The type becomes Color before the colour is drawn, so the mark shows with the colour.
  void SetRandColor();
  void SetRandBicolor();

  // The mask the random draws take their colours from: the one fixed for the running set-up,
  // else the colours left on the board, else (none left) the level's colours.
  static int RandDrawMask();
  // Level set-up fixes the source once before its deferred draws: otherwise the first draws
  // on a board of random bubbles would leave only their own colours to the later ones.
  static void FixRandDrawMask();
  static void ReleaseRandDrawMask();

  // The sprite name of a colour value ("red", "red yellow", ...); empty for Null and for
  // three or more colours.
  static std::string SpriteName(Test_Version::BubbleColor color);
  // The burst colour of a clear colour: its display colour when it is exactly one colour,
  // else grey.
  static engine::Color EraseColor(Test_Version::BubbleColor color);

  void RecycleBubble() override;
  bool checkCanErased(Test_Version::EraseType cause) override;
  void afterDrop() override;

  // The mark of a one-colour bubble; found when the object wakes.
  engine::Ref<engine::SpriteRenderer> markRenderer;

 protected:
  void Awake() override;
  void coloration(Test_Version::BubbleColor color) override;
  void initalizeBubble(Test_Version::BubbleType type, Test_Version::BubbleColor color, int otherParam) override;
  void playEraseAnim(Test_Version::EraseType cause) override;

  // A burst of the colour-erase effect at the bubble, given back to its pool 1.5 s later.
  void PlayEraseEffect(engine::Color color);
  // The pull into the eclipse bubble; the bubble is recycled when it arrives.
  void PlayEclipseSpiral();
  // The recycling every type of this family ends in: a spiral still under way stops.
  void StopSpiral();

 private:
  engine::TweenHandle spiral;
};

} // namespace Test_Version
