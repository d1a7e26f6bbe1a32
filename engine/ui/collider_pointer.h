// Pointer events on 2D colliders. When the primary pointer (mouse button 0 or the first touch)
// goes down, the point is picked through the main camera (an orthographic camera picks straight
// down its view; a perspective camera picks where its ray meets the z = 0 plane) among the enabled
// colliders under it whose layer the camera's culling mask sees; the front-most one (smallest
// world z; the earliest made on ties) is the target - its attached body's object when it has one.
// Components of the target object that implement IColliderPointerHandler then get
//   OnPointerDownCollider()            in the frame of the press,
//   OnPointerDragCollider()            in every later frame while the pointer is held,
//   OnPointerUpCollider()              in the frame of the release,
//   OnPointerUpAsButtonCollider()      after that, when the release is over the same object.
// UI elements do not block these events. They are sent in the UI system's input phase, after the
// UI's own pointer events.
#pragma once

#include "engine/core/game_object.h"

namespace engine {

class Camera;

class IColliderPointerHandler {
  public:
    // Makes sure the UI system that sends these events runs.
    IColliderPointerHandler();
    virtual ~IColliderPointerHandler() = default;
    virtual void OnPointerDownCollider() {}
    virtual void OnPointerDragCollider() {}
    virtual void OnPointerUpCollider() {}
    virtual void OnPointerUpAsButtonCollider() {}
};

class ColliderPointerState {
  public:
    // One frame of collider pointer events (the UI system calls it).
    void Process();
    // The object that would get a press at the screen point, or null.
    static GameObject* Pick(Vec2 screenPoint, const Camera* camera);
    GameObject* pressed() const { return pressed_.Get(); }

  private:
    Ref<GameObject> pressed_;
    bool holding_ = false;
};

}  // namespace engine
