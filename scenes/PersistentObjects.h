#pragma once
// The objects that the first scene carries for the whole run: the monetization objects
// (ads manager with its adapters and consent controller, loading screen), the ANR
// handler starter, and a persistent UI canvas that keeps the main camera and a single
// UI event system across scene loads. Made once: a scene entered again finds them.

namespace eng {
class Engine;
}

void BuildPersistentObjects(eng::Engine& engine);
