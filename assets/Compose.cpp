/*
 * Turns the manifest's layout for one client into a flat list of sprites and paints it back to
 * front. DrawClient gathers body pieces, face parts, worn items and hair locks in world units,
 * each with a layer and an order, and draws nothing until the list is sorted. PlaceSprite then
 * maps a sprite's pixels through `world` to the canvas. The sprites and the manifest's characters,
 * dressUp and hairLocks entries must be in the set before the call.
 */
#include "assets/Compose.h"

#include <algorithm>
#include <numbers>
#include <vector>

#include "assets/Style.h"

namespace art {

void PlaceSprite(Canvas& dst, const AssetSet& set, const std::string& name, const Affine& world, Vec2 at,
                 float rotationDeg, Vec2 scale) {
  const SpriteRec& r = set.Sprite(name);
  // Read right to left: the pivot, a fraction of the image size, moves to the origin, pixels
  // become world units, then come the turn, the move to `at` and `world`. With pivot 0.5 a
  // 100-pixel-wide image first shifts by -50, so turning and scaling leave the pivot at `at`.
  const Affine m = world * Affine::Translate(at.x, at.y) *
                   Affine::Rotate(rotationDeg * std::numbers::pi_v<float> / 180.0F) *
                   Affine::Scale(scale.x / kPixelsPerUnit, scale.y / kPixelsPerUnit) *
                   Affine::Translate(-r.pivot.x * static_cast<float>(r.w), -r.pivot.y * static_cast<float>(r.h));
  dst.DrawImage(*r.image, m);
}

namespace {

struct Item {
  int layer, order, seq;
  std::string sprite;
  Vec2 at;
  float rot;
  Vec2 scale;
};

Vec2 V(const nlohmann::json& j) { return {j[0].get<float>(), j[1].get<float>()}; }
// The hair locks use rank 2, so a place on "Hair" competes with them by order; any other layer
// name sorts beneath them.
int LayerRank(const std::string& name) { return name == "Hair" ? 2 : 1; }

}  // namespace

void DrawClient(Canvas& dst, const AssetSet& set, const std::string& name, const Affine& world, const Dressed& d,
                Vec2 pupils) {
  const auto& m = set.Manifest();
  const auto& ch = m["characters"][name];
  const Vec2 pos = V(ch["position"]);
  const Vec2 head = pos + V(ch["head"]);
  std::vector<Item> items;
  auto add = [&](int layer, int order, const std::string& sprite, Vec2 at, float rot = 0, Vec2 scale = {1, 1}) {
    items.push_back({layer, order, static_cast<int>(items.size()), sprite, at, rot, scale});
  };
  for (const auto& p : ch["pieces"]) add(1, p["order"], p["sprite"], pos + Vec2{p["x"], p["y"]});
  const auto& f = ch["face"];
  for (const char* side : {"left", "right"}) {
    const std::string s = side;
    add(1, 6, f["eyeWhite"], head + V(f[s + "Eye"]));
    add(1, 7, f["pupil"], head + V(f[s + "Pupil"]) + pupils);
    // Worn lashes take the place of her own, so the two are not drawn together.
    if (d.lashes < 0) add(1, 8, f[s == "left" ? "lashLeft" : "lashRight"], head + V(f[s + "Lash"]));
  }
  const auto& dress = ch["dressUp"];
  const auto& shared = m["dressUp"];
  auto one = [&](const nlohmann::json& place, const std::string& sprite) {
    const Vec2 base = place.value("relativeTo", "head") == "character" ? pos : head;
    const float s = place.value("scale", 1.0F);
    add(LayerRank(place["layer"]), place["order"], sprite, base + V(place["at"]), 0, {s, s});
  };
  auto two = [&](const nlohmann::json& place, const std::string& left, const std::string& right) {
    const float s = place.value("scale", 1.0F);
    add(LayerRank(place["layer"]), place["order"], left, head + V(place["leftAt"]), 0, {s, s});
    add(LayerRank(place["layer"]), place["order"], right, head + V(place["rightAt"]), 0, {s, s});
  };
  // The item number is a plain index, so it must be below the list's length; the tests below rule
  // out -1.
  auto pick = [](const nlohmann::json& list, int i) { return list[static_cast<size_t>(i)].get<std::string>(); };
  if (d.eyeShadow >= 0) {
    two(dress["eyeShadow"], pick(dress["eyeShadow"]["left"], d.eyeShadow),
        pick(dress["eyeShadow"]["right"], d.eyeShadow));
  }
  if (d.blush >= 0) two(dress["blush"], pick(dress["blush"]["left"], d.blush), pick(dress["blush"]["right"], d.blush));
  if (d.lipstick >= 0) one(dress["lipstick"], pick(dress["lipstick"]["sprites"], d.lipstick));
  if (d.lashes >= 0)
    two(dress["lashes"], pick(dress["lashes"]["left"], d.lashes), pick(dress["lashes"]["right"], d.lashes));
  if (d.necklace >= 0) one(dress["necklace"], pick(shared["necklaces"]["sprites"], d.necklace));
  if (d.earrings >= 0)
    two(dress["earrings"], pick(shared["earrings"]["left"], d.earrings), pick(shared["earrings"]["right"], d.earrings));
  if (d.glasses >= 0) one(dress["glasses"], pick(shared["glasses"]["sprites"], d.glasses));
  if (d.hat >= 0) one(dress["hat"], pick(shared["hats"]["sprites"], d.hat));
  const auto& tables = m["hairLocks"]["tables"];
  const auto& rows = m["hairLocks"]["colourRows"];
  for (const auto& l : ch["hairLayout"]) {
    // Must mirror how AddHair fills the tables: colour 4 has row 5, so position 1 gives 3 * 5 + 1
    // = 16.
    const int entry = 3 * rows[l["colour"].get<int>()].get<int>() + l["position"].get<int>();
    add(2, l["layer"], tables[l["curl"].get<int>()][entry], head + Vec2{l["x"], l["y"]}, l["restRotation"],
        {1, l["length"]});
  }
  // std::sort may swap equal items, so seq breaks ties: with the same layer and order, the one
  // added later is drawn on top.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.seq < b.seq;
  });
  for (const auto& it : items) PlaceSprite(dst, set, it.sprite, world, it.at, it.rot, it.scale);
}

}  // namespace art
