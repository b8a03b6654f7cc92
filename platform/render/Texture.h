#pragma once
// Pixels the renderer can draw: art loaded from PNG files, pixels made in code, the
// captured screen and rasterised text. A texture keeps its pixels in memory (RGBA,
// 8 bits a channel, rows from the top); each render back-end uploads a copy the first
// time it draws it and again after Apply(). Share textures through TextureRef.
// Art that stays as its file has it (LoadArtTexture) lets go of its pixels once a
// back-end holds them: the game's art is in memory once, not twice. Reading or
// changing them again decodes the file anew.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

// Whole-pixel rectangle: x from the left, y from the top.
struct RectInt {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  constexpr bool operator==(const RectInt&) const = default;
};

// RGB24 has no alpha (reads as opaque) and encodes as a colour-type-2 PNG; RGBA32 keeps
// alpha and encodes as colour type 6.
enum class TextureFormat : std::uint8_t { RGBA32, RGB24 };

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;
  constexpr bool operator==(const Color32&) const = default;
};

// The largest image LoadImage decodes: 16384 pixels a side, 64 M pixels (256 MB of
// RGBA) in all. The game's largest pictures are screen-sized.
inline constexpr int kMaxImageSide = 16384;
inline constexpr long long kMaxImagePixels = 8192LL * 8192LL;

class Texture {
 public:
  Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] TextureFormat format() const { return format_; }
  // Process-unique id; render back-ends key their uploaded copies by it.
  [[nodiscard]] std::uint64_t id() const { return id_; }
  // Bumped by Apply(): the back-ends upload again when it changes.
  [[nodiscard]] std::uint32_t version() const { return version_; }

  // RGBA bytes, width*height*4, row 0 at the top. Call Apply() after changing them.
  [[nodiscard]] const std::vector<std::uint8_t>& pixels() const {
    Restore();
    return pixels_;
  }
  [[nodiscard]] std::vector<std::uint8_t>& mutablePixels() {
    Own();
    return pixels_;
  }
  [[nodiscard]] Color32 GetPixel(int x, int y) const;  // (0,0) top left; outside: clear
  void SetPixel(int x, int y, Color32 c);
  void Fill(Color32 c);
  // Resizes (contents cleared) and keeps the format.
  void Reinitialize(int width, int height);
  void Apply();

  // Copies the finished frame of the current engine's screen, rectangle `source`
  // (screen pixels, origin top left), into this texture at (destX, destY). Returns
  // false (and leaves black pixels) when nothing is being drawn.
  bool ReadPixels(RectInt source, int destX, int destY);
  // Replaces every pixel from RGB rows (3 bytes a pixel, rows of `pitch` bytes from the
  // top) of this texture's size; alpha becomes opaque. Touches nothing but this
  // texture, so it may run off the main loop on a texture nobody else uses yet.
  void CopyFromRGB(const std::uint8_t* rgb, int pitch);

  // PNG bytes of the whole texture; empty on failure (logged).
  [[nodiscard]] std::string EncodeToPNG() const;
  // Decodes a PNG, resizing this texture to the image. The format becomes RGBA32 when
  // the image has alpha, RGB24 otherwise. Other formats, and images whose header
  // declares a size beyond kMaxImageSide / kMaxImagePixels, are refused before
  // decoding. On failure the texture is left unchanged and false is returned (logged).
  bool LoadImage(std::string_view bytes);
  // The same without the log line: on failure `error` (when given) says why. For
  // callers that report the failure themselves; safe off the main loop on a texture
  // nobody else uses yet.
  bool LoadImage(std::string_view bytes, std::string* error);

  // The pixels are those of the image file at `path`, which does not change while the
  // game runs: the texture may drop them (ReleasePixels) and read the file again.
  // Changing the pixels makes them the texture's own again.
  void ReloadableFrom(std::string path);
  // The pixels are made again, the same, by `remake` (RGBA rows of this size; false when
  // it cannot): text rasterised anew. As for art read from a file, the texture may drop
  // them once a back-end holds its copy. Changing the pixels makes them its own again.
  void RemadeBy(std::function<bool(std::vector<std::uint8_t>& rgba)> remake);
  // Called by a back-end that holds its copy: frees the pixels of reloadable art and of
  // pixels made again on demand (RemadeBy).
  void ReleasePixels() const;
  [[nodiscard]] bool released() const { return released_; }
  [[nodiscard]] bool reloadable() const { return !reloadFrom_.empty(); }
  // The file of reloadable art, else empty.
  [[nodiscard]] const std::string& file() const { return reloadFrom_; }
  // The game's art, made for the 1920 x 1080 reference screen (LoadArtTexture): on a
  // smaller screen a back-end may hold it at the size it is drawn at there.
  void MadeForTheReferenceScreen() { referenceArt_ = true; }
  [[nodiscard]] bool madeForTheReferenceScreen() const { return referenceArt_; }
  // Reloadable art of this size and format whose file is decoded when its pixels are
  // first needed (most often: its first draw).
  static std::shared_ptr<Texture> Later(std::string path, int width, int height, TextureFormat format);

 private:
  void Adopt(std::vector<std::uint8_t> pixels, int width, int height, bool alpha);  // a decoded image's
  void Recount() const;  // the live-texture byte count follows the pixels' size
  void Restore() const;  // decodes released pixels again
  void Own();            // restored, and no longer reloadable

  int width_;
  int height_;
  TextureFormat format_;
  std::uint64_t id_;
  std::uint32_t version_ = 1;
  mutable std::vector<std::uint8_t> pixels_;
  mutable long long counted_ = 0;
  mutable bool released_ = false;
  bool referenceArt_ = false;
  std::string reloadFrom_;                                  // the file of reloadable art, else empty
  std::function<bool(std::vector<std::uint8_t>&)> remake_;  // else what makes the pixels again, or null
};

using TextureRef = std::shared_ptr<Texture>;

// What the live textures hold in memory, for the memory report (SALON_MEMORY_LOG).
struct TextureMemory {
  long long count = 0;
  long long bytes = 0;     // their pixels
  long long uploaded = 0;  // the render back-ends' copies of them
};
TextureMemory LiveTextureMemory();

// Loads an image file into a new texture; nullptr when the file is missing or unreadable
// (logged as a warning).
TextureRef LoadTexture(const std::string& path);
// The same for the game's art, which stays as it is on disk: the texture is reloadable
// from the file (ReloadableFrom), and one file is one texture while any is alive.
TextureRef LoadArtTexture(const std::string& path);
// Starts decoding these art files on threads of their own, ahead of their first draw
// (the start-up's first frame: what it shows first is decoded while the window opens).
// The texture of such a file, when it first needs its pixels, takes them from there,
// waiting for the decode if it runs still. Without threads (platform/engine/Threads.h)
// it does nothing.
void PrefetchArt(const std::vector<std::string>& paths);
// An art file to decode ahead, and the scale of its own size its first draw holds it at
// (ReferenceArtScale: a picture that fills a screen smaller than the reference one).
// Below 1 the decode's thread makes that smaller copy as it decodes, a few rows at a
// time: the picture is never in memory at its own size, and the first frame uploads
// the copy as it is. Drawn at another size, the texture reads its file again.
struct ArtAhead {
  std::string path;
  float heldScale = 1.0F;
};
void PrefetchArt(const std::vector<ArtAhead>& art);
// Lets go of decodes begun ahead that no texture took (once the first frame is shown).
void DropPrefetchedArt();
// Encodes and writes atomically; false on failure (logged).
bool SavePNG(const Texture& texture, const std::string& path);
// RGB rows (3 bytes a pixel, `pitch` bytes a row, from the top) encoded as the opaque
// PNG SavePNG writes for an RGB24 texture, and written atomically; false on failure
// (logged).
bool SaveRGBAsPNG(const std::uint8_t* rgb, int width, int height, int pitch, const std::string& path);
// The same PNG's bytes; empty on failure (logged). Touches nothing shared.
std::string EncodeRGBAsPNG(const std::uint8_t* rgb, int width, int height, int pitch);
// Fills rows [y, y + count) of a picture, 3 bytes a pixel, `pitch` bytes a row; false
// when they cannot be had.
using RgbRows = std::function<bool(int y, int count, std::uint8_t* rgb, int pitch)>;
// The same PNG, its rows asked for a band at a time: a screen is encoded with a few
// dozen of its rows in memory rather than a copy of all of it. Empty when `rows` fails
// (said by the caller) or the encoding does (logged).
std::string EncodeRGBRowsAsPNG(int width, int height, const RgbRows& rows);
// ... and written atomically; false on failure (logged, except where `rows` failed).
bool SaveRGBRowsAsPNG(int width, int height, const RgbRows& rows, const std::string& path);

// Call last on a thread of the game's own that decoded or encoded pictures: the image
// library keeps a per-thread error text that it frees by itself only on its own threads.
void ReleasePictureThreadState();

}  // namespace eng
