/*
 * Creates UI objects under a parent and puts an image or a label on them. Stretched and Centered
 * return the new object with its rect set, and the component helpers then add to that object.
 * ArtImage asks ArtSprite for its picture and turns to a flat colour when none comes back, so a
 * panel keeps its shape without art.
 */
#include "startup/UiBuild.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderTypes.h"

namespace uibuild {

namespace {
// Reuses a rect the object already has and adds one only if it is missing, so callers need not
// know which case they are in.
eng::ui::RectTransform& RectOf(eng::GameObject& go) {
  if (auto* r = go.GetComponent<eng::ui::RectTransform>()) return *r;
  return go.AddComponent<eng::ui::RectTransform>();
}
}  // namespace

eng::GameObject& Stretched(eng::GameObject& parent, const std::string& name) {
  eng::GameObject& go = parent.engine().CreateObject(name, &parent.transform());
  RectOf(go).Stretch();
  return go;
}

eng::GameObject& Centered(eng::GameObject& parent, const std::string& name, eng::Vec2 size, eng::Vec2 offset) {
  eng::GameObject& go = parent.engine().CreateObject(name, &parent.transform());
  auto& rect = RectOf(go);
  rect.sizeDelta = size;
  rect.anchoredPosition = offset;
  return go;
}

eng::ui::Image& Fill(eng::GameObject& go, eng::Color color) {
  auto& img = go.AddComponent<eng::ui::Image>();
  img.color = color;
  return img;
}

eng::SpriteRef ArtSprite(const eng::GameObject& any, const std::string& name) {
  eng::RegisterRenderTypes();  // the store's loader of sprites
  eng::SpriteRef sprite = any.engine().resources().Find<eng::Sprite>(name);
  if (!sprite) eng::Debug::LogWarning("UI art \"" + name + "\" not found; drawing a plain panel");
  return sprite;
}

eng::ui::Image& ArtImage(eng::GameObject& go, const std::string& sprite, eng::Color fallback) {
  auto& img = go.AddComponent<eng::ui::Image>();
  img.sprite = ArtSprite(go, sprite);
  // The fallback colour counts only when the lookup gave null; a found sprite gets white, so the
  // fallback never reaches the art.
  img.color = img.sprite ? eng::Color::White() : fallback;
  return img;
}

eng::ui::Text& Label(eng::GameObject& go, const std::string& text, int fontSize, eng::Color color) {
  auto& t = go.AddComponent<eng::ui::Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = eng::ui::TextAnchor::MiddleCenter;
  t.raycastTarget = false;
  return t;
}

}  // namespace uibuild
