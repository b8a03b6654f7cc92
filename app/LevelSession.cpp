#include "app/LevelSession.h"

#include "ads/MonetizationSettings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/SandboxDevice.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics2DSystem.h"
#include "platform/sdk/Sdks.h"
#include "scenes/GameScenes.h"
#include "scenes/SalonScene.h"
#include "startup/MonetizationObjects.h"

LevelSession::LevelSession(const LevelRunOptions& o, const std::string& dataPath, bool play) {
  eng::EngineConfig config;
  config.dataPath = dataPath;
  config.assetsPath = o.assetsPath.empty() ? std::string("assets") : o.assetsPath;
  // One physics step a frame: a press or a release is seen by exactly one step of the
  // stroke tool.
  config.fixedDeltaTime = kFrame;
  engine_ = std::make_unique<eng::Engine>(config);
  physics_ = std::make_unique<eng::Physics2DSystem>(*engine_);
  audio_ = std::make_unique<eng::AudioSystem>(*engine_, play ? eng::AudioBackend::Mixer : eng::AudioBackend::Null);
  if (play) {
    device_ = std::make_shared<eng::DesktopDevice>();
  } else {
    device_ = std::make_shared<eng::SandboxDevice>();
  }
  if (o.offline) device_->SetReachability(eng::NetworkReachability::NotReachable);
  eng::DeviceServices::Set(device_);
  sdk::Install(sdk::MakeSandbox(engine_->resources().assetsRoot(), dataPath));
  BuildMonetizationObjects(*engine_, MonetizationSettings::Load(engine_->resources()));
  RegisterGameScenes(*engine_);  // every level, and the selection its buttons go back to
  std::string scene = o.scene.empty() ? salon_scene::kFirstLevel : o.scene;
  if (!o.character.empty()) {
    // Any character with a data file, also one that has no level in the game yet.
    scene = salon_scene::SceneName(o.character);
    bool known = false;
    for (const auto& def : engine_->registeredScenes()) known = known || def.name == scene;
    if (!known) engine_->RegisterScene(scene, [c = o.character](eng::Engine& e) { salon_scene::Build(e, c); });
  }
  engine_->LoadSceneNow(scene);
  if (play && o.decorateWindow) o.decorateWindow(*engine_, *device_);
}

LevelSession::~LevelSession() {
  audio_.reset();
  physics_.reset();
  engine_.reset();
  eng::DeviceServices::Set(nullptr);
  sdk::Install({});
}
