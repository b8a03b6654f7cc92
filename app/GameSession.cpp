#include "app/GameSession.h"

#include "platform/audio/AudioSystem.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/SandboxDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Memory.h"
#include "platform/physics/Physics2DSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/sdk/ConsentDialog.h"
#include "platform/sdk/Sdks.h"
#include "platform/sdk/TestAdOverlay.h"
#include "scenes/Art.h"
#include "scenes/GameScenes.h"
#include "startup/UiBuild.h"

GameSession::GameSession(const GameSessionOptions& o) {
  eng::memory::KeepLargeBlocksApart();
  eng::EngineConfig config;
  config.dataPath = o.dataPath;
  config.assetsPath = o.assetsPath.empty() ? std::string("assets") : o.assetsPath;
  config.screenWidth = o.width;
  config.screenHeight = o.height;
  // One physics step a frame: a press or a release is seen by exactly one step of the
  // stroke tool.
  config.fixedDeltaTime = kFrame;
  engine_ = std::make_unique<eng::Engine>(config);
  physics_ = std::make_unique<eng::Physics2DSystem>(*engine_);
  audio_ = std::make_unique<eng::AudioSystem>(*engine_, o.play ? eng::AudioBackend::Mixer : eng::AudioBackend::Null);
  if (o.play) {
    device_ = std::make_shared<eng::DesktopDevice>();
  } else {
    device_ = std::make_shared<eng::SandboxDevice>();
  }
  eng::DeviceServices::Set(device_);
  sdk::Install(sdk::MakeSandbox(engine_->resources().assetsRoot(), o.dataPath));
  // The SDKs' own UI over the game: test ads and the consent form (the desktop adds the
  // toasts of its Android stand-ins).
  sdk::TestAdOverlay::Create(*engine_);
  sdk::ConsentDialog::Create(*engine_);
  RegisterGameScenes(*engine_);
  // Once a scene is built, the art only the scene before it used goes, and the memory
  // with it: the level and the selection are not held at the same time.
  sceneLoaded_ = engine_->sceneLoaded.Connect([](const eng::SceneInfo&, eng::LoadSceneMode) {
    Art::ForgetUnused();
    uibuild::ForgetUnusedArt();
    eng::ForgetUnusedManifestSprites();
    eng::memory::ReturnFreePages();
  });
}

GameSession::~GameSession() {
  eng::PlayerPrefs::Save();
  audio_.reset();
  physics_.reset();
  engine_.reset();
  eng::DeviceServices::Set(nullptr);
  sdk::Install({});
}
