/*
 * Drives the cursor from the pointer and the level controller's tool flags. Update handles the
 * release first, then, while the button is held, moves the cursor and runs the branch of the first
 * matching tool: the trail, the spray, the dryer, or the curlers and straightener. The cursor's
 * child count doubles as the record of whether a trail exists.
 */
#include "salon/tools/cursor/FingerMove.h"

#include "platform/device/DeviceServices.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Inspector.h"
#include "platform/physics/BoxCollider2D.h"
#include "salon/MainController.h"

namespace {

// The cursor is authored with three children; a fourth is the scissors trail.
constexpr int kAuthoredChildren = 3;
const eng::Vec3 kParked{20.0F, 0.0F, 0.0F};  // local position aside, off the hair

void StartSoundIfSilent(const eng::Ref<eng::AudioSource>& s) {
  // Called on every held frame; playing only when silent keeps the sound from restarting each
  // time.
  if (s && !s->isPlaying()) s->Play();
}

}  // namespace

void FingerMove::Awake() { _Instance = this; }

void FingerMove::Start() { cam = eng::Camera::main(); }

void FingerMove::Update() {
  // An index past the end or an empty entry gives null, so a cursor with fewer particle systems
  // still runs the others.
  auto par = [this](std::size_t i) -> eng::ParticleSystem* { return i < Pars.size() ? Pars[i].get() : nullptr; };
  auto dropBoxCollider = [this] {
    if (auto* box = GetComponent<eng::BoxCollider2D>()) gameObject().engine().Destroy(*box);
  };

  if (eng::Input::GetMouseButtonUp(0)) {
    eng::DeviceServices::Get().CancelVibration();
    transform().SetLocalPosition(kParked);
    // Four children mean that a trail is there, at index 3, after the authored ones at 0 to 2.
    if (transform().childCount() == kAuthoredChildren + 1) {
      gameObject().engine().Destroy(transform().GetChild(kAuthoredChildren)->gameObject());
    }
    for (std::size_t i : {1U, 0U, 2U}) {
      if (eng::ParticleSystem* p = par(i)) p->Stop();
    }
    dropBoxCollider();
  }
  if (!eng::Input::GetMouseButton(0)) return;

  if (!cam) cam = eng::Camera::main();
  if (!cam) return;
  eng::Vec2 screen = eng::Input::mousePosition();
  eng::Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0F});
  transform().SetPosition({world.x, world.y, 0.0F});

  MainController* mc = MainController::instance.get();
  if (mc == nullptr) return;
  if (mc->ScissorBool || mc->TrimmBool) {
    // Only a cursor with exactly its three authored children gets a trail, so holding the pointer
    // does not add another each frame. As a child the trail moves along with the cursor.
    if (transform().childCount() == kAuthoredChildren && TrailTemplate) {
      eng::GameObject& trail = gameObject().engine().Instantiate(*TrailTemplate, &transform());
      trail.transform().SetLocalPosition({});
      trail.SetActive(true);
      obbjj = trail;
    }
    return;
  }
  if (mc->Color_Bool) {
    StartSoundIfSilent(mc->SpraySound);
    if (eng::ParticleSystem* spray = par(0)) {
      auto colour = static_cast<std::size_t>(mc->HairColor_Selected);
      // The sign is tested on the int because -1 cast to size_t would be a huge index. A number
      // without a palette entry leaves the spray's colour as it was.
      if (mc->HairColor_Selected >= 0 && colour < HairColors.size()) spray->main.startColor = HairColors[colour];
      spray->Play();
    }
    if (eng::ParticleSystem* air = par(1)) air->Stop();
  } else if (mc->Blower_bool && world.y > -1.0F) {
    StartSoundIfSilent(mc->DryerSound);
    if (eng::ParticleSystem* air = par(1)) air->Play();
    if (eng::ParticleSystem* spray = par(0)) spray->Stop();
  } else if (mc->Straight_bool || mc->Curl1_bool || mc->Curl2_bool) {
    StartSoundIfSilent(mc->CurlSound);
    if (eng::ParticleSystem* steam = par(2)) steam->Play();
  } else {
    return;
  }
  // Reached only after a particle tool has run; once the box is gone the lookup finds none and
  // nothing happens.
  dropBoxCollider();
}

void FingerMove::Inspect(eng::Inspector& out) {
  out("Pars", Pars)("TrailTemplate", TrailTemplate)("cam", cam)("HairColors", HairColors);
  out("obbjj", obbjj)("_Instance", std::as_const(_Instance));
}
