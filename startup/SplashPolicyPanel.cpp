/*
 * Builds the panel that asks the player to agree to the privacy policy, and offers its two buttons
 * to whoever creates it. The template stores them in m_AcceptBtn and m_PolicyBtn, and SetListeners
 * later attaches the callbacks, so the panel itself holds no policy logic. Positions are offsets
 * from the parent's centre, with y pointing up.
 */
#include "startup/SplashPolicyPanel.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "startup/UiBuild.h"

// Listeners are added, not replaced, so call this once per panel. A button that is not set is
// skipped and its callback dropped.
void SplashPolicyPanel::SetListeners(std::function<void()> onAccept, std::function<void()> onVisit) {
  if (auto* accept = m_AcceptBtn.get()) accept->onClick.AddListener(std::move(onAccept));
  if (auto* policy = m_PolicyBtn.get()) policy->onClick.AddListener(std::move(onVisit));
}

namespace {

const eng::Color kPlum(0.45F, 0.16F, 0.33F, 1);
const eng::Color kRose(0.91F, 0.42F, 0.60F, 1);

eng::ui::Button& WideButton(eng::GameObject& parent, const char* name, const char* caption, eng::Vec2 at,
                            eng::Color tint) {
  eng::GameObject& go = uibuild::Centered(parent, name, {480, 164}, at);
  auto& image = uibuild::ArtImage(go, "ui_wide_button", kRose);
  // ArtImage leaves white on a found sprite and kRose on a missing one. The tint replaces only the
  // white: without the art, a white tint would hide the accept button's white caption.
  if (image.sprite) image.color = tint;
  auto& button = go.AddComponent<eng::ui::Button>();
  auto& text = uibuild::Label(uibuild::Centered(go, "Text", {440, 120}, {0, 4}), caption, 46, eng::Color::White());
  text.fontStyle = eng::ui::FontStyle::Bold;
  return button;
}

}  // namespace

void SplashPolicyPanel::RegisterPrefab(eng::ResourceStore& resources, const char* path) {
  resources.RegisterPrefab(
      path, eng::MakePrefab("PolicyPanel (Landscape)", [](eng::GameObject& root) {
        // Above the splash and its loading canvas, below the no-internet panel (900).
        auto& canvas = root.AddComponent<eng::ui::Canvas>();
        canvas.sortingOrder = 850;
        auto& panel = root.AddComponent<SplashPolicyPanel>();
        uibuild::Fill(uibuild::Stretched(root, "Dim"), eng::Color(0.2F, 0.05F, 0.12F, 0.55F));

        // The art's settings panel (820 x 580, title ribbon on top) at 1.5 times its size.
        eng::GameObject& box = uibuild::Centered(root, "Panel", {1230, 870});
        uibuild::ArtImage(box, "ui_settings_panel", eng::Color(0.99F, 0.96F, 0.97F, 1));
        auto& title = uibuild::Label(uibuild::Centered(box, "Title", {640, 120}, {0, 365}), "Privacy Policy", 58,
                                     eng::Color::White());
        title.fontStyle = eng::ui::FontStyle::Bold;
        auto& welcome =
            uibuild::Label(uibuild::Centered(box, "Welcome", {1000, 90}, {0, 215}), "Welcome to the Salon!", 48, kPlum);
        welcome.fontStyle = eng::ui::FontStyle::Bold;
        // Covers 170 down to -130, directly under the welcome line, and ends 58 units above the
        // buttons' top edge at -188.
        uibuild::Label(uibuild::Centered(box, "Message", {1020, 300}, {0, 20}),
                       "We show ads to keep the game free. To do so, we and our partners use your device's advertising "
                       "identifier and similar data. Please read our Privacy Policy to learn what we collect and how "
                       "we use it. By tapping \"Accept\" you agree to the Privacy Policy.",
                       34, eng::Color(0.30F, 0.22F, 0.28F, 1));
        // Buttons 480 wide at -265 and 265 leave a gap of 50 between them and reach 505 to each
        // side, within the panel's half width of 615.
        panel.m_PolicyBtn =
            WideButton(box, "PolicyBtn", "Privacy Policy", {-265, -270}, eng::Color(0.66F, 0.74F, 1, 1));
        panel.m_AcceptBtn = WideButton(box, "AcceptBtn", "Accept", {265, -270}, eng::Color::White());
      }));
}
