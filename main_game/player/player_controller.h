// The stick figure: taps become jumps applied at the next physics step, landings light blocks and
// parent the figure to what it stands on, a fall below the level or spikes end the run, and the
// revive brings it back through its portal, protected for a while at half speed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/particle_system.h"
#include "engine/core/render/sprite_renderer.h"
#include "engine/physics2d/physics2d.h"
#include "engine/ui/world_text.h"
#include "main_game/blocks/block_types.h"
#include "main_game/data/booster_type.h"
#include "main_game/flow/ab_test_config.h"
#include "main_game/level/level_records.h"

namespace Lumora {
class CameraFocus;
}

namespace Lumora::Game {

class AnimationController;
class GlimvaAura;
class PlayerLitArea;
class BlockController;
class Wall;
class GameLevel;
class TutorialText;

class LumeqPlayerController : public engine::Component {
    ENGINE_COMPONENT(LumeqPlayerController, "Lumora.Game.LumeqPlayerController")

  public:
    enum class State { Normal = 0, Fail = 1, Win = 2 };
    // Starts with one empty callback, as the game's own events do.
    static engine::Event<State>& StateChangedEvent();

    // Supplies the lit and unlit blocks for the revive search. Without it
    // GetRevivePosForLastTouchedBlock returns false, while the zone and closest-block paths still
    // work.
    engine::Ref<CameraFocus> camFocus;
    // RevivePlayer switches this component's object off while the portal waits, and
    // PlayPortalAnimation switches it back on.
    engine::Ref<AnimationController> animC;
    engine::Ref<engine::GameObject> dummyPlayer;
    engine::Ref<PlayerLitArea> litArea;
    engine::Ref<engine::ParticleSystem> jumpFX, jumpShoesFX, metalBootsFX, deathFX;
    // Visible only between the two halves of a revive: RevivePlayer turns it on at the new spot
    // and PlayPortalAnimation turns it off as the figure appears.
    engine::Ref<engine::GameObject> portal;
    engine::Ref<engine::ParticleSystem> portalEffect, portalEffect2;
    engine::Ref<engine::WorldText> jumpMaxText;
    float extraY = 0;
    // Layers that can make a revive spot unusable. Both the overlap test in SpotIsFree and the
    // downward spike ray use it, so an obstacle on a layer left out of the mask goes unnoticed.
    uint32_t reviveLayerMask = 0;
    bool canInteract = false;
    // Raised together with isInvulnerable by ActivateReviveFeatures and dropped with it by
    // InvulnerabilityFinished; keep the two in step.
    bool inifinteJumps = false;
    // Set as soon as RevivePlayer runs, before the portal opens, so CanRevive already refuses
    // another revive during the delay.
    bool hasUsedRevive = false;
    std::vector<engine::Ref<engine::GameObject>> visualStyleObjects1, visualStyleObjects2,
        visualStyleObjects12;
    State state = State::Normal;

    // Run-time state.
    int jumpsAmmount = 2;
    bool isInvulnerable = false;
    bool isSpikeImmune = false;
    bool magicHatActive = false;
    // This and the blink fields below are reset at the start of each protection, so the blink
    // doesn't resume halfway through an earlier cycle.
    float currentInvisiblityTime = 0;
    int currentAlphaFrame = 1;
    int visibleFrameCount = 7;
    int invisibleFrameCount = 4;
    bool currentBlinkDirection = false;
    // The tint SetPlayerBlinkToDefault puts back, with its alpha forced to 1.
    engine::Color lastKnownColor = engine::Color::White();
    std::vector<BoosterType> currentActiveBoosters;
    // The outfit shown for this level's boosters and its sprites, tinted with the figure.
    std::vector<engine::Ref<engine::GameObject>> boosterVisualObjects;
    std::vector<engine::Ref<engine::SpriteRenderer>> boosterVisualSprites;

    void Reflect(engine::Reflector& r) override;

    bool PlayerDead() const { return state == State::Fail; }
    bool PlayerWon() const { return state == State::Win; }
    bool inputOnRightSide() const;
    engine::Rect worldRect() const;
    int jumpsRemaining() const { return _jumpsRemaining; }
    BlockController* lastTouchedBlock() const { return _lastTouchedBlock.Get(); }
    BlockController* parentBlock() const { return _parentBC.Get(); }
    int blockedJumpDirection() const { return _blockedJumpDirection; }
    // Also the target PlayerDummy gives a pick-up to move towards.
    engine::Rigidbody2D* body() const { return _rigidBody.Get(); }

    void ChangeState(State s);
    void PlayPortalAnimation();
    // Schedules the portal step and, at 60% of the same delay, the spawn sound. The wait runs as a
    // tween, so the call returns before the figure appears.
    void DelayPortalAnim(float delay);
    // Position is an output and counts only when the result is true: it is cleared first, but a
    // failed search can leave a rejected spot in it.
    bool CanRevive(engine::Vec3& position, ReviveConfig::ReviveType reviveType);
    // Takes the spot from PlayerData().revivePosition, so that must be stored before the call.
    // With startAnimation false the figure stays hidden behind its portal until the portal
    // animation is started separately.
    void RevivePlayer(bool startAnimation);
    void ActivateBoosters(const std::vector<BoosterType>& boosters);
    // The single-booster steps of ActivateBoosters, without the outfit.
    void ActivateBoosterMagicHat();
    void ActivateBoosterMetalBoots();
    void ActivateBoosterSpringShoes();
    GlimvaAura* glimvaAura() const { return _glimvaAura.Get(); }
    // Lights a plain, resting, unlit block the aura touches.
    void OnAuraCollision(GlimvaAura* aura, engine::Collider2D* other);
    const std::vector<BoosterType>& GetCurrentActiveBoosters() const { return currentActiveBoosters; }
    void ReleaseBlock();
    void GameOver(const std::string& failType);
    void ActivateCollectible(CollectibleEffect effect, engine::Vec3 pickupPos);
    bool CheckCollisionForSpikes(const engine::Collision2D& c) const;
    // Lets the revive search test what a ray hit, where there is a collider but no collision
    // record.
    bool CheckCollisionForSpikes(const engine::Collider2D* other) const;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    void HandleInput();
    void TryToJump(int overrideJumpDirection);
    void TriggerJump();
    void DisplayMaxJumpReachedMessage();
    void HandleJump();
    void PlayJumpSound();
    void HandleTutorial();
    void HandlePlayerCollision(const engine::Collision2D& c);
    void LandOnBlock(const engine::Collision2D& c, BlockController* block);
    void LandOnWall(const engine::Collision2D& c, Wall* wall);
    void SetParent(engine::Transform* parent, engine::Vec3 position);
    void SetPlayerColor(engine::Color c);
    void ResetPlayerColor();
    void BlinkPlayerColorWithToggleInvisibility();
    void BoostersVisualsApplyColor(engine::Color c);
    void SetPlayerBlinkToDefault();
    void SetBoosterVisualsToDefault();
    // 1 metal boots, 2 spring shoes, 3 both; any other index keeps the current outfit.
    void ActivateVisualStyle(int index);
    void CreateGlimvaAura();
    void RemoveAllSpikesInteractions();
    void RevivePlayerPortalAnim();
    // Opens the protected period; InvulnerabilityFinished closes it and must run afterwards, or
    // the lowered time scale and unlimited jumps stay on.
    void ActivateReviveFeatures();
    void InvulnerabilityFinished();
    void PlayPortalAnimationVisualsOnly();
    bool GetRevivePosForClosestBlock(engine::Vec3& position);
    bool GetRevivePosForLastTouchedBlock(engine::Vec3& position);
    engine::Vec3 GetRevivePos(engine::Collider2D* col) const;
    bool CanSpawnOnBlock(BlockController* block);
    // Const, so it reads _gameLevelRef directly instead of calling the non-const Level(). With no
    // level, no point is in a zone.
    bool InAnyZone(engine::Vec2 point) const;
    // Own is the one collider the spot may overlap; pass null to let any overlap block it.
    bool SpotIsFree(engine::Vec3 spot, const engine::Collider2D* own) const;
    void SetDummyShown(bool shown);
    GameLevel* Level();

    engine::Ref<engine::Rigidbody2D> _rigidBody;
    // Its radius sizes the space a revive needs; 0.5 stands in when it is missing.
    engine::Ref<engine::CircleCollider2D> _collider;
    engine::Ref<GlimvaAura> _glimvaAura;
    // The centre of both block searches. While it is empty, a revive can come only from a zone.
    engine::Ref<BlockController> _lastTouchedBlock;
    bool _jump = false;
    int _jumpDirection = 1;
    int _jumpsRemaining = 2;
    engine::Vec2 _jumpClickPosition;
    engine::Ref<BlockController> _parentBC;
    engine::Ref<Wall> _lastWallTouched;
    std::vector<engine::Ref<engine::Collider2D>> _ignoredColliders;
    engine::Ref<GameLevel> _gameLevelRef;
    float _lastJumpFrame = -1;
    TutorialEffect _tutorialEffect = TutorialEffect::None;
    engine::Ref<TutorialText> _tutorialText;
    float _colorFader = 0;
    int _blockedJumpDirection = 0;
};

}  // namespace Lumora::Game
