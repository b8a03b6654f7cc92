#pragma once
// What the ads manager asks of every network adapter.

#include "platform/engine/Component.h"

class AdNetworkBase : public eng::Component {
 public:
  virtual void Initialize() = 0;
  // Whether an interstitial is ready; when not and doRequest is set, a load starts.
  virtual bool HasInterstitial(bool doRequest) = 0;
  virtual bool HasRewarded(bool doRequest) = 0;

  // The network's SDK has reported that its initialisation is complete.
  [[nodiscard]] bool initialized() const { return isInitialized; }

 protected:
  bool isInitialized = false;
};
