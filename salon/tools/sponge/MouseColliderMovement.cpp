/*
 * Moves the sponge to the pointer in Update and spawns foam from the trigger callback when it
 * enters a lock. The two share mousePosition, which is both the sponge's place and the point where
 * the next bubble appears. The controller's spawnedObjects list is kept oldest first: bubbles are
 * added at the back and removed from the front.
 */
#include "salon/tools/sponge/MouseColliderMovement.h"

#include "platform/device/DeviceServices.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Inspector.h"
#include "platform/physics/Collider2D.h"
#include "salon/MainController.h"

namespace {
constexpr float kBubbleSpacing = 0.2F;  // world units between consecutive bubbles
}

void MouseColliderMovement::Update() {
  MainController* mc = MainController::instance.get();
  if (mc == nullptr) return;
  if (eng::Input::GetMouseButton(0)) {
    eng::Vec3 p = mc->_CharacterAnimation ? mc->_CharacterAnimation->mouseWorldPos : eng::Vec3{};
    mousePosition = {p.x, p.y, 0.0F};
    transform().SetPosition(mousePosition);
    if (mc->Shampo_Bool && mc->BubbleSound && !mc->BubbleSound->isPlaying()) mc->BubbleSound->Play();
  } else if (eng::Input::GetMouseButtonUp(0)) {
    if (mc->BubbleSound) mc->BubbleSound->Stop();
    eng::DeviceServices::Get().CancelVibration();
  }
}

void MouseColliderMovement::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.gameObject().CompareTag("Hair")) return;
  MainController* mc = MainController::instance.get();
  if (mc == nullptr || !mc->Shampo_Bool) return;
  // The first bubble has nothing to keep away from. After that the gap must exceed the spacing:
  // 0.15 from the last bubble is refused, 0.25 is accepted.
  const bool spaced = !newObject || eng::Distance(mousePosition, newObject->transform().position()) > kBubbleSpacing;
  if (!spaced) return;

  if (mc->TutorialObj) mc->TutorialObj->SetActive(false);
  mc->EyeBlinking();
  if (mc->RestartBtn) mc->RestartBtn->gameObject().SetActive(true);

  auto& bubbles = mc->spawnedObjects;
  // The cast keeps the comparison signed, so a negative limit counts as reached instead of turning
  // into a huge unsigned number. With a limit of 70 and 70 bubbles, this touch leaves 69 and the
  // next spaced one adds a bubble again.
  if (static_cast<int>(bubbles.size()) >= countLimit) {
    if (bubbles.empty()) return;  // a limit of 0 or less: no foam at all
    oldestObject = bubbles.front();
    bubbles.erase(bubbles.begin());
    if (oldestObject) oldestObject->OnFalse(0.2F);
    return;
  }
  if (!bubbleTemplate) return;
  eng::Transform* parent = parentBubble ? &parentBubble->transform() : nullptr;
  eng::GameObject& bubble = gameObject().engine().Instantiate(*bubbleTemplate, mousePosition, 0.0F, parent);
  newObject = bubble;
  bubbles.emplace_back(bubble.GetComponent<BubbleWork>());
}

void MouseColliderMovement::Inspect(eng::Inspector& out) {
  out("parentBubble", parentBubble)("bubbleTemplate", bubbleTemplate)("mousePosition", mousePosition);
  out("countLimit", countLimit)("oldestObject", oldestObject)("newObject", newObject);
}
