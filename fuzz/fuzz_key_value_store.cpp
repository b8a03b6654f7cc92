// The key-value store's file (<data>/prefs.json).
// Promise: a file that loads saves and loads again as the same store; a file that does
// not is kept aside, logged, and the store starts empty.
#include "fuzz/FuzzSupport.h"
#include "platform/engine/Files.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteInput(fuzz::Text(data, size), "prefs.json");
  eng::LogCapture log;
  eng::KeyValueStore store(path);
  if (!eng::files::Exists(path)) {
    if (log.Entries().empty()) fuzz::Fail("a file was put aside without a log line");
    if (store.Serialize() != eng::KeyValueStore().Serialize()) fuzz::Fail("a refused file left values behind");
    return 0;
  }
  const std::string loaded = store.Serialize();
  // Something to save, under a key the file does not hold (any key may be in it).
  std::string touch = "fuzz.touch";
  while (store.HasKey(touch)) touch += '_';
  store.SetInt(touch, 1);
  store.DeleteKey(touch);
  if (!store.Save()) fuzz::Fail("a loaded store could not be saved");
  eng::KeyValueStore again(path);
  if (again.Serialize() != loaded) fuzz::Fail("the saved store reads back differently");
  return 0;
}
