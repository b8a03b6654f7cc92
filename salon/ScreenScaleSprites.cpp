#include "salon/ScreenScaleSprites.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Inspector.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"

namespace {

// Area-averaged downscale (premultiplied, so edges keep their colour) of an RGBA region.
std::vector<std::uint8_t> Downscale(const eng::Texture& tex, eng::RectInt r, int w, int h) {
  const auto& src = tex.pixels();
  const int tw = tex.width();
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4U);
  const float sx = static_cast<float>(r.w) / static_cast<float>(w);
  const float sy = static_cast<float>(r.h) / static_cast<float>(h);
  for (int y = 0; y < h; ++y) {
    const float y0 = static_cast<float>(y) * sy;
    const float y1 = std::min(static_cast<float>(r.h), y0 + sy);
    for (int x = 0; x < w; ++x) {
      const float x0 = static_cast<float>(x) * sx;
      const float x1 = std::min(static_cast<float>(r.w), x0 + sx);
      float acc[4] = {0, 0, 0, 0};
      float area = 0.0F;
      for (int py = static_cast<int>(y0); py < static_cast<int>(std::ceil(y1)); ++py) {
        const float wy = std::min(y1, static_cast<float>(py + 1)) - std::max(y0, static_cast<float>(py));
        for (int px = static_cast<int>(x0); px < static_cast<int>(std::ceil(x1)); ++px) {
          const float wx = std::min(x1, static_cast<float>(px + 1)) - std::max(x0, static_cast<float>(px));
          const float wgt = wx * wy;
          const std::uint8_t* p = &src[(static_cast<std::size_t>(r.y + py) * static_cast<std::size_t>(tw) +
                                        static_cast<std::size_t>(r.x + px)) *
                                       4U];
          const float a = static_cast<float>(p[3]) * wgt;
          acc[0] += static_cast<float>(p[0]) * a;
          acc[1] += static_cast<float>(p[1]) * a;
          acc[2] += static_cast<float>(p[2]) * a;
          acc[3] += a;
          area += wgt;
        }
      }
      std::uint8_t* o =
          &out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4U];
      if (acc[3] > 0.0F) {
        for (int c = 0; c < 3; ++c)
          o[c] = static_cast<std::uint8_t>(std::lround(std::clamp(acc[c] / acc[3], 0.0F, 255.0F)));
      }
      o[3] = static_cast<std::uint8_t>(std::lround(std::clamp(acc[3] / std::max(area, 1e-6F), 0.0F, 255.0F)));
    }
  }
  return out;
}

}  // namespace

eng::SpriteRef ScreenScaleSprites::Resampled(const eng::SpriteRef& sprite, float pixelsPerUnit) {
  if (!sprite || !sprite->texture || pixelsPerUnit <= 0.0F) return sprite;
  const eng::Texture& tex = *sprite->texture;
  eng::RectInt r = sprite->rect;
  if (r.w <= 0 || r.h <= 0) r = {0, 0, tex.width(), tex.height()};
  const float scale = pixelsPerUnit / sprite->pixelsPerUnit;
  if (std::fabs(scale - 1.0F) < 1e-3F || scale > 1.0F) return sprite;  // copied as it is, or enlarged: leave it
  const int w = std::max(1, static_cast<int>(std::ceil(static_cast<float>(r.w) * scale)));
  const int h = std::max(1, static_cast<int>(std::ceil(static_cast<float>(r.h) * scale)));
  // A hair over whole pixels, so the renderer's integer target is exactly w x h.
  const float ppu = pixelsPerUnit * static_cast<float>(w) / (static_cast<float>(w) + 0.02F);
  eng::SpriteRef copy = eng::sprites::FromPixels(sprite->name, w, h, Downscale(tex, r, w, h), sprite->pivot, ppu);
  // The original is drawn no more while the copy is: art that can be read again from its
  // file lets go of its decoded pixels (a full-screen wall is 8 MB), and is decoded anew
  // should the screen's scale change.
  tex.ReleasePixels();
  return copy;
}

eng::SpriteRef ScreenScaleSprites::CopyOf(const eng::SpriteRef& sprite) {
  if (!sprite) return sprite;
  if (originals_.count(sprite.get()) != 0) return sprite;  // already a copy at this scale
  auto it = copies_.find(sprite.get());
  if (it != copies_.end()) return it->second;
  eng::SpriteRef copy = Resampled(sprite, pixelsPerUnit_);
  copies_[sprite.get()] = copy;
  originals_[copy.get()] = sprite;
  return copy;
}

void ScreenScaleSprites::LateUpdate() {
  eng::Camera* cam = eng::Camera::main().get();
  if (cam == nullptr) return;
  const float ppu = cam->pixelsPerUnit();
  if (std::fabs(ppu - pixelsPerUnit_) > 1e-3F) {
    // A new screen size: the originals at once; new copies once the window has kept its
    // size for a moment (not in every frame of a drag on its border).
    if (std::fabs(ppu - pendingPixelsPerUnit_) > 1e-3F) {
      pendingPixelsPerUnit_ = ppu;
      stableFrames_ = 0;
      for (auto& r : renderers) {
        if (!r) continue;
        if (auto it = originals_.find(r->sprite.get()); it != originals_.end()) r->sprite = it->second;
      }
      copies_.clear();
      originals_.clear();
    }
    if (copies_.empty() && originals_.empty() && pixelsPerUnit_ > 0.0F && ++stableFrames_ < kSettleFrames) return;
    pixelsPerUnit_ = ppu;
  }
  for (auto& r : renderers) {
    if (r && r->sprite) r->sprite = CopyOf(r->sprite);
  }
}

void ScreenScaleSprites::Inspect(eng::Inspector& out) {
  out("renderers", renderers);
  out("pixelsPerUnit", std::as_const(pixelsPerUnit_));
  out("copies", copies_.size());
}
