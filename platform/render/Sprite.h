#pragma once
// A sprite: a rectangle of a texture with a pivot and a scale (pixels per world unit).
// Sprites are immutable values shared by renderers, images, animation clips and
// particle systems: hold them in SpriteRef.
//
// rect is in texture pixels (x from the left, y from the top). pivot is a fraction of
// the rect measured as the scene data gives it: (0, 0) bottom left, (0.5, 0.5) centre.

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace eng {

inline constexpr float kDefaultPixelsPerUnit = 100.0F;

struct Sprite {
  std::string name;
  TextureRef texture;
  RectInt rect;
  Vec2 pivot{0.5F, 0.5F};
  float pixelsPerUnit = kDefaultPixelsPerUnit;

  // Size in world units.
  [[nodiscard]] Vec2 size() const {
    return {static_cast<float>(rect.w) / pixelsPerUnit, static_cast<float>(rect.h) / pixelsPerUnit};
  }
};

using SpriteRef = std::shared_ptr<const Sprite>;

// Scene files name a sprite by its name (the art's manifest name).
inline std::string AssetName(const Sprite& s) { return s.name; }

namespace sprites {

// A sprite over `rect` of `texture` (the whole texture when rect is empty).
SpriteRef Create(TextureRef texture, RectInt rect = {}, Vec2 pivot = {0.5F, 0.5F},
                 float pixelsPerUnit = kDefaultPixelsPerUnit, std::string name = {});
// From generated pixels: RGBA bytes, width*height*4, rows from the top.
SpriteRef FromPixels(std::string name, int width, int height, std::vector<std::uint8_t> rgba, Vec2 pivot = {0.5F, 0.5F},
                     float pixelsPerUnit = kDefaultPixelsPerUnit);
// A one-colour rectangle (panels, placeholders, tests).
SpriteRef Solid(std::string name, int width, int height, Color32 color, Vec2 pivot = {0.5F, 0.5F},
                float pixelsPerUnit = kDefaultPixelsPerUnit);
// A PNG file as a sprite over the whole image; nullptr when the path is empty, missing
// or unreadable (the photo is read back this way, pivot at the centre).
SpriteRef Load(const std::string& path, Vec2 pivot = {0.5F, 0.5F}, float pixelsPerUnit = kDefaultPixelsPerUnit);
// Whether the sprite's file can give it again (the game's art): a cache may drop it
// once nobody else holds it.
[[nodiscard]] bool ReloadableArt(const Sprite& sprite);
// The same over the game's art (LoadArtTexture): shared and reloadable.
SpriteRef LoadArt(const std::string& path, Vec2 pivot = {0.5F, 0.5F}, float pixelsPerUnit = kDefaultPixelsPerUnit);
// A soft round dot, white with alpha falling off to the rim; particles use it by default.
SpriteRef SoftDot();

}  // namespace sprites
}  // namespace eng
