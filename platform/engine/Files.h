#pragma once
// File helpers with the one guarantee the game's saves need: WriteAtomic replaces a
// file only once the new contents are safely on disk (temporary file, flush, rename),
// so a crash or a failed step leaves the previous contents intact.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng::files {

bool WriteAtomic(const std::string& path, std::string_view data, std::string* error = nullptr);
// Called with the path after every WriteAtomic that replaced its file, on the thread that
// wrote it; empty: none (the default). The web build writes its data folder through to
// the browser's storage from here (a store save, a photo, the album).
void SetWriteObserver(std::function<void(const std::string& path)> observer);
std::optional<std::string> ReadAll(const std::string& path);
// A file of at most maxBytes; nullopt with the reason in *error for a folder, a file
// that cannot be opened or read, or one that is longer (a device such as /dev/zero
// never ends).
std::optional<std::string> ReadAll(const std::string& path, std::size_t maxBytes, std::string* error);
bool Exists(const std::string& path);
bool CreateDirectories(const std::string& path);
// Whether a folder can hold the game's files: made when missing, then written to (a
// probe file made and removed). False with the reason in *why: a file stands there, no
// right to write, a read-only disk.
bool WritableFolder(const std::string& path, std::string* why);
bool Remove(const std::string& path);
bool Rename(const std::string& from, const std::string& to);
// Moves `from` to `to` unless anything at all stands at `to` (a file, a folder, a link).
bool RenameNoReplace(const std::string& from, const std::string& to);
std::string Join(std::string_view a, std::string_view b);

// The desktop's persistent data folder: $XDG_DATA_HOME/<app> or ~/.local/share/<app>.
std::string DefaultDataPath(std::string_view appName);

// A fresh, empty temporary folder (tests and headless runs).
std::string MakeTempDir(std::string_view prefix);

// A fresh temporary folder that is removed, with everything in it, when this goes.
class TempFolder {
 public:
  explicit TempFolder(std::string_view prefix) : path_(MakeTempDir(prefix)) {}
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Test hook: the next WriteAtomic (or, with `skip`, the one after `skip` more) fails at
// the given step, then the hook clears itself.
enum class FailPoint { None, Open, Write, Flush, Rename };
void InjectWriteFailure(FailPoint point, int skip = 0);

// Writes beyond the process's file-size limit (RLIMIT_FSIZE) then fail with EFBIG, and
// WriteAtomic reports them as a full disk, keeping the previous file; by default the
// kernel's SIGXFSZ would end the game in the middle of the write with nothing said.
// Set once at start by the executable and by whatever hosts the game.
void IgnoreFileSizeSignal();

}  // namespace eng::files
