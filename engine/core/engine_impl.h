// Engine internals shared by engine.cpp, lifecycle.cpp and routine.cpp. Not for game code.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"

namespace engine {

// Components with one hook, kept in (execution order, wake order). Removal leaves a hole that
// is compacted between phases, so a phase can run while handlers enable and disable others.
class PhaseList {
  public:
    explicit PhaseList(int slot) : slot_(slot) {}
    void Add(Component* c);
    void Remove(Component* c);
    // Compacts and sorts; does nothing while a phase iterates.
    void Maintain();
    template <class Fn>
    void Run(Fn&& fn) {
        Maintain();
        size_t n = items_.size();
        ++iterating_;
        for (size_t i = 0; i < n; ++i) {
            Component* c = items_[i];
            if (c) fn(c);
        }
        --iterating_;
        Maintain();
    }
    size_t size() const { return items_.size(); }

  private:
    static bool Less(const Component* a, const Component* b);
    std::vector<Component*> items_;
    int slot_;
    int iterating_ = 0;
    bool holes_ = false;
    bool unsorted_ = false;
};

struct RoutineState {
    uint64_t id = 0;
    Ref<Component> owner;
    Routine root;
    std::coroutine_handle<> leaf;
    WaitKind kind = WaitKind::None;
    double until = 0;
    int64_t suspendFrame = 0;
    uint64_t suspendPass = 0;
    std::function<bool()> keepWaiting;
    uint64_t waitFor = 0;
    bool running = false;
    bool done = false;
    bool dead = false;
};

struct DelayedCall {
    Ref<Component> owner;
    std::string method;
    double due = 0;
    double period = 0;
    bool repeating = false;
    int64_t madeFrame = 0;
    bool cancelled = false;
};

struct RegisteredScene {
    std::string name;
    int buildIndex = -1;
    SceneBuilder builder;
};

struct Engine::Impl {
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects;
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded, in load order
    Scene* keptScene = nullptr;
    Scene* buildingScene = nullptr;
    int suppressWake = 0;
    int buildingTemplate = 0;
    uint64_t nextWakeSeq = 0;
    uint64_t nextSceneHandle = 0;

    PhaseList fixedList{0};
    PhaseList updateList{1};
    PhaseList lateList{2};
    std::vector<Ref<Component>> pendingStarts;

    std::vector<std::unique_ptr<RoutineState>> routines;
    std::unordered_map<uint64_t, RoutineState*> routineById;
    uint64_t routinePass = 0;  // counts routine passes, to keep a routine from running twice in one
    bool sweepRoutines = false;
    std::vector<DelayedCall> delayedCalls;

    std::vector<Ref<Object>> destroyQueue;
    std::vector<std::pair<Ref<Object>, double>> delayedDestroys;
    int pendingDestroyCount = 0;

    std::optional<std::string> pendingLoad;
    std::vector<std::shared_ptr<AsyncLoad>> asyncLoads;

    std::vector<std::unique_ptr<System>> systems;
    std::unordered_map<std::type_index, System*> systemByType;
    // Systems made while a phase walks the list join it after that phase.
    std::vector<std::unique_ptr<System>> newSystems;
    int systemsIterating = 0;

    std::vector<GameObject*> templateRoots;
    std::unordered_map<std::string, Ref<GameObject>> prefabs;  // built templates by path
};

namespace detail {
Engine::Impl& Impl();
// Calls a hook, logging what escapes it.
template <class Fn>
void Guarded(Component& c, Fn&& fn);
void LogException(const std::exception& e, const Object* context);
// Routines (routine.cpp).
RoutineHandle StartRoutine(Component& owner, Routine r);
void StopRoutine(uint64_t id);
void KillRoutinesOf(Component& c);
void ResumeRoutines(WaitKind kind);
void RunDelayedCalls();
void CancelDelayedCalls(const Component& c, const std::string* method);
void ClearRoutines();
}  // namespace detail

// Lifecycle internals (lifecycle.cpp); a friend of the object classes.
struct Lifecycle {
    static void RefreshActivity(GameObject& go);
    static void WakeAndEnable(Component& c);
    static void EnableComponent(Component& c);
    static void DisableComponent(Component& c);
    static void TeardownObject(GameObject& go);
    static void TeardownComponent(Component& c);
    static void WakeScene(Scene& scene);
    static void RunStarts();
    static GameObject* CreateObject(std::string name, std::unique_ptr<Transform> transform);
    static Component* AttachNew(GameObject& go, std::unique_ptr<Component> c);
    static void ParentChanged(GameObject& go, Transform* oldParent);
    static std::vector<GameObject*>* SiblingList(GameObject& go);
    static void UpdateFlags(GameObject& go, bool parentActive, std::vector<GameObject*>& changed);
    static void RemoveFromParentOrScene(GameObject& go);
    static void ShutDownComponent(Component& c);
    static void FlagSubtree(GameObject& go);
    static GameObject* CloneTree(const GameObject& src, struct CloneState& state);
    // Copies, places (before anything wakes) and wakes; `copyOfWanted` receives the copy of
    // `wanted`, a component of the original tree.
    static GameObject* InstantiateTree(const GameObject& original,
                                       const std::function<void(GameObject&)>& place, const Component* wanted,
                                       Ref<Component>* copyOfWanted);
    static void MoveToScene(GameObject& go, Scene& scene);
    static void MoveRootToScene(GameObject& root, Scene& scene);
    static void SetSceneInfo(Scene& s, std::string name, int buildIndex, uint64_t handle, bool kept);
    static int& RoutineCount(Component& c);
    static bool& ActiveSelf(GameObject& go);
};

template <class Fn>
void detail::Guarded(Component& c, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        LogException(e, &c);
    }
}

}  // namespace engine
