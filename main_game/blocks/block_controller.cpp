/*
 * Runs a block that lights up, passes the light on and then starts to move. Contacts, triggers and
 * jointed partners all lead to Collide, which sets the lit flag, spreads to touching blocks,
 * awards points, plays effects and switches motion on. The lit event carries a change to blocks
 * jointed to this one, whose handler calls Collide in turn; the flag, set before any spreading, is
 * what ends that recursion. FixedUpdate and Update move the block only after Collide has set
 * isMoving. Load and SaveBlock copy the settings from and to a BlockData record.
 */
#include "main_game/blocks/block_controller.h"

#include <algorithm>

#include "main_game/blocks/block_kinds.h"
#include "main_game/camera/camera_focus.h"
#include "main_game/camera/group_camera.h"
#include "main_game/data/game_settings.h"
#include "main_game/data/object_pool.h"
#include "main_game/data/player_data.h"
#include "main_game/data/sprite_assets.h"
#include "main_game/effects/effects.h"
#include "main_game/effects/shape_mesh.h"
#include "main_game/flow/game_manager.h"
#include "main_game/level/game_level.h"
#include "main_game/level/win_condition.h"
#include "main_game/player/player_controller.h"
#include "main_game/player/player_parts.h"
#include "main_game/sound/arpeggio_player.h"
#include "main_game/ui/canvas_controller.h"
#include "main_game/ui/ui_game.h"

namespace Lumora::Game {

using Data::LumeqGameManager;
using Data::LumeqGameSettings;
using engine::Vec2;
using engine::Vec3;

// Covers the settings and linked parts; running state such as the lit flag, isMoving and the
// touching blocks is not listed.
void BlockController::Reflect(engine::Reflector& r) {
    BehaviourBase::Reflect(r);
    r("sr", sr);
    r("colorIdx", colorIdx);
    r("mustBeListToWin", mustBeListToWin);
    r("doNotRevive", doNotRevive);
    r("isKinematic", isKinematic);
    r("shape", shape);
    r("circleRadius", circleRadius);
    r("boxSize", boxSize);
    r("useEffector", useEffector);
    r("effectorRadius", effectorRadius);
    r("effectorPower", effectorPower);
    r("damper", damper);
    r("useMove", useMove);
    r("direction", direction);
    r("localDirection", localDirection);
    r("useRotation", useRotation);
    r("rotateSpeed", rotateSpeed);
    r("usePivotRotation", usePivotRotation);
    r("pivotRotationSpeed", pivotRotationSpeed);
    r("topSpikes", topSpikes);
    r("botSpikes", botSpikes);
    r("leftSpikes", leftSpikes);
    r("rightSpikes", rightSpikes);
    r("useExplode", useExplode);
    r("showTutorialText", showTutorialText);
    r("tutorialText", tutorialText);
    r("tutorialFontSize", tutorialFontSize);
    r("tutorialTextOffset", tutorialTextOffset);
    r("tutorialTextPivot", tutorialTextPivot);
    r("tutorialImage", tutorialImage);
    r("tutorialEffect", tutorialEffect);
    r("arrow", arrow);
    r("arrowType", arrowType);
    r("explodeController", explodeController);
    r("pivotRotator", pivotRotator);
    r("shapeMesh", shapeMesh);
    r("effector2D", effector2D);
}

// Listeners hear only real changes from here, so setting the same value twice stays silent.
void BlockController::SetIsLit(bool lit) {
    if (_isLit == lit) return;
    _isLit = lit;
    OnLitStateChanged.Invoke();
}

// Looked up on first use and then kept; as long as no body is found, each call searches again.
engine::Rigidbody2D* BlockController::rb2d() {
    if (!_rb2d) _rb2d = GetComponent<engine::Rigidbody2D>();
    return _rb2d.Get();
}

// Centred on the transform, not on the sprite's bounds: position (3, 1) with size 2 by 4 gives a
// corner at (2, -1). Without a sprite renderer the rectangle has no size.
engine::Rect BlockController::worldRect() const {
    Vec3 size = sr ? sr->bounds().size() : Vec3();
    Vec3 pos = transform()->position();
    return engine::Rect(pos.x - size.x / 2, pos.y - size.y / 2, size.x, size.y);
}

// Decided by the parts alone; useExplode is not consulted.
bool BlockController::IsBomb() const {
    return explodeController && !explodeController->parts.empty();
}

bool BlockController::HasSpikes() const {
    return GetComponentInChildren<SpikeController>(true) ||
           GetComponentInChildren<SpikeRoundController>(true);
}

// ---- life --------------------------------------------------------------------------------------

void BlockController::Awake() {
    col = GetComponent<engine::Collider2D>();
    joints.clear();
    for (engine::Joint2D* j : GetComponents<engine::Joint2D>()) joints.emplace_back(j);
    connectedBlocks.clear();
    SetIsLit(false);
    ValidateEntireBlock();
    ToggleEffector(false);
    if (engine::Rigidbody2D* rb = rb2d()) rb->SetInterpolation(engine::RigidbodyInterpolation2D::Interpolate);
}

// The subscription runs one way: this block reacts when the block its joint holds changes, while
// that block reacts to this one only through a joint of its own.
void BlockController::Start() {
    for (const auto& j : joints) {
        engine::Rigidbody2D* body = j ? j->connectedBody() : nullptr;
        BlockController* other = body ? body->GetComponent<BlockController>() : nullptr;
        // A joint may hold nothing, or a body that is no block; such joints link no partner.
        if (!other) continue;
        connectedBlocks.emplace_back(other);
        other->OnLitStateChanged.Add(this, &BlockController::ConnectedBlockLitStateChanged);
    }
    WinConditionChecker::Add(this);
    ToggleEffector(false);
}

// Drops the links to components and neighbours together with this block's own listeners; plain
// settings such as colorIdx and boxSize stay.
void BlockController::ClearReferences() {
    OnLitStateChanged.Clear();
    sr = nullptr;
    arrow = nullptr;
    explodeController = nullptr;
    pivotRotator = nullptr;
    shapeMesh = nullptr;
    polyDots.clear();
    effector2D = nullptr;
    col = nullptr;
    joints.clear();
    connectedBlocks.clear();
    lineMesher = nullptr;
    polySpikes.clear();
    spikesRound = nullptr;
    collisionStayBlocks.clear();
    _rb2d = nullptr;
    tutorialText.clear();
    topSpikes.spikes = botSpikes.spikes = leftSpikes.spikes = rightSpikes.spikes = nullptr;
}

// ---- records -----------------------------------------------------------------------------------

void BlockController::Load(const BlockData& b) {
    gameObject()->SetName(b.ObjectName());
    transform()->SetLocalPosition(Vec3(b.position.x, b.position.y, 0));
    transform()->SetLocalRotation(b.rotation);
    colorIdx = b.colorIdx;
    mustBeListToWin = b.mustBeListToWin;
    isKinematic = b.isKinematic;
    shape = b.shape;
    circleRadius = b.circleRadius;
    boxSize = b.boxSize;
    useEffector = b.useEffector;
    effectorRadius = b.effectorRadius;
    effectorPower = b.effectorPower;
    useMove = b.useMove;
    direction = b.direction;
    localDirection = b.localDirection;
    useRotation = b.useRotation;
    rotateSpeed = b.rotateSpeed;
    usePivotRotation = b.usePivotRotation;
    useExplode = b.useExplode;
    tutorialText = b.tutorialText;
    tutorialFontSize = b.tutorialFontSize;
    tutorialTextOffset = b.tutorialTextOffset;
    tutorialTextPivot = b.tutorialTextPivot;
    tutorialImage = b.tutorialImage;
    tutorialEffect = b.tutorialEffect;
    doNotRevive = b.doNotRevive;
    pivotRotationSpeed = b.pivotRotateSpeed;
    showTutorialText = b.showTutorialtext;
    auto copy = [](const SpikeSetup& s) {
        SpikeSetup c;
        c.useSpikes = s.useSpikes;
        c.minRange = s.minRange;
        c.maxRange = s.maxRange;
        return c;
    };
    // The record supplies the switch and the range, while the spikes handle remains this block's
    // own. Plain assignment would lose it, as SaveBlock writes records with that handle null.
    auto keep = [&](SpikeSetup& mine, const SpikeSetup& theirs) {
        auto spikes = mine.spikes;
        mine = copy(theirs);
        mine.spikes = spikes;
    };
    keep(topSpikes, b.topSpikes);
    keep(botSpikes, b.botSpikes);
    keep(leftSpikes, b.leftSpikes);
    keep(rightSpikes, b.rightSpikes);
    ValidateEntireBlock();
    if (shape == ShapeType::Polygon && shapeMesh) {
        std::vector<Vec3> pts;
        for (Vec2 p : b.polygonPoints) pts.emplace_back(p.x, p.y, 0);
        shapeMesh->SetPoints(pts);
    }
    if (useExplode && explodeController) explodeController->SetPoints(b.explodePoints);
    ToggleEffector(false);
    // Repeated because the first call ran before the polygon and explosion points were set.
    ValidateEntireBlock();
    if (usePivotRotation && pivotRotator) {
        // The pivot is placed first, so that Refresh works from the loaded position.
        if (pivotRotator->pivot) pivotRotator->pivot->transform()->SetLocalPosition(b.pivotPos);
        pivotRotator->Refresh();
    }
}

// The counterpart of Load. Polygon points, explosion points and the pivot position are written
// only when the shape or switch that uses them is set and the part exists; otherwise those record
// fields keep their defaults.
BlockController::BlockData BlockController::SaveBlock() {
    BlockData b;
    b.name = gameObject()->name();
    Vec3 p = transform()->localPosition();
    b.position = Vec2(p.x, p.y);
    b.rotation = transform()->rotation();
    b.colorIdx = colorIdx;
    b.mustBeListToWin = mustBeListToWin;
    b.isKinematic = isKinematic;
    b.shape = shape;
    b.circleRadius = circleRadius;
    b.boxSize = boxSize;
    b.useEffector = useEffector;
    b.effectorRadius = effectorRadius;
    b.effectorPower = effectorPower;
    b.useMove = useMove;
    b.direction = direction;
    b.localDirection = localDirection;
    b.useRotation = useRotation;
    b.rotateSpeed = rotateSpeed;
    b.usePivotRotation = usePivotRotation;
    b.pivotRotateSpeed = pivotRotationSpeed;
    b.useExplode = useExplode;
    b.showTutorialtext = showTutorialText;
    b.tutorialText = tutorialText;
    b.tutorialFontSize = tutorialFontSize;
    b.tutorialTextOffset = tutorialTextOffset;
    b.tutorialTextPivot = tutorialTextPivot;
    b.tutorialImage = tutorialImage;
    b.tutorialEffect = tutorialEffect;
    b.doNotRevive = doNotRevive;
    // A record holds plain values, so it carries no handle to this block's spike objects.
    for (auto* s : {&b.topSpikes, &b.botSpikes, &b.leftSpikes, &b.rightSpikes}) s->spikes = nullptr;
    b.topSpikes.useSpikes = topSpikes.useSpikes;
    b.topSpikes.minRange = topSpikes.minRange;
    b.topSpikes.maxRange = topSpikes.maxRange;
    b.botSpikes.useSpikes = botSpikes.useSpikes;
    b.botSpikes.minRange = botSpikes.minRange;
    b.botSpikes.maxRange = botSpikes.maxRange;
    b.leftSpikes.useSpikes = leftSpikes.useSpikes;
    b.leftSpikes.minRange = leftSpikes.minRange;
    b.leftSpikes.maxRange = leftSpikes.maxRange;
    b.rightSpikes.useSpikes = rightSpikes.useSpikes;
    b.rightSpikes.minRange = rightSpikes.minRange;
    b.rightSpikes.maxRange = rightSpikes.maxRange;
    if (shape == ShapeType::Polygon && shapeMesh) {
        for (const Vec3& q : shapeMesh->GetPolygonPoints()) b.polygonPoints.emplace_back(q.x, q.y);
    }
    if (useExplode && explodeController) {
        for (const auto& pt : explodeController->points) {
            // Missing points are left out, so the record may hold fewer entries than the
            // controller's list.
            if (!pt) continue;
            Vec3 l = pt->transform()->localPosition();
            b.explodePoints.emplace_back(l.x, l.y);
        }
    }
    if (usePivotRotation && pivotRotator) b.pivotPos = pivotRotator->pivotPosition;
    return b;
}

// ---- light -------------------------------------------------------------------------------------

void BlockController::PlayerHit() {
    if (showTutorialText) {
        if (GameLevel* level = LumeqGameManager::CurrentLevel())
            level->ShowTutorial(tutorialText, tutorialFontSize, tutorialTextOffset, tutorialTextPivot,
                                tutorialImage, this);
    }
    // Comes before Collide because a block pays only once: the player's award then shuts out the
    // one Collide would give. If this value is 0, nothing is marked as paid and Collide's award
    // still applies.
    GivePointsToPlayer(LumeqGameSettings::Block().pointsPlayerLightsUp);
    // Passing false keeps the camera from taking a block the player hit directly as a temporary
    // target.
    Collide(false);
}

// Returns true when this call lit the block and the block survived the spreading. On a block
// already lit it only switches motion and the effector on.
bool BlockController::Collide(bool focusLitBlock) {
    // A handle: spreading and listeners may end this block's life in the middle.
    engine::Ref<BlockController> self(this);
    bool lit = false;
    // Tested before the flag is set, so the fuse starts on the step from dark to lit and a further
    // hit on a lit bomb starts no second one.
    if (IsBomb() && !_isLit && gameObject()->activeInHierarchy()) StartRoutine(DelayedExplosion());
    if (!_isLit) {
        // Must precede the loop: two touching blocks would otherwise keep calling each other, as
        // the loop skips only blocks that are already lit.
        SetIsLit(true);
        // A copy, because the nested calls can change the list while it is being walked.
        const auto touching = collisionStayBlocks;
        for (const auto& other : touching) {
            if (other && other->gameObject()->activeInHierarchy() && !other->IsLit()) other->Collide(true);
        }
        if (!self) return false;
        LumeqGameManager* manager = LumeqGameManager::Existing();
        // Asked after the spread, when the touching blocks it reached already carry their lit
        // flag, and kept for the celebration below.
        const bool last = manager && manager->IsLastBlock();
        // Does nothing when PlayerHit has already paid for this block.
        GivePointsToPlayer(LumeqGameSettings::Block().pointsBlockLightsUp);
        GlimvaFX* fx = Data::ObjectPool::GetGlimvaFX();
        if (auto* arpeggio = Data::ArpeggioPlayer::Instance()) arpeggio->PlayKey();
        GroupCameraController::AnnounceBlockLit(this);
        // True when the light came from another block or a light area; the block then becomes a
        // camera target for a limited time.
        if (focusLitBlock) {
            GameLevel* level = LumeqGameManager::CurrentLevel();
            if (level && level->player && level->player->camFocus)
                level->player->camFocus->AddTempTarget(
                    col.Get(), LumeqGameSettings::CameraFocus().blockExplodePartsFocusDuration);
        }
        const Vec3 boxScale(boxSize.x, boxSize.y, 0);
        auto mesh = shapeMesh ? shapeMesh->GetMesh() : nullptr;
        if (fx) {
            switch (shape) {
                case ShapeType::Box:
                    fx->PlayBox(transform(), boxScale);
                    break;
                case ShapeType::Circle:
                    fx->PlayCircle(transform(), circleRadius);
                    break;
                case ShapeType::Polygon:
                    fx->PlayPolygon(transform(), mesh);
                    break;
            }
        }
        if (last) {
            if (CelebrationFX* c = Data::ObjectPool::GetCelebrationFX()) {
                switch (shape) {
                    case ShapeType::Box:
                        c->Setup(transform(), engine::ParticleSystemShapeType::Box, boxScale, 0, nullptr);
                        break;
                    case ShapeType::Circle:
                        c->PlayCircle(transform(), circleRadius);
                        break;
                    case ShapeType::Polygon:
                        c->PlayPolygon(transform(), mesh);
                        break;
                }
                // Without a parent the celebration neither follows the block nor disappears with
                // it, as it would when a bomb switches itself off.
                c->transform()->SetParent(nullptr, true);
            }
        }
        gameObject()->SetLayer(GameLayers::kSolidLit);
        // Fires the lit event a second time, now that points and layer are set, so listeners must
        // cope with two calls for one lighting.
        LightToggle(true);
        lit = true;
    }
    // The listeners just called may have ended this block; its members must not be touched then.
    if (!self) return lit;
    // Nothing here sets this back, so a block that later goes dark keeps moving.
    isMoving = true;
    ToggleEffector(true);
    return lit;
}

// A block pays at most once and explosion parts never do. An award of 0 returns before the mark is
// set, so a later one can still pay.
void BlockController::GivePointsToPlayer(int points) {
    if (isExplosionPart || points == 0 || hasGivenPointsToPlayer) return;
    hasGivenPointsToPlayer = true;
    auto& record = Data::GameDataBase::PlayerData();
    record.SetIngamePoints(record.ingamePoints() + points);
    // The score is already stored by now; a missing panel only skips the display.
    if (auto* game = CanvasController::GetPanel<UI::UI_Game>()) game->UpdateFeedbackPoints(points);
}

// One lit partner lights the others and then this block: with A lit and B dark, B is lit first. If
// no partner is lit, nothing changes, so a partner going dark does not darken this block.
void BlockController::ConnectedBlockLitStateChanged() {
    // Copied because Collide runs listeners that may alter the list or end this block.
    const auto connected = connectedBlocks;
    bool anyLit =
        std::any_of(connected.begin(), connected.end(), [](const auto& b) { return b && b->IsLit(); });
    if (!anyLit) return;
    engine::Ref<BlockController> self(this);
    for (const auto& b : connected) {
        if (b && !b->IsLit()) b->Collide(true);
    }
    if (self) Collide(true);
}

// Matches the look to the lit flag without changing the flag. Listeners are told first, and they
// are told even when no sprite assets exist and the look stays as it was.
void BlockController::LightToggle(bool triggerOnLitChanged) {
    if (triggerOnLitChanged) OnLitStateChanged.Invoke();
    const Data::SpriteAssets* assets = Data::SpriteAssets::Instance();
    if (!assets) return;
    if (lineMesher) lineMesher->mat()->SetMainTexture(_isLit ? assets->outlineLit : assets->outlineUnlit);
    const auto* sprites = assets->GetBlockSprite(shape);
    auto sprite = sprites ? (_isLit ? sprites->lit : sprites->unlit) : nullptr;
    if (sr) {
        sr->color = color;
        sr->sprite = sprite;
    }
    if (shapeMesh) shapeMesh->SetSprite(sprite);
}

// Passes this block along, the same one PlayerHit gave to ShowTutorial.
void BlockController::PlayerRelease() {
    if (!showTutorialText) return;
    if (GameLevel* level = LumeqGameManager::CurrentLevel()) level->HideTutorial(this);
}

void BlockController::PlayLitEffect() {
    // Steps through 0 to 4 and wraps: 3 becomes 4, 4 becomes 0. The index advances even when there
    // is no renderer to tint.
    colorIdx = colorIdx + 1 > 4 ? 0 : colorIdx + 1;
    if (!sr) return;
    const Data::SpriteAssets* assets = Data::SpriteAssets::Instance();
    sr->color = assets ? assets->GetColorFromScheme(0, colorIdx) : engine::Color::White();
    if (lineMesher) lineMesher->SetColor(sr->color);
    if (shapeMesh) shapeMesh->SetColor(sr->color);
    // Dots that no longer exist are removed first, since the loop below uses each one unchecked.
    std::erase_if(polyDots, [](const auto& d) { return !d; });
    for (auto& d : polyDots) d->color = sr->color;
}

void BlockController::SetPolyPoints(const std::vector<Vec3>& points) {
    ValidateEntireBlock();
    if (shapeMesh) shapeMesh->SetPoints(points);
}

// While playing, the effector follows the argument; outside play it is always shown, whatever is
// passed.
void BlockController::ToggleEffector(bool isActive) {
    if (!effector2D) return;
    if (engine::Application::isPlaying()) {
        // Keeps the effector's collider from touching the block it belongs to.
        if (effector2D->col && col)
            engine::Physics2D::IgnoreCollision(effector2D->col.Get(), col.Get(), true);
        if (isActive) {
            // Moved under the level with its world position kept. It stays there when switched off
            // later, and LateUpdate then makes it follow the block.
            if (GameLevel* level = LumeqGameManager::CurrentLevel())
                effector2D->transform()->SetParent(level->transform(), true);
        }
        effector2D->gameObject()->SetActive(isActive);
    } else {
        effector2D->gameObject()->SetActive(true);
    }
}

// ---- contacts ----------------------------------------------------------------------------------

void BlockController::PruneTouching() {
    // Drops neighbours that were destroyed or switched off, such as an exploded bomb, even if no
    // exit contact removed them.
    std::erase_if(collisionStayBlocks, [](const engine::Ref<BlockController>& b) {
        return !b || !b->gameObject()->activeInHierarchy();
    });
}

void BlockController::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (c.contactCount < 1 || !c.gameObject) return;
    engine::Ref<BlockController> self(this);
    if (BlockController* other = c.gameObject->GetComponent<BlockController>()) {
        // Each neighbour is listed once, because the exit handler erases a single entry and a
        // duplicate would linger as a false contact.
        bool known = std::any_of(collisionStayBlocks.begin(), collisionStayBlocks.end(),
                                 [other](const auto& b) { return b.Get() == other; });
        if (!known) {
            collisionStayBlocks.emplace_back(other);
            engine::Log::Info("Add", this);
        }
        PruneTouching();
        // Only this block is lit here. If it is the lit one already, the call merely keeps it
        // active, and the dark one lights when its own handler runs.
        if (_isLit || other->IsLit()) Collide(true);
    }
    // Lighting can end this block or the other object, so both are tested again before the player
    // check.
    if (!self || !c.gameObject) return;
    if (c.gameObject->GetComponent<PlayerDummy>()) PlayerHit();
}

void BlockController::OnCollisionExit2D(const engine::Collision2D& c) {
    if (!c.gameObject) return;
    BlockController* other = c.gameObject->GetComponent<BlockController>();
    if (!other) return;
    auto it = std::find_if(collisionStayBlocks.begin(), collisionStayBlocks.end(),
                           [other](const auto& b) { return b.Get() == other; });
    if (it == collisionStayBlocks.end()) return;
    collisionStayBlocks.erase(it);
    engine::Log::Info("Remove", this);
    PruneTouching();
}

// Enter, stay and exit are treated alike, so one collider can arrive here many times. A black hole
// takes precedence over a light area. Going dark leaves isMoving and the paid mark alone: the
// block moves on, and an award already given is not repeated.
void BlockController::OnTrigger(engine::Collider2D& other) {
    if (other.GetComponent<BlackHoleController>()) {
        SetIsLit(false);
        LightToggle(true);
    } else if (other.GetComponent<PlayerLitArea>()) {
        Collide(true);
    }
}

void BlockController::OnTriggerEnter2D(engine::Collider2D& other) {
    OnTrigger(other);
}
void BlockController::OnTriggerStay2D(engine::Collider2D& other) {
    OnTrigger(other);
}
void BlockController::OnTriggerExit2D(engine::Collider2D& other) {
    OnTrigger(other);
}

// ---- motion ------------------------------------------------------------------------------------

void BlockController::FixedUpdate() {
    if (!isMoving) return;
    engine::Rigidbody2D* rb = rb2d();
    if (!rb) return;
    const float dt = engine::Time::fixedDeltaTime();
    if (useMove) {
        Vec2 v = direction;
        if (localDirection) {
            Vec3 up = transform()->up(), right = transform()->right();
            // Turns the direction with the block: after a quarter turn to the left, right is (0,
            // 1), so a direction of (1, 0) moves it upwards.
            v = Vec2(up.x, up.y) * direction.y + Vec2(right.x, right.y) * direction.x;
        }
        // The length of the direction is the speed per second: (0, 2) with a step of 0.02 moves
        // 0.04.
        rb->MovePosition(rb->position() + v * dt);
    }
    if (useRotation) rb->MoveRotation(rb->rotation() + rotateSpeed * dt);
}

void BlockController::Update() {
    if (!isMoving || !usePivotRotation || !pivotRotator || !pivotRotator->pivot) return;
    // Circles the pivot by writing the transform once per frame, unlike FixedUpdate, which moves
    // the rigid body.
    transform()->RotateAround(pivotRotator->pivot->transform()->position(), Vec3(0, 0, 1),
                              pivotRotationSpeed * engine::Time::deltaTime());
}

void BlockController::LateUpdate() {
    // Once ToggleEffector has moved the effector under the level, it no longer inherits the
    // block's motion. Only the position is copied, after Update has turned the block.
    if (effector2D && effector2D->transform()->parent() != transform())
        effector2D->transform()->SetPosition(transform()->position());
}

engine::Routine BlockController::DelayedExplosion() {
    engine::Log::Info("Play delayed explosion animation", this);
    co_await engine::WaitForSeconds{LumeqGameSettings::Block().blockExplodeDelay};
    // The controller may have been cleared during the wait.
    if (!explodeController) co_return;
    if (GameLevel* level = LumeqGameManager::CurrentLevel()) {
        // A player attached to the block must be released first, or it would be switched off
        // together with it.
        if (level->player && level->player->transform()->IsChildOf(transform()))
            level->player->ReleaseBlock();
    }
    // No wait follows, so the rest completes in this same step although the object is now
    // inactive.
    gameObject()->SetActive(false);
    engine::Transform* parent = transform()->parent();
    engine::Transform* pivot =
        explodeController->partsPivot ? explodeController->partsPivot->transform() : nullptr;
    // A copy, because Collide on a part runs listeners that could change the list.
    const auto parts = explodeController->parts;
    for (const auto& part : parts) {
        if (!part) continue;
        // Read before the parent changes, as that would alter the local position. It serves as
        // both launch direction and strength.
        Vec3 p = part->transform()->localPosition();
        // Parts kept elsewhere are measured from the pivot too, so that the burst spreads from one
        // centre.
        if (pivot && part->transform()->parent() != pivot)
            p = pivot->InverseTransformPoint(part->transform()->position());
        // Moved out to the block's own parent, since under the inactive block the parts would be
        // inactive as well.
        part->transform()->SetParent(parent, true);
        part->Collide(true);
        // Set after Collide, which may have ended the part. A part at (0.5, -0.2) from the pivot
        // leaves at (5, -2), so outer parts fly faster.
        if (part && part->rb2d()) part->rb2d()->SetVelocity(Vec2(p.x, p.y) * 10.0f);
    }
}

}  // namespace Lumora::Game
