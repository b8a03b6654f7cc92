#include "salon/photo/AlbumWriter.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "platform/engine/Files.h"

namespace {
constexpr std::string_view kPrefix = "Photo_";
constexpr std::string_view kSuffix = ".png";
constexpr int kMaxDigits = 9;  // AlbumWriter::kMaxNumber
static_assert(AlbumWriter::kMaxNumber == 999'999'999, "nine digits");

std::string EntryPath(const std::string& folder, long long n) {
  return eng::files::Join(folder, std::string(kPrefix) + std::to_string(n) + std::string(kSuffix));
}

// Anything at all at `path`, a dangling link included.
bool Taken(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// A new entry can be written at `path`: nothing stands there, and its temporary file is
// either absent or a plain file left by a write that was cut short (written over).
bool Writable(const std::string& path) {
  if (Taken(path)) return false;
  std::error_code ec;
  const auto tmp = std::filesystem::symlink_status(path + ".tmp", ec);
  return !std::filesystem::exists(tmp) || std::filesystem::is_regular_file(tmp);
}

// The lowest number above `above` whose name can be written, or 0 when none is left up
// to kMaxNumber. Each name passed over is something in the folder, so this ends soon.
int WritableNumberAbove(const std::string& folder, int above) {
  for (long long n = above + 1LL; n <= AlbumWriter::kMaxNumber; ++n) {
    if (Writable(EntryPath(folder, n))) return static_cast<int>(n);
  }
  return 0;
}

// Moves the entries (newest first) to the lowest free numbers, oldest first: each goes
// only down, below every entry not yet moved, so the order holds at every step (also
// when the game is killed in between). One that cannot move keeps its number, and the
// later ones stay above it.
void Renumber(const std::string& folder, const std::vector<AlbumWriter::Entry>& newestFirst, std::string& problems) {
  long long last = 0;
  for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it) {
    long long n = last + 1;
    while (n < it->number && Taken(EntryPath(folder, n))) ++n;
    if (n < it->number && eng::files::RenameNoReplace(it->path, EntryPath(folder, n))) {
      last = n;
      continue;
    }
    if (n < it->number) {
      problems += (problems.empty() ? "" : "; ") + std::string("cannot renumber '") + it->path + "'";
    }
    last = std::max<long long>(last, it->number);
  }
}
}  // namespace

std::string AlbumWriter::Folder(std::string_view dataPath) {
  return eng::files::Join(eng::files::Join(dataPath, "Orvanta"), "Album");
}

int AlbumWriter::EntryNumber(std::string_view fileName) {
  if (fileName.size() <= kPrefix.size() + kSuffix.size() || !fileName.starts_with(kPrefix) ||
      !fileName.ends_with(kSuffix)) {
    return 0;
  }
  const std::string_view digits = fileName.substr(kPrefix.size(), fileName.size() - kPrefix.size() - kSuffix.size());
  if (digits.size() > static_cast<std::size_t>(kMaxDigits) ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return 0;
  }
  int n = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), n);
  return n;
}

AlbumWriter::Listing AlbumWriter::List(const std::string& folder) {
  Listing out;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code typeError;
    const int n = it->is_regular_file(typeError) ? EntryNumber(name) : 0;
    if (n > 0) {
      out.entries.push_back({n, it->path().string()});
    } else {
      out.foreign.push_back(name);
    }
  }
  std::sort(out.entries.begin(), out.entries.end(), [](const Entry& a, const Entry& b) { return a.number > b.number; });
  std::sort(out.foreign.begin(), out.foreign.end());
  return out;
}

AlbumWriter::Added AlbumWriter::Add(const std::string& folder, std::string_view png) {
  Added out;
  Listing before = List(folder);
  int next = WritableNumberAbove(folder, before.entries.empty() ? 0 : before.entries.front().number);
  if (next == 0 && !before.entries.empty()) {
    // The numbers have run out above the newest: room is made below it.
    Renumber(folder, before.entries, out.error);
    before = List(folder);
    next = WritableNumberAbove(folder, before.entries.empty() ? 0 : before.entries.front().number);
  }
  if (next == 0) {
    out.path = folder;
    out.error += (out.error.empty() ? "" : "; ") + std::string("no name up to Photo_") + std::to_string(kMaxNumber) +
                 ".png is free above the newest photo";
    return out;
  }
  out.path = EntryPath(folder, next);
  if (!eng::files::CreateDirectories(folder)) {
    out.error = "cannot create the folder '" + folder + "'";
    return out;
  }
  std::string why;
  if (!eng::files::WriteAtomic(out.path, png, &why)) {
    out.error += (out.error.empty() ? "" : "; ") + why;
    return out;
  }
  out.written = true;
  // The new entry is on disk: now the oldest beyond the album's size may go.
  for (std::size_t i = kCapacity - 1; i < before.entries.size(); ++i) {
    if (!eng::files::Remove(before.entries[i].path)) {
      out.error += (out.error.empty() ? "" : "; ") + std::string("cannot remove '") + before.entries[i].path + "'";
    }
  }
  return out;
}
