#pragma once
// A fresh engine with a headless 320 x 180 presentation (render + UI) for every test,
// an overlay canvas at the 1920 x 1080 reference (so one canvas unit is 1/6 of a screen
// pixel) and an event system. Canvas points are reference pixels from the centre, y up.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/AppRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    eng::Debug::SetEchoToStderr(false);
    eng::SortingLayer::Reset();
  }

  eng::Engine engine{Config()};
  eng::FrameDriver driver{engine};
  std::unique_ptr<eng::ui::Presentation> view =
      std::make_unique<eng::ui::Presentation>(engine, eng::CreateHeadlessDevice(320, 180));
  eng::GameObject& canvasObject = engine.CreateObject("Canvas");
  eng::ui::Canvas& canvas = canvasObject.AddComponent<eng::ui::Canvas>();
  eng::ui::EventSystem& events = engine.CreateObject("EventSystem").AddComponent<eng::ui::EventSystem>();

  static eng::EngineConfig Config() {
    eng::EngineConfig c;
    c.seed = 7;
    c.screenWidth = 320;
    c.screenHeight = 180;
    return c;
  }

  // Screen pixel of a canvas point at the fixture's 1/6 scale.
  static eng::Vec2 Screen(float cx, float cy) { return {160.0F + cx / 6.0F, 90.0F - cy / 6.0F}; }

  eng::ui::Image& MakeImage(const std::string& name, eng::Vec2 at, eng::Vec2 size,
                            eng::Color color = eng::Color::White(), eng::Transform* parent = nullptr) {
    eng::GameObject& go = engine.CreateObject(name, parent != nullptr ? parent : &canvasObject.transform());
    auto& img = go.AddComponent<eng::ui::Image>();
    img.color = color;
    auto* rt = go.GetComponent<eng::ui::RectTransform>();
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return img;
  }

  eng::ui::Button& MakeButton(const std::string& name, eng::Vec2 at, eng::Vec2 size) {
    auto& img = MakeImage(name, at, size);
    return img.gameObject().AddComponent<eng::ui::Button>();
  }

  [[nodiscard]] eng::Color32 Pixel(eng::Vec2 p) const {
    std::uint8_t rgb[3] = {0, 0, 0};
    const_cast<UiTest*>(this)->view->device()->ReadPixels({static_cast<int>(p.x), static_cast<int>(p.y), 1, 1}, rgb, 3);
    return {rgb[0], rgb[1], rgb[2], 255};
  }
};

namespace eng {
inline std::ostream& operator<<(std::ostream& os, const Color32& c) {
  return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}
}  // namespace eng
