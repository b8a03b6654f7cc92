#pragma once
// Orthographic camera: it looks down -z at the world; its transform's x and y are the
// centre of the view, orthographicSize is half the view's height in world units, and
// the width follows the screen's aspect. The camera's rotation is not applied.
//
// Screen positions are pixels with the origin at the top left and y growing downwards,
// as eng::Input reports the pointer. The screen is the engine's (Engine::screenWidth /
// screenHeight, set by the render back-end).
//
// The first enabled camera also fills the engine's worldToScreen / screenToWorld hooks;
// they always follow Camera::main().

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace eng {

class Engine;
class Inspector;

enum class CameraClearFlags : std::uint8_t { SolidColor, Nothing };
template <>
struct EnumNames<CameraClearFlags> {
  static constexpr std::array<std::string_view, 2> kNames{"SolidColor", "Nothing"};
};

class Camera final : public Component {
 public:
  float orthographicSize = 5.0F;
  Color backgroundColor = Color::Hex(0x314D79);
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  // Cameras draw in increasing depth; only object layers in the mask are drawn.
  float depth = 0.0F;
  std::uint32_t cullingMask = 0xFFFFFFFFU;

  // The enabled camera tagged "MainCamera" (the first such), else the first enabled
  // camera; absent when there is none.
  static Ref<Camera> main();
  static Ref<Camera> MainOf(const Engine& engine);
  // Every enabled camera of an engine, in drawing order (depth, then creation).
  static const std::vector<Camera*>& AllOf(const Engine& engine);

  // screen.z is the distance in front of the camera: the result's z is the camera's z
  // plus screen.z (so depth 0 gives the camera's own z).
  [[nodiscard]] Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // The result's z is the world point's distance in front of the camera.
  [[nodiscard]] Vec3 WorldToScreenPoint(Vec3 world) const;
  // Screen pixels per world unit.
  [[nodiscard]] float pixelsPerUnit() const;
  [[nodiscard]] int pixelWidth() const;
  [[nodiscard]] int pixelHeight() const;
  [[nodiscard]] float aspect() const;
  // World rectangle seen by the camera (x, y = bottom left).
  [[nodiscard]] Rect viewRect() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Inspect(Inspector& out) override;

  [[nodiscard]] std::uint64_t creationIndex() const { return creation_; }

 private:
  std::uint64_t creation_ = 0;
};

}  // namespace eng
