// Scene components that place or size one object after another or after the camera: the
// background that fills the view (and its mirror), followers, and the camera trigger sizer.
// Nothing in the game calls them; they act through their frame calls where the scene puts them.
#pragma once

#include "engine/core/core.h"
#include "engine/core/render/render.h"
#include "engine/physics2d/physics2d.h"
#include "main_game/flow/singletons.h"

namespace Lumora::Game {
class BlockController;
}

namespace Lumora {

class MirrorBG : public engine::Component {
    ENGINE_COMPONENT(MirrorBG, "Lumora.MirrorBG")

  public:
    engine::Ref<engine::SpriteRenderer> target;
    engine::Ref<engine::SpriteRenderer> sr;

    void Reflect(engine::Reflector& r) override;
    // Stands at the target's x and y behind it, at its size, at world scale 1.
    void UpdateBG();
};

// Sizes a background sprite to the orthographic view and rings the view with four colliders.
class BGScaler : public engine::Component {
    ENGINE_COMPONENT(BGScaler, "Lumora.BGScaler")

  public:
    engine::Ref<engine::SpriteRenderer> sr;
    engine::Ref<engine::BoxCollider2D> lCollider, rCollider, tCollider, bCollider;
    engine::Ref<MirrorBG> mirrorBG;

    void Reflect(engine::Reflector& r) override;
    void Scale();

  protected:
    void Awake() override { Scale(); }
    void LateUpdate() override { Scale(); }
};

class FollowUIElement : public engine::Component {
    ENGINE_COMPONENT(FollowUIElement, "Lumora.FollowUIElement")

  public:
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> target;
    engine::Vec3 targetPosWS;
    float zOffset = 0;

    void Reflect(engine::Reflector& r) override;

  protected:
    void LateUpdate() override;
};

}  // namespace Lumora

namespace Lumora::Game {

// Gives its object exactly one trigger collider of the wanted kind on the layer "CameraFocus".
class CameraTriggerSizer : public engine::Component {
    ENGINE_COMPONENT(CameraTriggerSizer, "Lumora.Game.CameraTriggerSizer")

  public:
    enum class Kind { Box, Circle };

    engine::Ref<engine::Collider2D> col;

    void Reflect(engine::Reflector& r) override;
    engine::Collider2D* EnsureColliderType(Kind kind);
    void SetBox(engine::Vec2 size);
    void SetCircle(float radius);

  protected:
    void LateUpdate() override;
};

class FollowObject : public engine::Component {
    ENGINE_COMPONENT(FollowObject, "Lumora.Game.FollowObject")

  public:
    engine::Ref<engine::GameObject> target;
    engine::Vec3 offset;

    void Reflect(engine::Reflector& r) override;

  protected:
    void Update() override;
};

// A plain follow camera: frames its target (the figure when none is set) with the nearest unlit
// block and the last lit block the figure touched, closing 1 % of the gap per frame.
class CameraFollow : public Singletons::SingletonScene<CameraFollow> {
    ENGINE_COMPONENT(CameraFollow, "Lumora.Game.CameraFollow")

  public:
    engine::Ref<engine::GameObject> target;
    engine::Ref<BlockController> lastTouched;
    engine::Ref<BlockController> nextBlock;

    void Reflect(engine::Reflector& r) override;
    // The unlit block nearest the target in x and y; the first found wins a tie; none when all are lit.
    BlockController* GetNextTarget();
    engine::Rect GetRect();
    void PlayerTouched(BlockController* block);
    static engine::Rect AddPointToRect(engine::Rect area, engine::Vec2 p);

  protected:
    // Replaces the base's registration: this camera only looks for its target.
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
};

// Eases its x and y towards the target (the figure when none is set), a share of the gap per frame.
class FollowTarget : public engine::Component {
    ENGINE_COMPONENT(FollowTarget, "Lumora.Game.FollowTarget")

  public:
    engine::Ref<engine::GameObject> target;
    float elasicPower = 0.09f;

    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
    void LateUpdate() override;
};

}  // namespace Lumora::Game
