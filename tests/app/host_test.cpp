// The host over every configuration the game is started in: after one scene change each
// has the systems and overlays it declares, and no more; the art the old scene alone
// used is gone from the engine's store; and the host tears down what it built.
#include "app/Host.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "../salon/SalonFixture.h"
#include "ads/AdsManager.h"
#include "app/HostConfigs.h"
#include "platform/android/ToastOverlay.h"
#include "platform/device/SandboxDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdk/ConsentDialog.h"
#include "platform/sdk/Sdks.h"
#include "platform/sdk/TestAdOverlay.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameScenes.h"

namespace {

RunSetup Headless(const std::string& data) {
  RunSetup run;
  run.assets = SALON_GAME_ASSETS;
  run.data = data;
  return run;
}

struct Configuration {
  const char* name;
  HostConfig (*make)(const std::string& data);
};
void PrintTo(const Configuration& c, std::ostream* os) { *os << c.name; }

// Every configuration the game is started in: the runs of the salon executable, the soak's
// start of the game, the level benchmark's, and the test fixtures'.
const Configuration kConfigurations[] = {
    {"game", [](const std::string& d) { return host_configs::Game(Headless(d)); }},
    {"level", [](const std::string& d) { return host_configs::Level(Headless(d), "Salon_Mia", ""); }},
    {"character", [](const std::string& d) { return host_configs::Level(Headless(d), "", "Aiko"); }},
    {"splash", [](const std::string& d) { return host_configs::Startup(Headless(d), false); }},
    {"ad test", [](const std::string& d) { return host_configs::Startup(Headless(d), true); }},
    {"ads demo", [](const std::string& d) { return host_configs::AdsDemo(Headless(d)); }},
    {"soak", [](const std::string& d) { return host_configs::Soak(Headless(d)); }},
    {"web", [](const std::string& d) { return host_configs::Web(Headless(d), "", ""); }},
    {"web level", [](const std::string& d) { return host_configs::Web(Headless(d), "Salon_Mia", ""); }},
    {"monetization test",
     [](const std::string& d) {
       HostConfig c = MonetizationTest::HostSetup(d);
       c.assetsPath = SALON_GAME_ASSETS;
       return c;
     }},
    {"salon test",
     [](const std::string& d) {
       HostConfig c = SalonTest::HostSetup(d);
       c.assetsPath = SALON_GAME_ASSETS;
       return c;
     }},
};

// Two scenes of the game's art, one sprite each: the change from the first to the second
// must let go of the first one's.
constexpr const char* kOldArt = "ui_button_base";
constexpr const char* kNewArt = "ui_loading_fill";

void ArtScene(eng::Engine& engine, const char* name, const char* sprite) {
  eng::RegisterRenderTypes();  // the sprites' loader, as every scene of the game has it
  engine.RegisterScene(name, [sprite](eng::Engine& e) {
    e.CreateObject("Art").AddComponent<eng::SpriteRenderer>().sprite = e.resources().Find<eng::Sprite>(sprite);
  });
}

bool Cached(const eng::ResourceStore& store, const std::string& name) {
  for (const std::string& n : store.CachedNames(typeid(eng::Sprite))) {
    if (n == name) return true;
  }
  return false;
}

class EveryConfiguration : public ::testing::TestWithParam<Configuration> {
 protected:
  EveryConfiguration() { eng::Debug::SetEchoToStderr(false); }
  eng::files::TempFolder dir{"host_test"};
};

TEST_P(EveryConfiguration, AfterASceneChangeHasWhatItDeclaresAndOnlyTheNewScenesArt) {
  const HostConfig config = GetParam().make(dir.path());
  // The fixtures bring their own SDKs and device: the manual ones of the monetization world.
  std::optional<MonetizationWorld> world;
  if (config.sdks == HostSdks::None) world.emplace();
  Host host(config);
  eng::Engine& engine = host.engine();
  host.driver().Step();
  const bool hadScene = !config.firstScene.empty();
  ArtScene(engine, "OldArt", kOldArt);
  ArtScene(engine, "NewArt", kNewArt);
  engine.LoadSceneNow("OldArt");
  host.driver().Step();
  ASSERT_TRUE(Cached(engine.resources(), kOldArt));
  engine.LoadSceneNow("NewArt");
  host.driver().Step(2);

  EXPECT_EQ(engine.activeScene().name, "NewArt");
  EXPECT_EQ(host.physics() != nullptr, config.physics);
  EXPECT_EQ(host.audio() != nullptr, config.audio != HostAudio::None);
  EXPECT_EQ(eng::RenderSystem::Of(engine) != nullptr, config.screen != HostScreen::None);
  EXPECT_EQ(host.ui() != nullptr, config.screen != HostScreen::None);
  EXPECT_EQ(host.screen() != nullptr, config.screen == HostScreen::Headless);
  EXPECT_EQ(host.device() != nullptr, config.device != HostDevice::None);
  EXPECT_EQ(engine.FindObjectOfType<sdk::TestAdOverlay>(true) != nullptr, config.testAdOverlay);
  EXPECT_EQ(engine.FindObjectsOfType<sdk::ConsentDialog>(true).size(), config.consentDialog ? 1U : 0U);
  EXPECT_EQ(engine.FindObjectsOfType<android::ToastOverlay>(true).size(), config.toasts ? 1U : 0U);
  // The persistent monetization objects: the host's, or the start-up scene's (once).
  const std::size_t managers = engine.FindObjectsOfType<AdsManager>(true).size();
  if (config.monetizationObjects) {
    EXPECT_EQ(managers, 1U);
  } else if (!hadScene) {
    EXPECT_EQ(managers, 0U);
  }
  EXPECT_LE(managers, 1U);

  // The old scene's sprite is gone from the one store; every sprite still kept is in use.
  const eng::ResourceStore& store = engine.resources();
  EXPECT_FALSE(Cached(store, kOldArt));
  EXPECT_TRUE(Cached(store, kNewArt));
  for (const std::string& name : store.CachedNames(typeid(eng::Sprite))) {
    eng::SpriteRef sprite = store.Find<eng::Sprite>(name);
    if (!sprite || !eng::sprites::ReloadableArt(*sprite)) continue;
    EXPECT_GT(sprite.use_count(), 2) << name << " is kept by nothing but the store";
  }
}

INSTANTIATE_TEST_SUITE_P(Host, EveryConfiguration, ::testing::ValuesIn(kConfigurations),
                         [](const ::testing::TestParamInfo<Configuration>& param) {
                           std::string n = param.param.name;
                           for (char& ch : n) ch = ch == ' ' ? '_' : ch;
                           return n;
                         });

// The game's own change of scene, from the splash to the selection: the splash's art goes,
// the selection's is read.
TEST(HostArt, TheGamesSceneChangeKeepsOnlyWhatTheNewSceneUses) {
  eng::Debug::SetEchoToStderr(false);
  eng::files::TempFolder dir{"host_test"};
  Host host(host_configs::Game(Headless(dir.path())));
  host.driver().Step(3);
  const std::vector<std::string> splash = host.engine().resources().CachedNames(typeid(eng::Sprite));
  ASSERT_FALSE(splash.empty());
  host.engine().LoadSceneNow(kSelectionScene);
  host.driver().Step();
  const eng::ResourceStore& store = host.engine().resources();
  for (const std::string& name : store.CachedNames(typeid(eng::Sprite))) {
    eng::SpriteRef sprite = store.Find<eng::Sprite>(name);
    if (sprite && eng::sprites::ReloadableArt(*sprite)) {
      EXPECT_GT(sprite.use_count(), 2) << name;
    }
  }
}

// Built in the declared order, whatever the configuration leaves out; torn down so that
// the next start finds neither its engine nor its SDKs installed.
TEST(HostPhases, BuildInTheDeclaredOrderAndLeaveNothingInstalled) {
  eng::Debug::SetEchoToStderr(false);
  std::vector<std::string> order;
  for (const HostPhase& p : Host::Phases()) order.emplace_back(p.name);
  eng::files::TempFolder dir{"host_test"};
  for (const auto& configuration : {host_configs::AdsDemo(Headless(dir.path())), HostConfig::EngineOnly()}) {
    std::shared_ptr<sdk::admob::MobileAds> admob;
    {
      Host host(configuration);
      admob = sdk::Installed().admob;
      std::size_t at = 0;
      for (const char* built : host.built()) {
        while (at < order.size() && order[at] != built) ++at;
        EXPECT_LT(at, order.size()) << built << " out of the declared order";
      }
      EXPECT_EQ(eng::Engine::CurrentOrNull(), &host.engine());
    }
    EXPECT_EQ(eng::Engine::CurrentOrNull(), nullptr);
    if (configuration.sdks == HostSdks::Sandbox) {
      EXPECT_NE(sdk::Installed().admob, admob) << "the sandbox set outlived its host";
    }
  }
}

// A platform's own device (the browser page's) is made in place of the configured one,
// installed for the game, and gone with the host.
TEST(HostDevice, AMadeDeviceStandsInForTheConfiguredOne) {
  eng::Debug::SetEchoToStderr(false);
  eng::files::TempFolder dir{"host_test"};
  RunSetup run = Headless(dir.path());
  run.player = true;
  HostConfig config = host_configs::Web(run, "", "");
  EXPECT_EQ(config.device, HostDevice::Desktop);
  EXPECT_EQ(config.clock, HostClock::Free) << "the browser brings the frames";
  EXPECT_EQ(config.step, HostStep::Measured);
  EXPECT_FALSE(config.stopAtFirstFrameWhenAsked);
  auto made = std::make_shared<eng::SandboxDevice>();
  made->SetSystemMemory(1234);
  config.makeDevice = [made] { return made; };
  config.audio = HostAudio::Null;  // no sound card in the tests
  {
    Host host(config);
    EXPECT_EQ(host.device(), made.get());
    EXPECT_EQ(eng::DeviceServices::Get().systemMemorySize(), 1234);
  }
  EXPECT_NE(&eng::DeviceServices::Get(), made.get()) << "uninstalled with the host";
}

// Each of the driver's steps is one whole frame of the host: a frame counted, presented.
TEST(HostFrame, TheDriversStepIsTheHostsFrame) {
  eng::Debug::SetEchoToStderr(false);
  eng::files::TempFolder dir{"host_test"};
  Host host(host_configs::AdsDemo(Headless(dir.path())));
  host.driver().Step(3);
  EXPECT_TRUE(host.RunFrame());
  EXPECT_EQ(host.frames(), 4);
  EXPECT_EQ(host.engine().time().frameCount, 4U);
  host.engine().Quit();
  EXPECT_FALSE(host.RunFrame());
}

}  // namespace
