// The SDL2 back-ends: one drawing core (SdlDevice) over an SDL_Renderer, with two
// targets: an offscreen surface (software renderer, no display needed) and a window.
#include <SDL.h>
#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/device/DeviceServices.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Threads.h"
#include "platform/render/Downscaler.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/TextureCache.h"

namespace eng {
namespace {

// Raw pointers to the devices now alive, so that ForgetUploadedTexture can reach their caches. The
// constructor adds a device and the destructor removes it, which keeps dangling pointers out.
std::vector<class SdlDevice*>& Devices() {
  static std::vector<SdlDevice*> devices;
  return devices;
}

// Rounded half away from zero, as std::lround, but without its library call: these run
// several times for every quad of every frame. Callers keep v within int range; a NaN
// (a colour or position gone bad upstream) reads as 0.
inline int Nearest(float v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(v + (v >= 0.0F ? 0.5F : -0.5F));
}

inline Uint8 Channel(float v) { return static_cast<Uint8>(Nearest(Clamp01(v) * 255.0F)); }

// The nearest whole pixel; far-off coordinates (of quads that reach the screen only
// partly) are clamped well outside it first, so the conversion stays in range.
inline int Pixel(float v) { return Nearest(std::clamp(v, -1.0e7F, 1.0e7F)); }

// The pixels an upload converts at once (1 MB).
constexpr int kStagingPixels = 256 * 1024;

// Art held below its own size is made again, larger, only once it is drawn this much
// larger than it is held (a button's press-and-grow does not read its file again).
constexpr float kRegrowFactor = 1.25F;
// A downscale to this many pixels or more is shared among up to kDownscaleThreads.
constexpr long long kSharedDownscalePixels = 512LL * 1024LL;
constexpr int kDownscaleThreads = 4;

class SdlDevice : public RenderDevice {
 public:
  SdlDevice() { Devices().push_back(this); }
  ~SdlDevice() override { std::erase(Devices(), this); }

  void Forget(std::uint64_t id) {
    scaledArt_.erase(id);
    auto it = cache_.find(id);
    if (it == cache_.end()) return;
    if (stateOf_ == it->second.texture) stateOf_ = nullptr;
    SDL_DestroyTexture(it->second.texture);
    cache_.erase(it);
    if (lastId_ == id) {
      lastId_ = 0;
      last_ = nullptr;
    }
  }

  [[nodiscard]] long long UploadedBytes() const {
    long long bytes = 0;
    for (const auto& [id, e] : cache_) {
      int w = 0;
      int h = 0;
      SDL_QueryTexture(e.texture, nullptr, nullptr, &w, &h);
      bytes += 4LL * w * h;
    }
    return bytes;
  }

  [[nodiscard]] int width() const override { return width_; }
  [[nodiscard]] int height() const override { return height_; }

  void Clear(Color c) override {
    SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), 255);
    SDL_RenderClear(renderer_);
  }

  void Draw(const DrawQuad& q) override {
    if (q.color.a <= 0.0F || q.local.w <= 0.0F || q.local.h <= 0.0F) return;
    SDL_FRect dst{q.origin.x + q.local.x, q.origin.y + q.local.y, q.local.w, q.local.h};
    // Whole turns draw unturned; the library's remainder only for a quad that turns at all.
    bool rotated = q.angle != 0.0F && std::fmod(q.angle, 360.0F) != 0.0F;
    if (Culled(dst, rotated ? &q : nullptr)) {
      ++stats_.culled;
      return;
    }
    bool opaque = false;
    SDL_Texture* tex = q.texture != nullptr ? Upload(*q.texture, &opaque, DrawnScale(q, dst)) : White();
    if (tex == nullptr) return;
    if (!(q.color == modOf_)) {
      modOf_ = q.color;
      mod_ = {Channel(q.color.r), Channel(q.color.g), Channel(q.color.b), Channel(q.color.a)};
    }
    // Opaque pixels drawn at full alpha need no blending: a plain copy is several
    // times faster on the software renderer (full-screen backgrounds). A graphics card
    // blends them to the same pixels, and one blend mode fewer is one shader fewer to
    // make before the first frame shows.
    SetState(tex, snapToPixels_ && opaque && q.color.a >= 1.0F ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, mod_);
    SDL_Rect src;
    if (q.texture != nullptr && q.src.w > 0 && q.src.h > 0) {
      src = {q.src.x, q.src.y, q.src.w, q.src.h};
      if (lastHeldScale_ < 1.0F) src = HeldRect(src);
    } else if (q.texture != nullptr) {
      src = {0, 0, lastHeldW_, lastHeldH_};
    } else {
      src = {0, 0, 1, 1};
    }
    ++stats_.quads;
    if (!rotated && !q.flipX && !q.flipY) {
      if (snapToPixels_) {
        // The software renderer truncates a float rectangle to whole pixels: a sprite at
        // its native size came out 31.9999 pixels wide, one pixel short, and went through
        // the scaling blitter, several times slower than a plain copy. Rounding its edges
        // to the nearest pixel keeps it the size it is, and a plain copy.
        const int x0 = Pixel(dst.x);
        const int y0 = Pixel(dst.y);
        SDL_Rect whole{x0, y0, Pixel(dst.x + dst.w) - x0, Pixel(dst.y + dst.h) - y0};
        if (q.texture != nullptr && !opaque && !TrimToVisible(&src, &whole)) return;
        if (q.texture != nullptr && CopyInBands(tex, src, whole)) return;
        SDL_RenderCopy(renderer_, tex, &src, &whole);
        return;
      }
      SDL_RenderCopyF(renderer_, tex, &src, &dst);
      return;
    }
    SDL_FPoint center{q.origin.x - dst.x, q.origin.y - dst.y};
    int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, q.angle, &center, static_cast<SDL_RendererFlip>(flip));
  }

  void SetClip(const RectInt* clip) override {
    if (clip == nullptr) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      return;
    }
    SDL_Rect r{clip->x, clip->y, std::max(0, clip->w), std::max(0, clip->h)};
    SDL_RenderSetClipRect(renderer_, &r);
  }

  void DrawTriangles(const Texture* texture, const Vertex* v, int count) override {
    if (count < 3) return;
    SDL_Texture* tex = texture != nullptr ? Upload(*texture) : White();
    if (tex == nullptr) return;
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    stateOf_ = nullptr;
    verts_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      const Vertex& s = v[i];
      verts_[static_cast<size_t>(i)] =
          SDL_Vertex{{s.position.x, s.position.y},
                     {Channel(s.color.r), Channel(s.color.g), Channel(s.color.b), Channel(s.color.a)},
                     {s.uv.x, s.uv.y}};
    }
    SDL_RenderGeometry(renderer_, tex, verts_.data(), count - count % 3, nullptr, 0);
    stats_.triangles += count / 3;
  }

  // Blackens the requested block, then copies in the part that lies on the target. pitch is in
  // bytes and must be at least s.w * 3. False means an empty request, no overlap or a failed read.
  bool ReadPixels(RectInt s, std::uint8_t* rgb, int pitch) override {
    if (s.w <= 0 || s.h <= 0) return false;
    SDL_Rect full{0, 0, width_, height_};
    SDL_Rect want{s.x, s.y, s.w, s.h};
    SDL_Rect part;
    for (int y = 0; y < s.h; ++y)
      std::memset(rgb + static_cast<ptrdiff_t>(y) * pitch, 0, static_cast<size_t>(s.w) * 3U);
    if (SDL_IntersectRect(&full, &want, &part) == SDL_FALSE) return false;
    // Skips the rows and columns that lie off the target: with s.x = -10, part.x is 0 and the
    // first real pixel lands 10 * 3 = 30 bytes into its row.
    std::uint8_t* at = rgb + static_cast<ptrdiff_t>(part.y - s.y) * pitch + static_cast<ptrdiff_t>(part.x - s.x) * 3;
    if (SDL_RenderReadPixels(renderer_, &part, SDL_PIXELFORMAT_RGB24, at, pitch) != 0) {
      Debug::LogWarning(Str("RenderDevice.ReadPixels: ", SDL_GetError()));
      return false;
    }
    return true;
  }

 protected:
  void DropTextures() {
    stateOf_ = nullptr;
    for (auto& [id, e] : cache_) SDL_DestroyTexture(e.texture);
    cache_.clear();
    scaledArt_.clear();
    if (white_ != nullptr) SDL_DestroyTexture(white_);
    white_ = nullptr;
    last_ = nullptr;
    lastId_ = 0;
  }

  SDL_Renderer* renderer_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool snapToPixels_ = true;  // SDL's software renderer: axis-aligned quads on whole pixels

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::uint32_t version = 0;
    bool opaque = false;
    RectInt visible;     // the smallest rectangle holding every pixel of alpha above 0
    float scale = 1.0F;  // the size it is held at, of the texture's own (art on a small screen)
    int width = 0;       // as held
    int height = 0;
  };

  // Tests against the whole target, not the clip rect; merely touching an edge counts as outside.
  // For a quad at (10, 10, 30, 40) turned about (10, 10), the radius is sqrt(30*30 + 40*40) = 50,
  // so the tested box runs from -40 to 60 both ways.
  [[nodiscard]] bool Culled(const SDL_FRect& d, const DrawQuad* rotated) const {
    float x0 = d.x;
    float y0 = d.y;
    float x1 = d.x + d.w;
    float y1 = d.y + d.h;
    if (rotated != nullptr) {
      // Conservative: the circle about the rotation point through the farthest corner.
      float ox = rotated->origin.x;
      float oy = rotated->origin.y;
      float dx = std::max(std::fabs(x0 - ox), std::fabs(x1 - ox));
      float dy = std::max(std::fabs(y0 - oy), std::fabs(y1 - oy));
      float r = std::sqrt(dx * dx + dy * dy);
      x0 = ox - r;
      x1 = ox + r;
      y0 = oy - r;
      y1 = oy + r;
    }
    return x1 <= 0.0F || y1 <= 0.0F || x0 >= static_cast<float>(width_) || y0 >= static_cast<float>(height_);
  }

  // A copy at the picture's own size skips the rows and columns around it that are
  // wholly transparent (a sprite's margin is often half its pixels): blending a pixel
  // of alpha 0 leaves the target as it was, so the frame comes out the same, and the
  // software blitter goes through far fewer pixels. Scaled copies are left whole, as
  // the scaler steps by the rectangle's size. False when nothing of it is visible.
  // Reads what Upload left for the texture just uploaded or found.
  [[nodiscard]] bool TrimToVisible(SDL_Rect* src, SDL_Rect* dst) const {
    if (dst->w != src->w || dst->h != src->h) return true;
    // A source partly outside the texture is SDL's to clip (and then scale).
    if (src->x < 0 || src->y < 0 || src->x + src->w > lastHeldW_ || src->y + src->h > lastHeldH_) return true;
    const RectInt& v = lastVisible_;
    const int x0 = std::max(src->x, v.x);
    const int y0 = std::max(src->y, v.y);
    const int x1 = std::min(src->x + src->w, v.x + v.w);
    const int y1 = std::min(src->y + src->h, v.y + v.h);
    if (x0 >= x1 || y0 >= y1) return false;
    dst->x += x0 - src->x;
    dst->y += y0 - src->y;
    dst->w = x1 - x0;
    dst->h = y1 - y0;
    *src = {x0, y0, x1 - x0, y1 - y0};
    return true;
  }

  // The software renderer scales a copy that reaches past the screen's sides into a
  // picture of its whole drawn size before it blends the part on screen: a backdrop
  // drawn twice its size past both sides made and freed 10 MB at every frame at
  // 1920 x 1080. Copied a band of source rows at a time instead, each band's picture is
  // a few hundred kilobytes and the pixels are the same: every band reaches past the
  // sides too, so it takes the same two steps, and nearest sampling at a whole number
  // of drawn rows to a source row maps each band's rows as the whole copy's. False
  // (nothing drawn) for any other copy. Reads what Upload left for the texture.
  bool CopyInBands(SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst) {
    constexpr int kBandRows = 16;                             // source rows a band
    if (dst.x >= 0 && dst.x + dst.w <= width_) return false;  // within the sides: no whole-size picture
    if (src.w == dst.w && src.h == dst.h) return false;       // not scaled
    if (src.h <= kBandRows || dst.h % src.h != 0) return false;
    if (src.x < 0 || src.y < 0 || src.x + src.w > lastHeldW_ || src.y + src.h > lastHeldH_) return false;
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    if (SDL_GetTextureScaleMode(tex, &mode) != 0 || mode != SDL_ScaleModeNearest) return false;
    const int ratio = dst.h / src.h;
    for (int y = 0; y < src.h; y += kBandRows) {
      const int rows = std::min(kBandRows, src.h - y);
      const SDL_Rect from{src.x, src.y + y, src.w, rows};
      const SDL_Rect to{dst.x, dst.y + y * ratio, dst.w, rows * ratio};
      if (to.y >= height_ || to.y + to.h <= 0) continue;  // above or below the screen: none of it shows
      SDL_RenderCopy(renderer_, tex, &from, &to);
    }
    return true;
  }

  // Blend mode and colour of the texture about to be drawn, set only when they differ
  // from what was last set on it: runs of sprites sharing one texture and colour (the
  // common case) then cost SDL one call each instead of four.
  void SetState(SDL_Texture* tex, SDL_BlendMode blend, SDL_Color mod) {
    if (tex == stateOf_ && blend == stateBlend_ && mod.r == stateMod_.r && mod.g == stateMod_.g &&
        mod.b == stateMod_.b && mod.a == stateMod_.a) {
      return;
    }
    SDL_SetTextureBlendMode(tex, blend);
    SDL_SetTextureColorMod(tex, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(tex, mod.a);
    stateOf_ = tex;
    stateBlend_ = blend;
    stateMod_ = mod;
  }

  // One white pixel that the colour mod turns into any tint, so plain quads share the textured
  // path. Made on demand, hence again after DropTextures.
  SDL_Texture* White() {
    if (white_ == nullptr) {
      white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
      Uint32 px = 0xFFFFFFFFU;
      SDL_UpdateTexture(white_, nullptr, &px, 4);
      SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    }
    return white_;
  }

  // The texture drawn last is most often drawn again next (runs of one sprite): found
  // without the table, and without a call.
  // How much smaller or larger than its own pixels a quad shows the game's art, on a
  // screen smaller than the art's (0 for anything else: held as it is).
  [[nodiscard]] float DrawnScale(const DrawQuad& q, const SDL_FRect& dst) const {
    if (heldArtScale_ >= 1.0F || q.texture == nullptr || !q.texture->madeForTheReferenceScreen()) return 0.0F;
    const int sw = q.src.w > 0 ? q.src.w : q.texture->width();
    const int sh = q.src.h > 0 ? q.src.h : q.texture->height();
    if (sw <= 0 || sh <= 0) return 0.0F;
    return std::max(std::fabs(dst.w) / static_cast<float>(sw), std::fabs(dst.h) / static_cast<float>(sh));
  }

  // A rectangle of the texture's own pixels in the pixels of the copy held.
  [[nodiscard]] SDL_Rect HeldRect(const SDL_Rect& r) const {
    const int x0 = Nearest(static_cast<float>(r.x) * lastHeldX_);
    const int y0 = Nearest(static_cast<float>(r.y) * lastHeldY_);
    const int x1 = Nearest(static_cast<float>(r.x + r.w) * lastHeldX_);
    const int y1 = Nearest(static_cast<float>(r.y + r.h) * lastHeldY_);
    return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
  }

 protected:
  // The game's art is made for a 1920 x 1080 screen. On a smaller one each picture is
  // held at the size it is drawn at, and never smaller than the screen's scale of it
  // (a panel that grows in from nothing is not read again at every step): a wall of
  // 1920 x 1080 on a 1280 x 720 screen is a 1280 x 720 copy, less than half the memory,
  // and the software renderer copies it instead of scaling it in every frame. At the
  // reference size or above everything is held as it is.
  void UpdateHeldArtScale() {
    const float scale = ReferenceArtScale(width_, height_);
    if (scale == heldArtScale_) return;
    heldArtScale_ = scale;
    // Art held for another screen is made again at its next draw.
    const std::vector<std::uint64_t> held(scaledArt_.begin(), scaledArt_.end());
    for (std::uint64_t id : held) Forget(id);
  }

 private:
  // The texture drawn last is most often drawn again next (runs of one sprite): found
  // without the table, and without a call.
  SDL_Texture* Upload(const Texture& t, bool* opaque = nullptr, float drawnScale = 0.0F) {
    if (t.id() == lastId_ && lastVersion_ == t.version() && drawnScale <= lastRegrowAt_) {
      if (opaque != nullptr) *opaque = lastOpaque_;
      return last_;
    }
    return UploadOrFind(t, opaque, drawnScale);
  }

  SDL_Texture* UploadOrFind(const Texture& t, bool* opaque, float drawnScale) {
    Entry& e = cache_[t.id()];
    const bool scalable = heldArtScale_ < 1.0F && t.madeForTheReferenceScreen();
    const bool regrow = e.texture != nullptr && e.scale < 1.0F && drawnScale > e.scale * kRegrowFactor;
    if (e.texture == nullptr || e.version != t.version() || regrow) {
      if (t.width() <= 0 || t.height() <= 0) return nullptr;
      float scale = scalable ? std::min(1.0F, std::max(heldArtScale_, drawnScale)) : 1.0F;
      if (scalable && e.texture != nullptr && !regrow) scale = std::max(scale, e.scale);  // new pixels, same size
      int hw = t.width();
      int hh = t.height();
      if (scale < 0.999F) {
        hw = HeldArtSide(t.width(), scale);
        hh = HeldArtSide(t.height(), scale);
      }
      if (hw == t.width() && hh == t.height()) scale = 1.0F;
      if (e.texture != nullptr && (e.width != hw || e.height != hh)) {
        if (stateOf_ == e.texture) stateOf_ = nullptr;
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
      }
      if (e.texture == nullptr) {
        // ARGB8888: the format SDL's blitters blend fastest onto an XRGB target.
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, hw, hh);
        if (e.texture == nullptr) {
          Debug::LogError(Str("RenderDevice: cannot make a ", hw, "x", hh, " texture: ", SDL_GetError()));
          cache_.erase(t.id());
          scaledArt_.erase(t.id());
          return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
      }
      e.scale = scale;
      e.width = hw;
      e.height = hh;
      if (scalable) {
        scaledArt_.insert(t.id());
      } else {
        scaledArt_.erase(t.id());
      }
      // The start-up's first art may have been made at this size on its decode's thread.
      std::shared_ptr<HeldArt> ahead =
          t.released() && (hw != t.width() || hh != t.height()) ? TakeHeldArt(t.file(), hw, hh) : nullptr;
      if (ahead) {
        SDL_UpdateTexture(e.texture, nullptr, ahead->argb.data(), hw * 4);
        e.opaque = ahead->opaque;
        e.visible = ahead->visible;
      } else {
        Convert(t, e);
      }
      t.ReleasePixels();  // art that can be read again is kept here only
      e.version = t.version();
      ++stats_.uploads;
      stats_.uploadedPixels += static_cast<long long>(hw) * hh;
    }
    lastId_ = t.id();
    lastVersion_ = t.version();
    last_ = e.texture;
    lastOpaque_ = e.opaque;
    lastVisible_ = e.visible;
    lastHeldScale_ = e.scale;
    lastHeldW_ = e.width;
    lastHeldH_ = e.height;
    lastHeldX_ = static_cast<float>(e.width) / static_cast<float>(t.width());
    lastHeldY_ = static_cast<float>(e.height) / static_cast<float>(t.height());
    lastRegrowAt_ = e.scale < 1.0F ? e.scale * kRegrowFactor : std::numeric_limits<float>::infinity();
    if (opaque != nullptr) *opaque = e.opaque;
    return e.texture;
  }

  // A large picture held smaller (a full-screen one: most of the start-up's first frame)
  // is downscaled by a few threads at once, each taking a band of rows, and uploaded in
  // one piece.
  void ConvertShared(const Texture& t, Entry& e) {
    HeldArt held;
    held.width = e.width;
    held.height = e.height;
    const int width = e.width;
    const int height = e.height;
    held.argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::vector<Uint32>& out = held.argb;
    // Without threads (a browser page) the main loop does all of it.
    const int threads = eng::threads::Available()
                            ? std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kDownscaleThreads)
                            : 1;
    const std::uint8_t* rgba = t.pixels().data();
    auto band = [&](int from, int to) {
      Downscaler down(t.width(), t.height(), width, height);
      for (int y = from; y < to; ++y)
        down.Row(rgba, y, &out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)]);
    };
    std::vector<std::thread> helpers;
    const int rows = (height + threads - 1) / threads;
    for (int i = 1; i < threads; ++i) {
      const int from = std::min(height, i * rows);
      helpers.emplace_back(band, from, std::min(height, from + rows));
    }
    band(0, std::min(height, rows));
    for (std::thread& h : helpers) h.join();
    t.ReleasePixels();  // before the upload: the picture is not held three times over
    Coverage(held);
    SDL_UpdateTexture(e.texture, nullptr, out.data(), width * 4);
    e.opaque = held.opaque;
    e.visible = held.visible;
  }

  // The texture's pixels into the entry's SDL texture, at the entry's size, with its
  // opacity and visible bounds.
  void Convert(const Texture& t, Entry& e) {
    // Converted a band of rows at a time: the staging buffer stays small however large
    // the picture, and goes with the upload (kept, the largest upload's stayed for the
    // whole run beside its copy).
    const int width = e.width;
    std::optional<Downscaler> down;
    if (width != t.width() || e.height != t.height()) {
      if (static_cast<long long>(width) * e.height >= kSharedDownscalePixels) return ConvertShared(t, e);
      down.emplace(t.width(), t.height(), width, e.height);
    }
    const int band = std::max(1, std::min(e.height, kStagingPixels / width));
    std::vector<Uint32> staging(static_cast<size_t>(width) * static_cast<size_t>(band));
    const std::uint8_t* p = t.pixels().data();
    std::uint8_t minAlpha = 255;
    VisibleBounds seen;
    for (int y0 = 0; y0 < e.height; y0 += band) {
      const int rows = std::min(band, e.height - y0);
      Uint32* out = staging.data();
      for (int y = y0; y < y0 + rows; ++y) {
        if (down) {
          down->Row(t.pixels().data(), y, out);
          minAlpha = std::min(minAlpha, ArgbRowCoverage(out, width, y, seen));
          out += width;
          continue;
        }
        const std::uint8_t* row = p;
        std::uint8_t any = 0;
        for (int x = 0; x < width; ++x, p += 4) {
          *out++ = (Uint32{p[3]} << 24U) | (Uint32{p[0]} << 16U) | (Uint32{p[1]} << 8U) | Uint32{p[2]};
          minAlpha = std::min(minAlpha, p[3]);
          any |= p[3];
        }
        if (any != 0) seen.AddRow(row, width, y);
      }
      const SDL_Rect part{0, y0, width, rows};
      SDL_UpdateTexture(e.texture, &part, staging.data(), width * 4);
    }
    e.opaque = minAlpha == 255;
    e.visible = seen.rect();
  }

  std::unordered_map<std::uint64_t, Entry> cache_;
  std::unordered_set<std::uint64_t> scaledArt_;  // art whose held size follows the screen
  float heldArtScale_ = 1.0F;                    // the screen's scale of the reference screen, at most 1
  std::vector<SDL_Vertex> verts_;
  SDL_Texture* white_ = nullptr;
  SDL_Texture* stateOf_ = nullptr;  // the texture SetState last set
  SDL_BlendMode stateBlend_ = SDL_BLENDMODE_NONE;
  SDL_Color stateMod_{255, 255, 255, 255};
  SDL_Texture* last_ = nullptr;
  std::uint64_t lastId_ = 0;
  std::uint32_t lastVersion_ = 0;
  bool lastOpaque_ = false;
  RectInt lastVisible_;
  float lastHeldScale_ = 1.0F;  // of the texture drawn last: the size held, of its own
  int lastHeldW_ = 0;
  int lastHeldH_ = 0;
  float lastHeldX_ = 1.0F;
  float lastHeldY_ = 1.0F;
  float lastRegrowAt_ = std::numeric_limits<float>::infinity();  // a drawn scale beyond it makes it again
  Color modOf_ = Color::White();                                 // the colour mod_ was converted from
  SDL_Color mod_{255, 255, 255, 255};
};

class HeadlessDevice final : public SdlDevice {
 public:
  HeadlessDevice(int w, int h) { Create(w, h); }
  ~HeadlessDevice() override { Destroy(); }

  [[nodiscard]] std::string name() const override { return "headless"; }
  // With no screen to show, this makes SDL run its queued draw commands so that they reach the
  // surface. renderer_ can be null after a failed Resize.
  void Present() override {
    if (renderer_ != nullptr) SDL_RenderFlush(renderer_);
  }
  void Resize(int w, int h) override {
    if (w == width_ && h == height_) return;
    Destroy();
    Create(w, h);
  }
  [[nodiscard]] bool ok() const { return renderer_ != nullptr; }

 private:
  void Create(int w, int h) {
    width_ = std::max(1, w);
    height_ = std::max(1, h);
    UpdateHeldArtScale();
    // XRGB8888, as SDL's window surfaces are, so both back-ends blend identically.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGB888);
    renderer_ = surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (renderer_ == nullptr) Debug::LogError(Str("Headless renderer: ", SDL_GetError()));
  }
  void Destroy() {
    DropTextures();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
  }
  SDL_Surface* surface_ = nullptr;
};

class WindowDevice final : public SdlDevice {
 public:
  WindowDevice() = default;
  ~WindowDevice() override {
    DropTextures();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Open(const WindowOptions& o, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail(error, "video");
    videoUp_ = true;
    Uint32 flags = SDL_WINDOW_SHOWN | (o.resizable ? static_cast<Uint32>(SDL_WINDOW_RESIZABLE) : 0U);
    window_ =
        SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (window_ == nullptr) return Fail(error, "window");
    const char* forced = std::getenv("SALON_RENDERER");
    bool software = o.software || (forced != nullptr && std::string_view(forced) == "software");
    if (!software) {
      // Smooth scaling on the GPU; the software renderer ignores it (and stays pixel-equal
      // to the headless target).
      SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    }
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) return Fail(error, "renderer");
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    name_ = std::string("window (") + (info.name != nullptr ? info.name : "?") + ")";
    snapToPixels_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0U;
    UpdateSize();
    return true;
  }

  [[nodiscard]] std::string name() const override { return name_; }
  [[nodiscard]] bool isWindow() const override { return true; }
  void Present() override { SDL_RenderPresent(renderer_); }

  void PumpEvents(Engine& engine) override {
    SDL_Event ev;
    while (SDL_PollEvent(&ev) != 0) {
      switch (ev.type) {
        case SDL_QUIT:
          engine.Quit();
          break;
        case SDL_WINDOWEVENT:
          OnWindowEvent(engine, ev.window);
          break;
        case SDL_APP_WILLENTERBACKGROUND:
          SetBackground(engine, true);
          break;
        case SDL_APP_DIDENTERFOREGROUND:
          SetBackground(engine, false);
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          // Touches also arrive as fingers; their mouse copies would press twice.
          if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
          engine.input().Queue({ev.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                                Scaled(ev.button.x, ev.button.y), 0});
          break;
        case SDL_MOUSEMOTION:
          if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
          engine.input().Queue({PointerEvent::Kind::Move, Scaled(ev.motion.x, ev.motion.y), 0});
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
          PointerEvent::Kind kind = ev.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                                    : ev.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                              : PointerEvent::Kind::Move;
          // Finger positions come as fractions of the window, so they need the output size and not
          // Scaled(): 0.5 on a 1080 wide output is 540.
          Vec2 p{ev.tfinger.x * static_cast<float>(width_), ev.tfinger.y * static_cast<float>(height_)};
          // The mouse is touch 0; fingers count from 1.
          engine.input().Queue({kind, p, static_cast<int>(ev.tfinger.fingerId % 100000) + 1});
          break;
        }
        default:
          break;
      }
    }
  }

 private:
  // Returns false so that Open can fail in one statement, and copies SDL's message before the
  // destructor's SDL calls can replace it.
  static bool Fail(std::string* error, const char* what) {
    if (error != nullptr) *error = std::string(what) + ": " + SDL_GetError();
    return false;
  }

  void UpdateSize() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    width_ = std::max(1, w);
    height_ = std::max(1, h);
    scaleX_ = ww > 0 ? static_cast<float>(width_) / static_cast<float>(ww) : 1.0F;
    scaleY_ = wh > 0 ? static_cast<float>(height_) / static_cast<float>(wh) : 1.0F;
    UpdateHeldArtScale();
  }

  [[nodiscard]] Vec2 Scaled(int x, int y) const {
    return {static_cast<float>(x) * scaleX_, static_cast<float>(y) * scaleY_};
  }

  // Several events can report the same change, such as minimising and entering the background, so
  // repeats are dropped before the engine and the device services are told.
  void SetBackground(Engine& engine, bool background) {
    if (background == background_) return;
    background_ = background;
    engine.SetApplicationPaused(background);
    DeviceServices::Get().NotifyAppState(background ? AppState::Background : AppState::Foreground);
  }

  void OnWindowEvent(Engine& engine, const SDL_WindowEvent& w) {
    switch (w.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        UpdateSize();
        engine.SetScreenSize(width_, height_);
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        engine.SetApplicationFocus(true);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        engine.SetApplicationFocus(false);
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        SetBackground(engine, true);
        break;
#if defined(__EMSCRIPTEN__)
      case SDL_WINDOWEVENT_HIDDEN:
        // The page's tab hidden (another tab, the phone locked): the game's background,
        // as a phone's app goes there; the browser runs no frame until it shows again.
        SetBackground(engine, true);
        break;
#endif
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SHOWN:
        SetBackground(engine, false);
        break;
      default:
        break;
    }
  }

  SDL_Window* window_ = nullptr;
  std::string name_;
  float scaleX_ = 1.0F;
  float scaleY_ = 1.0F;
  bool videoUp_ = false;
  bool background_ = false;
};

}  // namespace

// Each device has its own copies, so all are asked; one without this id ignores the call.
void ForgetUploadedTexture(std::uint64_t id) {
  for (SdlDevice* d : Devices()) d->Forget(id);
}

long long UploadedTextureBytes() {
  long long bytes = 0;
  for (const SdlDevice* d : Devices()) bytes += d->UploadedBytes();
  return bytes;
}

std::unique_ptr<RenderDevice> CreateHeadlessDevice(int width, int height) {
  auto d = std::make_unique<HeadlessDevice>(width, height);
  if (!d->ok()) return nullptr;
  return d;
}

std::unique_ptr<RenderDevice> CreateWindowDevice(const WindowOptions& options, std::string* error) {
  auto d = std::make_unique<WindowDevice>();
  if (!d->Open(options, error)) return nullptr;
  return d;
}

#if !defined(__EMSCRIPTEN__)
namespace {

// Whether a display server accepts a connection, through the client library's own
// connect and disconnect calls (XOpenDisplay, wl_display_connect); false when the
// library is missing too, since SDL could not use that display either. The library
// stays loaded: SDL loads it again for the window.
template <class Disconnect>
bool ServerAnswers(const char* library, const char* connect, const char* disconnect, const char* name) {
  void* lib = ::dlopen(library, RTLD_LAZY | RTLD_LOCAL);
  if (lib == nullptr) return false;
  using Connect = void* (*)(const char*);
  auto open = reinterpret_cast<Connect>(::dlsym(lib, connect));
  auto close = reinterpret_cast<Disconnect>(::dlsym(lib, disconnect));
  void* display = open != nullptr && close != nullptr ? open(name) : nullptr;
  if (display != nullptr) close(display);
  return display != nullptr;
}

// Whether a server listens on the local socket at `path` (a leading '@': Linux's
// abstract name space): a connect and a close, a fraction of a millisecond, where
// opening a display through its client library costs a window's start-up some 10 ms.
bool LocalServerListens(std::string_view path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.data(), path.size());
  if (path.front() == '@') address.sun_path[0] = '\0';
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
  const bool listens = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
  ::close(fd);
  return listens;
}

// An X display on this machine (":0", ":1.0", "unix:2"): whether its server listens on
// its socket; nullopt for a display elsewhere (its client library is asked then).
std::optional<bool> LocalX11Listens(std::string_view display) {
  const std::size_t colon = display.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view host = display.substr(0, colon);
  if (!host.empty() && host != "unix") return std::nullopt;
  std::string_view number = display.substr(colon + 1);
  number = number.substr(0, number.find('.'));
  if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  const std::string socket = "/tmp/.X11-unix/X" + std::string(number);
  return LocalServerListens("@" + socket) || LocalServerListens(socket);
}

// A Wayland display's socket: an absolute path, or a name in XDG_RUNTIME_DIR; nullopt
// when there is no such folder to look in.
std::optional<bool> LocalWaylandListens(std::string_view display) {
  if (!display.empty() && display.front() == '/') return LocalServerListens(display);
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return std::nullopt;
  return LocalServerListens(std::string(runtime) + "/" + std::string(display));
}

}  // namespace
#endif

bool DisplayAvailable(std::string* why) {
  if (why != nullptr) why->clear();
#if defined(__EMSCRIPTEN__)
  return true;  // the page's canvas is always there to draw on
#else
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && (std::string_view(driver) == "dummy" || std::string_view(driver) == "offscreen")) {
    return false;
  }
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool hasX11 = x11 != nullptr && *x11 != '\0';
  const bool hasWayland = wayland != nullptr && *wayland != '\0';
  if (!hasX11 && !hasWayland) return false;
  // Ask the server itself: otherwise SDL falls back to a driver that makes a window no
  // one can see. A display on this machine is asked at its socket; one elsewhere
  // through the display library SDL itself loads. Either way without starting SDL's
  // video (whose session-bus link outlives it).
  if (hasX11) {
    const std::optional<bool> local = LocalX11Listens(x11);
    if (local ? *local : ServerAnswers<int (*)(void*)>("libX11.so.6", "XOpenDisplay", "XCloseDisplay", x11)) {
      return true;
    }
  }
  if (hasWayland) {
    const std::optional<bool> local = LocalWaylandListens(wayland);
    if (local ? *local
              : ServerAnswers<void (*)(void*)>("libwayland-client.so.0", "wl_display_connect", "wl_display_disconnect",
                                               wayland)) {
      return true;
    }
  }
  if (why != nullptr) {
    *why = std::string(hasX11 ? "DISPLAY=" + std::string(x11) : "WAYLAND_DISPLAY=" + std::string(wayland)) +
           " names a display that does not answer";
  }
  return false;
#endif
}

}  // namespace eng
