/*
 * Simulates particles on the CPU, from emission to removal. Update scales the frame time and hands
 * it to Step, which ages and moves the live particles, emits new ones through Spawn and lets
 * FinishIfDone end a system that has run out. Play, Stop, Pause, Clear and Simulate apply to one
 * system or to a whole family, and steer Step through state_, emitting_ and time_. Random values
 * come from rng_, which has to be seeded before Spawn draws from it, so both PlaySelf and Emit see
 * to that.
 */
#include "engine/core/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
// Advanced by a fixed step whenever an auto-seeded system seeds itself, so systems get different
// sequences. It starts from the same value in each run, so seeding in the same order gives the
// same seeds.
uint32_t g_autoSeed = 0x5eed;
}  // namespace

// t is the place on a curve and lerp the place between the two limits, so callers pass a random
// lerp to pick a value per use. Constants 2 and 6 with lerp 0.25 give 3. The multiplier applies to
// the curve modes only.
float MinMaxCurve::Evaluate(float t, float lerp) const {
    switch (mode) {
        case Mode::Constant:
            return constant;
        case Mode::TwoConstants:
            return mathf::LerpUnclamped(constantMin, constantMax, lerp);
        case Mode::Curve:
            return curve.Evaluate(t) * curveMultiplier;
        case Mode::TwoCurves:
            return mathf::LerpUnclamped(curve.Evaluate(t), curveMax.Evaluate(t), lerp) * curveMultiplier;
    }
    return constant;
}

void MinMaxCurve::Reflect(Reflector& r) {
    r("mode", mode);
    r("constant", constant);
    r("constantMin", constantMin);
    r("constantMax", constantMax);
    r("curve", curve);
    r("curveMax", curveMax);
    r("curveMultiplier", curveMultiplier);
}

Color MinMaxGradient::Evaluate(float lerp) const {
    return mode == Mode::Color ? color : Color::LerpUnclamped(colorMin, colorMax, lerp);
}

void MinMaxGradient::Reflect(Reflector& r) {
    r("mode", mode);
    r("color", color);
    r("colorMin", colorMin);
    r("colorMax", colorMax);
}

void ParticleSystem::MainModule::Reflect(Reflector& r) {
    r("duration", duration);
    r("loop", loop);
    r("startDelay", startDelay);
    r("startLifetime", startLifetime);
    r("startSpeed", startSpeed);
    r("startSize", startSize);
    r("startRotation", startRotation);
    r("startColor", startColor);
    r("gravityModifier", gravityModifier);
    r("simulationSpace", simulationSpace);
    r("simulationSpeed", simulationSpeed);
    r("useUnscaledTime", useUnscaledTime);
    r("playOnAwake", playOnAwake);
    r("maxParticles", maxParticles);
    r("stopAction", stopAction);
}

void ParticleSystem::Burst::Reflect(Reflector& r) {
    r("time", time);
    r("count", count);
    r("cycleCount", cycleCount);
    r("repeatInterval", repeatInterval);
}

void ParticleSystem::EmissionModule::Reflect(Reflector& r) {
    r("enabled", enabled);
    r("rateOverTime", rateOverTime);
    r("bursts", bursts);
}

void ParticleSystem::ShapeModule::Reflect(Reflector& r) {
    r("enabled", enabled);
    r("shapeType", shapeType);
    r("angle", angle);
    r("radius", radius);
    r("radiusThickness", radiusThickness);
    r("arc", arc);
    r("position", position);
    r("rotation", rotation);
    r("scale", scale);
    r("mesh", mesh);
    r("alignToDirection", alignToDirection);
    r("randomDirectionAmount", randomDirectionAmount);
}

// Only settings are reflected; the play state, clock, live particles and random generator are left
// out.
void ParticleSystem::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("main", main);
    r("emission", emission);
    r("shape", shape);
    r("randomSeed", randomSeed);
    r("useAutoRandomSeed", useAutoRandomSeed);
}

void ParticleSystem::Awake() {
    if (!GetComponent<ParticleSystemRenderer>()) gameObject()->AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    // A paused system resumes here where it left off, because PlaySelf treats Paused that way.
    if (main.playOnAwake && state_ != State::Playing) PlaySelf();
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
    // The const_cast gives the callers a pointer they can modify, although this method is const.
    if (!withChildren) return {const_cast<ParticleSystem*>(this)};
    return GetComponentsInChildren<ParticleSystem>(true);
}

// Has three outcomes: a paused system resumes with its clock untouched, a playing one is left
// alone, and a stopped one starts from time 0. Particles still alive from an earlier run are kept.
void ParticleSystem::PlaySelf() {
    if (!seeded_) {
        // Done once per system; later plays and restarts carry on the same random sequence.
        rng_.InitState(static_cast<int>(useAutoRandomSeed ? (g_autoSeed += 0x9E3779B9u) : randomSeed));
        seeded_ = true;
    }
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Playing) return;
    state_ = State::Playing;
    emitting_ = true;
    time_ = 0.0f;
    emitAccumulator_ = 0.0f;
    delayLeft_ = main.startDelay.Evaluate(0.0f, rng_.Value());
    // Sized once per start. Step checks this length too, so a burst added while playing is skipped
    // until the next fresh start.
    burstCycles_.assign(emission.bursts.size(), 0);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) p->PlaySelf();
}

// Without clearing, the live particles still age and move, since Update skips only paused systems.
// FinishIfDone ignores a stopped system, so stopAction is not run for this kind of stop.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* p : Family(withChildren)) {
        p->state_ = State::Stopped;
        p->emitting_ = false;
        p->time_ = 0.0f;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p->particles_.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) {
        if (p->state_ == State::Playing) p->state_ = State::Paused;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) p->particles_.clear();
}

// Works in any state and does not start playback. It may run before the first Play, hence the
// seeding here.
void ParticleSystem::Emit(int count) {
    if (!seeded_) {
        rng_.InitState(static_cast<int>(useAutoRandomSeed ? (g_autoSeed += 0x9E3779B9u) : randomSeed));
        seeded_ = true;
    }
    Spawn(count);
}

namespace {
// Without allocating: IsAlive is polled every frame.
bool AnyAlive(const GameObject& go) {
    for (const auto& c : go.components()) {
        if (auto* p = dynamic_cast<const ParticleSystem*>(c.get())) {
            if (p->particleCount() > 0 || p->isEmitting()) return true;
        }
    }
    for (const Transform* ch : go.transform()->children()) {
        if (AnyAlive(*ch->gameObject())) return true;
    }
    return false;
}
}  // namespace

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (withChildren) return AnyAlive(*gameObject());
    return !particles_.empty() || isEmitting();
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    for (ParticleSystem* p : Family(withChildren)) {
        if (restart) {
            p->particles_.clear();
            // PlaySelf would return early on Playing and merely resume on Paused; setting Stopped
            // first makes it reset the clock, delay and bursts.
            p->state_ = State::Stopped;
            p->PlaySelf();
        }
        // Fixed sub-steps keep a long simulation close to what frames would give.
        float left = t;
        // A t of 0.05 becomes one step of 1/30 and one of about 0.0167. The small threshold keeps
        // a rounding remainder from causing another step.
        while (left > 1e-6f) {
            float dt = std::min(left, 1.0f / 30.0f);
            p->Step(dt);
            left -= dt;
        }
        // Leaves the result frozen, as Update does nothing while paused; Play continues from here.
        // A system that finished during the loop stays stopped.
        if (p->state_ == State::Playing) p->state_ = State::Paused;
    }
}

void ParticleSystem::Update() {
    if (state_ == State::Paused) return;
    float dt = main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Step(dt * main.simulationSpeed);
}

// Old particles are handled before new ones are emitted, so a new particle keeps its full lifetime
// until the next step, and the dead ones have already made room under maxParticles.
void ParticleSystem::Step(float dt) {
    if (dt <= 0.0f) return;
    // Age and move what is there.
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        // The modifier follows the system's clock, not the particle's age. The fixed 0.5 takes the
        // middle of a two-limit setting, so limits of 0 and 2 give 1 for the whole system.
        float g = main.gravityModifier.Evaluate(time_ / std::max(main.duration, 1e-4f), 0.5f);
        p.velocity.y -= kGravity * g * dt;
        // Uses the velocity just updated: from rest with modifier 1 and dt 0.1, velocity.y becomes
        // -0.981 and the particle drops 0.0981.
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });

    if (state_ == State::Playing && emitting_) {
        // time_ stands still during the start delay. The step that uses up the delay emits nothing
        // either; emission begins with the next one.
        if (delayLeft_ > 0.0f) {
            delayLeft_ -= dt;
            return;
        }
        float before = time_;
        time_ += dt;
        float duration = std::max(main.duration, 1e-4f);
        if (emission.enabled) {
            float rate = emission.rateOverTime.Evaluate(std::min(time_ / duration, 1.0f), rng_.Value());
            // Fractions of a particle carry over between steps. A rate of 50 with dt 0.03 adds
            // 1.5: the first step spawns 1 and keeps 0.5, the next spawns 2.
            emitAccumulator_ += rate * dt;
            int n = static_cast<int>(std::floor(emitAccumulator_));
            emitAccumulator_ -= static_cast<float>(n);
            Spawn(n);
            for (size_t i = 0; i < emission.bursts.size() && i < burstCycles_.size(); ++i) {
                const Burst& b = emission.bursts[i];
                // Several cycles can fall within one step. Five cycles 0.01 apart from time 0 fire
                // four times in a first step of 0.033, and the fifth follows in the next. A
                // cycleCount below 1 counts as 1.
                while (burstCycles_[i] < std::max(1, b.cycleCount)) {
                    float at = b.time + static_cast<float>(burstCycles_[i]) * b.repeatInterval;
                    if (at >= time_ || at < before - 1e-6f) break;
                    Spawn(b.count);
                    ++burstCycles_[i];
                }
            }
        }
        if (time_ >= duration) {
            if (main.loop) {
                // Keeps the overshoot, so with a duration of 5 a clock at 5.02 goes on from 0.02
                // and no time is lost.
                time_ = std::fmod(time_, duration);
                std::fill(burstCycles_.begin(), burstCycles_.end(), 0);
            } else {
                time_ = duration;
                // The state stays Playing until the last particle dies; FinishIfDone then ends the
                // run.
                emitting_ = false;
            }
        }
    }
    FinishIfDone();
}

void ParticleSystem::FinishIfDone() {
    if (state_ != State::Playing || emitting_ || !particles_.empty()) return;
    // Set before the action runs: OnEnable starts only a system that isn't Playing, so one
    // disabled here can play again when it is re-enabled.
    state_ = State::Stopped;
    switch (main.stopAction) {
        case ParticleSystemStopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            Destroy(gameObject());
            break;
        default:
            break;
    }
}

void ParticleSystem::Spawn(int count) {
    // Cuts the request to the free room: with a maximum of 100 and 95 alive, a request for 10
    // spawns 5. The room is negative when the maximum was lowered below the live count, and
    // nothing spawns.
    count = std::min(count, main.maxParticles - particleCount());
    if (count <= 0) return;
    // Step calls this before wrapping time_, so the clock may be past the duration; the clamp
    // keeps curves within 0..1.
    float t = main.duration > 0.0f ? std::min(time_ / main.duration, 1.0f) : 0.0f;
    Quat shapeRot = Quat::Euler(shape.rotation);
    for (int i = 0; i < count; ++i) {
        Vec3 pos, dir = Vec3::Forward();
        if (shape.enabled) {
            // Thickness 0 puts particles on the rim and 1 anywhere from centre to rim. A radius of
            // 2 with thickness 0.25 gives 1.5 to 2.
            float radius = shape.radius * mathf::Lerp(1.0f, rng_.Value(), shape.radiusThickness);
            switch (shape.shapeType) {
                case ParticleSystemShapeType::Sphere:
                case ParticleSystemShapeType::Hemisphere: {
                    dir = rng_.OnUnitSphere();
                    // Mirrors the lower half onto the +z side, which needs no second draw.
                    if (shape.shapeType == ParticleSystemShapeType::Hemisphere && dir.z < 0.0f)
                        dir.z = -dir.z;
                    pos = dir * radius;
                    break;
                }
                case ParticleSystemShapeType::Cone: {
                    float a = rng_.Value() * shape.arc * mathf::kDeg2Rad;
                    Vec3 radial(std::cos(a), std::sin(a), 0.0f);
                    pos = radial * radius;
                    // Particles lean outwards in proportion to their distance from the axis: an
                    // angle of 30 gives a spread of 0.5 at the rim and 0.25 halfway in. The lower
                    // limit avoids dividing by a zero radius.
                    float spread =
                        std::sin(shape.angle * mathf::kDeg2Rad) * (radius / std::max(shape.radius, 1e-4f));
                    dir = (Vec3::Forward() + radial * spread).Normalized();
                    break;
                }
                case ParticleSystemShapeType::Circle: {
                    float a = rng_.Value() * shape.arc * mathf::kDeg2Rad;
                    Vec3 radial(std::cos(a), std::sin(a), 0.0f);
                    pos = radial * radius;
                    dir = radial;
                    break;
                }
                case ParticleSystemShapeType::Box:
                case ParticleSystemShapeType::Rectangle: {
                    // Gives a unit-sized shape around the origin; shape.scale stretches it below.
                    pos = Vec3(
                        rng_.Range(-0.5f, 0.5f), rng_.Range(-0.5f, 0.5f),
                        shape.shapeType == ParticleSystemShapeType::Box ? rng_.Range(-0.5f, 0.5f) : 0.0f);
                    dir = Vec3::Forward();
                    break;
                }
                case ParticleSystemShapeType::Edge: {
                    pos = Vec3(rng_.Range(-radius, radius), 0, 0);
                    dir = Vec3::Up();
                    break;
                }
                case ParticleSystemShapeType::Mesh: {
                    if (shape.mesh && shape.mesh->vertexCount() > 0) {
                        int vi = rng_.Range(0, shape.mesh->vertexCount());
                        pos = shape.mesh->vertices()[static_cast<size_t>(vi)];
                        const auto& ns = shape.mesh->normals();
                        // Normals are used only when there is one per vertex; otherwise particles
                        // fly away from the mesh's origin.
                        dir = ns.size() == shape.mesh->vertices().size() ? ns[static_cast<size_t>(vi)]
                                                                         : pos.Normalized();
                    }
                    break;
                }
            }
            if (shape.randomDirectionAmount > 0.0f)
                dir = Vec3::Lerp(dir, rng_.OnUnitSphere(), shape.randomDirectionAmount).Normalized();
            // Scale, then rotation, then offset take the point from shape space to the system's
            // local space. The direction is only rotated, so the shape's scale does not alter the
            // speed.
            pos = shape.position + shapeRot * Vec3::Scale(pos, shape.scale);
            dir = shapeRot * dir;
        }
        Particle p;
        // The lower limit ensures a particle is born alive. Each property below makes its own
        // draw, so size and speed vary independently; reordering the draws changes what a fixed
        // seed produces.
        p.startLifetime = p.remainingLifetime = std::max(1e-4f, main.startLifetime.Evaluate(t, rng_.Value()));
        p.startSize = main.startSize.Evaluate(t, rng_.Value());
        p.startColor = main.startColor.Evaluate(rng_.Value());
        p.rotation = main.startRotation.Evaluate(t, rng_.Value());
        p.randomSeed = rng_.NextUInt();
        float speed = main.startSpeed.Evaluate(t, rng_.Value());
        // World-space particles are converted once, at birth, so they stay behind when the object
        // moves. Otherwise position and velocity stay relative to the object.
        if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
            p.position = transform()->TransformPoint(pos);
            p.velocity = transform()->TransformDirection(dir) * speed;
        } else {
            p.position = pos;
            p.velocity = dir * speed;
        }
        particles_.push_back(p);
    }
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    // The buffer grows but never shrinks, so it can be reused between calls; only the returned
    // number of entries at the front is current.
    if (out.size() < particles_.size()) out.resize(particles_.size());
    std::copy(particles_.begin(), particles_.end(), out.begin());
    return particleCount();
}

void ParticleSystem::SetParticles(const std::vector<Particle>& ps, int size) {
    // A negative size takes the whole list. The count is then limited by maxParticles, and
    // particles with no lifetime left are dropped.
    size_t n = size < 0 ? ps.size() : std::min(ps.size(), static_cast<size_t>(size));
    n = std::min(n, static_cast<size_t>(std::max(0, main.maxParticles)));
    particles_.assign(ps.begin(), ps.begin() + static_cast<std::ptrdiff_t>(n));
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
}

int ParticleSystem::GetCustomParticleData(std::vector<Vec4>& out, ParticleSystemCustomData stream) const {
    // Entry i belongs to particle i, a match that holds only until particles are removed, since
    // removal shifts the later ones down.
    out.resize(particles_.size());
    for (size_t i = 0; i < particles_.size(); ++i)
        out[i] = stream == ParticleSystemCustomData::Custom1 ? particles_[i].custom1 : particles_[i].custom2;
    return particleCount();
}

void ParticleSystem::SetCustomParticleData(const std::vector<Vec4>& data, ParticleSystemCustomData stream) {
    // Surplus data is ignored, and particles beyond the end of the data keep their old values.
    size_t n = std::min(data.size(), particles_.size());
    for (size_t i = 0; i < n; ++i) {
        if (stream == ParticleSystemCustomData::Custom1)
            particles_[i].custom1 = data[i];
        else
            particles_[i].custom2 = data[i];
    }
}

void ParticleSystemRenderer::Reflect(Reflector& r) {
    Renderer::Reflect(r);
    r("renderMode", renderMode);
    r("mesh", mesh);
    r("minParticleSize", minParticleSize);
    r("maxParticleSize", maxParticleSize);
    r("sortingFudge", sortingFudge);
}

}  // namespace engine
