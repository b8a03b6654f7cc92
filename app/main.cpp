// The game's entry point. For now it runs the engine headless for a moment; the window
// and the salon level arrive with the presentation and level work.
//   salon             a short headless run
//   salon --ads-demo  the monetization layer against the sandbox SDKs (about 12 s)
#include <cstdio>
#include <string>

#include "app/AdsDemo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"

int main(int argc, char** argv) {
  std::string dataPath = eng::files::DefaultDataPath("salon");
  if (argc > 1 && std::string(argv[1]) == "--ads-demo") return RunAdsDemo(dataPath);
  eng::EngineConfig config;
  config.dataPath = dataPath;
  eng::Engine engine(config);
  for (int i = 0; i < 60; ++i) engine.Tick(1.0F / 60.0F);
  std::printf("salon: engine ran %llu frames (data folder %s)\n",
              static_cast<unsigned long long>(engine.time().frameCount), config.dataPath.c_str());
  return 0;
}
