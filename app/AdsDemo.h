#pragma once
// A headless run of the monetization layer against the sandbox SDKs (about 10 s of
// real time): networks start, a banner, an interstitial and a rewarded ad are asked
// for, and every record lands in the data folder.

#include <string>

int RunAdsDemo(const std::string& dataPath);
