/*
 * Builds sprites from pixel data, a flat colour or an image file, each path ending in Create,
 * which settles the rect and scale. Pixel-based sprites fill a new texture and call Apply before
 * handing it over. A missing texture or bad pixel data gives a null sprite, so callers have to
 * check.
 */
#include "platform/render/Sprite.h"

#include <cmath>

#include "platform/engine/Log.h"

namespace eng::sprites {

SpriteRef Create(TextureRef texture, RectInt rect, Vec2 pivot, float pixelsPerUnit, std::string name) {
  if (!texture) return nullptr;
  // A rect without positive width and height selects the whole texture. This reads the texture's
  // size, so it must come before the move below.
  if (rect.w <= 0 || rect.h <= 0) rect = {0, 0, texture->width(), texture->height()};
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit > 0.0F ? pixelsPerUnit : kDefaultPixelsPerUnit;
  return s;
}

SpriteRef FromPixels(std::string name, int width, int height, std::vector<std::uint8_t> rgba, Vec2 pivot,
                     float pixelsPerUnit) {
  // The sign test comes first because a negative size would turn huge as size_t; widening before
  // multiplying avoids int overflow. A 2x2 image needs 16 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4U) {
    Debug::LogWarning(
        Str("sprites::FromPixels: '", name, "' needs ", width, "x", height, "x4 bytes, got ", rgba.size()));
    return nullptr;
  }
  auto tex = std::make_shared<Texture>(width, height);
  tex->mutablePixels() = std::move(rgba);
  tex->Apply();
  return Create(std::move(tex), {}, pivot, pixelsPerUnit, std::move(name));
}

SpriteRef Solid(std::string name, int width, int height, Color32 color, Vec2 pivot, float pixelsPerUnit) {
  auto tex = std::make_shared<Texture>(std::max(1, width), std::max(1, height));
  tex->Fill(color);
  tex->Apply();
  return Create(std::move(tex), {}, pivot, pixelsPerUnit, std::move(name));
}

namespace {
SpriteRef FromFile(const std::string& path, TextureRef tex, Vec2 pivot, float pixelsPerUnit) {
  if (!tex) return nullptr;
  std::string name = path;
  // The directory goes first, so a dot in a folder name can't cut the path: "a.b/hero.idle.png"
  // gives "hero.idle".
  if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
  if (auto dot = name.find_last_of('.'); dot != std::string::npos) name = name.substr(0, dot);
  return Create(std::move(tex), {}, pivot, pixelsPerUnit, std::move(name));
}
}  // namespace

SpriteRef Load(const std::string& path, Vec2 pivot, float pixelsPerUnit) {
  if (path.empty()) return nullptr;
  return FromFile(path, LoadTexture(path), pivot, pixelsPerUnit);
}

bool ReloadableArt(const Sprite& sprite) { return sprite.texture && sprite.texture->reloadable(); }

SpriteRef LoadArt(const std::string& path, Vec2 pivot, float pixelsPerUnit) {
  if (path.empty()) return nullptr;
  return FromFile(path, LoadArtTexture(path), pivot, pixelsPerUnit);
}

SpriteRef SoftDot() {
  // Built on the first call, then shared by every caller.
  static const SpriteRef dot = [] {
    constexpr int kSize = 32;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kSize) * kSize * 4U);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        // Maps pixel centres to -1..1: x = 0 gives -0.96875 and x = 31 gives 0.96875.
        float dx = (static_cast<float>(x) + 0.5F) / kSize * 2.0F - 1.0F;
        float dy = (static_cast<float>(y) + 0.5F) / kSize * 2.0F - 1.0F;
        float a = Clamp01(1.0F - std::sqrt(dx * dx + dy * dy));
        auto* p = &px[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4U];
        p[0] = p[1] = p[2] = 255;
        // The factor 1.6 keeps the core opaque out to distance 0.375 from the centre; at 0.5 alpha
        // is 204, and from 1 outwards it is 0.
        p[3] = static_cast<std::uint8_t>(std::lround(std::min(1.0F, a * 1.6F) * 255.0F));
      }
    }
    // Drawn one world unit wide, so the particle size is its diameter.
    return FromPixels("SoftDot", kSize, kSize, std::move(px), {0.5F, 0.5F}, static_cast<float>(kSize));
  }();
  return dot;
}

}  // namespace eng::sprites
