#include "app/GameScriptHost.h"

#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

bool GameScriptHost::SaveShot(const std::string& path, std::string& error) {
  eng::RenderDevice* device = presentation_.device();
  if (device == nullptr) {
    error = "nothing is drawn (no render device)";
    return false;
  }
  if (device->isWindow()) presentation_.render().OnRender(engine_);
  const int w = device->width();
  const int h = device->height();
  // Read and encoded a band of rows at a time: a shot needs no copy of the whole frame
  // (it is taken at the game's busiest moments, a photo on screen).
  bool read = true;
  const bool written = eng::SaveRGBRowsAsPNG(
      w, h,
      [&](int y, int count, std::uint8_t* rgb, int pitch) {
        read = device->ReadPixels({0, y, w, count}, rgb, pitch);
        return read;
      },
      path);
  if (!read) {
    error = "the frame could not be read from " + device->name();
    return false;
  }
  if (!written) {
    error = "could not write " + path;
    return false;
  }
  return true;
}

namespace {

std::optional<eng::Vec2> Centre(const eng::GameObject& go) {
  auto* rt = go.GetComponent<eng::ui::RectTransform>();
  if (rt == nullptr) return std::nullopt;
  eng::Vec2 c[4];
  rt->GetScreenCorners(c);
  return eng::Vec2{(c[0].x + c[2].x) * 0.5F, (c[0].y + c[2].y) * 0.5F};
}

// Takes a press without being a button: a lock over a card (a pointer-down handler on
// a graphic the UI hits).
bool TakesPresses(const eng::GameObject& go) {
  auto* graphic = go.GetComponent<eng::ui::Graphic>();
  if (graphic == nullptr || !graphic->raycastTarget || !graphic->isActiveAndEnabled()) return false;
  for (const auto& c : go.components()) {
    // Buttons are found as buttons: one that is not interactable takes no press here.
    if (!c->isActiveAndEnabled() || dynamic_cast<eng::ui::Button*>(c.get()) != nullptr) continue;
    if (dynamic_cast<eng::ui::IPointerDownHandler*>(c.get()) != nullptr ||
        dynamic_cast<eng::ui::IPointerClickHandler*>(c.get()) != nullptr) {
      return true;
    }
  }
  return false;
}

bool IsOrUnder(const eng::GameObject& go, const eng::GameObject& target) {
  for (const eng::Transform* t = &go.transform(); t != nullptr; t = t->parent()) {
    if (&t->gameObject() == &target) return true;
  }
  return false;
}

}  // namespace

std::optional<eng::Vec2> GameScriptHost::ButtonCenter(std::string_view name) {
  // A press at the centre must reach the button: one under a loading panel, a shown ad
  // or a lock is not there to click until that is gone.
  auto reachable = [this](const eng::GameObject& go) -> std::optional<eng::Vec2> {
    auto c = Centre(go);
    if (!c) return std::nullopt;
    if (eng::ui::EventSystem* events = eng::ui::EventSystem::CurrentOf(engine_).get()) {
      const auto hits = events->RaycastAll(*c);
      if (!hits.empty() && !IsOrUnder(hits.front()->gameObject(), go)) return std::nullopt;
    }
    return c;
  };
  // Every scene's objects: the active scene, the persistent ones and the SDKs' dialogs.
  for (eng::ui::Button* b : engine_.FindObjectsOfType<eng::ui::Button>()) {
    if (b->gameObject().name != name || !b->IsInteractable()) continue;
    if (auto c = reachable(b->gameObject())) return c;
  }
  for (eng::ui::Graphic* g : engine_.FindObjectsOfType<eng::ui::Graphic>()) {
    if (g->gameObject().name != name || !TakesPresses(g->gameObject())) continue;
    if (auto c = reachable(g->gameObject())) return c;
  }
  return std::nullopt;
}

void GameScriptHost::DescribeObject(const eng::GameObject& go, nlohmann::json& entry) {
  if (auto* sr = go.GetComponent<eng::SpriteRenderer>()) {
    entry["sprite"] = sr->sprite ? nlohmann::json(sr->sprite->name) : nlohmann::json(nullptr);
    entry["sortingOrder"] = sr->sortingOrder;
  } else if (auto* ps = go.GetComponent<eng::ParticleSystem>()) {
    entry["sprite"] = ps->sprite ? nlohmann::json(ps->sprite->name) : nlohmann::json(nullptr);
    entry["sortingOrder"] = ps->sortingOrder;
  } else if (auto* img = go.GetComponent<eng::ui::Image>()) {
    entry["sprite"] = img->sprite ? nlohmann::json(img->sprite->name) : nlohmann::json(nullptr);
  }
}
