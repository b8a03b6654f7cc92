#include "app/FirstFrame.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/render/RenderSystem.h"

void StopAtFirstFrameWhenAsked(eng::Engine& engine) {
  const char* target = std::getenv("SALON_FIRST_FRAME");
  if (target == nullptr || *target == '\0') return;
  const std::string where = target;
  // The last step of a frame: it has been drawn. A window shows it only once presented,
  // so present it here (the headless back-end's present only flushes); the process ends
  // before the loop would present it again.
  engine.frameFinished.Connect([&engine, where] {
    if (eng::RenderSystem* render = eng::RenderSystem::Of(engine)) render->Present();
    const long long ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    int status = 0;
    if (where == "-") {
      std::printf("salon: first frame %lld\n", ns);
    } else {
      std::string error;
      if (!eng::files::WriteAtomic(where, std::to_string(ns) + "\n", &error)) {
        std::fprintf(stderr, "salon: cannot write the first frame's time to %s: %s\n", where.c_str(), error.c_str());
        status = 1;
      }
    }
    std::fflush(nullptr);
    std::_Exit(status);
  });
}
