/*
 * Runs one photo write on a worker thread, with the joinable thread itself as the busy mark. Start
 * fills the members and launches Write; until Take joins, result_ and decoded_ belong to the
 * worker.
 */
#include "salon/PhotoWriter.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/engine/Files.h"

PhotoWriter::~PhotoWriter() {
  if (thread_.joinable()) thread_.join();
}

bool PhotoWriter::Start(eng::TextureRef pixels, std::string folder, std::string path) {
  // A finished write still counts as busy until Take joins it; assigning over a joinable
  // std::thread would terminate the program.
  if (Busy() || !pixels) return false;
  pixels_ = std::move(pixels);
  result_ = Result{};
  result_.path = std::move(path);
  // The decoder resizes it; made here so that the worker never owns a texture.
  result_.readBack = std::make_shared<eng::Texture>(1, 1);
  finished_.store(false, std::memory_order_relaxed);
  thread_ = std::thread([this, folder = std::move(folder)] {
    decoded_ = Write(*pixels_, folder, result_);
    // Release pairs with the acquire in Finished(), so whoever sees true also sees the worker's
    // results.
    finished_.store(true, std::memory_order_release);
  });
  return true;
}

PhotoWriter::Result PhotoWriter::Take() {
  if (thread_.joinable()) thread_.join();
  pixels_.reset();
  // A photo can be saved yet fail to decode: written stays true while readBack becomes null, so
  // callers check both.
  if (!decoded_) result_.readBack.reset();
  finished_.store(false, std::memory_order_relaxed);
  return std::exchange(result_, Result{});
}

bool PhotoWriter::Write(const eng::Texture& pixels, const std::string& folder, Result& out) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);  // nothing to do when it exists
  std::error_code isDirError;
  if (!std::filesystem::is_directory(folder, isDirError)) {
    out.error = "cannot create the folder '" + folder + "'" + (ec ? ": " + ec.message() : std::string());
    return false;
  }
  const std::string png = pixels.EncodeToPNG();
  if (png.empty()) {
    out.error = "the screen image could not be encoded as PNG";
    return false;
  }
  std::string why;
  if (!eng::files::WriteAtomic(out.path, png, &why)) {
    out.error = why;
    return false;
  }
  out.written = true;
  // Read the file itself back, as the final image shows what was saved.
  auto bytes = eng::files::ReadAll(out.path);
  return bytes && out.readBack->LoadImage(*bytes);
}
