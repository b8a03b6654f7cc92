/*
 * Holds int, float and string values under text keys in one map, guarded by a mutex, and mirrors
 * them to a JSON file with one section per type. Loading replaces the whole map and checks each
 * value; a file that fails is moved aside and the store starts empty. Setters change memory and
 * mark the store dirty, and nothing reaches the disk until Save. The static PlayerPrefs calls at
 * the end forward to the store of the current engine.
 */
#include "platform/engine/KeyValueStore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace eng {

using nlohmann::json;

namespace {

// Corrupt copies kept beside the store, the newest ones.
constexpr int kCorruptCopies = 5;

// Moves a corrupt file to "<file>.corrupt.N", N one above the newest copy, and removes
// the copies older than the last kCorruptCopies; the new name.
std::string KeepAside(const std::string& path) {
  const std::filesystem::path file(path);
  const std::string prefix = file.filename().string() + ".corrupt.";
  std::vector<long> numbers;
  // With an error code the iterator doesn't throw when the folder can't be opened; the loop then
  // sees no entries and numbering starts at 1.
  std::error_code ec;
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    // Names with anything but digits after the prefix are not counted as copies, and at most nine
    // digits are accepted so that std::stol can't overflow.
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
    numbers.push_back(std::stol(digits));
  }
  const long next = numbers.empty() ? 1 : *std::max_element(numbers.begin(), numbers.end()) + 1;
  std::string aside = path + ".corrupt." + std::to_string(next);
  files::Rename(path, aside);
  for (long n : numbers) {
    // With copies 3 to 7 present, next is 8 and numbers up to 3 go, which leaves 4 to 8: five with
    // the new one.
    if (n <= next - kCorruptCopies) files::Remove(path + ".corrupt." + std::to_string(n));
  }
  return aside;
}

// Values are checked as they are read: a number outside its type's range is as corrupt
// as a value of the wrong type (and converting it would be undefined).
int IntOf(const std::string& key, const json& v) {
  if (v.is_number_integer()) {
    // The parser stores non-negative whole numbers as unsigned and negative ones as signed, so
    // each is compared in its own type. 2147483648 is refused here, and 3.0 already failed the
    // integer test above.
    if (v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                               : (v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX)) {
      return static_cast<int>(v.get<std::int64_t>());
    }
  }
  throw std::runtime_error("\"ints\" \"" + key + "\" is not a 32-bit whole number");
}

float FloatOf(const std::string& key, const json& v) {
  if (v.is_number()) {
    double d = v.get<double>();
    // The range is tested on the double, before the cast: 1e39 is finite as a double but too large
    // for a float.
    if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())) {
      return static_cast<float>(d);
    }
  }
  throw std::runtime_error("\"floats\" \"" + key + "\" is not a finite number");
}

}  // namespace

KeyValueStore::KeyValueStore(std::string filePath) : path_(std::move(filePath)) {
  std::lock_guard lock(mutex_);
  LoadLocked();
}

// The caller must hold mutex_. Unsaved changes are dropped, since the map is cleared and the store
// marked clean before the file is read.
void KeyValueStore::LoadLocked() {
  values_.clear();
  dirty_ = false;
  // A store without a path lives in memory only.
  if (path_.empty()) return;
  auto text = files::ReadAll(path_);
  if (!text) return;  // first run
  try {
    json doc = json::parse(*text);
    if (!doc.is_object()) throw std::runtime_error("top level is not an object");
    // Returns a reference, so the repeated calls in the loops below give begin and end of the same
    // object. The empty object is static for the same reason, and it lets a file omit a section.
    auto section = [&doc](const char* name) -> const json& {
      static const json kEmpty = json::object();
      auto it = doc.find(name);
      if (it == doc.end()) return kEmpty;
      if (!it->is_object()) throw std::runtime_error(std::string("\"") + name + "\" is not an object");
      return *it;
    };
    // The sections share one map: a key found in several keeps the value read last, strings over
    // floats over ints.
    for (auto it = section("ints").begin(); it != section("ints").end(); ++it) values_[it.key()] = IntOf(it.key(), *it);
    for (auto it = section("floats").begin(); it != section("floats").end(); ++it) {
      values_[it.key()] = FloatOf(it.key(), *it);
    }
    for (auto it = section("strings").begin(); it != section("strings").end(); ++it) {
      // Throws for a value that is not a string, which lands in the same catch as the other
      // checks.
      values_[it.key()] = it->get<std::string>();
    }
  } catch (const std::exception& e) {
    // The failure may come after some sections were read; clearing keeps a half-loaded set from
    // being used.
    values_.clear();
    std::string aside = KeepAside(path_);
    Debug::LogError(Str("Preferences file ", path_, " is unreadable (", e.what(), "); kept it as ", aside,
                        " and started with empty preferences"));
  }
}

void KeyValueStore::Reload() {
  std::lock_guard lock(mutex_);
  LoadLocked();
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // A key stored with another type counts as absent: nothing is converted, so a float 2.0 read as
  // an int gives the fallback. The other getters follow the same rule.
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const float* v = std::get_if<float>(&it->second)) return *v;
  return fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(fallback);
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  std::lock_guard lock(mutex_);
  // Assignment also changes the type: a key that held a string becomes an int, and its old value
  // is gone.
  values_[std::string(key)] = value;
  dirty_ = true;
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    // JSON has no infinity or NaN: saved, it would make the whole file unreadable.
    Debug::LogError(Str("Preferences: ", key, " = ", value, " is not a finite number; kept the previous value"));
    return;
  }
  std::lock_guard lock(mutex_);
  values_[std::string(key)] = value;
  dirty_ = true;
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  values_[std::string(key)] = std::string(value);
  dirty_ = true;
}

// True for a value of any type, so a getter of another type can still return its fallback.
bool KeyValueStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it != values_.end()) {
    values_.erase(it);
    // Deleting an absent key leaves the store clean, so it causes no write.
    dirty_ = true;
  }
}

void KeyValueStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  values_.clear();
  dirty_ = true;
}

bool KeyValueStore::dirty() const {
  std::lock_guard lock(mutex_);
  return dirty_;
}

// The caller must hold mutex_. Each value goes to the section of the type it holds, so a key is
// written once.
std::string KeyValueStore::SerializeLocked() const {
  json ints = json::object();
  json floats = json::object();
  json strings = json::object();
  for (const auto& [k, v] : values_) {
    if (const int* i = std::get_if<int>(&v)) ints[k] = *i;
    if (const float* f = std::get_if<float>(&v)) floats[k] = *f;
    if (const std::string* s = std::get_if<std::string>(&v)) strings[k] = *s;
  }
  json doc = {{"ints", ints}, {"floats", floats}, {"strings", strings}};
  // Texts come from SDKs and files: bytes that are not UTF-8 are saved as replacement
  // characters rather than failing the save.
  return doc.dump(1, ' ', false, json::error_handler_t::replace);
}

// Gives the text that Save would write, but leaves the dirty mark alone.
std::string KeyValueStore::Serialize() const {
  std::lock_guard lock(mutex_);
  return SerializeLocked();
}

// True also when there was nothing to write or the store has no path; false only when the write
// failed.
bool KeyValueStore::Save() {
  std::string text;
  {
    std::lock_guard lock(mutex_);
    if (path_.empty() || !dirty_) return true;
    text = SerializeLocked();
    // Cleared together with taking the text, before the write: a setter that runs while the file
    // is being written marks the store dirty again, and its change goes out with the next Save.
    // Clearing it afterwards would lose that mark.
    dirty_ = false;
  }
  std::string error;
  if (!files::WriteAtomic(path_, text, &error)) {
    std::lock_guard lock(mutex_);
    // The text never reached the file, so the mark returns and a later Save tries again.
    dirty_ = true;
    Debug::LogError(Str("Could not save preferences: ", error));
    return false;
  }
  return true;
}

int PlayerPrefs::GetInt(std::string_view key, int fallback) { return Engine::Current().prefs().GetInt(key, fallback); }
float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
  return Engine::Current().prefs().GetFloat(key, fallback);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
  return Engine::Current().prefs().GetString(key, fallback);
}
void PlayerPrefs::SetInt(std::string_view key, int value) { Engine::Current().prefs().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Engine::Current().prefs().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Engine::Current().prefs().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Engine::Current().prefs().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Engine::Current().prefs().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Engine::Current().prefs().DeleteAll(); }
bool PlayerPrefs::Save() { return Engine::Current().prefs().Save(); }

}  // namespace eng
