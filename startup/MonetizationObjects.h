#pragma once
// Builds the monetization objects that live for the whole run, as the first scene
// carries them: "AdsManager" (with both adapters, the consent controller, the
// connectivity checker, the no-internet panel manager and the remote-settings fetcher) and "LoadingAd" (the
// loading panel with its images). Also registers the component types its templates use.

#include "ads/MonetizationSettings.h"

namespace eng {
class Engine;
}
class AdsManager;
class LoadingAd;

struct MonetizationObjects {
  AdsManager* manager = nullptr;
  LoadingAd* loading = nullptr;
};

MonetizationObjects BuildMonetizationObjects(eng::Engine& engine, const MonetizationSettings& settings);
