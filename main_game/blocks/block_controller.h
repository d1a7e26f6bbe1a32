// One block of a level: lit or unlit, and the game's central rule. The player's landing lights it,
// light spreads at once to the blocks it touches and along joints (one way: a block listens to the
// blocks its own joints point at), lit areas light it, black holes unlight it. Everything it draws
// and collides with is derived from its settings by ValidateEntireBlock (block_validation.cpp).
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/sprite_renderer.h"
#include "engine/physics2d/physics2d.h"
#include "main_game/blocks/block_types.h"
#include "main_game/level/level_records.h"

namespace Lumora {
class ExplodePartsController;
}

namespace Lumora::Game {

class ShapeMesh;
class LineMesher;
class SpikeController;
class SpikeRoundController;
class EffectorController;
class PivotRotator;

// Base of the block: a destroyed block lets go of everything it referred to.
class BehaviourBase : public engine::Component {
    ENGINE_COMPONENT(BehaviourBase, "Lumora.Game.BehaviourBase")

  protected:
    void OnDestroy() override { ClearReferences(); }
    // Empties every list and clears every non-primitive member; primitives keep their values.
    virtual void ClearReferences() {}
};

class BlockController : public BehaviourBase {
    ENGINE_COMPONENT(BlockController, "Lumora.Game.BlockController")

  public:
    using BlockData = Game::BlockData;

    engine::Event<> OnLitStateChanged;

    engine::Ref<engine::SpriteRenderer> sr;
    int colorIdx = 0;
    engine::Color color = engine::Color::White();
    bool mustBeListToWin = true;
    bool doNotRevive = false;
    bool isKinematic = false;
    ShapeType shape = ShapeType::Box;
    float circleRadius = 0.5f;
    engine::Vec2 boxSize{1, 1};
    bool useEffector = false;
    float effectorRadius = 0;
    float effectorPower = 0;
    float damper = 5;
    bool useMove = false;
    engine::Vec2 direction;
    bool localDirection = false;
    bool useRotation = false;
    float rotateSpeed = 0;
    bool usePivotRotation = false;
    float pivotRotationSpeed = 0;
    SpikeSetup topSpikes, botSpikes, leftSpikes, rightSpikes;
    bool useExplode = false;
    bool showTutorialText = false;
    std::string tutorialText;
    float tutorialFontSize = 5;
    engine::Vec2 tutorialTextOffset;
    engine::Vec2 tutorialTextPivot;
    TutorialImages tutorialImage = TutorialImages::None;
    TutorialEffect tutorialEffect = TutorialEffect::None;
    engine::Ref<engine::GameObject> arrow;
    Data::ArrowType arrowType = Data::ArrowType::Move;
    engine::Ref<ExplodePartsController> explodeController;
    engine::Ref<PivotRotator> pivotRotator;
    engine::Ref<ShapeMesh> shapeMesh;
    std::vector<engine::Ref<engine::SpriteRenderer>> polyDots;
    engine::Ref<EffectorController> effector2D;

    // Run-time state.
    engine::Ref<engine::Collider2D> col;
    std::vector<engine::Ref<engine::Joint2D>> joints;
    std::vector<engine::Ref<BlockController>> connectedBlocks;
    bool isMoving = false;
    bool isExplosionPart = false;
    engine::Ref<LineMesher> lineMesher;
    std::vector<engine::Ref<SpikeController>> polySpikes;
    engine::Ref<SpikeRoundController> spikesRound;
    bool hasGivenPointsToPlayer = false;
    std::vector<engine::Ref<BlockController>> collisionStayBlocks;

    void Reflect(engine::Reflector& r) override;

    bool isLit() const { return _isLit; }
    bool IsLit() const { return _isLit; }
    // Stores the flag and raises OnLitStateChanged when it changed.
    void SetIsLit(bool lit);

    engine::Rigidbody2D* rb2d();
    engine::Rect worldRect() const;
    bool IsBomb() const;
    bool HasSpikes() const;

    void Load(const BlockData& b);
    BlockData SaveBlock();

    virtual void PlayerHit();
    // Lights the block when unlit (spreading at once); true when this call lit it.
    virtual bool Collide(bool focusLitBlock);
    virtual void ConnectedBlockLitStateChanged();
    virtual void LightToggle(bool triggerOnLitChanged);
    virtual void PlayerRelease();
    virtual void SetSolid() {}

    void PlayLitEffect();
    void GivePointsToPlayer(int points);
    void ToggleEffector(bool isActive);
    void SetPolyPoints(const std::vector<engine::Vec3>& points);
    void SetIsExplosionPart(bool part) { isExplosionPart = part; }
    void DebugSetLit() { SetIsLit(true); }

    // The validation pass (block_validation.cpp).
    void ValidateEntireBlock();
    template <class T>
    T* EnsureColliderType();
    Data::ArrowType GetArrowType() const;
    // Its corner-dot step, and its collider, size and outline step, also run by the fill mesh.
    void ValidateDots();
    void ValidateColliderAndOutline();

  protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnCollisionExit2D(const engine::Collision2D& c) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void ClearReferences() override;

  private:
    void ValidateColourAndBody();
    void ValidateFill();
    void ValidateEffector();
    void ValidateArrow();
    void ValidateSpikes();
    void ValidateBoxSide(SpikeSetup& setup, engine::Vec2 sidePosition, bool horizontal, const char* name);
    void ValidatePolygonSpikes();
    void ValidateRimSpikes();
    void ValidateExplosion();
    void ValidatePivot();
    void PruneTouching();
    void OnTrigger(engine::Collider2D& other);
    engine::Routine DelayedExplosion();

    engine::Ref<engine::Rigidbody2D> _rb2d;
    bool _isLit = false;
};

}  // namespace Lumora::Game
