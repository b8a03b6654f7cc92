#pragma once
// Decodes album photos off the main loop, one file after another, each scaled down to
// fit a box (or at full size). A full-screen PNG takes tens of milliseconds to decode,
// so twelve of them on the main loop would stall the selection screen for frames; the
// main loop only polls Take() once a frame and gets the pictures finished since.
//
// Memory stays bounded: a file is read whole only once its size and its header show that
// it can be a photo, one full-size picture is decoded at a time (into a scratch
// texture released once the batch is done) and only the scaled copies are kept. Every
// texture is made and released on the main loop (the render back-ends free their
// uploads there); the worker only fills them.
//
// Where the game has no threads (a browser page), Take decodes on the main loop: one
// photo a call, and more while the call has taken less than kMainLoopBudgetSeconds.

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/render/Texture.h"

class AlbumLoader {
 public:
  // The largest picture decoded, in pixels: a photo of the largest screen the game runs
  // on (8192 x 8192, what the renderer decodes at all). Beyond it a file is refused from
  // its header rather than held in memory whole.
  static constexpr long long kMaxPixels = eng::kMaxImagePixels;
  // The largest file read, in bytes: a photo of kMaxPixels at 4 bytes a pixel (the
  // game's photos are RGB, a few RGBA) that did not compress at all takes a filter byte
  // a row and about 0.2 % more in chunk and block headers; a sixty-fourth more and a
  // megabyte of other chunks hold any photo of any screen the game supports. A longer
  // file is refused from its size, unread.
  static constexpr long long kMaxFileBytes = kMaxPixels * 4 + kMaxPixels * 4 / 64 + (1LL << 20);
  // Without threads: the decoding a frame's Take may do beyond its first photo (a
  // screen-sized PNG takes tens of milliseconds, a thumbnail of a small one far less).
  static constexpr double kMainLoopBudgetSeconds = 0.006;

  struct Picture {
    std::size_t index = 0;    // its place in the list given to Start
    std::string path;         // the file
    eng::TextureRef texture;  // null when the file could not be read as a picture
    std::string error;        // why not (empty when read)
  };

  AlbumLoader() = default;
  ~AlbumLoader();  // stops after the current file and waits for it
  AlbumLoader(const AlbumLoader&) = delete;
  AlbumLoader& operator=(const AlbumLoader&) = delete;

  // Starts decoding `paths` in order, each fitted into maxWidth x maxHeight pixels
  // keeping its proportions (never enlarged; 0 x 0: full size). False while a batch is
  // still running or untaken.
  bool Start(std::vector<std::string> paths, int maxWidth, int maxHeight);
  // The pictures finished since the last call, in order (without threads: decoded in
  // this call). Once the whole batch has been taken the loader is free for another.
  std::vector<Picture> Take();
  // Stops after the current file and waits; what was not taken is dropped.
  void Cancel();
  [[nodiscard]] bool Busy() const { return !items_.empty(); }

  // One picture: PNG bytes decoded (through `scratch` when scaling) into `out`, fitted
  // as Start says. Touches only the two textures; false with the reason in `error`.
  static bool Decode(std::string_view bytes, int maxWidth, int maxHeight, eng::Texture& scratch, eng::Texture& out,
                     std::string* error);
  // The bytes of the file at `path`, read whole only once its size and its PNG header
  // show that it can be a photo; nullopt with the reason in `error`.
  static std::optional<std::string> Read(const std::string& path, std::string* error);

 private:
  void Join();
  // Reads and decodes items_[i] (the worker's step).
  void Load(std::size_t i);

  std::vector<Picture> items_;  // fixed while the worker runs
  eng::TextureRef scratch_;
  int maxWidth_ = 0;
  int maxHeight_ = 0;
  std::size_t taken_ = 0;
  std::atomic<std::size_t> done_{0};  // items_[0, done_) are finished (release / acquire)
  std::atomic<bool> cancel_{false};
  bool onMainLoop_ = false;  // started without threads: Take decodes
  std::thread thread_;
};
