// The kill loop's child: writes the key-value store (prefs.json) and a photo-sized file
// (photo.png, through the same atomic write the photo uses) in turn, the states after
// the one the store holds (s + 1, s + 2, ...) until it is killed. After each write has returned it prints "store K" or
// "photo K" on standard output, unbuffered, so the parent knows the last state surely on disk.
//   store_writer DIR
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/engine/Files.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"
#include "tests/engine/KillLoopStates.h"

namespace {
void Say(const std::string& line) {
  std::string text = line + "\n";
  if (::write(STDOUT_FILENO, text.data(), text.size()) < 0) _exit(3);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: store_writer DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  eng::KeyValueStore store(eng::files::Join(dir, "prefs.json"));
  const std::string photo = eng::files::Join(dir, "photo.png");
  Say("ready");
  for (int k = store.GetInt("gen", 0) + 1;; ++k) {
    kill_loop::FillStore(store, k);
    if (!store.Save()) return 1;
    Say("store " + std::to_string(k));
    if (!eng::files::WriteAtomic(photo, kill_loop::PhotoBytes(k))) return 1;
    Say("photo " + std::to_string(k));
  }
}
