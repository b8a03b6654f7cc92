#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif
#ifdef SALON_LIBPNG
#include <png.h>
#endif

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstring>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Threads.h"
#include "platform/render/Downscaler.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureCache.h"

namespace eng {
namespace {
// Atomic, so textures built on different threads still get distinct ids; numbering starts at 1.
std::atomic<std::uint64_t> g_nextTextureId{1};

// The image library's two calls used here: the PNGs the PNG library does not read
// itself, and the encoder of surfaces. On the desktop it is loaded at its first use, not
// with the game (with its decoders of other formats it costs every start about a
// megabyte and a millisecond before the first frame, which decodes its art without it);
// the web build links it in. Null calls when it cannot be loaded (said by the caller).
struct ImageApi {
  SDL_Surface* (*LoadPNG_RW)(SDL_RWops*) = nullptr;
  int (*SavePNG_RW)(SDL_Surface*, SDL_RWops*, int) = nullptr;
  std::string missing;  // why the calls are null
};

const ImageApi& Image() {
  static const ImageApi api = [] {
    ImageApi a;
#if defined(__EMSCRIPTEN__)
    a.LoadPNG_RW = IMG_LoadPNG_RW;
    a.SavePNG_RW = IMG_SavePNG_RW;
#else
    // Kept for the rest of the process.
    void* lib = ::dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) {
      const char* why = ::dlerror();
      a.missing = std::string("no SDL_image library: ") + (why != nullptr ? why : "?");
      return a;
    }
    a.LoadPNG_RW = reinterpret_cast<SDL_Surface* (*)(SDL_RWops*)>(::dlsym(lib, "IMG_LoadPNG_RW"));
    a.SavePNG_RW = reinterpret_cast<int (*)(SDL_Surface*, SDL_RWops*, int)>(::dlsym(lib, "IMG_SavePNG_RW"));
    if (a.LoadPNG_RW == nullptr || a.SavePNG_RW == nullptr) {
      a.LoadPNG_RW = nullptr;
      a.SavePNG_RW = nullptr;
      a.missing = "SDL_image lacks its PNG calls";
    }
#endif
    return a;
  }();
  return api;
}
std::atomic<long long> g_liveTextures{0};
std::atomic<long long> g_liveTextureBytes{0};

// An SDL_RWops that appends what is written to a std::string (PNG encoding to memory).
struct Writer {
  // Borrowed: the string has to outlive the stream.
  std::string* out = nullptr;
  size_t pos = 0;
};

Writer* W(SDL_RWops* rw) { return static_cast<Writer*>(rw->hidden.unknown.data1); }

Sint64 SizeFn(SDL_RWops* rw) { return static_cast<Sint64>(W(rw)->out->size()); }

// An origin other than RW_SEEK_CUR or RW_SEEK_END counts from the start. Seeking past the end is
// accepted and does not grow the string by itself; SDL_SetError supplies the -1 that reports a
// failed seek.
Sint64 SeekFn(SDL_RWops* rw, Sint64 offset, int whence) {
  Writer* w = W(rw);
  Sint64 base = 0;
  if (whence == RW_SEEK_CUR) base = static_cast<Sint64>(w->pos);
  if (whence == RW_SEEK_END) base = static_cast<Sint64>(w->out->size());
  Sint64 p = base + offset;
  if (p < 0) return SDL_SetError("seek before the start");
  w->pos = static_cast<size_t>(p);
  return p;
}

size_t ReadFn(SDL_RWops* rw, void* ptr, size_t size, size_t num) {
  Writer* w = W(rw);
  if (size == 0 || w->pos >= w->out->size()) return 0;
  // Only whole items are read: with 10 bytes left and size 4, n is 2, and the position moves on by
  // 8.
  size_t n = std::min(num, (w->out->size() - w->pos) / size);
  std::memcpy(ptr, w->out->data() + w->pos, n * size);
  w->pos += n * size;
  return n;
}

size_t WriteFn(SDL_RWops* rw, const void* ptr, size_t size, size_t num) {
  Writer* w = W(rw);
  size_t bytes = size * num;
  // Writing before the end overwrites in place and grows the string only by what sticks out. With
  // 10 bytes stored and pos 8, writing 4 bytes replaces the last two and extends the string to 12.
  // A gap left by a seek past the end is filled with zeros.
  if (w->pos + bytes > w->out->size()) w->out->resize(w->pos + bytes);
  std::memcpy(w->out->data() + w->pos, ptr, bytes);
  w->pos += bytes;
  return num;
}

int CloseFn(SDL_RWops* rw) {
  // Frees the Writer made by OpenStringWriter but leaves the string, which belongs to the caller.
  delete W(rw);
  SDL_FreeRW(rw);
  return 0;
}

SDL_RWops* OpenStringWriter(std::string& out);

// PNG bytes of a surface; empty on failure (logged under `who`).
std::string EncodeSurface(SDL_Surface* surface, const char* who) {
  std::string out;
  SDL_RWops* rw = OpenStringWriter(out);
  const ImageApi& image = Image();
  if (image.SavePNG_RW == nullptr) {
    if (rw != nullptr) SDL_RWclose(rw);
    Debug::LogError(Str(who, ": ", image.missing));
    return {};
  }
  if (rw == nullptr || image.SavePNG_RW(surface, rw, 1) != 0) {
    Debug::LogError(Str(who, ": ", SDL_GetError()));
    return {};
  }
  return out;
}

// Empties the string and returns a stream that the caller must close, since closing is what frees
// the Writer.
SDL_RWops* OpenStringWriter(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) return nullptr;
  out.clear();
  rw->size = SizeFn;
  rw->seek = SeekFn;
  rw->read = ReadFn;
  rw->write = WriteFn;
  rw->close = CloseFn;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = new Writer{&out};
  return rw;
}
}  // namespace

Texture::Texture(int width, int height, TextureFormat format)
    : width_(std::max(0, width)), height_(std::max(0, height)), format_(format), id_(g_nextTextureId++) {
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4U, 0);
  if (format_ == TextureFormat::RGB24) Fill({0, 0, 0, 255});
  ++g_liveTextures;
  Recount();
}

void Texture::Recount() const {
  const auto now = static_cast<long long>(pixels_.capacity());
  g_liveTextureBytes += now - counted_;
  counted_ = now;
}

Texture::~Texture() {
  ForgetUploadedTexture(id_);
  --g_liveTextures;
  g_liveTextureBytes -= counted_;
}

TextureMemory LiveTextureMemory() { return {g_liveTextures.load(), g_liveTextureBytes.load(), UploadedTextureBytes()}; }

void Texture::ReloadableFrom(std::string path) { reloadFrom_ = std::move(path); }

void Texture::RemadeBy(std::function<bool(std::vector<std::uint8_t>& rgba)> remake) { remake_ = std::move(remake); }

std::shared_ptr<Texture> Texture::Later(std::string path, int width, int height, TextureFormat format) {
  auto tex = std::make_shared<Texture>(0, 0, format);
  tex->width_ = std::max(0, width);
  tex->height_ = std::max(0, height);
  tex->reloadFrom_ = std::move(path);
  tex->released_ = true;
  return tex;
}

void Texture::ReleasePixels() const {
  if ((reloadFrom_.empty() && !remake_) || released_) return;
  std::vector<std::uint8_t>().swap(pixels_);
  released_ = true;
  Recount();
}

void Texture::Own() {
  Restore();
  reloadFrom_.clear();
  remake_ = nullptr;
}

Color32 Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  Restore();
  const std::uint8_t* p =
      &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4U];
  return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Own();
  std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4U];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = format_ == TextureFormat::RGB24 ? 255 : c.a;
}

void Texture::Fill(Color32 c) {
  Own();
  if (format_ == TextureFormat::RGB24) c.a = 255;
  for (size_t i = 0; i + 3 < pixels_.size(); i += 4) {
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
    pixels_[i + 3] = c.a;
  }
}

void Texture::Reinitialize(int width, int height) {
  released_ = false;
  reloadFrom_.clear();
  remake_ = nullptr;
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4U, 0);
  if (format_ == TextureFormat::RGB24) Fill({0, 0, 0, 255});
  ++version_;
  Recount();
}

void Texture::Apply() {
  ++version_;
  Recount();
}

// Does not raise the version: call Apply() afterwards to have the copied pixels drawn.
bool Texture::ReadPixels(RectInt source, int destX, int destY) {
  // Clip the source to what fits into this texture at the destination.
  int w = std::min(source.w, width_ - destX);
  // Only the right and bottom edges are clipped: in a texture 100 wide, destX 90 with source.w 20
  // leaves w at 10. A negative destination is rejected below and the texture stays untouched.
  int h = std::min(source.h, height_ - destY);
  if (w <= 0 || h <= 0 || destX < 0 || destY < 0) {
    Debug::LogWarning(Str("Texture.ReadPixels: rectangle ", source.w, "x", source.h, " at ", destX, ",", destY,
                          " is outside the ", width_, "x", height_, " texture"));
    return false;
  }
  Engine* engine = Engine::CurrentOrNull();
  RenderSystem* rs = engine != nullptr ? RenderSystem::Of(*engine) : nullptr;
  RenderDevice* device = rs != nullptr ? rs->device() : nullptr;
  std::vector<std::uint8_t> rgb(static_cast<size_t>(w) * static_cast<size_t>(h) * 3U, 0);
  bool ok = device != nullptr && device->ReadPixels({source.x, source.y, w, h}, rgb.data(), w * 3);
  if (!ok) {
    // A failed read may have filled part of the buffer; clearing it makes the whole clipped
    // rectangle black.
    std::fill(rgb.begin(), rgb.end(), 0);
    Debug::LogWarning("Texture.ReadPixels: nothing is being drawn; the pixels are black");
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* s = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3U];
      SetPixel(destX + x, destY + y, {s[0], s[1], s[2], 255});
    }
  }
  return ok;
}

void Texture::CopyFromRGB(const std::uint8_t* rgb, int pitch) {
  Own();
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* s = rgb + static_cast<ptrdiff_t>(y) * pitch;
    std::uint8_t* d = &pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) * 4U];
    for (int x = 0; x < width_; ++x, s += 3, d += 4) {
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
      d[3] = 255;
    }
  }
  ++version_;
}

std::string Texture::EncodeToPNG() const {
  if (width_ <= 0 || height_ <= 0) {
    Debug::LogWarning("Texture.EncodeToPNG: the texture is empty");
    return {};
  }
  Restore();
  bool rgb = format_ == TextureFormat::RGB24;
  if (rgb) {
    // A band of rows at a time: a photo is encoded beside the game with no second copy of
    // its picture.
    return EncodeRGBRowsAsPNG(width_, height_, [this](int y, int count, std::uint8_t* out, int pitch) {
      for (int r = 0; r < count; ++r) {
        const std::uint8_t* src = &pixels_[static_cast<size_t>(y + r) * static_cast<size_t>(width_) * 4U];
        std::uint8_t* row = out + static_cast<ptrdiff_t>(r) * pitch;
        for (std::ptrdiff_t x = 0; x < width_; ++x) {
          row[x * 3] = src[x * 4];
          row[x * 3 + 1] = src[x * 4 + 1];
          row[x * 3 + 2] = src[x * 4 + 2];
        }
      }
      return true;
    });
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, rgb ? 24 : 32,
                                                        rgb ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    Debug::LogError(Str("Texture.EncodeToPNG: ", SDL_GetError()));
    return {};
  }
  SDL_LockSurface(surface);
  auto* dst = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* row = dst + static_cast<ptrdiff_t>(y) * surface->pitch;
    const std::uint8_t* src = &pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) * 4U];
    if (rgb) {
      for (std::ptrdiff_t x = 0; x < width_; ++x) {
        row[x * 3] = src[x * 4];
        row[x * 3 + 1] = src[x * 4 + 1];
        row[x * 3 + 2] = src[x * 4 + 2];
      }
    } else {
      std::memcpy(row, src, static_cast<size_t>(width_) * 4U);
    }
  }
  SDL_UnlockSurface(surface);
  std::string out = EncodeSurface(surface, "Texture.EncodeToPNG");
  SDL_FreeSurface(surface);
  return out;
}

namespace {

// A PNG's big-endian 32-bit number at `at` (a chunk's length, the picture's sides).
std::uint32_t PngUint32(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8U) | static_cast<std::uint8_t>(bytes[at + i]);
  return v;
}

// Whether `keep` holds for the type of every chunk up to IEND, of bytes that
// RefusedImage has passed (each chunk lies inside the file).
template <class Keep>
bool EveryChunk(std::string_view bytes, Keep keep) {
  for (std::size_t at = 8; at + 12 <= bytes.size(); at += 12 + static_cast<std::size_t>(PngUint32(bytes, at))) {
    const std::string_view type = bytes.substr(at + 4, 4);
    if (type == "IEND") break;
    if (!keep(type)) return false;
  }
  return true;
}

// 8-bit RGBA (colour type 6) or RGB without a transparency chunk (2): the game's art and
// photos, whose decode gives what the header says (RGB widened to opaque RGBA).
bool PlainPng(std::string_view bytes) {
  const auto depth = static_cast<std::uint8_t>(bytes[24]);
  const auto colour = static_cast<std::uint8_t>(bytes[25]);
  if (depth != 8 || (colour != 6 && colour != 2)) return false;
  return EveryChunk(bytes, [](std::string_view type) { return type != "tRNS"; });
}

// Why these bytes are not handed to the decoder, or empty. The art and the photo are
// PNG, so other formats are refused rather than passed to decoders the game never
// needs; the size is taken from the header first, so that a tiny file cannot ask for
// gigabytes of pixels; and the chunks are walked first, so that none runs past the end.
std::string RefusedImage(std::string_view bytes) {
  static constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
  if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") {
    return "not a PNG image";
  }
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return "the image file is too large";
  const std::uint32_t w = PngUint32(bytes, 16);
  const std::uint32_t h = PngUint32(bytes, 20);
  if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(kMaxImageSide) ||
      h > static_cast<std::uint32_t>(kMaxImageSide) ||
      static_cast<std::uint64_t>(w) * h > static_cast<std::uint64_t>(kMaxImagePixels)) {
    return Str("a ", w, " x ", h, " image is outside the limits (sides up to ", kMaxImageSide, ", ", kMaxImagePixels,
               " pixels)");
  }
  // Every chunk must lie inside the file, up to IEND: the decoder would otherwise read
  // (and checksum) a chunk length of up to 2 GB past the end.
  std::size_t at = 8;
  for (;;) {
    if (at + 12 > bytes.size()) return "the image is cut short (no IEND chunk)";
    const std::uint32_t length = PngUint32(bytes, at);
    if (length > bytes.size() - at - 12) return Str("a chunk of ", length, " bytes runs past the end of the image");
    if (bytes.substr(at + 4, 4) == "IEND") break;
    at += 12 + static_cast<std::size_t>(length);
  }
  return {};
}

}  // namespace

bool Texture::LoadImage(std::string_view bytes) {
  std::string why;
  if (LoadImage(bytes, &why)) return true;
  Debug::LogWarning("Texture.LoadImage: " + why);
  return false;
}

namespace {

// A PNG decoded: RGBA rows from the top, and whether it has alpha.
struct Decoded {
  std::vector<std::uint8_t> pixels;
  int width = 0;
  int height = 0;
  bool alpha = false;
  // Made smaller on the decode's thread (PrefetchArt below scale 1): no pixels above then.
  std::shared_ptr<HeldArt> held;
};

#ifdef SALON_LIBPNG
// PlainPng art, decoded by the PNG library straight into the pixels (RGB widened to
// opaque RGBA as it reads); anything else is SDL_image's.
bool DecodePlainPng(std::string_view bytes, Decoded& out, std::string* error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    if (error != nullptr) *error = Str("cannot decode the image: ", image.message);
    return false;
  }
  const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0U;
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
    if (error != nullptr) *error = Str("cannot decode the image: ", image.message);
    png_image_free(&image);
    return false;
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.alpha = alpha;
  out.pixels = std::move(pixels);
  return true;
}

// A plain PNG (PlainPng) that the PNG library decodes row by row as DecodePlainPng does
// whole: not interlaced, and with no chunk that changes its colours (gamma, colour
// profiles), which the whole decode would apply.
bool StreamablePng(std::string_view bytes) {
  if (!PlainPng(bytes) || static_cast<std::uint8_t>(bytes[28]) != 0) return false;
  return EveryChunk(bytes, [](std::string_view type) {
    return type == "IHDR" || type == "IDAT" || type == "tEXt" || type == "zTXt" || type == "iTXt" || type == "tIME" ||
           type == "pHYs";
  });
}

struct PngInput {
  const unsigned char* at;
  std::size_t left;
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* in = static_cast<PngInput*>(png_get_io_ptr(png));
  if (count > in->left) png_error(png, "the image is cut short");
  std::memcpy(out, in->at, count);
  in->at += count;
  in->left -= count;
}
[[noreturn]] void PngFailed(png_structp png, png_const_charp /*why*/) { png_longjmp(png, 1); }
void PngWarned(png_structp /*png*/, png_const_charp /*why*/) {}

// The held copy of a streamable PNG of `width` x `height`, downscaled as its rows are
// decoded: only the few source rows an output row covers are in memory at once.
bool StreamHeld(std::string_view bytes, int width, int height, HeldArt& held) {
  Downscaler down(width, height, held.width, held.height);
  const int kept = down.MostSourceRows() + 1;
  const auto pitch = static_cast<std::size_t>(width) * 4U;
  std::vector<std::uint8_t> ring(pitch * static_cast<std::size_t>(kept));
  held.argb.resize(static_cast<std::size_t>(held.width) * static_cast<std::size_t>(held.height));
  PngInput in{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFailed, PngWarned);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  // The PNG library's errors come back here (nothing with a destructor is made below).
  if (setjmp(png_jmpbuf(png)) != 0) {  // NOLINT(cert-err52-cpp): the PNG library's way
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &in, ReadPngBytes);
  png_read_info(png, info);
  if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != pitch) png_error(png, "unexpected rows");
  auto rowAt = [&ring, pitch, kept](int at) { return &ring[static_cast<std::size_t>(at % kept) * pitch]; };
  int read = 0;
  for (int oy = 0; oy < held.height; ++oy) {
    for (const int last = down.LastSourceRow(oy); read <= last; ++read) png_read_row(png, rowAt(read), nullptr);
    down.RowFrom(rowAt, oy, &held.argb[static_cast<std::size_t>(oy) * static_cast<std::size_t>(held.width)]);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}
#endif

// Touches nothing shared, so it may run on any thread.
bool DecodePng(std::string_view bytes, Decoded& out, std::string* error) {
  auto fail = [error](std::string why) {
    if (error != nullptr) *error = std::move(why);
    return false;
  };
  if (bytes.empty()) return fail("no bytes");
  std::string refused = RefusedImage(bytes);
  if (!refused.empty()) return fail(refused);
#ifdef SALON_LIBPNG
  if (PlainPng(bytes)) return DecodePlainPng(bytes, out, error);
#endif
  const ImageApi& image = Image();
  if (image.LoadPNG_RW == nullptr) return fail(Str("cannot decode the image: ", image.missing));
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = rw != nullptr ? image.LoadPNG_RW(rw) : nullptr;
  if (rw != nullptr) SDL_RWclose(rw);
  if (loaded == nullptr) return fail(Str("cannot decode the image: ", SDL_GetError()));
  bool alpha = SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) || loaded->format->palette != nullptr ||
               SDL_HasColorKey(loaded) == SDL_TRUE;
  if (loaded->format->palette != nullptr) {
    // Paletted PNGs carry alpha only through their palette entries.
    alpha = false;
    for (int i = 0; i < loaded->format->palette->ncolors; ++i)
      alpha = alpha || loaded->format->palette->colors[i].a != 255;
    alpha = alpha || SDL_HasColorKey(loaded) == SDL_TRUE;
  }
  // Art with alpha decodes as RGBA already: its rows are copied as they are (a
  // full-screen picture's conversion cost the start-up several milliseconds). Opaque
  // pictures (the photo, backgrounds) decode as RGB and are widened row by row, with
  // no converted copy of the whole picture in between.
  const bool plain = loaded->format->palette == nullptr && SDL_HasColorKey(loaded) == SDL_FALSE;
  const bool rgbRows = plain && loaded->format->format == SDL_PIXELFORMAT_RGB24;
  SDL_Surface* rgba = loaded;
  if (!rgbRows && (loaded->format->format != SDL_PIXELFORMAT_RGBA32 || !plain)) {
    rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return fail(SDL_GetError());
  }
  out.width = rgba->w;
  out.height = rgba->h;
  out.alpha = alpha;
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4U);
  SDL_LockSurface(rgba);
  for (int y = 0; y < out.height; ++y) {
    std::uint8_t* d = &out.pixels[static_cast<size_t>(y) * static_cast<size_t>(out.width) * 4U];
    const std::uint8_t* s = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    if (!rgbRows) {
      std::memcpy(d, s, static_cast<size_t>(out.width) * 4U);
      continue;
    }
    for (int x = 0; x < out.width; ++x, s += 3, d += 4) {
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
      d[3] = 255;
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

// A decode ahead for a first draw at `scale` of the picture's own size: below 1, the
// copy the back-end would make of it (SdlDevice's upload: the same sizes, the same
// downscale), made here instead; at 1, its pixels.
bool DecodeAhead(std::string_view bytes, float scale, Decoded& out) {
  if (scale >= 0.999F) return DecodePng(bytes, out, nullptr);
  if (!RefusedImage(bytes).empty()) return false;
  const auto width = static_cast<int>(PngUint32(bytes, 16));
  const auto height = static_cast<int>(PngUint32(bytes, 20));
  auto held = std::make_shared<HeldArt>();
  held->width = HeldArtSide(width, scale);
  held->height = HeldArtSide(height, scale);
  if (held->width == width && held->height == height) return DecodePng(bytes, out, nullptr);
#ifdef SALON_LIBPNG
  if (StreamablePng(bytes)) {
    if (!StreamHeld(bytes, width, height, *held)) return false;
    Coverage(*held);
    out.held = std::move(held);
    return true;
  }
#endif
  Decoded whole;
  if (!DecodePng(bytes, whole, nullptr)) return false;
  Downscaler down(whole.width, whole.height, held->width, held->height);
  held->argb.resize(static_cast<std::size_t>(held->width) * static_cast<std::size_t>(held->height));
  for (int y = 0; y < held->height; ++y)
    down.Row(whole.pixels.data(), y, &held->argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(held->width)]);
  Coverage(*held);
  out.held = std::move(held);
  return true;
}

// Art decoded ahead of its first draw (PrefetchArt), by file, until a texture of that
// file takes it or the run lets go of what was not taken.
struct Prefetched {
  std::mutex lock;
  std::map<std::string, std::shared_future<std::shared_ptr<Decoded>>, std::less<>> byFile;
};

Prefetched& Ahead() {
  static Prefetched ahead;
  return ahead;
}

// The decode of `path` begun ahead, waited for; null when there is none.
std::shared_ptr<Decoded> TakePrefetched(const std::string& path) {
  std::shared_future<std::shared_ptr<Decoded>> pending;
  {
    Prefetched& ahead = Ahead();
    const std::lock_guard<std::mutex> hold(ahead.lock);
    auto it = ahead.byFile.find(path);
    if (it == ahead.byFile.end()) return nullptr;
    pending = it->second;
    ahead.byFile.erase(it);
  }
  std::shared_ptr<Decoded> d = pending.get();
  if (d && d->held) return nullptr;  // made smaller for a draw that did not come
  return d;
}

}  // namespace

std::shared_ptr<HeldArt> TakeHeldArt(const std::string& path, int width, int height) {
  std::shared_future<std::shared_ptr<Decoded>> pending;
  Prefetched& ahead = Ahead();
  {
    const std::lock_guard<std::mutex> hold(ahead.lock);
    auto it = ahead.byFile.find(path);
    if (it == ahead.byFile.end()) return nullptr;
    pending = it->second;
  }
  const std::shared_ptr<Decoded> d = pending.get();
  if (!d || !d->held) return nullptr;  // its pixels, for the texture to take
  {
    const std::lock_guard<std::mutex> hold(ahead.lock);
    ahead.byFile.erase(path);
  }
  std::shared_ptr<HeldArt> held = d->held;
  if (held->width != width || held->height != height) return nullptr;
  return held;
}

bool Texture::LoadImage(std::string_view bytes, std::string* error) {
  Decoded d;
  if (!DecodePng(bytes, d, error)) return false;
  Adopt(std::move(d.pixels), d.width, d.height, d.alpha);
  return true;
}

void Texture::Adopt(std::vector<std::uint8_t> pixels, int width, int height, bool alpha) {
  released_ = false;
  reloadFrom_.clear();
  remake_ = nullptr;
  width_ = width;
  height_ = height;
  format_ = alpha ? TextureFormat::RGBA32 : TextureFormat::RGB24;
  pixels_ = std::move(pixels);
  ++version_;
  Recount();
}

void PrefetchArt(const std::vector<std::string>& paths) {
  std::vector<ArtAhead> art;
  art.reserve(paths.size());
  for (const std::string& path : paths) art.push_back({path});
  PrefetchArt(art);
}

void PrefetchArt(const std::vector<ArtAhead>& art) {
  // Without threads (a browser page) nothing is decoded ahead: each picture is decoded
  // at its first draw, as it is without this call.
  if (!threads::Available()) return;
  Prefetched& ahead = Ahead();
  const std::lock_guard<std::mutex> hold(ahead.lock);
  for (const ArtAhead& a : art) {
    if (ahead.byFile.count(a.path) != 0) continue;
    ahead.byFile.emplace(a.path, std::async(std::launch::async, [path = a.path, scale = a.heldScale] {
                                   auto d = std::make_shared<Decoded>();
                                   auto bytes = files::ReadAll(path);
                                   if (!bytes || !DecodeAhead(*bytes, scale, *d)) d.reset();
                                   ReleasePictureThreadState();
                                   return d;
                                 }).share());
  }
}

void DropPrefetchedArt() {
  std::map<std::string, std::shared_future<std::shared_ptr<Decoded>>, std::less<>> untaken;
  {
    Prefetched& ahead = Ahead();
    const std::lock_guard<std::mutex> hold(ahead.lock);
    untaken.swap(ahead.byFile);
  }
  for (auto& [path, pending] : untaken) pending.wait();  // their threads end with them
}

void Texture::Restore() const {
  if (!released_) return;
  released_ = false;
  if (remake_) {
    std::vector<std::uint8_t> again;
    if (remake_(again) && again.size() == static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4U) {
      pixels_.swap(again);
    } else {
      Debug::LogError("Texture: its pixels could not be made again; they are clear");
      pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4U, 0);
    }
    Recount();
    return;
  }
  // Decoded as it was the first time (or ahead of now, by PrefetchArt): the size, format
  // and version stay, so no back-end uploads it again for this.
  Decoded again;
  std::string why;
  bool read = false;
  if (std::shared_ptr<Decoded> ahead = TakePrefetched(reloadFrom_)) {
    again = std::move(*ahead);
    read = true;
  } else if (auto bytes = files::ReadAll(reloadFrom_)) {
    read = DecodePng(*bytes, again, &why);
  } else {
    why = "no file";
  }
  if (read && again.width == width_ && again.height == height_) {
    pixels_.swap(again.pixels);
  } else {
    Debug::LogError(Str("Texture: cannot read '", reloadFrom_, "' again (", read ? "its size changed" : why,
                        "); its pixels are clear"));
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4U, 0);
  }
  Recount();
}

TextureRef LoadTexture(const std::string& path) {
  auto bytes = files::ReadAll(path);
  if (!bytes) {
    Debug::LogWarning(Str("LoadTexture: no file at '", path, "'"));
    return nullptr;
  }
  // The 1x1 size is a placeholder; LoadImage replaces size, format and pixels.
  auto tex = std::make_shared<Texture>(1, 1);
  if (!tex->LoadImage(*bytes)) {
    Debug::LogWarning(Str("LoadTexture: '", path, "' is not a readable image"));
    return nullptr;
  }
  return tex;
}

namespace {
// Art whose PNG header says what the decode gives: 8-bit RGBA (colour type 6), or 8-bit
// RGB without a transparency chunk (2), made without decoding; null for anything else,
// which is decoded at once.
TextureRef Undecoded(const std::string& path) {
  auto bytes = files::ReadAll(path);
  if (!bytes || !RefusedImage(*bytes).empty()) return nullptr;
  const std::string_view png(*bytes);
  if (!PlainPng(png)) return nullptr;
  return Texture::Later(path, static_cast<int>(PngUint32(png, 16)), static_cast<int>(PngUint32(png, 20)),
                        static_cast<std::uint8_t>(png[25]) == 6 ? TextureFormat::RGBA32 : TextureFormat::RGB24);
}
}  // namespace

TextureRef LoadArtTexture(const std::string& path) {
  // One texture for a file however many caches and sprites ask for it.
  static std::mutex lock;
  static std::unordered_map<std::string, std::weak_ptr<Texture>> loaded;
  {
    const std::lock_guard<std::mutex> hold(lock);
    if (auto it = loaded.find(path); it != loaded.end()) {
      if (TextureRef tex = it->second.lock()) return tex;
    }
  }
  TextureRef tex = Undecoded(path);
  if (!tex) tex = LoadTexture(path);
  if (!tex) return nullptr;
  tex->ReloadableFrom(path);
  tex->MadeForTheReferenceScreen();
  const std::lock_guard<std::mutex> hold(lock);
  std::erase_if(loaded, [](const auto& entry) { return entry.second.expired(); });
  loaded[path] = tex;
  return tex;
}

void ReleasePictureThreadState() { SDL_TLSCleanup(); }

#ifdef SALON_LIBPNG
namespace {

void AppendPng(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void FlushPng(png_structp /*png*/) {}

// As the image library writes an RGB surface (8 bits a channel, the PNG library's
// defaults otherwise), so that a picture encodes to the same bytes either way. False
// when `rows` failed (`out` is then left as it is) or the encoder did (logged).
bool EncodeRowsWithLibpng(int width, int height, const RgbRows& rows, std::string& out, bool& rowsFailed) {
  constexpr int kBand = 32;
  const int band = std::min(kBand, height);
  const auto pitch = static_cast<std::size_t>(width) * 3U;
  std::vector<std::uint8_t> buffer(pitch * static_cast<std::size_t>(band));
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    Debug::LogError("EncodeRGBRowsAsPNG: the PNG library has no memory for an encoder");
    return false;
  }
  rowsFailed = false;
  // The PNG library's errors come back here (nothing with a destructor is made below).
  if (setjmp(png_jmpbuf(png)) != 0) {  // NOLINT(cert-err52-cpp): the PNG library's way
    png_destroy_write_struct(&png, &info);
    if (!rowsFailed) Debug::LogError("EncodeRGBRowsAsPNG: the PNG library could not encode the picture");
    return false;
  }
  png_set_write_fn(png, &out, AppendPng, FlushPng);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; y += band) {
    const int count = std::min(band, height - y);
    if (!rows(y, count, buffer.data(), static_cast<int>(pitch))) {
      rowsFailed = true;
      png_destroy_write_struct(&png, &info);
      return false;
    }
    for (int r = 0; r < count; ++r) png_write_row(png, buffer.data() + static_cast<std::size_t>(r) * pitch);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace
#endif

std::string EncodeRGBRowsAsPNG(int width, int height, const RgbRows& rows) {
  if (width <= 0 || height <= 0) return {};
#ifdef SALON_LIBPNG
  std::string out;
  bool rowsFailed = false;
  if (!EncodeRowsWithLibpng(width, height, rows, out, rowsFailed)) return {};
  return out;
#else
  const int pitch = width * 3;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height));
  if (!rows(0, height, rgb.data(), pitch)) return {};
  return EncodeRGBAsPNG(rgb.data(), width, height, pitch);
#endif
}

std::string EncodeRGBAsPNG(const std::uint8_t* rgb, int width, int height, int pitch) {
  if (width <= 0 || height <= 0) return {};
  // Encoded from the rows as they are: no RGBA copy of a screen beside them.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgb), width, height, 24, pitch,
                                                            SDL_PIXELFORMAT_RGB24);
  if (surface == nullptr) {
    Debug::LogError(Str("EncodeRGBAsPNG: ", SDL_GetError()));
    return {};
  }
  std::string png = EncodeSurface(surface, "EncodeRGBAsPNG");
  SDL_FreeSurface(surface);
  return png;
}

namespace {
// An encoded PNG written whole or not at all; an empty one (the encode failed, logged)
// is not written. `who` names the caller in the error.
bool WritePng(const std::string& png, const std::string& path, const char* who) {
  if (png.empty()) return false;
  std::string error;
  if (!files::WriteAtomic(path, png, &error)) {
    Debug::LogError(Str(who, ": cannot write '", path, "': ", error));
    return false;
  }
  return true;
}
}  // namespace

bool SaveRGBAsPNG(const std::uint8_t* rgb, int width, int height, int pitch, const std::string& path) {
  return WritePng(EncodeRGBAsPNG(rgb, width, height, pitch), path, "SaveRGBAsPNG");
}

bool SaveRGBRowsAsPNG(int width, int height, const RgbRows& rows, const std::string& path) {
  return WritePng(EncodeRGBRowsAsPNG(width, height, rows), path, "SaveRGBRowsAsPNG");
}

bool SavePNG(const Texture& texture, const std::string& path) {
  return WritePng(texture.EncodeToPNG(), path, "SavePNG");
}

}  // namespace eng
