#pragma once
// Internal to the render folder: the game's art held smaller than its own pixels, on a
// screen smaller than the 1920 x 1080 one it is made for. The render back-end makes such
// copies at a first draw; the start-up's first art is made so on its decode's thread.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace eng {

// The scale of its own size the game's art is held at, at the least, on a screen of
// this size: the screen's of the reference screen, at most 1.
float ReferenceArtScale(int screenWidth, int screenHeight);
// A side of `side` pixels held at `scale` (below 1).
int HeldArtSide(int side, float scale);

// An area-averaged downscale of RGBA rows to ARGB8888 rows, colours weighted by their
// alpha (a transparent pixel's colour does not bleed into its neighbours'), one output
// row at a time. Weights are in 256ths on each axis.
class Downscaler {
 public:
  Downscaler(int sourceW, int sourceH, int outW, int outH);

  // Output row `oy` of the picture `rgba` (rows of sourceW * 4 bytes) into `out`.
  void Row(const std::uint8_t* rgba, int oy, std::uint32_t* out) {
    RowFrom([rgba, this](int at) { return rgba + static_cast<std::ptrdiff_t>(at) * w_ * 4; }, oy, out);
  }
  // The same with the source rows from `rowAt(y)`, for a picture not all in memory at
  // once: output rows are asked for in order, and each reads source rows from
  // FirstSourceRow(oy) to LastSourceRow(oy), never more than MostSourceRows() at once.
  template <class RowAt>
  void RowFrom(const RowAt& rowAt, int oy, std::uint32_t* out) {
    std::fill(sum_.begin(), sum_.end(), 0U);
    for (const Tap& t : ys_[static_cast<std::size_t>(oy)]) {
      Line(rowAt(t.at), t.at);
      for (std::size_t i = 0; i < sum_.size(); ++i) sum_[i] += std::uint64_t{line_[i]} * t.weight;
    }
    Finish(out);
  }
  [[nodiscard]] int FirstSourceRow(int oy) const { return ys_[static_cast<std::size_t>(oy)].front().at; }
  [[nodiscard]] int LastSourceRow(int oy) const { return ys_[static_cast<std::size_t>(oy)].back().at; }
  [[nodiscard]] int MostSourceRows() const;

 private:
  struct Tap {
    int at;
    std::uint32_t weight;  // 256ths of the output pixel
  };
  using Axis = std::vector<std::vector<Tap>>;  // by output index

  static Axis Spans(int source, int out);
  void Line(const std::uint8_t* row, int at);
  void Finish(std::uint32_t* out) const;

  int w_;
  int ow_;
  Axis xs_;
  Axis ys_;
  std::vector<std::uint32_t> line_;
  std::vector<std::uint64_t> sum_;
  int lineOf_ = -1;
};

// The bounds of the pixels of alpha above 0, gathered row by row as an upload
// converts them; empty when there are none.
struct VisibleBounds {
  int x0 = std::numeric_limits<int>::max();
  int x1 = 0;
  int y0 = -1;
  int y1 = 0;
  // A row of `w` RGBA pixels at `y`, some of alpha above 0. Only the columns outside
  // the bounds so far are looked at.
  void AddRow(const std::uint8_t* row, int w, int y);
  // The same for a row of ARGB pixels.
  void AddArgbRow(const std::uint32_t* row, int w, int y);
  [[nodiscard]] RectInt rect() const { return y0 < 0 ? RectInt{} : RectInt{x0, y0, x1 - x0, y1 - y0}; }
};

// ARGB rows made smaller, ready to upload, with what the back-end keeps of them.
struct HeldArt {
  std::vector<std::uint32_t> argb;
  int width = 0;
  int height = 0;
  bool opaque = false;
  RectInt visible;
};
// A row of `w` ARGB pixels at `y` into `seen`; the row's least alpha.
std::uint8_t ArgbRowCoverage(const std::uint32_t* row, int w, int y, VisibleBounds& seen);
// Whether every pixel of these ARGB rows is opaque, and the bounds of those of alpha above 0.
void Coverage(HeldArt& art);

// The copy of the art file `path` at `width` x `height` made ahead by its decode
// (PrefetchArt with a scale below 1), taken once; null when there is none of that size
// (the decode is let go of then, and the file is read at the texture's first need).
std::shared_ptr<HeldArt> TakeHeldArt(const std::string& path, int width, int height);

}  // namespace eng
