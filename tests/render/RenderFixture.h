/*
 * Gives render tests a scene whose pixels can be worked out by hand, with helpers for a camera,
 * plain sprites, reading one pixel and comparing colours. A test places a camera and sprites, lets
 * a frame be drawn and compares single pixels with the constants below.
 */
#pragma once
// A fresh engine drawn by a headless 200 x 100 render system for every test, with a
// camera showing one world unit per 100 pixels (the view spans x -1..1, y -0.5..0.5).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"

class RenderTest : public ::testing::Test {
 protected:
  RenderTest() {
    eng::Debug::SetEchoToStderr(false);
    // Sorting layers are class-level state, so those defined by an earlier test would otherwise
    // carry over.
    eng::SortingLayer::Reset();
  }

  eng::Engine engine{Config()};
  eng::FrameDriver driver{engine};
  // Declared after the engine it refers to, so it is destroyed first. Its 200 x 100 must match the
  // screen size in Config.
  std::unique_ptr<eng::RenderSystem> render =
      std::make_unique<eng::RenderSystem>(engine, eng::CreateHeadlessDevice(200, 100));

  static eng::EngineConfig Config(std::uint64_t seed = 7) {
    eng::EngineConfig c;
    c.seed = seed;
    c.screenWidth = 200;
    c.screenHeight = 100;
    return c;
  }

  // The size is half the view height: 0.5 shows one unit over 100 pixels.
  eng::Camera& MakeCamera(eng::Vec3 at = {0, 0, -10}, float size = 0.5F) {
    eng::GameObject& go = engine.CreateObject("Main Camera");
    go.tag = "MainCamera";
    go.transform().SetPosition(at);
    auto& cam = go.AddComponent<eng::Camera>();
    cam.orthographicSize = size;
    cam.backgroundColor = eng::Color::Black();
    return cam;
  }

  // A one-colour sprite of w x h pixels (100 pixels per unit) at a world position.
  eng::SpriteRenderer& MakeSprite(const std::string& name, eng::Color32 c, eng::Vec3 at, int order = 0, int w = 20,
                                  int h = 20) {
    auto& sr = engine.CreateObject(name).AddComponent<eng::SpriteRenderer>();
    sr.sprite = eng::sprites::Solid(name, w, h, c);
    sr.sortingOrder = order;
    sr.transform().SetPosition(at);
    return sr;
  }

  // Alpha is not read back but set to 255, so the result can be compared with the opaque
  // constants.
  [[nodiscard]] eng::Color32 Pixel(int x, int y) const {
    std::uint8_t rgb[3] = {0, 0, 0};
    render->device()->ReadPixels({x, y, 1, 1}, rgb, 3);
    return {rgb[0], rgb[1], rgb[2], 255};
  }
};

inline constexpr eng::Color32 kRed{255, 0, 0, 255};
inline constexpr eng::Color32 kGreen{0, 255, 0, 255};
inline constexpr eng::Color32 kBlue{0, 0, 255, 255};
inline constexpr eng::Color32 kWhite{255, 255, 255, 255};
inline constexpr eng::Color32 kBlack{0, 0, 0, 255};

namespace eng {
// Lives in eng so that gtest finds it by argument lookup and prints channels as numbers in failure
// messages.
inline std::ostream& operator<<(std::ostream& os, const Color32& c) {
  return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}
}  // namespace eng

// The tolerance applies to each channel on its own and absorbs small rounding differences.
inline bool Near(eng::Color32 a, eng::Color32 b, int tol = 2) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
