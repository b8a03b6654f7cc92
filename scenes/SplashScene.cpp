/*
 * Registers the splash scene and builds its objects when the builder runs. The camera and the
 * persistent objects come first, then the visible splash canvas and a hidden loading canvas. Last
 * comes the manager object, where SplashManager gets SplashLoadingDummy as its callback, and that
 * component holds the loading canvas and the name of the next scene.
 */
#include "scenes/SplashScene.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Tween.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/PersistentObjects.h"
#include "startup/SplashLoadingDummy.h"
#include "startup/SplashManager.h"
#include "startup/SplashPolicyPanel.h"
#include "startup/UiBuild.h"

namespace {

const eng::Color kPlum(0.55F, 0.15F, 0.35F, 1);

void BuildSplash(eng::Engine& engine, const SplashSceneOptions& options) {
  eng::GameObject& cam = engine.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().SetPosition({0, 0, -10});
  cam.AddComponent<eng::Camera>();
  BuildPersistentObjects(engine);

  eng::GameObject& splash = engine.CreateObject("SplashCanvas");
  splash.AddComponent<eng::ui::Canvas>();
  uibuild::ArtImage(uibuild::Stretched(splash, "Backdrop"), "ui_loading_panel", eng::Color(0.99F, 0.84F, 0.9F, 1));
  auto& title = uibuild::Label(uibuild::Centered(splash, "Title", {1400, 220}, {0, 120}), "Salon", 180, kPlum);
  title.fontStyle = eng::ui::FontStyle::Bold;
  uibuild::Label(uibuild::Centered(splash, "Subtitle", {1400, 90}, {0, -40}), "Hair & Make-up", 64,
                 eng::Color(0.75F, 0.3F, 0.52F, 1));

  // The follow-up's loading canvas, hidden until the policy step lets the splash go on.
  eng::GameObject& loading = engine.CreateObject("SplashLoadingCanvas");
  loading.AddComponent<eng::ui::Canvas>().sortingOrder = 10;
  eng::GameObject& spinner = uibuild::Centered(loading, "Spinner", {150, 150}, {0, -250});
  uibuild::ArtImage(spinner, "ui_spinner", eng::Color(0.91F, 0.42F, 0.6F, 1));
  // The tween callback holds a Ref and checks it on each call, so it does not touch a spinner that
  // is already gone.
  eng::Ref<eng::GameObject> spin(spinner);
  // One full turn in 1.2 seconds at constant speed; as -360 degrees looks the same as 0, the
  // endless loop shows no jump.
  eng::tw::To([] { return 0.0F; },
              [spin](float degrees) {
                if (auto* s = spin.get()) s->transform().SetLocalRotationZ(degrees);
              },
              -360.0F, 1.2F, spinner.handle())
      .SetEase(eng::Ease::Linear)
      .SetLoops(-1)
      .SetUpdate(true);
  uibuild::Label(uibuild::Centered(loading, "Text", {900, 100}, {0, -370}), "Loading...", 56, kPlum);
  loading.SetActive(false);

  eng::GameObject& root = engine.CreateObject("SplashManager");
  auto& dummy = root.AddComponent<SplashLoadingDummy>();
  // The canvas is inactive by now, so it has to be handed over directly.
  dummy.Canvas = loading;
  dummy.NextScene = options.nextScene;
  root.AddComponent<SplashManager>().Callback = dummy;
}

}  // namespace

int RegisterSplashScene(eng::Engine& engine, SplashSceneOptions options) {
  SplashPolicyPanel::RegisterPrefab(engine.resources());
  // The options are captured by value because the builder can run after this function has
  // returned.
  return engine.RegisterScene(kSplashScene, [options](eng::Engine& e) { BuildSplash(e, options); });
}
