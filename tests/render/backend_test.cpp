#include <SDL.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/Files.h"
#include "platform/render/Downscaler.h"
#include "tests/NoThreads.h"

namespace {
// The same little scene in any engine: overlapping, tinted, rotated, flipped sprites.
void BuildScene(eng::Engine& e) {
  eng::GameObject& cam = e.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().SetPosition({0, 0, -10});
  cam.AddComponent<eng::Camera>().orthographicSize = 0.5F;
  auto add = [&](eng::Color32 c, eng::Vec3 at, float rot, eng::Color tint, int order) {
    auto& sr = e.CreateObject("s").AddComponent<eng::SpriteRenderer>();
    // The pivot is off centre, so a rotation or flip about the wrong point would move the pixels.
    sr.sprite = eng::sprites::Solid("s", 37, 23, c, {0.3F, 0.6F});
    sr.transform().SetPosition(at);
    sr.transform().SetRotationZ(rot);
    sr.color = tint;
    sr.sortingOrder = order;
    // Odd orders are flipped; of the three sprites below that is the one with order 1, which is
    // also rotated and half transparent.
    sr.flipX = order % 2 == 1;
  };
  add({255, 0, 0, 255}, {-0.3F, 0.1F}, 0, eng::Color(1, 1, 1, 1), 0);
  add({0, 255, 0, 255}, {-0.2F, 0.0F}, 33, eng::Color(1, 1, 1, 0.6F), 1);
  add({200, 200, 255, 255}, {0.4F, -0.1F}, -70, eng::Color(0.5F, 1, 0.25F, 0.8F), 2);
}

// Returns the frame as tightly packed RGB, 3 bytes a pixel with no row padding: 160 x 90 gives
// 43,200 bytes.
std::vector<std::uint8_t> Frame(eng::RenderDevice& d) {
  std::vector<std::uint8_t> px(static_cast<size_t>(d.width() * d.height() * 3));
  d.ReadPixels({0, 0, d.width(), d.height()}, px.data(), d.width() * 3);
  return px;
}
}  // namespace

TEST(BackendTest, SoftwareWindowAndHeadlessDrawTheSamePixels) {
  eng::Debug::SetEchoToStderr(false);
  // The dummy video driver gives a window without a display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  eng::WindowOptions opts;
  opts.width = 160;
  opts.height = 90;
  opts.software = true;
  std::string error;
  auto window = eng::CreateWindowDevice(opts, &error);
  if (!window) GTEST_SKIP() << "no window: " << error;
  EXPECT_TRUE(window->isWindow());
  EXPECT_EQ(window->name(), "window (software)");

  eng::EngineConfig cfg;
  cfg.screenWidth = 160;
  cfg.screenHeight = 90;
  std::vector<std::uint8_t> a;
  std::vector<std::uint8_t> b;
  {
    // The render system is declared after its engine, so it is destroyed first. The pixels are
    // copied out before the block ends, because the device goes with it.
    eng::Engine e(cfg);
    eng::RenderSystem rs(e, std::move(window));
    BuildScene(e);
    e.Tick(1.0F / 60);
    a = Frame(*rs.device());
  }
  {
    eng::Engine e(cfg);
    eng::RenderSystem rs(e, eng::CreateHeadlessDevice(160, 90));
    BuildScene(e);
    e.Tick(1.0F / 60);
    b = Frame(*rs.device());
  }
  ASSERT_EQ(a.size(), b.size());
  size_t lit = 0;
  // Counts non-zero bytes, not pixels. Without this check two blank frames would pass as equal.
  for (size_t i = 0; i < b.size(); ++i) lit += b[i] != 0 ? 1 : 0;
  EXPECT_GT(lit, 1000U) << "the scene drew something";
  // There is no tolerance: a single differing byte fails.
  EXPECT_TRUE(a == b) << "window and headless frames differ";
}

TEST_F(RenderTest, HeadlessTargetFollowsTheEngineScreenSize) {
  MakeCamera();
  engine.SetScreenSize(64, 48);
  driver.Step();
  EXPECT_EQ(render->device()->width(), 64);
  EXPECT_EQ(render->device()->height(), 48);
}

TEST_F(RenderTest, TexturesUploadOnceAndAgainAfterApply) {
  MakeCamera();
  auto& sr = MakeSprite("s", kRed, {0, 0});
  driver.Step();
  EXPECT_EQ(render->device()->stats().uploads, 1);
  driver.Step();
  // The count covers the last frame only: 1 on first use, 0 while cached, 1 again after Apply.
  EXPECT_EQ(render->device()->stats().uploads, 0) << "cached per device";
  auto* tex = sr.sprite->texture.get();
  tex->Fill(kGreen);
  tex->Apply();
  driver.Step();
  EXPECT_EQ(render->device()->stats().uploads, 1);
  EXPECT_EQ(Pixel(100, 50), kGreen);
}

// Art read from its file is decoded when first drawn and then held by the back-end
// only; reading its pixels decodes the file again without a new upload, and changing
// them keeps them for good.
TEST_F(RenderTest, DrawnArtLetsGoOfItsPixelsAndReadsItsFileAgain) {
  const std::string dir = eng::files::MakeTempDir("art_release");
  const std::string file = eng::files::Join(dir, "art.png");
  {
    eng::Texture made(20, 20);
    made.Fill(kBlue);
    made.SetPixel(3, 4, kRed);
    ASSERT_TRUE(eng::SavePNG(made, file));
  }
  MakeCamera();
  auto& sr = MakeSprite("art", kWhite, {0, 0});
  sr.sprite = nullptr;
  const auto before = eng::LiveTextureMemory().bytes;
  eng::TextureRef art = eng::LoadArtTexture(file);
  ASSERT_TRUE(art);
  EXPECT_EQ(art->width(), 20);
  EXPECT_EQ(art->format(), eng::TextureFormat::RGBA32);
  EXPECT_EQ(eng::LiveTextureMemory().bytes, before) << "not decoded before it is drawn";
  EXPECT_EQ(eng::LoadArtTexture(file), art) << "one file, one texture";
  sr.sprite = eng::sprites::Create(art);
  driver.Step();
  EXPECT_TRUE(art->released());
  EXPECT_EQ(eng::LiveTextureMemory().bytes, before);
  EXPECT_EQ(Pixel(100, 50), kBlue) << "drawn from the back-end's copy";

  const std::uint32_t version = art->version();
  EXPECT_EQ(art->GetPixel(3, 4), kRed);
  EXPECT_EQ(art->pixels().size(), 20U * 20U * 4U);
  EXPECT_EQ(art->version(), version) << "reading again is no change";
  driver.Step();
  EXPECT_EQ(render->device()->stats().uploads, 0);

  art->SetPixel(0, 0, kGreen);  // now the texture's own: never dropped again
  art->Apply();
  driver.Step();
  EXPECT_FALSE(art->released());
  EXPECT_EQ(art->GetPixel(0, 0), kGreen);

  auto plain = eng::LoadTexture(file);  // a picture that may change on disk is kept
  sr.sprite = eng::sprites::Create(plain);
  driver.Step();
  EXPECT_FALSE(plain->released());
  std::filesystem::remove_all(dir);
}

namespace {
// Window events pushed into SDL's queue, as the desktop would send them.
void PushWindowEvent(Uint8 what) {
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.event = what;
  SDL_PushEvent(&ev);
}
void PushMouse(Uint32 type, int x, int y) {
  SDL_Event ev{};
  ev.type = type;
  // SDL_Event is a union, so the coordinates must go into the member that matches the type.
  if (type == SDL_MOUSEMOTION) {
    ev.motion.x = x;
    ev.motion.y = y;
  } else {
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = x;
    ev.button.y = y;
  }
  SDL_PushEvent(&ev);
}
}  // namespace

TEST(BackendTest, WindowEventsReachTheEngineAsPointerPauseAndFocus) {
  eng::Debug::SetEchoToStderr(false);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  eng::WindowOptions opts;
  opts.width = 160;
  opts.height = 90;
  opts.software = true;
  auto window = eng::CreateWindowDevice(opts);
  if (!window) GTEST_SKIP() << "no window";
  eng::Engine engine;
  std::vector<eng::AppState> states;
  // The lambda holds a reference to the local `states`, and the services object outlives this
  // test, so the listener has to be removed at the end.
  int listener = eng::DeviceServices::Get().AddAppStateListener([&](eng::AppState s) { states.push_back(s); });
  struct Focus : eng::Component {
    std::vector<bool>* seen = nullptr;
    void OnApplicationFocus(bool f) override { seen->push_back(f); }
  };
  std::vector<bool> focus;
  engine.CreateObject("f").AddComponent<Focus>().seen = &focus;
  // Pumping first brings pending events into the queue, where the flush can drop them. Left in,
  // they could add entries to the focus and state lists.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events

  PushMouse(SDL_MOUSEBUTTONDOWN, 40, 30);
  window->PumpEvents(engine);
  engine.Tick(1.0F / 60);
  EXPECT_TRUE(engine.input().pressed());
  EXPECT_EQ(engine.input().position(), (eng::Vec2{40, 30}));
  PushMouse(SDL_MOUSEMOTION, 50, 35);
  PushMouse(SDL_MOUSEBUTTONUP, 50, 35);
  window->PumpEvents(engine);
  engine.Tick(1.0F / 60);
  EXPECT_TRUE(engine.input().released());

  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  window->PumpEvents(engine);
  // Pause is read straight after the pump, with no Tick, unlike the pointer checks above.
  EXPECT_TRUE(engine.applicationPaused());
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  window->PumpEvents(engine);
  EXPECT_FALSE(engine.applicationPaused());
  // Four window events give just two entries in each list; a repeated notification would fail
  // here.
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
  EXPECT_EQ(states, (std::vector<eng::AppState>{eng::AppState::Background, eng::AppState::Foreground}));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  window->PumpEvents(engine);
  EXPECT_TRUE(engine.quitRequested());
  eng::DeviceServices::Get().RemoveAppStateListener(listener);
}

// A DISPLAY left over from a closed session names no server: no window is opened on some
// other driver that nobody sees; the reason names the variable.
namespace {
// An environment variable set (or unset) for a test's while.
struct Env {
  std::string name;
  std::optional<std::string> old;
  Env(const char* n, const char* value) : name(n) {
    if (const char* v = std::getenv(n)) old = v;
    if (value != nullptr) {
      setenv(n, value, 1);
    } else {
      unsetenv(n);
    }
  }
  ~Env() {
    if (old) {
      setenv(name.c_str(), old->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
};
}  // namespace

TEST(BackendTest, AStaleDisplayIsNoDisplay) {
  Env driver("SDL_VIDEODRIVER", nullptr);
  Env wayland("WAYLAND_DISPLAY", nullptr);
  Env x11("DISPLAY", ":987");  // no X server there
  std::string why;
  EXPECT_FALSE(eng::DisplayAvailable(&why));
  EXPECT_EQ(why, "DISPLAY=:987 names a display that does not answer");
  Env none("DISPLAY", nullptr);
  EXPECT_FALSE(eng::DisplayAvailable(&why));
  EXPECT_EQ(why, "") << "no display named: nothing to explain";
}

// A display on this machine answers when a server listens on its socket (X: in the
// abstract name space or as a file; Wayland: in the runtime folder), and not once it
// has gone.
TEST(BackendTest, ADisplayOnThisMachineAnswersAtItsSocket) {
  const std::string dir = eng::files::MakeTempDir("display_socket");
  auto listen = [](const std::string& path) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::memcpy(a.sun_path, path.data(), path.size());
    if (path.front() == '@') a.sun_path[0] = '\0';
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
    if (bind(fd, reinterpret_cast<const sockaddr*>(&a), length) != 0 || ::listen(fd, 1) != 0) {
      close(fd);
      return -1;
    }
    return fd;
  };
  Env driver("SDL_VIDEODRIVER", nullptr);
  Env runtime("XDG_RUNTIME_DIR", dir.c_str());
  struct Case {
    const char* what;
    const char* x11;
    const char* wayland;
    std::string socket;
  };
  const Case cases[] = {
      {"X, abstract socket", ":9871.0", nullptr, "@/tmp/.X11-unix/X9871"},
      {"X through unix:", "unix:9872", nullptr, "@/tmp/.X11-unix/X9872"},
      {"Wayland in the runtime folder", nullptr, "wayland-test", dir + "/wayland-test"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Env x11("DISPLAY", c.x11);
    Env wayland("WAYLAND_DISPLAY", c.wayland);
    const int fd = listen(c.socket);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    std::string why;
    EXPECT_TRUE(eng::DisplayAvailable(&why));
    EXPECT_EQ(why, "");
    close(fd);
    if (c.socket.front() != '@') std::filesystem::remove(c.socket);
    EXPECT_FALSE(eng::DisplayAvailable(&why)) << "the server has gone";
    EXPECT_NE(why, "");
  }
  std::filesystem::remove_all(dir);
}

// The software renderer truncated a float rectangle to whole pixels: at a camera whose
// scale is 100 pixels a unit only up to float rounding (480 pixels over 4.8 units), a
// 32-pixel sprite came out 31 wide, and went through the scaling blitter (five times
// slower). Axis-aligned sprites now land on whole pixels at their size.
TEST_F(RenderTest, ASpriteAtItsNativeSizeKeepsItsPixelWidth) {
  engine.SetScreenSize(640, 480);
  MakeCamera({0, 0, -10}, 2.4F);
  MakeSprite("s", kRed, {(100 + 16 - 320) / 100.0F, (240 - 116) / 100.0F, 0}, 0, 32, 32);
  driver.Step();
  int first = -1;
  int width = 0;
  for (int x = 90; x < 140; ++x) {
    if (Pixel(x, 116) == kRed) {
      if (first < 0) first = x;
      ++width;
    }
  }
  EXPECT_EQ(width, 32);
  EXPECT_EQ(first, 100);
}

// A sprite drawn at its own size skips the wholly transparent rows and columns around
// its picture; the frame must come out exactly as if they were blended. Each case draws
// a picture with a margin, then the same picture without it at the spot its pixels land
// on, over a patterned background, and compares every byte of the two frames.
TEST_F(RenderTest, ATransparentMarginChangesNoPixelOfTheFrame) {
  MakeCamera();
  // Background: every pixel different, so that a pixel blended wrongly or a misplaced
  // edge shows.
  std::vector<std::uint8_t> bg(size_t{200} * 100 * 4);
  for (int i = 0; i < 200 * 100; ++i) {
    bg[static_cast<size_t>(i) * 4] = static_cast<std::uint8_t>(i * 7);
    bg[static_cast<size_t>(i) * 4 + 1] = static_cast<std::uint8_t>(i / 200 * 2);
    bg[static_cast<size_t>(i) * 4 + 2] = static_cast<std::uint8_t>(i % 200);
    bg[static_cast<size_t>(i) * 4 + 3] = 255;
  }
  auto& back = engine.CreateObject("back").AddComponent<eng::SpriteRenderer>();
  back.sprite = eng::sprites::FromPixels("back", 200, 100, std::move(bg));
  back.sortingOrder = -1;

  // The picture: 16 x 15 pixels of varied colour and alpha (some 0 inside it too).
  constexpr int kW = 16;
  constexpr int kH = 15;
  auto picture = [](int x, int y) {
    const auto v = static_cast<std::uint8_t>(x * 13 + y * 29);
    return eng::Color32{v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(x * 16),
                        static_cast<std::uint8_t>((x + y) % 5 == 0 ? 0 : 40 + (x * y * 7) % 216)};
  };
  // With the margin: 4 columns left, 5 right, 3 rows above, 2 below, in a texture twice
  // as wide whose right half (another sprite of an atlas) is opaque.
  constexpr int kL = 4;
  constexpr int kT = 3;
  constexpr int kPadW = kL + kW + 5;
  constexpr int kPadH = kT + kH + 2;
  auto atlas = std::make_shared<eng::Texture>(kPadW * 2, kPadH);
  atlas->Fill({0, 0, 0, 0});
  for (int y = 0; y < kPadH; ++y) {
    for (int x = kPadW; x < kPadW * 2; ++x) atlas->SetPixel(x, y, {9, 99, 199, 255});
  }
  auto bare = std::make_shared<eng::Texture>(kW, kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      atlas->SetPixel(kL + x, kT + y, picture(x, y));
      bare->SetPixel(x, y, picture(x, y));
    }
  }
  atlas->Apply();
  bare->Apply();
  // Top-left pivots: a sprite's top left pixel lands on screen pixel (sx, sy).
  auto& padded = engine.CreateObject("padded").AddComponent<eng::SpriteRenderer>();
  padded.sprite = eng::sprites::Create(atlas, {0, 0, kPadW, kPadH}, {0, 1});
  auto& plain = engine.CreateObject("plain").AddComponent<eng::SpriteRenderer>();
  plain.sprite = eng::sprites::Create(bare, {}, {0, 1});
  auto place = [](eng::SpriteRenderer& s, int sx, int sy) {
    s.transform().SetPosition({(static_cast<float>(sx) - 100.0F) / 100.0F, (50.0F - static_cast<float>(sy)) / 100.0F});
  };

  struct Case {
    const char* what = "";
    int x = 0;  // the picture's top left on screen
    int y = 0;
    eng::Color tint;
  };
  const Case cases[] = {
      {"inside the screen", 90, 40, eng::Color::White()},
      {"tinted and faded", 31, 7, eng::Color(0.9F, 0.5F, 0.2F, 0.6F)},
      {"cut by the left and top edges", -6, -4, eng::Color::White()},
      {"cut by the right and bottom edges", 190, 92, eng::Color::White()},
      {"margin alone on screen", -kW - 1, 40, eng::Color::White()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    padded.color = plain.color = c.tint;
    place(padded, c.x - kL, c.y - kT);
    place(plain, c.x, c.y);
    padded.SetEnabled(true);
    plain.SetEnabled(false);
    driver.Step();
    const std::vector<std::uint8_t> withMargin = Frame(*render->device());
    padded.SetEnabled(false);
    plain.SetEnabled(true);
    driver.Step();
    EXPECT_TRUE(withMargin == Frame(*render->device()));
  }

  // A picture with nothing visible changes nothing.
  plain.SetEnabled(false);
  driver.Step();
  const std::vector<std::uint8_t> background = Frame(*render->device());
  auto& clear = engine.CreateObject("clear").AddComponent<eng::SpriteRenderer>();
  clear.sprite = eng::sprites::Solid("clear", 12, 12, {255, 255, 255, 0});
  driver.Step();
  EXPECT_TRUE(background == Frame(*render->device()));
}

namespace {
// An art file of w x h: red on the left half, blue on the right.
std::string WriteArt(const std::string& dir, const char* name, int w, int h) {
  std::string file = eng::files::Join(dir, name);
  eng::Texture made(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) made.SetPixel(x, y, x < w / 2 ? kRed : kBlue);
  }
  EXPECT_TRUE(eng::SavePNG(made, file));
  return file;
}
}  // namespace

// The game's art is made for a 1920 x 1080 screen: on a smaller one it is held at the
// size it is drawn at, made again larger only once drawn well past that; a picture that
// is not the game's art, and art on a screen of the reference size, are held whole.
TEST_F(RenderTest, ArtIsHeldAtTheSizeItIsDrawnAtOnASmallerScreen) {
  const std::string dir = eng::files::MakeTempDir("art_scale");
  const std::string file = WriteArt(dir, "art.png", 80, 40);
  eng::Camera& cam = MakeCamera();  // 100 screen pixels a unit
  auto& sr = MakeSprite("art", kWhite, {0, 0});
  eng::TextureRef art = eng::LoadArtTexture(file);
  sr.sprite = eng::sprites::Create(art, {}, {0.5F, 0.5F}, 200.0F);  // 40 x 20 on screen
  driver.Step();
  EXPECT_EQ(render->device()->stats().uploads, 1);
  EXPECT_EQ(render->device()->stats().uploadedPixels, 40 * 20);
  EXPECT_EQ(Pixel(85, 50), kRed);
  EXPECT_EQ(Pixel(115, 50), kBlue);
  sr.transform().SetLocalScale({1.1F, 1.1F, 1.0F});  // a press that grows it a little
  driver.Step();
  EXPECT_EQ(render->device()->stats().uploads, 0);
  sr.transform().SetLocalScale({2.0F, 2.0F, 1.0F});  // its own size now
  driver.Step();
  EXPECT_EQ(render->device()->stats().uploadedPixels, 80 * 40);
  EXPECT_EQ(Pixel(70, 50), kRed);
  EXPECT_EQ(Pixel(130, 50), kBlue);

  auto plain = eng::LoadTexture(file);  // a picture of the game's own making, not art
  sr.transform().SetLocalScale({1.0F, 1.0F, 1.0F});
  sr.sprite = eng::sprites::Create(plain, {}, {0.5F, 0.5F}, 200.0F);
  driver.Step();
  EXPECT_EQ(render->device()->stats().uploadedPixels, 80 * 40);

  // The reference screen, 100 pixels a unit: the art at half its size again, held whole.
  engine.SetScreenSize(1920, 1080);
  cam.orthographicSize = 5.4F;
  sr.sprite = eng::sprites::Create(art, {}, {0.5F, 0.5F}, 200.0F);
  driver.Step();
  EXPECT_EQ(render->device()->width(), 1920);
  EXPECT_EQ(render->device()->stats().uploadedPixels, 80 * 40) << "the reference screen holds art whole";
  std::filesystem::remove_all(dir);
}

// The start-up's first art is decoded ahead on a thread of its own: its texture takes
// that decode the first time it needs its pixels, once; later it reads its file again.
TEST_F(RenderTest, ArtDecodedAheadIsTakenOnceByItsTexture) {
  const std::string dir = eng::files::MakeTempDir("art_ahead");
  const std::string file = WriteArt(dir, "art.png", 20, 10);
  eng::PrefetchArt({file, eng::files::Join(dir, "missing.png")});
  eng::TextureRef art = eng::LoadArtTexture(file);
  ASSERT_TRUE(art);
  EXPECT_EQ(art->GetPixel(2, 5), kRed);
  EXPECT_EQ(art->GetPixel(17, 5), kBlue);
  // The same file, changed: the decode ahead was used up, so the file is read.
  eng::Texture changed(20, 10);
  changed.Fill(kGreen);
  ASSERT_TRUE(eng::SavePNG(changed, file));
  art->ReleasePixels();
  EXPECT_EQ(art->GetPixel(2, 5), kGreen);
  eng::DropPrefetchedArt();  // the missing file's decode, never taken
  std::filesystem::remove_all(dir);
}

// A browser page has no threads: nothing is decoded ahead, and the art is read at its
// first use (the file changed since the call is what it shows).
TEST_F(RenderTest, WithoutThreadsArtIsNotDecodedAhead) {
  NoThreads noThreads;
  const std::string dir = eng::files::MakeTempDir("art_ahead");
  const std::string file = WriteArt(dir, "art.png", 20, 10);
  eng::PrefetchArt({file});
  eng::Texture changed(20, 10);
  changed.Fill(kGreen);
  ASSERT_TRUE(eng::SavePNG(changed, file));
  eng::TextureRef art = eng::LoadArtTexture(file);
  ASSERT_TRUE(art);
  EXPECT_EQ(art->GetPixel(2, 5), kGreen);
  eng::DropPrefetchedArt();
  std::filesystem::remove_all(dir);
}

namespace {
// A picture with every pixel different and see-through in places, so that a row or a
// column taken from the wrong place, or a blend done otherwise, shows.
eng::TextureRef Pattern(int w, int h) {
  auto made = std::make_shared<eng::Texture>(w, h);
  eng::Texture& t = *made;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      t.SetPixel(x, y,
                 {static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 8),
                  static_cast<std::uint8_t>((x * y) % 256), static_cast<std::uint8_t>(60 + (x + 3 * y) % 190)});
    }
  }
  t.Apply();
  return made;
}

// What SDL's software renderer itself draws for one copy of `t` from `src` to `dst`
// over black, on a target like the headless device's.
std::vector<std::uint8_t> SdlCopy(const eng::Texture& t, SDL_Rect src, SDL_Rect dst, int w, int h) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
  std::vector<Uint32> argb;
  for (std::size_t i = 0; i < t.pixels().size(); i += 4) {
    const std::uint8_t* p = &t.pixels()[i];
    argb.push_back(static_cast<Uint32>(p[3]) << 24U | static_cast<Uint32>(p[0]) << 16U |
                   static_cast<Uint32>(p[1]) << 8U | p[2]);
  }
  SDL_UpdateTexture(tex, nullptr, argb.data(), t.width() * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_RenderCopy(r, tex, &src, &dst);
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3U);
  SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB24, px.data(), w * 3);
  SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
  return px;
}
}  // namespace

// The start-up's first art that fills a screen smaller than the reference one is made
// at its drawn size on its decode's thread, a few of its rows at a time: the copy is
// the one the first draw would make of the whole picture, and the first frame shows
// the same pixels. Drawn at another size, the texture reads its file.
TEST_F(RenderTest, FirstArtDecodedAheadForASmallerScreenIsHeldAtItsDrawnSize) {
  MakeCamera();
  auto& sr = engine.CreateObject("art").AddComponent<eng::SpriteRenderer>();
  const float scale = eng::ReferenceArtScale(200, 100);
  struct Case {
    int w;
    int h;
    eng::TextureFormat format;  // RGB24: decoded with alpha added as it is read
  };
  for (const Case& c : {Case{480, 240, eng::TextureFormat::RGBA32}, Case{473, 251, eng::TextureFormat::RGB24}}) {
    SCOPED_TRACE(c.w);
    const std::string dir = eng::files::MakeTempDir("art_held");
    const std::string file = eng::files::Join(dir, "art.png");
    {
      const eng::TextureRef pattern = Pattern(c.w, c.h);
      eng::Texture made(c.w, c.h, c.format);
      for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) made.SetPixel(x, y, pattern->GetPixel(x, y));
      }
      ASSERT_TRUE(eng::SavePNG(made, file));
    }
    const int hw = eng::HeldArtSide(c.w, scale);
    const int hh = eng::HeldArtSide(c.h, scale);
    // Drawn at the screen's scale of its own size, as a backdrop that fills the screen.
    auto frameOf = [&](eng::TextureRef art) {
      sr.sprite = eng::sprites::Create(std::move(art), {}, {0.5F, 0.5F}, 100.0F / scale);
      driver.Step();
      EXPECT_EQ(render->device()->stats().uploadedPixels, static_cast<long long>(hw) * hh);
      sr.sprite = nullptr;
      return Frame(*render->device());
    };
    const std::vector<std::uint8_t> before = frameOf(eng::LoadArtTexture(file));  // downscaled at its draw

    eng::PrefetchArt(std::vector<eng::ArtAhead>{{file, scale}});
    const std::shared_ptr<eng::HeldArt> held = eng::TakeHeldArt(file, hw, hh);
    ASSERT_TRUE(held);
    EXPECT_EQ(eng::TakeHeldArt(file, hw, hh), nullptr) << "taken once";
    const eng::TextureRef whole = eng::LoadTexture(file);
    eng::Downscaler down(c.w, c.h, hw, hh);
    std::vector<std::uint32_t> row(static_cast<std::size_t>(hw));
    int differ = 0;
    for (int y = 0; y < hh; ++y) {
      down.Row(whole->pixels().data(), y, row.data());
      differ += std::memcmp(row.data(), &held->argb[static_cast<std::size_t>(y) * row.size()], row.size() * 4) != 0;
    }
    EXPECT_EQ(differ, 0) << "rows unlike the downscale of the whole picture";
    EXPECT_EQ(held->opaque, c.format == eng::TextureFormat::RGB24);
    EXPECT_EQ(held->visible, (eng::RectInt{0, 0, hw, hh}));

    eng::PrefetchArt(std::vector<eng::ArtAhead>{{file, scale}});
    const eng::TextureRef art = eng::LoadArtTexture(file);
    EXPECT_TRUE(frameOf(art) == before);
    EXPECT_TRUE(art->released()) << "its own pixels are never held";

    // Made smaller ahead, then wanted at its own size: the file is read again.
    eng::PrefetchArt(std::vector<eng::ArtAhead>{{file, scale}});
    art->ReleasePixels();
    EXPECT_TRUE(art->pixels() == whole->pixels());
    eng::DropPrefetchedArt();
    std::filesystem::remove_all(dir);
  }
}

// A copy scaled past the screen's sides (a backdrop drawn at twice its size) is drawn a
// band of rows at a time rather than through a picture of its whole drawn size: the
// pixels must be SDL's own for the one copy, wherever it reaches past the edges.
TEST(BackendTest, ACopyScaledPastTheSidesDrawsTheSamePixelsAsOneCopy) {
  eng::Debug::SetEchoToStderr(false);
  constexpr int kW = 160;
  constexpr int kH = 90;
  const eng::TextureRef picture = Pattern(40, 36);
  struct Case {
    const char* what;
    SDL_Rect dst;
  };
  const Case cases[] = {
      {"twice as tall, past both sides", {-20, 10, 200, 72}},
      {"three times as tall, past the left side and the bottom", {-30, 20, 120, 108}},
      {"past the right side and the top", {50, -50, 150, 108}},
      {"rows not a whole number of times the source's (one copy)", {-20, 5, 200, 80}},
      {"within the sides, past the bottom (one copy)", {10, 40, 80, 72}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto device = eng::CreateHeadlessDevice(kW, kH);
    device->Clear(eng::Color(0, 0, 0, 1));
    eng::DrawQuad q;
    q.texture = picture.get();
    q.local = {static_cast<float>(c.dst.x), static_cast<float>(c.dst.y), static_cast<float>(c.dst.w),
               static_cast<float>(c.dst.h)};
    device->Draw(q);
    EXPECT_TRUE(Frame(*device) == SdlCopy(*picture, {0, 0, 40, 36}, c.dst, kW, kH));
  }
}

// A screen's PNG encoded a band of rows at a time is the PNG of all the rows at once,
// byte for byte; rows that cannot be had give no PNG.
TEST(BackendTest, RowsEncodedABandAtATimeGiveTheSamePng) {
  eng::Debug::SetEchoToStderr(false);
  for (const auto& size : {std::pair{1, 1}, std::pair{7, 33}, std::pair{120, 64}, std::pair{61, 100}}) {
    const int w = size.first;  // plain names: a lambda below reads them
    const int h = size.second;
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3U);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>((i * 7 + i / 13) % 256);
    int asked = 0;
    const std::string banded = eng::EncodeRGBRowsAsPNG(w, h, [&](int y, int count, std::uint8_t* out, int pitch) {
      EXPECT_EQ(y, asked) << "rows asked in order";
      asked += count;
      for (int r = 0; r < count; ++r) {
        std::memcpy(out + static_cast<std::ptrdiff_t>(r) * pitch,
                    &rgb[static_cast<std::size_t>(y + r) * static_cast<std::size_t>(w) * 3U],
                    static_cast<std::size_t>(w) * 3U);
      }
      return true;
    });
    EXPECT_EQ(asked, h);
    ASSERT_FALSE(banded.empty());
    EXPECT_TRUE(banded == eng::EncodeRGBAsPNG(rgb.data(), w, h, w * 3));
  }
  EXPECT_TRUE(eng::EncodeRGBRowsAsPNG(50, 80, [](int y, int, std::uint8_t*, int) { return y == 0; }).empty());
}
