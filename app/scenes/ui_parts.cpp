/*
 * Creates UI objects already anchored, sized and coloured, so that scene builders chain these
 * calls instead of setting up each rectangle by hand. Stretch and Place are the two ways to lay an
 * object out; each overwrites the anchors, position and size, so the last one called on an object
 * wins. Group, Label and the scroll viewport are stretched here, while Panel leaves its rectangle
 * to the caller.
 */
#include "app/scenes/ui_parts.hpp"

#include <utility>

#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/rect_mask_2d.hpp"

namespace app::ui {

engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
  engine::GameObject* object = engine::GameObject::CreateUI(name);
  object->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
  auto* scaler = object->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080, 1920});
  scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
  // A match of 0 scales by width alone: the canvas stays 1080 units wide and its height follows
  // the screen's shape, so a 1080x2400 screen gives 2400 units of height.
  scaler->SetMatchWidthOrHeight(0.0f);
  return object;
}

engine::GameObject* Group(const std::string& name, engine::Transform* parent) {
  engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
  Stretch(object);
  return object;
}

engine::RectTransform* Stretch(engine::GameObject* object) {
  engine::RectTransform* rect = object->rectTransform();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetAnchoredPosition({0, 0});
  // With the anchors on the parent's corners, the size delta is added to the parent's size, so
  // zero fits it exactly.
  rect->SetSizeDelta({0, 0});
  return rect;
}

engine::RectTransform* Place(engine::GameObject* object, engine::Vector2 anchor, engine::Vector2 position,
                             engine::Vector2 size) {
  engine::RectTransform* rect = object->rectTransform();
  rect->SetAnchorMin(anchor);
  rect->SetAnchorMax(anchor);
  rect->SetAnchoredPosition(position);
  // Both anchors share one point, so here the size delta is the whole size.
  rect->SetSizeDelta(size);
  return rect;
}

engine::Image* Panel(const std::string& name, engine::Transform* parent, engine::Color color) {
  auto* image = engine::GameObject::CreateUI(name, parent)->AddComponent<engine::Image>();
  image->SetColor(color);
  return image;
}

engine::ScrollRect* VerticalScroll(engine::Transform* parent, bool fromTop) {
  engine::Image* view = Panel("scroll", parent, {0.0f, 0.0f, 0.0f, 0.0f});
  Stretch(view->gameObject());
  view->gameObject()->AddComponent<engine::RectMask2D>();
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  engine::RectTransform* content = engine::GameObject::CreateUI("content", view->transform())->rectTransform();
  // One edge drives anchors and pivot alike, so content given a height grows away from it: down
  // from 1, up from 0.
  const float edge = fromTop ? 1.0f : 0.0f;
  content->SetAnchorMin({0.0f, edge});
  content->SetAnchorMax({1.0f, edge});
  content->SetPivot({0.5f, edge});
  content->SetSizeDelta({0.0f, 0.0f});
  scroll->SetContent(content);
  scroll->SetVertical(true);
  scroll->SetHorizontal(false);
  return scroll;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, std::string text, int size) {
  auto* label = engine::GameObject::CreateUI(name, parent)->AddComponent<engine::Text>();
  label->SetText(std::move(text));
  label->SetFontSize(size);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor(engine::Color::white());
  label->SetRaycastTarget(false);
  Stretch(label->gameObject());
  return label;
}

} // namespace app::ui
