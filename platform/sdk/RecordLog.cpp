#include "platform/sdk/RecordLog.h"

#include <fstream>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace sdk {

RecordLog::RecordLog(std::string filePath) : path_(std::move(filePath)) {}

void RecordLog::Append(nlohmann::ordered_json record) {
  std::lock_guard lock(mutex_);
  if (!path_.empty()) {
    // A log for people to read: appended line by line, never rewritten. A text that is
    // not valid UTF-8 (a name from scene data) is written with replacement characters
    // rather than throwing into the reporter that sent it.
    std::ofstream out(path_, std::ios::app);
    out << record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    if (!out && !warned_) {
      warned_ = true;
      eng::Debug::LogWarning("Cannot append to " + path_ + "; keeping the records in memory only");
    }
  }
  records_.push_back(std::move(record));
}

std::vector<nlohmann::ordered_json> RecordLog::Records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

std::vector<nlohmann::ordered_json> RecordLog::Records(const std::string& kind) const {
  std::lock_guard lock(mutex_);
  std::vector<nlohmann::ordered_json> out;
  for (const auto& r : records_) {
    if (r.contains("kind") && r["kind"] == kind) out.push_back(r);
  }
  return out;
}

void RecordLog::Clear() {
  std::lock_guard lock(mutex_);
  records_.clear();
}

}  // namespace sdk
