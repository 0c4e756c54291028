#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Scene;

// A scene load in progress. Progress rises to 0.9 while loading; the switch waits there
// until activation is allowed, then the scene becomes active and progress reaches 1.
class AsyncOperation {
 public:
  explicit AsyncOperation(std::string scene) : scene_(std::move(scene)) {}
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation() const { return allowActivation_; }
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
  const std::string& sceneName() const { return scene_; }

 private:
  friend class SceneManager;
  std::string scene_;
  float progress_ = 0.0f;
  bool allowActivation_ = true;
  bool done_ = false;
};

// Scenes are built by code and loaded by name. Loading replaces the active scene; objects
// marked with DontDestroyOnLoad live in a scene of their own and survive.
class SceneManager {
 public:
  using Builder = std::function<void()>;

  // The builder creates the scene's objects; they wake together once it returns.
  static void RegisterScene(std::string name, Builder builder);
  static bool HasScene(const std::string& name);
  // Inside a frame the switch happens at the end of the frame; outside one, at once.
  static void LoadScene(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static Scene& GetActiveScene();
  // Only root objects can be kept; others get a warning and stay where they are.
  static void DontDestroyOnLoad(GameObject* object);

  // Called by the frame loop after the deferred destroys: advances loads and switches scenes.
  static void Tick();
  // How far a background load gets each frame before the 0.9 hold (0.3 by default).
  static void SetLoadProgressPerFrame(float progress);
  static void Reset();
};

} // namespace engine
