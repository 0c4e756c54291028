#pragma once

#include <concepts>
#include <functional>

#include "engine/core/component.hpp"
#include "game/board/geometry/hexagon_point.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// What the board asks of a bubble it places and takes off. A bubble is a component (the
// board moves its transform and holds it by handle) that:
// - SetIsOnStage(bool): marks it on or off the board (turning false raises onOutStageCallback);
// - SetRowCol(HexagonPoint): stores its cell;
// - BubbleType(): answers its type (the Classic target count reads it);
// - onOutStageCallback.Add(std::function<void()>): appends a handler raised when it leaves
//   the board; the bubble clears its handlers when it is recycled.
template <class T>
concept BoardBubble = std::derived_from<T, engine::Component> &&
                      requires(T& bubble, const T& view, HexagonPoint cell, std::function<void()> handler) {
                        bubble.SetIsOnStage(true);
                        bubble.SetRowCol(cell);
                        { view.BubbleType() } -> std::convertible_to<Test_Version::BubbleType>;
                        bubble.onOutStageCallback.Add(handler);
                      };

} // namespace Test_Version
