#pragma once
// What must stay true while the game plays against misbehaving SDKs, checked as it
// plays. The monitor is told what the SDKs really did (SdkFact), what the game granted,
// and how consent and the policy stand; each broken rule becomes one line in
// violations(), with the game clock's time:
//  - a reward granted with no reward event of its own (a reward earned, or the close of
//    an interstitial shown in a rewarded ad's place), or one request granted twice;
//  - a plain interstitial inside the pause after the last full-screen ad was issued;
//  - an app-open ad inside its quiet period after a full-screen ad or the privacy policy;
//  - an ad network started before the policy was accepted and consent answered or its
//    wait timed out;
//  - a personalised ad request without the consent for it;
//  - a store file that cannot be read; a callback that threw.
//
// Facts may come from any thread. Those told on the main thread (starts, requests, shows)
// are judged at once, against the game as it is at that moment (the providers below);
// the others (rewards, closes, the network's own refreshes) wait for Apply, which the
// main thread calls between frames. The game-side calls run on the main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/SdkWatch.h"

class InvariantMonitor {
 public:
  // The game's side, as the main thread sees it at a moment.
  struct Consent {
    bool policyAccepted = false;
    bool answered = false;  // the consent SDK has replied and no form is waiting
    bool timedOut = false;  // the game's wait for it has run out
    bool gdprApplies = true;
    bool purposesGranted = false;  // the purposes personalised ads need
  };

  // How the game stands now, asked on the main thread.
  struct Game {
    std::function<double()> time;  // the game clock, seconds
    std::function<Consent()> consent;
    std::function<bool()> rewardPending;        // a reward waits for the ad being shown
    std::function<double()> interstitialPause;  // seconds between plain interstitials
    std::function<double()> appOpenQuiet;       // seconds without app-open ads after one
  };
  explicit InvariantMonitor(Game game);

  // The game starts again: its clock and its ad timers start from nothing.
  void NewSession();

  // Any thread.
  void Tell(const sdk::SdkFact& fact);
  // Main thread, between frames: judges the facts told on other threads.
  void Apply();

  // The game's grants: a reward request is made, and granted.
  [[nodiscard]] std::uint64_t RewardRequested(double gameTime);
  void RewardGranted(std::uint64_t request, double gameTime);
  // The privacy policy was opened.
  void PolicyOpened(double gameTime);
  // A store file was read back: readable or not.
  void StoreChecked(const std::string& path, bool readable, double gameTime);
  // A line of the log that says a callback threw.
  void CallbackThrew(const std::string& line, double gameTime);

  // Every fact and grant as a line, as it is judged (the soak's trace).
  void SetTrace(std::function<void(const std::string&)> trace) { trace_ = std::move(trace); }

  [[nodiscard]] const std::vector<std::string>& violations() const { return violations_; }
  struct Counts {
    int networksStarted = 0;
    int requests = 0;
    int personalisedRequests = 0;
    int interstitials = 0;
    int rewardedShows = 0;
    int appOpens = 0;
    int rewardsEarned = 0;
    int rewardsGranted = 0;
  };
  [[nodiscard]] const Counts& counts() const { return counts_; }

 private:
  void Fail(double gameTime, const std::string& what);
  void Judge(const sdk::SdkFact& fact);

  void Trace(double gameTime, const std::string& what) const;

  Game game_;
  std::function<void(const std::string&)> trace_;
  std::thread::id mainThread_;
  std::mutex mutex_;
  std::vector<sdk::SdkFact> queue_;  // under mutex_

  // Reward events not yet used by a grant, by the game time they came.
  std::vector<double> rewardEvents_;
  std::map<std::uint64_t, double> requests_;  // request -> game time it was made
  std::map<std::uint64_t, int> grants_;
  std::uint64_t nextRequest_ = 1;
  std::map<std::uint64_t, bool> rewardShows_;  // full-screen shows that carry a reward, by id

  double lastFullScreen_ = -1e9;  // the last interstitial or rewarded ad issued
  double interstitialPauseThen_ = 0;
  double lastQuietStart_ = -1e9;  // full-screen ad or policy: the app-open quiet period starts
  double appOpenQuietThen_ = 0;

  int session_ = 0;
  std::vector<std::string> violations_;
  Counts counts_;
};
