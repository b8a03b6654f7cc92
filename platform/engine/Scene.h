#pragma once
// Scenes: registered by name with a build index and a builder that makes their objects.
// A plain load replaces the active scene at the end of the frame; an asynchronous load
// does so at the end of the next frame and reports progress. Objects marked with
// DontDestroyOnLoad live in the persistent scene and survive every load.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Signal.h"

namespace eng {

class GameObject;
class Engine;

// What notifications and queries see of a scene.
struct SceneInfo {
  std::string name;
  int buildIndex = -1;
  int handle = 0;  // distinct for every loaded instance of a scene
  [[nodiscard]] bool IsValid() const { return handle != 0; }
  bool operator==(const SceneInfo&) const = default;
};

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  Scene(std::string name, int buildIndex, int handle)
      : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}
  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] int buildIndex() const { return buildIndex_; }
  [[nodiscard]] int handle() const { return handle_; }
  [[nodiscard]] SceneInfo info() const { return {name_, buildIndex_, handle_}; }
  [[nodiscard]] const std::vector<GameObject*>& roots() const { return roots_; }

 private:
  friend class GameObject;
  friend class Engine;
  std::string name_;
  int buildIndex_;
  int handle_;
  std::vector<GameObject*> roots_;
};

class AsyncOperation {
 public:
  [[nodiscard]] bool isDone() const { return done_; }
  [[nodiscard]] float progress() const { return progress_; }
  // While false, the load waits at progress 0.9.
  bool allowSceneActivation = true;

 private:
  friend class Engine;
  bool done_ = false;
  float progress_ = 0.0F;
};

using SceneBuilder = std::function<void(Engine&)>;

struct SceneDef {
  std::string name;
  int buildIndex = -1;
  SceneBuilder build;
};

// Static facade over the current engine's scenes.
class SceneManager {
 public:
  // Build indices follow registration order unless given.
  static int Register(std::string name, SceneBuilder build);
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static SceneInfo GetActiveScene();
  static Signal<SceneInfo, LoadSceneMode>& sceneLoaded();
  static Signal<SceneInfo, SceneInfo>& activeSceneChanged();
};

void DontDestroyOnLoad(GameObject& go);

}  // namespace eng
