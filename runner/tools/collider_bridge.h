// The contact relay: a listener hears the collision and trigger enters of every collider on and
// below its object, through a bridge on each collider's object. A listener on an object that has a
// collider hears that object's contacts twice (once itself, once through the bridge): the
// handlers are idempotent.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/event.h"
#include "engine/core/single_instance.h"
#include "engine/physics3d/physics3d.h"

namespace runner::ToolScripts::ColliderBridge {

using CollisionDelegate = std::function<void(const engine::Collision&)>;
// Joined by each component that handles triggers, in the order they join; handlers bound to a
// destroyed owner are skipped.
using TriggerDelegate = engine::Event<engine::Collider&>;

class ColliderListener : public engine::Component {
    ENGINE_COMPONENT(ColliderListener, "ToolScripts.ColliderBridge.ColliderListener")

  public:
    CollisionDelegate onCollisionEnter, onCollisionStay, onCollisionExit;
    TriggerDelegate onTriggerEnter, onTriggerStay, onTriggerExit;
    std::vector<engine::Ref<engine::Collider>> colliders;

    void OnCollisionEnter(const engine::Collision& c) override {
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnTriggerEnter(engine::Collider& other) override { onTriggerEnter(other); }

  protected:
    void Awake() override;
};

class ColliderBridge : public engine::Component {
    ENGINE_COMPONENT(ColliderBridge, "ToolScripts.ColliderBridge.ColliderBridge")

  public:
    std::vector<engine::Ref<ColliderListener>> _listeners;
    void AddListener(ColliderListener* listener) { _listeners.emplace_back(listener); }

    void OnCollisionEnter(const engine::Collision& c) override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace runner::ToolScripts::ColliderBridge
