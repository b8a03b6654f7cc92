/*
 * Answers configuration fetches from settings held in memory, with two stages between them and a
 * reader. SetStatus, SetDelaySeconds, SetConfig and LoadFile change what the next fetch will see;
 * FetchConfigs copies the configuration to fetched_ on success, and GetJson reads only that copy.
 * The answer itself is queued on a relay component in the engine, whose Update emits
 * FetchCompleted when its time has come. mutex_ guards the settings and the copy, while the queue
 * has no lock and belongs to the main thread.
 */
#include "platform/sdk/RemoteConfigSdk.h"

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/JsonDepth.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/sdk/SdkChaos.h"

namespace sdk {
namespace {

constexpr const char* kRelayName = "Remote Config Relay";

// Delivers fetch answers on the main loop, once their real-time delay has passed.
class RemoteConfigRelay : public eng::Component {
 public:
  struct Pending {
    double due = 0;  // real seconds of the engine clock
    std::weak_ptr<RemoteConfigSdk> sdk;
    RemoteConfigSdk::ConfigResponse response;
  };
  std::vector<Pending> pending;

  // Due answers leave the queue before the first one is emitted, because a listener may call
  // FetchConfigs again, which appends to pending and could invalidate an iteration over it.
  // Answers due in the same frame go out in the order they were queued.
  void Update() override {
    double now = eng::Time::unscaledTime();
    std::vector<Pending> due;
    std::erase_if(pending, [&](const Pending& p) {
      if (p.due > now) return false;
      due.push_back(p);
      return true;
    });
    for (auto& p : due) {
      // The queue holds weak pointers, so an answer whose SDK object is gone is dropped; the
      // locked pointer keeps the object alive while its listeners run.
      if (auto s = p.sdk.lock()) s->FetchCompleted.Emit(p.response);
    }
  }
};

RemoteConfigRelay& Relay(eng::Engine& engine) {
  // The search covers inactive objects too, so a deactivated relay is found again, with its
  // waiting answers, and no second one is made beside it.
  if (eng::GameObject* go = engine.FindIncludingInactive(kRelayName)) {
    if (auto* r = go->GetComponent<RemoteConfigRelay>()) return *r;
  }
  eng::GameObject& go = engine.CreateObject(kRelayName);
  go.hiddenInHierarchy = true;
  engine.MarkPersistent(go);
  return go.AddComponent<RemoteConfigRelay>();
}

const char* StatusName(RemoteConfigSdk::RequestStatus s) {
  switch (s) {
    case RemoteConfigSdk::RequestStatus::None:
      return "none";
    case RemoteConfigSdk::RequestStatus::Failed:
      return "failed";
    case RemoteConfigSdk::RequestStatus::Success:
      return "success";
    case RemoteConfigSdk::RequestStatus::Pending:
      return "pending";
  }
  return "none";
}

}  // namespace

RemoteConfigSdk::RemoteConfigSdk(std::string logPath) : log_(std::move(logPath)) {}

// Matching is exact and case-sensitive. Unknown text gives Failed, the same value as "failed", so
// only ok tells the two apart.
RemoteConfigSdk::RequestStatus RemoteConfigSdk::ParseStatus(std::string_view text, bool* ok) {
  if (ok != nullptr) *ok = true;
  if (text == "success") return RequestStatus::Success;
  if (text == "failed") return RequestStatus::Failed;
  if (text == "pending") return RequestStatus::Pending;
  if (text == "none") return RequestStatus::None;
  if (ok != nullptr) *ok = false;
  return RequestStatus::Failed;
}

void RemoteConfigSdk::SetStatus(RequestStatus status) {
  std::lock_guard lock(mutex_);
  status_ = status;
}

void RemoteConfigSdk::SetDelaySeconds(double seconds) {
  std::lock_guard lock(mutex_);
  // The comparison is also false for NaN, which therefore becomes 0 like a negative delay.
  delaySeconds_ = seconds > 0 ? seconds : 0;
}

void RemoteConfigSdk::SetConfig(nlohmann::json config) {
  if (eng::JsonDepth(config) > eng::kMaxJsonDepth) {
    // Serving it would copy and print it level by level: refused, as an unreadable
    // answer is.
    eng::Debug::LogWarning(eng::Str("Remote config: the configuration is nested deeper than ", eng::kMaxJsonDepth,
                                    " levels; fetches will fail"));
    std::lock_guard lock(mutex_);
    config_ = nlohmann::json::object();
    status_ = RequestStatus::Failed;
    return;
  }
  std::lock_guard lock(mutex_);
  // Anything but an object becomes an empty one, since GetJson looks up by key. The status stays
  // as it was, so a fetch can still succeed and then yield only default values.
  config_ = config.is_object() ? std::move(config) : nlohmann::json::object();
}

void RemoteConfigSdk::LoadFile(const std::string& path) {
  auto text = eng::files::ReadAll(path);
  // Depth is measured on the raw text, before the parser builds a value from it.
  if (text && eng::JsonTextDepth(*text) > eng::kMaxJsonDepth) {
    eng::Debug::LogWarning(
        eng::Str("Remote config: ", path, " is nested deeper than ", eng::kMaxJsonDepth, " levels; fetches will fail"));
    SetStatus(RequestStatus::Failed);
    return;
  }
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // test catches. The early returns change only the status; an earlier configuration and delay
  // stay set.
  nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!text || j.is_discarded() || !j.is_object()) {
    eng::Debug::LogWarning("Remote config: cannot read " + path + "; fetches will fail");
    SetStatus(RequestStatus::Failed);
    return;
  }
  bool ok = true;
  // A file without "status" counts as a success; one that is not a string, or is an unknown word,
  // makes fetches fail.
  RequestStatus status = RequestStatus::Success;
  if (j.contains("status")) {
    status = j["status"].is_string() ? ParseStatus(j["status"].get<std::string>(), &ok) : RequestStatus::Failed;
    if (!j["status"].is_string()) ok = false;
    if (!ok) eng::Debug::LogWarning("Remote config: unknown \"status\" in " + path + "; fetches will fail");
  }
  SetStatus(status);
  if (j.contains("delaySeconds") && j["delaySeconds"].is_number()) SetDelaySeconds(j["delaySeconds"].get<double>());
  if (j.contains("config")) SetConfig(std::move(j["config"]));
}

void RemoteConfigSdk::FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) {
  ConfigResponse response;
  double delay = 0;
  {
    // Status, delay and configuration are taken under one lock, so a setter on another thread
    // cannot mix old and new within a fetch. The log is written after the lock is released.
    std::lock_guard lock(mutex_);
    ++fetches_;
    response.requestStatus = status_;
    delay = delaySeconds_ + Chaos::ExtraDelay();
    if (response.requestStatus == RequestStatus::Success && Chaos::Fail())
      response.requestStatus = RequestStatus::Failed;
    // A fetch that does not succeed leaves the last good configuration readable. After a success
    // the new values are readable at once, ahead of FetchCompleted.
    if (response.requestStatus == RequestStatus::Success) fetched_ = config_;
  }
  log_.Append({{"kind", "fetch"},
               {"status", StatusName(response.requestStatus)},
               {"userAttributes", userAttributes},
               {"appAttributes", appAttributes}});
  eng::Engine* engine = eng::Engine::CurrentOrNull();
  // Without an engine the fetch is still counted, logged and applied, but no completion follows.
  if (engine == nullptr) return;
  auto& pending = Relay(*engine).pending;
  // weak_from_this needs the object to be owned by a shared_ptr; otherwise the pointer is empty
  // and the answer is dropped.
  pending.push_back({engine->time().unscaledTime + delay, weak_from_this(), response});
  // Chaos: the completion is said twice.
  if (double again = Chaos::DuplicateAfter(); again >= 0) {
    // The repeat counts from the first answer: a fetch at 100 s with delay 0.5 and again 2 is
    // answered at 100.5 and 102.5.
    pending.push_back({engine->time().unscaledTime + delay + again, weak_from_this(), response});
  }
}

std::string RemoteConfigSdk::GetJson(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = fetched_.find(std::string(key));
  if (it == fetched_.end()) return std::string(defaultValue);
  // Strings are returned without JSON quotes, other values as compact JSON: 40 gives "40". A key
  // holding null gives "null", not the default.
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

int RemoteConfigSdk::fetchCount() const {
  std::lock_guard lock(mutex_);
  return fetches_;
}

}  // namespace sdk
