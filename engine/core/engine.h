// The engine instance: objects, scenes, the frame loop, clocks and the modules that join the loop.
//
// One frame, in order:
//   1. pending scene switch            8. routines and delayed calls
//   2. input                           9. tweens
//   3. main-thread queue              10. animators
//   4. pending Starts                 11. LateUpdate
//   5. fixed steps (0..n): FixedUpdate, 12. render
//      simulation and contacts,       13. end-of-frame routines and systems
//      WaitForFixedUpdate routines    14. deferred destroys
//   6. Starts of objects made in 5
//   7. Update
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

struct Quat;
struct Vec3;

// An engine module that takes part in the frame (physics worlds, tweens, animators, renderers).
// Created on first use through Engine::GetSystem<T>() and destroyed at shutdown.
class System {
  public:
    virtual ~System() = default;
    // Lower runs first within a phase (2D physics before 3D).
    virtual int Order() const { return 0; }
    virtual void OnInput() {}
    // After the FixedUpdate handlers of one step: simulate and dispatch contacts.
    virtual void OnFixedStep(float /*dt*/) {}
    virtual void OnTweens() {}
    virtual void OnAnimators() {}
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}
    // After the new scene woke and the loaded notification went out.
    virtual void OnSceneLoaded(Scene&) {}
    // Before the old scene's objects are torn down.
    virtual void OnSceneUnloading(Scene&) {}
};

struct EngineConfig {
    // Headless runs advance the virtual clock by this much per frame.
    double frameDt = 1.0 / 60.0;
    bool headless = true;
    uint32_t seed = 0;
};

// Clocks of one run. The virtual clock drives everything; the window backend feeds it real time.
struct TimeState {
    double deltaTime = 0;  // scaled
    double unscaledDeltaTime = 0;
    double fixedDeltaTime = 0.02;
    double time = 0;  // scaled game time since start
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    double fixedTime = 0;
    double sceneLoadTime = 0;  // game time when the active scene loaded
    double timeScale = 1.0;
    double maximumDeltaTime = 1.0 / 3.0;
    double fixedAccumulator = 0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Engine {
  public:
    static void Init(const EngineConfig& config = {});
    static void Shutdown();
    static bool isRunning();
    static Engine& Get();

    const EngineConfig& config() const { return config_; }

    // One frame of `realDt` seconds (headless: config().frameDt).
    void Frame();
    void Frame(double realDt);
    void RunFrames(int frames);
    // Frames until `seconds` of real time have passed.
    void RunSeconds(double seconds);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }

    template <class T>
    T& GetSystem();
    template <class T>
    T* FindSystem() const;

    // Application calls, forwarded to every active component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    // Quit hooks, then every object goes. The app stops afterwards.
    void SendApplicationQuit();

    // ---- objects (the static helpers below call these) ----
    void Destroy(Object* o, float delay = 0.0f);
    void DestroyImmediate(Object* o);
    GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays);
    GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent);
    bool isPhysicsStep() const { return time_.inFixedStep; }

    // Every loaded scene in load order (the kept scene included once it exists).
    std::vector<Scene*> LoadedScenes() const;
    Scene* ActiveScene() const { return activeScene_; }
    void SetActiveScene(Scene* s) { activeScene_ = s; }
    Scene* KeptScene();
    // Active objects of every loaded scene: by load, then depth-first in sibling order.
    void ForEachObject(const std::function<bool(GameObject&)>& fn, bool includeInactive = false) const;

    // Templates live outside every scene and never wake.
    GameObject* CreateTemplateRoot(std::string name);

    // Grows whenever an object is made, destroyed (or its destroy requested), activated,
    // deactivated, re-parented or reordered, or a component added, enabled or disabled: modules
    // that derive state from the hierarchy (the UI's draw order) compare it to skip a rebuild.
    uint64_t hierarchyStamp() const;

    // A diagnostic hook run after each frame (the runner's script and dump use it).
    Event<>& frameEnded() { return frameEnded_; }

    struct Impl;
    Impl& impl() { return *impl_; }

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class SceneManager;
    explicit Engine(const EngineConfig& config);
    ~Engine();
    System& AddSystem(std::type_index type, std::unique_ptr<System> system);
    void ProcessSceneLoad();
    System* FindSystem(std::type_index type) const;

    EngineConfig config_;
    TimeState time_;
    Scene* activeScene_ = nullptr;
    std::unique_ptr<Impl> impl_;
    Event<> frameEnded_;
};

template <class T>
T& Engine::GetSystem() {
    if (System* s = FindSystem(std::type_index(typeid(T)))) return static_cast<T&>(*s);
    return static_cast<T&>(AddSystem(std::type_index(typeid(T)), std::make_unique<T>()));
}

template <class T>
T* Engine::FindSystem() const {
    return static_cast<T*>(FindSystem(std::type_index(typeid(T))));
}

// Clocks, read by game code.
class Time {
  public:
    // Inside a fixed step this is the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    // Settable at any time, also inside a step; 0 is clamped to a tiny step.
    static void SetFixedDeltaTime(float dt);
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeSinceLevelLoad();
    static float fixedTime();
    static int frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    static bool inFixedTimeStep();
    static double timeAsDouble();
};

// Object helpers in the style game code expects.
void Destroy(Object* o, float delay = 0.0f);
void DestroyImmediate(Object* o);
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);
// Through a component of the template: returns the copy's matching component.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent = nullptr,
                                                        bool worldPositionStays = false);
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Vec3 position, Quat rotation,
                                                        Transform* parent = nullptr);
// Keeps a root object and its children across scene loads.
void DontDestroyOnLoad(GameObject* go);

// Scene-wide searches over active objects of every loaded scene, in load then depth-first order.
template <class T>
T* FindFirstObjectOfType();
template <class T>
std::vector<T*> FindObjectsOfType();

namespace detail {
// Copies the component's object; returns the copy of that very component.
Component* InstantiateComponent(const Component& original, Transform* parent, bool worldPositionStays);
Component* InstantiateComponent(const Component& original, Vec3 position, Quat rotation, Transform* parent);
}  // namespace detail

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent,
                                                        bool worldPositionStays) {
    if (!original) return nullptr;
    return dynamic_cast<T*>(detail::InstantiateComponent(*original, parent, worldPositionStays));
}

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Vec3 position, Quat rotation,
                                                        Transform* parent) {
    if (!original) return nullptr;
    return dynamic_cast<T*>(detail::InstantiateComponent(*original, position, rotation, parent));
}

template <class T>
T* FindFirstObjectOfType() {
    T* found = nullptr;
    Engine::Get().ForEachObject([&](GameObject& go) {
        found = go.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    Engine::Get().ForEachObject([&](GameObject& go) {
        for (T* c : go.GetComponents<T>()) out.push_back(c);
        return true;
    });
    return out;
}

}  // namespace engine
