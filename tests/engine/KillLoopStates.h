#pragma once
// The states the kill loop writes (crash_consistency_test.cpp and its child, the
// store_writer): state k of the key-value store and of the photo-sized file, both made
// from k alone, so that a file read back can be matched against the states written.

#include <cstdint>
#include <string>

#include "platform/engine/KeyValueStore.h"

namespace kill_loop {

// About 100 KB of store: enough that a kill often lands inside a save.
inline void FillStore(eng::KeyValueStore& store, int k) {
  store.SetInt("gen", k);
  store.SetFloat("volume", static_cast<float>(k % 100) / 100.0F);
  for (int i = 0; i < 100; ++i) {
    std::string text(1000, static_cast<char>('a' + (k + i) % 26));
    text += std::to_string(k);
    store.SetString("slot" + std::to_string(i), text);
  }
}

// The expected serialised store of state k.
inline std::string StoreText(int k) {
  eng::KeyValueStore expected;
  FillStore(expected, k);
  return expected.Serialize();
}

// A photo-sized file (256 KB) whose every byte depends on k.
inline std::string PhotoBytes(int k) {
  std::string bytes(std::size_t{256} * 1024, '\0');
  std::uint32_t x = 2166136261U ^ static_cast<std::uint32_t>(k);
  for (char& c : bytes) {
    x = x * 16777619U + 1U;
    c = static_cast<char>(x >> 24U);
  }
  return bytes;
}

}  // namespace kill_loop
