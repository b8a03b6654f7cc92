/*
 * Paints sprites onto float canvases and writes the results as PNG files: one sheet of sprites,
 * then screens laid out from the manifest's numbers. A mock-up builds a Screen, which owns its
 * canvas and turns world or UI positions into pixels, and paints it back to front, so the order of
 * calls decides what covers what. The helpers for backdrop, table, buttons and selection grid draw
 * through that Screen, and Save encodes the finished canvas. Photos are rendered first as canvases
 * of their own by PhotoOf, then fitted into frames by Picture. Layout keys are looked up directly,
 * so the manifest has to hold the entries named here.
 */
#include "assets/Preview.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "assets/Compose.h"
#include "assets/Png.h"
#include "assets/Style.h"

namespace art {
namespace {

// The canvas is bottom-up with premultiplied colour; ToRGBA8 flips and divides it into the
// top-row-first form that EncodePng takes. A failed write throws, which ends the caller's run at
// that picture.
void Save(const Canvas& c, const std::string& path) { WriteFileAtomic(path, EncodePng(c.ToRGBA8(), c.W(), c.H())); }

// A screen of any shape. The camera shows 10.8 world units of height, as in the game,
// and the UI is laid out on a 1080-high reference canvas that matches the height: UI
// positions are an anchor (0..1 of the screen, from the bottom left) plus an offset in
// reference pixels.
class Screen {
 public:
  // The set is held by reference and must outlive the Screen. s_ is real pixels per reference
  // pixel: 1 for a height of 1080, 0.25 for the 270-high album photos.
  Screen(const AssetSet& set, int w, int h) : set_(set), c_(w, h), s_(static_cast<float>(h) / 1080.0F) {
    // The scale applies first and the shift second, so world origin lands at the middle of the
    // canvas with y pointing up.
    world_ = Affine::Translate(static_cast<float>(w) * 0.5F, static_cast<float>(h) * 0.5F) *
             Affine::Scale(kPixelsPerUnit * s_, kPixelsPerUnit * s_);
  }
  Canvas& canvas() { return c_; }
  const Affine& world() const { return world_; }
  // Width in reference pixels, which varies with the screen's shape while the height stays 1080. A
  // 480 x 270 canvas reports 1920.
  float refWidth() const { return static_cast<float>(c_.W()) / s_; }

  void World(const std::string& name, Vec2 at, float scale = 1) {
    PlaceSprite(c_, set_, name, world_, at, 0, {scale, scale});
  }
  // The offset is scaled by s_ but the anchor by the real size, so UI keeps its distance from its
  // edge on each shape. Anchor {0, 1} with offset {90, -80} at 1920 x 1080 gives pixel (90, 1000);
  // offsets from the top are negative because y points up.
  void Ui(const std::string& name, Vec2 anchor, Vec2 offset, float scale = 1) {
    const Vec2 px{anchor.x * static_cast<float>(c_.W()) + offset.x * s_,
                  anchor.y * static_cast<float>(c_.H()) + offset.y * s_};
    // PlaceSprite takes a units-to-pixels transform, so the UI position goes into the transform
    // itself and the sprite is placed at unit position {0, 0}.
    const Affine toUnits = Affine::Translate(px.x, px.y) * Affine::Scale(s_ * kPixelsPerUnit, s_ * kPixelsPerUnit);
    PlaceSprite(c_, set_, name, toUnits, {0, 0}, 0, {scale, scale});
  }
  void Client(const std::string& name, const Dressed& d, Vec2 pupils = {0.05F, -0.03F}) {
    DrawClient(c_, set_, name, world_, d, pupils);
  }
  // Blends over what is there, so an opaque colour replaces the picture and a translucent one
  // tints it, which is how Veil works.
  void Fill(Color col) {
    c_.Fill(Path::RoundRect(0, 0, static_cast<float>(c_.W()), static_cast<float>(c_.H()), 0), col);
  }

 private:
  const AssetSet& set_;
  Canvas c_;
  float s_;
  Affine world_;
};

// The manifest comes back const, so indexing it cannot add a missing key; the key has to exist
// already.
const nlohmann::json& M(const AssetSet& set) { return set.Manifest(); }

// The salon wall, or a photo theme in its place (themes are drawn at half size).
void Backdrop(Screen& s, const AssetSet& set, int theme) {
  // A base colour goes down first so that places the backdrop sprite leaves uncovered are still
  // opaque.
  s.Fill(Hex(0xF6D5DC));
  // A negative theme selects the salon wall; from 0 up the number is an index into the theme
  // sprites and must be below their count.
  if (theme < 0) {
    const auto& bg = M(set)["salonScene"]["background"];
    s.World(bg["sprite"], {bg["x"].get<float>(), bg["y"].get<float>()});
  } else {
    const auto& t = M(set)["dressUp"]["themes"];
    s.World(t["sprites"][static_cast<size_t>(theme)], {0, 0}, t["scale"].get<float>());
  }
}

void Table(Screen& s, const AssetSet& set) {
  const auto& t = M(set)["salonScene"]["table"];
  s.World(t["sprite"], {t["x"].get<float>(), t["y"].get<float>()});
}

// A round button with an icon; `selected` adds the gold ring.
void Button(Screen& s, const std::string& icon, Vec2 anchor, Vec2 offset, bool selected = false, float scale = 1) {
  // The ring is drawn before the base, and the icon last, so the base covers the ring where they
  // overlap and the icon stays on top.
  if (selected) s.Ui("ui_button_selected", anchor, offset, scale);
  s.Ui("ui_button_base", anchor, offset, scale);
  s.Ui(icon, anchor, offset, scale);
}

void LevelCorners(Screen& s, bool photo) {
  s.Ui("ui_settings", {0, 1}, {90, -80});
  s.Ui("ui_restart", {0, 1}, {240, -80});
  if (photo) s.Ui("ui_photo", {1, 1}, {-100, -90});
  s.Ui("ui_arrow_left", {0, 0}, {110, 95});
  s.Ui("ui_arrow_right", {1, 0}, {-110, 95});
}

// Throws a json type error if the entry is not a string.
std::string Str(const nlohmann::json& j) { return j.get<std::string>(); }

// Darkens everything drawn so far, so it has to come after the screen behind and before the panel
// that should stay bright.
void Veil(Screen& s, float alpha) { s.Fill(WithAlpha(Hex(0x3A1E30), alpha)); }

// A dressed-up stage-7 look without UI, as the photo would hold it.
Canvas PhotoOf(const AssetSet& set, const std::string& client, const Dressed& d, int theme, int w, int h) {
  // The layout scales with h, so a small photo shows the same scene as a full-size one of the same
  // shape. The client goes in before the table, which then covers the lower part where they
  // overlap.
  Screen s(set, w, h);
  Backdrop(s, set, theme);
  s.Client(client, d);
  Table(s, set);
  // canvas() returns a reference to a member, so without the move the whole pixel buffer would be
  // copied. The Screen is not used again after this.
  return std::move(s.canvas());
}

// Draws a picture scaled to fill a window of `win` reference pixels at a UI place.
void Picture(Screen& s, const Canvas& pic, Vec2 anchor, Vec2 offset, Vec2 win) {
  Canvas& c = s.canvas();
  const float k = static_cast<float>(c.H()) / 1080.0F;
  const Vec2 px{anchor.x * static_cast<float>(c.W()) + offset.x * k,
                anchor.y * static_cast<float>(c.H()) + offset.y * k};
  // Taking the larger ratio makes the picture cover the window, and the surplus is cut off. A 480
  // x 270 picture in a 300 x 150 window has ratios 0.625 and 0.556; at 0.625 it becomes 300 x
  // 168.75 and loses height at top and bottom.
  const float sc = std::max(win.x / static_cast<float>(pic.W()), win.y / static_cast<float>(pic.H())) * k;
  Canvas l(c.W(), c.H());
  // Read right to left: the picture's middle moves to the origin, is scaled there, and then goes
  // to the window's middle.
  l.DrawImage(pic, Affine::Translate(px.x, px.y) * Affine::Scale(sc, sc) *
                       Affine::Translate(-static_cast<float>(pic.W()) / 2, -static_cast<float>(pic.H()) / 2));
  // Only inside the window.
  Canvas clip(c.W(), c.H());
  // The white shape fixes where the picture may show. Atop recolours it but keeps its alpha, so
  // nothing lands outside the window and the rounded corners keep their smooth edge.
  clip.Fill(Path::RoundRect(px.x - win.x * k / 2, px.y - win.y * k / 2, px.x + win.x * k / 2, px.y + win.y * k / 2, 4),
            Hex(0xFFFFFF));
  clip.DrawLayer(l, 1, Blend::Atop);
  c.DrawLayer(clip);
}

// The selection screen: title, settings and album buttons, the cards in a 3 x 2 grid,
// the last two behind the rewarded-ad lock, and the album strip along the bottom.
void Selection(Screen& s, const AssetSet& set, const std::vector<Canvas>& pics, int photos, bool hand) {
  const auto& sel = M(set)["selection"];
  s.Fill(Hex(0xFBC4D8));
  s.World(Str(sel["background"]["sprite"]), {0, 0}, sel["background"]["scale"].get<float>());
  s.Ui(Str(sel["title"]), {0.5F, 1}, {0, -95});
  s.Ui(Str(sel["settingsButton"]), {0, 1}, {90, -85});
  s.Ui(Str(sel["album"]["button"]), {1, 1}, {-90, -85});
  const auto& cards = sel["cards"];
  const float scale = 0.78F, dx = 290, dy = 350;
  for (size_t i = 0; i < cards.size(); ++i) {
    // Columns run -1, 0, 1 and the first three cards form the upper row. With the numbers above,
    // the rows sit at y = 185 and y = -165 from the screen's middle. The layout is meant for up to
    // six cards.
    const float col = static_cast<float>(i % 3) - 1, row = i < 3 ? 1.0F : 0.0F;
    const Vec2 at{col * dx, 10 + (row - 0.5F) * dy};
    s.Ui(Str(cards[i]["sprite"]), {0.5F, 0.5F}, at, scale);
    // Adding 2 to i instead of subtracting from the unsigned size avoids wrap-around with fewer
    // than two cards. With six cards, indices 4 and 5 get the lock.
    if (i + 2 >= cards.size()) s.Ui(Str(sel["lock"]), {0.5F, 0.5F}, at, scale);
  }
  // Thumbnails of the album, from the left, as many as the screen holds.
  const float thumbW = 250 * 0.6F + 12;
  // A thumbnail takes 250 * 0.6 + 12 = 162 reference pixels and 80 are kept free. That gives 11
  // places at 1920 wide and 8 at 1440.
  const int fit = static_cast<int>((s.refWidth() - 80) / thumbW);
  const auto& win = sel["album"]["thumbWindow"];
  for (int i = 0; i < fit; ++i) {
    const Vec2 at{50 + thumbW / 2 + static_cast<float>(i) * thumbW, 66};
    // The picture goes in before its frame so the frame's border lies over the picture's edges.
    // pics must not be empty when photos is above 0, because its size is the divisor.
    if (i < photos) {
      // The frame's window sits above its middle (the wider bottom border).
      Picture(s, pics[static_cast<size_t>(i) % pics.size()], {0, 0}, at + Vec2{0, 6 * 0.6F},
              {win[0].get<float>() * 0.6F, win[1].get<float>() * 0.6F});
      s.Ui(Str(sel["album"]["thumb"]), {0, 0}, at, 0.6F);
    } else {
      s.Ui(Str(sel["album"]["emptySlot"]), {0, 0}, at, 0.6F);
    }
  }
  // With dx = 290 and dy = 350 this is (-260, 145), slightly right of and below the first card's
  // middle at (-290, 185).
  if (hand) s.Ui(Str(sel["tutorialHand"]), {0.5F, 0.5F}, {-dx + 30, 10 + dy / 2 - 40});
}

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
    // Sprites wider than 1000 may use up to 1000 pixels on the sheet; the rest are held to 180 on
    // their longer side. A 360 x 90 sprite gets scale 0.5 and a 180 x 45 cell. Small ones are not
    // enlarged.
    const float limit = rec.w > 1000 ? 1000.0F : static_cast<float>(kCell);
    const float scale = big > limit ? limit / static_cast<float>(big) : 1.0F;
    items.push_back(
        {&rec, scale, static_cast<int>(std::ceil(rec.w * scale)), static_cast<int>(std::ceil(rec.h * scale))});
  }
  // Shelf packing in manifest (name) order so related sprites stay together.
  int x = kPad, y = kPad, shelf = 0;
  std::vector<std::pair<int, int>> pos;
  for (const auto& it : items) {
    // A sprite that would cross the right margin starts a new shelf below the tallest one of the
    // current shelf. An empty set still gives a valid sheet, 16 pixels high.
    if (x + it.w + kPad > kWidth) {
      x = kPad;
      y += shelf + kPad;
      shelf = 0;
    }
    pos.emplace_back(x, y);
    x += it.w + kPad;
    shelf = std::max(shelf, it.h);
  }
  const int height = y + shelf + kPad;
  Canvas sheet(kWidth, height);
  // A soft two-tone check so white and transparent parts both read.
  for (int yy = 0; yy < height; ++yy) {
    for (int xx = 0; xx < kWidth; ++xx) {
      const bool odd = ((xx / 16) + (yy / 16)) % 2 != 0;
      const float v = odd ? 0.80F : 0.88F;
      // Writing through Px skips the canvas's record of its touched area. That does no harm here
      // because ToRGBA8 walks the whole canvas. Alpha is 1, so premultiplied and plain colour are
      // the same.
      float* p = sheet.Px(xx, yy);
      p[0] = v;
      p[1] = v * 0.97F;
      p[2] = v;
      p[3] = 1;
    }
  }
  for (size_t i = 0; i < items.size(); ++i) {
    const auto& it = items[i];
    // pos is measured from the top; canvases are bottom-up.
    const float bx = static_cast<float>(pos[i].first);
    // Turns a top edge measured downwards into a bottom edge measured upwards. On a sheet 600
    // high, a 180-high sprite at top 8 gets 412 and ends at 592, 8 below the top.
    const float by = static_cast<float>(height - pos[i].second - it.h);
    sheet.DrawImage(*it.rec->image, Affine::Translate(bx, by) * Affine::Scale(it.scale, it.scale));
  }
  Save(sheet, path);
}

void WriteMockup(const AssetSet& set, const std::string& character, const std::string& path) {
  Screen s(set, 1920, 1080);
  Backdrop(s, set, -1);
  s.Client(character, {});
  // The front sprites come after the client so they cover it, and among themselves they stack in
  // manifest order.
  for (const auto& u : M(set)["salonScene"]["front"]) s.World(u["sprite"], {u["x"].get<float>(), u["y"].get<float>()});
  Save(s.canvas(), path);
}

void WriteMockups(const AssetSet& set, const std::string& folder) {
  const auto& m = M(set);
  const auto& du = m["dressUp"];
  std::vector<std::string> cast;
  for (const auto& [name, ch] : m["characters"].items()) cast.push_back(name);
  // The selection's card order replaces the name order of the characters object, so the index that
  // picks an outfit follows the cards.
  if (m.contains("selection")) {
    cast.clear();
    for (const auto& c : m["selection"]["cards"]) cast.push_back(Str(c["character"]));
  }

  // Stage 6 and stage 7 of every client, each in a different combination.
  for (size_t i = 0; i < cast.size(); ++i) {
    const int k = static_cast<int>(i);
    Dressed makeup;
    // The client's index picks the items and the remainder wraps it, so each count used as a
    // divisor must be at least 1. Eye shadow is shifted by one so it does not run in step with the
    // other kinds.
    makeup.lipstick = k % du["lipstick"]["count"].get<int>();
    makeup.lashes = k % du["lashes"]["count"].get<int>();
    makeup.eyeShadow = (k + 1) % du["eyeShadow"]["count"].get<int>();
    makeup.blush = k % du["blush"]["count"].get<int>();
    {
      // The inner blocks free each Screen before the next is built. A 1920 x 1080 canvas with four
      // floats per pixel takes about 33 MB.
      Screen s(set, 1920, 1080);
      Backdrop(s, set, -1);
      s.Client(cast[i], makeup);
      Table(s, set);
      LevelCorners(s, false);
      // The four make-up kinds down the left, the open kind's items on the table.
      const char* cats[] = {"lipstick", "lashes", "eyeShadow", "blush"};
      // The buttons sit at y = 300, 130, -40 and -210 from the middle of the left edge. The ring
      // is on the first, lipstick, whose icons fill the table below.
      for (int c = 0; c < 4; ++c)
        Button(s, Str(du[cats[c]]["category"]), {0, 0.5F}, {110, 300 - 170.0F * c}, c == 0, 0.8F);
      const auto& icons = du["lipstick"]["icons"];
      const float n = static_cast<float>(icons.size());
      // Centres the row for whatever number of icons there is: five give x = -350, -175, 0, 175,
      // 350. The ring marks the shade the client wears, so icons must be in the same order as the
      // lipstick indices.
      for (size_t b = 0; b < icons.size(); ++b) {
        Button(s, Str(icons[b]), {0.5F, 0}, {(static_cast<float>(b) - (n - 1) / 2) * 175, 95},
               static_cast<int>(b) == makeup.lipstick);
      }
      Save(s.canvas(), folder + "/look_stage6_" + cast[i] + ".png");
    }
    // Starts from the stage-6 make-up, so both pictures of a client show the same face.
    Dressed all = makeup;
    all.earrings = k % du["earrings"]["count"].get<int>();
    all.necklace = k % du["necklaces"]["count"].get<int>();
    all.hat = k % (du["hats"]["count"].get<int>() + 1) - 1;  // one client goes bare-headed
    // The extra value maps to -1, no glasses. The shift by 2 moves it to another client than the
    // bare head: with four hats and four glasses, client 0 has no hat and client 3 has no glasses.
    all.glasses = (k + 2) % (du["glasses"]["count"].get<int>() + 1) - 1;
    const int theme = k % du["themes"]["count"].get<int>();
    {
      Screen s(set, 1920, 1080);
      Backdrop(s, set, theme);
      s.Client(cast[i], all);
      Table(s, set);
      LevelCorners(s, true);
      const char* cats[] = {"earrings", "necklaces", "hats", "glasses", "themes"};
      for (int c = 0; c < 5; ++c)
        Button(s, Str(du[cats[c]]["category"]), {1, 0.5F}, {-110, 270 - 140.0F * c}, c == 2, 0.75F);
      // The hats' pop-up panel, open above the table.
      s.Ui(du["popupPanel"], {0.5F, 0}, {0, 330});
      const auto& icons = du["hats"]["icons"];
      const float n = static_cast<float>(icons.size());
      for (size_t b = 0; b < icons.size(); ++b)
        Button(s, Str(icons[b]), {0.5F, 0}, {(static_cast<float>(b) - (n - 1) / 2) * 175, 330}, false, 0.9F);
      Save(s.canvas(), folder + "/look_stage7_" + cast[i] + ".png");
    }
  }

  // Three photos for the album's thumbnails.
  std::vector<Canvas> pics;
  // Takes every other client, wrapping for a short cast, which must hold at least one. 480 x 270
  // keeps the 16:9 shape at a quarter of the size.
  for (int i = 0; i < 3; ++i) {
    Dressed d;
    d.lipstick = i;
    d.hat = i;
    d.earrings = i;
    pics.push_back(PhotoOf(set, cast[static_cast<size_t>(i * 2) % cast.size()], d, i, 480, 270));
  }
  // The selection screen at the four screen shapes, with the tutorial hand on a first run.
  const std::pair<int, const char*> shapes[] = {{1920, "16x9"}, {2400, "20x9"}, {1728, "16x10"}, {1440, "4x3"}};
  // The height is 1080 throughout, so only the width tells the shapes apart and one reference
  // pixel is one real pixel.
  for (const auto& [w, tag] : shapes) {
    Screen s(set, w, 1080);
    Selection(s, set, pics, 3, std::string(tag) == "16x9");
    Save(s.canvas(), folder + "/selection_" + tag + ".png");
  }
  // The settings panel over the selection, on the narrowest screen.
  {
    Screen s(set, 1440, 1080);
    Selection(s, set, pics, 3, false);
    Veil(s, 0.45F);
    const auto& st = m["selection"]["settings"];
    s.Ui(Str(st["panel"]), {0.5F, 0.5F}, {0, 0});
    s.Ui(Str(st["soundOn"]), {0.5F, 0.5F}, {-250, 90}, 0.8F);
    s.Ui(Str(st["toggleOn"]), {0.5F, 0.5F}, {250, 90});
    s.Ui(Str(st["vibrationOff"]), {0.5F, 0.5F}, {-250, -30}, 0.8F);
    s.Ui(Str(st["toggleOff"]), {0.5F, 0.5F}, {250, -30});
    s.Ui(Str(st["privacyPolicy"]), {0.5F, 0.5F}, {-250, -160}, 0.8F);
    s.Ui(Str(st["privacyOptions"]), {0.5F, 0.5F}, {60, -160}, 0.8F);
    s.Ui(Str(st["close"]), {0.5F, 0.5F}, {380, 260}, 0.8F);
    Save(s.canvas(), folder + "/settings_4x3.png");
  }
  // The album's large view.
  {
    Screen s(set, 1920, 1080);
    Selection(s, set, pics, 3, false);
    Veil(s, 0.5F);
    const auto& al = m["selection"]["album"];
    Dressed d;
    d.lipstick = 1;
    d.hat = 0;
    d.earrings = 2;
    d.glasses = 1;
    s.Ui(Str(al["view"]), {0.5F, 0.5F}, {0, 0});
    // Here the picture goes on top of the frame sprite, the reverse of the thumbnails, with its
    // middle raised by 16. It is rendered at full size and shrunk by Picture.
    Picture(s, PhotoOf(set, cast[0], d, 0, 1920, 1080), {0.5F, 0.5F}, {0, 16},
            {al["viewWindow"][0].get<float>(), al["viewWindow"][1].get<float>()});
    s.Ui(Str(al["close"]), {0.5F, 0.5F}, {600, 360}, 0.8F);
    Save(s.canvas(), folder + "/album_view.png");
  }
  // The photo flow on a stage-7 look: the zoom, the rating panel, the photo panel.
  {
    const auto& ph = m["photo"];
    Dressed d;
    d.lipstick = 0;
    d.lashes = 1;
    d.blush = 2;
    d.earrings = 3;
    d.necklace = 1;
    d.hat = 3;
    const std::string client = cast.size() > 4 ? cast[4] : cast[0];
    for (const auto& [w, tag] : {std::pair<int, const char*>{1920, "16x9"}, {1440, "4x3"}}) {
      Screen s(set, w, 1080);
      // Theme 2 is also what PhotoOf gets below, so the zoom, rating and photo panel show one and
      // the same scene.
      Backdrop(s, set, 2);
      s.Client(client, d);
      Table(s, set);
      const float inset = 70;
      // Clockwise from the top left, to match the turns below: corner i is rotated by i times -90
      // degrees, and a negative angle is clockwise with y up.
      const Vec2 corners[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
      for (int i = 0; i < 4; ++i) {
        // The corner sprite is the top-left one: turn it for the others.
        Canvas& c = s.canvas();
        const float k = static_cast<float>(c.H()) / 1080.0F;
        const Vec2 a = corners[i];
        const Vec2 px{a.x * static_cast<float>(c.W()) + (a.x < 0.5F ? inset : -inset) * k,
                      a.y * static_cast<float>(c.H()) + (a.y < 0.5F ? inset : -inset) * k};
        const SpriteRec& r = set.Sprite(Str(ph["viewfinderCorner"]));
        // Drawn directly because Ui has no rotation. The pivot moves to the origin first, so the
        // sprite turns about it and the pivot lands exactly on px, 70 reference pixels in from
        // both edges.
        c.DrawImage(*r.image,
                    Affine::Translate(px.x, px.y) * Affine::Rotate(-static_cast<float>(i) * 1.5707964F) *
                        Affine::Scale(k, k) *
                        Affine::Translate(-r.pivot.x * static_cast<float>(r.w), -r.pivot.y * static_cast<float>(r.h)));
      }
      s.Ui(Str(ph["viewfinderFocus"]), {0.5F, 0.5F}, {0, 150});
      Save(s.canvas(), folder + "/photo_zoom_" + tag + ".png");

      const Canvas pic = PhotoOf(set, client, d, 2, w, 1080);
      Screen r(set, w, 1080);
      // The photo has the same size as this canvas, so the identity transform copies it pixel for
      // pixel.
      r.canvas().DrawImage(pic, Affine());
      Veil(r, 0.5F);
      const auto& rt = ph["rating"];
      r.Ui(Str(rt["panel"]), {0.5F, 0.5F}, {0, 0});
      // Five stars at x = -300 to 300 in steps of 150; the first four are full, showing a rating
      // of 4.
      for (int i = 0; i < 5; ++i) {
        r.Ui(i < 4 ? Str(rt["starFull"]) : Str(rt["starEmpty"]), {0.5F, 0.5F},
             {(static_cast<float>(i) - 2) * 150, rt["starsY"].get<float>()});
      }
      r.Ui(Str(rt["close"]), {0.5F, 0.5F}, {420, 200}, 0.8F);
      Save(r.canvas(), folder + "/photo_rating_" + tag + ".png");

      Screen p(set, w, 1080);
      p.canvas().DrawImage(pic, Affine());
      Veil(p, 0.35F);
      p.Ui(Str(ph["panel"]), {0.5F, 0.5F}, {0, 40});
      Picture(p, pic, {0.5F, 0.5F}, {0, 65}, {ph["panelWindow"][0].get<float>(), ph["panelWindow"][1].get<float>()});
      const auto& emojis = ph["celebration"]["emojis"];
      for (size_t i = 0; i < 4; ++i) {
        const float side = i % 2 ? 1.0F : -1.0F;
        const size_t rowIndex = i / 2;  // two rows, one emoji each side
        const auto row = static_cast<float>(rowIndex);
        // The two shapes show different emojis: 16x9 takes entries 0, 2, 4, 6 and 4x3 takes 1, 3,
        // 5, 7, so the list needs at least eight. The lower row is 20 further out and 300 further
        // down.
        p.Ui(Str(emojis[i * 2 + (tag[0] == '4' ? 1 : 0)]), {0.5F, 0.5F},
             {side * (560 + 20.0F * row), 260 - 300.0F * row}, 0.8F);
      }
      const auto& parts = ph["celebration"]["particles"];
      for (int i = 0; i < 40; ++i) {
        // Fixed multiples and remainders scatter the particles without a random generator, so each
        // run gives the same picture. Particle 8 at width 1920 lands at x = 2104 - 1920 = 184 and
        // y = 1080 - 416 = 664; y stays in the top 420.
        const float x =
            std::fmod(static_cast<float>(i) * 263.0F, static_cast<float>(w) / (static_cast<float>(1080) / 1080.0F));
        const float y = 1080 - std::fmod(static_cast<float>(i) * 157.0F, 420.0F);
        p.Ui(Str(parts[static_cast<size_t>(i) % parts.size()]), {0, 0}, {x, y});
      }
      p.Ui(Str(ph["finalButton"]), {0.5F, 0.5F}, {0, -420}, 0.9F);
      Save(p.canvas(), folder + "/photo_panel_" + tag + ".png");
    }
  }
  // Stage 7 on the narrowest screen: the category column and the pop-up side by side.
  {
    Screen s(set, 1440, 1080);
    Backdrop(s, set, 1);
    Dressed d;
    d.glasses = 2;
    d.earrings = 0;
    s.Client(cast[1 % cast.size()], d);
    Table(s, set);
    LevelCorners(s, true);
    const char* cats[] = {"earrings", "necklaces", "hats", "glasses", "themes"};
    for (int c = 0; c < 5; ++c)
      Button(s, Str(du[cats[c]]["category"]), {1, 0.5F}, {-110, 270 - 140.0F * c}, c == 4, 0.75F);
    // The panel and its icons are both shifted 40 to the left, away from the category column. Icon
    // 1 carries the ring because the backdrop is theme 1.
    s.Ui(du["popupPanel"], {0.5F, 0}, {-40, 330});
    const auto& icons = du["themes"]["icons"];
    const float n = static_cast<float>(icons.size());
    for (size_t b = 0; b < icons.size(); ++b)
      Button(s, Str(icons[b]), {0.5F, 0}, {-40 + (static_cast<float>(b) - (n - 1) / 2) * 175, 330}, b == 1, 0.9F);
    Save(s.canvas(), folder + "/look_stage7_4x3.png");
  }

  // Close-ups of every client's face in four outfits, to check that things sit right.
  {
    const int cell = 420, cellH = 540, rows = static_cast<int>(cast.size());
    Canvas sheet(cell * 4, cellH * rows);
    sheet.Fill(Path::RoundRect(0, 0, static_cast<float>(sheet.W()), static_cast<float>(sheet.H()), 0), Hex(0xF6E6EA));
    for (int r = 0; r < rows; ++r) {
      for (int v = 0; v < 4; ++v) {
        // The column sets how much is worn: 0 has make-up only, 1 adds earrings, glasses and a
        // hat, 2 adds a necklace, 3 takes the glasses off again. Lashes and blush use the column
        // number without wrapping.
        Dressed d;
        d.lipstick = (r + v) % du["lipstick"]["count"].get<int>();
        d.lashes = v;
        d.eyeShadow = (r + 2 * v) % du["eyeShadow"]["count"].get<int>();
        d.blush = v;
        if (v > 0) {
          d.earrings = (r + v) % du["earrings"]["count"].get<int>();
          d.glasses = (v + r) % du["glasses"]["count"].get<int>();
          d.hat = (v + r) % du["hats"]["count"].get<int>();
        }
        if (v > 1) d.necklace = (r + v) % du["necklaces"]["count"].get<int>();
        if (v == 3) d.glasses = -1;
        // Head at the cell's middle, 1.25 times the game's size.
        const auto& ch = m["characters"][cast[static_cast<size_t>(r)]];
        const float hy = ch["head"][1].get<float>();
        const float sc = 1.25F * kPixelsPerUnit;
        // Each face gets its own canvas, so a wide hat or a body is cut at the cell's edge and
        // does not spill into the neighbour.
        Canvas c(cell, cellH);
        // Read right to left: the head's height moves to zero, is enlarged, and lands at (210,
        // 226.8), which leaves about 313 pixels above it for hats. Only y is corrected, so the
        // head is taken to be on the character's centre line.
        const Affine world =
            Affine::Translate(cell / 2.0F, cellH * 0.42F) * Affine::Scale(sc, sc) * Affine::Translate(0, -hy);
        DrawClient(c, set, cast[static_cast<size_t>(r)], world, d);
        // Rows count from the bottom, so r is turned round to put the first client on top. With
        // six clients, row 0 goes to y = 5 * 540 = 2700.
        sheet.DrawImage(c, Affine::Translate(static_cast<float>(v * cell), static_cast<float>((rows - 1 - r) * cellH)));
      }
    }
    Save(sheet, folder + "/faces_dressed.png");
  }
}

}  // namespace art
