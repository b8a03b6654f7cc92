#include "salon/photo/AlbumWriter.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "platform/engine/Files.h"

namespace {
constexpr std::string_view kPrefix = "Photo_";
constexpr std::string_view kSuffix = ".png";
constexpr int kMaxDigits = 9;  // numbers stay within int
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
  const Listing before = List(folder);
  const int next = before.entries.empty() ? 1 : before.entries.front().number + 1;
  out.path = eng::files::Join(folder, std::string(kPrefix) + std::to_string(next) + std::string(kSuffix));
  if (!eng::files::CreateDirectories(folder)) {
    out.error = "cannot create the folder '" + folder + "'";
    return out;
  }
  if (!eng::files::WriteAtomic(out.path, png, &out.error)) return out;
  out.written = true;
  // The new entry is on disk: now the oldest beyond the album's size may go.
  for (std::size_t i = kCapacity - 1; i < before.entries.size(); ++i) {
    if (!eng::files::Remove(before.entries[i].path)) {
      out.error += (out.error.empty() ? "" : "; ") + std::string("cannot remove '") + before.entries[i].path + "'";
    }
  }
  return out;
}
