#pragma once
// The hair layout text of a character, split the way HairTest reads it: lines end at the
// separator (a line feed) and empty ones are dropped; within a line every ';' or '_'
// ends a field, the line's last character (a carriage return or a final separator) is
// never read, and characters after the last separator are left over. Pure text work,
// so the reader can be tried on any bytes on its own.

#include <string>
#include <string_view>
#include <vector>

struct HairLayoutLine {
  int sourceLine = 0;  // 1-based line of the text, counting empty lines
  std::string text;    // the line as written
  std::vector<std::string> fields;
  std::string rest;  // characters after the last separator, not a field
};

// An empty separator keeps the whole text as one line.
std::vector<HairLayoutLine> SplitHairLayout(std::string_view text, std::string_view separator = "\n");

// A layer field: a decimal whole number that fits 32 bits, optionally signed, with
// nothing else but surrounding blanks.
bool ParseLayerField(std::string_view field, int& layer);
