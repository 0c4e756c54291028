#pragma once

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"

// The pieces the scene builders lay their screens out with, in pixels of the 1080x1920
// reference screen.
namespace app::ui {

// A screen-space root canvas scaled from the reference; higher orders draw on top.
engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0);
// Fills its parent.
engine::RectTransform* Stretch(engine::GameObject* object);
// An empty object filling its parent, to group what goes on it.
engine::GameObject* Group(const std::string& name, engine::Transform* parent);
// Anchored at one point of its parent, at the position, of the size.
engine::RectTransform* Place(engine::GameObject* object, engine::Vector2 anchor, engine::Vector2 position,
                             engine::Vector2 size);
// A coloured image; it takes touches, so keep it off the board.
engine::Image* Panel(const std::string& name, engine::Transform* parent, engine::Color color);
// A vertical scroll view "scroll" filling its parent: a clear, masked viewport that takes the
// drags, and its "content", as wide as the view and no height yet, hanging from the view's top
// (fromTop) or standing on its bottom.
engine::ScrollRect* VerticalScroll(engine::Transform* parent, bool fromTop);
// White centred text filling its parent; it never takes touches.
engine::Text* Label(const std::string& name, engine::Transform* parent, std::string text, int size);

} // namespace app::ui
