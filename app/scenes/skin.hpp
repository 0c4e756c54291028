#pragma once

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

// The one look of every window and popup: colours, font sizes and the panel and button shapes.
// Sizes are pixels of the 1080x1920 reference screen; a 540x960 window draws them at half, so
// no text is set below kSmall (17 pixels there).
namespace app::skin {

// Palette.
inline constexpr engine::Color kBackdrop{0.09f, 0.12f, 0.26f, 1.0f};
inline constexpr engine::Color kBar{0.05f, 0.07f, 0.18f, 0.92f};
inline constexpr engine::Color kPanel{0.15f, 0.20f, 0.44f, 1.0f};
inline constexpr engine::Color kPanelEdge{0.45f, 0.58f, 0.98f, 1.0f};
// Boxes set into a panel (a goal, a page, a value).
inline constexpr engine::Color kInset{0.09f, 0.12f, 0.29f, 1.0f};
// Laid over the screen behind a modal popup; it also keeps touches off what lies below.
inline constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr engine::Color kText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kTextDim{0.76f, 0.82f, 1.0f, 1.0f};
inline constexpr engine::Color kTextGold{1.0f, 0.85f, 0.32f, 1.0f};
inline constexpr engine::Color kTextWarn{1.0f, 0.42f, 0.36f, 1.0f};
// Icons.
inline constexpr engine::Color kCoin{1.0f, 0.78f, 0.18f, 1.0f};
inline constexpr engine::Color kHeart{0.93f, 0.24f, 0.33f, 1.0f};
inline constexpr engine::Color kHeartUnlimited{0.64f, 0.38f, 1.0f, 1.0f};

// Font sizes.
inline constexpr int kHuge = 96;
inline constexpr int kTitle = 72;
inline constexpr int kHeading = 56;
inline constexpr int kButtonText = 54;
inline constexpr int kBody = 44;
inline constexpr int kSmall = 34;

// Anchors within a parent: its centre, the middle of its top and of its bottom edge.
inline constexpr engine::Vector2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vector2 kTop{0.5f, 1.0f};
inline constexpr engine::Vector2 kBottom{0.5f, 0.0f};

enum class ButtonStyle {
  Primary,    // orange: the one way on (Play, Continue, Next)
  Secondary,  // blue: a second choice
  Good,       // green: a purchase or a reward
  Plain,      // no face at all: a touch area over something drawn elsewhere
};

// A full-screen popup object with its canvas group. With shade, the object itself darkens the
// screen and takes the touches that miss the panel; without, it is see-through and lets them by.
engine::GameObject* PopupObject(const std::string& name, engine::Transform* parent, bool shade);

// A rounded panel with a light rim: the returned image is the rim, its first child "face" the
// panel's colour. Lay the panel's content on the returned image (after the face).
engine::Image* PanelBox(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                        engine::Vector2 position, engine::Vector2 size);
// A modal popup: a shaded PopupObject whose first child is a PanelBox "panel" of that size at
// that position from the centre (what the popup's animation scales or slides), with its title.
// Returns the panel; its parent is the popup's object.
engine::Transform* ModalPanel(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                              const std::string& title, engine::Vector2 position = {0.0f, 0.0f},
                              float titleFromTop = 80.0f);
// A darker rounded box inside a panel.
engine::Image* InsetBox(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                        engine::Vector2 position, engine::Vector2 size);

// A rounded button: its image is the darker lip, the child "face" its colour and the face's
// child "label" the caption (none when the caption is empty).
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                           ButtonStyle style, engine::Vector2 anchor, engine::Vector2 position,
                           engine::Vector2 size);
// A panel's "close button": a small "X" in its top right corner.
engine::Button* CornerClose(engine::Transform* panel);
// The caption a skin button shows; nullptr for one made without a caption.
engine::Text* ButtonLabel(const engine::Button* button);

// Text in the skin's font, centred in its rectangle, placed as Place places (anchor, position,
// size); it never takes touches.
engine::Text* TextAt(const std::string& name, engine::Transform* parent, const std::string& text, int size,
                     engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 boxSize,
                     engine::Color color = kText);
// A popup's title along the top of its panel.
engine::Text* Title(engine::Transform* panel, const std::string& text, float fromTop = 80.0f);

// A gold coin of that diameter, a darker disc set in it. It never takes touches.
engine::Image* CoinIcon(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                        engine::Vector2 position, float diameter);
// A heart of that width in a clear frame of the heart's box (0.91 of the width high): the
// returned image is the frame, its children "shape", "left lobe" and "right lobe" draw the
// heart. Text laid on the frame stays upright; switching the frame off hides all of it.
engine::Image* HeartIcon(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                         engine::Vector2 position, float width, engine::Color color = kHeart);

} // namespace app::skin
