// The selection screen as it is laid out at every screen shape the game is made for
// (4:3, 16:9, 16:10, 20:9): the settings title inside its ribbon, and the album's
// thumbnails large enough to tell the clients apart, in their column and clear of the
// cards, the title and the banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../monetization/MonetizationFixture.h"
#include "dressup/AlbumView.h"
#include "platform/engine/Files.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "salon/photo/AlbumWriter.h"
#include "scenes/GameScenes.h"

namespace selection_layout {

// A rectangle on the screen in pixels, y down (as the screen corners come).
struct Box {
  float x0, y0, x1, y1;
  [[nodiscard]] float w() const { return x1 - x0; }
  [[nodiscard]] float h() const { return y1 - y0; }
  [[nodiscard]] bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  [[nodiscard]] bool Inside(const Box& o, float slack = 0.5F) const {
    return x0 >= o.x0 - slack && x1 <= o.x1 + slack && y0 >= o.y0 - slack && y1 <= o.y1 + slack;
  }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "(" << b.x0 << ", " << b.y0 << ") .. (" << b.x1 << ", " << b.y1 << ")";
}

Box OnScreen(const eng::GameObject* go) {
  eng::Vec2 c[4];
  go->GetComponent<eng::ui::RectTransform>()->GetScreenCorners(c);
  return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

class SelectionLayout : public MonetizationTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  SelectionLayout() {
    engine.resources().SetAssetsRoot(SALON_GAME_ASSETS);
    std::tie(width, height) = GetParam();
    engine.SetScreenSize(width, height);
    RegisterGameScenes(engine);
  }
  void Open() {
    engine.LoadSceneNow(kSelectionScene);
    driver.Step(2);
  }
  eng::GameObject* Object(const std::string& path) {
    eng::GameObject* go = engine.FindIncludingInactive(path);
    EXPECT_NE(go, nullptr) << path;
    return go;
  }
  // The screen's pixels per canvas unit (the canvas matches the screen's height).
  [[nodiscard]] float Unit() const { return static_cast<float>(height) / 1080.0F; }

  eng::ui::UiSystem ui{engine};
  int width = 0;
  int height = 0;
};

// The title's laid-out text (its line, centred in its rectangle) lies inside the ribbon
// the panel's art draws at its top.
TEST_P(SelectionLayout, TheSettingsTitleSitsInItsRibbon) {
  Open();
  eng::GameObject* settings = Object("Canvas/SettingsPanel");
  ASSERT_NE(settings, nullptr);
  settings->SetActive(true);
  driver.StepSeconds(1.0F);  // the panel has grown to its size
  eng::GameObject* panel = Object("Canvas/SettingsPanel/Panel");
  eng::GameObject* title = Object("Canvas/SettingsPanel/Panel/Title");
  ASSERT_TRUE(panel != nullptr && title != nullptr);
  ASSERT_NEAR(panel->transform().localScale().x, 1.0F, 1e-3);

  const nlohmann::json manifest =
      nlohmann::json::parse(*eng::files::ReadAll(std::string(SALON_GAME_ASSETS) + "/manifest.json"));
  const auto& art = manifest["sprites"]["ui_settings_panel"]["size"];
  const auto& ribbon = manifest["selection"]["settings"]["ribbon"];  // panel pixels from its centre, y up
  ASSERT_TRUE(ribbon.is_array() && ribbon.size() == 4U);
  const Box p = OnScreen(panel);
  const float sx = p.w() / art[0].get<float>(), sy = p.h() / art[1].get<float>();
  const float cx = (p.x0 + p.x1) / 2, cy = (p.y0 + p.y1) / 2;
  const Box band{cx + ribbon[0].get<float>() * sx, cy - ribbon[3].get<float>() * sy, cx + ribbon[2].get<float>() * sx,
                 cy - ribbon[1].get<float>() * sy};

  const Box rect = OnScreen(title);
  const auto* text = title->GetComponent<eng::ui::Text>();
  const eng::Vec2 size = text->preferredSize();
  const float k = rect.h() / title->GetComponent<eng::ui::RectTransform>()->size().y;  // pixels per unit here
  const float tx = (rect.x0 + rect.x1) / 2, ty = (rect.y0 + rect.y1) / 2;
  const Box line{tx - size.x * k / 2, ty - size.y * k / 2, tx + size.x * k / 2, ty + size.y * k / 2};
  EXPECT_TRUE(line.Inside(band)) << "\"" << text->text << "\" is laid out at " << line << ", its ribbon at " << band;
}

// A full album: twelve photos of the screen's shape, each with a client's head where the
// level puts it (about a quarter of the photo's height across, a third of the way down).
// Each thumbnail shows that head at least 40 px across on a 1080-pixel-high screen; the
// cells stay apart, in the album's column, on the screen and clear of the cards, the
// title and the banner along the bottom.
TEST_P(SelectionLayout, AlbumThumbnailsShowTheClientsFacesLargeInTheirColumn) {
  const std::string album = AlbumWriter::Folder(dataDir.path);
  ASSERT_TRUE(eng::files::CreateDirectories(album));
  const int pw = width / 2, ph = height / 2;  // a photo at half the screen's size
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(pw * ph * 3), 200);
  for (int n = 1; n <= AlbumWriter::kCapacity; ++n) {
    ASSERT_TRUE(
        eng::SaveRGBAsPNG(rgb.data(), pw, ph, pw * 3, eng::files::Join(album, "Photo_" + std::to_string(n) + ".png")));
  }
  Open();
  auto* view = engine.FindObjectOfType<AlbumView>();
  ASSERT_NE(view, nullptr);
  const auto ready = [&] {
    for (int i = 0; i < AlbumWriter::kCapacity; ++i) {
      eng::GameObject* cell = view->Cell(i);
      if (cell == nullptr || !cell->GetComponent<eng::ui::Image>()->sprite) return false;
    }
    return true;
  };
  // The decoding runs off the main loop, in real time.
  for (int frame = 0; frame < 10000 && !ready(); ++frame) {
    driver.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(ready()) << "the thumbnails were not decoded";

  const Box screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
  const float bannerTop = static_cast<float>(height) * (1.0F - 50.0F / 360.0F);  // a 50 dp banner
  std::vector<Box> clear = {OnScreen(Object("Canvas/Title"))};
  for (const char* card : {"Emma", "Mia", "Aiko", "Zara", "Lily", "Nora"})
    clear.push_back(OnScreen(Object(std::string("Canvas/Cards/Card_") + card)));
  const Box column = OnScreen(Object("Canvas/Album"));
  std::vector<Box> cells;
  for (int i = 0; i < AlbumWriter::kCapacity; ++i) {
    eng::GameObject* cell = view->Cell(i);
    const Box b = OnScreen(cell);
    EXPECT_TRUE(b.Inside(screen)) << "thumbnail " << i << " at " << b;
    EXPECT_TRUE(b.Inside(column)) << "thumbnail " << i << " at " << b << " leaves its column " << column;
    EXPECT_LE(b.y1, bannerTop) << "thumbnail " << i << " under the banner";
    for (const Box& o : clear) EXPECT_FALSE(b.Overlaps(o)) << "thumbnail " << i << " at " << b << " over " << o;
    for (const Box& o : cells) EXPECT_FALSE(b.Overlaps(o)) << "thumbnail " << i << " over another";
    cells.push_back(b);

    // What of the photo it shows, and how large: the head's box in photo fractions.
    const eng::SpriteRef& sprite = cell->GetComponent<eng::ui::Image>()->sprite;
    const float tw = static_cast<float>(sprite->texture->width()), th = static_cast<float>(sprite->texture->height());
    const eng::RectInt crop =
        sprite->rect.w > 0 ? sprite->rect : eng::RectInt{0, 0, sprite->texture->width(), sprite->texture->height()};
    const float headHalf = 0.13F * th, headTop = 0.167F * th, headBottom = 0.463F * th;
    EXPECT_LE(static_cast<float>(crop.x), tw / 2 - headHalf) << "thumbnail " << i << " cuts the head off";
    EXPECT_GE(static_cast<float>(crop.x + crop.w), tw / 2 + headHalf) << "thumbnail " << i;
    EXPECT_LE(static_cast<float>(crop.y), headTop) << "thumbnail " << i;
    EXPECT_GE(static_cast<float>(crop.y + crop.h), headBottom) << "thumbnail " << i;
    // The cell shows the crop whole (its shape kept): pixels on the screen per photo pixel.
    const float shown = std::min(b.w() / static_cast<float>(crop.w), b.h() / static_cast<float>(crop.h));
    EXPECT_GE(2 * headHalf * shown, 40.0F * Unit())
        << "thumbnail " << i << ": the head is " << 2 * headHalf * shown << " px across";
  }
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, SelectionLayout,
                         ::testing::Values(std::pair{1440, 1080}, std::pair{1920, 1080}, std::pair{1920, 1200},
                                           std::pair{2400, 1080}),
                         [](const auto& p) {
                           return std::to_string(p.param.first) + "x" + std::to_string(p.param.second);
                         });

}  // namespace selection_layout
