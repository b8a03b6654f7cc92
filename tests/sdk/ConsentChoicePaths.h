#pragma once
// The ways through the sandbox consent form that players take, tapped on the dialog as
// a player would: shared by the tests that decode what the SDK stores and the tests of
// the consent controller's purpose check on those same stores.
//
// With nothing stored, the choices page starts with every consent off and every
// allowed legitimate interest on (purposes 2 and 7 to 11). The sandbox vendors are
// 8 (analytics), 21 (AdMob), 52 (AppLovin MAX) and 97 (attribution).

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/engine/FrameDriver.h"
#include "platform/sdk/ConsentDialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace consent_paths {

// One form on screen and what the player's answer on it stores.
struct FormVisit {
  std::vector<std::string> taps;  // button captions, in order
  std::string purposeConsents;
  std::string purposeLegitimateInterests;
  int consentScreen;  // 1 the first page, 2 the choices page
  std::set<int> vendorConsents;
  std::set<int> vendorLegitimateInterests;
  bool personalized;  // what the purpose check makes of it
};

struct ChoicePath {
  std::string name;
  std::vector<FormVisit> visits;  // the consent form, then privacy options forms
};

inline const std::vector<ChoicePath>& ChoicePaths() {
  const std::set<int> all = {8, 21, 52, 97};
  const std::string allLi = "01000011111";
  const std::vector<std::string> needed = {"Purpose 1", "Purpose 2", "Purpose 3", "Purpose 4",
                                           "Purpose 7", "Purpose 9", "Purpose 10"};
  auto choices = [](std::vector<std::string> taps) {
    taps.insert(taps.begin(), "Manage options");
    taps.emplace_back("Confirm choices");
    return taps;
  };
  auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  auto purposes = [](std::vector<int> ids) {
    std::vector<std::string> taps;
    taps.reserve(ids.size());
    for (int p : ids) taps.push_back("Purpose " + std::to_string(p));
    return taps;
  };
  const FormVisit consentToAll{{"Consent"}, "11111111111", allLi, 1, all, all, true};
  const FormVisit refuseAll{{"Do not consent"}, "00000000000", "00000000000", 1, {}, {}, false};
  // Consent to measurement only, objecting to four legitimate interests: vendors 8
  // (purpose 9) and 97 (purpose 7) get consent, 8 and 52 keep a legitimate interest
  // (purpose 8).
  const FormVisit measurement{choices(join(purposes({7, 8, 9}), {"Legitimate interest 2", "Legitimate interest 7",
                                                                 "Legitimate interest 9", "Legitimate interest 10"})),
                              "00000011100",
                              "00000001001",
                              2,
                              {8, 97},
                              {8, 52},
                              false};
  static const std::vector<ChoicePath> paths = {
      {"consent to all", {consentToAll}},
      {"refuse all", {refuseAll}},
      {"accept all on the choices page", {{{"Manage options", "Accept all"}, "11111111111", allLi, 2, all, all, true}}},
      {"choices confirmed untouched", {{choices({}), "00000000000", allLi, 2, {}, all, false}}},
      {"the seven purposes personalisation needs", {{choices(needed), "11110010110", allLi, 2, all, all, true}}},
      {"everything but purpose 5",
       {{choices(purposes({1, 2, 3, 4, 6, 7, 8, 9, 10, 11})), "11110111111", allLi, 2, all, all, true}}},
      {"everything but purpose 4",
       {{choices(purposes({1, 2, 3, 5, 6, 7, 8, 9, 10, 11})), "11101111111", allLi, 2, all, all, false}}},
      {"the seven purposes, every legitimate interest objected to",
       {{choices(join(needed, {"Legitimate interest 2", "Legitimate interest 7", "Legitimate interest 8",
                               "Legitimate interest 9", "Legitimate interest 10", "Legitimate interest 11"})),
         "11110010110",
         "00000000000",
         2,
         all,
         {},
         true}}},
      {"purpose 2 by legitimate interest only",
       {{choices(purposes({1, 3, 4, 5, 6, 7, 8, 9, 10, 11})), "10111111111", allLi, 2, all, all, false}}},
      {"measurement only, some objections", {measurement}},
      {"privacy options later: purpose 4 withdrawn",
       {consentToAll, {choices({"Purpose 4"}), "11101111111", allLi, 2, all, all, false}}},
      {"privacy options later: refused, then consent",
       {refuseAll, {{"Consent"}, "11111111111", allLi, 1, all, all, true}}},
      // The second form starts from the first answer: 7 to 9 stay granted, 11 stays on.
      {"privacy options later: the mix kept, purpose 1 granted, interest 8 objected to",
       {measurement,
        {choices({"Purpose 1", "Legitimate interest 8"}), "10000011100", "00000000001", 2, all, {}, false}}},
  };
  return paths;
}

// Taps each caption's button on the dialog at its centre, one tap per frame pair.
inline ::testing::AssertionResult TapThrough(eng::FrameDriver& driver, sdk::ConsentDialog& dialog,
                                             const std::vector<std::string>& captions) {
  for (const auto& caption : captions) {
    eng::ui::Button* button = dialog.FindButton(caption);
    if (button == nullptr) return ::testing::AssertionFailure() << "no button \"" << caption << "\" on screen";
    eng::Vec2 c[4];
    button->gameObject().GetComponent<eng::ui::RectTransform>()->GetScreenCorners(c);
    driver.Tap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
  }
  return ::testing::AssertionSuccess();
}

}  // namespace consent_paths
