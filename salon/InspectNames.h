#pragma once
// Inspector values for shared assets (sprites, sounds, templates): their names, so the
// field dump shows which asset a field holds.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Prefab.h"
#include "platform/render/Sprite.h"

namespace inspect {

inline std::string Name(const eng::SpriteRef& s) { return s ? s->name : std::string(); }
inline std::string Name(const std::shared_ptr<eng::AudioClip>& c) { return c ? c->name() : std::string(); }
inline std::string Name(const eng::PrefabRef& p) { return p ? p->name : std::string(); }
// Made pixels have no name: their size ("1920x1080").
inline std::string Name(const eng::TextureRef& t) {
  return t ? std::to_string(t->width()) + "x" + std::to_string(t->height()) : std::string();
}

template <class T>
std::vector<std::string> Names(const std::vector<T>& assets) {
  std::vector<std::string> out;
  out.reserve(assets.size());
  for (const auto& a : assets) out.push_back(Name(a));
  return out;
}

}  // namespace inspect
