/*
 * Turns play events into visual effects: cells animate when painted and on victory, waves show
 * where the worm stops, victory starts sounds, particles and fades, and springs deform the ball.
 * Most components subscribe in Awake or Start to events of the world, a tile, its view or the
 * player, and do their work in the handlers. The current theme is looked up when an event arrives
 * and switches several of the effects on or off. Longer effects keep a little state that Update or
 * LateUpdate carries to a material or transform each frame.
 */
#include "maze_painter/effects/effects.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/tween/tweens.h"
#include "kit/utils/extensions.h"
#include "maze_painter/data/data_manager.h"
#include "maze_painter/data/game_config.h"
#include "maze_painter/grid/tile.h"
#include "maze_painter/haptics/haptic_feedback_helper.h"
#include "maze_painter/play/player.h"
#include "maze_painter/play/player_controller.h"
#include "maze_painter/play/world_manager.h"
#include "maze_painter/themes/ball_views.h"
#include "maze_painter/themes/theme_materials.h"
#include "maze_painter/themes/tile_view.h"

namespace Rivulo {

namespace {

// Looked up afresh on each call, so an effect follows a change of theme. The result can be null,
// and callers test it.
ThemeData* CurrentTheme() {
    DataManager* data = DataManager::GetInstance();
    return data ? data->CurrentTheme() : nullptr;
}

// Without a config, block tiles count as disabled and the tile backgrounds are left alone.
bool BlockTilesEnabled() {
    GameConfig* config = GameConfig::GetInstance();
    return config && config->BlockTilesEnabled;
}

}  // namespace

// ---- painted-cell animation --------------------------------------------------------------------

void PaintedTileAnimatorController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("LaunchDelay", LaunchDelay);
    r("ColorLerp", ColorLerp);
    r("animator", animator);
    r("tileView", tileView);
    r("tileBackground", tileBackground);
    r("renderer", renderer);
}

void PaintedTileAnimatorController::RegisterMethods(engine::MethodTable& m) {
    m.Add("Animator_SwapColorMaterial", &PaintedTileAnimatorController::Animator_SwapColorMaterial);
    m.Add("PlayVictoryAnimation", &PaintedTileAnimatorController::PlayVictoryAnimation);
}

// The level-end hook comes before the tile check, so a controller without a tile still joins the
// victory animation, with a delay of 0.
void PaintedTileAnimatorController::Awake() {
    if (WorldManager* world = WorldManager::GetInstance())
        world->OnLevelEndEvent.AddListener(this, &PaintedTileAnimatorController::OnLevelEnd);
    if (!tileView || !tileView->tile) return;
    tileView->tile->OnCoveredByPlayerEvent.Add(this, &PaintedTileAnimatorController::PlayPaintAnimation);
    tileView->onTilePaintedEvent.AddListener(this, &PaintedTileAnimatorController::OnTilePainted);
    // A tile painted before this point has already raised its event, so its animation is started
    // here by hand.
    if (tileView->tile->IsPainted()) PlayPaintAnimation();
}

// Runs only for themes that ask for it; otherwise neither the animator nor the background is
// touched.
void PaintedTileAnimatorController::PlayPaintAnimation() {
    ThemeData* theme = CurrentTheme();
    if (!theme || !theme->PlayPaintAnimation) return;
    if (animator) {
        // The animator may be disabled until it is first needed, so it is enabled before Play. The
        // 0.0 asks for the state from its beginning.
        animator->SetEnabled(true);
        animator->Play(kPaintState, -1, 0.0f);
    }
    if (BlockTilesEnabled() && tileBackground) tileBackground->SetActive(true);
}

// Clears any local rotation left on the cell, then gives the renderer the material that came with
// the paint event.
void PaintedTileAnimatorController::OnTilePainted(std::shared_ptr<engine::Material> mat) {
    transform()->SetLocalRotation(engine::Quat::Identity());
    if (renderer) renderer->SetSharedMaterial(std::move(mat));
}

// The larger coordinate sets the wait, so the rings are square: with a LaunchDelay of 0.2, tiles
// (3, 1) and (3, 3) both start after 0.6 seconds.
float PaintedTileAnimatorController::GetVictoryAnimationDelay() const {
    if (!tileView || !tileView->tile) return 0.0f;
    return LaunchDelay * static_cast<float>(std::max(tileView->tile->X(), tileView->tile->Y()));
}

void PaintedTileAnimatorController::OnLevelEnd(bool won) {
    // Cells that are inactive when the level ends, and levels that were lost, schedule nothing.
    if (!gameObject()->activeInHierarchy() || !won) return;
    // The victory animation starts once the cell's delay has passed: rings grow from (0, 0).
    kit::Extensions::Invoke(*this, GetVictoryAnimationDelay(), [this] { PlayVictoryAnimation(); });
}

// Unlike the paint animation, this does not ask the theme. The parameter is set as well as the
// state, so the animator's transitions can test it.
void PaintedTileAnimatorController::PlayVictoryAnimation() {
    if (animator) {
        animator->SetEnabled(true);
        animator->SetBool(kVictoryParameter, true);
        animator->Play(kVictoryState);
    }
    if (BlockTilesEnabled() && tileBackground) tileBackground->SetActive(true);
}

// Registered by name in the method table. It recolours the cell only when the theme has
// MultipleFloorColors; otherwise the painted material stays.
void PaintedTileAnimatorController::Animator_SwapColorMaterial() {
    ThemeData* theme = CurrentTheme();
    if (theme && theme->MultipleFloorColors) PaintInRandomColor();
}

void PaintedTileAnimatorController::PaintInRandomColor() {
    ThemeMaterials* materials = ThemeMaterials::GetInstance();
    LevelColorScheme* scheme = materials ? materials->ColorScheme() : nullptr;
    // The empty check must come before the random pick, which needs at least one colour to choose
    // from.
    if (!renderer || !scheme || scheme->paintedColors.empty()) return;
    auto m = renderer->material();
    m->SetColor("_Color", kit::Extensions::GetRandomElement(scheme->paintedColors));
    renderer->SetMaterial(m);
}

// ---- worm waves --------------------------------------------------------------------------------

void TileWave::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("animSpeed", animSpeed);
    r("loopCount", loopCount);
}

void TileWave::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnComplete", &TileWave::OnComplete);
}

void TileWave::Awake() {
    _renderer = GetComponent<engine::SkinnedMeshRenderer>();
}

// Decides what becomes of a wave once its first run is over. On the player's current tile it goes
// on in the slow loop that Update drives; on another tile, or with no view or player, it is
// hidden.
void TileWave::OnComplete() {
    TileView* view = GetComponentInParent<TileView>(true);
    Player* player = Player::HasInstance() ? Player::GetInstance() : nullptr;
    if (!view || !player || view->tile.Get() != player->CurrentTile()) {
        gameObject()->SetActive(false);
        return;
    }
    // Nothing clears this flag, so a wave that is hidden and later shown again carries on with the
    // slow loop.
    _slowAnimated = true;
}

void TileWave::SetBlendWeight(float weight) {
    if (_renderer) _renderer->SetBlendShapeWeight(0, weight);
}

void TileWave::Update() {
    if (!_slowAnimated) return;
    GameConfig* config = GameConfig::GetInstance();
    const float speed = config ? config->slowWaveSpeed : 0.5f;
    // The phase runs from 0 to 2 and the weight rises to 100 at phase 1, then falls back. At speed
    // 0.5, second 1 gives phase 0.5 and weight 50, second 2 gives 100 and second 4 gives 0 again.
    // The phase comes from the global time, so waves in the slow loop move in step.
    const float phase = std::fmod(engine::Time::time() * speed, 2.0f);
    SetBlendWeight(100.0f * (1.0f - std::fabs(phase - 1.0f)));
}

void TileWaveManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("tileView", tileView);
    r("waveRenderers", waveRenderers);
}

void TileWaveManager::Start() {
    if (tileView) tileView->onTilePaintedEvent.AddListener(this, &TileWaveManager::OnPlayerPainted);
    // The worm view has to exist by now: this is the one place where its events are hooked.
    // Without it, only the paint event is followed.
    if (WormPlayerView::HasInstance()) {
        WormPlayerView* worm = WormPlayerView::GetInstance();
        worm->handleMovementEndedEvent.AddListener(this, &TileWaveManager::HandleMovementEnded);
        worm->handleMovementStartedEvent.Add(this, &TileWaveManager::HandleMovementStarted);
    }
}

void TileWaveManager::HandleMovementStarted() {
    ToggleWaves(false);
}

// Every manager hears the same event and compares the end tile with its own, so waves come on at
// the tile where the move stopped and go off elsewhere. A null end tile turns them off too.
void TileWaveManager::HandleMovementEnded(Tile* endTile) {
    ToggleWaves(tileView && endTile && tileView->tile.Get() == endTile);
}

void TileWaveManager::ToggleWaves(bool on) {
    for (auto& r : waveRenderers) {
        if (r) r->gameObject()->SetActive(on);
    }
}

void TileWaveManager::OnPlayerPainted(std::shared_ptr<engine::Material> mat) {
    // A manager on an inactive object ignores the paint event, and its waves keep their material.
    if (!gameObject()->activeInHierarchy()) return;
    for (auto& r : waveRenderers) {
        if (r) r->SetSharedMaterial(mat);
    }
}

// ---- victory -----------------------------------------------------------------------------------

void VictoryParticles::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("victorySound", victorySound);
    r("endColor", endColor);
    r("easeType", easeType);
    r("fadeTime", fadeTime);
    r("defaultVictoryParticles", defaultVictoryParticles);
}

void VictoryParticles::Start() {
    worldColorManager = ThemeMaterials::GetInstance();
    if (WorldManager* world = WorldManager::GetInstance())
        world->OnLevelEndEvent.AddListener(this, &VictoryParticles::OnLevelEnd);
}

// Sound and haptics come before the theme check, so a win has them even when no theme is found.
// Particles, extra effects and the colour fade depend on the theme.
void VictoryParticles::OnLevelEnd(bool victory) {
    if (!victory) return;
    _dataManager = DataManager::GetInstance();
    AudioPlayerHelper::Play(victorySound);
    HapticFeedbackHelper::DoHeavy();
    ThemeData* theme = _dataManager ? _dataManager->CurrentTheme() : nullptr;
    if (!theme) return;
    if (theme->UseDefaultVictoryParticles) {
        for (auto& p : defaultVictoryParticles) {
            if (p) p->SetActive(true);
        }
    }
    for (engine::GameObject* effect : theme->victoryEffectPrefabs())
        engine::Instantiate(effect)->SetActive(true);
    if (theme->VictoryColorAnimation) FadeShader();
}

// The tween changes only _actualColor, and Update copies that to the material while
// _isAnimatingColor is set. The fade starts from the material's present colour, so it begins
// without a jump.
void VictoryParticles::FadeShader() {
    if (!worldColorManager || !worldColorManager->BlockTileMaterialLight) return;
    _isAnimatingColor = true;
    _actualColor = worldColorManager->BlockTileMaterialLight->GetColor("_Color");
    // The scheme's background replaces the reflected endColor, which therefore counts only when
    // there is no scheme.
    if (LevelColorScheme* scheme = worldColorManager->ColorScheme()) endColor = scheme->backgroundColor;
    engine::tween::To<engine::Color>([this] { return _actualColor; },
                                     [this](engine::Color c) { _actualColor = c; }, endColor, fadeTime)
        .SetEase(easeType)
        .SetTarget(this)
        .OnComplete([this] {
            // Writes the final colour before the flag is cleared, since Update copies nothing
            // afterwards.
            UpdateColor();
            _isAnimatingColor = false;
        });
}

void VictoryParticles::Update() {
    if (_isAnimatingColor) UpdateColor();
}

void VictoryParticles::UpdateColor() {
    if (worldColorManager && worldColorManager->BlockTileMaterialLight)
        worldColorManager->BlockTileMaterialLight->SetColor("_Color", _actualColor);
}

void VignetteCanvas::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("EndAlpha", EndAlpha);
    r("easeType", easeType);
    r("fadeTime", fadeTime);
    r("alpha", alpha);
}

void VignetteCanvas::Start() {
    _worldManager = WorldManager::GetInstance();
    if (_worldManager) _worldManager->OnLevelEndEvent.AddListener(this, &VignetteCanvas::StartFade);
}

// Tests the same VictoryColorAnimation switch as the block colour fade, so a theme has both or
// neither. The fade starts from whatever alpha the canvas group has.
void VignetteCanvas::StartFade(bool result) {
    DataManager* data = DataManager::GetInstance();
    ThemeData* theme = data ? data->CurrentTheme() : nullptr;
    if (!result || !theme || !theme->VictoryColorAnimation || !alpha) return;
    engine::tween::Fade(alpha.Get(), EndAlpha, fadeTime).SetEase(easeType);
}

void FlashCanvas::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("StartAlpha", StartAlpha);
    r("easeType", easeType);
    r("fadeTime", fadeTime);
    r("alpha", alpha);
}

void FlashCanvas::OnFeverFire() {
    if (!alpha) return;
    // Jumps to StartAlpha before fading, so a flash that fires during an earlier one is back at
    // full strength at once.
    alpha->alpha = StartAlpha;
    engine::tween::Fade(alpha.Get(), 0.0f, fadeTime).SetEase(easeType);
}

// ---- squash ------------------------------------------------------------------------------------

engine::MaterialPropertyBlock& SquashAndStretch::SharedBlock() {
    // Made on first use and shared by all SquashAndStretch objects. LateUpdate sets both floats
    // before each use, so no value carries over from another object.
    static engine::MaterialPropertyBlock block;
    return block;
}

void SquashAndStretch::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("MeshRenderer", MeshRenderer);
    r("CollisionRadius", CollisionRadius);
    r("Strength", spring.Strength);
    r("Dampening", spring.Dampening);
    r("VelocityStretch", spring.VelocityStretch);
    r("Test", Test);
    r("Squash", Squash);
}

void SquashAndStretch::Start() {
    // Without this, the first Step would measure the movement from the spring's initial position
    // instead of from where the object stands.
    spring._lastPosition = transform()->position();
}

// Runs after the frame's Update calls, so the spring sees the position they left behind.
void SquashAndStretch::LateUpdate() {
    if (!MeshRenderer) return;
    const engine::Vec3 v = spring.Step(transform()->position(), engine::Time::deltaTime());
    // Turns the mesh to match the axis of movement. With no movement the last orientation stays,
    // and if both axes move, the z case wins.
    if (v.x != 0) transform()->SetEulerAngles({0, 0, 90});
    if (v.z != 0) transform()->SetEulerAngles({90, 0, 0});
    // Test mode replaces the result of Step with the fixed Squash. Clearing the velocity keeps the
    // spring from building up speed meanwhile.
    if (Test) {
        spring._squash = Squash;
        spring._squashVelocity = 0;
    }
    engine::MaterialPropertyBlock& block = SharedBlock();
    block.SetFloat(DiscoBallView::SquashID(), spring._squash);
    block.SetFloat(DiscoBallView::RadiusID(), CollisionRadius);
    MeshRenderer->SetPropertyBlock(block);
}

void SquashAndStretchTransform::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("playerController", playerController);
    r("MeshRenderer", MeshRenderer);
    r("scaleTarget", scaleTarget);
    r("CollisionRadius", CollisionRadius);
    r("Strength", spring.Strength);
    r("Dampening", spring.Dampening);
    r("VelocityStretch", spring.VelocityStretch);
    r("rotationSpeed", rotationSpeed);
    r("rotationSpeedDying", rotationSpeedDying);
    r("rotationFixingPower", rotationFixingPower);
    r("rotationDeath", rotationDeath);
}

// Seeds the spring, then hooks the movement and level-end events. A missing controller or world
// only leaves out its own hooks.
void SquashAndStretchTransform::Start() {
    spring._lastPosition = transform()->position();
    if (playerController) {
        playerController->onPlayerMovementStartedEvent.AddListener(
            this, &SquashAndStretchTransform::OnMovementStarted);
        playerController->onPlayerMovementEndedEvent.AddListener(this,
                                                                 &SquashAndStretchTransform::OnMovementEnded);
    }
    if (WorldManager* world = WorldManager::GetInstance())
        world->OnLevelEndEvent.AddListener(this, &SquashAndStretchTransform::OnLevelEnd);
}

void SquashAndStretchTransform::LateUpdate() {
    const engine::Vec3 v = spring.Step(transform()->position(), engine::Time::deltaTime());
    // The axis is kept in a flag because the spring can still swing after the ball has stopped,
    // when the movement no longer shows a direction.
    if (v.x != 0) _ballDirectionHorizontal = true;
    if (v.z != 0) _ballDirectionHorizontal = false;
    if (scaleTarget) scaleTarget->SetLocalScale(spring.Scale(_ballDirectionHorizontal));
}

void SquashAndStretchTransform::OnMovementStarted(Tile*, Tile*, EDirection d) {
    _isMoving = true;
    _movementDirection = d;
}

// The speed goes back to rotationSpeed at the end of each move.
void SquashAndStretchTransform::OnMovementEnded(Tile*, Tile*) {
    _isMoving = false;
    _rotationSpeedActual = rotationSpeed;
}

void SquashAndStretchTransform::RotateOld() {
    if (!MeshRenderer) return;
    auto m = MeshRenderer->material();
    engine::Vec2 offset = m->mainTextureOffset();
    if (_ballDirectionHorizontal)
        offset.x += spring._squashVelocity;
    else
        offset.y += spring._squashVelocity;
    m->SetMainTextureOffset(offset);
}

void RayRotation::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("_speed", _speed);
}

void RayRotation::Update() {
    // No time factor is applied, so the turn is the same for each frame whatever its length.
    transform()->Rotate(engine::Vec3::Forward(), _speed);
}

}  // namespace Rivulo
