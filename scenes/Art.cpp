/*
 * Gives the level its sprites and hair lock tables from the art manifest held by the resource
 * store. The constructor checks the manifest and sets either ok_ or error_; the lookups test ok_
 * first and fall back to a harmless result without it. ManifestCheck walks the JSON with small
 * helpers that keep the first problem found, which lets the lookups index the checked fields
 * directly.
 */
#include "scenes/Art.h"

#include <cstdint>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/render/RenderTypes.h"

namespace {

using nlohmann::json;

// The manifest's fields that the level reads, with their kinds: the sprites and sounds
// its scene file names, the hair lock tables and the characters' art (CharacterLook);
// the rest of the level (the room, the palette, the sound groups, the styles' sprites)
// is in its scene file. Checked once when the art is loaded: a field that is missing or
// of the wrong kind stops the level with its name, rather than being read past its end
// or thrown out of the middle of a build.
class ManifestCheck {
 public:
  // The first problem found, "" when none.
  std::string Of(const json& m) {
    // Each section is checked even after an earlier one failed; error_ keeps the first message, so
    // the later checks cannot replace it.
    const json* sprites = Need(m, "", "sprites", &json::is_object, "an object");
    if (sprites != nullptr) {
      for (const auto& [name, rec] : sprites->items()) {
        if (WellFormedSprite(rec)) continue;  // the common case, without spelling out its path
        const std::string at = "sprites." + name;
        // One record of the wrong kind ends this loop, since its members cannot be looked up.
        if (!Is(rec, at, &json::is_object, "an object")) break;
        Want(rec, at, "file", &json::is_string, "a text");
        if (const json* pivot = Want(rec, at, "pivot", &json::is_array, "an array")) Numbers(*pivot, at + ".pivot", 2);
        Want(rec, at, "pixelsPerUnit", &json::is_number, "a number");
      }
    }
    if (const json* sounds = Need(m, "", "sounds", &json::is_object, "an object")) {
      for (const auto& [name, rec] : sounds->items()) {
        const std::string at = "sounds." + name;
        if (!Is(rec, at, &json::is_object, "an object")) break;
        Want(rec, at, "file", &json::is_string, "a text");
        Want(rec, at, "loop", &json::is_boolean, "true or false");
      }
    }
    if (const json* locks = Need(m, "", "hairLocks", &json::is_object, "an object")) HairLocks(*locks);
    if (const json* characters = Need(m, "", "characters", &json::is_object, "an object")) {
      for (const auto& [name, c] : characters->items()) Character(c, "characters." + name);
    }
    return error_;
  }

 private:
  using Kind = bool (json::*)() const noexcept;

  // A sprite record the checks below would pass. The art is read at every level's build:
  // its thousand sprites are looked over without building a text for each.
  static bool WellFormedSprite(const json& rec) {
    // Must agree with the slower checks in Of: absent members pass here because Want lets them
    // pass there. A rule added only to the slow path would be skipped for records accepted here.
    if (!rec.is_object()) return false;
    auto file = rec.find("file");
    auto pivot = rec.find("pivot");
    auto ppu = rec.find("pixelsPerUnit");
    return (file == rec.end() || file->is_string()) && (ppu == rec.end() || ppu->is_number()) &&
           (pivot == rec.end() ||
            (pivot->is_array() && pivot->size() == 2 && (*pivot)[0].is_number() && (*pivot)[1].is_number()));
  }

  // Applies the given json test and records a failure only if none came before. A number under
  // "file" of a sprite named x gives: "sprites.x.file" is not a text.
  bool Is(const json& v, const std::string& at, Kind kind, const char* what) {
    if ((v.*kind)()) return true;
    if (error_.empty()) error_ = "\"" + at + "\" is not " + what;
    return false;
  }
  // A member that may be absent; null when absent or of the wrong kind.
  const json* Want(const json& o, const std::string& at, const char* key, Kind kind, const char* what) {
    // Null has two causes here, and only the wrong kind sets error_. Callers just skip the deeper
    // checks in both cases.
    auto it = o.find(key);
    if (it == o.end()) return nullptr;
    return Is(*it, at.empty() ? key : at + "." + key, kind, what) ? &*it : nullptr;
  }
  const json* Need(const json& o, const std::string& at, const char* key, Kind kind, const char* what) {
    // Only absence is handled here; a member that is present goes through Want for its kind.
    if (!o.contains(key)) {
      if (error_.empty()) error_ = "\"" + (at.empty() ? key : at + "." + key) + "\" is missing";
      return nullptr;
    }
    return Want(o, at, key, kind, what);
  }
  void Numbers(const json& list, const std::string& at, std::size_t count) {
    // A wrong count does not stop the scan, but its message came first and stays: [1] where two
    // are wanted reports the count, and so does ["a"].
    if (list.size() != count && error_.empty())
      error_ = "\"" + at + "\" does not hold " + std::to_string(count) + " numbers";
    for (const auto& v : list) {
      if (!Is(v, at, &json::is_number, "a list of numbers")) return;
    }
  }
  // Expressions pass 1 for atLeast, since a character needs at least one; lock tables and make-up
  // lists pass 0 and may be empty.
  void Texts(const json& list, const std::string& at, std::size_t atLeast) {
    if (list.size() < atLeast && error_.empty()) error_ = "\"" + at + "\" is empty";
    for (const auto& v : list) {
      if (!Is(v, at, &json::is_string, "a list of texts")) return;
    }
  }
  void HairLocks(const json& locks) {
    const json* tables = Need(locks, "hairLocks", "tables", &json::is_array, "an array");
    const json* rows = Need(locks, "hairLocks", "colourRows", &json::is_array, "an array");
    // Both lists are fetched before either is walked, so a missing colourRows is reported ahead of
    // a bad entry inside a table.
    if (tables != nullptr) {
      for (std::size_t i = 0; i < tables->size(); ++i) {
        const std::string at = "hairLocks.tables[" + std::to_string(i) + "]";
        if (Is((*tables)[i], at, &json::is_array, "an array")) Texts((*tables)[i], at, 0);
      }
    }
    if (rows != nullptr) {
      // A lock's table entry is 3 * row + position (0..2), as an int.
      constexpr std::int64_t kLastRow = (INT32_MAX - 2) / 3;
      for (const auto& r : *rows) {
        if (!Is(r, "hairLocks.colourRows", &json::is_number_integer, "a list of whole numbers")) break;
        // Read in 64 bits so that a value too large for int is caught here, before TableEntry
        // reads it as int. The last row allowed is 715827881: three times that plus 2 is
        // 2147483645, which still fits, while the next row would overflow.
        const auto row = r.get<std::int64_t>();
        if ((row < 0 || row > kLastRow) && error_.empty()) {
          error_ = "\"hairLocks.colourRows\" holds " + std::to_string(row) + ", not a row of the lock tables";
        }
      }
    }
  }
  void Character(const json& c, const std::string& at) {
    if (!Is(c, at, &json::is_object, "an object")) return;
    for (const char* pair : {"position", "head"}) {
      if (const json* v = Need(c, at, pair, &json::is_array, "an array")) Numbers(*v, at + "." + pair, 2);
    }
    if (const json* pieces = Need(c, at, "pieces", &json::is_array, "an array")) {
      // The members of a piece are optional, so only their kinds are checked; the path names the
      // list and not the index of the piece.
      for (const auto& p : *pieces) {
        const std::string pat = at + ".pieces";
        if (!Is(p, pat, &json::is_object, "a list of objects")) break;
        Want(p, pat, "sprite", &json::is_string, "a text");
        Want(p, pat, "x", &json::is_number, "a number");
        Want(p, pat, "y", &json::is_number, "a number");
        Want(p, pat, "order", &json::is_number_integer, "a whole number");
      }
    }
    if (const json* e = Need(c, at, "expressions", &json::is_array, "an array")) Texts(*e, at + ".expressions", 1);
    Want(c, at, "eyeBlink", &json::is_string, "a text");
    // Her own make-up sprites, as the level gives them to the selectors.
    if (const json* dress = Want(c, at, "dressUp", &json::is_object, "an object")) {
      for (const char* kind : {"lipstick", "lashes", "eyeShadow", "blush"}) {
        const std::string kat = at + ".dressUp." + kind;
        if (const json* k = Want(*dress, at + ".dressUp", kind, &json::is_object, "an object")) {
          for (const char* list : {"sprites", "left", "right"}) {
            if (const json* names = Want(*k, kat, list, &json::is_array, "an array"))
              Texts(*names, kat + "." + list, 0);
          }
        }
      }
    }
    if (const json* f = Need(c, at, "face", &json::is_object, "an object")) {
      const std::string fat = at + ".face";
      for (const char* sprite : {"eyeWhite", "pupil", "eyelid", "lashLeft", "lashRight"}) {
        // The returned pointer is not needed; the call is made for the error it records.
        Need(*f, fat, sprite, &json::is_string, "a text");
      }
      for (const char* place :
           {"leftEye", "leftPupil", "leftEyelid", "rightEye", "rightPupil", "rightEyelid", "leftLash", "rightLash"}) {
        if (const json* v = Need(*f, fat, place, &json::is_array, "an array")) Numbers(*v, fat + "." + place, 2);
      }
      if (const json* orders = Need(*f, fat, "orders", &json::is_object, "an object")) {
        const std::string orderAt = fat + ".orders.";
        // The names under orders are free; only the values must be whole numbers.
        for (const auto& [name, v] : orders->items()) {
          if (!Is(v, orderAt + name, &json::is_number_integer, "a whole number")) break;
        }
      }
    }
  }

  std::string error_;
};

}  // namespace

Art Art::Of(eng::ResourceStore& resources) {
  // Must come before the first Find for a sprite, which relies on this loader.
  eng::RegisterRenderTypes();  // the store's loader of sprites
  return Art(resources);
}

Art::Art(eng::ResourceStore& resources) : resources_(&resources), root_(resources.assetsRoot()) {
  const std::string path = eng::files::Join(root_, "manifest.json");
  const json& manifest = resources.Manifest();
  // A null manifest with no file on disk gets the message that says how to build it. If the file
  // exists but yields nothing usable, the next check reports it instead.
  if (manifest.is_null() && !eng::files::Exists(path)) {
    error_ = "no " + path + " (the build writes it: cmake --build build --target game_assets)";
    return;
  }
  if (!manifest.is_object() || !manifest.contains("sprites")) {
    error_ = path + " is not a sprite manifest";
    return;
  }
  // The lambda makes a new ManifestCheck for its run, so no earlier error_ can carry over.
  const std::string& problem =
      resources.CheckedManifest("level art", [](const json& m) { return ManifestCheck().Of(m); });
  if (!problem.empty()) {
    error_ = path + ": " + problem;
    return;
  }
  ok_ = true;
}

const json& Art::manifest() const { return resources_->Manifest(); }

// The ok_ test must stay first: indexing a const json object with an absent key is undefined, and
// only a passed check proves that "sprites" is there.
bool Art::HasSprite(std::string_view name) const { return ok_ && manifest()["sprites"].contains(std::string(name)); }

// A missing sprite is logged and replaced by an opaque magenta square of 16 by 16, so the gap
// shows on screen and the caller still has something to draw.
eng::SpriteRef Art::Sprite(std::string_view name) {
  eng::SpriteRef sprite = ok_ ? resources_->Find<eng::Sprite>(name) : nullptr;
  if (!sprite) {
    eng::Debug::LogError(eng::Str("Art: no sprite \"", name, "\" in ", root_));
    sprite = eng::sprites::Solid(std::string(name), 16, 16, {255, 0, 255, 255});
  }
  return sprite;
}

// An unknown curl, or art that failed to load, gives an empty list. A name without a sprite still
// takes its slot through the placeholder, so the entries after it keep their index.
std::vector<eng::SpriteRef> Art::LockTable(int curl) {
  std::vector<eng::SpriteRef> out;
  if (!ok_) return out;
  const auto& tables = manifest()["hairLocks"]["tables"];
  if (curl < 0 || curl >= static_cast<int>(tables.size())) return out;
  for (const auto& name : tables[static_cast<std::size_t>(curl)]) out.push_back(Sprite(name.get<std::string>()));
  return out;
}

int Art::TableEntry(int colour, int position) const {
  if (!ok_) return 0;
  const auto& rows = manifest()["hairLocks"]["colourRows"];
  if (colour < 0 || colour >= static_cast<int>(rows.size())) return 0;
  // Each row holds three entries: row 2 at position 1 gives entry 7. The position is not checked,
  // so the caller must keep it within 0 to 2; an unknown colour returns 0 whatever the position.
  return 3 * rows[static_cast<std::size_t>(colour)].get<int>() + position;
}
