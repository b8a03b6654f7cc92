/*
 * Cuts a layout text into lines and fields in one pass and reads a single layer number strictly.
 * The splitter reports no errors; the caller has to check the field count before it passes a field
 * to ParseLayerField.
 */
#include "salon/hair/HairLayout.h"

#include <charconv>

std::vector<HairLayoutLine> SplitHairLayout(std::string_view text, std::string_view separator) {
  std::vector<HairLayoutLine> out;
  std::size_t pos = 0;
  int sourceLine = 1;
  while (pos <= text.size()) {
    std::size_t next = separator.empty() ? std::string_view::npos : text.find(separator, pos);
    std::string_view piece = text.substr(pos, next == std::string_view::npos ? std::string_view::npos : next - pos);
    if (!piece.empty()) {
      HairLayoutLine line;
      line.sourceLine = sourceLine;
      line.text = std::string(piece);
      // "A_0_12;" followed by a carriage return yields three fields; without the carriage return
      // the final ';' goes unread, and 12 ends up in rest.
      for (std::size_t k = 0; k + 1 < piece.size(); ++k) {
        char ch = piece[k];
        if (ch == ';' || ch == '_') {
          line.fields.push_back(std::move(line.rest));
          // A moved-from string has no specified content, so it is cleared before the next field.
          line.rest.clear();
        } else {
          line.rest.push_back(ch);
        }
      }
      out.push_back(std::move(line));
    }
    if (next == std::string_view::npos) break;
    pos = next + separator.size();
    ++sourceLine;
  }
  return out;
}

bool ParseLayerField(std::string_view field, int& layer) {
  std::size_t b = field.find_first_not_of(" \t");
  std::size_t e = field.find_last_not_of(" \t");
  if (b == std::string_view::npos) return false;
  const char* first = field.data() + b;
  const char* last = field.data() + e + 1;
  // from_chars accepts a minus sign but no plus.
  if (*first == '+') ++first;
  int value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || ptr != last || first == last) return false;
  layer = value;
  return true;
}
