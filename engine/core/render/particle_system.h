// Particle systems: emission over time and in bursts from a shape, particles that move, fall and
// age, and play/stop/pause/clear/emit control, also over child systems. Headless the simulation is
// plain and deterministic (each system draws from its own generator); the backend draws the
// particles as points or small quads.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/random.h"
#include "engine/core/render/mesh.h"
#include "engine/core/render/renderer.h"

namespace engine {

// A value that is constant, random between two constants, or a curve over the system's time.
struct MinMaxCurve {
    enum class Mode { Constant, Curve, TwoCurves, TwoConstants };
    Mode mode = Mode::Constant;
    float constant = 0.0f;
    float constantMin = 0.0f;
    float constantMax = 0.0f;
    AnimationCurve curve;
    AnimationCurve curveMax;
    float curveMultiplier = 1.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float c) : constant(c), constantMin(c), constantMax(c) {}  // NOLINT: set like a float
    MinMaxCurve(float mn, float mx)
        : mode(Mode::TwoConstants), constant(mx), constantMin(mn), constantMax(mx) {}
    // t is the normalised time, lerp the random pick between the bounds.
    float Evaluate(float t, float lerp = 1.0f) const;
    void Reflect(Reflector& r);
};

struct MinMaxGradient {
    enum class Mode { Color, TwoColors };
    Mode mode = Mode::Color;
    Color color = Color::White();
    Color colorMin = Color::White();
    Color colorMax = Color::White();

    MinMaxGradient() = default;
    MinMaxGradient(Color c) : color(c), colorMin(c), colorMax(c) {}  // NOLINT: set like a colour
    MinMaxGradient(Color a, Color b) : mode(Mode::TwoColors), color(b), colorMin(a), colorMax(b) {}
    Color Evaluate(float lerp = 1.0f) const;
    void Reflect(Reflector& r);
};

enum class ParticleSystemSimulationSpace { Local, World, Custom };
enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Box, Mesh, Circle, Edge, Rectangle };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemCustomData { Custom1, Custom2 };

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    Color startColor = Color::White();
    float startSize = 1.0f;
    float rotation = 0.0f;  // degrees
    uint32_t randomSeed = 0;
    Vec4 custom1;
    Vec4 custom2;
    // No colour-over-lifetime module: the start colour.
    Color GetCurrentColor() const { return startColor; }
    float GetCurrentSize() const { return startSize; }
};

class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem, "Engine.ParticleSystem")
  public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        MinMaxCurve startDelay{0.0f};
        MinMaxCurve startLifetime{5.0f};
        MinMaxCurve startSpeed{5.0f};
        MinMaxCurve startSize{1.0f};
        MinMaxCurve startRotation{0.0f};
        MinMaxGradient startColor{Color::White()};
        MinMaxCurve gravityModifier{0.0f};
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
        void Reflect(Reflector& r);
    };
    struct Burst {
        float time = 0.0f;
        int count = 30;
        int cycleCount = 1;
        float repeatInterval = 0.01f;
        void Reflect(Reflector& r);
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime{10.0f};
        std::vector<Burst> bursts;
        void Reflect(Reflector& r);
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float angle = 25.0f;
        float radius = 1.0f;
        float radiusThickness = 1.0f;
        float arc = 360.0f;
        Vec3 position;
        Vec3 rotation;
        Vec3 scale{1, 1, 1};
        std::shared_ptr<Mesh> mesh;
        bool alignToDirection = false;
        float randomDirectionAmount = 0.0f;
        void Reflect(Reflector& r);
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    uint32_t randomSeed = 0;
    bool useAutoRandomSeed = true;

    // Starts (or resumes) playing; with children, every particle system below too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes every particle.
    void Clear(bool withChildren = true);
    // Spawns n particles at once, whether playing or not.
    void Emit(int count);
    // Advances by t seconds at once.
    void Simulate(float t, bool withChildren = true, bool restart = true);
    // Playing and emitting, or particles left (also in children).
    bool IsAlive(bool withChildren = true) const;
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }
    void SetTime(float t) { time_ = t; }

    // Copies the live particles into out (resized when smaller); returns how many.
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the particles with the first `size` of ps (all when -1); dead ones are dropped.
    void SetParticles(const std::vector<Particle>& ps, int size = -1);
    int GetCustomParticleData(std::vector<Vec4>& out, ParticleSystemCustomData stream) const;
    void SetCustomParticleData(const std::vector<Vec4>& data, ParticleSystemCustomData stream);

    void Reflect(Reflector& r) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    enum class State { Stopped, Playing, Paused };
    std::vector<ParticleSystem*> Family(bool withChildren) const;
    void Step(float dt);
    void Spawn(int count);
    void PlaySelf();
    void FinishIfDone();

    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    float emitAccumulator_ = 0.0f;
    std::vector<int> burstCycles_;
    std::vector<Particle> particles_;
    Rng rng_;
    bool seeded_ = false;
};

enum class ParticleSystemRenderMode {
    Billboard,
    Stretch,
    HorizontalBillboard,
    VerticalBillboard,
    Mesh,
    None
};

class ParticleSystemRenderer : public Renderer {
    ENGINE_COMPONENT(ParticleSystemRenderer, "Engine.ParticleSystemRenderer")
  public:
    ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
    std::shared_ptr<Mesh> mesh;
    float minParticleSize = 0.0f;
    float maxParticleSize = 0.5f;
    float sortingFudge = 0.0f;
    void Reflect(Reflector& r) override;
};

}  // namespace engine
