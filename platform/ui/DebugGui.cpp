/*
 * Immediate-mode debug widgets: a call both handles input and draws, and no widget objects are
 * kept. The public calls go through Begin, which resets the shared state on the first call of a
 * frame, and they draw only when Device returns one. Input is handled either way, so code that
 * runs its GUI more than once in a frame can see the same click more than once.
 */
#include "platform/ui/DebugGui.h"

#include <map>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"

namespace eng::ui {
namespace {
constexpr int kLabelPixels = 16;

struct GuiState {
  const Engine* engine = nullptr;
  // Starts at a value no real frame count reaches, so the first call begins a frame.
  std::uint64_t frame = ~0ULL;
  Color color = Color::White();
  Vec2 pressPosition;
  bool pressed = false;  // the primary pointer went down and has not come up before this frame
  // Rasterized label textures by text. The transparent comparison lets a string_view be looked up
  // without building a string.
  std::map<std::string, TextureRef, std::less<>> labels;
};

GuiState& S() {
  static GuiState s;
  return s;
}

// Called by every GUI call: the first call of a frame starts the frame's state.
Engine& Begin() {
  Engine& e = Engine::Current();
  GuiState& s = S();
  if (s.engine != &e || s.frame != e.time().frameCount) {
    // A press begun under another engine must not click a button in this one.
    if (s.engine != &e) s.pressed = false;
    s.engine = &e;
    s.frame = e.time().frameCount;
    s.color = Color::White();
    const InputState& in = e.input();
    if (in.pressed()) {
      s.pressed = true;
      s.pressPosition = in.position();
    } else if (!in.held() && !in.released()) {
      s.pressed = false;
    }
  }
  return e;
}

// Null outside the GUI drawing pass, which makes the widgets skip their drawing.
RenderDevice* Device(Engine& e) {
  RenderSystem* rs = RenderSystem::Of(e);
  return rs != nullptr && rs->drawingGui() ? rs->device() : nullptr;
}

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void Fill(RenderDevice& d, Rect r, Color c) {
  DrawQuad q;
  q.origin = {r.x, r.y};
  q.local = {0.0F, 0.0F, r.w, r.h};
  q.color = c;
  d.Draw(q);
}

void DrawLabel(RenderDevice& d, Rect r, std::string_view text, Color c) {
  if (text.empty()) return;
  GuiState& s = S();
  auto it = s.labels.find(text);
  if (it == s.labels.end()) {
    // Changing texts such as counters would grow the cache without end, so it is emptied once it
    // holds more than 128 entries. This happens before the insertion, so the new iterator stays
    // valid.
    if (s.labels.size() > 128) s.labels.clear();
    it = s.labels
             .emplace(std::string(text),
                      font::Rasterize(DefaultFontPath(), kLabelPixels, false, text, 0, font::Align::Center))
             .first;
  }
  const TextureRef& tex = it->second;
  // An empty texture stays cached too, so a text that failed is not rasterized again on each call.
  if (!tex) return;
  DrawQuad q;
  q.texture = tex.get();
  // Centres the texture: 60 pixels of text in a width of 100 start 20 in, and text that is too
  // large sticks out evenly on both sides.
  q.origin = {r.x + (r.w - static_cast<float>(tex->width())) * 0.5F,
              r.y + (r.h - static_cast<float>(tex->height())) * 0.5F};
  q.local = {0.0F, 0.0F, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
  q.color = c;
  d.Draw(q);
}
}  // namespace

bool DebugGui::Button(Rect rect, std::string_view label) {
  Engine& e = Begin();
  GuiState& s = S();
  const InputState& in = e.input();
  bool downInside = s.pressed && rect.Contains(s.pressPosition);
  if (RenderDevice* d = Device(e)) {
    bool lit = downInside && in.held() && rect.Contains(in.position());
    Fill(*d, rect, Mul(lit ? Color{0.35F, 0.35F, 0.35F, 0.85F} : Color{0.15F, 0.15F, 0.15F, 0.75F}, s.color));
    DrawLabel(*d, rect, label, s.color);
  }
  // Clicks on release, and only if the press began inside the same rectangle; sliding off before
  // letting go cancels it.
  return in.released() && downInside && rect.Contains(in.position());
}

void DebugGui::Box(Rect rect, std::string_view label) {
  Engine& e = Begin();
  if (RenderDevice* d = Device(e)) {
    Fill(*d, rect, Mul({0.1F, 0.1F, 0.1F, 0.6F}, S().color));
    DrawLabel(*d, rect, label, S().color);
  }
}

void DebugGui::Label(Rect rect, std::string_view text) {
  Engine& e = Begin();
  if (RenderDevice* d = Device(e)) DrawLabel(*d, rect, text, S().color);
}

Color DebugGui::color() {
  Begin();
  return S().color;
}

void DebugGui::SetColor(Color c) {
  // Must come before the assignment: as the first call of a frame, Begin resets the colour to
  // white and would otherwise wipe it at the next widget.
  Begin();
  S().color = c;
}

}  // namespace eng::ui
