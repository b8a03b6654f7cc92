// A character's hair layout text (assets/characters/<Name>_layout.txt), read as
// HairTest reads it: lines, their fields, and field 2 as a lock's layer.
// Promise: every line keeps its text and its number within the text.
#include "fuzz/FuzzSupport.h"
#include "salon/hair/HairLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  int previous = 0;
  for (const HairLayoutLine& line : SplitHairLayout(text)) {
    if (line.text.empty() || line.sourceLine <= previous) fuzz::Fail("a line lost its place in the text");
    previous = line.sourceLine;
    int layer = 0;
    if (line.fields.size() > 2) (void)ParseLayerField(line.fields[2], layer);
  }
  (void)SplitHairLayout(text, "\r\n");
  (void)SplitHairLayout(text, "");
  return 0;
}
