#pragma once
// Writes one photo off the main loop: encodes the PNG from the screen's RGB rows (or
// from a finished texture), creates the folder, writes it
// atomically (a temporary file in the same folder, then a rename, so the previous
// photo survives any failure), adds the same PNG to the album when asked (AlbumWriter;
// only once the photo is written, and its failure leaves the photo as it is) and reads
// the file back for the final image. A 1080p
// encode takes longer than several frames; the main loop only polls Finished() and
// takes the result.
//
// One write at a time. Textures made here are released on the main loop's side (the
// render back-ends free their uploads there): the worker never drops the last
// reference to one.

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/Texture.h"

class PhotoWriter {
 public:
  // What to write: the screen's RGB rows of width x height, or a finished texture.
  struct Picture {
    std::vector<std::uint8_t> rgb;
    int width = 0;
    int height = 0;
    eng::TextureRef texture;
  };
  struct Result {
    bool written = false;       // the new photo is on disk at `path`
    std::string path;           // the photo file
    std::string error;          // why nothing was written (empty when written)
    eng::TextureRef picture;    // the picture as a texture (a capture's reads its pixels from the file)
    eng::TextureRef readBack;   // the file decoded again; null when it could not be read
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
  // no picture.
  bool Start(Picture picture, std::string folder, std::string path, std::string albumFolder = {});
  // A write was started and its result has not been taken.
  [[nodiscard]] bool Busy() const { return thread_.joinable(); }
  // The started write has finished (poll from the main loop).
  [[nodiscard]] bool Finished() const { return finished_.load(std::memory_order_acquire); }
  // Waits for the write and hands over its result; the writer is free again.
  Result Take();

 private:
  // The worker's part; true when the file was written and decoded again.
  static bool Write(std::string png, const std::string& folder, const std::string& albumFolder, Result& out);

  std::thread thread_;
  std::atomic<bool> finished_{false};
  Picture picture_;
  Result result_;
  bool decoded_ = false;  // written by the worker before `finished_`
};
