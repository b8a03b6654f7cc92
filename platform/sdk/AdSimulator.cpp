/*
 * Simulates one ad network: loads, one full-screen ad at a time and banners, with their callbacks
 * run on a thread of its own. In Sandbox mode random draws and timers answer loads, pay, grant
 * rewards and, when headless, close ads; otherwise a load or a show waits for calls such as
 * FillLoad, EarnReward or CloseFullScreen. State shared between threads is read and changed under
 * mutex_, and callbacks are copied or moved out so that they run after it is released. Loads,
 * shows and banners take their ids from one counter, and timers carry the id so that a late one
 * finds its target gone and does nothing.
 */
#include "platform/sdk/AdSimulator.h"

#include <algorithm>
#include <chrono>

#include "platform/sdk/SdkChaos.h"
#include "platform/sdk/SdkWatch.h"

namespace sdk {
namespace {

double SteadyNow() { return CallbackThread::NowSeconds(); }

}  // namespace

// The network's name is mixed into the seed, so networks given the same seed draw different
// sequences. The seed reads settings_ and network_, since the parameters have been moved from;
// both must be initialised before rng_.
AdSimulator::AdSimulator(std::string network, SdkMode mode, SandboxAdSettings settings,
                         const SandboxNetworkSettings& own)
    : thread_(network + " callbacks"),
      network_(std::move(network)),
      mode_(mode),
      settings_(std::move(settings)),
      own_(own),
      rng_(settings_.seed + std::hash<std::string>{}(network_)) {}

// Posted work captures this and uses the members, so the thread stops before any of them is
// destroyed.
AdSimulator::~AdSimulator() { thread_.Stop(); }

// Present reads this once for each ad: a change affects later shows, not a close already
// scheduled.
void AdSimulator::SetHeadless(bool headless) {
  std::lock_guard lock(mutex_);
  headless_ = headless;
}

// 0 means that ads do not close by themselves.
double AdSimulator::autoCloseSeconds() const {
  std::lock_guard lock(mutex_);
  return headless_ ? settings_.autoCloseSeconds : 0.0;
}

std::vector<LoadRecord> AdSimulator::Loads() const {
  std::lock_guard lock(mutex_);
  return loads_;
}

std::vector<LoadRecord> AdSimulator::Loads(const std::string& format) const {
  std::lock_guard lock(mutex_);
  std::vector<LoadRecord> out;
  for (const auto& l : loads_) {
    if (l.format == format) out.push_back(l);
  }
  return out;
}

int AdSimulator::PendingLoads(const std::string& format) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(loads_.begin(), loads_.end(), [&](const LoadRecord& l) {
    return l.format == format && l.state == LoadRecord::State::Pending;
  }));
}

// The load is recorded before anything is posted, so that its answer can find it. Outside Sandbox
// mode it stays pending until FillLoad, FailLoad or DropLoads settles it.
std::uint64_t AdSimulator::RequestLoad(std::string format, std::string adUnit, Extras extras, LoadAnswer answer) {
  // Built first, because format and extras are moved into the record below.
  const SdkFact requested{SdkFact::Kind::AdRequested, network_, format, Personalised(extras), 0};
  std::uint64_t id = 0;
  {
    std::lock_guard lock(mutex_);
    id = nextId_++;
    loads_.push_back({id, std::move(format), std::move(adUnit), std::move(extras), LoadRecord::State::Pending});
    answers_[id] = {std::move(answer)};
  }
  SdkWatch::Tell(requested);
  if (mode_ == SdkMode::Sandbox) {
    // Filling is drawn only for a load that did not fail: with a failure rate of 0.1 and a fill
    // rate of 0.5, about 45% of loads fill, chaos aside.
    bool failed = Roll(own_.failureRate) || Chaos::Fail();
    bool filled = !failed && Roll(own_.fillRate);
    double delay = Draw(own_.loadSeconds) + Chaos::ExtraDelay();
    double again = Chaos::DuplicateAfter();
    thread_.Post(
        [this, id, failed, filled, again] {
          AnswerLoad(id, filled, failed ? 2 : 3, failed ? "Network error" : (filled ? "" : "No fill"), false, again);
        },
        delay);
  }
  return id;
}

// The record stays in the list as Dropped. Without its entry in answers_, an answer already on its
// way returns early in AnswerLoad and the caller hears nothing.
void AdSimulator::DropLoads(const std::string& format, const std::string& adUnit) {
  std::lock_guard lock(mutex_);
  for (auto& l : loads_) {
    if (l.format == format && l.adUnit == adUnit && l.state == LoadRecord::State::Pending) {
      l.state = LoadRecord::State::Dropped;
      answers_.erase(l.id);
    }
  }
}

// Only an explicit "0" counts as personalised; a missing key does not.
bool AdSimulator::Personalised(const Extras& extras) const {
  auto it = extras.find("npa");
  return it != extras.end() && it->second == "0";
}

// Settles a load once: whoever takes the entry out of answers_ first delivers it, and later calls
// for the same id return. A negative duplicateAfter means no second delivery.
void AdSimulator::AnswerLoad(std::uint64_t id, bool filled, int code, const std::string& message, bool wait,
                             double duplicateAfter) {
  LoadAnswer answer;
  {
    std::lock_guard lock(mutex_);
    auto it = answers_.find(id);
    if (it == answers_.end()) return;
    answer = std::move(it->second.answer);
    answers_.erase(it);
    for (auto& l : loads_) {
      if (l.id == id) l.state = filled ? LoadRecord::State::Filled : LoadRecord::State::Failed;
    }
  }
  if (duplicateAfter >= 0 && answer) {
    // Chaos: the network answers this load twice.
    thread_.Post([answer, filled, code, message] { answer(filled, code, message); }, duplicateAfter);
  }
  // The callback runs without mutex_ held, so it may request another load at once.
  RunOnThread(
      [answer = std::move(answer), filled, code, message] {
        if (answer) answer(filled, code, message);
      },
      wait);
}

// Work that is already on the callback thread runs inline, since that thread cannot wait for its
// own queue. Elsewhere `wait` decides whether the caller blocks until fn has run.
void AdSimulator::RunOnThread(std::function<void()> fn, bool wait) {
  if (thread_.OnThisThread()) {
    fn();
  } else if (wait) {
    thread_.PostAndWait(fn);
  } else {
    thread_.Post(std::move(fn));
  }
}

// Loads are appended as they are requested, so the first match is the oldest; 0 stands for none.
std::uint64_t AdSimulator::OldestPendingLoad(const std::string& format) const {
  std::lock_guard lock(mutex_);
  for (const auto& l : loads_) {
    if (l.format == format && l.state == LoadRecord::State::Pending) return l.id;
  }
  return 0;
}

// Waits for the answer callback, so its effects are visible to the caller on return.
bool AdSimulator::FillLoad(const std::string& format) {
  const std::uint64_t id = OldestPendingLoad(format);
  if (id == 0) return false;
  AnswerLoad(id, true, 0, "", true);
  return true;
}

bool AdSimulator::FailLoad(const std::string& format, int code, const std::string& message) {
  const std::uint64_t id = OldestPendingLoad(format);
  if (id == 0) return false;
  AnswerLoad(id, false, code, message, true);
  return true;
}

std::vector<BannerSlot> AdSimulator::Banners() const {
  std::lock_guard lock(mutex_);
  std::vector<BannerSlot> out;
  for (const auto& [id, b] : banners_) out.push_back(b.first);
  return out;
}

std::optional<FullScreenInfo> AdSimulator::OnScreen() const {
  std::lock_guard lock(mutex_);
  if (!shown_) return std::nullopt;
  FullScreenInfo info = shown_->info;
  // The countdown is worked out on the copy: due at 130.0 and read at 127.5 it gives 2.5, and past
  // 130.0 it stays 0. Outside Sandbox mode rewardDueAt is 0, and the full time set by Present is
  // returned.
  if (info.rewarded && !info.rewardGranted && shown_->rewardDueAt > 0) {
    info.rewardSecondsLeft = std::max(0.0, shown_->rewardDueAt - SteadyNow());
  }
  return info;
}

// Replaces whatever was on screen. The hooks are also kept in lastHooks_, which outlives the show
// so that RepeatReward and RepeatClose still work after the close.
void AdSimulator::Present(FullScreenInfo info, FullScreenHooks hooks) {
  std::uint64_t showId = 0;
  bool sandbox = mode_ == SdkMode::Sandbox;
  double rewardSeconds = 0;
  {
    std::lock_guard lock(mutex_);
    showId = nextId_++;
    info.id = showId;
    rewardSeconds = info.rewarded ? own_.rewardSeconds : 0.0;
    info.rewardSecondsLeft = rewardSeconds;
    shown_ = Shown{info, hooks, info.rewarded && sandbox ? SteadyNow() + rewardSeconds : 0.0};
    lastHooks_ = hooks;
  }
  SdkWatch::Tell({SdkFact::Kind::AdShown, network_, info.format, false, showId});
  thread_.Post([displayed = hooks.displayed] {
    if (displayed) displayed();
  });
  if (!sandbox) return;
  auto it = own_.paid.find(info.format);
  if (it != own_.paid.end() && hooks.paid) {
    double value = Draw(it->second);
    thread_.Post([paid = hooks.paid, value, currency = own_.currency] { paid(value, currency); }, 0.05);
  }
  if (info.rewarded) thread_.Post([this, showId] { GrantReward(showId, false); }, rewardSeconds);
  double autoClose = autoCloseSeconds();
  // A rewarded ad stays up until its reward has been granted: with an auto-close of 2 s and a
  // reward at 5 s it closes at 5.1 s.
  if (autoClose > 0) thread_.Post([this, showId] { Close(showId, false); }, std::max(autoClose, rewardSeconds + 0.1));
}

// Does nothing if that show has ended, is not rewarded or was already granted. The flag is set
// under the lock before the hook runs, so two callers cannot both grant it.
void AdSimulator::GrantReward(std::uint64_t showId, bool wait) {
  std::function<void()> reward;
  {
    std::lock_guard lock(mutex_);
    if (!shown_ || shown_->info.id != showId || !shown_->info.rewarded || shown_->info.rewardGranted) return;
    shown_->info.rewardGranted = true;
    reward = shown_->hooks.reward;
  }
  if (reward) SdkWatch::Tell({SdkFact::Kind::RewardEarned, network_, "Rewarded", false, showId});
  // Chaos: the reward said twice.
  if (double again = Chaos::RepeatAfter(); again >= 0 && reward) thread_.Post(reward, again);
  if (reward) RunOnThread(std::move(reward), wait);
}

// Closing before the reward is due forfeits it, because the pending GrantReward no longer finds
// this show.
void AdSimulator::Close(std::uint64_t showId, bool wait) {
  std::function<void()> closed;
  std::string format;
  {
    std::lock_guard lock(mutex_);
    if (!shown_ || shown_->info.id != showId) return;
    closed = shown_->hooks.closed;
    format = shown_->info.format;
    // Cleared before the closed hook runs, so the hook can present the next ad without this close
    // wiping it.
    shown_.reset();
  }
  SdkWatch::Tell({SdkFact::Kind::AdClosed, network_, format, false, showId});
  // Chaos: the close said twice.
  if (double again = Chaos::RepeatAfter(); again >= 0 && closed) thread_.Post(closed, again);
  if (closed) RunOnThread(std::move(closed), wait);
}

// The id is read under the lock and the grant made after it, as GrantReward locks mutex_ itself.
bool AdSimulator::EarnReward() {
  std::uint64_t id = 0;
  {
    std::lock_guard lock(mutex_);
    if (!shown_ || !shown_->info.rewarded || shown_->info.rewardGranted) return false;
    id = shown_->info.id;
  }
  GrantReward(id, true);
  return true;
}

// Calls the last show's hook again whether or not the reward was granted or the ad is still up,
// and reports no new fact to SdkWatch.
bool AdSimulator::RepeatReward() {
  std::function<void()> reward;
  {
    std::lock_guard lock(mutex_);
    reward = lastHooks_.reward;
  }
  if (!reward) return false;
  RunOnThread(std::move(reward), true);
  return true;
}

bool AdSimulator::RepeatClose() {
  std::function<void()> closed;
  {
    std::lock_guard lock(mutex_);
    closed = lastHooks_.closed;
  }
  if (!closed) return false;
  RunOnThread(std::move(closed), true);
  return true;
}

// In Manual mode the closed hook has run by the time this returns; in Sandbox mode it may still be
// queued.
bool AdSimulator::CloseFullScreen() {
  std::uint64_t id = 0;
  {
    std::lock_guard lock(mutex_);
    if (!shown_) return false;
    id = shown_->info.id;
  }
  // A window's close button runs on the main thread inside a frame: never wait there.
  Close(id, mode_ == SdkMode::Manual);
  return true;
}

bool AdSimulator::Pay(const std::string& format, double value, const std::string& currency) {
  std::function<void(double, const std::string&)> paid;
  {
    std::lock_guard lock(mutex_);
    // An ad on screen takes precedence over banners of the same format, even when it has no paid
    // hook; the result is then false.
    if (shown_ && shown_->info.format == format) {
      paid = shown_->hooks.paid;
    } else {
      for (const auto& [id, b] : banners_) {
        if (b.first.format == format) {
          paid = b.second.paid;
          break;
        }
      }
    }
  }
  if (!paid) return false;
  // Capturing by reference works only because this call blocks until the hook has run.
  thread_.PostAndWait([&] { paid(value, currency); });
  return true;
}

std::uint64_t AdSimulator::AddBanner(BannerSlot slot, BannerHooks hooks) {
  std::lock_guard lock(mutex_);
  slot.id = nextId_++;
  slot.network = network_;
  // Read before the slot is moved into the map.
  std::uint64_t id = slot.id;
  banners_[id] = {std::move(slot), std::move(hooks)};
  return id;
}

// A payment already posted holds its own copy of the old hook and still calls that one.
void AdSimulator::SetBannerHooks(std::uint64_t id, BannerHooks hooks) {
  std::lock_guard lock(mutex_);
  auto it = banners_.find(id);
  if (it != banners_.end()) it->second.second = std::move(hooks);
}

// The change runs with mutex_ held, so it should do no more than edit the slot. An unknown id is
// ignored.
void AdSimulator::UpdateBanner(std::uint64_t id, const std::function<void(BannerSlot&)>& change) {
  std::lock_guard lock(mutex_);
  auto it = banners_.find(id);
  if (it != banners_.end()) change(it->second.first);
}

void AdSimulator::RemoveBanner(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  banners_.erase(id);
}

std::optional<BannerSlot> AdSimulator::Banner(std::uint64_t id) const {
  std::lock_guard lock(mutex_);
  auto it = banners_.find(id);
  if (it == banners_.end()) return std::nullopt;
  return it->second.first;
}

void AdSimulator::SandboxPayBanner(std::uint64_t id) {
  if (mode_ != SdkMode::Sandbox) return;
  std::function<void(double, const std::string&)> paid;
  std::string format;
  {
    std::lock_guard lock(mutex_);
    auto it = banners_.find(id);
    if (it == banners_.end()) return;
    paid = it->second.second.paid;
    format = it->second.first.format;
  }
  auto range = own_.paid.find(format);
  if (!paid || range == own_.paid.end()) return;
  // Draw takes mutex_ itself, so it is called after the block above has released it.
  double value = Draw(range->second);
  thread_.Post([paid, value, currency = own_.currency] { paid(value, currency); }, 0.05);
}

double AdSimulator::Draw(Range r) {
  std::lock_guard lock(mutex_);
  // An empty or reversed range gives its low end and leaves the random sequence where it was.
  if (r.hi <= r.lo) return r.lo;
  return std::uniform_real_distribution<double>(r.lo, r.hi)(rng_);
}

// Draws from 0 up to but not including 1, so a probability of 0 never succeeds and 1 always does.
// The lock guards rng_, which each draw advances.
bool AdSimulator::Roll(double probability) {
  std::lock_guard lock(mutex_);
  return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < probability;
}

}  // namespace sdk
