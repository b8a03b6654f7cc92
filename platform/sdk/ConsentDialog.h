#pragma once
// The simulated consent SDK's form as the player sees it: a dialog over everything
// while the SDK has a form on screen (sdk::Consent().FormOnScreen()). Its first page
// offers "Consent", "Do not consent" and "Manage options"; the second lists the TCF
// purposes with a consent switch each, a legitimate-interest switch where the framework
// allows one (purposes 2 and 7 to 11: off means the player objects), "Accept all" and
// "Confirm choices". A form starts from the player's stored choices (the SDK's
// StoredAnswer). A choice goes to the SDK as the player's answer. One hidden persistent object with its own overlay
// canvas; the UI event system of the scene delivers its clicks.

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
  void ToggleLegitimateInterest(int purpose);

  // What is on screen (tests, scripts).
  [[nodiscard]] bool visible() const;
  [[nodiscard]] bool showingPurposes() const { return purposesPage_; }
  [[nodiscard]] const std::string& choices() const { return answer_.purposeConsents; }
  [[nodiscard]] const std::string& legitimateInterests() const { return answer_.purposeLegitimateInterests; }
  // The button with that caption on the visible page, or null ("Purpose 3" and
  // "Legitimate interest 7" are the switches of the choices page).
  [[nodiscard]] eng::ui::Button* FindButton(const std::string& caption) const;

 private:
  struct Page {
    eng::Ref<eng::GameObject> root;
    std::vector<std::pair<std::string, eng::Ref<eng::ui::Button>>> buttons;
  };
  void Build();
  void ShowPage(bool purposes);
  void PaintCard(bool open);
  void RefreshSwitches();
  [[nodiscard]] int Screen() const;
  eng::ui::Button& AddButton(Page& page, eng::GameObject& parent, const std::string& caption, eng::Vec2 at,
                             bool primary, void (ConsentDialog::*click)());

  eng::Ref<eng::GameObject> panel_;
  eng::Ref<eng::ui::Text> title_;
  eng::Ref<eng::ui::Image> shadow_;
  eng::Ref<eng::ui::Image> card_;
  Page main_;
  Page purposes_;
  std::vector<eng::Ref<eng::ui::Image>> switches_;
  std::vector<eng::Ref<eng::ui::Image>> interestSwitches_;  // null where none is allowed
  eng::SpriteRef switchOn_;
  eng::SpriteRef switchOff_;
  eng::SpriteRef buttonPrimary_;
  eng::SpriteRef buttonSecondary_;
  ump::FormAnswer answer_;
  bool purposesPage_ = false;
  bool shown_ = false;
};

}  // namespace sdk
