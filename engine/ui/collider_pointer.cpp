/*
 * Turns the primary pointer's press, hold and release into calls on components of the picked 2D
 * object. A press picks a target and keeps a handle to it; while the pointer is held, events go to
 * that object without picking again. The release picks once more, just to decide on the
 * button-style event. Pick does the geometry and Send the delivery.
 */
#include "engine/ui/collider_pointer.h"

#include <cmath>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/render/camera.h"
#include "engine/physics2d/physics2d.h"
#include "engine/ui/event_system.h"

namespace engine {

IColliderPointerHandler::IColliderPointerHandler() {
    if (Engine::isRunning()) (void)Engine::Get().GetSystem<UISystem>();
}

namespace {
template <class Fn>
void Send(GameObject* go, Fn fn) {
    if (!go || !go->activeInHierarchy()) return;
    // Receivers are gathered first because a callback may add or remove components while
    // go->components() is being walked.
    ExecuteEvents::detail::HandlerList<IColliderPointerHandler> receivers;
    for (const auto& c : go->components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<IColliderPointerHandler*>(c.get()))
            receivers.Add(c.get());
    }
    for (size_t i = 0; i < receivers.count; ++i) {
        Component* c = receivers.Get(i);
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            fn(*dynamic_cast<IColliderPointerHandler*>(c));
        } catch (const std::exception& e) {
            Log::Error(e.what(), c);
        }
    }
}

const Camera* PickCamera() {
    if (Camera* c = Camera::main()) return c;
    const auto& all = Camera::allCameras();
    return all.empty() ? nullptr : all.front();
}
}  // namespace

GameObject* ColliderPointerState::Pick(Vec2 sp, const Camera* cam) {
    if (!cam) return nullptr;
    Ray ray = cam->ScreenPointToRay(Vec3(sp.x, sp.y, 0));
    Vec2 point(ray.origin.x, ray.origin.y);
    if (!cam->orthographic) {
        if (std::fabs(ray.direction.z) < 1e-6f) return nullptr;
        // An origin at z -10 with direction z 0.5 gives t = 20; a negative t means the plane lies
        // behind the camera.
        float t = -ray.origin.z / ray.direction.z;
        if (t < 0.0f) return nullptr;
        Vec3 hit = ray.GetPoint(t);
        point = Vec2(hit.x, hit.y);
    }
    Collider2D* best = nullptr;
    float bestZ = 0.0f;
    for (Collider2D* c : Physics2D::OverlapPointAll(point, cam->cullingMask)) {
        if (!c || !c->isActiveAndEnabled()) continue;
        float z = c->transform()->position().z;
        // The strict comparison keeps the collider returned first when depths tie.
        if (!best || z < bestZ) {
            best = c;
            bestZ = z;
        }
    }
    if (!best) return nullptr;
    if (Rigidbody2D* body = best->attachedRigidbody()) return body->gameObject();
    return best->gameObject();
}

void ColliderPointerState::Process() {
    Vec2 sp = Input::PrimaryPosition();
    if (Input::PrimaryDown()) {
        holding_ = true;
        GameObject* target = Pick(sp, PickCamera());
        pressed_ = target;
        Send(target, [](IColliderPointerHandler& h) { h.OnPointerDownCollider(); });
        // The press frame sends just the down event; if the pointer is already up next frame, the
        // release branch runs then.
        return;
    }
    if (!holding_) return;
    if (Input::PrimaryHeld()) {
        Send(pressed_.Get(), [](IColliderPointerHandler& h) { h.OnPointerDragCollider(); });
        return;
    }
    holding_ = false;
    GameObject* target = pressed_.Get();
    pressed_.Reset();
    if (!target) return;
    // The up handler may destroy the target, so the last event goes through a handle that is
    // tested again.
    Ref<GameObject> keep(target);
    Send(target, [](IColliderPointerHandler& h) { h.OnPointerUpCollider(); });
    if (keep && Pick(sp, PickCamera()) == keep.Get())
        Send(keep.Get(), [](IColliderPointerHandler& h) { h.OnPointerUpAsButtonCollider(); });
}

}  // namespace engine
