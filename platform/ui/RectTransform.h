#pragma once
// The rectangle of a UI element inside its parent's rectangle, in canvas units (the
// canvas's reference pixels, y up).
//
// Layout: the anchors are fractions of the parent rectangle ((0,0) its bottom left,
// (1,1) its top right). The element's size is the anchors' span plus sizeDelta; its
// pivot (a fraction of its own rectangle) sits at the anchors' reference point plus
// anchoredPosition.
//
// Relation to the Transform: the RectTransform owns the position. It writes the
// object's Transform local position (x, y: the pivot relative to the parent's pivot,
// in the parent's canvas units; z is kept), each frame before the UI is hit-tested or
// drawn and whenever its own fields are changed through UpdateLayout. Move UI elements
// through anchoredPosition (or the anchored-position tweens), not the Transform
// position, which the next layout overwrites. The Transform's local scale and z
// rotation are the object's own and apply around the pivot, to its children too; so
// Transform::position() of a UI element is its pivot in world space (a camera canvas
// lies in the world in front of its camera; an overlay canvas's world is the screen in
// pixels with y up), which is what 2D colliders on UI objects use.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng::ui {

class Canvas;

class RectTransform final : public Component {
 public:
  Vec2 anchorMin{0.5F, 0.5F};
  Vec2 anchorMax{0.5F, 0.5F};
  Vec2 pivot{0.5F, 0.5F};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100.0F, 100.0F};

  // The element's rectangle relative to its pivot (x, y = bottom left), canvas units,
  // as of the last layout.
  [[nodiscard]] Rect rect() const { return rect_; }
  [[nodiscard]] Vec2 size() const { return {rect_.w, rect_.h}; }

  // Anchors to the parent's edges with no margin: the element fills its parent.
  void Stretch();
  // Sets the size along one axis (0 = x, 1 = y) whatever the anchors span.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // Recomputes this element (and its children) from its parent's last layout now,
  // writing the Transform local position.
  void UpdateLayout();

  // Corners on the screen (pixels, top-left origin), in the order bottom left, top
  // left, top right, bottom right. Without a canvas above, all four are (0, 0).
  void GetScreenCorners(Vec2 out[4]) const;
  // Whether a screen point falls inside the rectangle (rotation and scale applied).
  [[nodiscard]] bool ContainsScreenPoint(Vec2 screen) const;
  // A screen point in this element's local units relative to its pivot; false without
  // a canvas.
  bool ScreenPointToLocal(Vec2 screen, Vec2& local) const;

  // The canvas this element is drawn with (the root canvas above it, or on it).
  [[nodiscard]] Canvas* canvas() const;

  void Inspect(Inspector& out) override;
  void Awake() override;

 private:
  friend class Canvas;
  friend class UiSystem;
  // Layout inside a parent rectangle (relative to the parent's pivot).
  void Layout(Rect parentRect);
  void LayoutChildren();

  Rect rect_{-50.0F, -50.0F, 100.0F, 100.0F};
};

}  // namespace eng::ui
