#pragma once
// Writes one photo off the main loop: creates the folder, encodes the captured screen
// as PNG, writes it atomically (a temporary file in the same folder, then a rename, so
// the previous photo survives any failure) and reads the file back into a texture for
// the final image. A 1080p encode takes longer than several frames; the main loop only
// polls Finished() and takes the result.
//
// One write at a time. Every texture is created or released on the main loop's side
// (the render back-ends free their uploads there): the worker only reads the captured
// pixels and fills the texture it was handed.

#include <atomic>
#include <string>
#include <thread>

#include "platform/render/Texture.h"

class PhotoWriter {
 public:
  struct Result {
    bool written = false;      // the new photo is on disk at `path`
    std::string path;          // the photo file
    std::string error;         // why nothing was written (empty when written)
    eng::TextureRef readBack;  // the file decoded again; null when it could not be read
  };

  PhotoWriter() = default;
  ~PhotoWriter();  // waits for a running write
  PhotoWriter(const PhotoWriter&) = delete;
  PhotoWriter& operator=(const PhotoWriter&) = delete;

  // Starts writing `pixels` (not changed again until the write has finished) to `path`
  // inside `folder`. False while another write runs.
  bool Start(eng::TextureRef pixels, std::string folder, std::string path);
  // A write was started and its result has not been taken.
  [[nodiscard]] bool Busy() const { return thread_.joinable(); }
  // The started write has finished (poll from the main loop).
  [[nodiscard]] bool Finished() const { return finished_.load(std::memory_order_acquire); }
  // Waits for the write and hands over its result; the writer is free again.
  Result Take();

 private:
  // The worker's part; true when the file was written and decoded again.
  static bool Write(const eng::Texture& pixels, const std::string& folder, Result& out);

  std::thread thread_;
  std::atomic<bool> finished_{false};
  eng::TextureRef pixels_;  // kept alive (and released) on the main loop's side
  Result result_;
  bool decoded_ = false;  // written by the worker before `finished_`
};
