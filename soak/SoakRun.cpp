/*
 * Plays the game for a span of simulated time, one start after another on the same data folder,
 * and gathers what happened into a report. In each frame the monkey acts, the host runs the frame
 * and moves the SDKs' clock, the consent state is sampled, and the monitor then applies the facts
 * it was told. A Session lives for one start, while the consent watch and the monitor live for the
 * whole run and reach the running game through a pointer that RunSoak sets and clears. The
 * simulated clock, the chaos, the fact watch and the remote settings are static state, switched on
 * before the play and put back after it, so two runs must not overlap in one process.
 */
#include "soak/SoakRun.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>

#include "ads/AdConstants.h"
#include "ads/AdNetworkAdmob.h"
#include "ads/AdsManager.h"
#include "app/Host.h"
#include "app/HostConfigs.h"
#include "platform/android/TBMonetization.h"
#include "platform/device/SandboxDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/sdk/CallbackThread.h"
#include "platform/sdk/SdkChaos.h"
#include "platform/sdk/SdkWatch.h"
#include "platform/sdk/Sdks.h"
#include "platform/sdk/TcfSignals.h"
#include "soak/MonkeyPlayer.h"
#include "startup/AdsRemoteSettings.h"

#ifndef SALON_SOAK_ASSETS
#define SALON_SOAK_ASSETS "assets"
#endif

namespace {

constexpr double kFrameSeconds = HostConfig::kFrame;

// One start of the game, as the desktop's headless runs make it (app/HostConfigs.h),
// with the monkey at its screen.
class Session {
 public:
  Session(const std::string& dataPath, std::uint64_t seed)
      : host_(Config(dataPath)), monkey_(host_.engine(), host_.driver(), *host_.device(), seed) {}

  eng::Engine& engine() { return host_.engine(); }
  Host& host() { return host_; }
  eng::SandboxDevice& device() { return *host_.device(); }
  MonkeyPlayer& monkey() { return monkey_; }

 private:
  static HostConfig Config(const std::string& dataPath) {
    RunSetup run;
    run.assets = SALON_SOAK_ASSETS;
    run.data = dataPath;
    return host_configs::Soak(run);
  }

  // Declared before monkey_, which keeps references to this host's engine, driver and device:
  // members are built in this order and destroyed in reverse, so the host outlasts the monkey.
  Host host_;
  MonkeyPlayer monkey_;
};

// How the consent flow stands, from the consent SDK's side: asked, a form up, answered;
// and whether the game's wait for it (5 s for the update's reply, 10 s once a form is
// up) has run out. Answered or timed out once, it counts as settled for later starts.
class ConsentWatch {
 public:
  // Clears what belongs to one start. settled_ is left alone on purpose: a flow that was answered
  // or ran out in an earlier start still counts in the next.
  void NewSession() {
    requests_ = 0;
    askedAt_ = -1;
    formAt_ = -1;
    answered_ = false;
  }
  void Sample(double now) {
    sdk::ump::ConsentSdk& sdk = sdk::Consent();
    const std::size_t n = sdk.Requests().size();
    // Only the first request seen in a start sets the time, so a repeated one does not push the 5
    // s wait back.
    if (n > requests_ && askedAt_ < 0) askedAt_ = now;
    requests_ = n;
    const bool form = sdk.FormOnScreen().has_value();
    if (form && formAt_ < 0) formAt_ = now;
    // Asked, no form up and no update pending means the flow is over, whether or not a form was
    // ever shown.
    if (askedAt_ >= 0 && !form && sdk.PendingUpdates() == 0) answered_ = true;
    // TimedOut can turn false again when a form comes up late, as its time is then counted from
    // formAt_; settled_ keeps the earlier result.
    if (answered_ || TimedOut(now)) settled_ = true;
    if (Granted(sdk)) grantedAt_ = now;
  }
  // The purposes personalised ads need, granted in the consent SDK's store.
  [[nodiscard]] static bool Granted(sdk::ump::ConsentSdk& sdk) {
    // Purposes count from 1 and the text from 0, hence p - 1. "1111001011" is granted, since
    // purposes 5, 6 and 8 are not looked at; a text of nine characters is not, because purpose 10
    // is missing, and neither is an absent key.
    sdk::tcf::SignalReader reader(sdk.preferences());
    const std::string purposes = reader.Binary(sdk::tcf::kPurposeConsentsKey).value_or("");
    bool granted = true;
    for (std::size_t p : {1, 2, 3, 4, 7, 9, 10}) granted = granted && purposes.size() >= p && purposes[p - 1] == '1';
    return granted;
  }
  [[nodiscard]] bool TimedOut(double now) const {
    constexpr double kSlack = 2 * kFrameSeconds;
    if (askedAt_ < 0) return false;
    // Asked at 3 s with no form, the wait runs out at 8 s; with a form up at 6 s it runs out at 16
    // s instead. Both come two frames early, so that a small offset between this count and the
    // game's own does not make the game look too quick.
    return formAt_ < 0 ? now - askedAt_ >= 5.0 - kSlack : now - formAt_ >= 10.0 - kSlack;
  }
  [[nodiscard]] InvariantMonitor::Consent Now(double now) const {
    InvariantMonitor::Consent c;
    c.policyAccepted = AdConstants::PolicyAccepted();
    c.answered = answered_ || settled_;
    c.timedOut = TimedOut(now);
    sdk::ump::ConsentSdk& sdk = sdk::Consent();
    sdk::tcf::SignalReader reader(sdk.preferences());
    const std::optional<int> applies = reader.Int(sdk::tcf::kGdprAppliesKey);
    // The stored signal wins when there is one; before the SDK has written it, the sandbox's own
    // region setting decides.
    c.gdprApplies = applies ? *applies == 1 : sdk.settings().inEea;
    // The game hears of a withdrawal through the SDK's reply and passes it on in the
    // next frame: a request that close after it still counts under the consent before.
    c.purposesGranted = Granted(sdk) || now - grantedAt_ <= kReaction;
    return c;
  }

 private:
  std::size_t requests_ = 0;
  double askedAt_ = -1;
  double formAt_ = -1;
  bool answered_ = false;
  bool settled_ = false;
  // So far back that, until a grant has been sampled, the kReaction window cannot apply.
  double grantedAt_ = -1e9;
  static constexpr double kReaction = 0.5;  // seconds
};

// Stands between the ads manager and the reward it holds: tells the monitor when the
// game grants it.
struct GrantProbe {
  InvariantMonitor* monitor = nullptr;
  std::uint64_t request = 0;
  std::function<void()> reward;
  bool twice = false;  // the planted fault
  // The monitor hears of the grant before the reward runs, under the number it gave when the
  // reward was asked for, so it can match the two.
  void operator()() const {
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
      monitor->RewardGranted(request, eng::Time::time());
      if (reward) reward();
    }
  }
};

// The last argument turns exceptions off: broken JSON comes back as a discarded value. Valid JSON
// that is not an object, such as a list, counts as unreadable too.
bool Readable(const std::string& path) {
  auto text = eng::files::ReadAll(path);
  if (!text) return false;
  auto j = nlohmann::json::parse(*text, nullptr, false);
  return !j.is_discarded() && j.is_object();
}

}  // namespace

SoakReport RunSoak(const SoakOptions& options) {
  const auto wallStart = std::chrono::steady_clock::now();
  SoakReport report;
  // Held outside the session loop, so that a fresh folder keeps its saved data from one start to
  // the next and goes only when the run returns.
  std::optional<eng::files::TempFolder> scratch;
  std::string dataPath = options.dataPath;
  if (dataPath.empty()) {
    scratch.emplace("salon_soak");
    dataPath = scratch->path();
  }

  sdk::CallbackThread::UseSimulatedClock(true);
  AdConstants::EditorRun = options.trace;  // the debug log on
  if (options.chaos) {
    sdk::ChaosSettings chaos;
    chaos.seed = options.seed;
    sdk::Chaos::Set(chaos);
  }
  // The monitor's callbacks capture this variable by reference and so follow each new session;
  // between sessions it is null and the clocks read 0.
  Session* current = nullptr;
  ConsentWatch consent;
  // The callbacks are matched by position. Rules are timed on the game clock, but consent is asked
  // with the unscaled one, because ConsentWatch is sampled with that and the two must not be
  // mixed.
  InvariantMonitor monitor({
      [&] { return current != nullptr ? current->engine().time().time : 0.0; },
      [&] { return consent.Now(current != nullptr ? current->engine().time().unscaledTime : 0.0); },
      [] {
        AdsManager* m = AdsManager::Instance.get();
        return m != nullptr && static_cast<bool>(m->OnRewardComplete);
      },
      [] { return static_cast<double>(AdsManager::RemoteSettings().NextInterstitialDelay); },
      [] {
        AdsManager* m = AdsManager::Instance.get();
        return m != nullptr ? static_cast<double>(m->NextAppOpenDelay) : 5.0;
      },
  });
  // Trace lines carry the real clock too: the game clock stands still under a paused game.
  if (options.trace) {
    monitor.SetTrace([&current](const std::string& line) {
      std::printf("  %9.2f real %s\n", current != nullptr ? current->engine().time().unscaledTime : 0.0, line.c_str());
    });
  }
  sdk::SdkWatch::Set([&monitor](const sdk::SdkFact& f) { monitor.Tell(f); });

  std::mt19937_64 rng(options.seed);
  // Not const: stopAtFirstBreak lowers it to end the run.
  double total = options.minutes * 60.0;
  double played = 0;
  int minute = 0;
  while (played < total) {
    // Each start plays a few minutes; the last one what is left.
    const double length = std::min(total - played, std::uniform_real_distribution<double>(90.0, 720.0)(rng));
    // These settings are static and would otherwise carry over from the start before, which a
    // newly opened app would not see.
    AdsManager::ResetRemoteSettings();
    Session session(dataPath, rng());
    current = &session;
    ++report.sessions;
    monitor.NewSession();
    consent.NewSession();
    eng::LogCapture log;
    std::size_t urlsOpened = 0;
    double nextStoreCheck = 5.0;
    double nextLogScan = 1.0;
    eng::Engine& engine = session.engine();
    for (double t = 0; t < length && played < total; t += kFrameSeconds) {
      session.monkey().BeforeFrame();
      session.host().RunFrame();
      session.host().Pace();  // the SDKs' simulated clock
      ++report.frames;
      ++report.scenes[engine.activeScene().name];
      const double now = engine.time().unscaledTime;
      // Sampled before Apply, so that whatever the monitor asks about consent there is answered
      // with this frame's state.
      consent.Sample(now);
      monitor.Apply();

      // The first frame has to run before there can be an ads manager to call. frames counts over
      // the whole run, so this happens once at most.
      if (options.plant == SoakOptions::Plant::EarlyAdStart && report.sessions == 1 && report.frames == 1) {
        if (AdsManager* m = AdsManager::Instance.get(); m != nullptr && m->Admob.get() != nullptr)
          m->Admob->Initialize();
      }
      // The type of the stored function tells whether this reward is already wrapped; without that
      // check the probe would wrap itself again each frame and ask for a new request number.
      if (AdsManager* m = AdsManager::Instance.get();
          m != nullptr && m->OnRewardComplete && m->OnRewardComplete.target<GrantProbe>() == nullptr) {
        // Braces evaluate from left to right and the probe is complete before the assignment, so
        // the game's reward is safely moved out before its place is overwritten.
        m->OnRewardComplete =
            GrantProbe{&monitor, monitor.RewardRequested(engine.time().time), std::move(m->OnRewardComplete),
                       options.plant == SoakOptions::Plant::DoubledReward};
      }
      // The privacy policy's page starts a quiet period; other pages (the store's) do not.
      if (const auto urls = session.device().record().openedUrls; urls.size() > urlsOpened) {
        AdsManager* ads = AdsManager::Instance.get();
        for (std::size_t i = urlsOpened; i < urls.size(); ++i) {
          if (ads != nullptr && urls[i] == ads->PrivacyPolicy) monitor.PolicyOpened(engine.time().time);
        }
        urlsOpened = urls.size();
      }
      if (now >= nextLogScan) {
        nextLogScan = now + 1.0;
        for (const auto& line : log.Lines()) {
          if (line.find("threw") != std::string::npos) monitor.CallbackThrew(line, engine.time().time);
        }
        // Cleared after each scan, so a line is reported once.
        log.Clear();
        if (options.trace) {
          for (const auto& line : android::TBMonetization::Lines()) {
            std::printf("  [%d %8.2f %s] %s\n", report.sessions, engine.time().time, engine.activeScene().name.c_str(),
                        line.c_str());
          }
        }
        // Emptied without the trace too, or the lines would pile up over a long run.
        android::TBMonetization::ClearLines();
      }
      if (now >= nextStoreCheck) {
        nextStoreCheck = now + 5.0;
        for (const char* name : {"prefs.json", "default_preferences.json"}) {
          const std::string path = eng::files::Join(dataPath, name);
          // A file the game has not written yet is no fault; only one that exists has to be
          // readable.
          if (!eng::files::Exists(path)) continue;
          ++report.storeChecks;
          monitor.StoreChecked(path, Readable(path), engine.time().time);
        }
      }
      played += kFrameSeconds;
      // Makes both loop conditions false. The rest of this frame and the sums after the loop still
      // run, so the report covers the broken start as well.
      if (options.stopAtFirstBreak && !monitor.violations().empty()) total = played;
      // Minutes count over the whole run, not per start: at 59.9 s the division gives 0, at 60 s
      // it gives 1 and the callback runs once.
      if (static_cast<int>(played / 60.0) > minute) {
        minute = static_cast<int>(played / 60.0);
        if (options.onMinute) options.onMinute(minute, monitor);
      }
    }
    // Each session has a new monkey whose counts begin at zero, so they are added up here.
    const auto& m = session.monkey().counts();
    report.taps += m.taps;
    report.drags += m.drags;
    report.sceneLoads += m.sceneLoads;
    report.appSwitches += m.appSwitches;
    report.networkChanges += m.networkChanges;
    report.rewardAsks += m.rewardAsks;
    for (const auto& [name, n] : m.buttons) report.buttons[name] += n;
    // Takes in facts told after the last frame's Apply, while current still points at a live
    // engine.
    monitor.Apply();
    // The session is destroyed at the end of this block; cleared first, the callbacks never reach
    // into a game being torn down.
    current = nullptr;
  }

  // The watch holds a reference to the local monitor and must be gone before this function
  // returns.
  sdk::SdkWatch::Set(nullptr);
  sdk::Chaos::Set(std::nullopt);
  sdk::CallbackThread::UseSimulatedClock(false);
  AdConstants::EditorRun = false;
  AdsManager::ResetRemoteSettings();
  report.simulatedSeconds = played;
  report.counts = monitor.counts();
  report.violations = monitor.violations();
  report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return report;
}

// Fixed lines of numbers go through the buffer; the scene, button and violation lists have no set
// length and go straight to the stream. The maps keep names sorted, so reports of two runs can be
// compared line by line.
std::string DescribeSoak(const SoakReport& r) {
  std::ostringstream os;
  char line[256];
  std::snprintf(line, sizeof line, "%.0f simulated s in %.1f s (%lld frames, %d starts of the game)\n",
                r.simulatedSeconds, r.wallSeconds, r.frames, r.sessions);
  os << line;
  std::snprintf(line, sizeof line,
                "monkey: %d taps, %d drags, %d scene loads, %d rewards asked, %d trips away, %d network changes; "
                "%d store reads\n",
                r.taps, r.drags, r.sceneLoads, r.rewardAsks, r.appSwitches, r.networkChanges, r.storeChecks);
  os << line;
  const auto& c = r.counts;
  std::snprintf(line, sizeof line,
                "ads: %d network starts, %d requests (%d personalised), %d interstitials, %d rewarded, %d app-open; "
                "%d rewards earned, %d granted\n",
                c.networksStarted, c.requests, c.personalisedRequests, c.interstitials, c.rewardedShows, c.appOpens,
                c.rewardsEarned, c.rewardsGranted);
  os << line;
  os << "scenes (frames):";
  for (const auto& [name, n] : r.scenes) os << " " << name << " " << n;
  os << "\nbuttons tapped (" << r.buttons.size() << "):";
  for (const auto& [name, n] : r.buttons) os << " " << name << " " << n;
  os << "\n";
  os << r.violations.size() << " broken rules\n";
  for (const auto& v : r.violations) os << "  " << v << "\n";
  return os.str();
}
