#pragma once
// A fresh monetization world for every test: manual SDKs (a test releases every SDK
// event by hand), a sandbox device, an engine with a memory-only store, and every
// class-level state of the layer back to its start value. The SDK set is installed
// before the engine exists and released after it is gone. The engine is a host's
// (app/Host.h) in the tests' configuration: the world's SDKs and device, nothing else.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ads/AdConstants.h"
#include "ads/AdNetworkAdmob.h"
#include "ads/AdNetworkAppLovin.h"
#include "ads/AdsManager.h"
#include "ads/MonetizationSettings.h"
#include "ads/ThreadDispatcher.h"
#include "app/Host.h"
#include "platform/android/Activity.h"
#include "platform/android/TBMonetization.h"
#include "platform/android/Toast.h"
#include "platform/device/SandboxDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/sdk/Sdks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "startup/AdsRemoteSettings.h"
#include "startup/AnalyticsManager.h"
#include "startup/AppOpenStandby.h"
#include "startup/FirebaseManager.h"
#include "startup/InternetConnectivity.h"
#include "startup/LoadingAd.h"
#include "startup/MonetizationObjects.h"

struct MonetizationWorld {
  MonetizationWorld() {
    eng::Debug::SetEchoToStderr(false);
    eng::Debug::SetEnabled(true);
    sdks = sdk::MakeManual();
    sdk::Install(sdks);
    device = std::make_shared<eng::SandboxDevice>();
    eng::DeviceServices::Set(device);
    ThreadDispatcher::Clear();
    AdsManager::ResetRemoteSettings();
    AdsManager::Instance.reset();
    InternetConnectivity::_instance.reset();
    LoadingAd::_instance.reset();
    AnalyticsManager::PlacementName = "none";
    FirebaseManager::hasInitialized.store(false);
    AppOpenStandby::flag = true;
    android::SetActivityAvailable(true);
    android::ToastBoard::Get().Clear();
    android::TBMonetization::ClearLines();
    android::TBMonetization::SetLogFile({});
    MonetizationSettings::SetCurrent(MonetizationSettings::Defaults());
  }
  ~MonetizationWorld() {
    ThreadDispatcher::Clear();
    sdk::Install({});
    eng::DeviceServices::Set(nullptr);
  }
  sdk::SdkSet sdks;
  std::shared_ptr<eng::SandboxDevice> device;
};

// The engine's data folder, removed with the test.
struct TempDataDir {
  std::string path = eng::files::MakeTempDir("monetization");
  ~TempDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

class MonetizationTest : public ::testing::Test {
 public:
  // A real data folder, so that "saved at once" can be checked on the store.
  static eng::EngineConfig Config(const std::string& dataPath) {
    eng::EngineConfig c;
    c.seed = 3;
    c.dataPath = dataPath;
    return c;
  }
  // The host of a monetization test: that engine alone; the SDKs and the device are
  // the world's.
  static HostConfig HostSetup(const std::string& dataPath) {
    HostConfig c = HostConfig::EngineOnly();
    c.name = "monetization test";
    c.dataPath = dataPath;
    c.seed = Config(dataPath).seed;
    return c;
  }

 protected:
  MonetizationTest() : MonetizationTest(HostSetup) {}
  // A fixture that wants more of the game (the salon's) names its configuration.
  explicit MonetizationTest(HostConfig (*config)(const std::string& dataPath)) : host(config(dataDir.path)) {}

  MonetizationWorld world;  // first: outlives the engine
  TempDataDir dataDir;
  Host host;
  eng::Engine& engine = host.engine();
  eng::FrameDriver& driver = host.driver();

  sdk::admob::MobileAds& admob() { return *world.sdks.admob; }
  sdk::max::MaxSdk& max() { return *world.sdks.max; }
  sdk::SecondAnalyticsSdk& second() { return *world.sdks.secondAnalytics; }
  sdk::ump::ConsentSdk& consent() { return *world.sdks.consent; }
  eng::SandboxDevice& device() { return *world.device; }

  // The persistent objects, begun (the dispatcher exists after this).
  MonetizationObjects Build(const MonetizationSettings& s = MonetizationSettings::Defaults()) {
    objects = BuildMonetizationObjects(engine, s);
    driver.Step();
    return objects;
  }
  AdsManager& manager() { return *objects.manager; }
  AdNetworkAdmob& admobAdapter() { return *objects.manager->Admob; }
  AdNetworkAppLovin& maxAdapter() { return *objects.manager->Applovin; }

  // Starts both networks and lets their SDKs report completion (the MAX banner callbacks
  // installed as the start-up does).
  void StartNetworks(bool withMax = true, bool withAdmob = true) {
    if (withMax) {
      manager().InstallMaxBannerCallbacks();
      maxAdapter().Initialize();
      max().CompleteInitialization();
    }
    if (withAdmob) {
      admobAdapter().Initialize();
      admob().CompleteInitialization();
    }
    driver.Step();
  }

  // Releases an SDK event by hand, waits for posted events, and drains it.
  void Settle(int frames = 1) {
    admob().Flush();
    max().Flush();
    driver.Step(frames);
  }

  MonetizationObjects objects;
};
