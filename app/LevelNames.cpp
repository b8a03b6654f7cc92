#include "app/LevelNames.h"

#include <sstream>
#include <vector>

#include "scenes/Clients.h"
#include "scenes/SalonScene.h"

namespace {

constexpr std::string_view kMark = "{levels}";
constexpr std::size_t kWidth = 88;

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find('\n', from);
    out.emplace_back(text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
    if (end == std::string_view::npos) break;
    from = end + 1;
  }
  return out;
}

// The paragraph's words laid out after `head` (its option and the spaces up to the
// description), the next lines indented as far.
std::string Wrap(const std::string& head, const std::string& words) {
  const std::string indent(head.size(), ' ');
  std::string out;
  std::string line = head;
  bool empty = true;
  std::istringstream in(words);
  for (std::string word; in >> word;) {
    if (!empty && line.size() + 1 + word.size() > kWidth) {
      out += line + "\n";
      line = indent;
      empty = true;
    }
    line += (empty ? "" : " ") + word;
    empty = false;
  }
  return out + line + "\n";
}

}  // namespace

std::string WithLevelNames(std::string_view text, const std::string& assetsRoot) {
  const std::size_t at = text.find(kMark);
  if (at == std::string_view::npos) return std::string(text);
  std::vector<std::string> levels;
  for (const std::string& c : salon_scene::Characters(assetsRoot)) levels.push_back(salon_scene::SceneName(c));
  const std::string names =
      levels.empty() ? std::string("(no clients in ") + assetsRoot + "/characters)" : InWords(levels);

  // The paragraph: from its option's line down to the next option (or a blank line).
  const std::size_t start = text.rfind('\n', at) == std::string_view::npos ? 0 : text.rfind('\n', at) + 1;
  const std::vector<std::string> lines = Lines(text.substr(start));
  const std::size_t gap = lines.front().find("  ", 2);  // between the option and its description
  const std::size_t descriptionAt = gap == std::string::npos ? gap : lines.front().find_first_not_of(' ', gap);
  if (descriptionAt == std::string::npos || at - start < descriptionAt) {
    // Not an option's description: the names in place, as they are.
    std::string out(text);
    return out.replace(at, kMark.size(), names);
  }
  std::string head = lines.front().substr(0, descriptionAt);
  std::string words = lines.front().substr(descriptionAt);
  std::size_t used = 1;
  const std::string indent(descriptionAt, ' ');
  for (; used < lines.size() && lines[used].starts_with(indent) && lines[used].size() > indent.size(); ++used) {
    words += " " + lines[used].substr(descriptionAt);
  }
  words.replace(words.find(kMark), kMark.size(), names);

  std::string out(text.substr(0, start));
  out += Wrap(head, words);
  for (std::size_t i = used; i < lines.size(); ++i)
    out += lines[i] + (i + 1 < lines.size() || text.ends_with('\n') ? "\n" : "");
  return out;
}
