/*
 * Holds the model's inner object at a sideways offset and brings it back there on a reset. Both
 * read one stored offset, so a reset keeps the racer in its lane.
 */
#include "runner/actors/character_base.h"

#include "runner/anims/anim_controller.h"

namespace runner {

void CharacterBase::Awake() {
    animator_ = GetComponent<engine::Animator>();
    if (!animController) animController = GetComponent<AnimController>();
    // Without a child neither ref is set here, and the methods below skip whatever part is
    // missing.
    if (transform()->childCount() > 0) {
        InnerGameObject = transform()->GetChild(0)->gameObject();
        _rigidbody = InnerGameObject->GetComponent<engine::RigidBody>();
    }
}

void CharacterBase::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::B)) ResetPlayer();
}

void CharacterBase::SetPositionOffset(float offset) {
    _positionOffset = offset;
    if (InnerGameObject) InnerGameObject->transform()->SetLocalPosition({offset, 0, 0});
}

void CharacterBase::ResetPlayer() {
    if (_rigidbody) {
        // Old speeds are cleared before physics drives the body again; otherwise it would carry on
        // with the motion of the fall.
        _rigidbody->SetVelocity({});
        _rigidbody->SetAngularVelocity({});
        _rigidbody->SetIsKinematic(false);
    }
    if (InnerGameObject) {
        InnerGameObject->transform()->SetLocalPosition({_positionOffset, 0, 0});
        InnerGameObject->transform()->SetLocalRotation(engine::Quat::Identity());
    }
}

void CharacterBase::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("characterId", characterId);
    r("meshRenderer", meshRenderer);
    r("_positionOffset", _positionOffset);
}

}  // namespace runner
