/*
 * Renders two pictures from a filled asset set and saves them as PNG files. The contact sheet
 * scales the sprites to fit, packs them in rows and draws them over a check pattern. The mock-up
 * reads positions from the manifest and paints back to front: background, body and face, hair,
 * then the scene's front pieces. Both compose on a bottom-up canvas, and Save turns the result
 * into top-first rows.
 */
#include "assets/Preview.h"

#include <algorithm>
#include <cmath>

#include "assets/Png.h"
#include "assets/Style.h"

namespace art {
namespace {

// ToRGBA8 already delivers the row order that EncodePng expects.
void Save(const Canvas& c, const std::string& path) { WriteFileAtomic(path, EncodePng(c.ToRGBA8(), c.W(), c.H())); }

}  // namespace

void WriteContactSheet(const AssetSet& set, const std::string& path) {
  constexpr int kWidth = 2400, kCell = 180, kPad = 8;
  struct Item {
    const SpriteRec* rec;
    float scale;
    int w, h;
  };
  std::vector<Item> items;
  for (const auto& [name, rec] : set.Sprites()) {
    const int big = std::max(rec.w, rec.h);
    // Sprites wider than 1000 pixels may fill 1000, the others 180, and nothing is enlarged. A
    // 1920 x 1080 sprite becomes 1000 x 563, a 360 x 90 one 180 x 45.
    const float limit = rec.w > 1000 ? 1000.0F : static_cast<float>(kCell);
    const float scale = big > limit ? limit / static_cast<float>(big) : 1.0F;
    items.push_back(
        {&rec, scale, static_cast<int>(std::ceil(rec.w * scale)), static_cast<int>(std::ceil(rec.h * scale))});
  }
  // Shelf packing in manifest (name) order so related sprites stay together.
  int x = kPad, y = kPad, shelf = 0;
  std::vector<std::pair<int, int>> pos;
  for (const auto& it : items) {
    // Starts a new shelf below the tallest item of the current one. Cells 180 wide fit twelve to a
    // row: the thirteenth would begin at 2264 and, with its padding, pass 2400.
    if (x + it.w + kPad > kWidth) {
      x = kPad;
      y += shelf + kPad;
      shelf = 0;
    }
    pos.emplace_back(x, y);
    x += it.w + kPad;
    shelf = std::max(shelf, it.h);
  }
  // The last shelf is not yet part of y, so its height is added here.
  const int height = y + shelf + kPad;
  Canvas sheet(kWidth, height);
  // A soft two-tone check so white and transparent parts both read.
  for (int yy = 0; yy < height; ++yy)
    for (int xx = 0; xx < kWidth; ++xx) {
      const bool odd = ((xx / 16) + (yy / 16)) % 2 != 0;
      const float v = odd ? 0.80F : 0.88F;
      // Canvas colours are stored multiplied by alpha; with alpha 1 they can be written as they
      // are.
      float* p = sheet.Px(xx, yy);
      p[0] = v;
      p[1] = v * 0.97F;
      p[2] = v;
      p[3] = 1;
    }
  for (size_t i = 0; i < items.size(); ++i) {
    const auto& it = items[i];
    // pos is measured from the top; canvases are bottom-up.
    const float bx = static_cast<float>(pos[i].first);
    // Gives the item's bottom edge: on a sheet 1000 high, an item 45 high at 8 from the top starts
    // at 947.
    const float by = static_cast<float>(height - pos[i].second - it.h);
    sheet.DrawImage(*it.rec->image, Affine::Translate(bx, by) * Affine::Scale(it.scale, it.scale));
  }
  Save(sheet, path);
}

void WriteMockup(const AssetSet& set, const std::string& character, const std::string& path) {
  // The manifest is only read here. Through a const reference operator[] cannot add a missing key,
  // so the keys used below must exist; only the salon scene is optional.
  const auto& m = const_cast<AssetSet&>(set).Manifest();
  Canvas screen(1920, 1080);
  // World (0, 0) is the screen centre; 100 pixels per unit.
  auto place = [&](const std::string& name, float wx, float wy, float rotDeg, float sx, float sy) {
    const SpriteRec& r = set.Sprite(name);
    // Applied from right to left: the pivot moves to the origin, then the sprite is scaled,
    // rotated and put in place. Scaling and turning therefore happen about the pivot, which is a
    // fraction of the size: 0.5 on a width of 60 shifts by 30.
    const Affine toScreen =
        Affine::Translate(960 + wx * kPixelsPerUnit, 540 + wy * kPixelsPerUnit) *
        Affine::Rotate(rotDeg * 3.14159265F / 180.0F) * Affine::Scale(sx, sy) *
        Affine::Translate(-r.pivot.x * static_cast<float>(r.w), -r.pivot.y * static_cast<float>(r.h));
    screen.DrawImage(*r.image, toScreen);
  };
  auto num = [](const nlohmann::json& j) { return j.get<float>(); };
  const bool hasScene = m.contains("salonScene");
  if (hasScene) {
    const auto& bg = m["salonScene"]["background"];
    place(bg["sprite"], num(bg["x"]), num(bg["y"]), 0, 1, 1);
  }
  const auto& ch = m["characters"][character];
  const float cx = num(ch["position"][0]), cy = num(ch["position"][1]);
  // Face parts and hair are placed relative to the head, body pieces relative to the character.
  const float hx = cx + num(ch["head"][0]), hy = cy + num(ch["head"][1]);
  struct Item {
    int order;
    std::string sprite;
    float x, y;
  };
  std::vector<Item> items;
  for (const auto& p : ch["pieces"]) items.push_back({p["order"], p["sprite"], cx + num(p["x"]), cy + num(p["y"])});
  const auto& f = ch["face"];
  for (const char* side : {"left", "right"}) {
    const std::string s = side;
    const std::string cap = s == "left" ? "Left" : "Right";
    // Orders 6, 7 and 8 stack white, pupil and lash, and share one scale with the orders of the
    // body pieces.
    items.push_back({6, f["eyeWhite"], hx + num(f[s + "Eye"][0]), hy + num(f[s + "Eye"][1])});
    // Pupils look a little towards the viewer's right, as if following a finger there.
    items.push_back({7, f["pupil"], hx + num(f[s + "Pupil"][0]) + 0.05F, hy + num(f[s + "Pupil"][1]) - 0.03F});
    items.push_back({8, f["lash" + cap], hx + num(f[s + "Lash"][0]), hy + num(f[s + "Lash"][1])});
  }
  // The sort is stable, so on equal order a body piece stays behind the face parts added after it.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
  for (const auto& it : items) place(it.sprite, it.x, it.y, 0, 1, 1);
  // Copied because the manifest is const and the locks must be painted by layer.
  std::vector<nlohmann::json> locks(ch["hairLayout"].begin(), ch["hairLayout"].end());
  std::stable_sort(locks.begin(), locks.end(), [](const auto& a, const auto& b) {
    return a["layer"].template get<int>() < b["layer"].template get<int>();
  });
  const auto& tables = m["hairLocks"]["tables"];
  const auto& rows = m["hairLocks"]["colourRows"];
  for (const auto& l : locks) {
    // Each colour row holds three positions. Colour 7 in row 4 at position 2 gives entry 3 * 4 + 2
    // = 14.
    const int entry = 3 * rows[l["colour"].get<int>()].get<int>() + l["position"].get<int>();
    // The length stretches only the sprite's own y axis, before the rotation, so the root stays in
    // place.
    place(tables[l["curl"].get<int>()][entry], hx + num(l["x"]), hy + num(l["y"]), num(l["restRotation"]), 1,
          num(l["length"]));
  }
  if (hasScene) {
    const auto& sc = m["salonScene"];
    for (const auto& u : sc["front"]) place(u["sprite"], num(u["x"]), num(u["y"]), 0, 1, 1);
  }
  Save(screen, path);
}

}  // namespace art
