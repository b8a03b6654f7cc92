#pragma once
// What an analytics stand-in received: kept in memory for tests, and appended as one
// JSON line per record to a file for people to read. An empty path keeps memory only.
// Thread-safe.

#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sdk {

class RecordLog {
 public:
  explicit RecordLog(std::string filePath = {});
  void Append(nlohmann::ordered_json record);
  [[nodiscard]] std::vector<nlohmann::ordered_json> Records() const;
  // Records whose "kind" member equals kind.
  [[nodiscard]] std::vector<nlohmann::ordered_json> Records(const std::string& kind) const;
  void Clear();
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::string path_;
  mutable std::mutex mutex_;
  std::vector<nlohmann::ordered_json> records_;
  bool warned_ = false;
};

}  // namespace sdk
