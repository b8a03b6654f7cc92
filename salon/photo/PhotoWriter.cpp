/*
 * Runs a photo write as a hand-over between the main loop and a worker thread. Start fills result_
 * and launches Work, Work records the outcome there and then raises finished_, and Take joins the
 * thread and moves the result out. busy_ stays set from Start to Take, so a second Start is
 * refused while result_ is still in use.
 */
#include "salon/photo/PhotoWriter.h"

#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/engine/Files.h"
#include "platform/engine/Threads.h"
#include "salon/photo/AlbumWriter.h"

namespace {

std::mutex g_hookMutex;
std::function<void()> g_beforeWrite;  // under g_hookMutex

}  // namespace

PhotoWriter::~PhotoWriter() {
  if (thread_.joinable()) thread_.join();
}

void PhotoWriter::SetBeforeWriteForTests(std::function<void()> hook) {
  std::lock_guard lock(g_hookMutex);
  g_beforeWrite = std::move(hook);
}

bool PhotoWriter::Start(eng::TextureRef picture, std::string folder, std::string path, std::string albumFolder) {
  if (Busy() || !picture) return false;
  result_ = Result{};
  result_.path = std::move(path);
  result_.picture = std::move(picture);
  finished_.store(false, std::memory_order_relaxed);
  busy_ = true;
  if (!eng::threads::Available()) {
    Work(folder, albumFolder, false);
    return true;
  }
  thread_ = std::thread(
      [this, folder = std::move(folder), albumFolder = std::move(albumFolder)] { Work(folder, albumFolder, true); });
  return true;
}

void PhotoWriter::Work(const std::string& folder, const std::string& albumFolder, bool onWorker) {
  std::function<void()> hook;
  {
    std::lock_guard lock(g_hookMutex);
    hook = g_beforeWrite;
  }
  // Called on a copy, outside the lock, so a hook that blocks for long does not hold up
  // SetBeforeWriteForTests.
  if (hook) hook();
  Write(*result_.picture, folder, albumFolder, result_);
  if (onWorker) eng::ReleasePictureThreadState();
  // The release store pairs with the acquire in Finished(): a main loop that reads true also sees
  // everything Work put into result_.
  finished_.store(true, std::memory_order_release);
}

PhotoWriter::Result PhotoWriter::Take() {
  // The join makes an early Take wait, and leaves thread_ free for the next Start; assigning to a
  // thread that is still joinable would terminate the program. After a write done inside Start
  // there is nothing to join.
  if (thread_.joinable()) thread_.join();
  busy_ = false;
  finished_.store(false, std::memory_order_relaxed);
  return std::exchange(result_, Result{});
}

void PhotoWriter::Write(const eng::Texture& picture, const std::string& folder, const std::string& albumFolder,
                        Result& out) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);  // nothing to do when it exists
  std::error_code isDirError;
  // The check decides, not ec, which only adds the reason to the message.
  if (!std::filesystem::is_directory(folder, isDirError)) {
    out.error = "cannot create the folder '" + folder + "'" + (ec ? ": " + ec.message() : std::string());
    return;
  }
  const std::string png = picture.EncodeToPNG();
  if (png.empty()) {
    out.error = "the picture could not be encoded as PNG";
    return;
  }
  std::string why;
  if (!eng::files::WriteAtomic(out.path, png, &why)) {
    out.error = why;
    return;
  }
  out.written = true;
  if (!albumFolder.empty()) {
    AlbumWriter::Added added = AlbumWriter::Add(albumFolder, png);
    out.albumWritten = added.written;
    out.albumPath = std::move(added.path);
    out.albumError = std::move(added.error);
  }
}
