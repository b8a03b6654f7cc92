#pragma once
// What scene files may use of the render layer: its components (SpriteRenderer,
// ParticleSystem, Animator, Camera), its assets by name, and the "sortingLayers" setting.
//   sprites      the art's manifest.json in the assets folder:
//                {"sprites": {"name": {"file": "sprites/x.png", "pivot": [0.5, 0.5], "pixelsPerUnit": 100}}}
//                kept by the engine's resource store, which lets go of those no scene
//                uses after a scene load (asked for again, they are read from their files)
//   controllers  animations/<name>.json: one AnimatorController with its clips inline,
//                read once per assets folder and kept for the run

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/AnimatorController.h"
#include "platform/render/Sprite.h"

namespace eng {

class ResourceStore;

// Adds the types, asset loaders and setting; safe to call again.
void RegisterRenderTypes();

// An animator controller by name: one made in code (RegisterController), else its file;
// null (with the reason in *error) when there is none or the file does not read.
ControllerRef LoadController(const ResourceStore& resources, std::string_view name, std::string* error = nullptr);
// A controller made in code for the whole run, found by its name.
void RegisterController(ControllerRef controller);

// A sprite the start-up's first frame draws. One that fills the screen is drawn at the
// screen's scale of the reference one: on a smaller screen its decode makes it at that
// size (PrefetchArt's ArtAhead::heldScale).
struct SpriteAhead {
  std::string name;
  bool fillsTheScreen = false;
};
// Has the store read its manifest on a thread of its own and decode there the files of
// these sprites, ahead of their first draw (the start-up's first frame, while the window
// opens) on a screen of `screenWidth` x `screenHeight`. Call before anything asks the
// store for its manifest.
void PrefetchSprites(ResourceStore& resources, std::vector<SpriteAhead> sprites, int screenWidth, int screenHeight);

}  // namespace eng
