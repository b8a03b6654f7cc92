#pragma once
// The level's frame as the web benchmark times it in a browser (bench/web_bench.mjs):
// the level as a script opens it, the dryer held and circling the head, every lock
// blowing and re-layering: the frame of BM_FullLevelFrame (bench/level_bench.cpp), one
// step of the host's frame driver each time the browser brings a frame. After the
// warm-up frames it times `frames` steps and tells the page (salonGame.reports.bench):
// the steps' mean, median and 95th percentile in milliseconds (the main thread's time),
// the mean until the browser has also drawn the frame (on WebGL the drawing is the
// browser's GPU process's, which a step does not wait for), and the mean time between
// the browser's frames.

#include <vector>

class Host;

class WebLevelBench {
 public:
  WebLevelBench(Host& host, int warmup, int frames);
  // One browser frame; false once the figures are reported.
  bool Frame();

 private:
  Host& host_;
  int warmup_;
  int frames_;
  int done_ = -1;  // -1: the first step (every component begun) is still to come
  float angle_ = 0.0F;
  double lastCall_ = 0.0;
  std::vector<double> steps_;      // ms, the step
  std::vector<double> drawn_;      // ms, the step and the browser's drawing of it
  std::vector<double> intervals_;  // ms between the browser's calls
  double draws_ = 0.0;
};
