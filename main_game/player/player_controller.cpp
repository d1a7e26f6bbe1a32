/*
 * Drives the figure from input through jump and landing to death. Update merely records a jump
 * request; FixedUpdate carries it out, so velocities change in the physics step. A figure that
 * stands on a block or clings to a wall is a child of that object with its own body out of the
 * simulation, and having a parent is the test for this state throughout. SetParent attaches the
 * figure and refills its jumps, ReleaseBlock detaches it. GameOver acts in the Normal state alone,
 * so one run cannot die twice.
 */
#include "main_game/player/player_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "main_game/blocks/block_controller.h"
#include "main_game/blocks/block_kinds.h"
#include "main_game/camera/camera_focus.h"
#include "main_game/camera/group_camera.h"
#include "main_game/data/game_settings.h"
#include "main_game/data/object_pool.h"
#include "main_game/data/player_data.h"
#include "main_game/flow/game_manager.h"
#include "main_game/level/game_level.h"
#include "main_game/level/level_props.h"
#include "main_game/level/win_condition.h"
#include "main_game/player/glimva_aura.h"
#include "main_game/player/lit_area.h"
#include "main_game/player/player_parts.h"
#include "main_game/sound/glimva_sound_manager.h"
#include "main_game/ui/canvas_controller.h"
#include "main_game/ui/ui_game.h"

namespace Lumora::Game {

using Data::GameDataBase;
using Data::LumeqGameSettings;
using engine::Vec2;
using engine::Vec3;
using Sound::GlimvaSoundManager;

// Created at the first call and never deleted, so code that runs during program shutdown still
// finds a live event.
engine::Event<LumeqPlayerController::State>& LumeqPlayerController::StateChangedEvent() {
    static engine::Event<State>* event = [] {
        auto* e = new engine::Event<State>();
        e->Add([](State) {});
        return e;
    }();
    return *event;
}

void LumeqPlayerController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("camFocus", camFocus);
    r("animC", animC);
    r("litArea", litArea);
    r("jumpFX", jumpFX);
    r("jumpShoesFX", jumpShoesFX);
    r("metalBootsFX", metalBootsFX);
    r("deathFX", deathFX);
    r("portal", portal);
    r("portalEffect", portalEffect);
    r("portalEffect2", portalEffect2);
    r("jumpMaxText", jumpMaxText);
    r("extraY", extraY);
    r("reviveLayerMask", reviveLayerMask);
    r("canInteract", canInteract);
    r("inifinteJumps", inifinteJumps);
    r("visualStyleObjects1", visualStyleObjects1);
    r("visualStyleObjects2", visualStyleObjects2);
    r("visualStyleObjects12", visualStyleObjects12);
}

GameLevel* LumeqPlayerController::Level() {
    // Looks the level up again whenever the cached reference is empty, so callers may ask before
    // Start has run. The result can still be null.
    if (!_gameLevelRef) _gameLevelRef = Data::LumeqGameManager::CurrentLevel();
    return _gameLevelRef.Get();
}

// Two ways to aim: relative to the figure's world position, or relative to the middle of the
// screen. On a screen 1080 wide, a pointer at 540 counts as left and 541 as right. Without a
// camera the first way answers left.
bool LumeqPlayerController::inputOnRightSide() const {
    const Vec2 pointer = engine::Input::PrimaryPosition();
    if (GameDataBase::PlayerData().usePlayerCenterJumping) {
        engine::Camera* cam = engine::Camera::main();
        if (!cam) return false;
        return cam->ScreenPointToRay(Vec3(pointer.x, pointer.y, 0)).origin.x > transform()->position().x;
    }
    return pointer.x > static_cast<float>(engine::Screen::width() / 2);
}

engine::Rect LumeqPlayerController::worldRect() const {
    // Before Awake has found the collider, a radius of 0.5 is assumed. At position (2, 3) that
    // gives a square from (1.5, 2.5) with sides of 1.
    const float r = _collider ? _collider->radius() : 0.5f;
    Vec3 p = transform()->position();
    return engine::Rect(p.x - r, p.y - r, 2 * r, 2 * r);
}

void LumeqPlayerController::ChangeState(State s) {
    // Stored before the event, so listeners that read the field see the new state. Setting the
    // same state again raises the event again.
    state = s;
    StateChangedEvent().Invoke(s);
}

// ---- life --------------------------------------------------------------------------------------

void LumeqPlayerController::Awake() {
    _ignoredColliders.clear();
    boosterVisualObjects.clear();
    boosterVisualSprites.clear();
    _collider = GetComponent<engine::CircleCollider2D>();
    _rigidBody = GetComponent<engine::Rigidbody2D>();
    // Keeps the figure from falling before its first jump; ReleaseBlock makes the body dynamic.
    if (_rigidBody) _rigidBody->SetIsKinematic(true);
    isInvulnerable = false;
    _jumpsRemaining = jumpsAmmount;
    // Detached so that the focus does not turn with the figure on a rotating block. In return
    // LateUpdate has to copy the position and OnDestroy has to destroy the object, which no longer
    // goes away with its parent.
    if (camFocus) camFocus->transform()->SetParent(nullptr, true);
    if (animC) animC->gameObject()->SetActive(false);
    if (portal) portal->SetActive(true);
}

void LumeqPlayerController::Start() {
    _gameLevelRef = Data::LumeqGameManager::CurrentLevel();
    ChangeState(State::Normal);
    // Death and the double-jump tutorial set the time scale to 0, so a new run has to restore it.
    engine::Time::SetTimeScale(1);
}

void LumeqPlayerController::OnDestroy() {
    if (camFocus) engine::Destroy(camFocus->gameObject());
}

void LumeqPlayerController::LateUpdate() {
    if (camFocus) camFocus->transform()->SetPosition(transform()->position());
}

// ---- input -------------------------------------------------------------------------------------

void LumeqPlayerController::Update() {
    // Input in the first 0.1 seconds of a level is dropped, as is input after a death or a win.
    if (engine::Time::timeSinceLevelLoad() < 0.1f || state == State::Fail || WinConditionChecker::gameOver ||
        !canInteract)
        return;
    HandleInput();
}

void LumeqPlayerController::HandleInput() {
    using engine::Input;
    using engine::KeyCode;
    // At most one attempt per frame, with the pointer ahead of the keys. Direction 0 leaves the
    // side to inputOnRightSide, while 1 and -1 force right and left.
    if (Input::PrimaryDown() && !engine::UISystem::Get().IsPointerOverUI(0))
        TryToJump(0);
    else if (Input::GetKeyDown(KeyCode::RightArrow))
        TryToJump(1);
    else if (Input::GetKeyDown(KeyCode::LeftArrow))
        TryToJump(-1);
    if (!_rigidBody) return;
    const auto& p = LumeqGameSettings::Player();
    // Holding the pointer while rising makes the jump higher. With a gravityScale of 2 and a
    // reduceGravityScale of 0.5, gravity is 1 while held and 3 otherwise. A jump by arrow key gets
    // the stronger gravity unless the pointer is held too.
    if (Input::PrimaryHeld() && _rigidBody->velocity().y > 0) {
        if (p.reduceGravityWhenHoldingJump)
            _rigidBody->SetGravityScale(p.gravityScale * p.reduceGravityScale);
    } else {
        _rigidBody->SetGravityScale(p.gravityScale * 1.5f);
    }
}

void LumeqPlayerController::TryToJump(int overrideJumpDirection) {
    // Both refusals come before TriggerJump, so neither costs a jump. A blocked direction of 0
    // never matches, because the chosen direction is 1 or -1.
    if (_jumpsRemaining <= 0 && !inifinteJumps) {
        DisplayMaxJumpReachedMessage();
        return;
    }
    _jumpDirection = overrideJumpDirection != 0 ? overrideJumpDirection : (inputOnRightSide() ? 1 : -1);
    if (_jumpDirection == _blockedJumpDirection) {
        GlimvaSoundManager::PlaySound("CantJump");
        return;
    }
    TriggerJump();
}

void LumeqPlayerController::TriggerJump() {
    // The block on one direction holds just for leaving the wall; the next jump in the air may go
    // either way.
    _blockedJumpDirection = 0;
    if (_tutorialText) {
        _tutorialText->Return();
        _tutorialText = nullptr;
    }
    // The tutorial freezes time until the player jumps; without this the requested jump would not
    // play out.
    if (engine::Time::timeScale() == 0) engine::Time::SetTimeScale(1);
    _jump = true;
    if (auto* game = CanvasController::GetPanel<UI::UI_Game>()) game->DisplayPressed(_jumpDirection);
    Vec3 to;
    if (engine::Camera* cam = engine::Camera::main()) {
        Vec2 pointer = engine::Input::PrimaryPosition();
        to = cam->ScreenPointToRay(Vec3(pointer.x, pointer.y, 0)).origin;
    }
    // Unit vector from the figure to the pointer in the plane, which HandleJump uses for straight
    // jumping. It is taken from the pointer even when an arrow key started the jump.
    Vec3 d =
        (Vec3(to.x, to.y, 0) - Vec3(transform()->position().x, transform()->position().y, 0)).Normalized();
    _jumpClickPosition = Vec2(d.x, d.y);
    // Infinite jumps can take the counter below zero, which is why the tests for an empty counter
    // use <= 0.
    _jumpsRemaining -= 1;
    if (jumpFX) jumpFX->Emit(10);
}

void LumeqPlayerController::DisplayMaxJumpReachedMessage() {
    if (!jumpMaxText) return;
    // Placed 2.5 units above the figure and turned upright. It stays until the next jump, landing
    // or death hides it.
    jumpMaxText->transform()->SetPosition(transform()->position() + Vec3(0, 2.5f, 0));
    jumpMaxText->transform()->SetRotation(engine::Quat::Identity());
    jumpMaxText->gameObject()->SetActive(true);
}

// ---- physics step ------------------------------------------------------------------------------

void LumeqPlayerController::FixedUpdate() {
    const auto& settings = LumeqGameSettings::Player();
    // -1 means that no invulnerability is running; from 0 upwards the value is the elapsed time.
    // With a duration of 2 and steps of 0.02 it ends after about 100 steps.
    if (currentInvisiblityTime >= 0) {
        currentInvisiblityTime += engine::Time::fixedDeltaTime();
        if (currentInvisiblityTime >= settings.reviveInvulnerabilityDuration) {
            currentInvisiblityTime = -1;
            InvulnerabilityFinished();
        }
    }
    // In the air with no jumps left the figure fades to white. During invulnerability the blink
    // owns the colour, so the fade has to wait.
    if (!transform()->parent() && _jumpsRemaining <= 0 && !isInvulnerable) ResetPlayerColor();
    if (isInvulnerable) BlinkPlayerColorWithToggleInvisibility();
    if (_jump) {
        HandleJump();
        _jump = false;
    }
    GameLevel* level = Level();
    // Still true in later steps while the figure stays below the limit; GameOver ignores the
    // repeated calls.
    if (level && transform()->position().y < level->lowestY) {
        GameOver("falling");
        return;
    }
    // Landing switches off contact with the touched collider so that the next jump can leave it.
    // Contact comes back once the collider is outside the figure's radius plus 0.2, which is 0.7
    // for a radius of 0.5.
    if (!_ignoredColliders.empty() && _collider) {
        Vec3 p = transform()->position();
        std::vector<engine::Collider2D*> near =
            engine::Physics2D::OverlapCircleAll(Vec2(p.x, p.y), _collider->radius() + 0.2f);
        // Runs backwards so that erasing an entry does not shift those still to be visited.
        // Entries whose collider is gone are dropped without a call to the physics.
        for (size_t i = _ignoredColliders.size(); i-- > 0;) {
            engine::Collider2D* c = _ignoredColliders[i].Get();
            if (c && std::find(near.begin(), near.end(), c) != near.end()) continue;
            if (c) engine::Physics2D::IgnoreCollision(_collider.Get(), c, false);
            _ignoredColliders.erase(_ignoredColliders.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    HandleTutorial();
}

void LumeqPlayerController::HandleJump() {
    if (jumpMaxText) jumpMaxText->gameObject()->SetActive(false);
    // Holds a time in seconds, despite its name; HandlePlayerCollision compares it with the time
    // of a wall contact.
    _lastJumpFrame = engine::Time::time();
    // Read before ReleaseBlock, which clears the parent and would make every jump look like one
    // from the air.
    const bool airborne = !transform()->parent();
    engine::Ref<BlockController> from = _parentBC;
    ReleaseBlock();
    float carry = 0;
    // A moving block passes on its upward motion but never slows the jump: a world direction of
    // (0, 2) adds 2, while (0, -2) adds 0.
    if (from && from->useMove)
        carry = std::max(
            0.0f, from->transform()->TransformDirection(Vec3(from->direction.x, from->direction.y, 0)).y);
    const auto& p = LumeqGameSettings::Player();
    if (_rigidBody) {
        if (GameDataBase::PlayerData().useStraightJumping) {
            // Full jump strength along the aim, scaled by how far the aim points up: 1 straight
            // up, 0.5 sideways, 0 straight down. With a jumpPower of (3, 4) the strength is 5, so
            // a sideways aim from a resting block gives (2.5, 0).
            Vec2 v = _jumpClickPosition.Normalized() * p.jumpPower.Magnitude();
            _jumpClickPosition = v;
            float d = Vec2::Dot(Vec2(0, 1), v.Normalized());
            Vec2 vel = v * (d * 0.5f + 0.5f) + Vec2(0, carry);
            // Small upward speeds are raised to extraY, and downward ones are replaced by a fixed
            // gentle drop. With extraY at 5, an upward speed of 2 becomes 5 and any downward speed
            // becomes -1.5; exactly 0 stays 0.
            if (vel.y > 0 && vel.y < extraY) vel.y = extraY;
            if (vel.y < 0) vel.y = -0.3f * extraY;
            _rigidBody->SetVelocity(vel);
        } else {
            // With a jumpPower of (3, 4), a jump to the left and a carry of 2, the velocity is
            // (-3, 6).
            _rigidBody->SetVelocity(
                Vec2(p.jumpPower.x * static_cast<float>(_jumpDirection), p.jumpPower.y + carry));
        }
    }
    if (_collider) _collider->SetEnabled(true);
    _parentBC = nullptr;
    SetDummyShown(false);
    if (animC) {
        if (airborne) {
            // Restarts the fade to white from the figure's present colour.
            _colorFader = 0;
            animC->DoubleJump();
        } else {
            animC->Jump(false);
        }
    }
    PlayJumpSound();
}

void LumeqPlayerController::PlayJumpSound() {
    const char* sound = nullptr;
    // TriggerJump has already lowered the counter, so with two jumps the first leaves 1 and the
    // second 0. Other jump amounts, and counters below zero during infinite jumps, make no sound.
    if (jumpsAmmount == 2) {
        if (_jumpsRemaining == 1) sound = "Jump";
        if (_jumpsRemaining == 0) sound = "JumpTwice";
    } else if (jumpsAmmount == 3) {
        if (_jumpsRemaining == 2) sound = "Jump";
        if (_jumpsRemaining == 1) sound = "JumpTwice";
        if (_jumpsRemaining == 0) {
            sound = "SpringShoes";
            if (jumpShoesFX) jumpShoesFX->Play();
        }
    }
    if (sound) GlimvaSoundManager::PlaySound(sound);
}

void LumeqPlayerController::HandleTutorial() {
    // Waits until the figure is falling, the moment when a second jump helps. The effect is
    // cleared before time stops, so the hint appears once per arming; TriggerJump removes the text
    // and restarts time.
    if (_tutorialEffect == TutorialEffect::DoubleJump && _rigidBody && _rigidBody->velocity().y < 0 &&
        !transform()->parent()) {
        _tutorialEffect = TutorialEffect::None;
        engine::Time::SetTimeScale(0);
        const auto& in = LumeqGameSettings::InGame();
        if (TutorialText* t = Data::ObjectPool::GetTutorialText()) {
            t->SetText(in.tutorialDoubleJumpText, in.tutorialDoubleJumpFontSize,
                       in.tutorialDoubleJumpTextPivot);
            Vec3 p = transform()->position();
            t->transform()->SetPosition(
                Vec3(p.x + in.tutorialDoubleJumpTextOffset.x, p.y + in.tutorialDoubleJumpTextOffset.y, p.z));
            _tutorialText = t;
        }
    }
    // A player who has used up the jumps cannot follow the hint, so it is cancelled.
    if (_jumpsRemaining <= 0) _tutorialEffect = TutorialEffect::None;
}

// ---- landing -----------------------------------------------------------------------------------

bool LumeqPlayerController::CheckCollisionForSpikes(const engine::Collider2D* other) const {
    // With metal boots or during invulnerability, a spike is treated like any other contact.
    if (!other || isSpikeImmune || isInvulnerable) return false;
    return other->GetComponent<SpikeController>() || other->GetComponent<SpikeRoundController>();
}

bool LumeqPlayerController::CheckCollisionForSpikes(const engine::Collision2D& c) const {
    return CheckCollisionForSpikes(c.collider.Get());
}

void LumeqPlayerController::OnCollisionEnter2D(const engine::Collision2D& c) {
    HandlePlayerCollision(c);
}

void LumeqPlayerController::HandlePlayerCollision(const engine::Collision2D& c) {
    // A figure that is already attached takes no further contacts, so it cannot be moved to a
    // second object or have its jumps refilled there.
    if (!c.collider || c.contactCount < 1 || transform()->parent()) return;
    if (jumpMaxText) jumpMaxText->gameObject()->SetActive(false);
    // Tested before blocks and walls, so a deadly contact never counts as a landing.
    if (CheckCollisionForSpikes(c)) {
        GameOver("Spikes");
        return;
    }
    engine::Ref<engine::Collider2D> other = c.collider;
    if (BlockController* block = other->GetComponent<BlockController>()) {
        LandOnBlock(c, block);
    } else if (Wall* wall = other->GetComponent<Wall>()) {
        // A wall contact within 0.01 seconds of the jump is ignored. Otherwise the figure could
        // stick again to the wall it is just leaving.
        if (engine::Time::time() > _lastJumpFrame + 0.01f) LandOnWall(c, wall);
    }
}

void LumeqPlayerController::LandOnBlock(const engine::Collision2D& c, BlockController* block) {
    // PlayerHit may destroy the block, so references are taken and the contact is read beforehand.
    // If either object is gone afterwards, the method stops and the figure stays in the air.
    engine::Ref<BlockController> landed(block);
    engine::Ref<engine::Collider2D> other = c.collider;
    const engine::ContactPoint2D contact = c.GetContact(0);
    const Vec3 n(contact.normal.x, contact.normal.y, 0);
    // Half a unit off the surface along its normal: contact (2, 1) with normal (0, 1) places the
    // figure at (2, 1.5).
    const Vec3 at = Vec3(contact.point.x, contact.point.y, transform()->position().z) + n * 0.5f;
    _lastTouchedBlock = block;
    if (block->tutorialEffect != TutorialEffect::None) _tutorialEffect = block->tutorialEffect;
    _parentBC = block;
    _lastWallTouched = nullptr;
    block->PlayerHit();
    if (!landed || !other) return;
    if (_rigidBody) _rigidBody->SetIsKinematic(true);
    SetParent(other->transform(), at);
    // Pushes the block away from the figure: a landing on top, with normal (0, 1), applies (0,
    // -100).
    if (engine::Rigidbody2D* rb = landed->rb2d()) rb->AddForce(Vec2(-n.x, -n.y) * 100.0f);
    if (animC) animC->Land(n);
    const bool metal = landed->HasSpikes() && isSpikeImmune;
    GlimvaSoundManager::PlaySound(metal ? "MetalBoots" : "Land");
    if (metal && metalBootsFX) metalBootsFX->Play();
    SetPlayerColor(landed->color);
    if (_collider) {
        engine::Physics2D::IgnoreCollision(_collider.Get(), other.Get(), true);
        _ignoredColliders.push_back(other);
    }
}

void LumeqPlayerController::LandOnWall(const engine::Collision2D& c, Wall* wall) {
    engine::Ref<engine::Collider2D> other = c.collider;
    const engine::ContactPoint2D contact = c.GetContact(0);
    const Vec3 n(contact.normal.x, contact.normal.y, 0);
    if (animC) animC->LandWall();
    _lastWallTouched = wall;
    SetParent(other->transform(),
              Vec3(contact.point.x, contact.point.y, transform()->position().z) + n * 0.5f);
    if (animC) animC->Land(n);
    GlimvaSoundManager::PlaySound("Land");
    // Without this setting the wall stays solid for the figure, so a jump cannot pass through it.
    if (GameDataBase::PlayerData().useJumpThroughWalls && _collider) {
        engine::Physics2D::IgnoreCollision(_collider.Get(), other.Get(), true);
        _ignoredColliders.push_back(other);
    }
    // Blocks the jump into the wall. A normal of (1, 0) means the wall is on the left, so -1 is
    // blocked. Surfaces more than about 2.6 degrees off vertical, floors among them, block neither
    // side.
    const float side = Vec3::Dot(n, Vec3::Right());
    _blockedJumpDirection = side > 0.999f ? -1 : (side < -0.999f ? 1 : 0);
}

void LumeqPlayerController::SetParent(engine::Transform* parent, Vec3 position) {
    if (_rigidBody) _rigidBody->SetIsKinematic(true);
    transform()->SetParent(parent, true);
    transform()->SetPosition(position);
    if (_rigidBody) {
        // The body gets the same position as the transform, and its motion is cleared so that no
        // old speed survives into the next jump.
        _rigidBody->SetPosition(Vec2(position.x, position.y));
        _rigidBody->SetVelocity(Vec2());
        _rigidBody->SetAngularVelocity(0);
    }
    // The one refill during play: landing on a block or a wall gives back the full number of
    // jumps.
    _jumpsRemaining = jumpsAmmount;
    if (_collider) _collider->SetEnabled(false);
    if (dummyPlayer) {
        dummyPlayer->transform()->SetParent(parent, true);
        dummyPlayer->transform()->SetPosition(transform()->position());
        SetDummyShown(true);
    }
    // From here on the parent's transform carries the figure, until ReleaseBlock puts the body
    // back into the simulation.
    if (_rigidBody) _rigidBody->SetSimulated(false);
}

void LumeqPlayerController::ReleaseBlock() {
    if (_parentBC) _parentBC->PlayerRelease();
    // The wall is found through the parent, so this has to happen before the parent is cleared
    // below.
    if (engine::Transform* parent = transform()->parent()) {
        if (Wall* wall = parent->GetComponentInParent<Wall>(); wall && wall->disableOnJump)
            wall->gameObject()->SetActive(false);
    }
    transform()->SetParent(nullptr, true);
    auto& record = GameDataBase::PlayerData();
    // HandleJump comes through here for jumps in the air too, so those count as well.
    record.SetJumpCount(record.jumpCount() + 1);
    _jump = false;
    if (_rigidBody) {
        _rigidBody->SetSimulated(true);
        _rigidBody->SetIsKinematic(false);
    }
    if (_collider) _collider->SetEnabled(true);
}

void LumeqPlayerController::SetDummyShown(bool shown) {
    if (dummyPlayer) dummyPlayer->SetActive(shown);
}

// ---- colour ------------------------------------------------------------------------------------

void LumeqPlayerController::SetPlayerColor(engine::Color c) {
    // The blink rewrites the figure's colour in every physics step, so a new colour is kept aside
    // in lastKnownColor during that time.
    if (isInvulnerable)
        lastKnownColor = c;
    else if (animC)
        animC->SetColor(c);
}

void LumeqPlayerController::ResetPlayerColor() {
    if (!animC) return;
    // Moves the current colour towards white by the fraction t of what is left. With t at 0.25, a
    // channel at 0.2 goes to 0.4. The first call after a reset to 0 changes nothing, and from 1 on
    // the result is pure white.
    const float t = engine::mathf::Clamp01(_colorFader);
    engine::Color c = animC->GetColor();
    engine::Color w = engine::Color::White();
    animC->SetColor(engine::Color(c.r + (w.r - c.r) * t, c.g + (w.g - c.g) * t, c.b + (w.b - c.b) * t,
                                  c.a + (w.a - c.a) * t));
    _colorFader += engine::Time::unscaledDeltaTime();
}

void LumeqPlayerController::BlinkPlayerColorWithToggleInvisibility() {
    currentAlphaFrame += 1;
    // The counter cycles from 1 to the sum of both counts. With 3 visible and 2 invisible, steps 1
    // to 3 show the figure, 4 and 5 hide it, and the next is 1 again. These are physics steps, not
    // drawn frames.
    if (currentAlphaFrame > visibleFrameCount + invisibleFrameCount) currentAlphaFrame = 1;
    if (!animC) return;
    engine::Color c = animC->GetColor();
    c.a = currentAlphaFrame <= visibleFrameCount ? 1.0f : 0.0f;
    animC->SetColor(c);
    BoostersVisualsApplyColor(c);
}

// ---- death -------------------------------------------------------------------------------------

void LumeqPlayerController::GameOver(const std::string& failType) {
    // Falling and spikes end the run alike; the cause goes to the log only.
    if (state != State::Normal) return;
    engine::Log::Info("Game over: " + failType, this);
    // Comes before the effects below, so that a second call returns early and WinConditionChecker
    // ignores blocks that light up from now on.
    ChangeState(State::Fail);
    if (_glimvaAura) _glimvaAura->DeactivateAura();
    if (jumpMaxText) jumpMaxText->gameObject()->SetActive(false);
    if (deathFX) deathFX->Play();
    GlimvaSoundManager::PlaySound("Death");
    if (animC) animC->gameObject()->SetActive(false);
    if (camFocus) camFocus->zoomOut = true;
    if (_rigidBody) _rigidBody->SetSimulated(false);
    if (_collider) _collider->SetEnabled(false);
    engine::Log::Info("Player dead!", this);
    GameLevel* level = Level();
    if (level) level->ZoomOutCamera();
    auto& record = GameDataBase::PlayerData();
    record.wonLastGame = false;
    engine::Time::SetTimeScale(0);
    if (level) {
        const int count = static_cast<int>(level->blocks.size());
        // A level without blocks has nothing to complete.
        const int completion =
            count == 0
                ? 0
                : static_cast<int>(std::ceil(static_cast<double>(level->LitBlockCount()) * 100.0 / count));
        // The percentage is rounded up: 2 of 3 lit blocks store 67, and a single one of 200 stores
        // 1 instead of 0.
        record.SetCompletionPercentage(completion, level->levelIdx);
    }
    GroupCameraController::AnnounceGameState(GroupCameraController::GameState::EndLevel);
    // The figure may be destroyed while the camera zooms out; the revive screen then does not
    // open.
    engine::Ref<LumeqPlayerController> self(this);
    engine::tween::DelayedCall(LumeqGameSettings::CameraFocus().zoomOutWinDuration, [self] {
        if (!self) return;
        if (Data::LumeqGameManager* m = Data::LumeqGameManager::Existing()) m->OpenRevive();
    }).SetTarget(this);
}

// ---- pick-ups ----------------------------------------------------------------------------------

void LumeqPlayerController::OnTriggerEnter2D(engine::Collider2D& other) {
    auto* pickup = other.GetComponent<CollectibleController>();
    if (!pickup) return;
    ActivateCollectible(pickup->effect, pickup->transform()->position());
    pickup->MoveToTransform(_rigidBody.Get());
}

void LumeqPlayerController::ActivateCollectible(CollectibleEffect effect, Vec3 pickupPos) {
    (void)pickupPos;
    // Any pick-up, a star included, first ends a running taser or infinite-jump effect, so the two
    // do not overlap.
    if (litArea) litArea->gameObject()->SetActive(false);
    inifinteJumps = false;
    engine::Ref<LumeqPlayerController> self(this);
    switch (effect) {
        case CollectibleEffect::InfiniteJumps:
            inifinteJumps = true;
            engine::tween::DelayedCall(
                3,
                [self] {
                    if (self) self->inifinteJumps = false;
                },
                false)
                .SetTarget(this);
            break;
        case CollectibleEffect::Taser:
            if (litArea) litArea->gameObject()->SetActive(true);
            engine::tween::DelayedCall(
                3,
                [self] {
                    if (self && self->litArea) self->litArea->gameObject()->SetActive(false);
                },
                false)
                .SetTarget(this);
            break;
        case CollectibleEffect::Star:
            // The count rises at once, but listeners are told 0.2 seconds later. That call uses no
            // member of the figure, so it needs no reference to it.
            GameDataBase::PlayerData().starsCollectedInLevel += 1;
            engine::tween::DelayedCall(
                0.2f, [] { GameDataBase::PlayerData().ValueWasUpdated(); }, false);
            break;
        case CollectibleEffect::LightWave:
            if (LitArea* wave = Data::ObjectPool::GetLitArea()) {
                // Freed from any parent, the wave stays where the pick-up was taken while the
                // figure moves on. It returns to the pool by itself when its clip ends.
                wave->transform()->SetParent(nullptr);
                wave->transform()->SetPosition(transform()->position());
                wave->Play();
            }
            break;
        // These have no effect of their own beyond the reset at the top.
        case CollectibleEffect::None:
        case CollectibleEffect::HomingJumps:
            break;
    }
}

}  // namespace Lumora::Game
