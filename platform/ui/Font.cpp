/*
 * Turns text into textures and measures it with SDL_ttf, over one process-wide table of open
 * faces. Rasterize and Measure both get their face from Open, which starts the library on first
 * use, opens each path once and switches the shared face to the requested size and weight. A
 * returned face therefore keeps those settings only until the next Open for the same path, so use
 * it at once and don't store it.
 */
#include "platform/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "platform/engine/Log.h"

namespace eng::ui::font {
namespace {
// One face a file: its sizes and weights are set on it as each text asks (a face per
// size held the file's tables once per size, a megabyte or so each).
struct Face {
  TTF_Font* font = nullptr;
  int size = 0;
  bool bold = false;
};

struct Fonts {
  std::map<std::string, Face, std::less<>> open;
  // Paths that did not open, kept so that later calls neither try the disk again nor repeat the
  // warning.
  std::set<std::string> failed;
  bool up = false;
  // Faces must be closed while the library is still running, so TTF_Quit comes last, and only if
  // TTF_Init succeeded.
  ~Fonts() {
    for (auto& [path, face] : open) TTF_CloseFont(face.font);
    if (up) TTF_Quit();
  }
};

Fonts& F() {
  static Fonts f;
  return f;
}

TTF_Font* Open(const std::string& path, int size, bool bold) {
  Fonts& f = F();
  if (!f.up) {
    if (TTF_Init() != 0) {
      Debug::LogError(Str("Text: the font library did not start: ", TTF_GetError()));
      return nullptr;
    }
    f.up = true;
  }
  auto it = f.open.find(path);
  if (it == f.open.end()) {
    if (f.failed.count(path) > 0) return nullptr;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (font == nullptr) {
      f.failed.insert(path);
      Debug::LogWarning(Str("Text: cannot open the font '", path, "': ", TTF_GetError()));
      return nullptr;
    }
    TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    // The size and weight just set are recorded with the face, so the comparisons below find
    // nothing to change on first use.
    it = f.open.emplace(path, Face{font, size, bold}).first;
  }
  Face& face = it->second;
  // Each change empties the face's glyph cache: only when the size or weight differs.
  if (face.size != size) {
    TTF_SetFontSize(face.font, size);
    face.size = size;
  }
  if (face.bold != bold) {
    TTF_SetFontStyle(face.font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    face.bold = bold;
  }
  return face.font;
}
}  // namespace

TextureRef Rasterize(const std::string& fontPath, int pixelSize, bool bold, std::string_view text, int wrapPixels,
                     Align align) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  TTF_Font* font = Open(fontPath, pixelSize, bold);
  if (font == nullptr) return nullptr;
  TTF_SetFontWrappedAlign(font, align == Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                : align == Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                         : TTF_WRAPPED_ALIGN_RIGHT);
  // SDL_ttf wants a terminated string, which a string_view doesn't promise; the copy also outlives
  // the caller's text for the remake callback below.
  std::string s(text);
  SDL_Color white{255, 255, 255, 255};
  // A wrap width of 0 breaks lines at newlines only, so negative widths are raised to 0 rather
  // than becoming huge when cast to unsigned.
  SDL_Surface* surf =
      TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), white, static_cast<Uint32>(std::max(0, wrapPixels)));
  if (surf == nullptr) return nullptr;
  // RGBA32 is R, G, B, A in byte order on any platform, four bytes a pixel, as the copy below
  // assumes.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surf);
  if (rgba == nullptr) return nullptr;
  auto tex = std::make_shared<Texture>(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may be larger than width * 4, while the texture's
  // rows are tightly packed.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(&tex->mutablePixels()[static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4U],
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4U);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  tex->Apply();
  // Drawn, the text is held by the back-end alone: its pixels are rasterised again in
  // the rare case they are asked for (a back-end made anew).
  tex->RemadeBy([fontPath, pixelSize, bold, s = std::move(s), wrapPixels, align](std::vector<std::uint8_t>& out) {
    const TextureRef again = Rasterize(fontPath, pixelSize, bold, s, wrapPixels, align);
    if (!again) return false;
    out = again->pixels();
    return true;
  });
  return tex;
}

Vec2 Measure(const std::string& fontPath, int pixelSize, bool bold, std::string_view text) {
  TTF_Font* font = Open(fontPath, pixelSize, bold);
  if (font == nullptr || text.empty()) return {};
  int widest = 0;
  int lines = 0;
  size_t start = 0;
  for (;;) {
    // For "ab\ncd" the first newline is at 2, so the line is characters 0 to 1 and the next starts
    // at 3. A trailing newline adds an empty last line, which counts towards the height but not
    // the width.
    size_t nl = text.find('\n', start);
    std::string line(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    int w = 0;
    int h = 0;
    if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
    widest = std::max(widest, w);
    ++lines;
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return {static_cast<float>(widest), static_cast<float>(lines * TTF_FontLineSkip(font))};
}

}  // namespace eng::ui::font
