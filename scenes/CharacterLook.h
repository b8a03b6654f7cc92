#pragma once
// A character's own parts, applied to the salon scene file (scenes/Salon.json) while it
// loads: the file holds one character rig, "Character", and everything around it; the
// character's data (characters/<Name>.json) and art (the manifest's characters entry)
// give it its name, its look (the sprites, places and drawing orders of the chair,
// body, head, face, eyes and lashes, the back hair and the cap) and its hair: one
// "Prefabs/HairLock" under "Character/Tilt/Head/Hair" and one "Prefabs/HairBits" under
// "HairParticles" per lock, in the data's order, each placed, coloured and styled by its
// data, with the art's lock sprite tables, listed once in the hair root's HairLocks (which
// the level's components name in the scene file; the stroke tool and the layout get
// lists of their own); the animator gets the character's own head height, the controller
// the character's faces and name.

#include <string>
#include <vector>

#include "scenes/CharacterData.h"

namespace eng {
class Engine;
class GameObject;
struct SceneLoad;
}  // namespace eng
class Art;
class Hair;
class HairLocks;
namespace eng {
class SpriteRenderer;
}

class CharacterLook {
 public:
  CharacterLook(eng::Engine& engine, Art& art, CharacterData character);

  // The loader's hook: makes the parts whose number comes from the data where the file
  // has their parent, in the file's order (so they are made, begun and drawn as if the
  // file held them).
  void Created(eng::GameObject& go, const std::string& path);
  // Once the file's objects exist, before any of them begins.
  void Apply(const eng::SceneLoad& load);

 private:
  void BackPieces(eng::GameObject& head);
  void Locks(eng::GameObject& hairRoot);
  void LockParticles(eng::GameObject& root);

  eng::Engine& engine_;
  Art& art_;
  CharacterData ch_;
  std::vector<Hair*> locks_;
  HairLocks* hairLocks_ = nullptr;  // on the hair root
  std::vector<eng::GameObject*> lockParticles_;
  std::vector<eng::SpriteRenderer*> backPieces_;  // the back hair, then the cap
  std::vector<std::string> backPrefixes_;
  // The back hair in two halves (the viewer's left, then right) when the art cuts it.
  std::vector<eng::SpriteRenderer*> halves_;
  std::size_t wholeBackPieces_ = 0;  // back pieces before the cap in backPieces_
};
