/*
 * Feeds the pointer into an edge collider and lets physics find the locks under the stroke.
 * FixedUpdate shapes the collider, the trigger callbacks count contacts and run the selected tool
 * on each lock, and _activ tells the release that there is a stroke to finish. Renumber then
 * closes the stroke and clears _activ.
 */
#include "salon/tools/stroke/ComdPos.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Inspector.h"
#include "salon/MainController.h"

namespace {

constexpr int kMaxPoints = 7;
constexpr float kLowestStrokeY = -2.0F;  // world y at and below which no point is taken

int LayerOf(const eng::Ref<Hair>& h) { return h ? h->layer : 0; }

// Stable: equal layers keep their order.
void SortByLayer(std::vector<eng::Ref<Hair>>& locks) {
  std::stable_sort(locks.begin(), locks.end(),
                   [](const eng::Ref<Hair>& a, const eng::Ref<Hair>& b) { return LayerOf(a) < LayerOf(b); });
}

void StartIfSilent(const eng::Ref<eng::AudioSource>& s) {
  if (s && !s->isPlaying()) s->Play();
}

}  // namespace

void ComdPos::Start() {
  SortByLayer(_hair);
  // Chosen once, here: Renumber later gives one of these locks number 0, so picking by layer again
  // would lose it.
  for (const auto& h : _hair) {
    if (h && h->layer > 0) usedHair.push_back(h);
  }
  cam = eng::Camera::main();
}

void ComdPos::FixedUpdate() {
  const bool released = eng::Input::GetMouseButtonUp(0);
  if (released) {
    pointsList.clear();
    if (_dge && Arr.size() >= 2) _dge->SetPoints(Arr);
  }
  if (eng::Input::GetMouseButtonDown(0)) {
    _layer = 0;
    pointsList.clear();
  }
  // Renumber clears _activ, so a second fixed step that sees the same release does not repeat this
  // work.
  if (released && _activ) {
    pointsList.clear();
    if (_dge) _dge->SetEnabled(false);
    for (const auto& h : _hair) {
      if (h) h->EndCombo();
    }
    Renumber();
  }
  if (!eng::Input::GetMouseButton(0)) return;

  if (!cam) cam = eng::Camera::main();
  if (!cam) return;
  eng::Vec2 screen = eng::Input::mousePosition();
  eng::Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0F});
  if (world.y <= kLowestStrokeY) return;
  mousePos = {world.x, world.y, 0.0F};
  const eng::Vec2 point{world.x, world.y};
  // A pointer at rest adds no point, so the stroke keeps its shape instead of shrinking under a
  // still finger.
  if (std::find(pointsList.begin(), pointsList.end(), point) != pointsList.end()) return;
  pointsList.push_back(point);
  if (pointsList.size() >= 2 && _dge) {
    _dge->SetPoints(pointsList);
    _dge->SetEnabled(true);
  }
  // Trimmed after the collider has its copy of the points: the seventh point gives a collider of
  // seven, the list drops to six, and the next point makes seven again.
  if (pointsList.size() >= static_cast<std::size_t>(kMaxPoints)) pointsList.erase(pointsList.begin());
}

// Closes gaps while keeping the order: locks at layers 2, 5, 5 and 9 are given 0, 1, 2 and 3, the
// two fives staying as they were. An empty entry sorts as layer 0 and uses up its number.
void ComdPos::Renumber() {
  SortByLayer(usedHair);
  for (std::size_t i = 0; i < usedHair.size(); ++i) {
    if (usedHair[i]) usedHair[i]->ChangeLayer(static_cast<int>(i));
  }
  _activ = false;
}

void ComdPos::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.gameObject().CompareTag("Hair")) return;
  _activ = true;
  ++_layer;
}

void ComdPos::OnTriggerStay2D(eng::Collider2D& other) {
  if (!other.gameObject().CompareTag("Hair")) return;
  Hair* hair = other.gameObject().GetComponent<Hair>();
  MainController* mc = MainController::instance.get();
  if (hair == nullptr || mc == nullptr) return;
  // The first flag set wins, in the order comb, scissors, grower. The trimmer cuts through the
  // scissors' operation and differs here only in its sound.
  if (mc->Comb_Bool) {
    hair->SetComb(mousePos);
    StartIfSilent(mc->CombSound);
  } else if (mc->ScissorBool) {
    hair->SetScisors();
    StartIfSilent(mc->TrimmBool ? mc->TrimmerSound : mc->ScssorSound);
  } else if (mc->Grower_bool) {
    hair->SetHairGrow();
    StartIfSilent(mc->GrowSound);
  }
}

void ComdPos::OnTriggerExit2D(eng::Collider2D& other) {
  if (!other.gameObject().CompareTag("Hair")) return;
  --_layer;
  // A press sets the count to 0 whatever the stroke still overlaps, so an exit can take it below
  // zero.
  if (_layer <= 0) {
    for (const auto& h : _hair) {
      if (h) h->comboLayer = false;
    }
  }
}

void ComdPos::Inspect(eng::Inspector& out) {
  out("_dge", _dge)("_hair", _hair)("cam", cam)("pointsList", pointsList)("usedHair", usedHair)("Arr", Arr);
  out("_activ", _activ)("_layer", _layer)("mousePos", mousePos);
}
