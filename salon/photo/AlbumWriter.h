#pragma once
// The album: the player's last photos, kept beside the level's photo file in
// <data>/Orvanta/Album, one PNG each, named "Photo_<n>.png" with n counting up from 1
// (the newest has the highest n). It holds the last kCapacity photos; adding one more
// removes the oldest. Every entry is written whole or not at all (a temporary file,
// then a rename), and the oldest go only once the new one is on disk, so a failed
// write loses nothing.
//
// A new entry takes the lowest number above the newest whose name is free: whatever
// else stands there (a folder, a link) is passed over and left alone, never replaced.
// Numbers stay within kMaxNumber, the largest EntryNumber reads: once the newest has
// reached it, the entries are first numbered again from 1, oldest first and in the same
// order, so the new photo is still the newest and every name written is read back.
//
// Runs on any one thread at a time: the photo's writer adds to it off the main loop,
// the album view reads the folder on the main loop.

#include <string>
#include <string_view>
#include <vector>

class AlbumWriter {
 public:
  static constexpr int kCapacity = 12;
  static constexpr int kMaxNumber = 999'999'999;  // nine digits: within int

  struct Entry {
    int number = 0;    // n of "Photo_<n>.png"
    std::string path;  // the file
  };
  struct Listing {
    std::vector<Entry> entries;        // newest first
    std::vector<std::string> foreign;  // everything else in the folder (names), sorted
  };
  struct Added {
    bool written = false;
    std::string path;   // the new entry (also when it could not be written)
    std::string error;  // why it was not written, or what could not be moved or removed around it
  };

  // The album folder of a persistent data folder.
  static std::string Folder(std::string_view dataPath);
  // The entry number of a file name ("Photo_12.png": 12); 0 when it is not an entry's.
  static int EntryNumber(std::string_view fileName);
  // What is in `folder` (nothing when it does not exist).
  static Listing List(const std::string& folder);
  // Writes `png` as the newest entry of `folder` (made when missing), then removes the
  // entries beyond kCapacity, oldest first.
  static Added Add(const std::string& folder, std::string_view png);
};
