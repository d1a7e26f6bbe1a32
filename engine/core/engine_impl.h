// Engine internals shared by engine.cpp, lifecycle.cpp and routine.cpp. Not for game code.
#pragma once

#include <algorithm>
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

// Components with one hook, kept in (execution order, wake order). A disabled component keeps its
// slot ("parked"), so enabling it again puts it back in place at no cost; a torn-down one leaves
// a hole. Holes and long-parked slots are closed between phases once they outnumber the rest, and
// newcomers that sort before the end are merged in then, so a phase can run while handlers
// enable and disable others and no change costs more than its own share.
class PhaseList {
  public:
    explicit PhaseList(int slot) : slot_(slot) {}
    void Add(Component* c);
    // Disabled: parked in its slot.
    void Remove(Component* c);
    // Torn down: its slot goes.
    void Forget(Component* c);
    // Merges, revives and compacts; does nothing while a phase iterates.
    void Maintain();
    template <class Fn>
    void Run(Fn&& fn) {
        Maintain();
        const size_t n = live_.size();  // what handlers add waits for the next pass
        ++iterating_;
        for (size_t i = 0; i < n; ++i) {
            if (Component* c = live_[i]) fn(c);
        }
        --iterating_;
        Maintain();
    }
    size_t size() const { return live_.size() - holes_ - parked_; }

  private:
    enum class State : uint8_t { Live, Parked, Reviving, Hole };
    struct Key {
        int order;
        uint64_t seq;
        bool operator<(const Key& o) const { return order != o.order ? order < o.order : seq < o.seq; }
    };
    struct Slot {
        Key key;
        Component* owner;  // whatever the state; null for a hole
        State state;
    };
    static Key KeyOf(const Component* c);
    // Rebuilds the lists in order: holes go, parked slots too when asked, incoming ones join.
    void Rebuild(bool dropParked);
    // live_[i] is slot i's component while it is live, else null: the phase walks only this.
    std::vector<Component*> live_;
    std::vector<Slot> slots_;
    std::vector<Component*> incoming_;  // sort before the end: merged at the next Maintain
    std::vector<size_t> reviving_;      // enabled again during a phase: live after it
    int slot_;
    int iterating_ = 0;
    size_t holes_ = 0;
    size_t parked_ = 0;
};

struct RoutineState {
    uint64_t id = 0;
    Ref<Component> owner;
    Routine root;
    std::coroutine_handle<> leaf;
    size_t slot = 0;  // in Engine::Impl::routines, where its wait is kept
    std::function<bool()> keepWaiting;
    uint64_t waitFor = 0;
    bool running = false;
    bool done = false;
    bool dead = false;
};

// A routine and what it waits for, kept in the scheduler's list itself: a pass over sleeping
// routines reads only the list, never the routines.
struct RoutineSlot {
    WaitKind kind = WaitKind::None;  // None: running, finished or not waiting
    double until = 0;
    int64_t suspendFrame = 0;
    uint64_t suspendPass = 0;
    bool finished = false;  // its slot goes at the next sweep
    std::unique_ptr<RoutineState> state;
};

struct DelayedCall {
    uint64_t id = 0;  // grows with each call made: the list is sorted by it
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

    std::vector<RoutineSlot> routines;  // in start order
    std::unordered_map<uint64_t, RoutineState*> routineById;
    uint64_t routinePass = 0;     // counts routine passes, to keep a routine from running twice in one
    size_t finishedRoutines = 0;  // slots to sweep; swept once they are many
    std::vector<DelayedCall> delayedCalls;  // in the order they were made
    uint64_t nextCallId = 0;
    size_t cancelledCalls = 0;  // skipped, and swept once they are many
    // Per owner (by ObjectId key), so clean-up and queries cost what the owner has.
    std::unordered_map<uint64_t, std::vector<RoutineState*>> routinesByOwner;
    std::unordered_map<uint64_t, std::vector<uint64_t>> callsByOwner;  // call ids

    std::vector<Ref<Object>> destroyQueue;
    std::vector<std::pair<Ref<Object>, double>> delayedDestroys;
    int pendingDestroyCount = 0;
    uint64_t hierarchyStamp = 0;  // see Engine::hierarchyStamp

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
inline uint64_t OwnerKey(ObjectId id) {
    return (uint64_t{id.index} << 32) | id.generation;
}
// Drops `item` from the owner's list in `byOwner` (and the list once empty).
template <class T>
void Unlist(std::unordered_map<uint64_t, std::vector<T>>& byOwner, uint64_t key, T item) {
    auto it = byOwner.find(key);
    if (it == byOwner.end()) return;
    auto& list = it->second;
    auto at = std::find(list.begin(), list.end(), item);
    if (at != list.end()) list.erase(at);
    if (list.empty()) byOwner.erase(it);
}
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
    // `parent`: made straight under it (copies of a template's children), never a root meanwhile.
    static GameObject* CreateObject(std::string name, std::unique_ptr<Transform> transform,
                                    Transform* parent = nullptr);
    static Component* AttachNew(GameObject& go, std::unique_ptr<Component> c);
    static void ParentChanged(GameObject& go, Transform* oldParent);
    static std::vector<GameObject*>* SiblingList(GameObject& go);
    static void UpdateFlags(GameObject& go, bool parentActive, std::vector<GameObject*>& changed);
    static void RemoveFromParentOrScene(GameObject& go);
    static void ShutDownComponent(Component& c);
    static void ForgetPhases(Component& c);
    static void FlagSubtree(GameObject& go);
    static GameObject* CloneTree(const GameObject& src, struct CloneState& state,
                                 Transform* parent = nullptr);
    // Copies, places (before anything wakes) and wakes; `copyOfWanted` receives the copy of
    // `wanted`, a component of the original tree.
    static GameObject* InstantiateTree(const GameObject& original,
                                       const std::function<void(GameObject&)>& place, const Component* wanted,
                                       Ref<Component>* copyOfWanted);
    static void MoveToScene(GameObject& go, Scene& scene);
    static void MoveRootToScene(GameObject& root, Scene& scene);
    static void SetSceneInfo(Scene& s, std::string name, int buildIndex, uint64_t handle, bool kept);
    // A scene's root list: appending, clearing a slot, closing the holes (in order).
    static void AddRoot(Scene& s, GameObject& go);
    static void RemoveRoot(Scene& s, GameObject& go);
    static void CompactRoots(const Scene& s);
    static void ReslotRoots(const Scene& s);  // after the list was reordered
    static bool IsListedRoot(const Scene& s, const GameObject& go);
    // Marks a subtree as lying under a pending destroy (or not), from `go` down.
    static void SetDying(GameObject& go, bool parentDying);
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
