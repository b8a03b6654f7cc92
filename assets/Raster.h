#pragma once
// A small vector rasterizer for the generated art. Coordinates are pixels with the
// origin at the bottom-left and y pointing up, like the game's world; images are
// stored bottom row first and flipped when written. Colours are straight RGBA in
// 0..1; canvases keep premultiplied RGBA floats so layers composite cleanly.
// Edges are anti-aliased with 16 sub-scanlines and exact horizontal coverage.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace art {

struct Vec2 {
  float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
Vec2 Lerp(Vec2 a, Vec2 b, float t);
float Length(Vec2 v);
Vec2 Normalized(Vec2 v);
Vec2 Bezier(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t);

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};
Color Hex(uint32_t rgb, float a = 1.0F);
Color Mix(Color a, Color b, float t);
Color Shade(Color c, float f);  // f < 0 darkens towards a deeper hue, f > 0 lightens towards white
Color WithAlpha(Color c, float a);

// 2x3 affine transform: p' = (a*x + c*y + e, b*x + d*y + f).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  static Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine Rotate(float radians);
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  Affine Inverse() const;
  float MeanScale() const;
};
Affine operator*(const Affine& l, const Affine& r);  // l applied after r

// Closed outlines, flattened to polygons as they are built (fine enough for drawing
// at up to about twice the size they were made at).
class Path {
 public:
  Path& MoveTo(Vec2 p);
  Path& LineTo(Vec2 p);
  Path& QuadTo(Vec2 c, Vec2 p);
  Path& CubicTo(Vec2 c1, Vec2 c2, Vec2 p);
  Path& Close();
  Path& Add(const Path& other);

  static Path Circle(Vec2 c, float r);
  static Path Ellipse(Vec2 c, float rx, float ry, float rotation = 0);
  static Path RoundRect(float x0, float y0, float x1, float y1, float r);
  static Path Polygon(std::initializer_list<Vec2> pts);
  static Path Polygon(const std::vector<Vec2>& pts);
  // Variable-width stroke along a polyline (round caps and joins), as a union of
  // same-orientation pieces so it may overlap itself freely.
  static Path Stroke(const std::vector<Vec2>& pts, const std::vector<float>& widths);
  static Path Stroke(const std::vector<Vec2>& pts, float width);
  // Thick cubic bezier with width varying linearly from w0 to w1.
  static Path Curve(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float w0, float w1);
  // The outline of this path's contours as a stroke (used for outlines).
  Path Outline(float width) const;

  const std::vector<std::vector<Vec2>>& Contours() const { return contours_; }

 private:
  std::vector<std::vector<Vec2>> contours_;
};

// Samples the centre line of a cubic bezier.
std::vector<Vec2> SampleBezier(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int n);

struct Stop {
  float t = 0;
  Color color;
};

class Paint {
 public:
  Paint(Color c);  // NOLINT(google-explicit-constructor): a colour is a paint
  static Paint Linear(Vec2 p0, Vec2 p1, std::vector<Stop> stops);
  static Paint Radial(Vec2 centre, float radius, std::vector<Stop> stops, float yScale = 1.0F);
  Color At(Vec2 p) const;  // in the user space the paint was made in

 private:
  enum class Kind { Solid, Linear, Radial } kind_ = Kind::Solid;
  Color solid_;
  Vec2 p0_, p1_;
  float radius_ = 1, yScale_ = 1;
  std::vector<Stop> stops_;
  Color Ramp(float t) const;
};

enum class Blend { Over, Atop, Erase };

class Canvas {
 public:
  Canvas(int w, int h);
  int W() const { return w_; }
  int H() const { return h_; }

  void Fill(const Path& path, const Paint& paint, float opacity = 1.0F, Blend blend = Blend::Over,
            bool evenOdd = false);
  // Fill then draw the path's outline on top (outline straddles the edge).
  void FillOutlined(const Path& path, const Paint& paint, Color outline, float width);
  void Clear();

  // Composites another canvas of the same size.
  void DrawLayer(const Canvas& layer, float opacity = 1.0F, Blend blend = Blend::Over);
  // A blurred, tinted copy of the layer's alpha, offset by (dx, dy).
  void DrawShadow(const Canvas& layer, float dx, float dy, float blur, Color color);
  // Dilated silhouette of the layer in one colour (an even outline around a group).
  void DrawSilhouette(const Canvas& layer, float radius, Color color);
  // Draws an image through a transform that maps the image's pixel space into this one.
  void DrawImage(const Canvas& img, const Affine& m, float opacity = 1.0F);
  void BoxBlur(float radius);  // whole canvas, three passes

  void Save();
  void Restore();
  void Transform(const Affine& m);  // post-multiplies the current transform
  void Translate(float x, float y) { Transform(Affine::Translate(x, y)); }
  void Rotate(float radians) { Transform(Affine::Rotate(radians)); }
  void Scale(float sx, float sy) { Transform(Affine::Scale(sx, sy)); }
  const Affine& Ctm() const { return ctm_; }

  // Premultiplied pixel access, y from the bottom.
  const float* Px(int x, int y) const { return &px_[(static_cast<size_t>(y) * w_ + x) * 4]; }
  float* Px(int x, int y) { return &px_[(static_cast<size_t>(y) * w_ + x) * 4]; }
  // Straight 8-bit RGBA, top row first (PNG order).
  std::vector<uint8_t> ToRGBA8() const;
  // Bounding box of pixels with visible alpha: x0, y0, x1, y1 (exclusive); empty gives 0s.
  void OpaqueBounds(int& x0, int& y0, int& x1, int& y1) const;

 private:
  int w_, h_;
  std::vector<float> px_;
  // Area touched so far (x0, y0 inclusive; x1, y1 exclusive): layer operations only
  // visit this part, which keeps full-screen scratch layers cheap.
  int dx0_, dy0_, dx1_ = 0, dy1_ = 0;
  void Touch(int x0, int y0, int x1, int y1);
  Affine ctm_;
  std::vector<Affine> stack_;
};

}  // namespace art
