#pragma once
// A fresh engine with a memory-only store for every test, the frame driver and the log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/Log.h"

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    eng::Debug::SetEchoToStderr(false);
    eng::Debug::SetEnabled(true);
  }
  std::vector<std::string> j;  // hook journal; outlives the engine's shutdown hooks
  eng::Engine engine{MakeConfig()};
  eng::FrameDriver driver{engine};

  static eng::EngineConfig MakeConfig() {
    eng::EngineConfig c;
    c.seed = 7;
    return c;
  }
};

// Writes every hook it receives into a shared journal: "name.Hook".
class Recorder : public eng::Component {
 public:
  std::vector<std::string>* journal = nullptr;
  std::string label = "r";

  void Note(const char* hook) const {
    if (journal != nullptr) journal->push_back(label + "." + hook);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};
