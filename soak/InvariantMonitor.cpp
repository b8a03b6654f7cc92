/*
 * Judges a stream of SDK facts and game calls against the rules and records each breach as a line
 * of text. Facts told on the main thread are judged at once, after any that are queued; facts from
 * other threads wait in the queue until Apply. Shows set the timers that later shows are measured
 * against, while earned rewards collect in a list from which each grant takes one.
 */
#include "soak/InvariantMonitor.h"

#include <algorithm>
#include <cstdio>

using Kind = sdk::SdkFact::Kind;

// The thread that constructs the monitor is taken as the main thread, so it must be built there.
InvariantMonitor::InvariantMonitor(Game game) : game_(std::move(game)), mainThread_(std::this_thread::get_id()) {}

// Queued facts are judged first, so they are counted and stamped under the session they belong to.
// The timers go far into the past so that the first ad of the new session breaks no pause. Request
// ids keep counting, so they stay unique across sessions.
void InvariantMonitor::NewSession() {
  Apply();
  ++session_;
  rewardEvents_.clear();
  rewardShows_.clear();
  lastFullScreen_ = -1e9;
  lastQuietStart_ = -1e9;
}

void InvariantMonitor::Fail(double gameTime, const std::string& what) {
  char stamp[48];
  std::snprintf(stamp, sizeof stamp, "start %d, %.2f s: ", session_, gameTime);
  violations_.push_back(stamp + what);
}

void InvariantMonitor::Trace(double gameTime, const std::string& what) const {
  if (!trace_) return;
  char stamp[48];
  std::snprintf(stamp, sizeof stamp, "[%d %8.2f] ", session_, gameTime);
  trace_(stamp + what);
}

void InvariantMonitor::Tell(const sdk::SdkFact& fact) {
  if (std::this_thread::get_id() == mainThread_) {
    Apply();  // what came before is judged first
    Judge(fact);
    return;
  }
  std::lock_guard lock(mutex_);
  queue_.push_back(fact);
}

// The queue is swapped out under the lock and judged after it is released, so other threads are
// not held up and a provider that leads back into Tell cannot deadlock.
void InvariantMonitor::Apply() {
  std::vector<sdk::SdkFact> facts;
  {
    std::lock_guard lock(mutex_);
    facts.swap(queue_);
  }
  for (const auto& f : facts) Judge(f);
}

// The time is the moment of judging, so a queued fact carries the time of the Apply that reached
// it.
void InvariantMonitor::Judge(const sdk::SdkFact& fact) {
  const double t = game_.time();
  if (trace_) {
    // Indexed by the value of SdkFact::Kind, so the order here must match that enum.
    static constexpr const char* kNames[] = {"started", "requested", "shown", "reward earned", "closed"};
    Trace(t, std::string("fact: ") + fact.network + " " + fact.format + " " + kNames[static_cast<int>(fact.kind)] +
                 (fact.personalised ? " (personalised)" : "") + " #" + std::to_string(fact.show));
  }
  switch (fact.kind) {
    case Kind::NetworkStarted: {
      ++counts_.networksStarted;
      const Consent c = game_.consent();
      if (!c.policyAccepted) {
        Fail(t, fact.network + " started before the privacy policy was accepted");
      } else if (!c.answered && !c.timedOut) {
        Fail(t, fact.network + " started before consent was answered or its wait had timed out");
      }
      break;
    }
    case Kind::AdRequested: {
      ++counts_.requests;
      if (!fact.personalised) break;
      ++counts_.personalisedRequests;
      const Consent c = game_.consent();
      if (c.gdprApplies && !c.purposesGranted) {
        Fail(t, "a personalised " + fact.network + " " + fact.format + " request without consent");
      }
      break;
    }
    case Kind::AdShown: {
      const bool rewardPending = game_.rewardPending();
      if (fact.format == "Interstitial") {
        ++counts_.interstitials;
        // The limit itself still counts as inside the pause: with an ad at 100 s and a pause of 30
        // s, 130 s fails and 130.5 s passes. An interstitial that stands in for a rewarded ad is
        // exempt.
        if (!rewardPending && t <= lastFullScreen_ + interstitialPauseThen_) {
          char what[160];
          std::snprintf(what, sizeof what, "an interstitial %.2f s after the last full-screen ad (pause %.0f s)",
                        t - lastFullScreen_, interstitialPauseThen_);
          Fail(t, what);
        }
        // Remembered by show id, so that this ad's own close is what earns the reward.
        if (rewardPending) rewardShows_[fact.show] = true;
      } else if (fact.format == "Rewarded") {
        ++counts_.rewardedShows;
      } else if (fact.format == "AppOpen") {
        ++counts_.appOpens;
        if (t <= lastQuietStart_ + appOpenQuietThen_) {
          char what[160];
          std::snprintf(what, sizeof what, "an app-open ad %.2f s into its quiet period of %.0f s", t - lastQuietStart_,
                        appOpenQuietThen_);
          Fail(t, what);
        }
      }
      // The timers restart only after the checks above, or each ad would be measured against
      // itself. The pause is stored as it was at this show, so a later change of the setting does
      // not alter the judgement.
      if (fact.format == "Interstitial" || fact.format == "Rewarded") {
        lastFullScreen_ = t;
        interstitialPauseThen_ = game_.interstitialPause();
      }
      if (fact.format == "Interstitial" || fact.format == "Rewarded" || fact.format == "AppOpen") {
        lastQuietStart_ = t;
        appOpenQuietThen_ = game_.appOpenQuiet();
      }
      break;
    }
    case Kind::RewardEarned:
      ++counts_.rewardsEarned;
      rewardEvents_.push_back(t);
      break;
    case Kind::AdClosed:
      // An interstitial shown in a rewarded ad's place earns its reward by closing.
      if (rewardShows_.erase(fact.show) > 0) rewardEvents_.push_back(t);
      break;
  }
}

std::uint64_t InvariantMonitor::RewardRequested(double gameTime) {
  const std::uint64_t id = nextRequest_++;
  requests_[id] = gameTime;
  Trace(gameTime, "reward request " + std::to_string(id));
  return id;
}

// Apply runs first because the reward event may still be waiting in the queue from another thread.
void InvariantMonitor::RewardGranted(std::uint64_t request, double gameTime) {
  Apply();
  Trace(gameTime, "reward granted for request " + std::to_string(request));
  ++counts_.rewardsGranted;
  // A repeated grant is reported and returns before it can use up an event that belongs to another
  // request.
  if (++grants_[request] > 1) {
    Fail(gameTime, "a reward granted twice for one request");
    return;
  }
  // Only events from the request's time onwards can pay for it: with a request at 10 s and events
  // at 8 s and 12 s, the one at 12 s is used. An unknown request counts as made now.
  const double since = requests_.count(request) != 0 ? requests_[request] : gameTime;
  auto it = std::find_if(rewardEvents_.begin(), rewardEvents_.end(), [&](double e) { return e >= since; });
  if (it == rewardEvents_.end()) {
    Fail(gameTime, "a reward granted without a reward event");
    return;
  }
  // Each event pays for one grant, so two grants need two events.
  rewardEvents_.erase(it);
}

void InvariantMonitor::PolicyOpened(double gameTime) {
  lastQuietStart_ = gameTime;
  appOpenQuietThen_ = game_.appOpenQuiet();
}

void InvariantMonitor::StoreChecked(const std::string& path, bool readable, double gameTime) {
  if (!readable) Fail(gameTime, "the store " + path + " cannot be read");
}

void InvariantMonitor::CallbackThrew(const std::string& line, double gameTime) { Fail(gameTime, line); }
