/*
 * A small software renderer: paths are flattened to polygons, filled with anti-aliased edges and
 * blended into a float canvas. Pixels hold premultiplied RGBA with row 0 at the bottom, and
 * ToRGBA8 converts them for output. Path builds contours, Paint gives a colour for a point in path
 * space, and Canvas::Fill joins the two under the current transform. Canvases can be composed as
 * layers, shadows, silhouettes or transformed images. They share a touched rectangle that limits
 * how much of a layer is read, so an operation that adds alpha must report its area through Touch.
 */
#include "assets/Raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {
namespace {

// Vertical coverage is sampled in steps of 1/16 pixel, while horizontal coverage is computed
// exactly within each step. Fill's time grows with this number.
constexpr int kSubScanlines = 16;
constexpr float kPi = std::numbers::pi_v<float>;

// Half the sum of cross products around the closed contour, positive when it runs
// counter-clockwise with y up. The square (0,0), (1,0), (1,1), (0,1) gives +1. An empty contour
// gives 0.
float SignedArea(const std::vector<Vec2>& c) {
  float a = 0;
  for (size_t i = 0, n = c.size(); i < n; ++i) {
    const Vec2& p = c[i];
    const Vec2& q = c[(i + 1) % n];
    a += p.x * q.y - q.x * p.y;
  }
  return a * 0.5F;
}

// Overlapping pieces must turn the same way, because opposite windings would cancel to 0 and leave
// holes in a non-zero fill.
void MakeCcw(std::vector<Vec2>& c) {
  if (SignedArea(c) < 0) std::reverse(c.begin(), c.end());
}

// One segment per 1.5 units of length, at least 6 and at most 240: a length of 30 gives 20.
int SegmentsFor(float length) { return std::clamp(static_cast<int>(length / 1.5F), 6, 240); }

// The number of points grows with the larger radius: 50 gives 80, with limits of 12 and 256. The
// ellipse is rotated about its own centre before it is moved to c.
std::vector<Vec2> CirclePoints(Vec2 c, float rx, float ry, float rotation) {
  const int n = std::clamp(static_cast<int>(std::max(rx, ry) * 1.6F), 12, 256);
  std::vector<Vec2> pts;
  pts.reserve(n);
  const float cr = std::cos(rotation), sr = std::sin(rotation);
  for (int i = 0; i < n; ++i) {
    const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    const float x = rx * std::cos(t), y = ry * std::sin(t);
    pts.push_back({c.x + x * cr - y * sr, c.y + x * sr + y * cr});
  }
  return pts;
}

// Separable box blur of one float plane, zero outside the image.
void BlurPlane(std::vector<float>& v, int w, int h, int r) {
  // A running sum makes the cost independent of r. The divisor stays 2r + 1 at the borders, so
  // missing neighbours count as zero and edges fade. With r = 1 the row 0, 3, 0 becomes 1, 1, 1.
  if (r <= 0) return;
  std::vector<float> line(static_cast<size_t>(std::max(w, h)));
  const float inv = 1.0F / static_cast<float>(2 * r + 1);
  for (int y = 0; y < h; ++y) {
    float acc = 0;
    for (int x = 0; x <= std::min(r, w - 1); ++x) acc += v[static_cast<size_t>(y) * w + x];
    for (int x = 0; x < w; ++x) {
      // Results go to a separate line first, since the sum still has to subtract the original
      // values it passed.
      line[x] = acc * inv;
      const int add = x + r + 1, sub = x - r;
      if (add < w) acc += v[static_cast<size_t>(y) * w + add];
      if (sub >= 0) acc -= v[static_cast<size_t>(y) * w + sub];
    }
    std::copy(line.begin(), line.begin() + w, v.begin() + static_cast<ptrdiff_t>(y) * w);
  }
  for (int x = 0; x < w; ++x) {
    float acc = 0;
    for (int y = 0; y <= std::min(r, h - 1); ++y) acc += v[static_cast<size_t>(y) * w + x];
    for (int y = 0; y < h; ++y) {
      line[y] = acc * inv;
      const int add = y + r + 1, sub = y - r;
      if (add < h) acc += v[static_cast<size_t>(add) * w + x];
      if (sub >= 0) acc -= v[static_cast<size_t>(sub) * w + x];
    }
    for (int y = 0; y < h; ++y) v[static_cast<size_t>(y) * w + x] = line[y];
  }
}

void Blur3(std::vector<float>& v, int w, int h, float radius) {
  // Three box passes come close to a Gaussian. They reach 3r pixels in total: a radius of 10 gives
  // r = 6 and a reach of 18. A radius that rounds to r = 0 leaves the plane unchanged.
  const int r = std::max(0, static_cast<int>(std::lround(radius * 0.6F)));
  for (int i = 0; i < 3; ++i) BlurPlane(v, w, h, r);
}

}  // namespace

Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
Vec2 Normalized(Vec2 v) {
  const float l = Length(v);
  // A vector too short to have a direction becomes straight up, so callers never divide by zero.
  return l > 1e-6F ? Vec2{v.x / l, v.y / l} : Vec2{0, 1};
}
Vec2 Bezier(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
  const float u = 1 - t;
  const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

// Takes 0xRRGGBB: 0xFF8000 becomes 1, 0.502, 0. The colour is not premultiplied; Fill multiplies
// by alpha when it blends.
Color Hex(uint32_t rgb, float a) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0F, static_cast<float>((rgb >> 8) & 0xFF) / 255.0F,
          static_cast<float>(rgb & 0xFF) / 255.0F, a};
}
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// f runs from -1 to 1: positive values mix towards white, negative ones towards the dark tone, and
// 0 returns the colour unchanged. Alpha is kept in both directions.
Color Shade(Color c, float f) {
  if (f >= 0) return Mix(c, Color{1, 1, 1, c.a}, f);
  // Darker tones lean slightly towards a warm plum so shadows stay soft, never grey.
  const Color deep{c.r * 0.42F + 0.10F, c.g * 0.30F + 0.02F, c.b * 0.42F + 0.10F, c.a};
  return Mix(c, deep, -f);
}
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

Affine Affine::Rotate(float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {c, s, -s, c, 0, 0};
}
Affine Affine::Inverse() const {
  const float det = a * d - b * c;
  // A transform with practically no area has no inverse; a factor of 0 then maps each point to the
  // origin instead of producing infinities.
  const float id = std::abs(det) > 1e-12F ? 1.0F / det : 0.0F;
  Affine r{d * id, -b * id, -c * id, a * id, 0, 0};
  // The shift is chosen so that the inverse sends (e, f), the image of the origin, back to the
  // origin.
  r.e = -(r.a * e + r.c * f);
  r.f = -(r.b * e + r.d * f);
  return r;
}
float Affine::MeanScale() const { return std::sqrt(std::abs(a * d - b * c)); }
// The product applies r first and then l, so chains are read from right to left.
Affine operator*(const Affine& l, const Affine& r) {
  return {l.a * r.a + l.c * r.b, l.b * r.a + l.d * r.b,       l.a * r.c + l.c * r.d,
          l.b * r.c + l.d * r.d, l.a * r.e + l.c * r.f + l.e, l.b * r.e + l.d * r.f + l.f};
}

// ---- Path ----

Path& Path::MoveTo(Vec2 p) {
  contours_.push_back({p});
  return *this;
}
Path& Path::LineTo(Vec2 p) {
  // A line without a preceding MoveTo starts a contour at p. The curve methods do not do this:
  // they read the last point, so one must exist.
  if (contours_.empty()) contours_.emplace_back();
  contours_.back().push_back(p);
  return *this;
}
Path& Path::QuadTo(Vec2 c, Vec2 p) {
  const Vec2 s = contours_.back().back();
  // The same curve as a cubic: both control points lie two thirds of the way from an end point to
  // c.
  return CubicTo(s + (c - s) * (2.0F / 3.0F), p + (c - p) * (2.0F / 3.0F), p);
}
Path& Path::CubicTo(Vec2 c1, Vec2 c2, Vec2 p) {
  const Vec2 s = contours_.back().back();
  // The control polygon is never shorter than the curve, so this does not underestimate the
  // segments. Length is in path units, before the canvas transform, so a path drawn strongly
  // enlarged can show its facets.
  const int n = SegmentsFor(Length(c1 - s) + Length(c2 - c1) + Length(p - c2));
  for (int i = 1; i <= n; ++i) contours_.back().push_back(Bezier(s, c1, c2, p, static_cast<float>(i) / n));
  return *this;
}
Path& Path::Close() { return *this; }  // contours are always closed when filled
Path& Path::Add(const Path& other) {
  contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
  return *this;
}

Path Path::Circle(Vec2 c, float r) { return Ellipse(c, r, r); }
Path Path::Ellipse(Vec2 c, float rx, float ry, float rotation) {
  Path p;
  p.contours_.push_back(CirclePoints(c, rx, ry, rotation));
  return p;
}
Path Path::RoundRect(float x0, float y0, float x1, float y1, float r) {
  // Limits the radius to half the shorter side, so a large value gives a capsule or circle instead
  // of crossing arcs. Expects x0 <= x1 and y0 <= y1.
  r = std::min({r, (x1 - x0) * 0.5F, (y1 - y0) * 0.5F});
  std::vector<Vec2> pts;
  const int n = std::clamp(static_cast<int>(r * 0.6F), 3, 48);
  // Counter-clockwise from the lower right, matching the quarter turns below: corner 0 covers -90
  // to 0 degrees. The straight sides come from joining the end of one arc to the start of the
  // next.
  const Vec2 centres[4] = {{x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}};
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i <= n; ++i) {
      const float t = (static_cast<float>(k) - 1.0F + static_cast<float>(i) / n) * kPi * 0.5F;
      pts.push_back({centres[k].x + r * std::cos(t), centres[k].y + r * std::sin(t)});
    }
  }
  Path p;
  p.contours_.push_back(std::move(pts));
  return p;
}
Path Path::Polygon(std::initializer_list<Vec2> pts) { return Polygon(std::vector<Vec2>(pts)); }
Path Path::Polygon(const std::vector<Vec2>& pts) {
  Path p;
  p.contours_.push_back(pts);
  return p;
}

// Builds the line from a quad per segment and discs at ends and bends, which overlap in one path.
// It must be filled with the non-zero rule; even-odd would cut out the overlaps. widths needs at
// least one entry, and points beyond its end use the last one.
Path Path::Stroke(const std::vector<Vec2>& pts, const std::vector<float>& widths) {
  Path out;
  if (pts.empty()) return out;
  auto disc = [&](Vec2 c, float w) {
    if (w <= 0.05F) return;
    auto d = CirclePoints(c, w * 0.5F, w * 0.5F, 0);
    out.contours_.push_back(std::move(d));
  };
  for (size_t i = 0; i < pts.size(); ++i) {
    const float wi = widths[std::min(i, widths.size() - 1)];
    // Discs at the ends and wherever the direction turns; straight runs need none.
    bool needDisc = i == 0 || i + 1 == pts.size();
    if (!needDisc) {
      const Vec2 a = Normalized(pts[i] - pts[i - 1]), b = Normalized(pts[i + 1] - pts[i]);
      // The dot product of unit directions is the cosine of the turn; below 0.9995 means a bend of
      // more than about 1.8 degrees.
      needDisc = a.x * b.x + a.y * b.y < 0.9995F;
    }
    if (needDisc) disc(pts[i], wi);
    if (i + 1 < pts.size()) {
      const float wj = widths[std::min(i + 1, widths.size() - 1)];
      const Vec2 p = pts[i], q = pts[i + 1];
      // Coinciding points have no direction, so they get no quad.
      if (Length(q - p) < 1e-4F) continue;
      const Vec2 d = Normalized(q - p);
      // The normal to the left of the direction. Using wi at one end and wj at the other tapers
      // the segment.
      const Vec2 n{-d.y, d.x};
      std::vector<Vec2> quad{p + n * (wi * 0.5F), q + n * (wj * 0.5F), q - n * (wj * 0.5F), p - n * (wi * 0.5F)};
      MakeCcw(quad);
      out.contours_.push_back(std::move(quad));
    }
  }
  for (auto& c : out.contours_) MakeCcw(c);
  return out;
}
Path Path::Stroke(const std::vector<Vec2>& pts, float width) { return Stroke(pts, std::vector<float>{width}); }

// Returns n + 1 points including both ends; n must be at least 1.
std::vector<Vec2> SampleBezier(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int n) {
  std::vector<Vec2> pts;
  pts.reserve(n + 1);
  for (int i = 0; i <= n; ++i) pts.push_back(Bezier(p0, p1, p2, p3, static_cast<float>(i) / n));
  return pts;
}

Path Path::Curve(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float w0, float w1) {
  // About half the usual segments plus 4: a control polygon of length 60 gives 40 / 2 + 4 = 24.
  const int n = SegmentsFor(Length(p1 - p0) + Length(p2 - p1) + Length(p3 - p2)) / 2 + 4;
  auto pts = SampleBezier(p0, p1, p2, p3, n);
  std::vector<float> ws;
  ws.reserve(pts.size());
  // The width changes evenly with the curve parameter, not with the distance along the curve.
  for (size_t i = 0; i < pts.size(); ++i) ws.push_back(w0 + (w1 - w0) * static_cast<float>(i) / n);
  return Stroke(pts, ws);
}

Path Path::Outline(float width) const {
  Path out;
  for (const auto& c : contours_) {
    if (c.size() < 2) continue;
    std::vector<Vec2> loop = c;
    // Repeating the first point closes the loop, and the discs at the two ends cover the seam. The
    // line is centred on the edge, so half its width falls outside the shape.
    loop.push_back(c.front());
    out.Add(Stroke(loop, width));
  }
  return out;
}

// ---- Paint ----

Paint::Paint(Color c) : solid_(c) {}
Paint Paint::Linear(Vec2 p0, Vec2 p1, std::vector<Stop> stops) {
  Paint p(Color{});
  p.kind_ = Kind::Linear;
  p.p0_ = p0;
  p.p1_ = p1;
  p.stops_ = std::move(stops);
  return p;
}
Paint Paint::Radial(Vec2 centre, float radius, std::vector<Stop> stops, float yScale) {
  Paint p(Color{});
  p.kind_ = Kind::Radial;
  p.p0_ = centre;
  p.radius_ = radius;
  p.yScale_ = yScale;
  p.stops_ = std::move(stops);
  return p;
}
// Stops must be in ascending t. Values outside the range take the end colours. Between stops at
// 0.2 and 0.6, t = 0.3 mixes a quarter of the second. Two inner stops with the same t make a hard
// edge.
Color Paint::Ramp(float t) const {
  if (stops_.empty()) return solid_;
  if (t <= stops_.front().t) return stops_.front().color;
  for (size_t i = 1; i < stops_.size(); ++i) {
    if (t <= stops_[i].t) {
      const float span = stops_[i].t - stops_[i - 1].t;
      return Mix(stops_[i - 1].color, stops_[i].color, span > 0 ? (t - stops_[i - 1].t) / span : 1.0F);
    }
  }
  return stops_.back().color;
}
Color Paint::At(Vec2 p) const {
  switch (kind_) {
    case Kind::Solid:
      return solid_;
    case Kind::Linear: {
      const Vec2 d = p1_ - p0_;
      const float len2 = d.x * d.x + d.y * d.y;
      // Projects the point onto the line, 0 at p0_ and 1 at p1_, so colour is constant across it.
      // Coinciding ends give the first stop.
      const float t = len2 > 0 ? ((p.x - p0_.x) * d.x + (p.y - p0_.y) * d.y) / len2 : 0;
      return Ramp(t);
    }
    case Kind::Radial: {
      // Dividing y stretches the distance, so a yScale_ of 0.5 makes the rings half as tall as
      // wide. Neither yScale_ nor radius_ may be 0.
      const Vec2 d{p.x - p0_.x, (p.y - p0_.y) / yScale_};
      return Ramp(Length(d) / radius_);
    }
  }
  return solid_;
}

// ---- Canvas ----

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0.0F), dx0_(w), dy0_(h) {}

void Canvas::Clear() {
  std::fill(px_.begin(), px_.end(), 0.0F);
  // An inverted rectangle, start at the far edge and end at 0, means nothing is touched, and the
  // first Touch takes over its box as given.
  dx0_ = w_;
  dy0_ = h_;
  dx1_ = dy1_ = 0;
}

// The rectangle only grows, clamped to the canvas, until Clear resets it. It is a bound, so it may
// include pixels that are still empty.
void Canvas::Touch(int x0, int y0, int x1, int y1) {
  dx0_ = std::max(0, std::min(dx0_, x0));
  dy0_ = std::max(0, std::min(dy0_, y0));
  dx1_ = std::min(w_, std::max(dx1_, x1));
  dy1_ = std::min(h_, std::max(dy1_, y1));
}

// Saves the transform only, not the pixels. The transform affects Fill; DrawImage uses just the
// matrix it is given, and the layer methods work in plain pixels.
void Canvas::Save() { stack_.push_back(ctm_); }
void Canvas::Restore() {
  if (stack_.empty()) return;
  ctm_ = stack_.back();
  stack_.pop_back();
}
// The new matrix goes on the right, so it acts in the current local coordinates, before the
// transforms already set.
void Canvas::Transform(const Affine& m) { ctm_ = ctm_ * m; }

namespace {
// A non-horizontal side stored with its lower end first: x0 belongs to y0, and y0 < y1. dir keeps
// the original direction, +1 for upwards, for the winding count.
struct Edge {
  float x0, y0, y1, dxdy;
  int dir;
};
}  // namespace

void Canvas::Fill(const Path& path, const Paint& paint, float opacity, Blend blend, bool evenOdd) {
  std::vector<Edge> edges;
  float minx = 1e30F, maxx = -1e30F, miny = 1e30F, maxy = -1e30F;
  for (const auto& c : path.Contours()) {
    const size_t n = c.size();
    if (n < 3) continue;
    // Starting from the last point adds the closing side, so contours need not repeat their first
    // point.
    Vec2 prev = ctm_.Apply(c[n - 1]);
    for (size_t i = 0; i < n; ++i) {
      const Vec2 cur = ctm_.Apply(c[i]);
      minx = std::min(minx, cur.x);
      maxx = std::max(maxx, cur.x);
      miny = std::min(miny, cur.y);
      maxy = std::max(maxy, cur.y);
      // Horizontal sides never cross a scanline and would divide by zero in the slope.
      if (prev.y != cur.y) {
        const bool up = cur.y > prev.y;
        const Vec2 a = up ? prev : cur, b = up ? cur : prev;
        edges.push_back({a.x, a.y, b.y, (b.x - a.x) / (b.y - a.y), up ? 1 : -1});
      }
      prev = cur;
    }
  }
  if (edges.empty()) return;
  const int x0 = std::max(0, static_cast<int>(std::floor(minx)));
  const int x1 = std::min(w_, static_cast<int>(std::ceil(maxx)) + 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(miny)));
  const int y1 = std::min(h_, static_cast<int>(std::ceil(maxy)) + 1);
  if (x0 >= x1 || y0 >= y1) return;
  // Atop and Erase never raise alpha, so they cannot extend the touched area.
  if (blend == Blend::Over) Touch(x0, y0, x1, y1);
  // Sorting by lower end lets the sweep add edges with one advancing index instead of searching
  // them for each scanline.
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

  const Affine inv = ctm_.Inverse();
  // partial holds coverage of single pixels, diff the starts and ends of fully covered runs. A
  // span ending at the right border writes diff[w_], hence the extra room.
  std::vector<float> partial(static_cast<size_t>(w_) + 2), diff(static_cast<size_t>(w_) + 2);
  std::vector<int> active;
  std::vector<std::pair<float, int>> xs;
  size_t next = 0;
  const float ws = 1.0F / kSubScanlines;
  for (int y = y0; y < y1; ++y) {
    int spanMin = w_, spanMax = -1;
    for (int s = 0; s < kSubScanlines; ++s) {
      // Samples at the middle of the sub-scanline. An edge counts from y0 inclusive to y1
      // exclusive, so a vertex shared by two stacked edges is counted once.
      const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5F) * ws;
      while (next < edges.size() && edges[next].y0 <= sy) active.push_back(static_cast<int>(next++));
      xs.clear();
      for (size_t k = 0; k < active.size();) {
        const Edge& e = edges[active[k]];
        if (e.y1 <= sy) {
          // Fills the gap with the last entry and keeps k, so that the moved edge is examined too.
          // The order of active does not matter because the crossings are sorted.
          active[k] = active.back();
          active.pop_back();
          continue;
        }
        if (e.y0 <= sy) xs.emplace_back(e.x0 + (sy - e.y0) * e.dxdy, e.dir);
        ++k;
      }
      if (xs.size() < 2) continue;
      std::sort(xs.begin(), xs.end());
      int wind = 0;
      float start = 0;
      for (const auto& [x, dir] : xs) {
        const bool wasIn = evenOdd ? (wind & 1) != 0 : wind != 0;
        wind += dir;
        const bool isIn = evenOdd ? (wind & 1) != 0 : wind != 0;
        if (!wasIn && isIn) start = x;
        if (wasIn && !isIn) {
          const float xa = std::clamp(start, 0.0F, static_cast<float>(w_));
          const float xb = std::clamp(x, 0.0F, static_cast<float>(w_));
          if (xb <= xa) continue;
          const int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
          spanMin = std::min(spanMin, ia);
          spanMax = std::max(spanMax, std::min(ib, w_ - 1));
          if (ia == ib) {
            partial[ia] += (xb - xa) * ws;
          } else {
            // A span from 2.25 to 5.5 adds 0.75 to pixel 2 and 0.5 to pixel 5, each times ws,
            // while diff opens a full run at 3 and closes it at 5.
            partial[ia] += (static_cast<float>(ia + 1) - xa) * ws;
            if (ib < w_) partial[ib] += (xb - static_cast<float>(ib)) * ws;
            diff[ia + 1] += ws;
            diff[ib] -= ws;
          }
        }
      }
    }
    if (spanMax < spanMin) continue;
    float run = 0;
    // Runs one past the last pixel to reach the closing diff entry. Both arrays are zeroed as they
    // are read, which the next row relies on.
    for (int x = spanMin; x <= spanMax + 1 && x <= w_; ++x) {
      run += diff[x];
      const float cov = std::min(1.0F, partial[x] + run);
      partial[x] = 0;
      diff[x] = 0;
      if (x >= w_ || cov <= 0.0005F) continue;
      // Takes the pixel's centre back into path space, so gradients move and scale with the shape.
      const Color c = paint.At(inv.Apply({static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F}));
      const float sa = c.a * cov * opacity;
      if (sa <= 0) continue;
      float* d = Px(x, y);
      // Over adds colour and alpha. Atop weights the colour by the alpha already there and leaves
      // alpha alone, so it paints only inside existing shapes. Erase scales all four channels to
      // keep them premultiplied.
      switch (blend) {
        case Blend::Over:
          d[0] = c.r * sa + d[0] * (1 - sa);
          d[1] = c.g * sa + d[1] * (1 - sa);
          d[2] = c.b * sa + d[2] * (1 - sa);
          d[3] = sa + d[3] * (1 - sa);
          break;
        case Blend::Atop:
          d[0] = c.r * sa * d[3] + d[0] * (1 - sa);
          d[1] = c.g * sa * d[3] + d[1] * (1 - sa);
          d[2] = c.b * sa * d[3] + d[2] * (1 - sa);
          break;
        case Blend::Erase:
          for (int k = 0; k < 4; ++k) d[k] *= (1 - sa);
          break;
      }
    }
  }
}

void Canvas::FillOutlined(const Path& path, const Paint& paint, Color outline, float width) {
  // The outline comes second and covers the fill's edge with the inner half of its width.
  Fill(path, paint);
  Fill(path.Outline(width), outline);
}

void Canvas::DrawLayer(const Canvas& layer, float opacity, Blend blend) {
  // Pixels line up one to one from the bottom-left corner, and only the layer's touched rectangle
  // is read. Alpha written through Px without Touch would be missed here.
  const int w = std::min(w_, layer.dx1_), h = std::min(h_, layer.dy1_);
  if (blend == Blend::Over) Touch(layer.dx0_, layer.dy0_, w, h);
  for (int y = layer.dy0_; y < h; ++y) {
    for (int x = layer.dx0_; x < w; ++x) {
      const float* s = layer.Px(x, y);
      const float sa = s[3] * opacity;
      if (sa <= 0) continue;
      float* d = Px(x, y);
      if (blend == Blend::Over) {
        // The source is already multiplied by its alpha, so only the opacity is applied to its
        // colour.
        for (int k = 0; k < 3; ++k) d[k] = s[k] * opacity + d[k] * (1 - sa);
        d[3] = sa + d[3] * (1 - sa);
      } else if (blend == Blend::Atop) {
        for (int k = 0; k < 3; ++k) d[k] = s[k] * opacity * d[3] + d[k] * (1 - sa);
      } else {
        for (int k = 0; k < 4; ++k) d[k] *= (1 - sa);
      }
    }
  }
}

// Draws just the shadow, so the layer itself has to be drawn afterwards to appear on top. The
// offset is rounded to whole pixels.
void Canvas::DrawShadow(const Canvas& layer, float dx, float dy, float blur, Color color) {
  // Work on the layer's touched area grown by the offset and blur reach.
  const int ox = static_cast<int>(std::lround(dx)), oy = static_cast<int>(std::lround(dy));
  // Must be at least as far as Blur3 spreads, or the shadow would end in a hard edge. A blur of 10
  // spreads 18 pixels and gets 22.
  const int reach = static_cast<int>(std::ceil(blur * 2)) + 2;
  const int bx0 = std::max(0, std::min(layer.dx0_, layer.dx0_ + ox) - reach);
  const int by0 = std::max(0, std::min(layer.dy0_, layer.dy0_ + oy) - reach);
  const int bx1 = std::min(std::min(w_, layer.w_), std::max(layer.dx1_, layer.dx1_ + ox) + reach);
  const int by1 = std::min(std::min(h_, layer.h_), std::max(layer.dy1_, layer.dy1_ + oy) + reach);
  if (bx0 >= bx1 || by0 >= by1) return;
  const int w = bx1 - bx0, h = by1 - by0;
  std::vector<float> a(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int sx = bx0 + x - ox, sy = by0 + y - oy;
      a[static_cast<size_t>(y) * w + x] =
          (sx >= 0 && sy >= 0 && sx < layer.w_ && sy < layer.h_) ? layer.Px(sx, sy)[3] : 0.0F;
    }
  }
  Blur3(a, w, h, blur);
  Touch(bx0, by0, bx1, by1);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float sa = a[static_cast<size_t>(y) * w + x] * color.a;
      if (sa <= 0) continue;
      float* d = Px(bx0 + x, by0 + y);
      d[0] = color.r * sa + d[0] * (1 - sa);
      d[1] = color.g * sa + d[1] * (1 - sa);
      d[2] = color.b * sa + d[2] * (1 - sa);
      d[3] = sa + d[3] * (1 - sa);
    }
  }
}

// Widens the layer's shape by giving each pixel the highest alpha found within the radius. It
// fills the inside as well, so the layer must be drawn over it to leave only a rim.
void Canvas::DrawSilhouette(const Canvas& layer, float radius, Color color) {
  std::vector<std::pair<int, int>> offs;
  const int r = static_cast<int>(std::ceil(radius));
  const int bx0 = std::max(0, layer.dx0_ - r), by0 = std::max(0, layer.dy0_ - r);
  const int bx1 = std::min(std::min(w_, layer.w_), layer.dx1_ + r),
            by1 = std::min(std::min(h_, layer.h_), layer.dy1_ + r);
  if (bx0 >= bx1 || by0 >= by1) return;
  const int w = layer.w_, h = layer.h_;
  Touch(bx0, by0, bx1, by1);
  for (int j = -r; j <= r; ++j) {
    for (int i = -r; i <= r; ++i)
      if (static_cast<float>(i * i + j * j) <= radius * radius + 0.25F) offs.emplace_back(i, j);
  }
  const int aw = bx1 - bx0;
  std::vector<float> a(static_cast<size_t>(aw) * (by1 - by0));
  for (int y = by0; y < by1; ++y) {
    for (int x = bx0; x < bx1; ++x) {
      float m = 0;
      for (const auto& [i, j] : offs) {
        const int sx = x + i, sy = y + j;
        if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
        m = std::max(m, layer.Px(sx, sy)[3]);
        // Full alpha cannot be exceeded, so the search stops early inside solid areas.
        if (m >= 1.0F) break;
      }
      a[static_cast<size_t>(y - by0) * aw + (x - bx0)] = m;
    }
  }
  for (int y = by0; y < by1; ++y) {
    for (int x = bx0; x < bx1; ++x) {
      const float sa = a[static_cast<size_t>(y - by0) * aw + (x - bx0)] * color.a;
      if (sa <= 0) continue;
      float* d = Px(x, y);
      d[0] = color.r * sa + d[0] * (1 - sa);
      d[1] = color.g * sa + d[1] * (1 - sa);
      d[2] = color.b * sa + d[2] * (1 - sa);
      d[3] = sa + d[3] * (1 - sa);
    }
  }
}

void Canvas::DrawImage(const Canvas& img, const Affine& m, float opacity) {
  // With a rotation any corner can be the outermost, so all four decide the area to visit.
  const Vec2 corners[4] = {m.Apply({0, 0}), m.Apply({static_cast<float>(img.w_), 0}),
                           m.Apply({0, static_cast<float>(img.h_)}),
                           m.Apply({static_cast<float>(img.w_), static_cast<float>(img.h_)})};
  float minx = 1e30F, maxx = -1e30F, miny = 1e30F, maxy = -1e30F;
  for (const Vec2& c : corners) {
    minx = std::min(minx, c.x);
    maxx = std::max(maxx, c.x);
    miny = std::min(miny, c.y);
    maxy = std::max(maxy, c.y);
  }
  const int x0 = std::max(0, static_cast<int>(std::floor(minx))), x1 = std::min(w_, static_cast<int>(std::ceil(maxx)));
  const int y0 = std::max(0, static_cast<int>(std::floor(miny))), y1 = std::min(h_, static_cast<int>(std::ceil(maxy)));
  if (x0 >= x1 || y0 >= y1) return;
  Touch(x0, y0, x1, y1);
  const Affine inv = m.Inverse();
  // Shrinking by more than half: sample a few points per pixel so it does not shimmer.
  const float shrink = 1.0F / std::max(1e-6F, m.MeanScale());
  // Supersampling starts when the scale falls below two thirds. A scale of 0.5 takes 2 x 2 samples
  // per pixel, and anything under a third takes 4 x 4, the limit.
  const int ss = shrink > 1.5F ? std::min(4, static_cast<int>(std::ceil(shrink))) : 1;
  auto sample = [&](float sx, float sy, float* out) {
    // Pixel centres lie at half positions, so the shift makes an unscaled copy hit each source
    // pixel exactly. Neighbours outside the image count as transparent, which softens its border.
    sx -= 0.5F;
    sy -= 0.5F;
    const int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
    const float fx = sx - static_cast<float>(ix), fy = sy - static_cast<float>(iy);
    for (int k = 0; k < 4; ++k) out[k] = 0;
    for (int j = 0; j < 2; ++j) {
      for (int i = 0; i < 2; ++i) {
        const int px = ix + i, py = iy + j;
        if (px < 0 || py < 0 || px >= img.w_ || py >= img.h_) continue;
        const float wgt = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
        const float* s = img.Px(px, py);
        for (int k = 0; k < 4; ++k) out[k] += s[k] * wgt;
      }
    }
  };
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (int j = 0; j < ss; ++j) {
        for (int i = 0; i < ss; ++i) {
          const Vec2 p = inv.Apply({static_cast<float>(x) + (static_cast<float>(i) + 0.5F) / static_cast<float>(ss),
                                    static_cast<float>(y) + (static_cast<float>(j) + 0.5F) / static_cast<float>(ss)});
          float s[4];
          sample(p.x, p.y, s);
          for (int k = 0; k < 4; ++k) acc[k] += s[k];
        }
      }
      // Averages the samples and applies the opacity in one factor. Averaging premultiplied values
      // keeps transparent pixels from tinting the edges.
      const float norm = opacity / static_cast<float>(ss * ss);
      const float sa = acc[3] * norm;
      if (sa <= 0) continue;
      float* d = Px(x, y);
      for (int k = 0; k < 3; ++k) d[k] = acc[k] * norm + d[k] * (1 - sa);
      d[3] = sa + d[3] * (1 - sa);
    }
  }
}

void Canvas::BoxBlur(float radius) {
  // A blur can carry colour beyond the old rectangle, so the whole canvas is marked as touched.
  Touch(0, 0, w_, h_);
  std::vector<float> plane(static_cast<size_t>(w_) * h_);
  for (int k = 0; k < 4; ++k) {
    for (size_t i = 0; i < plane.size(); ++i) plane[i] = px_[i * 4 + k];
    Blur3(plane, w_, h_, radius);
    for (size_t i = 0; i < plane.size(); ++i) px_[i * 4 + k] = plane[i];
  }
}

std::vector<uint8_t> Canvas::ToRGBA8() const {
  std::vector<uint8_t> out(static_cast<size_t>(w_) * h_ * 4);
  auto q = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0F, 1.0F) * 255.0F)); };
  for (int y = 0; y < h_; ++y) {
    // Row 0 of the canvas is the bottom, so it goes into the last output row.
    uint8_t* row = &out[static_cast<size_t>(h_ - 1 - y) * w_ * 4];
    for (int x = 0; x < w_; ++x) {
      const float* p = Px(x, y);
      const float a = std::clamp(p[3], 0.0F, 1.0F);
      const uint8_t qa = q(a);
      // Alpha that rounds to 0 writes a fully clear pixel, which also avoids dividing by zero
      // below.
      if (qa == 0) {
        row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = row[x * 4 + 3] = 0;
        continue;
      }
      // Undoes the premultiplication: 0.25 at alpha 0.5 is a colour of 0.5, stored as 128.
      row[x * 4 + 0] = q(p[0] / a);
      row[x * 4 + 1] = q(p[1] / a);
      row[x * 4 + 2] = q(p[2] / a);
      row[x * 4 + 3] = qa;
    }
  }
  return out;
}

// Finds the box of pixels with alpha above 1/255 by scanning the whole canvas, independent of the
// touched rectangle. x1 and y1 are exclusive, and y counts from the bottom.
void Canvas::OpaqueBounds(int& x0, int& y0, int& x1, int& y1) const {
  x0 = w_;
  y0 = h_;
  x1 = 0;
  y1 = 0;
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      if (Px(x, y)[3] > 1.0F / 255.0F) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x + 1);
        y1 = std::max(y1, y + 1);
      }
    }
  }
  // Nothing visible gives an empty box at 0, 0 instead of the inverted start values.
  if (x1 == 0) x0 = y0 = 0;
}

}  // namespace art
