// The props of the rooms: platforms that move by themselves, furniture that moves, tips or falls
// when the bottle lands on it, carriers that take it along, a fan that blows it forward, toasts
// that kick it into a fresh jump, and lamps, sounds, particles and animations that answer a touch.
// Every prop knows the bottle by the tag "Player" on the other object.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/render/render.h"
#include "engine/physics3d/physics3d.h"
#include "engine/tween/tweens.h"

namespace Bootle {

class BottleControl;

bool IsBottle(const engine::GameObject* go);

// The base of the platform movers. A shelf's movers are disabled components: only the one the
// shelf initialised reacts (contacts reach disabled components too).
class GenericInteractive : public engine::Component {
    ENGINE_COMPONENT(GenericInteractive, "Bootle.GenericInteractive")
  public:
    enum class Mode { Static = 0, HorizontalMove = 1, VerticalMove = 2, BreakRight = 3 };
    virtual void Init() { initialised_ = true; }
    bool isInitialised() const { return initialised_; }

  public:  // the engine's hooks, public so that tests can hand them contacts
    void Start() override { OnStartHook(); }
    void OnEnable() override { OnEnableHook(); }
    void OnDisable() override { OnDisableHook(); }
    virtual void OnStartHook() {}
    virtual void OnEnableHook() {}
    virtual void OnDisableHook() {}
    bool initialised_ = false;
};

class HorizontalMover : public GenericInteractive {
    ENGINE_COMPONENT(HorizontalMover, "Bootle.HorizontalMover")
  public:
    engine::Ref<engine::RigidBody> body;
    float minX = -0.5f, maxX = 0.5f, timeAnim = 3, timeAnimRndBias = 1;
    float localX = 0;
    Mode mode = Mode::HorizontalMove;
    engine::TweenHandle mover;
    void Reflect(engine::Reflector& r) override;
    void Init() override;

  public:  // the engine's hooks, public so that tests can hand them contacts
    void OnEnableHook() override;
    void OnDisableHook() override;

  private:
    void Run();
};

class VerticalMover : public GenericInteractive {
    ENGINE_COMPONENT(VerticalMover, "Bootle.VerticalMover")
  public:
    engine::Ref<engine::RigidBody> body;
    float minY = -0.5f, maxY = 0.5f, timeAnim = 3, timeAnimRndBias = 0.5f;
    float localY = 0;
    engine::TweenHandle mover;
    void Reflect(engine::Reflector& r) override;
    void Init() override;

  public:  // the engine's hooks, public so that tests can hand them contacts
    void OnEnableHook() override;
    void OnDisableHook() override;

  private:
    void Run();
};

class CleanerMover : public GenericInteractive {
    ENGINE_COMPONENT(CleanerMover, "Bootle.CleanerMover")
  public:
    engine::Ref<engine::Transform> cleanerHand;
    engine::Ref<engine::RigidBody> body;
    float minX = -0.5f, maxX = 0.5f, firstPathTime = 2, secondPathTime = 4;
    float localX = 0;
    Mode mode = Mode::HorizontalMove;
    engine::TweenHandle mover;
    void Reflect(engine::Reflector& r) override;
    void Init() override;
    // The hand's x scale for a level: kept below 40, 1.5 from 40 to 59, 1 from 60.
    static float HandScaleFor(int level, float current);

  public:  // the engine's hooks, public so that tests can hand them contacts
    void OnEnableHook() override;
    void OnDisableHook() override;

  private:
    void Run();
    void MoveBody();
};

class BreakRightMover : public GenericInteractive {
    ENGINE_COMPONENT(BreakRightMover, "Bootle.BreakRightMover")
  public:
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::RigidBody> body;
    float angleTurn = -30, timeAnim = 3, angle = 0;
    engine::TweenHandle tweenRot;
    bool triggered = false;
    void Reflect(engine::Reflector& r) override;
    void Init() override;

  public:  // the engine's hooks, public so that tests can hand them contacts
    void OnEnableHook() override;
    void OnDisableHook() override;
    void OnCollisionEnter(const engine::Collision& c) override;
};

class ShelfObject : public engine::Component {
    ENGINE_COMPONENT(ShelfObject, "Bootle.ShelfObject")
  public:
    GenericInteractive::Mode mode = GenericInteractive::Mode::Static;
    std::vector<engine::Ref<GenericInteractive>> movers;
    void Reflect(engine::Reflector& r) override;

  public:  // the engine's hooks, public so that tests can hand them contacts
    void Start() override;
};

class MonsterCar : public engine::Component {
    ENGINE_COMPONENT(MonsterCar, "Bootle.MonsterCar")
  public:
    engine::Ref<engine::Transform> thisTransform;
    std::vector<engine::Ref<engine::Transform>> wheels;
    engine::Ref<engine::Light> carLight;
    engine::Ref<engine::GameObject> lightHalo;
    engine::Ref<engine::Transform> destination;
    float duration = 3;
    bool moving = false;
    engine::TweenHandle moveTween;
    std::vector<engine::TweenHandle> rotateTweens;
    void Reflect(engine::Reflector& r) override;

  public:  // the engine's hooks, public so that tests can hand them contacts
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCollisionExit(const engine::Collision& c) override;
    void OnDisable() override;
};

class SkateboardMover : public engine::Component {
    ENGINE_COMPONENT(SkateboardMover, "Bootle.SkateboardMover")
  public:
    engine::Ref<engine::Transform> thisTransform, destination;
    float duration = 3;
    bool moving = false;
    engine::TweenHandle tweener;
    void Reflect(engine::Reflector& r) override;

  public:  // the engine's hooks, public so that tests can hand them contacts
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;
};

class WashingMachine : public engine::Component {
    ENGINE_COMPONENT(WashingMachine, "Bootle.WashingMachine")
  public:
    engine::Ref<engine::Transform> thisTransform;
    engine::Ref<engine::Renderer> thisRenderer;
    std::shared_ptr<engine::Material> wachingOn, wachingOff;
    engine::TweenHandle shakeTween;
    void Reflect(engine::Reflector& r) override;

  public:  // the engine's hooks, public so that tests can hand them contacts
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCollisionExit(const engine::Collision& c) override;

  private:
    float baseX_ = 0;
};

class FaillingChair : public engine::Component {
    ENGINE_COMPONENT(FaillingChair, "Bootle.FaillingChair")
  public:
    float rotation = 45, time = 1;
    engine::Ref<engine::RigidBody> rBody;
    bool inRotate = false;
    engine::TweenHandle tweener;
    void Reflect(engine::Reflector& r) override;

  public:  // the engine's hooks, public so that tests can hand them contacts
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnDisable() override;
};

class KitchenStove : public engine::Component {
    ENGINE_COMPONENT(KitchenStove, "Bootle.KitchenStove")
  public:
    engine::Ref<engine::Transform> door;
    engine::Ref<engine::GameObject> smoke;
    engine::Ref<engine::Renderer> stoveBurner;
    engine::Color activeBurner{1, 0.3f, 0.1f, 1};
    float duration = 0.5f;
    void Reflect(engine::Reflector& r) override;

  public:  // the engine's hooks, public so that tests can hand them contacts
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

class DeskFanBlow : public engine::Component {
    ENGINE_COMPONENT(DeskFanBlow, "Bootle.DeskFanBlow")
  public:
    engine::Ref<engine::Transform> trackingBottle;
    engine::Ref<engine::RigidBody> bodyBottle;
    float maxDistance = 2, blowPower = 10;
    engine::Ref<engine::ParticleSystem> windBlowParticles;
    void Reflect(engine::Reflector& r) override;
    // The push for a bottle that far ahead of the fan; negative: out of reach.
    float PowerAt(float distanceAhead) const { return 1.0f - distanceAhead / maxDistance; }

  public:  // the engine's hooks, public so that tests can hand them contacts
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

class ToasterKick : public engine::Component {
    ENGINE_COMPONENT(ToasterKick, "Bootle.ToasterKick")
  public:
    engine::Ref<BottleControl> bottle;
    void Reflect(engine::Reflector& r) override;

  public:  // the engine's hooks, public so that tests can hand them contacts
    void OnTriggerEnter(engine::Collider& other) override;
};

class RoomToaster : public engine::Component {
    ENGINE_COMPONENT(RoomToaster, "Bootle.RoomToaster")
  public:
    engine::Ref<engine::RigidBody> firstToast, secondToast;
    void Reflect(engine::Reflector& r) override;

  public:  // the engine's hooks, public so that tests can hand them contacts
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDisable() override;

  private:
    engine::Routine Pop();
};

class RoomLamp : public engine::Component {
    ENGINE_COMPONENT(RoomLamp, "Bootle.RoomLamp")
  public:
    engine::Ref<engine::Light> lampLight;
    engine::Ref<engine::Renderer> lampMesh;
    std::shared_ptr<engine::Material> lampOffMat, lampOnMat;
    void Reflect(engine::Reflector& r) override;

  public:  // the engine's hooks, public so that tests can hand them contacts
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& c) override;

  private:
    void SetOn(bool on);
};

class RoomMicrowave : public engine::Component {
    ENGINE_COMPONENT(RoomMicrowave, "Bootle.RoomMicrowave")
  public:
    engine::Ref<engine::Renderer> microwaveMesh;
    std::shared_ptr<engine::Material> microwaveOffMat, microwaveOnMat;
    void Reflect(engine::Reflector& r) override;

  public:  // the engine's hooks, public so that tests can hand them contacts
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCollisionExit(const engine::Collision& c) override;
};

class RoomLoudspeaker : public engine::Component {
    ENGINE_COMPONENT(RoomLoudspeaker, "Bootle.RoomLoudspeaker")
  public:
    engine::Ref<engine::Animator> thisAnimator;
    void Reflect(engine::Reflector& r) override;

  public:  // the engine's hooks, public so that tests can hand them contacts
    void OnCollisionEnter(const engine::Collision& c) override;
};

class WaterCooler : public engine::Component {
    ENGINE_COMPONENT(WaterCooler, "Bootle.WaterCooler")
  public:
    engine::Ref<engine::ParticleSystem> particles;
    void Reflect(engine::Reflector& r) override;

  public:  // the engine's hooks, public so that tests can hand them contacts
    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCollisionExit(const engine::Collision& c) override;
};

class CandyMachine : public engine::Component {
    ENGINE_COMPONENT(CandyMachine, "Bootle.CandyMachine")
  public:
    engine::Ref<engine::ParticleSystem> emitter;
    int timeToTurnOn = 5000;
    void Reflect(engine::Reflector& r) override;

  public:  // the engine's hooks, public so that tests can hand them contacts
    void OnCollisionEnter(const engine::Collision& c) override;

  private:
    engine::Routine StopLater();
};

class ColliderAnimator : public engine::Component {
    ENGINE_COMPONENT(ColliderAnimator, "Bootle.ColliderAnimator")
  public:
    engine::Ref<engine::Animator> animator;
    std::string animTrigOnCollide = "onCollide", animTrigOnLeave = "onLeave", animTrigOnDisable = "onDisable";
    void Reflect(engine::Reflector& r) override;

  public:  // the engine's hooks, public so that tests can hand them contacts
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCollisionExit(const engine::Collision& c) override;
    void OnDisable() override;
};

class TriggerAnimator : public engine::Component {
    ENGINE_COMPONENT(TriggerAnimator, "Bootle.TriggerAnimator")
  public:
    engine::Ref<engine::Animator> animator;
    std::string animTrigOnCollide = "onCollide", animTrigOnLeave = "onLeave", animTrigOnDisable = "onDisable";
    void Reflect(engine::Reflector& r) override;

  public:  // the engine's hooks, public so that tests can hand them contacts
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;
};

class ColliderSound : public engine::Component {
    ENGINE_COMPONENT(ColliderSound, "Bootle.ColliderSound")
  public:
    std::string soundOnCollide;
    void Reflect(engine::Reflector& r) override;

  public:  // the engine's hooks, public so that tests can hand them contacts
    void OnCollisionEnter(const engine::Collision& c) override;
};

class TriggerSound : public engine::Component {
    ENGINE_COMPONENT(TriggerSound, "Bootle.TriggerSound")
  public:
    std::string soundOnTrigger;
    void Reflect(engine::Reflector& r) override;

  public:  // the engine's hooks, public so that tests can hand them contacts
    void OnTriggerEnter(engine::Collider& other) override;
};

class GroundCollisionSound : public engine::Component {
    ENGINE_COMPONENT(GroundCollisionSound, "Bootle.GroundCollisionSound")
  public:
    std::string soundName;
    bool collided = false;
    void Reflect(engine::Reflector& r) override;

  public:  // the engine's hooks, public so that tests can hand them contacts
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnDisable() override;
};

class PositionOffsetRandomizer : public engine::Component {
    ENGINE_COMPONENT(PositionOffsetRandomizer, "Bootle.PositionOffsetRandomizer")
  public:
    engine::Vec3 offsetFrom, offsetTo;
    void Reflect(engine::Reflector& r) override;

  public:  // the engine's hooks, public so that tests can hand them contacts
    void Awake() override;
};

class RoomObjectResetter : public engine::Component {
    ENGINE_COMPONENT(RoomObjectResetter, "Bootle.RoomObjectResetter")
  public:
    bool resetPosition = true, resetRotation = true, resetRigidbody = false;
    engine::Ref<engine::RigidBody> thisRigidbody;
    engine::Vec3 initialPosition;
    engine::Quat initialRotation;
    void Reflect(engine::Reflector& r) override;

  public:  // the engine's hooks, public so that tests can hand them contacts
    void Awake() override;
    void OnDisable() override;
};

class RoomObject : public engine::Component {
    ENGINE_COMPONENT(RoomObject, "Bootle.RoomObject")
  public:
    engine::Ref<engine::Transform> startPoint, endPoint, topPoint;
    void Reflect(engine::Reflector& r) override;
};

class SurprizeBox : public engine::Component {
    ENGINE_COMPONENT(SurprizeBox, "Bootle.SurprizeBox")
  public:
    engine::Ref<engine::Transform> BoxCover;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace Bootle
