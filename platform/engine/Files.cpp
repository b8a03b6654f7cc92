/*
 * Handles whole files through POSIX calls and std::filesystem, giving failure back as a return
 * value with an optional reason. A write goes to a temporary file beside its target, is flushed,
 * then renamed over the target, and only then is the observer told. Two process-wide atomics hold
 * a one-shot injected failure that a write takes as it starts. A mutex guards the observer, which
 * can be set on one thread and called on another.
 */
#include "platform/engine/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace eng::files {
namespace {
std::atomic<FailPoint> g_fail{FailPoint::None};
std::atomic<int> g_failSkip{0};  // writes still to pass before the injected failure

// The step at which this write is to fail, taken from the hook (None for most writes).
FailPoint TakeFailure() {
  if (g_fail.load() == FailPoint::None) return FailPoint::None;
  // With a skip of 2 the counter reads 2, then 1, and those writes pass; the third reads 0 and
  // takes the failure.
  if (g_failSkip.fetch_sub(1) > 0) return FailPoint::None;
  g_failSkip.store(0);
  // Reading and clearing in one step means that, of several writers arriving together, just one
  // gets the failure.
  return g_fail.exchange(FailPoint::None);
}

// Why a write failed (errno `e`). Out of room is said as such: the disk or the user's
// quota is full, or the process may not make a file this large (RLIMIT_FSIZE, once
// SIGXFSZ no longer ends the game); to the player all three are a full disk.
std::string RoomOrReason(int e) {
  std::string reason = std::strerror(e);
  if (e == ENOSPC || e == EFBIG || e == EDQUOT) return "no room left for the file, as on a full disk (" + reason + ")";
  return reason;
}

// Returns false so that a caller can set the reason and leave in one statement; a null `error`
// drops the reason.
bool Fail(std::string* error, const std::string& what) {
  if (error != nullptr) *error = what;
  return false;
}

struct WriteObserver {
  std::mutex mutex;
  std::function<void(const std::string&)> fn;
};
WriteObserver& Observer() {
  static auto* o = new WriteObserver();  // never destroyed: writer threads may outlive main's statics
  return *o;
}

void NotifyWritten(const std::string& path) {
  std::function<void(const std::string&)> fn;
  {
    // Copied under the lock but called outside it, so a callback may write a file or replace the
    // observer without deadlock.
    std::lock_guard lock(Observer().mutex);
    fn = Observer().fn;
  }
  if (fn) fn(path);
}
}  // namespace

void SetWriteObserver(std::function<void(const std::string& path)> observer) {
  std::lock_guard lock(Observer().mutex);
  Observer().fn = std::move(observer);
}

void InjectWriteFailure(FailPoint point, int skip) {
  // Stored before the fail point, so a writer that sees the hook armed also sees its count.
  g_failSkip.store(skip < 0 ? 0 : skip);
  g_fail.store(point);
}

// The setting holds for the whole process, not just the calling thread.
void IgnoreFileSizeSignal() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}

bool WriteAtomic(const std::string& path, std::string_view data, std::string* error) {
  std::filesystem::path target(path);
  if (target.has_parent_path()) {
    // An error here is not reported: if the folder is missing, the open below fails and gives the
    // reason.
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
  }
  // Kept in the target's own folder because a rename cannot cross file systems.
  std::string tmp = path + ".tmp";
  const FailPoint fail = TakeFailure();
  if (fail == FailPoint::Open) return Fail(error, "cannot open " + tmp + ": injected failure");
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot open " + tmp + ": " + std::strerror(errno));
  // Gives up with the target untouched. Callers build the message first, so errno is read before
  // close or unlink can change it.
  auto abandon = [&](const std::string& what) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return Fail(error, what);
  };
  const char* p = data.data();
  size_t left = data.size();
  if (fail == FailPoint::Write && left > 0) {
    // Write half, as a disk-full error would, then give up.
    auto half = static_cast<ssize_t>(left / 2);
    if (::write(fd, p, static_cast<size_t>(half)) < 0) return abandon("write failed");
    return abandon("cannot write " + tmp + ": injected failure");
  }
  // write may accept fewer bytes than asked: if 4 of 10 are taken, the next turn offers the
  // remaining 6. An interrupted call is simply repeated.
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A short write is followed by one that fails with the reason; a write of nothing
      // (which POSIX allows) would loop for ever.
      const int e = n < 0 ? errno : ENOSPC;
      return abandon("cannot write " + tmp + ": " + RoomOrReason(e));
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (fail == FailPoint::Flush) return abandon("cannot flush " + tmp);
  // The data must reach the disk before the rename, or a crash could leave the final name on
  // incomplete contents.
  if (::fsync(fd) != 0) return abandon("cannot flush " + tmp + ": " + RoomOrReason(errno));
  // Does not go through abandon, which would close the descriptor a second time.
  if (::close(fd) != 0) {
    ::unlink(tmp.c_str());
    return Fail(error, "cannot close " + tmp);
  }
  // An injected failure short-circuits the real rename. Otherwise the rename swaps the file in one
  // step, so a reader finds either the old contents or the new.
  if (fail == FailPoint::Rename || std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return Fail(error, "cannot replace " + path);
  }
  // Make the rename itself durable (best effort).
  std::string dir = target.has_parent_path() ? target.parent_path().string() : std::string(".");
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  NotifyWritten(path);
  return true;
}

std::optional<std::string> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  // Only the input stream is tested: inserting an empty file sets the fail bit on `ss`, and the
  // result is still an empty string rather than nullopt.
  if (in.bad()) return std::nullopt;
  return ss.str();
}

std::optional<std::string> ReadAll(const std::string& path, std::size_t maxBytes, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (error != nullptr) *error = why;
    return std::nullopt;
  };
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail("cannot open " + path + ": " + std::strerror(errno));
  struct ::stat st {};
  // Opening a folder for reading succeeds, so it is caught here to give a clear reason.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return fail(path + " is a folder, not a file");
  }
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      return fail("cannot read " + path + ": " + std::strerror(e));
    }
    if (n == 0) break;
    // Counted while reading, since a reported size means nothing for a device. Exactly maxBytes is
    // accepted; with a limit of 100000, one full buffer of 65536 fits and a second is refused.
    if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
      ::close(fd);
      return fail(path + " is longer than " + std::to_string(maxBytes) + " bytes");
    }
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

bool CreateDirectories(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // Judged by what now stands there, because create_directories also returns false when the folder
  // already existed.
  return std::filesystem::is_directory(path, ec);
}

bool WritableFolder(const std::string& path, std::string* why) {
  auto fail = [&](const std::string& what) {
    if (why != nullptr) *why = what;
    return false;
  };
  std::error_code ec;
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_directory(path, ec)) {
    return fail("it is a file, not a folder");
  }
  std::filesystem::create_directories(path, ec);
  if (ec) return fail("it cannot be made: " + ec.message());
  // mkstemp replaces the X's in place with a unique ending, so the probe never hits an existing
  // file and `probe` then holds the name to unlink.
  std::string probe = Join(path, ".write_probe_XXXXXX");
  int fd = ::mkstemp(probe.data());
  if (fd < 0) return fail("it cannot be written: " + std::string(std::strerror(errno)));
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

// Also false when there was nothing to remove; a folder goes only if it is empty.
bool Remove(const std::string& path) {
  std::error_code ec;
  return std::filesystem::remove(path, ec);
}

bool Rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  return !ec;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // EINVAL and ENOSYS mean the flag or the call is not supported, so the second way is tried;
  // other errors are final.
  if (errno != EINVAL && errno != ENOSYS) return false;  // EEXIST: something stands there
#endif
  // A file system without it: look first, then move (the caller's folder has one writer).
  std::error_code ec;
  // symlink_status does not follow links, so a link to nowhere still counts as something standing
  // there.
  if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) return false;
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// An absolute `b` replaces `a`: joining "x" and "/y" gives "/y".
std::string Join(std::string_view a, std::string_view b) {
  return (std::filesystem::path(a) / std::filesystem::path(b)).string();
}

std::string DefaultDataPath(std::string_view appName) {
  std::string base;
  // A variable that is set but empty counts as unset; with neither variable, the system's
  // temporary folder is the base.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::string(home) + "/.local/share";
  } else {
    base = std::filesystem::temp_directory_path().string();
  }
  return Join(base, appName);
}

TempFolder::~TempFolder() {
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string MakeTempDir(std::string_view prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
  std::string buf = pattern;
  if (::mkdtemp(buf.data()) == nullptr) return pattern;
  return buf;
}

}  // namespace eng::files
