#include <dlfcn.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "RenderFixture.h"
#include "platform/engine/Files.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Texture.h"
#include "tests/FuzzInput.h"

using eng::Color32;
using eng::Vec3;

namespace {
// Screen pixel of a world point for the fixture's camera at the origin.
constexpr int Sx(float x) { return static_cast<int>(x * 100.0F + 100.0F); }
// World y points up and screen y down, hence the subtraction: y 0.25 gives row 25, above the
// centre row 50. The cast truncates, so a value just under a whole number lands one pixel lower.
constexpr int Sy(float y) { return static_cast<int>(50.0F - y * 100.0F); }
}  // namespace

TEST_F(RenderTest, DrawOrderIsLayerThenOrderThenCreation) {
  MakeCamera();
  // Spot A: a higher sorting order covers a lower one created after it.
  auto& red = MakeSprite("red", kRed, {-0.6F, 0}, 1);
  auto& blue = MakeSprite("blue", kBlue, {-0.6F, 0}, 0);
  // Spot B: a front sorting layer wins whatever the orders.
  eng::SortingLayer::Define({"Back", "Default", "Front"});
  auto& front = MakeSprite("front", kGreen, {0, 0}, -50);
  front.SetSortingLayerName("Front");
  MakeSprite("default", kRed, {0, 0}, 50);
  auto& back = MakeSprite("back", kWhite, {0, 0}, 99);
  back.SetSortingLayerName("Back");
  // Spot C: equal keys: the later one is on top.
  MakeSprite("first", kRed, {0.6F, 0}, 3);
  MakeSprite("second", kBlue, {0.6F, 0}, 3);
  driver.Step();
  EXPECT_EQ(Pixel(Sx(-0.6F), Sy(0)), kRed);
  EXPECT_EQ(Pixel(Sx(0), Sy(0)), kGreen);
  EXPECT_EQ(Pixel(Sx(0.6F), Sy(0)), kBlue);

  // Changed fields are picked up the next frame, without re-adding anything.
  blue.sortingOrder = 2;
  front.sortingLayerID = 0;
  driver.Step();
  EXPECT_EQ(Pixel(Sx(-0.6F), Sy(0)), kBlue);
  EXPECT_EQ(Pixel(Sx(0), Sy(0)), kRed) << "on Default now, order -50 goes under order 50";

  // Layers put in another order are picked up the next frame too.
  eng::SortingLayer::Define({"Front", "Default", "Back"});
  driver.Step();
  EXPECT_EQ(Pixel(Sx(0), Sy(0)), kWhite) << "Back is the frontmost layer now";
  eng::SortingLayer::Define({"Back", "Default", "Front"});

  // Hidden and disabled renderers are not drawn.
  blue.gameObject().SetActive(false);
  driver.Step();
  EXPECT_EQ(Pixel(Sx(-0.6F), Sy(0)), kRed);
  red.SetEnabled(false);
  driver.Step();
  EXPECT_EQ(Pixel(Sx(-0.6F), Sy(0)), kBlack);
}

// Renderers shown again keep their place by creation, however often and in whatever
// order they were hidden: three 20-pixel squares 8 pixels apart, equal keys.
TEST_F(RenderTest, ShownAgainARendererDrawsInItsCreationPlace) {
  MakeCamera();
  eng::SpriteRenderer* s[4] = {&MakeSprite("a", kRed, {-0.08F, 0}), &MakeSprite("b", kGreen, {0, 0}),
                               &MakeSprite("c", kBlue, {0.08F, 0}), &MakeSprite("d", kWhite, {0.6F, 0})};
  // Where a and b overlap, b shows; where b and c overlap, c; where all three, c.
  auto check = [&](Color32 ab, Color32 bc, Color32 abc) {
    driver.Step();
    EXPECT_EQ(Pixel(Sx(-0.06F), Sy(0)), ab);
    EXPECT_EQ(Pixel(Sx(0.06F), Sy(0)), bc);
    EXPECT_EQ(Pixel(Sx(0), Sy(0)), abc);
  };
  check(kGreen, kBlue, kBlue);
  const int steps[][2] = {{0, 0}, {3, 0}, {2, 0}, {0, 1}, {1, 0}, {2, 1}, {3, 1}, {1, 1}};  // {renderer, shown}
  for (const auto& [i, shown] : steps) {
    s[i]->SetEnabled(shown != 0);
    const bool a = s[0]->enabled();
    const bool b = s[1]->enabled();
    const bool c = s[2]->enabled();
    check(b ? kGreen : a ? kRed : kBlack, c ? kBlue : b ? kGreen : kBlack, c ? kBlue : b ? kGreen : a ? kRed : kBlack);
    EXPECT_EQ(Pixel(Sx(0.6F), Sy(0)), s[3]->enabled() ? kWhite : kBlack);
  }
}

TEST_F(RenderTest, FlipsAndNegativeScalesMirrorAboutThePivot) {
  MakeCamera();
  // 40 x 20: left half green, right half red; pivot at its left edge, placed at x = -0.5.
  std::vector<std::uint8_t> px(std::size_t{40} * 20 * 4);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      std::uint8_t* p = &px[static_cast<size_t>(y * 40 + x) * 4];
      p[0] = x < 20 ? 0 : 255;
      p[1] = x < 20 ? 255 : 0;
      p[2] = 0;
      p[3] = 255;
    }
  }
  auto sprite = eng::sprites::FromPixels("halves", 40, 20, px, {0.0F, 0.5F});
  auto& sr = engine.CreateObject("halves").AddComponent<eng::SpriteRenderer>();
  sr.sprite = sprite;
  sr.transform().SetPosition({-0.5F, 0});
  struct Case {
    bool flipX{};
    float scaleX{};
    Color32 at20, at40, at60, at80;  // screen x 20, 40 (left of the pivot at 50), 60, 80
    float boundsLeft{};              // world x; the sprite is 0.4 wide
  };
  const Case cases[] = {
      {false, 1, kBlack, kBlack, kGreen, kRed, -0.5F},
      {true, 1, kRed, kGreen, kBlack, kBlack, -0.9F},
      {false, -1, kRed, kGreen, kBlack, kBlack, -0.9F},
      {true, -1, kBlack, kBlack, kGreen, kRed, -0.5F},
  };
  for (const Case& c : cases) {
    sr.flipX = c.flipX;
    sr.transform().SetLocalScale({c.scaleX, 1, 1});
    driver.Step();
    SCOPED_TRACE(::testing::Message() << "flipX " << c.flipX << " scale " << c.scaleX);
    EXPECT_EQ(Pixel(20, 50), c.at20);
    EXPECT_EQ(Pixel(40, 50), c.at40);
    EXPECT_EQ(Pixel(60, 50), c.at60);
    EXPECT_EQ(Pixel(80, 50), c.at80);
    EXPECT_NEAR(sr.bounds().x, c.boundsLeft, 1e-5F);
    EXPECT_NEAR(sr.bounds().w, 0.4F, 1e-5F);
  }
}

TEST_F(RenderTest, ColourTintsAlphaBlendsAndRotationTurnsAboutThePivot) {
  auto& cam = MakeCamera();
  cam.backgroundColor = eng::Color(0, 0, 1);
  auto& tinted = MakeSprite("tinted", kWhite, {-0.6F, 0});
  tinted.color = eng::Color(1.0F, 0.5F, 0.0F);
  auto& half = MakeSprite("half", kRed, {0, 0});
  half.color.a = 0.5F;
  // A 60 x 6 bar turned a quarter: it stands upright.
  auto& bar = MakeSprite("bar", kGreen, {0.6F, 0}, 0, 60, 6);
  bar.transform().SetRotationZ(90);
  driver.Step();
  // White times the tint (1, 0.5, 0) gives about 255, 128, 0. Below, red at alpha 0.5 over the
  // blue background gives about 128, 0, 127. Near leaves room for rounding.
  EXPECT_TRUE(Near(Pixel(Sx(-0.6F), Sy(0)), {255, 128, 0, 255})) << Pixel(Sx(-0.6F), Sy(0));
  EXPECT_TRUE(Near(Pixel(Sx(0), Sy(0)), {128, 0, 127, 255})) << Pixel(Sx(0), Sy(0));
  // 25 pixels above the centre, out of reach for a flat bar 6 pixels tall. The next check looks 20
  // pixels to the side, which a flat bar 60 wide would cover.
  EXPECT_EQ(Pixel(Sx(0.6F), Sy(0.25F)), kGreen);
  EXPECT_EQ(Pixel(Sx(0.6F) + 20, Sy(0)), (Color32{0, 0, 255, 255}));
}

TEST_F(RenderTest, OffScreenSpritesAreCulledAndCamerasSeeOnlyTheirLayers) {
  auto& cam = MakeCamera();
  MakeSprite("on", kRed, {0, 0});
  auto& far = MakeSprite("far", kRed, {30, 0});
  auto& hidden = MakeSprite("hidden", kGreen, {0.6F, 0});
  hidden.gameObject().SetLayer(5);
  // Clears bit 5 only, so the camera sees every layer but 5.
  cam.cullingMask = ~(1U << 5U);
  driver.Step();
  EXPECT_EQ(render->device()->stats().quads, 1);
  // Just the far sprite counts as culled; the one on the masked layer appears in neither number.
  EXPECT_EQ(render->device()->stats().culled, 1);
  EXPECT_EQ(Pixel(Sx(0.6F), Sy(0)), kBlack);
  far.transform().SetPosition({0.95F, 0.45F});  // partly on screen: drawn
  driver.Step();
  EXPECT_EQ(render->device()->stats().quads, 2);
}

TEST_F(RenderTest, MainCameraConvertsBetweenScreenAndWorldAndFillsTheEngineHooks) {
  // A second camera without the tag: its depth must not make it the main one.
  engine.CreateObject("Side").AddComponent<eng::Camera>().depth = 5;
  auto& cam = MakeCamera({1, 2, -10});
  ASSERT_EQ(eng::Camera::main().get(), &cam) << "the camera tagged MainCamera is main";
  struct Case {
    Vec3 world;
    eng::Vec2 screen;
  };
  // 100 pixels a unit around the camera at (1, 2). World (1.5, 2.25) is 0.5 right and 0.25 up, so
  // the screen point is (100 + 50, 50 - 25) = (150, 25).
  const Case cases[] = {{{1, 2, 0}, {100, 50}}, {{1.5F, 2.25F, 0}, {150, 25}}, {{0, 1.5F, 0}, {0, 100}}};
  for (const Case& c : cases) {
    Vec3 s = cam.WorldToScreenPoint(c.world);
    EXPECT_FLOAT_EQ(s.x, c.screen.x);
    EXPECT_FLOAT_EQ(s.y, c.screen.y);
    EXPECT_FLOAT_EQ(s.z, 10.0F) << "distance in front of the camera";
    Vec3 w = cam.ScreenToWorldPoint(Vec3(c.screen, 0));
    EXPECT_FLOAT_EQ(w.x, c.world.x);
    EXPECT_FLOAT_EQ(w.y, c.world.y);
    EXPECT_FLOAT_EQ(w.z, -10.0F) << "depth 0 is the camera's own z";
    ASSERT_TRUE(engine.worldToScreen && engine.screenToWorld);
    EXPECT_EQ(engine.worldToScreen(c.world), c.screen);
    EXPECT_EQ(engine.screenToWorld(c.screen).xy(), c.world.xy());
  }
  // A scripted press at a world point reaches the pointer at the matching pixel.
  driver.PressWorld({1.5F, 2.25F, 0});
  driver.Step();
  EXPECT_EQ(eng::Input::mousePosition(), (eng::Vec2{150, 25}));
  // The view follows the screen size.
  engine.SetScreenSize(400, 100);
  EXPECT_FLOAT_EQ(cam.WorldToScreenPoint({1, 2, 0}).x, 200.0F);
  // The height stays 1 unit, so 400 x 100 pixels show 4 units across, with the camera's x at pixel
  // 200.
  EXPECT_FLOAT_EQ(cam.viewRect().w, 4.0F);
}

class CaptureTest : public RenderTest {
 protected:
  // Made afresh for each test object and deleted with its contents in the destructor, so tests
  // share no files.
  std::string dir = eng::files::MakeTempDir("render_capture");
  ~CaptureTest() override { std::system(("rm -rf '" + dir + "'").c_str()); }

  // Runs the independent reader; returns its output, or the failure it printed.
  static std::string ReadBack(const std::string& file, int w, int h, const std::string& points, int* rc) {
    std::string out = file + ".txt";
    // `points` is left unquoted so that the shell splits it at spaces into one argument per point.
    // Error output goes into the same file, so a failure text comes back to the caller.
    std::string cmd = "python3 '" SALON_TESTS_DIR "/png_check.py' '" + file + "' " + std::to_string(w) + " " +
                      std::to_string(h) + " " + points + " > '" + out + "' 2>&1";
    *rc = std::system(cmd.c_str());
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

TEST_F(CaptureTest, TheFinishedFrameSavesAsA24BitPngThatReadsBackAsASprite) {
  MakeCamera().backgroundColor = eng::Color::Hex(0x102030);
  MakeSprite("red", kRed, {-0.6F, 0});
  MakeSprite("green", kGreen, {0.6F, 0.2F});
  driver.Step();
  auto shot = eng::ScreenCapture::CaptureScreenshotAsTexture();
  ASSERT_EQ(shot->format(), eng::TextureFormat::RGB24);
  ASSERT_EQ(shot->width(), 200);
  ASSERT_EQ(shot->height(), 100);
  EXPECT_EQ(shot->GetPixel(Sx(-0.6F), Sy(0)), kRed);
  std::string file = eng::files::Join(dir, "shot.png");
  ASSERT_TRUE(eng::SavePNG(*shot, file));

  int rc = 0;
  std::string got = ReadBack(file, 200, 100, "40,50 160,30 5,5", &rc);
  ASSERT_EQ(rc, 0) << got;
  // One line per point, in the order asked. The last is plain background: 0x102030 is 16, 32, 48.
  EXPECT_EQ(got, "40,50 255 0 0\n160,30 0 255 0\n5,5 16 32 48\n");

  // Read back as a sprite: whole image, pivot at the centre, same pixels.
  auto sprite = eng::sprites::Load(file);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->rect, (eng::RectInt{0, 0, 200, 100}));
  EXPECT_EQ(sprite->pivot, (eng::Vec2{0.5F, 0.5F}));
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 100.0F);
  EXPECT_EQ(sprite->texture->format(), eng::TextureFormat::RGB24);
  // Green sits at world y 0.2, above the centre, and is found at row 30: texture rows count from
  // the top, as on screen.
  EXPECT_EQ(sprite->texture->GetPixel(160, 30), kGreen);
}

TEST_F(CaptureTest, MissingOrBrokenPicturesGiveNoSprite) {
  std::string broken = eng::files::Join(dir, "broken.png");
  ASSERT_TRUE(eng::files::WriteAtomic(broken, "\x89PNG not really"));
  eng::LogCapture log;
  EXPECT_FALSE(eng::sprites::Load(""));
  EXPECT_FALSE(eng::sprites::Load(eng::files::Join(dir, "none.png")));
  EXPECT_FALSE(eng::sprites::Load(broken));
  eng::Texture t(1, 1);
  EXPECT_FALSE(t.LoadImage("garbage"));
  EXPECT_EQ(t.width(), 1) << "a failed decode leaves the texture as it was";
  EXPECT_TRUE(log.Contains("not a PNG image"));
}

// Found by the fuzzer (fuzz/regressions/png_sprite): a 74-byte PNG whose header declares
// 30000 x 30000 pixels made the decoder ask for gigabytes; a chunk length running past
// the end of an 89-byte file kept the decoder checksumming for seconds; a few bytes
// starting "<svg" reached a vector-image decoder that leaked. Each is refused before
// decoding with its reason, and the texture stays as it was.
TEST_F(CaptureTest, ImagesTheFuzzerFoundAreRefusedBeforeDecoding) {
  const std::pair<const char*, const char*> cases[] = {
      {"huge_header.png", "a 30000 x 30000 image is outside the limits"},
      {"chunk_past_the_end.png", "runs past the end of the image"},
      {"svg_leak.bin", "not a PNG image"},
  };
  for (const auto& [input, reason] : cases) {
    eng::LogCapture log;
    eng::Texture t(1, 1);
    EXPECT_FALSE(t.LoadImage(FuzzInput("png_sprite", input))) << input;
    EXPECT_TRUE(log.Contains(reason)) << input;
    EXPECT_EQ(t.width(), 1) << input;
  }
  // A PNG cut short before its IEND chunk is refused as well.
  eng::Texture t(2, 2);
  std::string png = t.EncodeToPNG();
  ASSERT_GT(png.size(), 12U);
  eng::LogCapture log;
  EXPECT_FALSE(eng::Texture(1, 1).LoadImage(png.substr(0, png.size() - 12)));
  EXPECT_TRUE(log.Contains("cut short"));
}

// The image library comes with its first use (an encode here), not with the program; a
// picture round-trips through it as before.
TEST_F(CaptureTest, TheImageLibraryIsLoadedAtItsFirstUse) {
  auto loaded = [] {
    void* lib = ::dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (lib != nullptr) ::dlclose(lib);
    return lib != nullptr;
  };
  // In a process of its own (the "threadsafe" style runs the test binary again for it):
  // a test before this one in the same process may have used the library already.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(loaded() ? 1 : 0), ::testing::ExitedWithCode(0), "") << "loaded with the program";
  eng::Texture t(2, 1);
  t.SetPixel(1, 0, {1, 2, 3, 255});
  const std::string png = t.EncodeToPNG();
  ASSERT_FALSE(png.empty());
  EXPECT_TRUE(loaded());
  eng::Texture back(1, 1);
  ASSERT_TRUE(back.LoadImage(png));
  EXPECT_EQ(back.GetPixel(1, 0), (Color32{1, 2, 3, 255}));
}

TEST_F(CaptureTest, RgbaTexturesKeepAlphaThroughPng) {
  eng::Texture t(3, 2);
  t.SetPixel(0, 0, {10, 20, 30, 40});
  t.SetPixel(2, 1, {200, 100, 50, 255});
  std::string png = t.EncodeToPNG();
  ASSERT_FALSE(png.empty());
  // In a PNG, 8 signature bytes, 8 bytes of chunk length and type, 4 of width, 4 of height and 1
  // of bit depth come first, so the colour type is byte 25.
  EXPECT_EQ(static_cast<unsigned char>(png[25]), 6U) << "colour type 6 (RGBA)";
  eng::Texture back(1, 1);
  ASSERT_TRUE(back.LoadImage(png));
  EXPECT_EQ(back.format(), eng::TextureFormat::RGBA32);
  // The colour comes back unchanged at alpha 40, so it is not multiplied by alpha on the way.
  EXPECT_EQ(back.GetPixel(0, 0), (Color32{10, 20, 30, 40}));
  EXPECT_EQ(back.GetPixel(2, 1), (Color32{200, 100, 50, 255}));
}

TEST_F(RenderTest, CaptureWithoutADeviceIsBlackAndSaysSo) {
  // The fixture's render system goes first, so the one without a device is the only one left when
  // the static capture call runs.
  render.reset();
  eng::RenderSystem blind(engine, nullptr);
  eng::LogCapture log;
  auto shot = eng::ScreenCapture::CaptureScreenshotAsTexture();
  // The capture still returns a texture that can be read, not null.
  EXPECT_EQ(shot->GetPixel(10, 10), kBlack);
  EXPECT_TRUE(log.Contains("nothing is being drawn"));
}
