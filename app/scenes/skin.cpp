/*
 * Builds the shared look of popups, panels, buttons, texts and icons out of tinted images and
 * labels. The builders create an object under the given parent, position it and return the part a
 * caller goes on to use, such as a popup's panel or an icon's outer image. Panels and buttons are
 * layered: the outer image draws the edge and a child named "face" is inset in it. That name and
 * "label" must stay as they are, because ButtonLabel finds a caption by them.
 */
#include "app/scenes/skin.hpp"

#include <cmath>

#include "app/scenes/ui_parts.hpp"
#include "engine/ui/canvas_group.hpp"

namespace app::skin {
namespace {

// "round" in a sprite path gives a UI image rounded corners.
constexpr const char* kRound = "UI/round panel";
// The rim shows on all four sides of a panel, the lip only along the bottom of a button.
constexpr float kRim = 6.0f;
constexpr float kLip = 10.0f;
// "circle" in a sprite path draws a UI image as the ellipse in its rectangle.
constexpr const char* kCircle = "UI/circle";

struct ButtonColors {
  engine::Color face;
  engine::Color lip;
};

ButtonColors ColorsOf(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Primary: return {{0.99f, 0.63f, 0.15f, 1.0f}, {0.74f, 0.36f, 0.04f, 1.0f}};
    case ButtonStyle::Secondary: return {{0.27f, 0.62f, 0.98f, 1.0f}, {0.12f, 0.33f, 0.70f, 1.0f}};
    case ButtonStyle::Good: return {{0.33f, 0.80f, 0.38f, 1.0f}, {0.13f, 0.50f, 0.20f, 1.0f}};
    case ButtonStyle::Plain: break;
  }
  // Plain ends up here, as would a value outside the enum. With alpha 0 the image draws nothing
  // but still exists as the button's touch area.
  return {{1.0f, 1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.0f}};
}

// Fills the parent but for an inset on each side (bottom, top).
engine::Image* Inner(const std::string& name, engine::Transform* parent, engine::Color color, float side, float bottom,
                     float top) {
  engine::Image* image = ui::Panel(name, parent, color);
  image->SetSprite(kRound);
  engine::RectTransform* rect = ui::Stretch(image->gameObject());
  // Offsets count from the parent's corners, so the upper one must be negative to go inward. A 900
  // by 1020 panel with a rim of 6 gets a face of 888 by 1008.
  rect->SetOffsetMin({side, bottom});
  rect->SetOffsetMax({-side, -top});
  return image;
}

} // namespace

engine::GameObject* PopupObject(const std::string& name, engine::Transform* parent, bool shade) {
  engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
  ui::Stretch(object);
  object->AddComponent<engine::CanvasGroup>();
  // The shade is an image on the popup object itself, not a child, so the panel can be the popup's
  // first child.
  if (shade) object->AddComponent<engine::Image>()->SetColor(kShade);
  return object;
}

engine::Image* PanelBox(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                        engine::Vector2 position, engine::Vector2 size) {
  engine::Image* rim = ui::Panel(name, parent, kPanelEdge);
  rim->SetSprite(kRound);
  ui::Place(rim->gameObject(), anchor, position, size);
  // Made before any content, so it is the first child and what callers add later draws over it.
  engine::Image* face = Inner("face", rim->transform(), kPanel, kRim, kRim, kRim);
  // The panel takes touches through its rim; the face only draws.
  face->SetRaycastTarget(false);
  return rim;
}

engine::Transform* ModalPanel(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                              const std::string& title, engine::Vector2 position, float titleFromTop) {
  engine::GameObject* object = PopupObject(name, parent, true);
  engine::Image* panel = PanelBox("panel", object->transform(), {0.5f, 0.5f}, position, size);
  // Added after the panel's face, which would otherwise cover it.
  Title(panel->transform(), title, titleFromTop);
  return panel->transform();
}

engine::Image* InsetBox(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                        engine::Vector2 position, engine::Vector2 size) {
  // Unlike PanelBox this is a single flat image without rim or face, and it lets touches through.
  engine::Image* box = ui::Panel(name, parent, kInset);
  box->SetSprite(kRound);
  box->SetRaycastTarget(false);
  ui::Place(box->gameObject(), anchor, position, size);
  return box;
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                           ButtonStyle style, engine::Vector2 anchor, engine::Vector2 position,
                           engine::Vector2 size) {
  const ButtonColors colors = ColorsOf(style);
  // The lip is the button's root and has its full size, so the strip below the face belongs to the
  // button too.
  engine::Image* lip = ui::Panel(name, parent, colors.lip);
  lip->SetSprite(kRound);
  ui::Place(lip->gameObject(), anchor, position, size);
  auto* button = lip->gameObject()->AddComponent<engine::Button>();
  // Returns before a face or label is made, so a caption passed with this style is ignored.
  if (style == ButtonStyle::Plain) {
    button->SetTargetGraphic(lip);
    return button;
  }
  engine::Image* face = Inner("face", lip->transform(), colors.face, 0.0f, kLip, 0.0f);
  button->SetTargetGraphic(face);
  if (!caption.empty()) {
    // Hangs on the face, not the lip, so the caption is centred on the coloured part, 5 above the
    // middle of the whole button.
    engine::Text* label = ui::Label("label", face->transform(), caption, kButtonText);
    label->SetFontStyle(engine::FontStyle::Bold);
  }
  return button;
}

engine::Button* CornerClose(engine::Transform* panel) {
  // The centre lies 70 in from both edges and the button is 100 wide, which leaves a margin of 20.
  return MakeButton("close button", panel, "X", ButtonStyle::Secondary, {1.0f, 1.0f}, {-70.0f, -70.0f},
                    {100.0f, 100.0f});
}

engine::Text* ButtonLabel(const engine::Button* button) {
  if (button == nullptr) return nullptr;
  // Follows the path MakeButton lays down. A plain button has no face and one with an empty
  // caption no label; both end in nullptr, as does a null button.
  engine::Transform* face = button->transform()->Find("face");
  engine::Transform* label = face != nullptr ? face->Find("label") : nullptr;
  return label != nullptr ? label->GetComponent<engine::Text>() : nullptr;
}

engine::Text* TextAt(const std::string& name, engine::Transform* parent, const std::string& text, int size,
                     engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 boxSize, engine::Color color) {
  engine::Text* label = ui::Label(name, parent, text, size);
  label->SetColor(color);
  ui::Place(label->gameObject(), anchor, position, boxSize);
  return label;
}

engine::Text* Title(engine::Transform* panel, const std::string& text, float fromTop) {
  // The distance is to the title's centre: at the default 80 its 110 high box runs from 25 to 135
  // below the panel's top. The box is 900 wide whatever the panel's width.
  engine::Text* title = TextAt("title", panel, text, kTitle, {0.5f, 1.0f}, {0.0f, -fromTop}, {900.0f, 110.0f},
                               kTextGold);
  title->SetFontStyle(engine::FontStyle::Bold);
  return title;
}

engine::Image* CoinIcon(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                        engine::Vector2 position, float diameter) {
  engine::Image* coin = ui::Panel(name, parent, kCoin);
  coin->SetSprite(kCircle);
  coin->SetRaycastTarget(false);
  ui::Place(coin->gameObject(), anchor, position, {diameter, diameter});
  engine::Image* inner = ui::Panel("inner", coin->transform(), {0.85f, 0.55f, 0.08f, 1.0f});
  inner->SetSprite(kCircle);
  inner->SetRaycastTarget(false);
  // For a coin of 76 the inner disc is about 47 across, leaving a gold ring about 14 wide.
  ui::Place(inner->gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {diameter * 0.62f, diameter * 0.62f});
  return coin;
}

engine::Image* HeartIcon(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                         engine::Vector2 position, float width, engine::Color color) {
  // A square of side a turned 45 degrees, with a disc of diameter a on each upper edge: the
  // heart is 1.707a wide and 1.561a high, its middle 0.074a above the square's centre.
  const float a = width / (1.0f + std::sqrt(0.5f));
  // The middle of an upper edge of the turned square lies this far from its centre both sideways
  // and upwards, about 0.354a, or 46 at a width of 220.
  const float lobe = a * std::sqrt(0.125f);
  // Lowers all the parts alike so that the heart as a whole, not its square, is centred in the
  // frame.
  const float lift = -0.074f * a;
  engine::Image* frame = ui::Panel(name, parent, {1.0f, 1.0f, 1.0f, 0.0f});
  frame->SetRaycastTarget(false);
  ui::Place(frame->gameObject(), anchor, position, {width, 1.561f * a});
  // Each part is drawn in the full colour and they overlap, so a half transparent colour would
  // show the overlaps.
  auto part = [&](const std::string& partName, const char* sprite, engine::Vector2 at) {
    engine::Image* image = ui::Panel(partName, frame->transform(), color);
    image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    ui::Place(image->gameObject(), {0.5f, 0.5f}, at, {a, a});
    return image;
  };
  // The turn is on this part alone; the frame and whatever is laid on it are not rotated.
  part("shape", "UI/heart", {0.0f, lift})->transform()->SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
  part("left lobe", kCircle, {-lobe, lift + lobe});
  part("right lobe", kCircle, {lobe, lift + lobe});
  return frame;
}

} // namespace app::skin
