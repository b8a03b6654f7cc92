// One headless frame of a small scene (world sprites under UI images) saved as a PNG
// and read back by an independent reader: the pixels show sorting order, flip, colour
// and the three kinds of fill.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "UiFixture.h"
#include "platform/engine/Files.h"
#include "platform/render/ScreenCapture.h"

namespace {
struct Probe {
  const char* what;
  int x;
  int y;
  int r, g, b;
};
}  // namespace

TEST_F(UiTest, HeadlessFramePngShowsOrderFlipColourAndFill) {
  eng::GameObject& camObj = engine.CreateObject("Main Camera");
  camObj.tag = "MainCamera";
  camObj.transform().SetPosition({0, 0, -10});
  auto& cam = camObj.AddComponent<eng::Camera>();
  cam.orthographicSize = 0.9F;  // 100 pixels per unit; world x -1.6..1.6
  cam.backgroundColor = eng::Color::Black();
  auto sprite = [&](eng::Color32 c, eng::Vec3 at, int order, int w = 20, int h = 20) -> eng::SpriteRenderer& {
    auto& sr = engine.CreateObject("s").AddComponent<eng::SpriteRenderer>();
    sr.sprite = eng::sprites::Solid("s", w, h, c);
    sr.sortingOrder = order;
    sr.transform().SetPosition(at);
    return sr;
  };
  // Sorting: red (order 1) over blue (order 0), centred at screen (40, 50).
  sprite({255, 0, 0, 255}, {-1.2F, 0.4F}, 1);
  sprite({0, 0, 255, 255}, {-1.2F, 0.4F}, 0);
  // Flip: green | red halves, mirrored: red on the left at screen (30..50, 120).
  std::vector<std::uint8_t> px(std::size_t{40} * 20 * 4);
  for (size_t i = 0; i < std::size_t{40} * 20; ++i) {
    bool left = (i % 40) < 20;
    px[i * 4] = left ? 0 : 255;
    px[i * 4 + 1] = left ? 255 : 0;
    px[i * 4 + 3] = 255;
  }
  auto& halves = engine.CreateObject("halves").AddComponent<eng::SpriteRenderer>();
  halves.sprite = eng::sprites::FromPixels("halves", 40, 20, px);
  halves.transform().SetPosition({-1.2F, -0.3F});
  halves.flipX = true;
  // Colour: a white sprite tinted orange at screen (100, 50).
  sprite({255, 255, 255, 255}, {-0.6F, 0.4F}, 0).color = eng::Color(1.0F, 0.5F, 0.0F);

  // UI on the right half: 300 x 120 reference units = 50 x 20 screen pixels each.
  auto filled = [&](eng::ui::FillMethod m, int origin, float amount, eng::Vec2 at) {
    auto& img = MakeImage("fill", at, {300, 120});
    img.type = eng::ui::ImageType::Filled;
    img.fillMethod = m;
    img.fillOrigin = origin;
    img.fillAmount = amount;
    return &img;
  };
  filled(eng::ui::FillMethod::Horizontal, 0, 0.5F, {300, 300});                  // screen x 185..235, y 30..50
  filled(eng::ui::FillMethod::Vertical, 0, 0.25F, {300, 0});                     // screen x 185..235, y 80..100
  auto* radial = filled(eng::ui::FillMethod::Radial360, 0, 0.25F, {300, -300});  // y 130..150
  radial->rectTransform().sizeDelta = {300, 300};                                // 50 x 50: y 115..165
  driver.Step();

  std::string dir = eng::files::MakeTempDir("ui_png");
  std::string file = eng::files::Join(dir, "frame.png");
  ASSERT_TRUE(eng::ScreenCapture::CaptureScreenshot(file));

  const Probe probes[] = {
      {"red over blue", 40, 50, 255, 0, 0},
      {"flipped: red half on the left", 35, 120, 255, 0, 0},
      {"flipped: green half on the right", 45, 120, 0, 255, 0},
      {"tinted white", 100, 50, 255, 128, 0},
      {"horizontal fill, kept left half", 195, 40, 255, 255, 255},
      {"horizontal fill, cut right half", 225, 40, 0, 0, 0},
      {"vertical fill, kept bottom quarter", 210, 98, 255, 255, 255},
      {"vertical fill, cut top", 210, 85, 0, 0, 0},
      {"radial quarter from the bottom, clockwise: lower left", 200, 150, 255, 255, 255},
      {"radial: lower right stays empty", 220, 150, 0, 0, 0},
      {"radial: upper left stays empty", 200, 130, 0, 0, 0},
  };
  std::string points;
  for (const Probe& p : probes) points += " " + std::to_string(p.x) + "," + std::to_string(p.y);
  std::string out = file + ".txt";
  int rc =
      std::system(("python3 '" SALON_PNG_CHECK "' '" + file + "' 320 180" + points + " > '" + out + "' 2>&1").c_str());
  std::ifstream in(out);
  std::stringstream ss;
  ss << in.rdbuf();
  ASSERT_EQ(rc, 0) << ss.str();
  std::string line;
  for (const Probe& p : probes) {
    ASSERT_TRUE(std::getline(ss, line)) << p.what;
    int x = 0;
    int y = 0;
    int r = 0;
    int g = 0;
    int b = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%d,%d %d %d %d", &x, &y, &r, &g, &b), 5) << line;
    EXPECT_NEAR(r, p.r, 2) << p.what;
    EXPECT_NEAR(g, p.g, 2) << p.what;
    EXPECT_NEAR(b, p.b, 2) << p.what;
  }
  // ImageMagick agrees on the format when it is installed.
  if (std::system("command -v identify >/dev/null 2>&1") == 0) {
    std::string id = file + ".id";
    ASSERT_EQ(std::system(("identify -format '%w %h %[channels] %z' '" + file + "' > '" + id + "'").c_str()), 0);
    std::ifstream idIn(id);
    std::string fmt;
    std::getline(idIn, fmt);
    EXPECT_EQ(fmt.substr(0, 8), "320 180 ");
    EXPECT_NE(fmt.find("srgb"), std::string::npos) << fmt;
    EXPECT_NE(fmt.find(" 8"), std::string::npos) << fmt;
  }
  std::system(("rm -rf '" + dir + "'").c_str());
}
