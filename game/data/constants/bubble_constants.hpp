#pragma once

#include <array>
#include <map>

#include "engine/math/vector.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// The second generation's bubble vocabulary: type names (pool keys and resource names), the
// five colours and their lighter hint colours, and which state overlays may show together.
// Built once at static initialisation, read-only afterwards.
class _BubbleConstants final {
 public:
  _BubbleConstants() = delete;

  static constexpr const char* TYPE_EMPTY = "empty";
  static constexpr const char* TYPE_COLOR = "color";
  static constexpr const char* TYPE_RAND_COLOR = "rand color";
  static constexpr const char* TYPE_BOMB = "bomb";
  static constexpr const char* TYPE_STONE = "stone";
  static constexpr const char* TYPE_DIAMOND = "diamond";
  static constexpr const char* TYPE_COLORATION = "coloration";
  static constexpr const char* TYPE_CROSS = "cross";
  static constexpr const char* TYPE_ECLIPSE = "eclipse";
  static constexpr const char* TYPE_BICOLOR = "bicolor";
  static constexpr const char* TYPE_RAND_BICOLOR = "rand bicolor";
  static constexpr const char* TYPE_PUMPKIN = "pumpkin";
  static constexpr const char* TYPE_BIRD_EGG = "bird egg";
  static constexpr const char* TYPE_THUNDER = "thunder";
  static constexpr const char* TYPE_COPTER = "copter";
  static constexpr const char* TYPE_PIXIE = "pixie";
  static constexpr const char* TYPE_HIVE = "hive";
  static constexpr const char* TYPE_ADD_STEP = "add step";
  static constexpr const char* TYPE_ARROW = "arrow";
  static constexpr const char* TYPE_ARROW_LEFT = "arrow left";
  static constexpr const char* TYPE_ARROW_UPPER_LEFT = "arrow upper left";
  static constexpr const char* TYPE_ARROW_UPPER_RIGHT = "arrow upper right";
  // One trailing blank, as the shipped pool keys and resources are named.
  static constexpr const char* TYPE_ARROW_RIGHT = "arrow ";

  static constexpr const char* STATE_BAT = "bat";
  static constexpr const char* STATE_SNIPE = "snipe";
  static constexpr const char* STATE_FREEZE = "freeze";
  static constexpr const char* STATE_MUSCUS = "mucus";
  static constexpr const char* STATE_DUAL_VINE = "dual vine";
  static constexpr const char* STATE_VINE = "vine";
  static constexpr const char* STATE_WATER = "water";

  static constexpr const char* COLOR_NULL = "null";
  static constexpr const char* COLOR_RED = "red";
  static constexpr const char* COLOR_YELLOW = "yellow";
  static constexpr const char* COLOR_BLUE = "blue";
  static constexpr const char* COLOR_GREEN = "green";
  static constexpr const char* COLOR_PURPLE = "purple";

  // Names by BubbleType value; unlisted slots are nullptr.
  static constexpr std::array<const char*, 50> BubbleTypes = [] {
    std::array<const char*, 50> names{};
    names[1] = TYPE_EMPTY;
    names[2] = TYPE_COLOR;
    names[3] = TYPE_RAND_COLOR;
    names[4] = TYPE_BOMB;
    names[5] = TYPE_STONE;
    names[6] = TYPE_COLORATION;
    names[7] = TYPE_CROSS;
    names[12] = TYPE_HIVE;
    names[13] = TYPE_ADD_STEP;
    names[18] = TYPE_ARROW_LEFT;
    names[19] = TYPE_ARROW_UPPER_LEFT;
    names[20] = TYPE_ARROW_UPPER_RIGHT;
    names[21] = TYPE_ARROW_RIGHT;
    names[23] = TYPE_PUMPKIN;
    names[24] = TYPE_ECLIPSE;
    names[25] = TYPE_BICOLOR;
    names[26] = TYPE_RAND_BICOLOR;
    names[27] = TYPE_DIAMOND;
    names[40] = TYPE_THUNDER;
    names[41] = TYPE_COPTER;
    names[47] = TYPE_PIXIE;
    names[49] = TYPE_BIRD_EGG;
    return names;
  }();

  static const engine::Color ColorRed;
  static const engine::Color ColorYellow;
  static const engine::Color ColorBlue;
  static const engine::Color ColorGreen;
  static const engine::Color ColorPurple;
  // Each bubble colour blended halfway with white, then kept at 8 bits per channel.
  static const engine::Color HintRed;
  static const engine::Color HintYellow;
  static const engine::Color HintBlue;
  static const engine::Color HintGreen;
  static const engine::Color HintPurple;

  // Lowest state bit of a mask -> the states that may show with it.
  static const std::map<StateType, StateType> StateConexistInfo;

  // Channel-wise average, alpha included.
  static engine::Color colorBlend(engine::Color color1, engine::Color color2);
};

} // namespace Test_Version
