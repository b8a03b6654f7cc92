// A character's data file (assets/characters/<Name>.json).
// Promise: a character that is read has locks, and every lock's colour, position and
// curl variant and length are in their ranges.
#include "fuzz/FuzzSupport.h"
#include "scenes/CharacterData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto c = CharacterData::Parse(std::string(fuzz::Text(data, size)), "fuzz.json", &error);
  if (!c) {
    if (error.empty()) fuzz::Fail("a refused character without a reason");
    return 0;
  }
  if (c->locks.empty()) fuzz::Fail("a character without locks");
  for (const LockData& l : c->locks) {
    if (l.colour < 0 || l.colour > 8 || l.position < 0 || l.position > 2 || l.curl < 0 || l.curl > 2 ||
        !(l.length > 0)) {
      fuzz::Fail("lock " + l.name + " is out of range");
    }
  }
  return 0;
}
