#pragma once
// The persisted flags of the monetization layer, the local connectivity test and the
// table of the ad network's public test ad units (fixed in the game).

#include <string>

#include "ads/AdFormat.h"

class AdConstants {
 public:
  // Any network route reported by the device (carrier data or Wi-Fi/LAN); sends nothing.
  static bool InternetAvailable();
  static bool PolicyAccepted();  // "PrivacyPolicy" == 1
  static bool UseLogs();         // "UseLogs" == 1, or an authoring run
  static void AcceptPolicy();    // writes "PrivacyPolicy" = 1 and saves
  static void EnableLogs();      // toast "Logs Enabled", writes "UseLogs" = 1 and saves
  // The public test ad unit for the format; empty (none) for RewardedInt, Collapsible
  // and anything outside the table.
  static std::string GetAdmobTestID(AdFormat format);

  // Authoring runs log everything; the game never sets it.
  static inline bool EditorRun = false;
};
