// The base of every component: lifecycle hooks, enabled flag, lookups, routines and delayed calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "engine/core/type_info.h"

namespace engine {

class GameObject;
class Transform;
struct Collision2D;
class Collider2D;
struct Collision;
class Collider;

class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return go_; }
    Transform* transform() const;
    // The object's name; components share it.
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, on an object active in the hierarchy, and not a template.
    bool isActiveAndEnabled() const { return enabledState_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Routines. Starting one runs it at once up to its first wait; starting one on an inactive
    // object logs an error and returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed calls by method name (the type's bindable methods without argument), in game time.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float period);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& method) const;

    std::string DescribeForLog() const override;
    virtual const TypeInfo& GetType() const = 0;
    // Set-up fields: see reflect.h.
    virtual void Reflect(Reflector&) {}

    // Lifecycle, in the order the engine calls them. Declare overrides public or protected.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // 2D contacts, dispatched after the physics step.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    // 3D contacts.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // Engine modules: called on every component of a subtree the moment Destroy is requested
    // (before the end-of-frame teardown), so colliders can leave the world at once.
    virtual void OnDestroyRequested() {}

    bool isDestroyPending() const;
    bool started() const { return started_; }
    bool awoken() const { return awoken_; }
    uint64_t sequence() const { return seq_; }

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class Engine;
    friend struct Lifecycle;
    friend class PhaseList;

    GameObject* go_ = nullptr;
    uint64_t seq_ = 0;  // creation order: the tie-break after execution order
    int phaseIndex_[3] = {-1, -1, -1};
    int routineCount_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledState_ = false;  // OnEnable called, OnDisable not yet
    bool destroyPending_ = false;
};

}  // namespace engine

// The lookup templates are defined in game_object.h, where GameObject is complete.
