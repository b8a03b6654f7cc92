#pragma once
// A headless run of the monetization layer against the sandbox SDKs (about 17 s of
// real time): the start-up sequence runs with a consenting player, then a banner, an
// interstitial and a rewarded ad are asked for, and every record lands in the data
// folder.

#include <string>

// `assetsPath`: the game's assets (the settings files of the SDKs and of the ads).
int RunAdsDemo(const std::string& dataPath, const std::string& assetsPath);
