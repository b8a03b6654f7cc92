#include "salon/photo/PhotoWriter.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/engine/Files.h"
#include "salon/photo/AlbumWriter.h"

PhotoWriter::~PhotoWriter() {
  if (thread_.joinable()) thread_.join();
}

bool PhotoWriter::Start(Picture picture, std::string folder, std::string path, std::string albumFolder) {
  const bool fromRows =
      !picture.texture && picture.width > 0 && picture.height > 0 &&
      picture.rgb.size() == static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3U;
  if (Busy() || (!picture.texture && !fromRows)) return false;
  picture_ = std::move(picture);
  result_ = Result{};
  result_.path = std::move(path);
  // Made here, filled by the worker: the worker then never holds a texture alone.
  result_.picture =
      picture_.texture ? picture_.texture : std::make_shared<eng::Texture>(1, 1, eng::TextureFormat::RGB24);
  result_.readBack = std::make_shared<eng::Texture>(1, 1);
  decoded_ = false;
  finished_.store(false, std::memory_order_relaxed);
  thread_ = std::thread([this, fromRows, folder = std::move(folder), albumFolder = std::move(albumFolder)] {
    if (fromRows) {
      result_.picture->Reinitialize(picture_.width, picture_.height);
      result_.picture->CopyFromRGB(picture_.rgb.data(), picture_.width * 3);
      std::vector<std::uint8_t>().swap(picture_.rgb);  // the texture has them now
    }
    decoded_ = Write(*result_.picture, fromRows, folder, albumFolder, result_);
    eng::ReleasePictureThreadState();
    finished_.store(true, std::memory_order_release);
  });
  return true;
}

PhotoWriter::Result PhotoWriter::Take() {
  if (thread_.joinable()) thread_.join();
  picture_ = Picture{};
  if (!decoded_) result_.readBack.reset();
  finished_.store(false, std::memory_order_relaxed);
  return std::exchange(result_, Result{});
}

bool PhotoWriter::Write(eng::Texture& picture, bool ours, const std::string& folder, const std::string& albumFolder,
                        Result& out) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);  // nothing to do when it exists
  std::error_code isDirError;
  if (!std::filesystem::is_directory(folder, isDirError)) {
    out.error = "cannot create the folder '" + folder + "'" + (ec ? ": " + ec.message() : std::string());
    return false;
  }
  std::string png = picture.EncodeToPNG();
  if (png.empty()) {
    out.error = "the picture could not be encoded as PNG";
    return false;
  }
  std::string why;
  if (!eng::files::WriteAtomic(out.path, png, &why)) {
    out.error = why;
    return false;
  }
  out.written = true;
  if (ours) {
    // The picture is the file now: its pixels (8 MB at 1920 x 1080) are not kept beside
    // the decoded copy that the final image shows. Nothing has drawn this texture.
    picture.ReloadableFrom(out.path);
    picture.ReleasePixels();
  }
  if (!albumFolder.empty()) {
    AlbumWriter::Added added = AlbumWriter::Add(albumFolder, png);
    out.albumWritten = added.written;
    out.albumPath = std::move(added.path);
    out.albumError = std::move(added.error);
  }
  std::string().swap(png);  // gone before the decode below
  // Read the file itself back: the final image shows what was saved.
  auto bytes = eng::files::ReadAll(out.path);
  return bytes && out.readBack->LoadImage(*bytes);
}
