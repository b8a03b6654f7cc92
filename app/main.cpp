// The game's entry point. For now it shows a placeholder scene through the presentation
// layer (a window where a display exists, otherwise a short headless run that writes its
// last frame as a PNG); the salon level arrives with the level work.
//   salon             the placeholder scene
//   salon --ads-demo  the monetization layer against the sandbox SDKs, headless (about 17 s)
//   salon --splash    the start-up scene: policy panel, consent form, ad start-up
//   salon --ad-test   the ad test screen: every ad operation against the sandbox SDKs
// --splash and --ad-test take [--headless] [--data DIR]; headless (also without a
// display) they run a scripted first run on a fresh data folder and write screenshots.
#include <cstdio>
#include <string>

#include "app/AdsDemo.h"
#include "app/SandboxDeviceControls.h"
#include "app/ScriptedRun.h"
#include "platform/device/DesktopDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/AppRunner.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

int main(int argc, char** argv) {
  eng::EngineConfig config;
  config.dataPath = eng::files::DefaultDataPath("salon");
  if (argc > 1 && std::string(argv[1]) == "--ads-demo") return RunAdsDemo(config.dataPath);
  if (argc > 1 && (std::string(argv[1]) == "--splash" || std::string(argv[1]) == "--ad-test")) {
    DesktopRunOptions run;
    for (int i = 2; i < argc; ++i) {
      std::string a = argv[i];
      if (a == "--headless") {
        run.headless = true;
      } else if (a == "--data" && i + 1 < argc) {
        run.dataPath = argv[++i];
      } else {
        std::fprintf(stderr, "salon: unknown option %s\n", a.c_str());
        return 2;
      }
    }
    return std::string(argv[1]) == "--splash" ? RunSplash(run) : RunAdTest(run);
  }
  eng::Engine engine(config);

  eng::GameObject& cam = engine.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().SetPosition({0, 0, -10});
  cam.AddComponent<eng::Camera>();
  engine.CreateObject("Chair").AddComponent<eng::SpriteRenderer>().sprite =
      eng::sprites::Solid("Chair", 200, 260, {214, 120, 160, 255});
  eng::GameObject& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<eng::ui::Canvas>();
  engine.CreateObject("EventSystem").AddComponent<eng::ui::EventSystem>();
  eng::GameObject& title = engine.CreateObject("Title", &canvas.transform());
  auto& text = title.AddComponent<eng::ui::Text>();
  text.text = "Salon";
  text.fontSize = 96;
  text.alignment = eng::ui::TextAnchor::MiddleCenter;
  title.GetComponent<eng::ui::RectTransform>()->sizeDelta = {800, 200};
  title.GetComponent<eng::ui::RectTransform>()->anchoredPosition = {0, 380};

  // The desktop device: the sandbox's network and probe (switched by the debug
  // buttons), the machine's memory and language, links in the browser.
  auto device = std::make_shared<eng::DesktopDevice>();
  eng::DeviceServices::Set(device);
  engine.CreateObject("Sandbox Device Controls").AddComponent<SandboxDeviceControls>().device = device.get();

  eng::ui::AppOptions options;
  options.headlessCapturePath = eng::files::Join(config.dataPath, "headless_frame.png");
  eng::ui::AppResult r = eng::ui::RunApp(engine, options);
  std::printf("salon: %lld frames on %s", r.frames, r.deviceName.c_str());
  if (!r.capturePath.empty()) std::printf("; last frame written to %s", r.capturePath.c_str());
  std::printf("\n");
  return 0;
}
