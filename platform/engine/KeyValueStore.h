#pragma once
// The persistent key-value store: ints, floats and texts under string keys, kept in
// memory and written to one JSON file by Save(). Save is atomic (Files.h), so a crash
// during a save loses nothing saved before. A corrupt file at load (not JSON, a value
// of the wrong type, a number outside its type's range) gives one log line, is kept
// aside as "<file>.corrupt.N" (N counting up; the newest five are kept) and the store
// starts empty.
// Thread-safe: SDK callbacks write a few flags from their own threads.

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class KeyValueStore {
 public:
  // Empty path: memory only.
  explicit KeyValueStore(std::string filePath = {});

  [[nodiscard]] int GetInt(std::string_view key, int fallback = 0) const;
  [[nodiscard]] float GetFloat(std::string_view key, float fallback = 0.0F) const;
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  void SetInt(std::string_view key, int value);
  // A value that is not finite is refused (logged): JSON cannot hold it.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  [[nodiscard]] bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file if anything changed since the last save. False (with a log line)
  // when the write failed; the previous file is then still intact.
  bool Save();
  // Reads the file again, dropping unsaved changes.
  void Reload();

  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] bool dirty() const;
  [[nodiscard]] std::string Serialize() const;

 private:
  using Value = std::variant<int, float, std::string>;
  void LoadLocked();
  std::string SerializeLocked() const;

  std::string path_;
  mutable std::mutex mutex_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
};

// Static facade over the current engine's store (the game's PlayerPrefs).
class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0.0F);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();
};

}  // namespace eng
