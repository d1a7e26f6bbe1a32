/*
 * Turns step callbacks from animation clocks into visible effects. The callbacks are registered in
 * Awake or Start; each one only sets an effect's progress to 0 or launches a ball, and the
 * per-frame updates then do the scaling and fading. Waves and cracks share one progress scale: -1
 * is idle, 0 up to 1 is running, 1 is finished. Walls need no per-frame code, as the wait runner
 * drives their loop.
 */
#include "runner/track/moving_obstacles.h"

#include <algorithm>

#include "runner/actors/actor_controller_base.h"
#include "runner/data/wait_routine_runner.h"
#include "runner/match/game_play_manager.h"
#include "runner/track/stage_script.h"

namespace runner {

using engine::Color;
using engine::Vec3;

namespace {

// Cracks stay whole for half their time, then fade (0.75 per second: 1.33 s in all).
void AdvanceCracks(std::vector<float>& steps,
                   const std::vector<engine::Ref<engine::SpriteRenderer>>& sprites) {
    // The two lists may differ in length, so the shorter one sets the end.
    for (size_t i = 0; i < steps.size() && i < sprites.size(); ++i) {
        if (steps[i] < 0.0f || steps[i] >= 1.0f) continue;
        steps[i] = std::min(1.0f, steps[i] + 0.75f * engine::Time::deltaTime());
        // Alpha is 1 at progress 0.5, 0.5 at 0.75 and 0 at 1; the clamp above makes the last write
        // exactly 0.
        if (sprites[i]) sprites[i]->color = Color(1, 1, 1, 2.0f - 2.0f * steps[i]);
    }
}

// The player racer, when the race has one.
ActorControllerBase* ThePlayer() {
    auto* gpm = GamePlayManager::Instance();
    if (!gpm) return nullptr;
    for (auto& a : gpm->actors)
        if (a && a->IsPlayer) return a.Get();
    return nullptr;
}

}  // namespace

void HammerEffectScript::Awake() {
    _waveSpritesAnimSteps.assign(waveSprites.size(), -1.0f);
    _crackSpritesAnimSteps.assign(waveSprites.size(), -1.0f);
    if (!waveSprites.empty() && waveSprites[0]) _defaultScale = waveSprites[0]->transform()->localScale().x;
    _destScale = 2.0f * _defaultScale;
    _animationScript = GetComponent<ToolScripts::AnimationScript>();
    _stageScript = GetComponentInParent<StageScript>();
    if (!_animationScript) return;
    _animationScript->OnAnimationStep(0.09f, [this](int i) {
        if (i < 0 || i >= static_cast<int>(_waveSpritesAnimSteps.size())) return;
        _waveSpritesAnimSteps[static_cast<size_t>(i)] = 0.0f;
        ActorControllerBase* player = ThePlayer();
        // Only a hammer on the player's own stage shakes the camera.
        if (player && _stageScript && player->CurrentStage() == _stageScript.Get())
            if (auto* gpm = GamePlayManager::Instance()) gpm->ShakeCamera(0.2f, 0.1f);
    });
    _animationScript->OnAnimationStep(0.2f, [this](int i) {
        if (i >= 0 && i < static_cast<int>(_crackSpritesAnimSteps.size()))
            _crackSpritesAnimSteps[static_cast<size_t>(i)] = 0.0f;
    });
}

void HammerEffectScript::Update() {
    for (size_t i = 0; i < _waveSpritesAnimSteps.size(); ++i) {
        float& step = _waveSpritesAnimSteps[i];
        if (step < 0.0f || step >= 1.0f) continue;
        // Two units per second end a wave in half a second; halfway, with a default scale of 1, it
        // has scale 1.5 and alpha 0.5.
        step = std::min(1.0f, step + 2.0f * engine::Time::deltaTime());
        // Relies on waveSprites being no shorter than it was in Awake, where the progress list got
        // its size.
        if (auto* sprite = waveSprites[i].Get()) {
            const float s = engine::mathf::Lerp(_defaultScale, _destScale, step);
            sprite->transform()->SetLocalScale({s, s, s});
            sprite->color = Color(1, 1, 1, 1.0f - step);
        }
    }
    AdvanceCracks(_crackSpritesAnimSteps, crackSprites);
}

void HammerEffectScript::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("waveSprites", waveSprites);
    r("crackSprites", crackSprites);
}

void CannonReflect::Bounce() {
    // Replaces the velocity instead of adding to it, so bounces do not build up: facing +z gives
    // (0, 3, 3).
    if (rigid) rigid->SetVelocity(Vec3(0, 3, 0) + transform()->forward() * 3.0f);
}

void CannonReflect::OnCollisionEnter(const engine::Collision& c) {
    // Contact with something that has its own rigid body causes no bounce.
    if (!c.rigidBody) Bounce();
}

void CannonScript::Awake() {
    _crackSpritesAnimSteps.assign(crackSprites.size(), -1.0f);
    // The first ball's radius serves for the whole set; without a sphere collider the default
    // stays.
    if (!balls.empty() && balls[0])
        if (auto* sphere = balls[0]->GetComponent<engine::SphereCollider>()) _ballRadius = sphere->radius();
}

void CannonScript::Start() {
    _ballsDefaultPositions.clear();
    _ballsRigidbodies.clear();
    _ballFired.clear();
    _ballsPreviousYPosition.clear();
    for (auto& b : balls) {
        // Empty balls still get entries, which keeps one index valid across the four lists.
        _ballsDefaultPositions.push_back(b ? b->transform()->position() : Vec3{});
        _ballsPreviousYPosition.push_back(b ? b->transform()->position().y : 0.0f);
        _ballsRigidbodies.emplace_back(b ? b->GetComponent<engine::RigidBody>() : nullptr);
        _ballFired.push_back(false);
    }
    if (cannonAnimation) cannonAnimation->OnAnimationStep(0.45f, [this](int i) { Fire(i); });
}

void CannonScript::Fire(int index) {
    if (index < 0 || index >= static_cast<int>(_ballFired.size()) || !balls[static_cast<size_t>(index)])
        return;
    const size_t i = static_cast<size_t>(index);
    // Once set, the flag stays through later shots, so FixedUpdate keeps pulling the ball down.
    _ballFired[i] = true;
    engine::GameObject* ball = balls[i].Get();
    if (auto* body = _ballsRigidbodies[i].Get()) {
        body->SetPosition(_ballsDefaultPositions[i]);
        body->SetVelocity(Vec3(0, 3, 0) + ball->transform()->forward() * 3.0f);
    } else {
        ball->transform()->SetPosition(_ballsDefaultPositions[i]);
    }
}

void CannonScript::FixedUpdate() {
    for (size_t i = 0; i < _ballFired.size(); ++i)
        if (_ballFired[i] && _ballsRigidbodies[i])
            _ballsRigidbodies[i]->AddForce(Vec3::Down() * kPull, engine::ForceMode::Force);
}

void CannonScript::Update() {
    AdvanceCracks(_crackSpritesAnimSteps, crackSprites);
    for (size_t i = 0; i < balls.size() && i < _ballsPreviousYPosition.size(); ++i) {
        engine::GameObject* ball = balls[i].Get();
        if (!ball) continue;
        const Vec3 local = ball->transform()->localPosition();
        // A landing is a downward crossing of the radius: with radius 0.5, heights 0.6 then 0.4
        // trigger it, while 0.4 then 0.3 do not, so one landing restarts the crack once.
        if (local.y < _ballRadius && _ballsPreviousYPosition[i] > _ballRadius && std::abs(local.x) < 0.3f &&
            i < crackSprites.size() && crackSprites[i]) {
            auto* crack = crackSprites[i]->transform();
            const Vec3 at = ball->transform()->position();
            // The crack follows the ball in x and z but keeps its own height.
            crack->SetPosition({at.x, crack->position().y, at.z});
            _crackSpritesAnimSteps[i] = 0.0f;
        }
        // Stored on every pass, hit or not, or the next frame would compare with a stale height.
        _ballsPreviousYPosition[i] = local.y;
    }
}

void CannonScript::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("cannonAnimation", cannonAnimation);
    r("balls", balls);
    r("crackSprites", crackSprites);
}

void RandomWallScript::Start() {
    for (auto& wall : wallAnimationScripts) {
        if (!wall) continue;
        engine::Ref<ToolScripts::AnimationScript> ref = wall;
        wall->OnAnimationStep(1.0f, [this, ref](int) {
            if (!ref) return;
            ref->ResetAnimation();
            StartAfterPause(ref.Get());
        });
        StartAfterPause(wall.Get());
    }
}

void RandomWallScript::StartAfterPause(ToolScripts::AnimationScript* wall) {
    auto* waits = WaitRoutineRunner::Instance();
    if (!waits) return;
    engine::Ref<ToolScripts::AnimationScript> ref(wall);
    // The closure holds just the wall, so it does not depend on this component still existing.
    waits->WaitForSeconds(engine::Random::Range(2.0f, 5.0f), [ref] {
        if (ref) ref->StartAnimation();
    });
}

void RandomWallScript::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("wallAnimationScripts", wallAnimationScripts);
}

}  // namespace runner
