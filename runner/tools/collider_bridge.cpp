/*
 * On waking, a listener lists the colliders of its subtree, adds a bridge to each collider's
 * object that lacks one, and registers itself there; enter contacts then run from bridge to
 * listener to handlers.
 */
#include "runner/tools/collider_bridge.h"

namespace runner::ToolScripts::ColliderBridge {

void ColliderListener::Awake() {
    colliders.clear();
    for (auto* c : GetComponentsInChildren<engine::Collider>(true)) {
        colliders.emplace_back(c);
        auto* bridge = c->gameObject()->GetComponent<ColliderBridge>();
        if (!bridge) bridge = c->gameObject()->AddComponent<ColliderBridge>();
        bridge->AddListener(this);
    }
}

void ColliderBridge::OnCollisionEnter(const engine::Collision& c) {
    // The index loop rereads the size, so a handler may add a listener without breaking the walk.
    for (size_t i = 0; i < _listeners.size(); ++i)
        if (ColliderListener* l = _listeners[i].Get(); l && l->onCollisionEnter) l->onCollisionEnter(c);
}

void ColliderBridge::OnTriggerEnter(engine::Collider& other) {
    for (size_t i = 0; i < _listeners.size(); ++i)
        if (ColliderListener* l = _listeners[i].Get()) l->onTriggerEnter(other);
}

}  // namespace runner::ToolScripts::ColliderBridge
