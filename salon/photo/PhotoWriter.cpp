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
  // Made here, never by the worker: the worker then never holds a texture alone. The
  // screen's rows become the file and no picture besides: the picture is the file's, read
  // from it should anyone ask for its pixels (the final image decodes it anyway).
  result_.picture = picture_.texture
                        ? picture_.texture
                        : eng::Texture::Later(result_.path, picture_.width, picture_.height, eng::TextureFormat::RGB24);
  result_.readBack = std::make_shared<eng::Texture>(1, 1);
  decoded_ = false;
  finished_.store(false, std::memory_order_relaxed);
  thread_ = std::thread([this, fromRows, folder = std::move(folder), albumFolder = std::move(albumFolder)] {
    std::string png =
        fromRows ? eng::EncodeRGBAsPNG(picture_.rgb.data(), picture_.width, picture_.height, picture_.width * 3)
                 : result_.picture->EncodeToPNG();
    if (fromRows) std::vector<std::uint8_t>().swap(picture_.rgb);  // the PNG has them now
    decoded_ = Write(std::move(png), folder, albumFolder, result_);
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

bool PhotoWriter::Write(std::string png, const std::string& folder, const std::string& albumFolder, Result& out) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);  // nothing to do when it exists
  std::error_code isDirError;
  if (!std::filesystem::is_directory(folder, isDirError)) {
    out.error = "cannot create the folder '" + folder + "'" + (ec ? ": " + ec.message() : std::string());
    return false;
  }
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
