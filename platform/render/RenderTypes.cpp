/*
 * Connects the render layer to scene files: RegisterRenderTypes hands the component types, the
 * loaders of sprites and animator controllers and the sorting layer setting to the engine. Sprites
 * are built from manifest records and cached by the resource store, while controllers sit in a
 * table kept here, filled by RegisterController and LoadController. A second set marks the
 * controllers that came from files, and InlineController uses it to choose whether a scene file
 * holds the controller itself.
 */
#include "platform/render/RenderTypes.h"

#include <map>
#include <set>
#include <unordered_map>

#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Files.h"
#include "platform/engine/InspectorJson.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/StringHash.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Downscaler.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace eng {
namespace {

std::map<std::string, ControllerRef, std::less<>>& Controllers() {
  static std::map<std::string, ControllerRef, std::less<>> all;  // by assets root + "|" + name, or name
  return all;
}

// The controllers read from their files, which a scene file can name; every other one
// (made in code, or read from a scene file in place) it holds in place. They live as long
// as Controllers() does, for the whole run.
std::set<const AnimatorController*>& FileControllers() {
  static std::set<const AnimatorController*> all;
  return all;
}

// A controller in a scene file: by its name when its file makes it again, else written in
// place with its states and clips, as its own file would hold them.
bool InlineController(Inspector& in, std::shared_ptr<const void>& asset) {
  if (in.loading()) {
    auto made = std::make_shared<AnimatorController>();
    if (!in.Value(*made)) return false;
    // Set only after the read succeeds, so a failed one leaves asset as it was.
    asset = std::move(made);
    return true;
  }
  const auto* c = static_cast<const AnimatorController*>(asset.get());
  if (c == nullptr || FileControllers().count(c) != 0) return false;
  // Value fills the object it is given when loading, so it takes one it may change; the asset is
  // const and shared, and a copy is passed instead.
  AnimatorController copy = *c;
  in.Value(copy);
  return true;
}

// The store's loader of sprites: the manifest's record of the name, its file read as the
// game's art (decoded when first drawn, read again once let go of).
SpriteRef ReadManifestSprite(const ResourceStore& resources, std::string_view name) {
  const nlohmann::json& manifest = resources.Manifest();
  // Each level is checked before it is indexed, since operator[] on a const json requires the key
  // to exist. A missing or misshapen record gives null.
  if (!manifest.is_object() || !manifest.contains("sprites") || !manifest["sprites"].is_object()) return nullptr;
  const nlohmann::json& sprites = manifest["sprites"];
  auto rec = sprites.find(name);
  if (rec == sprites.end() || !rec->is_object() || !rec->contains("file") || !(*rec)["file"].is_string()) {
    return nullptr;
  }
  const std::string file = (*rec)["file"].get<std::string>();
  // Refuses every name with two dots in a row, even a..b.png, to keep parent folder steps out of
  // the path.
  if (file.find("..") != std::string::npos) return nullptr;
  TextureRef tex = LoadArtTexture(files::Join(resources.assetsRoot(), file));
  if (!tex) return nullptr;
  // A pivot that is not a list of two numbers is passed over without a message and the centre
  // stays.
  Vec2 pivot{0.5F, 0.5F};
  if (auto p = rec->find("pivot");
      p != rec->end() && p->is_array() && p->size() == 2 && (*p)[0].is_number() && (*p)[1].is_number()) {
    pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
  }
  float ppu = kDefaultPixelsPerUnit;
  if (auto u = rec->find("pixelsPerUnit"); u != rec->end() && u->is_number()) ppu = u->get<float>();
  return sprites::Create(std::move(tex), {}, pivot, ppu, std::string(name));
}

}  // namespace

void PrefetchSprites(ResourceStore& resources, std::vector<SpriteAhead> ahead, int screenWidth, int screenHeight) {
  const float screenScale = ReferenceArtScale(screenWidth, screenHeight);
  // The callback owns the list and a copy of the root, because it runs on another thread and may
  // outlast this call.
  resources.ReadManifestAhead(
      [ahead = std::move(ahead), screenScale, root = resources.assetsRoot()](const nlohmann::json& m) {
        const auto sprites = m.is_object() ? m.find("sprites") : m.end();
        if (sprites == m.end() || !sprites->is_object()) return;
        std::vector<ArtAhead> art;
        for (const SpriteAhead& sprite : ahead) {
          // The file as ReadManifestSprite names it, so that its texture finds the decode.
          const auto rec = sprites->find(sprite.name);
          if (rec == sprites->end() || !rec->is_object()) continue;
          const auto file = rec->find("file");
          if (file == rec->end() || !file->is_string()) continue;
          const auto& path = file->get_ref<const std::string&>();
          if (path.find("..") == std::string::npos) {
            art.push_back({files::Join(root, path), sprite.fillsTheScreen ? screenScale : 1.0F});
          }
        }
        PrefetchArt(art);
      });
}

void RegisterController(ControllerRef controller) {
  // std::move only casts here, so the name is still readable for the key. A later controller of
  // the same name replaces the earlier one in the table, and those who hold the earlier one keep
  // it.
  if (controller) Controllers()[controller->name] = std::move(controller);
}

ControllerRef LoadController(const ResourceStore& resources, std::string_view name, std::string* error) {
  // A controller made in code hides a file of the same name under every assets root. For root R
  // and name Door the keys tried are Door, then R|Door, and only then is animations/Door.json
  // read.
  if (auto it = Controllers().find(name); it != Controllers().end()) return it->second;
  const std::string key = resources.assetsRoot() + "|" + std::string(name);
  if (auto it = Controllers().find(key); it != Controllers().end()) return it->second;
  const std::string file = resources.AssetPath("animations/" + std::string(name) + ".json");
  std::string why;
  auto doc = file.empty() ? nullptr : scenefile::Read(file, &why);
  if (!doc) {
    // RegisterRenderTypes searches for the words "no animator controller" to tell a missing file
    // from an unreadable one, so the two must change together. Failures are not cached: the next
    // call looks for the file again.
    if (error != nullptr) *error = why.empty() ? "no animator controller \"" + std::string(name) + "\"" : why;
    return nullptr;
  }
  auto controller = std::make_shared<AnimatorController>();
  FieldContext context;
  context.resources = &resources;
  context.report = [&](const std::string& field, const std::string& message) {
    Debug::LogError("Animation " + file + ": " + field + ": " + message);
  };
  JsonReader reader(*doc, context);
  // Problems with single fields go to the log through context.report; the controller is returned
  // and cached all the same.
  reader.Value(*controller);
  if (controller->name.empty()) controller->name = std::string(name);
  // Stored under the name asked for, which may differ from the name inside the file.
  Controllers()[key] = controller;
  FileControllers().insert(controller.get());
  return controller;
}

void RegisterRenderTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  ComponentTypes::Add<SpriteRenderer>();
  ComponentTypes::Add<ParticleSystem>();
  ComponentTypes::Add<Animator>();
  ComponentTypes::Add<Camera>();
  ResourceStore::SetAssetLoader(
      typeid(Sprite), "sprite",
      [](const ResourceStore& r, std::string_view name) -> std::shared_ptr<const void> {
        return ReadManifestSprite(r, name);
      },
      [](const std::shared_ptr<const void>& cached) {
        // A count of 1 means the cache holds the last reference; the art must also be readable
        // again.
        return cached.use_count() == 1 && sprites::ReloadableArt(*static_cast<const Sprite*>(cached.get()));
      });
  ResourceStore::SetAssetLoader(typeid(AnimatorController), "animator controller",
                                [](const ResourceStore& r, std::string_view name) -> std::shared_ptr<const void> {
                                  std::string error;
                                  ControllerRef c = LoadController(r, name, &error);
                                  if (!c && error.find("no animator controller") == std::string::npos)
                                    Debug::LogError("Animation " + error);
                                  return c;
                                });
  ResourceStore::SetInlineAsset(typeid(AnimatorController), InlineController);
  scenefile::AddSetting(
      "sortingLayers",
      [](const nlohmann::json& v, std::string* error) {
        std::vector<std::string> names;
        if (v.is_array()) {
          for (const auto& n : v) {
            if (!n.is_string()) break;
            names.push_back(n.get<std::string>());
          }
        }
        // The loop stops at the first entry that is not a string, which leaves names short:
        // ["Back", 3, "Front"] gives 1 name against 3 entries and is refused. An empty list passes
        // this test.
        if (!v.is_array() || names.size() != v.size()) {
          *error = "expects a list of layer names, back to front";
          return false;
        }
        if (!SortingLayer::Define(names)) {
          *error = "a layer name repeats";
          return false;
        }
        return true;
      },
      [] {
        nlohmann::ordered_json names = nlohmann::ordered_json::array();
        for (const std::string& n : SortingLayer::Names()) names.push_back(n);
        return names;
      });
}

}  // namespace eng
