#pragma once
// The simulated consent SDK's form as the player sees it: a dialog over everything
// while the SDK has a form on screen (sdk::Consent().FormOnScreen()). Its first page
// offers "Consent", "Do not consent" and "Manage options"; the second lists the TCF
// purposes with a switch each and "Confirm choices". A choice goes to the SDK as the
// player's answer. One hidden persistent object with its own overlay canvas; the UI
// event system of the scene delivers its clicks.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/render/Sprite.h"
#include "platform/sdk/ConsentSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace eng {
class Engine;
}

namespace sdk {

class ConsentDialog : public eng::Component {
 public:
  static constexpr int kSortingOrder = 1050;  // above the test ads: the SDK's form is on top
  static ConsentDialog& Create(eng::Engine& engine);

  void LateUpdate() override;

  // The buttons' clicks.
  void ConsentClicked();
  void RejectClicked();
  void ManageClicked();
  void ConfirmClicked();
  void TogglePurpose(int purpose);  // numbered from 1

  // What is on screen (tests, scripts).
  [[nodiscard]] bool visible() const;
  [[nodiscard]] bool showingPurposes() const { return purposesPage_; }
  [[nodiscard]] const std::string& choices() const { return choices_; }
  // The button with that caption on the visible page, or null.
  [[nodiscard]] eng::ui::Button* FindButton(const std::string& caption) const;

 private:
  struct Page {
    eng::Ref<eng::GameObject> root;
    std::vector<std::pair<std::string, eng::Ref<eng::ui::Button>>> buttons;
  };
  void Build();
  void ShowPage(bool purposes);
  void RefreshSwitches();
  eng::ui::Button& AddButton(Page& page, eng::GameObject& parent, const std::string& caption, eng::Vec2 at,
                             bool primary, void (ConsentDialog::*click)());

  eng::Ref<eng::GameObject> panel_;
  eng::Ref<eng::ui::Text> title_;
  Page main_;
  Page purposes_;
  std::vector<eng::Ref<eng::ui::Image>> switches_;
  eng::SpriteRef switchOn_;
  eng::SpriteRef switchOff_;
  eng::SpriteRef buttonPrimary_;
  eng::SpriteRef buttonSecondary_;
  std::string choices_ = std::string(ump::kPurposeCount, '0');
  bool purposesPage_ = false;
  bool shown_ = false;
};

}  // namespace sdk
