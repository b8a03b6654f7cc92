#pragma once
// Small helpers for the monetization panels built in code: UI objects with a rect,
// a plain image, a sprite of the game's art or a text, anchored in their parent.

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace uibuild {

// A child filling its parent.
eng::GameObject& Stretched(eng::GameObject& parent, const std::string& name);
// A child of a fixed size (canvas units) centred on its parent, moved by offset.
eng::GameObject& Centered(eng::GameObject& parent, const std::string& name, eng::Vec2 size, eng::Vec2 offset = {});
eng::ui::Image& Fill(eng::GameObject& go, eng::Color color);
// A sprite of the generated art by its manifest name (<assets>/manifest.json), from the
// engine's resource store, or null when the art or the name is missing (tests run
// without it).
eng::SpriteRef ArtSprite(const eng::GameObject& any, const std::string& name);
// An image showing that sprite; without the art, a plain rectangle of `fallback`.
eng::ui::Image& ArtImage(eng::GameObject& go, const std::string& sprite, eng::Color fallback);
eng::ui::Text& Label(eng::GameObject& go, const std::string& text, int fontSize, eng::Color color);

}  // namespace uibuild
