// The pose file Player writes and reads back (<data>/<object name>.json).
// Promise: a pose that is read writes and reads back as the same pose.
#include "fuzz/FuzzSupport.h"
#include "salon/hair/PoseFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto pose = PoseFile::Parse(fuzz::Text(data, size), &error);
  if (!pose) {
    if (error.empty()) fuzz::Fail("a refused pose without a reason");
    return 0;
  }
  auto again = PoseFile::Parse(pose->ToJson(), &error);
  if (!again || again->Sort != pose->Sort || again->Rot != pose->Rot || again->Position.x != pose->Position.x ||
      again->Position.y != pose->Position.y || again->Position.z != pose->Position.z ||
      again->Scale.x != pose->Scale.x || again->Scale.y != pose->Scale.y || again->Scale.z != pose->Scale.z) {
    fuzz::Fail("the pose does not read back as written");
  }
  return 0;
}
