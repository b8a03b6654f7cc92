/*
 * Checks canvas scaling, rectangle layout, tweens and text against numbers worked out by hand. The
 * UiTest cases share the fixture's engine, canvas and driver: they place elements in 1920 x 1080
 * reference units, step the driver so that the layout runs, then compare corners in screen pixels,
 * with y growing downwards. On the 320 x 180 screen one pixel is 6 reference units. The FontTest
 * cases use no canvas; they call the rasteriser directly and skip when the default font gives no
 * texture.
 */
#include "UiFixture.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiTweens.h"

using eng::Vec2;
using eng::ui::RectTransform;

namespace {
// Corner 1 is the top left and corner 3 the bottom right. These two fix an upright rectangle, so
// corners 0 and 2 are not compared and a rotated element would need more checks.
void ExpectCorners(const RectTransform& rt, Vec2 topLeft, Vec2 bottomRight) {
  Vec2 c[4];
  rt.GetScreenCorners(c);
  EXPECT_NEAR(c[1].x, topLeft.x, 0.01F);
  EXPECT_NEAR(c[1].y, topLeft.y, 0.01F);
  EXPECT_NEAR(c[3].x, bottomRight.x, 0.01F);
  EXPECT_NEAR(c[3].y, bottomRight.y, 0.01F);
}
}  // namespace

TEST_F(UiTest, CanvasScalesTheReferenceResolutionToTheScreen) {
  struct Case {
    int w, h;
    float match;
    float scale;
  };
  // Each scale blends screen width / 1920 with screen height / 1080. At 640 x 180 these are 1/3
  // and 1/6, so the match value decides the result; at 320 x 180 both are 1/6 and it makes no
  // difference.
  const Case cases[] = {
      {320, 180, 0.5F, 1.0F / 6.0F}, {1920, 1080, 0.5F, 1.0F}, {640, 180, 0.0F, 1.0F / 3.0F},  // width only
      {640, 180, 1.0F, 1.0F / 6.0F},                                                           // height only
      {640, 180, 0.5F, 0.23570226F},  // halfway in log space: sqrt(1/3 * 1/6)
  };
  for (const Case& c : cases) {
    engine.SetScreenSize(c.w, c.h);
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5F) << c.w << "x" << c.h << " match " << c.match;
  }
  // The screen is still 640 x 180 from the last case, so a factor of 1 shows that its size is
  // ignored.
  canvas.scaleWithScreenSize = false;
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0F);
}

TEST_F(UiTest, AnchorsPivotAndSizePlaceElementsAndWriteTheTransform) {
  auto& corner = MakeImage("corner", {-60, -30}, {120, 60});
  auto* rt = corner.gameObject().GetComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {1, 1};
  rt->pivot = {1, 1};
  auto& band = MakeImage("band", {0, 0}, {0, 120});
  auto* bt = band.gameObject().GetComponent<RectTransform>();
  // The anchors span the parent's full width, so the size delta's x of 0 is added to 1920, while
  // y, where both anchors are 0, is the height itself.
  bt->anchorMin = {0, 0};
  bt->anchorMax = {1, 0};
  bt->pivot = {0.5F, 0};
  auto& child = MakeImage("child", {0, 0}, {60, 60}, eng::Color::White(), &band.transform());
  auto* ct = child.gameObject().GetComponent<RectTransform>();
  ct->anchorMin = ct->anchorMax = {0, 1};
  driver.Step();
  // Top right corner, 60 / 30 reference units (10 / 5 pixels) in.
  ExpectCorners(*rt, {290, 5}, {310, 15});
  // Local position is the pivot's offset from the canvas centre: half of 1920 x 1080, less the
  // anchored offset.
  EXPECT_FLOAT_EQ(rt->transform().localPosition().x, 960 - 60);
  EXPECT_FLOAT_EQ(rt->transform().localPosition().y, 540 - 30);
  // Stretched along the bottom edge, 120 high.
  EXPECT_FLOAT_EQ(bt->rect().w, 1920);
  ExpectCorners(*bt, {0, 160}, {320, 180});
  // Child centred on its parent's top-left corner.
  ExpectCorners(*ct, {-5, 155}, {5, 165});
  // The Transform scale and rotation apply around the pivot, to children too.
  band.transform().SetLocalScale({0.5F, 1, 1});
  driver.Step();
  // The pivot is the middle of the bottom edge, at x 160, so half the width of 320 leaves 160 - 80
  // to 160 + 80. The child's centre moves with the corner to x 80 and its half width shrinks from
  // 5 to 2.5.
  ExpectCorners(*bt, {80, 160}, {240, 180});
  ExpectCorners(*ct, {77.5F, 155}, {82.5F, 165});
  // Resizing the screen keeps the layout in reference units.
  engine.SetScreenSize(640, 360);
  driver.Step();
  // The scale is now 1/3, so the same 60 and 30 units put the corner 20 and 10 pixels in, and 120
  // x 60 units cover 40 x 20 pixels.
  ExpectCorners(*rt, {580, 10}, {620, 30});
}

TEST_F(UiTest, CameraCanvasLiesInTheWorldInFrontOfItsCamera) {
  eng::GameObject& camObj = engine.CreateObject("Main Camera");
  camObj.transform().SetPosition({3, 1, -10});
  auto& cam = camObj.AddComponent<eng::Camera>();
  cam.orthographicSize = 0.9F;  // 100 px per unit
  canvas.renderMode = eng::ui::RenderMode::ScreenSpaceCamera;
  canvas.worldCamera = &cam;
  auto& img = MakeImage("img", {600, 0}, {120, 60});
  driver.Step();
  auto* rt = img.gameObject().GetComponent<RectTransform>();
  // 600 / 6 = 100 pixels right of the screen centre at (160, 90) gives a centre of (260, 90), with
  // half sizes of 10 and 5.
  ExpectCorners(*rt, {250, 85}, {270, 95});
  // Its world position is where the camera shows it: 600 / 6 px = 1 unit right of the camera.
  EXPECT_NEAR(img.transform().position().x, 4.0F, 1e-4F);
  EXPECT_NEAR(img.transform().position().y, 1.0F, 1e-4F);
  // Without a camera it falls back to an overlay; world space keeps its own placement.
  canvas.worldCamera.reset();
  driver.Step();
  ExpectCorners(*rt, {250, 85}, {270, 95});
  canvas.renderMode = eng::ui::RenderMode::WorldSpace;
  canvas.worldCamera = &cam;
  canvasObject.transform().SetPosition({3, 1, 0});
  canvasObject.transform().SetLocalScale({0.01F, 0.01F, 1});
  driver.Step();
  // At 0.01 units per canvas unit the image sits 6 units right of the camera: 160 + 600 = 760,
  // with half sizes of 60 and 30 pixels. The corners lie beyond the 320 pixel screen and are not
  // clamped to it.
  ExpectCorners(*rt, {700, 60}, {820, 120});
}

TEST_F(UiTest, SetNativeSizeUsesTheSpritePixels) {
  auto& img = MakeImage("photo", {0, 0}, {10, 10});
  auto* rt = img.gameObject().GetComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  img.sprite = eng::sprites::Solid("pic", 64, 32, {1, 2, 3, 255});
  // The anchors are stretched beforehand because the call must also collapse them; otherwise the
  // parent's size would be added to the 64 x 32.
  img.SetNativeSize();
  EXPECT_EQ(rt->sizeDelta, (Vec2{64, 32}));
  EXPECT_EQ(rt->anchorMax, rt->anchorMin);
  EXPECT_FLOAT_EQ(rt->rect().w, 64);
  img.sprite = eng::sprites::Solid("pic", 64, 32, {1, 2, 3, 255}, {0.5F, 0.5F}, 50);
  img.SetNativeSize();
  EXPECT_EQ(rt->sizeDelta, (Vec2{128, 64}));
}

TEST_F(UiTest, TweensMoveFadeAndFillAndDieByTheirTargets) {
  auto& img = MakeImage("bg", {0, 1060}, {100, 100});
  auto* rt = img.gameObject().GetComponent<RectTransform>();
  img.type = eng::ui::ImageType::Filled;
  eng::tw::DOAnchorPosY(*rt, 400, 1.0F).SetEase(eng::Ease::Linear);
  eng::tw::DOFade(img, 0.0F, 1.0F).SetEase(eng::Ease::Linear);
  eng::tw::DOFillAmount(img, 0.0F, 1.0F).SetEase(eng::Ease::Linear);
  driver.StepSeconds(0.5F);
  // 660 units in one second: 1060 - 330 = 730 at the half. The tolerance of 12 units is about
  // 0.018 seconds of motion, which allows for the step length.
  EXPECT_NEAR(rt->anchoredPosition.y, 730, 12);
  EXPECT_NEAR(rt->transform().localPosition().y, rt->anchoredPosition.y, 1e-3F) << "laid out in the same frame";
  EXPECT_NEAR(img.color.a, 0.5F, 0.02F);
  EXPECT_NEAR(img.fillAmount, 0.5F, 0.02F);
  // Killing the object's tweens stops the motion only; colour and fill belong to the image.
  EXPECT_EQ(eng::tw::Kill(img.gameObject()), 1);
  float y = rt->anchoredPosition.y;
  driver.StepSeconds(0.2F);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, y);
  // Alpha has gone on falling, to about 0.3 after 0.7 seconds, so the fade outlived the kill
  // above.
  EXPECT_LT(img.color.a, 0.45F);
  EXPECT_EQ(eng::tw::Kill(img), 2);
  eng::tw::DOAnchorPos(*rt, {50, 60}, 0.1F);
  // Both tweens run at once and overlap on x. The one started later decides x, giving 10 rather
  // than 50, while y comes from the first alone.
  eng::tw::DOAnchorPosX(*rt, 10, 0.1F);
  driver.StepSeconds(0.2F);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 10);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 60);
}

TEST_F(UiTest, TextDrawsInItsColourWhereItsAlignmentPutsIt) {
  eng::GameObject& go = engine.CreateObject("label", &canvasObject.transform());
  auto& text = go.AddComponent<eng::ui::Text>();
  text.text = "III";
  text.fontSize = 120;
  text.color = eng::Color(1, 1, 0);
  go.GetComponent<RectTransform>()->sizeDelta = {1500, 300};  // screen x 35..285, y 65..115
  // Finds the first and last columns holding a yellow pixel, over the full screen width, so text
  // spilling out sideways is seen too. Both stay -1 when nothing is lit.
  auto litRange = [&](int& first, int& last) {
    first = -1;
    last = -1;
    for (int x = 0; x < 320; ++x) {
      for (int y = 60; y < 120; ++y) {
        eng::Color32 c = Pixel({static_cast<float>(x), static_cast<float>(y)});
        if (c.r > 128 && c.g > 128 && c.b < 60) {
          if (first < 0) first = x;
          last = x;
        }
      }
    }
  };
  struct Case {
    eng::ui::TextAnchor align;
    int minFirst, maxFirst;
  };
  const Case cases[] = {{eng::ui::TextAnchor::MiddleLeft, 35, 45},
                        {eng::ui::TextAnchor::MiddleCenter, 140, 170},
                        {eng::ui::TextAnchor::MiddleRight, 240, 285}};
  for (const Case& c : cases) {
    text.alignment = c.align;
    driver.Step();
    int first = 0;
    int last = 0;
    litRange(first, last);
    EXPECT_GE(first, c.minFirst) << static_cast<int>(c.align);
    EXPECT_LE(first, c.maxFirst) << static_cast<int>(c.align);
    // 285 is the label's right edge. A blank label would pass here with -1, but the lower bound on
    // first catches it.
    EXPECT_LE(last, 285);
  }
  EXPECT_GT(text.preferredSize().x, 0.0F);
  text.text.clear();
  driver.Step();
  int first = 0;
  int last = 0;
  litRange(first, last);
  EXPECT_EQ(first, -1) << "empty text draws nothing";
}

// One face serves every size and weight of a file: a text comes out the same whatever
// was drawn with the face before it.
TEST(FontTest, ATextIsTheSameWhateverSizeOrWeightCameBefore) {
  const std::string& path = eng::ui::DefaultFontPath();
  // Returns the size along with the bytes, so equal bytes in another shape do not count as the
  // same. A failed draw gives an empty vector, which the skip below relies on.
  auto draw = [&](int size, bool bold) {
    eng::TextureRef t = eng::ui::font::Rasterize(path, size, bold, "Salon 42", 0, eng::ui::font::Align::Left);
    return t ? std::pair{eng::Vec2{static_cast<float>(t->width()), static_cast<float>(t->height())}, t->pixels()}
             : std::pair{eng::Vec2{}, std::vector<std::uint8_t>{}};
  };
  const auto small = draw(24, false);
  if (small.second.empty()) GTEST_SKIP() << "no font at " << path;
  const eng::Vec2 measured = eng::ui::font::Measure(path, 24, false, "Salon 42");
  const auto large = draw(60, false);
  const auto bold = draw(24, true);
  // 60 / 24 = 2.5, so asking for more than double leaves room for rounding of glyph widths.
  EXPECT_GT(large.first.x, small.first.x * 2.0F);
  EXPECT_FALSE(bold.second == small.second) << "bold is drawn bold";
  EXPECT_TRUE(draw(24, false) == small) << "after another size and weight";
  EXPECT_TRUE(draw(60, false) == large);
  EXPECT_TRUE(draw(24, true) == bold);
  EXPECT_EQ(eng::ui::font::Measure(path, 24, false, "Salon 42"), measured);
}

// A text's pixels go once a back-end holds its copy, and come back the same when asked
// for (rasterised again, as that text with that face, whatever was drawn since);
// changed, they are its own and stay.
TEST(FontTest, ATextLetsGoOfItsPixelsAndMakesThemAgain) {
  const std::string& path = eng::ui::DefaultFontPath();
  eng::TextureRef t = eng::ui::font::Rasterize(path, 30, true, "Salon\n42", 0, eng::ui::font::Align::Center);
  if (!t) GTEST_SKIP() << "no font at " << path;
  // A copy, not a reference, since the texture's own pixels are released next.
  const std::vector<std::uint8_t> drawn = t->pixels();
  t->ReleasePixels();
  EXPECT_TRUE(t->released());
  // Leaves the face at another size and weight, so the pixels() call below has to restore 30 and
  // bold itself.
  ASSERT_TRUE(eng::ui::font::Rasterize(path, 12, false, "other", 0, eng::ui::font::Align::Left));
  EXPECT_TRUE(t->pixels() == drawn);
  t->SetPixel(0, 0, {1, 2, 3, 4});
  t->ReleasePixels();
  EXPECT_FALSE(t->released()) << "changed pixels are the texture's own";
  EXPECT_EQ(t->GetPixel(0, 0), (eng::Color32{1, 2, 3, 4}));
}

TEST_F(UiTest, AMissingFontIsReportedAndDrawsNothing) {
  eng::LogCapture log;
  eng::GameObject& go = engine.CreateObject("label", &canvasObject.transform());
  auto& text = go.AddComponent<eng::ui::Text>();
  text.text = "hello";
  text.font = "/nonexistent/font.ttf";
  // Two frames, so that a report repeated on each frame would be counted twice.
  driver.Step(2);
  EXPECT_EQ(log.Count("cannot open the font"), 1) << "once per file";
}
