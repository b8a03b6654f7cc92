#include "dressup/AlbumLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/engine/Files.h"

namespace {

// The PNG signature and the IHDR chunk that must follow it.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

std::uint32_t BigEndian32(std::string_view b, std::size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24U) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16U) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8U) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

// Averages every source pixel under each target pixel (the photo shrinks by 6 or more:
// nearest sampling would shimmer).
void BoxScale(const eng::Texture& from, eng::Texture& to) {
  const int sw = from.width();
  const int sh = from.height();
  const int tw = to.width();
  const int th = to.height();
  const std::vector<std::uint8_t>& src = from.pixels();
  std::vector<std::uint8_t>& dst = to.mutablePixels();
  std::vector<int> x0(static_cast<std::size_t>(tw) + 1);
  for (int x = 0; x <= tw; ++x) x0[static_cast<std::size_t>(x)] = static_cast<int>(static_cast<long long>(x) * sw / tw);
  for (int y = 0; y < th; ++y) {
    const int ya = static_cast<int>(static_cast<long long>(y) * sh / th);
    const int yb = std::max(ya + 1, static_cast<int>(static_cast<long long>(y + 1) * sh / th));
    for (int x = 0; x < tw; ++x) {
      const int xa = x0[static_cast<std::size_t>(x)];
      const int xb = std::max(xa + 1, x0[static_cast<std::size_t>(x) + 1]);
      std::uint32_t sum[4] = {0, 0, 0, 0};
      for (int sy = ya; sy < yb; ++sy) {
        const std::uint8_t* p = &src[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(sw) + xa) * 4U];
        for (int sx = xa; sx < xb; ++sx, p += 4) {
          sum[0] += p[0];
          sum[1] += p[1];
          sum[2] += p[2];
          sum[3] += p[3];
        }
      }
      const auto n = static_cast<std::uint32_t>((yb - ya) * (xb - xa));
      std::uint8_t* d = &dst[(static_cast<std::size_t>(y) * static_cast<std::size_t>(tw) + x) * 4U];
      for (int c = 0; c < 4; ++c) d[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
    }
  }
  to.Apply();
}

}  // namespace

AlbumLoader::~AlbumLoader() { Cancel(); }

bool AlbumLoader::Start(std::vector<std::string> paths, int maxWidth, int maxHeight) {
  if (Busy() || paths.empty()) return false;
  items_.resize(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    items_[i].index = i;
    items_[i].path = std::move(paths[i]);
    items_[i].texture = std::make_shared<eng::Texture>(1, 1);
  }
  maxWidth_ = std::max(0, maxWidth);
  maxHeight_ = std::max(0, maxHeight);
  scratch_ = std::make_shared<eng::Texture>(1, 1);
  taken_ = 0;
  done_.store(0, std::memory_order_relaxed);
  cancel_.store(false, std::memory_order_relaxed);
  thread_ = std::thread([this] {
    for (std::size_t i = 0; i < items_.size() && !cancel_.load(std::memory_order_relaxed); ++i) {
      Picture& item = items_[i];
      if (auto bytes = eng::files::ReadAll(item.path)) {
        Decode(*bytes, maxWidth_, maxHeight_, *scratch_, *item.texture, &item.error);
      } else {
        item.error = "cannot be read";
      }
      done_.store(i + 1, std::memory_order_release);
    }
    eng::ReleasePictureThreadState();
  });
  return true;
}

std::vector<AlbumLoader::Picture> AlbumLoader::Take() {
  std::vector<Picture> out;
  if (!Busy()) return out;
  const std::size_t done = done_.load(std::memory_order_acquire);
  for (; taken_ < done; ++taken_) {
    Picture& item = items_[taken_];
    if (!item.error.empty()) item.texture.reset();
    out.push_back(std::move(item));
  }
  if (taken_ == items_.size()) {
    Join();
    items_.clear();
    scratch_.reset();
  }
  return out;
}

void AlbumLoader::Cancel() {
  cancel_.store(true, std::memory_order_relaxed);
  Join();
  items_.clear();
  scratch_.reset();
  taken_ = 0;
}

void AlbumLoader::Join() {
  if (thread_.joinable()) thread_.join();
}

bool AlbumLoader::Decode(std::string_view bytes, int maxWidth, int maxHeight, eng::Texture& scratch, eng::Texture& out,
                         std::string* error) {
  auto fail = [error](std::string why) {
    if (error != nullptr) *error = std::move(why);
    return false;
  };
  // Checked before decoding: a file that is no PNG at all, or one so large that decoding
  // it would take hundreds of megabytes, is refused from its first bytes.
  if (bytes.size() < 24 || !bytes.starts_with(kPngSignature) || bytes.substr(12, 4) != "IHDR") {
    return fail("not a PNG picture");
  }
  const long long w = BigEndian32(bytes, 16);
  const long long h = BigEndian32(bytes, 20);
  if (w <= 0 || h <= 0 || w * h > kMaxPixels) {
    return fail("a picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is too large");
  }
  const bool scale = maxWidth > 0 && maxHeight > 0;
  eng::Texture& full = scale ? scratch : out;
  std::string why;
  if (!full.LoadImage(bytes, &why)) return fail(why);
  if (!scale) return true;
  const double k =
      std::min({1.0, static_cast<double>(maxWidth) / full.width(), static_cast<double>(maxHeight) / full.height()});
  out.Reinitialize(std::max(1, static_cast<int>(std::lround(full.width() * k))),
                   std::max(1, static_cast<int>(std::lround(full.height() * k))));
  BoxScale(full, out);
  return true;
}
