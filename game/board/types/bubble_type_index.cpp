/*
 * Connects pool keys to the controllers that new bubbles get. RegisterColorTypes hands
 * BubbleTypeComponents one small function per key, and each function adds its own controller class
 * to the game object it is given. Registering attaches nothing; that happens when a stored
 * function is called, so registration has to come before bubbles are made under these keys.
 */
#include "game/board/types/bubble_type_index.hpp"

#include "engine/core/game_object.hpp"
#include "game/board/bubbles/bubble_type_components.hpp"
#include "game/board/types/type_arrow_controller.hpp"
#include "game/board/types/type_bird_egg_controller.hpp"
#include "game/board/types/type_bomb_controller.hpp"
#include "game/board/types/type_color_controller.hpp"
#include "game/board/types/type_coloration_controller.hpp"
#include "game/board/types/type_copter_controller.hpp"
#include "game/board/types/type_cross_controller.hpp"
#include "game/board/types/type_diamond_controller.hpp"
#include "game/board/types/type_eclipse_controller.hpp"
#include "game/board/types/type_hive_controller.hpp"
#include "game/board/types/type_pixie_controller.hpp"
#include "game/board/types/type_pumpkin_controller.hpp"
#include "game/board/types/type_step_controller.hpp"
#include "game/board/types/type_stone_controller.hpp"
#include "game/board/types/type_thunder_controller.hpp"
#include "game/data/constants/bubble_constants.hpp"

namespace Test_Version {
namespace {

// The lambda captures nothing, so one stored function serves any number of bubbles. T has to
// derive from _BubbleBaseController, because the new component is returned as a pointer to that
// base.
template <class T>
BubbleTypeComponents::Adder Add() {
  return [](engine::GameObject& bubble) -> _BubbleBaseController* { return bubble.AddComponent<T>(); };
}

} // namespace

// The fifteen controllers set here are the fifteen that kBubbleTypeIndex names, in a different
// order. The two lists are kept by hand, so a new type needs an entry in both.
void RegisterColorTypes() {
  BubbleTypeComponents::Set(_BubbleConstants::TYPE_COLOR, Add<_TypeColorController>());
  BubbleTypeComponents::Set(_BubbleConstants::TYPE_COLORATION, Add<_TypeColorationController>());
  BubbleTypeComponents::Set(_BubbleConstants::TYPE_DIAMOND, Add<_TypeDiamondController>());
  BubbleTypeComponents::Set(_BubbleConstants::TYPE_STONE, Add<_TypeStoneController>());
  BubbleTypeComponents::Set(_BubbleConstants::TYPE_BOMB, Add<_TypeBombController>());
  BubbleTypeComponents::Set(_BubbleConstants::TYPE_CROSS, Add<_TypeCrossController>());
  BubbleTypeComponents::Set(_BubbleConstants::TYPE_ARROW, Add<_TypeArrowController>());
  BubbleTypeComponents::Set(_BubbleConstants::TYPE_PUMPKIN, Add<_TypePumpkinController>());
  BubbleTypeComponents::Set(_BubbleConstants::TYPE_THUNDER, Add<_TypeThunderController>());
  BubbleTypeComponents::Set(_BubbleConstants::TYPE_ECLIPSE, Add<_TypeEclipseController>());
  BubbleTypeComponents::Set(_BubbleConstants::TYPE_ADD_STEP, Add<_TypeStepController>());
  BubbleTypeComponents::Set(_BubbleConstants::TYPE_HIVE, Add<_TypeHiveController>());
  // ReleaseBee uses this key too, to label a bee in the perform queue; that use adds no
  // controller.
  BubbleTypeComponents::Set(_BubbleConstants::TYPE_PIXIE, Add<_TypePixieController>());
  BubbleTypeComponents::Set(_BubbleConstants::TYPE_COPTER, Add<_TypeCopterController>());
  BubbleTypeComponents::Set(_BubbleConstants::TYPE_BIRD_EGG, Add<_TypeBirdEggController>());
}

} // namespace Test_Version
