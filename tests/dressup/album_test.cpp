// The album view: the album folder's photos as thumbnails, newest first, decoded off the
// main loop; a tap shows one large and a tap closes it; files that are no album photo
// are left out with one line each.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "dressup/AlbumView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/Log.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/SortingLayer.h"
#include "platform/ui/AppRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "salon/photo/AlbumWriter.h"
#include "tests/NoThreads.h"

namespace {

constexpr int kScreenW = 640;  // a third of the 1920 x 1080 reference
constexpr int kScreenH = 360;
constexpr int kPhotoW = 480;  // the album's photos: small screens, quick to write
constexpr int kPhotoH = 270;

// A selection-like screen at 640 x 360: a backdrop, a strip of thumbnails along the
// top (three rows of six cells of 280 x 158 reference pixels), the large view over the
// middle, and the album folder of the engine's data folder.
class Album : public ::testing::Test {
 protected:
  Album() {
    eng::Debug::SetEchoToStderr(false);
    eng::SortingLayer::Reset();
    eng::Engine::Batch batch(engine);
    eng::GameObject& canvasGo = engine.CreateObject("Canvas");
    canvasGo.AddComponent<eng::ui::Canvas>();
    engine.CreateObject("EventSystem").AddComponent<eng::ui::EventSystem>();
    auto& backdrop = Element("Backdrop", canvasGo, {0, 0}, {1920, 1080});
    backdrop.AddComponent<eng::ui::Image>().color = {0.35F, 0.2F, 0.3F, 1.0F};
    thumbs = &Element("Thumbnails", canvasGo, {-890, 520}, {1780, 520});
    thumbs->GetComponent<eng::ui::RectTransform>()->pivot = {0.0F, 1.0F};
    large = &Element("Large", canvasGo, {0, -150}, {1280, 720}).AddComponent<eng::ui::Image>();
    large->color = {0.1F, 0.1F, 0.1F, 1.0F};
    large->gameObject().SetActive(false);
    hint = &Element("EmptyHint", canvasGo, {0, 0}, {400, 100});
    view = &engine.CreateObject("Album").AddComponent<AlbumView>();
    view->Thumbnails = *thumbs->GetComponent<eng::ui::RectTransform>();
    view->LargeImage = *large;
    view->EmptyHint = *hint;
    view->gameObject().SetActive(false);  // shown by each test once its files are there
  }
  ~Album() override {
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }

  eng::GameObject& Element(const std::string& name, eng::GameObject& parent, eng::Vec2 at, eng::Vec2 size) {
    eng::GameObject& go = engine.CreateObject(name, &parent.transform());
    auto& rect = go.AddComponent<eng::ui::RectTransform>();
    rect.anchoredPosition = at;
    rect.sizeDelta = size;
    return go;
  }

  static eng::EngineConfig Config(const std::string& dataPath) {
    eng::EngineConfig c;
    c.dataPath = dataPath;
    c.screenWidth = kScreenW;
    c.screenHeight = kScreenH;
    return c;
  }

  [[nodiscard]] std::string Folder() const { return AlbumWriter::Folder(data); }

  // An album photo of one colour, with a white stripe over its left eighth (to see
  // that it is not mirrored or cropped).
  void WritePhoto(int number, eng::Color32 c) {
    eng::Texture t(kPhotoW, kPhotoH, eng::TextureFormat::RGB24);
    t.Fill(c);
    for (int y = 0; y < kPhotoH; ++y)
      for (int x = 0; x < kPhotoW / 8; ++x) t.SetPixel(x, y, {255, 255, 255, 255});
    ASSERT_TRUE(eng::SavePNG(t, Folder() + "/Photo_" + std::to_string(number) + ".png"));
  }
  void WriteFile(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(eng::files::WriteAtomic(Folder() + "/" + name, bytes));
  }

  static eng::Color32 Shade(int i) {
    return {static_cast<std::uint8_t>(40 + i * 14), 90, static_cast<std::uint8_t>(230 - i * 14), 255};
  }

  // Frames (and the real time the decoding off the main loop needs) until `done`; at
  // most 10 s.
  void StepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      driver.Step();
      if (done()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "not done after 10 s";
  }

  // Shows the view and waits for every thumbnail.
  void ShowAlbum() {
    view->gameObject().SetActive(true);
    StepUntil([&] {
      for (int i = 0; i < static_cast<int>(view->photos().size()); ++i)
        if (!Thumbnail(i)) return false;
      return true;
    });
    driver.Step();  // drawn with them
  }

  [[nodiscard]] eng::SpriteRef Thumbnail(int i) const {
    eng::GameObject* cell = view->Cell(i);
    auto* img = cell != nullptr ? cell->GetComponent<eng::ui::Image>() : nullptr;
    return img != nullptr ? img->sprite : nullptr;
  }

  // The screen x of the centre of a cell in `column`: the strip starts 70 reference
  // pixels from the left, cells are 280 wide with 20 between.
  static float CellX(int column) { return (70.0F + static_cast<float>(column) * 300.0F + 140.0F) / 3; }

  static eng::Vec2 Centre(const eng::GameObject& go) {
    eng::Vec2 c[4];
    go.GetComponent<eng::ui::RectTransform>()->GetScreenCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }

  [[nodiscard]] eng::Color32 ScreenPixel(eng::Vec2 p) const {
    std::uint8_t rgb[3] = {0, 0, 0};
    view_->device()->ReadPixels({static_cast<int>(p.x), static_cast<int>(p.y), 1, 1}, rgb, 3);
    return {rgb[0], rgb[1], rgb[2], 255};
  }

  std::string data = eng::files::MakeTempDir("album");
  eng::Engine engine{Config(data)};
  eng::FrameDriver driver{engine};
  std::unique_ptr<eng::ui::Presentation> view_ =
      std::make_unique<eng::ui::Presentation>(engine, eng::CreateHeadlessDevice(kScreenW, kScreenH));
  eng::GameObject* thumbs = nullptr;
  eng::ui::Image* large = nullptr;
  eng::GameObject* hint = nullptr;
  AlbumView* view = nullptr;
};

TEST_F(Album, ListsTheNewestTwelveAsThumbnailsNewestFirst) {
  for (int n = 1; n <= 14; ++n) WritePhoto(n, Shade(n));
  ShowAlbum();
  const auto photos = view->photos();
  ASSERT_EQ(photos.size(), 12U) << "the album's size, whatever else is on disk";
  for (int k = 0; k < 12; ++k) {
    const int n = 14 - k;
    EXPECT_EQ(photos[k], Folder() + "/Photo_" + std::to_string(n) + ".png");
    eng::SpriteRef thumb = Thumbnail(k);
    ASSERT_TRUE(thumb) << k;
    EXPECT_EQ(thumb->texture->width(), 320) << "fitted into 320 pixels";
    EXPECT_EQ(thumb->texture->height(), 180);
    EXPECT_EQ(thumb->texture->GetPixel(200, 90), Shade(n));
    EXPECT_EQ(thumb->texture->GetPixel(10, 90), (eng::Color32{255, 255, 255, 255})) << "the stripe on the left";
    // On the screen: rows of six from the top left, each cell its photo.
    eng::Vec2 at = Centre(*view->Cell(k));
    EXPECT_NEAR(at.x, CellX(k % 6), 1.0F);
    const int row = k / 6;
    EXPECT_NEAR(at.y, (20.0F + static_cast<float>(row) * 178.0F + 79.0F) / 3, 1.0F);
    EXPECT_EQ(ScreenPixel(at + eng::Vec2{20.0F, 0.0F}), Shade(n)) << "cell " << k;
  }
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_TRUE(eng::ScreenCapture::CaptureScreenshot(data + "/album_view.png"));

  // Shown again, the view reads the folder again: a new photo comes first.
  view->gameObject().SetActive(false);
  WritePhoto(15, {250, 200, 40, 255});
  ShowAlbum();
  ASSERT_EQ(view->photos().size(), 12U);
  EXPECT_EQ(view->photos()[0], Folder() + "/Photo_15.png");
  EXPECT_EQ(Thumbnail(0)->texture->GetPixel(200, 90), (eng::Color32{250, 200, 40, 255}));
  EXPECT_EQ(thumbs->transform().childCount(), 12) << "the earlier cells are gone";
}

// The browser's page has no threads: the frames themselves decode the photos, a few a
// frame, with no real time to wait for, and the thumbnails come out the same.
TEST_F(Album, WithoutThreadsTheFramesDecodeTheThumbnails) {
  NoThreads noThreads;
  for (int n = 1; n <= 12; ++n) WritePhoto(n, Shade(n));
  view->gameObject().SetActive(true);
  int frames = 0;
  auto all = [&] {
    for (int i = 0; i < 12; ++i)
      if (!Thumbnail(i)) return false;
    return true;
  };
  while (!all() && frames < 40) {
    driver.Step();
    ++frames;
  }
  ASSERT_TRUE(all()) << "not all thumbnails after " << frames << " frames";
  EXPECT_GE(frames, 1);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(Thumbnail(k)->texture->GetPixel(200, 90), Shade(12 - k)) << k;
}

TEST_F(Album, ATapShowsThePhotoLargeAndATapClosesIt) {
  for (int n = 1; n <= 3; ++n) WritePhoto(n, Shade(n));
  ShowAlbum();
  driver.Tap(Centre(*view->Cell(1)));  // the second newest, Photo_2
  driver.Step();
  EXPECT_TRUE(large->gameObject().activeSelf());
  EXPECT_EQ(view->shownLarge(), 1);
  StepUntil([&] { return large->sprite && large->sprite->texture->width() == kPhotoW; });
  EXPECT_EQ(large->sprite->texture->height(), kPhotoH) << "the photo itself, not its thumbnail";
  EXPECT_EQ(large->sprite->texture->GetPixel(300, 100), Shade(2));
  driver.Step();
  EXPECT_EQ(ScreenPixel({320, 230}), Shade(2)) << "drawn over the middle of the screen";
  EXPECT_TRUE(eng::ScreenCapture::CaptureScreenshot(data + "/album_large.png"));

  driver.Tap(Centre(large->gameObject()));
  driver.Step();
  EXPECT_FALSE(large->gameObject().activeSelf());
  EXPECT_EQ(view->shownLarge(), -1);
  EXPECT_FALSE(large->sprite) << "the photo at full size is released";

  // The thumbnails take taps again.
  driver.Tap(Centre(*view->Cell(0)));
  driver.Step();
  EXPECT_EQ(view->shownLarge(), 0);
  StepUntil([&] { return large->sprite && large->sprite->texture->width() == kPhotoW; });
  EXPECT_EQ(large->sprite->texture->GetPixel(300, 100), Shade(3));
}

// The selection's large view: the photo inside a full-screen veil. A tap anywhere on the
// veil, also beside the photo, closes both; the photo itself takes no tap of its own.
TEST_F(Album, APanelRoundTheLargeViewComesAndGoesWithItAndATapOnItCloses) {
  for (int n = 1; n <= 2; ++n) WritePhoto(n, Shade(n));
  eng::GameObject* canvas = &thumbs->transform().parent()->gameObject();
  eng::GameObject& panel = Element("LargePanel", *canvas, {0, 0}, {1920, 1080});
  panel.AddComponent<eng::ui::Image>().color = {0.2F, 0.1F, 0.2F, 0.6F};
  large->transform().SetParent(&panel.transform(), false);
  large->raycastTarget = false;
  panel.SetActive(false);
  view->LargePanel = panel;
  ShowAlbum();

  driver.Tap(Centre(*view->Cell(0)));
  driver.Step();
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(large->gameObject().activeInHierarchy());
  EXPECT_EQ(view->shownLarge(), 0);

  driver.Tap({20.0F, 20.0F});  // the veil in a corner, far from the photo
  driver.Step();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(view->shownLarge(), -1);

  driver.Tap(Centre(*view->Cell(1)));
  driver.Step();
  EXPECT_TRUE(panel.activeSelf()) << "shown again with the next photo";
  view->CloseLarge();
  EXPECT_FALSE(panel.activeSelf());
}

TEST_F(Album, CorruptOrForeignFilesAreLeftOutWithOneLineEach) {
  WritePhoto(1, Shade(1));
  WritePhoto(5, Shade(5));
  std::string png = *eng::files::ReadAll(Folder() + "/Photo_1.png");
  struct Bad {
    const char* name;
    std::string bytes;
  };
  const std::vector<Bad> bad = {
      {"Photo_2.png", "not a picture"},                // an entry's name, no PNG
      {"Photo_3.png", png.substr(0, png.size() / 2)},  // a PNG cut short
      {"Photo_4.png", png.substr(0, 16) + std::string("\x00\x01\x00\x00\x00\x01\x00\x00", 8) + png.substr(24)},
      {"notes.txt", "hello"},    // not an entry's name
      {"Photo_6.png.tmp", png},  // a write that never finished
  };
  for (const Bad& b : bad) WriteFile(b.name, b.bytes);
  eng::LogCapture log;
  ShowAlbum();
  StepUntil([&] { return view->photos().size() == 2U; });
  EXPECT_EQ(view->photos(), (std::vector<std::string>{Folder() + "/Photo_5.png", Folder() + "/Photo_1.png"}));
  for (const Bad& b : bad) {
    EXPECT_EQ(log.Count(b.name), 1) << b.name << " is named in exactly one line";
    EXPECT_EQ(log.Count("AlbumView: left out '" + Folder() + "/" + b.name + "'"), 1) << b.name;
  }
  EXPECT_EQ(log.Entries().size(), bad.size()) << "nothing else said";
  // The cells close up: the older photo takes the second place.
  driver.Step();
  EXPECT_NEAR(Centre(*view->Cell(1)).x, CellX(1), 1.0F);
  EXPECT_EQ(ScreenPixel(Centre(*view->Cell(1)) + eng::Vec2{20.0F, 0.0F}), Shade(1));
}

// Files far too large to be photos, or whose header says so: refused from their size
// or their first bytes with one line, never read whole (a gigabyte of them would take
// two in memory). Each is Photo_2.png beside a good Photo_1.png.
struct Oversized {
  const char* name;
  long long bytes;      // the file's size (a sparse file: no disk space)
  int headerWidth = 0;  // the PNG header at its start, of this picture; 0: none
  int headerHeight = 0;
  const char* error = "";
};
void PrintTo(const Oversized& c, std::ostream* os) { *os << c.name; }

class OversizedFile : public Album, public ::testing::WithParamInterface<Oversized> {};

// The process's peak resident memory so far, in bytes.
long long PeakMemory() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return static_cast<long long>(u.ru_maxrss) * 1024;
}

TEST_P(OversizedFile, IsRefusedFromItsSizeOrHeaderWithOneLine) {
  const Oversized& c = GetParam();
  WritePhoto(1, Shade(1));
  const std::string path = Folder() + "/Photo_2.png";
  std::string header;
  if (c.headerWidth > 0) {
    header = *eng::files::ReadAll(Folder() + "/Photo_1.png");
    header.resize(24);
    for (int i = 0; i < 4; ++i) {
      header[16 + i] = static_cast<char>((static_cast<unsigned>(c.headerWidth) >> (24 - 8 * i)) & 0xFFU);
      header[20 + i] = static_cast<char>((static_cast<unsigned>(c.headerHeight) >> (24 - 8 * i)) & 0xFFU);
    }
  }
  WriteFile("Photo_2.png", header);
  std::filesystem::resize_file(path, static_cast<std::uintmax_t>(c.bytes));
  eng::LogCapture log;
  const long long before = PeakMemory();
  ShowAlbum();
  StepUntil([&] { return view->photos().size() == 1U; });
  EXPECT_EQ(view->photos(), std::vector<std::string>{Folder() + "/Photo_1.png"});
  EXPECT_EQ(log.Count("AlbumView: left out '" + path + "': " + c.error), 1) << c.name;
  EXPECT_EQ(log.Entries().size(), 1U) << "one line, nothing else";
  EXPECT_LT(PeakMemory() - before, 32LL << 20) << "the file was read into memory";
}

constexpr long long kMiB = 1LL << 20;
INSTANTIATE_TEST_SUITE_P(Cases, OversizedFile,
                         ::testing::Values(Oversized{"AGigabyteOfNothing", 1024 * kMiB, 0, 0,
                                                     "a file of 1073741824 bytes is too large for a photo"},
                                           Oversized{"APhotoHeaderOnTooManyBytes", 300 * kMiB, 1920, 1080,
                                                     "a file of 314572800 bytes is too large for a photo"},
                                           Oversized{"AHeaderOfTooManyPixels", 100 * kMiB, 20000, 20000,
                                                     "a picture of 20000 x 20000 pixels is too large"},
                                           Oversized{"NoPngHeader", 100 * kMiB, 0, 0, "not a PNG picture"}),
                         [](const auto& p) { return std::string(p.param.name); });

// The file limit holds every photo: one of noise (nothing to compress), RGBA, takes
// no more bytes a pixel than the limit allows a photo of the largest screen.
TEST(AlbumFileLimit, HoldsAPhotoThatDoesNotCompress) {
  eng::Texture noise(1024, 576, eng::TextureFormat::RGBA32);
  std::mt19937 rng(7);
  for (std::uint8_t& b : noise.mutablePixels()) b = static_cast<std::uint8_t>(rng());
  noise.Apply();
  const std::string png = noise.EncodeToPNG();
  ASSERT_FALSE(png.empty());
  const double perPixel = static_cast<double>(png.size()) / (1024.0 * 576.0);
  EXPECT_GT(perPixel, 4.0) << "the noise did compress";
  EXPECT_LE(perPixel, static_cast<double>(AlbumLoader::kMaxFileBytes) / static_cast<double>(AlbumLoader::kMaxPixels));
}

TEST_F(Album, NoAlbumShowsTheEmptyHint) {
  std::filesystem::remove_all(Folder());
  eng::LogCapture log;
  view->gameObject().SetActive(true);
  driver.Step(3);
  EXPECT_TRUE(view->photos().empty());
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_EQ(thumbs->transform().childCount(), 0);
  EXPECT_TRUE(log.Entries().empty());
  view->ShowLarge(0);
  EXPECT_FALSE(large->gameObject().activeSelf()) << "nothing to show";
}

// The part of a photo a cell shows: the whole photo by default; a close crop round the
// focus, of the cell's shape, kept inside the photo.
TEST(AlbumCrop, ACellShowsThePartRoundItsFocusInItsOwnShape) {
  const struct {
    const char* name = nullptr;
    eng::Vec2 cell;
    eng::Vec2 focus;
    float zoom = 0;
    int w = 0, h = 0;
    eng::RectInt crop;
  } cases[] = {
      {"whole 16:9", {160, 90}, {0.5F, 0.5F}, 1.0F, 480, 270, {0, 0, 480, 270}},
      {"whole 4:3 in a wide cell", {160, 90}, {0.5F, 0.5F}, 1.0F, 360, 270, {0, 0, 360, 270}},
      {"zoom out of range", {160, 90}, {0.5F, 0.5F}, 0.0F, 480, 270, {0, 0, 480, 270}},
      {"close round the face", {140, 88}, {0.5F, 0.34F}, 0.42F, 480, 270, {150, 35, 180, 113}},
      {"close in a 4:3 photo", {140, 88}, {0.5F, 0.34F}, 0.42F, 360, 270, {90, 35, 180, 113}},
      {"focus at the top edge", {100, 100}, {0.5F, 0.0F}, 0.5F, 400, 200, {150, 0, 100, 100}},
      {"focus past the right edge", {100, 100}, {1.2F, 0.5F}, 0.5F, 400, 200, {300, 50, 100, 100}},
  };
  for (const auto& c : cases) {
    AlbumView view;
    view.cellSize = c.cell;
    view.thumbnailFocus = c.focus;
    view.thumbnailZoom = c.zoom;
    EXPECT_EQ(view.ThumbnailCrop(c.w, c.h), c.crop) << c.name;
  }
}

}  // namespace
