#pragma once
// The one drawing interface behind every back-end: a window (SDL2, hardware renderer
// where there is one, software otherwise) and a headless offscreen target (SDL's
// software renderer on a memory surface; needs no display) for tests, CI and the
// headless demo. The same drawing code runs on both; with the software renderer they
// give the same pixels for the same frame.
//
// Coordinates are screen pixels, origin top left, y down. Colours multiply the
// texture; everything is alpha blended. Textures are uploaded on first use and cached
// per device (again after Texture::Apply); quads that miss the screen are culled.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/render/Texture.h"

namespace eng {

class Engine;

// One textured rectangle. `local` is the rectangle relative to `origin` before the
// rotation (x, y = its top left); it turns by `angle` degrees clockwise about origin.
// Flips mirror the texture inside the rectangle.
struct DrawQuad {
  const Texture* texture = nullptr;  // null: solid colour
  RectInt src;                       // texture pixels; empty: the whole texture
  Vec2 origin;
  Rect local;
  float angle = 0.0F;
  bool flipX = false;
  bool flipY = false;
  Color color = Color::White();
};

struct Vertex {
  Vec2 position;  // screen pixels
  Vec2 uv;        // 0..1 over the whole texture, v from the top
  Color color = Color::White();
};

struct RenderStats {
  int quads = 0;   // drawn this frame
  int culled = 0;  // skipped as off-screen
  int triangles = 0;
  int uploads = 0;               // texture uploads this frame
  long long uploadedPixels = 0;  // their pixels, at the size each is held at
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  [[nodiscard]] virtual int width() const = 0;
  [[nodiscard]] virtual int height() const = 0;
  // "headless", "window (software)", "window (opengl)", ...
  [[nodiscard]] virtual std::string name() const = 0;
  [[nodiscard]] virtual bool isWindow() const { return false; }

  // Starts a frame: fills the whole target.
  virtual void Clear(Color color) = 0;
  virtual void Draw(const DrawQuad& quad) = 0;
  // Limits drawing to a screen rectangle (UI masks); nullptr draws everywhere again.
  virtual void SetClip(const RectInt* clip) = 0;
  // count vertices, three per triangle.
  virtual void DrawTriangles(const Texture* texture, const Vertex* vertices, int count) = 0;
  // The frame drawn so far, as RGB bytes (3 per pixel, rows of `pitch` bytes).
  virtual bool ReadPixels(RectInt source, std::uint8_t* rgb, int pitch) = 0;
  // Shows the finished frame (window) or ends it (headless). The app runner calls it
  // after the engine's Tick, so end-of-frame sequences can still read the pixels.
  virtual void Present() = 0;

  // Window back-end: hands window, mouse and touch events to the engine (pointer
  // events, screen size, pause and focus). Headless: nothing.
  virtual void PumpEvents(Engine& /*engine*/) {}
  // Headless back-end: a new target size (contents cleared). Window: ignored.
  virtual void Resize(int /*w*/, int /*h*/) {}

  [[nodiscard]] const RenderStats& stats() const { return stats_; }
  void ResetStats() { stats_ = {}; }

 protected:
  RenderStats stats_;
};

// Offscreen software target of w x h pixels.
std::unique_ptr<RenderDevice> CreateHeadlessDevice(int width, int height);

struct WindowOptions {
  std::string title = "Salon";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  bool software = false;  // force SDL's software renderer (also: SALON_RENDERER=software)
};
// A desktop window; nullptr (with the reason in *error) when no display can be opened.
std::unique_ptr<RenderDevice> CreateWindowDevice(const WindowOptions& options, std::string* error = nullptr);
// True when a display answers: DISPLAY or WAYLAND_DISPLAY is set, the video driver is
// not "dummy" or "offscreen", and its server accepts a connection. When a variable names
// a display that does not answer (a stale DISPLAY after an ssh session or a stopped X
// server), false with the reason in *why; otherwise *why is left empty.
bool DisplayAvailable(std::string* why = nullptr);

}  // namespace eng
