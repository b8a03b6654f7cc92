/*
 * Builds the ad settings by laying JSON fields over the built-in defaults. FromFile hands its text
 * to FromJson, which starts from Defaults() and passes each network block to ReadNetwork. Fields
 * are checked one by one and stored only when they pass, so a bad one logs a warning and leaves
 * its default while the rest still apply. Types are tested before values are read, which keeps a
 * wrong type from throwing.
 */
#include "platform/sdk/SandboxAdSettings.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/Files.h"
#include "platform/engine/JsonDepth.h"
#include "platform/engine/Log.h"

namespace sdk {
namespace {

using nlohmann::json;

void Warn(const std::string& what) { eng::Debug::LogWarning("Sandbox ads: " + what + "; using the default"); }

// JSON numbers beyond a double's range read as infinity: not a number here.
bool Finite(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// An absent key is silent, and out changes only for a finite number. Limits are left to the
// callers.
void ReadNumber(const json& o, const char* key, double& out) {
  if (!o.contains(key)) return;
  if (Finite(o[key])) {
    out = o[key].get<double>();
  } else {
    Warn(std::string("\"") + key + "\" is not a number");
  }
}

bool IsWait(double seconds) { return seconds <= kMaxSandboxSeconds; }

// A wait in seconds: a number of at most kMaxSandboxSeconds (below 0: at once).
void ReadSeconds(const json& o, const char* key, double& out) {
  // The value goes through a local so that a wait that is too long never reaches out. An absent or
  // non-numeric key leaves v at the current setting, which is then written back unchanged.
  double v = out;
  ReadNumber(o, key, v);
  if (IsWait(v)) {
    out = v;
  } else {
    Warn(std::string("\"") + key + "\" is longer than a day");
  }
}

// A single number is a range with equal ends: 0.5 gives {0.5, 0.5}. A pair may come in either
// order: [1.2, 0.3] gives {0.3, 1.2}. On false, out is untouched and the caller does the warning.
bool ReadRange(const json& v, Range& out) {
  if (Finite(v)) {
    out = {v.get<double>(), v.get<double>()};
    return true;
  }
  if (v.is_array() && v.size() == 2 && Finite(v[0]) && Finite(v[1])) {
    out = {v[0].get<double>(), v[1].get<double>()};
    if (out.hi < out.lo) std::swap(out.lo, out.hi);
    return true;
  }
  return false;
}

void ReadNetwork(const json& o, SandboxNetworkSettings& n) {
  if (!o.is_object()) {
    Warn("a network block is not an object");
    return;
  }
  ReadSeconds(o, "initSeconds", n.initSeconds);
  ReadNumber(o, "fillRate", n.fillRate);
  ReadNumber(o, "failureRate", n.failureRate);
  ReadSeconds(o, "rewardSeconds", n.rewardSeconds);
  ReadSeconds(o, "bannerRefreshSeconds", n.bannerRefreshSeconds);
  if (o.contains("loadSeconds")) {
    Range r = n.loadSeconds;
    if (!ReadRange(o["loadSeconds"], r)) {
      // Testing hi is enough because ReadRange has ordered the ends. A range such as [5, 90000] is
      // refused whole, not cut to the limit.
      Warn("\"loadSeconds\" is not a range");
    } else if (!IsWait(r.hi)) {
      Warn("\"loadSeconds\" is longer than a day");
    } else {
      n.loadSeconds = r;
    }
  }
  if (o.contains("currency")) {
    if (o["currency"].is_string()) {
      n.currency = o["currency"].get<std::string>();
    } else {
      Warn("\"currency\" is not a text");
    }
  }
  if (o.contains("paid")) {
    if (o["paid"].is_object()) {
      // Formats are merged one at a time: those not named keep their default range, new names are
      // added, and a bad entry does not stop the others.
      for (const auto& [format, v] : o["paid"].items()) {
        Range r;
        if (ReadRange(v, r)) {
          n.paid[format] = r;
        } else {
          Warn("paid value of " + format + " is not a range");
        }
      }
    } else {
      Warn("\"paid\" is not an object");
    }
  }
  if (o.contains("networks")) {
    const json& v = o["networks"];
    // The list is replaced whole or not at all. An empty one is refused too, so there is still a
    // name to choose from.
    if (v.is_array() && !v.empty() && std::all_of(v.begin(), v.end(), [](const json& s) { return s.is_string(); })) {
      n.networks = v.get<std::vector<std::string>>();
    } else {
      Warn("\"networks\" is not a list of texts");
    }
  }
  // Shares outside 0 to 1 are pulled to the nearer end without a warning: 1.7 becomes 1, -0.2
  // becomes 0.
  n.fillRate = std::clamp(n.fillRate, 0.0, 1.0);
  n.failureRate = std::clamp(n.failureRate, 0.0, 1.0);
}

}  // namespace

SandboxAdSettings SandboxAdSettings::Defaults() {
  SandboxAdSettings s;
  // The two tables differ in unit: 4000 micro-units here is 0.004, the low end of the MAX
  // interstitial range below.
  s.admob.paid = {{"Banner", {200, 900}},
                  {"MREC", {400, 1500}},
                  {"Interstitial", {4000, 15000}},
                  {"Rewarded", {8000, 25000}},
                  {"Collapsible", {200, 900}}};
  s.max.paid = {{"Banner", {0.0002, 0.0009}},
                {"Interstitial", {0.004, 0.015}},
                {"Rewarded", {0.008, 0.025}},
                {"AppOpen", {0.002, 0.008}}};
  s.max.networks = {"AppLovin", "Sandbox Exchange"};
  return s;
}

SandboxAdSettings SandboxAdSettings::FromJson(const std::string& text) {
  SandboxAdSettings s = Defaults();
  if (eng::JsonTextDepth(text) > eng::kMaxJsonDepth) {
    eng::Debug::LogWarning(eng::Str("Sandbox ads: the settings are nested deeper than ", eng::kMaxJsonDepth,
                                    " levels; using the defaults"));
    return s;
  }
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    eng::Debug::LogWarning("Sandbox ads: the settings are not a JSON object; using the defaults");
    return s;
  }
  if (j.contains("seed")) {
    // The parser stores whole numbers from 0 up as unsigned, so -1 and 1.0 are both refused.
    if (j["seed"].is_number_unsigned()) {
      s.seed = j["seed"].get<std::uint64_t>();
    } else {
      Warn("\"seed\" is not a whole number");
    }
  }
  if (j.contains("headless")) {
    if (j["headless"].is_object()) {
      ReadSeconds(j["headless"], "autoCloseSeconds", s.autoCloseSeconds);
    } else {
      Warn("\"headless\" is not an object");
    }
  }
  if (j.contains("admob")) ReadNetwork(j["admob"], s.admob);
  if (j.contains("max")) ReadNetwork(j["max"], s.max);
  return s;
}

SandboxAdSettings SandboxAdSettings::FromFile(const std::string& path) {
  auto text = eng::files::ReadAll(path);
  if (!text) {
    eng::Debug::LogWarning("Sandbox ads: cannot read " + path + "; using the defaults");
    return Defaults();
  }
  return FromJson(*text);
}

}  // namespace sdk
