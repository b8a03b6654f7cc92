#pragma once
// Writes one photo off the main loop: creates the folder, encodes the picture as PNG,
// writes it atomically (a temporary file in the same folder, then a rename, so the
// previous photo survives any failure) and adds the same PNG to the album when asked
// (AlbumWriter; only once the photo is written, and its failure leaves the photo as it
// is). A 1080p encode takes longer than several frames; the main loop only polls
// Finished() and takes the result. The picture is shown from memory meanwhile: nothing
// on screen waits for the file.
//
// One write at a time. The picture is only read while the write runs (the renderer may
// draw it at the same time), and the writer keeps its own reference until the result
// is taken, so the worker never drops the last reference to a texture (the render
// back-ends free their uploads on the main loop). Where the game has no threads (a
// browser page), Start does the whole write at once on the main loop, and Finished
// holds as it returns.

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "platform/render/Texture.h"

class PhotoWriter {
 public:
  struct Result {
    bool written = false;       // the new photo is on disk at `path`
    std::string path;           // the photo file
    std::string error;          // why nothing was written (empty when written)
    eng::TextureRef picture;    // the picture that was written
    bool albumWritten = false;  // the photo is also the album's newest entry
    std::string albumPath;      // that entry (empty when no album was asked for or the photo failed)
    std::string albumError;     // why it is not in the album, or what the album could not remove
  };

  PhotoWriter() = default;
  ~PhotoWriter();  // waits for a running write
  PhotoWriter(const PhotoWriter&) = delete;
  PhotoWriter& operator=(const PhotoWriter&) = delete;

  // Starts writing `picture` to `path` inside `folder`, and into the album in
  // `albumFolder` unless it is empty. False while another write runs or when there is
  // no picture. Nothing may change the picture's pixels until the result is taken.
  bool Start(eng::TextureRef picture, std::string folder, std::string path, std::string albumFolder = {});
  // A write was started and its result has not been taken.
  [[nodiscard]] bool Busy() const { return busy_; }
  // The started write has finished (poll from the main loop).
  [[nodiscard]] bool Finished() const { return finished_.load(std::memory_order_acquire); }
  // Waits for the write and hands over its result; the writer is free again.
  Result Take();

  // For tests: runs on the worker before each write, as long as it likes (a slow
  // device's encode, held until the test lets it go). Empty: none.
  static void SetBeforeWriteForTests(std::function<void()> hook);

 private:
  // The worker's part.
  static void Write(const eng::Texture& picture, const std::string& folder, const std::string& albumFolder,
                    Result& out);
  // The work of a write, on the worker or (without threads) in Start.
  void Work(const std::string& folder, const std::string& albumFolder, bool onWorker);

  std::thread thread_;
  bool busy_ = false;  // main loop only
  std::atomic<bool> finished_{false};
  Result result_;
};
