#pragma once
// The game's runs as configurations of the host (app/Host.h), side by side: a difference
// between two runs is a field set here, not another copy of the start-up.

#include <string>

#include "app/Host.h"

// What a run is asked for on the command line (or by a test or benchmark).
struct RunSetup {
  std::string assets;  // the generated art (build/assets); empty: ./assets
  std::string data;    // the data folder; empty: memory only
  // A player at the window: the desktop device, real sound and the real time of each
  // frame. Otherwise a script or a headless run: the sandbox device, silence and a fixed
  // 1/60 s a frame, so that every run of a script is the same.
  bool player = false;
  bool window = false;  // a desktop window (offscreen when none opens)
  int width = 1280;     // the offscreen size; a window's first size
  int height = 720;
  bool debug = false;    // the sandbox device's debug buttons in the window
  bool offline = false;  // the sandbox device starts with no network
};

namespace host_configs {

// The game from its splash. Its frames are paced to the wall clock: the sandbox SDKs
// answer in real seconds.
HostConfig Game(const RunSetup& run);
// One salon level opened directly (--scene, --character: any character with a data
// file, also one the game's list lacks), with the persistent monetization objects as
// the first scene leaves them (ads start only after the privacy-policy flow, so none
// show there). Scripts play as fast as they can.
HostConfig Level(const RunSetup& run, const std::string& scene, const std::string& character);
// The start-up scene (--splash) or the ad test screen (--ad-test), paced to the wall
// clock; the debug buttons sit top left there.
HostConfig Startup(const RunSetup& run, bool adTest);
// The monetization layer alone against the sandbox SDKs, headless and paced to the wall
// clock (--ads-demo): no scenes, the persistent objects made at once.
HostConfig AdsDemo(const RunSetup& run);
// The game from its splash (scene and character empty) or one level, on a browser page's
// canvas (run.window): the browser brings each frame (no pacing of the host's own, no
// stop at the first frame). A player gets the page's device, real sound and the real
// time of each frame; a QA script the sandbox device, silence and a fixed 1/60 s a
// frame, as on the desktop.
HostConfig Web(const RunSetup& run, const std::string& scene, const std::string& character);
// One start of the game in the soak: every scene of the game and the ad test screen, the
// UI's events with nothing drawn, the SDKs on their simulated clock, the monetization
// log kept in memory for the monitor.
HostConfig Soak(const RunSetup& run);

}  // namespace host_configs
