/*
 * Places the shown stage's buttons in an evenly spaced row in each late update, with a well for
 * each. Remember records where the stages' children stood before any was moved; these homes later
 * give the left-to-right order and tell which other children sit on which button. Lay turns the
 * button count and the free width into positions and a scale. Wells are made when a stage needs
 * more than there are, and are reused after that.
 */
#include "salon/ToolTray.h"

#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

// Dividing the span by n, not n - 1, leaves half a step outside the first and last centres for the
// buttons' own width. Five buttons on 1920 with room 215 and pitch 180 could be 298 apart, so they
// keep 180 and stand at -360 to 360. On 1000 the span is 570, the step 114 and the scale 0.63. The
// pitch must be above zero, as it is a divisor.
void ToolTray::Lay(int n, float width, float room, float pitch, Row& row) {
  row.x.clear();
  row.step = 0.0F;
  row.scale = 1.0F;
  if (n <= 0) return;
  const float span = std::max(0.0F, width - 2.0F * room);
  row.step = std::min(pitch, span / static_cast<float>(n));
  row.scale = std::min(1.0F, row.step / pitch);
  for (int i = 0; i < n; ++i) row.x.push_back((static_cast<float>(i) - static_cast<float>(n - 1) / 2.0F) * row.step);
}

void ToolTray::Remember() {
  // Homes are read once: after the first layout the buttons no longer stand where the file put
  // them.
  if (!homes_.empty()) return;
  // A scene saved while it ran has wells already.
  for (eng::Transform* child : transform().children()) {
    auto* image = child->gameObject().GetComponent<eng::ui::Image>();
    if (image != nullptr && child->gameObject().name.rfind("Slot", 0) == 0) slots_.push_back(image);
  }
  for (const auto& stage : stages) {
    if (!stage) continue;
    for (eng::Transform* child : stage->transform().children()) {
      if (auto* r = child->gameObject().GetComponent<eng::ui::RectTransform>())
        homes_.push_back({r, r->anchoredPosition});
    }
  }
}

eng::Vec2 ToolTray::HomeOf(const eng::ui::RectTransform* r) const {
  for (const Home& h : homes_) {
    if (h.rect == r) return h.at;
  }
  // A child that was not there when the homes were recorded counts as at home where it stands now.
  return r->anchoredPosition;
}

void ToolTray::LateUpdate() {
  Remember();
  eng::GameObject* shown = nullptr;
  for (const auto& stage : stages) {
    if (stage && stage->activeInHierarchy()) shown = stage.get();
  }
  // Kept between frames, so a steady frame allocates nothing.
  std::vector<eng::ui::RectTransform*>& buttons = buttons_;
  std::vector<eng::ui::RectTransform*>& others = others_;
  buttons.clear();
  others.clear();
  if (shown != nullptr) {
    for (eng::Transform* child : shown->transform().children()) {
      eng::GameObject& go = child->gameObject();
      auto* r = go.GetComponent<eng::ui::RectTransform>();
      if (r == nullptr || !go.activeSelf()) continue;
      (go.GetComponent<eng::ui::Button>() != nullptr ? buttons : others).push_back(r);
    }
  }
  // Left to right as the file has them.
  std::stable_sort(buttons.begin(), buttons.end(), [this](auto* a, auto* b) { return HomeOf(a).x < HomeOf(b).x; });
  const auto* own = GetComponent<eng::ui::RectTransform>();
  const float width = own != nullptr ? own->size().x : 1920.0F;
  // One arrow is enough to keep the wider room at both edges, since the row is centred.
  const bool arrows = (backArrow && backArrow->activeSelf()) || (nextArrow && nextArrow->activeSelf());
  Row& row = row_;
  Lay(static_cast<int>(buttons.size()), width, arrows ? arrowRoom : edgeRoom, pitch, row);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const eng::Vec2 home = HomeOf(buttons[i]);
    const eng::Vec2 at{row.x[i], rowY};
    buttons[i]->anchoredPosition = at;
    buttons[i]->transform().SetLocalScale({row.scale, row.scale, 1.0F});
    // Followers move with their button but keep their own scale (the hint pulses).
    for (auto* o : others) {
      // The exact comparison works because both homes are recorded places, untouched by the
      // layout.
      if (HomeOf(o) == home) o->anchoredPosition = at;
    }
  }
  // The wells, one under each button.
  while (slots_.size() < buttons.size()) {
    eng::GameObject& go = gameObject().engine().CreateObject("Slot" + std::to_string(slots_.size()), &transform());
    auto& r = go.AddComponent<eng::ui::RectTransform>();
    r.anchorMin = r.anchorMax = {0.5F, 0.0F};
    r.sizeDelta = {slotSize, slotSize};
    auto& image = go.AddComponent<eng::ui::Image>();
    image.sprite = slot;
    image.raycastTarget = false;
    slots_.push_back(&image);
  }
  // Wells beyond the button count are hidden, not destroyed: going from five buttons to three
  // switches off the last two.
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    eng::GameObject& go = slots_[i]->gameObject();
    const bool used = i < buttons.size();
    if (go.activeSelf() != used) go.SetActive(used);
    if (!used) continue;
    if (auto* r = go.GetComponent<eng::ui::RectTransform>()) r->anchoredPosition = {row.x[i], rowY};
    go.transform().SetLocalScale({row.scale, row.scale, 1.0F});
  }
}

void ToolTray::Inspect(eng::Inspector& out) {
  out("stages", stages)("backArrow", backArrow)("nextArrow", nextArrow)("slot", slot)("pitch", pitch);
  out("rowY", rowY)("slotSize", slotSize)("arrowRoom", arrowRoom)("edgeRoom", edgeRoom);
}
