// Scenes: registered by name and build index, built by code, loaded at the start of the next frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
  public:
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    // The scene of objects kept across loads.
    bool isKeptScene() const { return kept_; }
    // Root objects in creation (and sibling) order.
    const std::vector<GameObject*>& roots() const;
    // Whether the object is in the root list (also while SetParent reports a change for it).
    bool IsListedRoot(const GameObject& go) const;
    uint64_t handle() const { return handle_; }

  private:
    friend class Engine;
    friend struct Lifecycle;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    int buildIndex_ = -1;
    bool loaded_ = false;
    bool kept_ = false;
    uint64_t handle_ = 0;
    // A root that leaves only clears its slot (each root knows its slot), so removal costs the
    // same in any scene; the holes are closed before anyone reads the list in order.
    mutable std::vector<GameObject*> roots_;
    mutable size_t rootHoles_ = 0;
};

// A pending background load; with allowSceneActivation false it holds at progress 0.9.
class AsyncLoad {
  public:
    bool allowSceneActivation = true;
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.9f; }

  private:
    friend class Engine;
    friend class SceneManager;
    std::string scene_;
    bool done_ = false;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
  public:
    // Registers a scene (again: replaces it): build index -1 for scenes outside the build list.
    // A build index another scene holds is refused (logged).
    static void Register(std::string name, int buildIndex, SceneBuilder builder);
    static bool Exists(std::string_view name);
    static int SceneCountInBuildSettings();
    static std::string NameOfBuildIndex(int index);
    // Every registered name, in registration order; the build index of one (-1 outside the build
    // list or unknown).
    static std::vector<std::string> RegisteredNames();
    static int BuildIndexOf(std::string_view name);

    // Takes effect at the start of the next frame; the last request of a frame wins.
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);

    static Scene* GetActiveScene();
    static std::vector<Scene*> LoadedScenes();
    // Keeps a root object (a child is detached first) and its children across loads.
    static void KeepAcrossLoads(GameObject* go);

    // Fires once per load, after every object of the new scene woke and was enabled, before any Start.
    static Event<Scene*, LoadSceneMode>& sceneLoaded();
};

}  // namespace engine
