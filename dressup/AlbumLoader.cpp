/*
 * Reads and decodes a list of PNG files in order, on a worker thread where there is one and
 * otherwise inside Take. Start fills items_, Load finishes one item and raises done_, and Take
 * moves out the items below done_ and frees the batch after the last. A non-empty items_ is what
 * marks the loader busy, so a batch must be taken to its end or cancelled before the next Start.
 * Size and header are checked before the bulk of a file is read.
 */
#include "dressup/AlbumLoader.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/engine/Threads.h"

namespace {

// The PNG signature and the IHDR chunk that must follow it, with the picture's size.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
// 8 bytes of signature, then IHDR's length, type, width and height at 4 bytes each: the type
// starts at 12, the width at 16, the height at 20.
constexpr std::size_t kHeaderBytes = 24;

// Each byte goes through unsigned char first: a plain char may be signed, and one of 0x80 or more
// would then set all the bits above it. Bytes 00 00 07 80 give 1920. The caller makes sure that at
// + 3 is inside `b`.
std::uint32_t BigEndian32(std::string_view b, std::size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24U) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16U) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8U) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

// Why `bytes` (the first kHeaderBytes of a file at least) cannot be a picture to
// decode, or empty: no PNG at all, or one so large that decoding it would take
// hundreds of megabytes.
std::string HeaderProblem(std::string_view bytes) {
  // The length test has to come first: substr throws when its start lies past the end.
  if (bytes.size() < kHeaderBytes || !bytes.starts_with(kPngSignature) || bytes.substr(12, 4) != "IHDR") {
    return "not a PNG picture";
  }
  const long long w = BigEndian32(bytes, 16);
  const long long h = BigEndian32(bytes, 20);
  if (w <= 0 || h <= 0 || w * h > AlbumLoader::kMaxPixels) {
    return "a picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is too large";
  }
  return {};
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
  // Column edges, worked out once for all rows. From 1920 to 320 columns they are 0, 6, 12 and so
  // on; each box ends where the next begins, so no source column is missed or counted twice.
  std::vector<int> x0(static_cast<std::size_t>(tw) + 1);
  for (int x = 0; x <= tw; ++x) x0[static_cast<std::size_t>(x)] = static_cast<int>(static_cast<long long>(x) * sw / tw);
  for (int y = 0; y < th; ++y) {
    const int ya = static_cast<int>(static_cast<long long>(y) * sh / th);
    // At least one row, even where both edges fall on the same one, so that n below is never zero.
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
      // Adding n / 2 rounds to the nearest value: a sum of 11 over 4 pixels gives 3, where plain
      // division gives 2.
      for (int c = 0; c < 4; ++c) d[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
    }
  }
  to.Apply();
}

}  // namespace

// The worker uses this object's members, and destroying a joinable std::thread ends the program,
// so it is joined first.
AlbumLoader::~AlbumLoader() { Cancel(); }

bool AlbumLoader::Start(std::vector<std::string> paths, int maxWidth, int maxHeight) {
  if (Busy() || paths.empty()) return false;
  items_.resize(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    items_[i].index = i;
    items_[i].path = std::move(paths[i]);
    items_[i].texture = std::make_shared<eng::Texture>(1, 1);
  }
  // A limit of 0 on either side turns scaling off in Decode, so a negative one means full size
  // too.
  maxWidth_ = std::max(0, maxWidth);
  maxHeight_ = std::max(0, maxHeight);
  scratch_ = std::make_shared<eng::Texture>(1, 1);
  taken_ = 0;
  // Relaxed is enough here: no worker is running, and starting the thread makes these writes
  // visible to it.
  done_.store(0, std::memory_order_relaxed);
  cancel_.store(false, std::memory_order_relaxed);
  onMainLoop_ = !eng::threads::Available();
  if (onMainLoop_) return true;
  thread_ = std::thread([this] {
    for (std::size_t i = 0; i < items_.size() && !cancel_.load(std::memory_order_relaxed); ++i) Load(i);
    eng::ReleasePictureThreadState();
  });
  return true;
}

void AlbumLoader::Load(std::size_t i) {
  Picture& item = items_[i];
  if (auto bytes = Read(item.path, &item.error)) {
    Decode(*bytes, maxWidth_, maxHeight_, *scratch_, *item.texture, &item.error);
  }
  // Raised after a failure too, so a bad file does not hold up those behind it. The release store
  // publishes the item's texture and error before the count that lets Take touch them.
  done_.store(i + 1, std::memory_order_release);
}

std::vector<AlbumLoader::Picture> AlbumLoader::Take() {
  std::vector<Picture> out;
  if (!Busy()) return out;
  if (onMainLoop_) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point began = Clock::now();
    const auto budget = std::chrono::duration<double>(kMainLoopBudgetSeconds);
    for (std::size_t next = done_.load(std::memory_order_relaxed); next < items_.size();) {
      Load(next++);
      // Checked after each photo, so a call always makes progress: one photo of 30 ms ends it,
      // while photos of 2.1 ms go three to a call.
      if (Clock::now() - began >= budget) break;
    }
  }
  const std::size_t done = done_.load(std::memory_order_acquire);
  for (; taken_ < done; ++taken_) {
    Picture& item = items_[taken_];
    // Drops the placeholder from Start, so that a null texture tells the caller of the failure.
    if (!item.error.empty()) item.texture.reset();
    out.push_back(std::move(item));
  }
  if (taken_ == items_.size()) {
    // Join before clearing: after its last store to done_ the worker still reads items_.size() to
    // leave its loop.
    Join();
    items_.clear();
    scratch_.reset();
  }
  return out;
}

void AlbumLoader::Cancel() {
  // The worker looks at the flag between files only, so Join may wait for one whole read and
  // decode. With no batch running this does nothing harmful.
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
  if (std::string why = HeaderProblem(bytes); !why.empty()) return fail(std::move(why));
  const bool scale = maxWidth > 0 && maxHeight > 0;
  // Without scaling the picture is decoded straight into `out` and `scratch` is left alone.
  eng::Texture& full = scale ? scratch : out;
  std::string why;
  if (!full.LoadImage(bytes, &why)) return fail(why);
  if (!scale) return true;
  // The tighter side decides, and 1.0 prevents enlarging: 1920 x 1080 into 320 x 320 gives k =
  // 1/6, so 320 x 180. A very flat picture keeps at least one pixel a side.
  const double k =
      std::min({1.0, static_cast<double>(maxWidth) / full.width(), static_cast<double>(maxHeight) / full.height()});
  out.Reinitialize(std::max(1, static_cast<int>(std::lround(full.width() * k))),
                   std::max(1, static_cast<int>(std::lround(full.height() * k))));
  BoxScale(full, out);
  return true;
}

std::optional<std::string> AlbumLoader::Read(const std::string& path, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<std::string> {
    if (error != nullptr) *error = std::move(why);
    return std::nullopt;
  };
  // Only a plain file (a pipe would hold this thread until something wrote to it).
  std::error_code ec;
  // With `ec` a file system error gives false instead of an exception.
  if (!std::filesystem::is_regular_file(path, ec)) return fail("cannot be read: not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in.seekg(0, std::ios::end)) return fail("cannot be read");
  const std::streamoff size = in.tellg();
  if (size < 0 || !in.seekg(0)) return fail("cannot be read");
  if (size > kMaxFileBytes) {
    return fail("a file of " + std::to_string(size) + " bytes is too large for a photo (at most " +
                std::to_string(kMaxFileBytes) + ")");
  }
  std::string bytes(std::min<std::size_t>(kHeaderBytes, static_cast<std::size_t>(size)), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (std::string why = HeaderProblem(bytes.substr(0, static_cast<std::size_t>(in.gcount()))); !why.empty()) {
    return fail(std::move(why));
  }
  bytes.resize(static_cast<std::size_t>(size));
  // The header check passed, so at least 24 bytes were read and the subtraction cannot wrap.
  in.read(bytes.data() + kHeaderBytes, static_cast<std::streamsize>(bytes.size() - kHeaderBytes));
  // Reaching the end early sets eofbit and failbit but not badbit, so a short file goes on to the
  // next line.
  if (in.bad()) return fail("cannot be read");
  bytes.resize(kHeaderBytes + static_cast<std::size_t>(in.gcount()));  // a file cut short since: the decoder says so
  return bytes;
}
