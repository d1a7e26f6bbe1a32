/*
 * Drives the room props the bottle meets: platforms that slide to and fro, carriers that take it
 * along, and furniture that lights up, shakes, falls, blows or makes a sound. Contact and trigger
 * callbacks are the usual entry, and most first check that the other object is the bottle. Motion
 * comes from tweens that capture a Ref to their owner and test it at each step, as a tween may
 * outlive the component. Carriers, stove and loudspeaker reach the bottle or game manager through
 * its static Instance, which may be empty. Many props stop their tweens and clear their flags when
 * disabled, so that the next enabling can start the reaction afresh.
 */
#include "bottle/props/props.h"

#include "bottle/data/game_data.h"
#include "bottle/flow/game_manager.h"
#include "bottle/play/bottle_control.h"
#include "engine/audio/named_sounds.h"

namespace Bootle {

using engine::Vec3;

// A null object counts as not the bottle, so callers may pass whatever a contact or collider gives
// them. The bottle is known by its tag, not by its component.
bool IsBottle(const engine::GameObject* go) {
    return go && go->CompareTag("Player");
}

namespace {

bool HitsBottle(const engine::Collision& c) {
    return IsBottle(c.gameObject.Get());
}

// A prop without a parent is placed relative to the world origin. Only the position is used; the
// parent's rotation and scale play no part in the result.
Vec3 ParentPosition(const engine::Transform* t) {
    return t->parent() ? t->parent()->position() : Vec3{};
}

// Takes the bottle along on a carrier, and lets it go.
void Carry(engine::Transform* carrier) {
    if (BottleControl* b = engine::LiveInstance(BottleControl::Instance))
        b->transform()->SetParent(carrier, true);
}
// Detaches the bottle only if this carrier still holds it. When the bottle touches a second
// carrier before its contact with the first ends, the late exit from the first must not pull it
// off the second.
void Release(const engine::Transform* carrier) {
    BottleControl* b = engine::LiveInstance(BottleControl::Instance);
    if (b && b->transform()->parent() == carrier) b->transform()->SetParent(nullptr, true);
}

// A negative index is taken as an unknown layer name, and the object then keeps the layer it has.
// A null body is accepted too.
void SetLayer(engine::RigidBody* body, const char* layer) {
    const int l = engine::Layers::NameToLayer(layer);
    if (body && l >= 0) body->gameObject()->SetLayer(l);
}

}  // namespace

// ---- platform movers ---------------------------------------------------------------------------

void HorizontalMover::Reflect(engine::Reflector& r) {
    GenericInteractive::Reflect(r);
    r("body", body);
    r("minX", minX);
    r("maxX", maxX);
    r("timeAnim", timeAnim);
    r("timeAnimRndBias", timeAnimRndBias);
    r("mode", mode);
}

// Looks up the body only when none was assigned, then starts the motion. It can run many times,
// since each enabling calls it again through OnEnableHook.
void HorizontalMover::Init() {
    GenericInteractive::Init();
    if (!body) body = GetComponent<engine::RigidBody>();
    Run();
}

// Swings localX between minX and maxX without end: the first leg goes from minX to maxX, and Yoyo
// plays every second leg backwards.
void HorizontalMover::Run() {
    // Init can run again while a tween is live. Without this, two tweens would write localX and
    // push the body against each other.
    mover.Kill();
    localX = minX;
    // The random bias puts like platforms out of step. With timeAnim 2 and a bias of 0.5 one leg
    // takes between 1.5 and 2.5 seconds. Keep the bias below timeAnim, or the duration can reach
    // zero or less.
    const float time = timeAnim + engine::Random::Range(-timeAnimRndBias, timeAnimRndBias);
    engine::Ref<HorizontalMover> self(this);
    mover = engine::tween::To<float>(
                [self] { return self ? self->localX : 0.0f; },
                [self](float v) {
                    if (!self) return;
                    self->localX = v;
                    // The target is the parent's position plus the offset along world x. With a
                    // parent at (10, 2, 0) and v = 1.5 the body is sent to (11.5, 2, 0), so its y
                    // and z are those of the parent, not its own local offset.
                    if (self->body)
                        self->body->MovePosition(ParentPosition(self->transform()) + Vec3{v, 0, 0});
                },
                maxX, time)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetTarget(this);
}

// Each enabling restarts the swing at minX with a newly drawn duration.
void HorizontalMover::OnEnableHook() {
    Init();
}

void HorizontalMover::OnDisableHook() {
    mover.Kill();
}

void VerticalMover::Reflect(engine::Reflector& r) {
    GenericInteractive::Reflect(r);
    r("body", body);
    r("minY", minY);
    r("maxY", maxY);
    r("timeAnim", timeAnim);
    r("timeAnimRndBias", timeAnimRndBias);
}

void VerticalMover::Init() {
    GenericInteractive::Init();
    if (!body) body = GetComponent<engine::RigidBody>();
    Run();
}

// The same endless swing as HorizontalMover::Run, but along y: from minY up to maxY and back, with
// x and z taken from the parent.
void VerticalMover::Run() {
    mover.Kill();
    localY = minY;
    // Drawn once per Run, so all legs of one swing take the same time.
    const float time = timeAnim + engine::Random::Range(-timeAnimRndBias, timeAnimRndBias);
    engine::Ref<VerticalMover> self(this);
    mover = engine::tween::To<float>(
                [self] { return self ? self->localY : 0.0f; },
                [self](float v) {
                    if (!self) return;
                    self->localY = v;
                    if (self->body)
                        self->body->MovePosition(ParentPosition(self->transform()) + Vec3{0, v, 0});
                },
                maxY, time)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetTarget(this);
}

void VerticalMover::OnEnableHook() {
    Init();
}

void VerticalMover::OnDisableHook() {
    mover.Kill();
}

void CleanerMover::Reflect(engine::Reflector& r) {
    GenericInteractive::Reflect(r);
    r("cleanerHand", cleanerHand);
    r("body", body);
    r("minX", minX);
    r("maxX", maxX);
    r("firstPathTime", firstPathTime);
    r("secondPathTime", secondPathTime);
    r("mode", mode);
}

// Picks the x scale of the hand by level: below 40 it stays as it is, 40 to 59 gives 1.5, and from
// 60 on it is 1. So level 39 keeps the current scale, 40 gives 1.5 and 60 gives 1.
float CleanerMover::HandScaleFor(int level, float current) {
    if (level < 40) return current;
    if (level < 60) return 1.5f;
    return 1.0f;
}

void CleanerMover::Init() {
    GenericInteractive::Init();
    if (!body) body = GetComponent<engine::RigidBody>();
    if (cleanerHand) {
        // Only x is replaced; y and z are read and written back unchanged.
        Vec3 s = cleanerHand->localScale();
        s.x = HandScaleFor(GameData::Instance().CurrentLevel, s.x);
        cleanerHand->SetLocalScale(s);
    }
    Run();
}

void CleanerMover::MoveBody() {
    if (body) body->MovePosition(ParentPosition(transform()) + Vec3{localX, 0, 0});
}

// Moves in two stages: one leg from where the prop now stands to maxX in firstPathTime, then an
// endless swing between there and minX with secondPathTime for each leg. The two stages are
// separate tweens because their durations differ and only the second one loops.
void CleanerMover::Run() {
    mover.Kill();
    // Starts from the real local x rather than minX, so the prop does not jump when the motion
    // begins.
    localX = transform()->localPosition().x;
    engine::Ref<CleanerMover> self(this);
    // Both lambdas hold self by value and are copied into OnComplete, because the second tween is
    // built long after Run has returned.
    auto get = [self] { return self ? self->localX : 0.0f; };
    auto set = [self](float v) {
        if (!self) return;
        self->localX = v;
        self->MoveBody();
    };
    mover = engine::tween::To<float>(get, set, maxX, firstPathTime)
                .SetEase(engine::Ease::InOutSine)
                .SetTarget(this)
                .OnStart([self] {
                    if (self) engine::NamedSounds::Play3D("vacuum_edited", self->transform());
                })
                .OnComplete([self, get, set] {
                    if (!self) return;
                    // Read again from the transform, so that the second stage begins where the
                    // prop really is, even if the body did not end exactly on maxX.
                    self->localX = self->transform()->localPosition().x;
                    // Stored in the same handle as the first stage, so OnDisableHook and a new Run
                    // can kill whichever stage is live.
                    self->mover = engine::tween::To<float>(get, set, self->minX, self->secondPathTime)
                                      .SetEase(engine::Ease::InOutSine)
                                      .SetLoops(-1, engine::LoopType::Yoyo)
                                      .SetTarget(self.Get());
                });
}

void CleanerMover::OnEnableHook() {
    Init();
}

void CleanerMover::OnDisableHook() {
    mover.Kill();
}

void BreakRightMover::Reflect(engine::Reflector& r) {
    GenericInteractive::Reflect(r);
    r("parent", parent);
    r("body", body);
    r("angleTurn", angleTurn);
    r("timeAnim", timeAnim);
}

// Only prepares the shelf; no motion starts here. The turn waits for the bottle in
// OnCollisionEnter.
void BreakRightMover::Init() {
    GenericInteractive::Init();
    if (!body) body = GetComponent<engine::RigidBody>();
    tweenRot = {};
}

// Does not call Init, unlike the other movers, because ShelfObject::Start picks the one that may
// react. The body may therefore still be unset here.
void BreakRightMover::OnEnableHook() {
    if (body) body->SetRotation(engine::Quat::Identity());
}

void BreakRightMover::OnDisableHook() {
    // Lets the shelf break again after the next enabling.
    triggered = false;
    if (body) body->SetRotation(engine::Quat::Identity());
}

// Turns the shelf once about z, from 0 to angleTurn. An active tween blocks further contacts
// during the turn, and triggered blocks them after it until the prop is disabled.
void BreakRightMover::OnCollisionEnter(const engine::Collision& c) {
    // Contacts reach a shelf's idle movers too; only the one the shelf started reacts.
    if (!initialised_ || !HitsBottle(c) || tweenRot.isActive() || triggered) return;
    engine::NamedSounds::Play("wood_shelf_02");
    engine::Ref<BreakRightMover> self(this);
    angle = 0;
    tweenRot = engine::tween::To<float>([self] { return self ? self->angle : 0.0f; },
                                        [self](float v) {
                                            if (!self) return;
                                            self->angle = v;
                                            if (self->body)
                                                self->body->MoveRotation(engine::Quat::Euler(0, 0, v));
                                        },
                                        angleTurn, timeAnim)
                   .SetEase(engine::Ease::OutSine)
                   .SetTarget(this)
                   .OnComplete([self] {
                       if (!self) return;
                       self->tweenRot = {};
                       self->triggered = true;
                   });
}

void ShelfObject::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("mode", mode);
    r("movers", movers);
}

// Starts one mover picked at random and leaves the others idle. An empty slot in the list is
// allowed; if it is picked, nothing starts.
void ShelfObject::Start() {
    if (movers.empty()) return;
    // The index is used without a further check, so this relies on the integer Range leaving out
    // its upper bound: three movers must give 0, 1 or 2.
    const size_t i = movers.size() < 2
                         ? 0
                         : static_cast<size_t>(engine::Random::Range(0, static_cast<int>(movers.size())));
    if (movers[i]) movers[i]->Init();
}

// ---- carriers ----------------------------------------------------------------------------------

void MonsterCar::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("thisTransform", thisTransform);
    r("wheels", wheels);
    r("carLight", carLight);
    r("lightHalo", lightHalo);
    r("destination", destination);
    r("duration", duration);
}

// The first contact turns on the lights and starts the drive and the wheels. With a destination
// set, moving stays true even after the car arrives, so later contacts only attach the bottle and
// the car drives once per enabling.
void MonsterCar::OnCollisionEnter(const engine::Collision& c) {
    if (!HitsBottle(c)) return;
    engine::Transform* t = thisTransform ? thisTransform.Get() : transform();
    if (!moving) {
        if (carLight) carLight->SetEnabled(true);
        if (lightHalo) lightHalo->SetActive(true);
        if (destination) {
            moving = true;
            moveTween =
                engine::tween::MoveX(t, destination->position().x, duration).SetEase(engine::Ease::InOutSine);
        }
        for (auto& wheel : wheels) {
            if (!wheel) continue;
            // Only z turns. The end angle is 360 degrees per second of driving, so a duration of 3
            // gives 1080 degrees, or three turns when z starts at 0. The wheels then stop together
            // with the car.
            const Vec3 e = wheel->localEulerAngles();
            // The wheels turn on past a full turn.
            rotateTweens.push_back(engine::tween::LocalRotate(wheel.Get(), {e.x, e.y, duration * 360.0f},
                                                              duration, engine::RotateMode::FastBeyond360)
                                       .SetEase(engine::Ease::InOutSine));
        }
    }
    Carry(t);
}

// Lets the bottle go and turns the lights off, but the drive and the wheels run on to their end.
void MonsterCar::OnCollisionExit(const engine::Collision& c) {
    if (!HitsBottle(c)) return;
    Release(thisTransform ? thisTransform.Get() : transform());
    if (carLight) carLight->SetEnabled(false);
    if (lightHalo) lightHalo->SetActive(false);
}

void MonsterCar::OnDisable() {
    if (carLight) carLight->SetEnabled(false);
    if (lightHalo) lightHalo->SetActive(false);
    moveTween.Kill();
    // The tweens must be killed before the list is cleared, since these handles are the means of
    // stopping them.
    for (auto& t : rotateTweens) t.Kill();
    rotateTweens.clear();
    moving = false;
}

void SkateboardMover::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("thisTransform", thisTransform);
    r("destination", destination);
    r("duration", duration);
}

// The first entry starts the single roll towards the destination's x; each entry attaches the
// bottle. The rolling sound is stopped by the end of the tween, not by the bottle leaving.
void SkateboardMover::OnTriggerEnter(engine::Collider& other) {
    if (!IsBottle(other.gameObject())) return;
    engine::Transform* t = thisTransform ? thisTransform.Get() : transform();
    if (!moving && destination) {
        moving = true;
        tweener = engine::tween::MoveX(t, destination->position().x, duration)
                      .SetEase(engine::Ease::InOutSine)
                      .OnComplete([] { engine::NamedSounds::Stop("skateboard_rolling"); });
    }
    Carry(t);
    engine::NamedSounds::Play("skateboard_rolling");
}

// Only detaches the bottle; the board rolls on to its destination.
void SkateboardMover::OnTriggerExit(engine::Collider& other) {
    if (IsBottle(other.gameObject())) Release(thisTransform ? thisTransform.Get() : transform());
}

void SkateboardMover::OnDisable() {
    tweener.Kill();
    moving = false;
}

void WashingMachine::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("thisTransform", thisTransform);
    r("thisRenderer", thisRenderer);
    r("wachingOn", wachingOn);
    r("wachingOff", wachingOff);
}

// Shakes the machine along x while the bottle stands on it. The bottle is made a child of the same
// transform, so it is carried with the shake.
void WashingMachine::OnCollisionEnter(const engine::Collision& c) {
    if (!HitsBottle(c)) return;
    engine::Transform* t = thisTransform ? thisTransform.Get() : transform();
    if (!shakeTween.isActive()) {
        // The resting x is taken only when no shake is running. Taken during a shake, it would
        // record a displaced position, and the machine would creep away from its place.
        baseX_ = t->position().x;
        engine::Ref<engine::Transform> tr(t);
        const float base = baseX_;
        // The package's shake, fading out, endlessly; only x is applied.
        shakeTween = engine::tween::Shake([] { return Vec3{}; },
                                          [tr, base](Vec3 v) {
                                              if (!tr) return;
                                              Vec3 p = tr->position();
                                              // Each offset is added to the stored base, not to
                                              // the current x, so offsets do not pile up: with a
                                              // base of 4 and v.x = 0.03 the machine is at 4.03.
                                              p.x = base + v.x;
                                              tr->SetPosition(p);
                                          },
                                          0.1f, Vec3{0.1f, 0.1f, 0.1f}, 10, 90, true)
                         .SetLoops(-1)
                         .SetTarget(t);
    }
    if (thisRenderer && wachingOn) thisRenderer->SetMaterial(wachingOn);
    Carry(t);
}

void WashingMachine::OnCollisionExit(const engine::Collision& c) {
    if (!HitsBottle(c)) return;
    engine::Transform* t = thisTransform ? thisTransform.Get() : transform();
    if (shakeTween.isActive()) {
        // The shake may be stopped in mid-swing, so x is set back to the base afterwards. In the
        // other order a further step of the tween could displace it again.
        shakeTween.Kill();
        Vec3 p = t->position();
        p.x = baseX_;
        t->SetPosition(p);
    }
    if (thisRenderer && wachingOff) thisRenderer->SetMaterial(wachingOff);
    Release(t);
}

void FaillingChair::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("rotation", rotation);
    r("time", time);
}

void FaillingChair::Awake() {
    rBody = GetComponent<engine::RigidBody>();
}

// Tips the chair by a scripted turn, then hands it to the physics. inRotate stays set until the
// chair is disabled, so a second contact cannot restart the fall.
void FaillingChair::OnCollisionEnter(const engine::Collision& c) {
    if (!HitsBottle(c) || inRotate || !rBody) return;
    inRotate = true;
    engine::Ref<FaillingChair> self(this);
    const engine::Quat from = rBody->rotation();
    // The rotation is an absolute end angle about z, not an amount added to the present pose. The
    // tween runs t from 0 to 1 and blends from the starting pose to this one.
    const engine::Quat to = engine::Quat::Euler(0, 0, rotation);
    tweener = engine::tween::Float(0, 1, time,
                                   [self, from, to](float t) {
                                       if (self && self->rBody)
                                           self->rBody->MoveRotation(engine::Quat::Slerp(from, to, t));
                                   })
                  .SetTarget(this)
                  .OnComplete([self] {
                      // From here on gravity and contacts move the chair. If the tween is killed
                      // earlier, this does not run and the body stays kinematic.
                      if (self && self->rBody) self->rBody->SetIsKinematic(false);
                  });
}

void FaillingChair::OnDisable() {
    tweener.Kill();
    inRotate = false;
    if (rBody) rBody->SetIsKinematic(true);
}

// ---- furniture ---------------------------------------------------------------------------------

void KitchenStove::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("door", door);
    r("smoke", smoke);
    r("stoveBurner", stoveBurner);
    r("activeBurner", activeBurner);
    r("duration", duration);
}

// Opens the door, heats the burner and shows the smoke. Each part is optional and is skipped when
// its reference is empty.
void KitchenStove::OnCollisionEnter(const engine::Collision& c) {
    if (!HitsBottle(c)) return;
    if (door) {
        // The door goes to an absolute 90 degrees about x and keeps y and z, so a repeated contact
        // does not open it further.
        const Vec3 e = door->localEulerAngles();
        engine::tween::LocalRotate(door.Get(), {90, e.y, e.z}, duration).SetEase(engine::Ease::InOutSine);
    }
    if (stoveBurner) {
        auto mats = stoveBurner->materials();
        // The burner's glow is the second material of the mesh; a mesh with only one material is
        // left alone.
        if (mats.size() > 1 && mats[1]) {
            auto mat = mats[1];
            // Starts from the present colour, so a new contact during or after the heating does
            // not make the burner flash back to cold.
            const engine::Color from = mat->color();
            const engine::Color to = activeBurner;
            engine::tween::Float(0, 1, 1.5f, [mat, from, to](float t) {
                mat->SetColor(engine::Color::Lerp(from, to, t));
            }).SetTarget(stoveBurner.Get());
        }
    }
    if (smoke) smoke->SetActive(true);
}

// The steam belongs to the bottle, not to the stove, and follows the trigger zone. Door, burner
// and smoke follow the solid contact instead.
void KitchenStove::OnTriggerEnter(engine::Collider& other) {
    if (!IsBottle(other.gameObject())) return;
    if (BottleControl* b = engine::LiveInstance(BottleControl::Instance)) b->ShowSteam();
}

void KitchenStove::OnTriggerExit(engine::Collider& other) {
    if (!IsBottle(other.gameObject())) return;
    if (BottleControl* b = engine::LiveInstance(BottleControl::Instance)) b->HideSteam();
}

void DeskFanBlow::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("maxDistance", maxDistance);
    r("blowPower", blowPower);
    r("windBlowParticles", windBlowParticles);
}

void DeskFanBlow::Start() {
    engine::NamedSounds::Play3D("ventilator", transform(), 1.0f, true);
}

void DeskFanBlow::OnEnable() {
    if (windBlowParticles) windBlowParticles->Play();
}

void DeskFanBlow::OnDisable() {
    engine::NamedSounds::StopAll(transform());
    if (windBlowParticles) windBlowParticles->Stop();
}

// Starts the tracking; the push itself is applied in FixedUpdate. The body is looked up through
// the parents because the collider may sit on a child of it.
void DeskFanBlow::OnTriggerEnter(engine::Collider& other) {
    engine::Log::Info("Enter tro trigger: " + other.gameObject()->name());
    if (!IsBottle(other.gameObject())) return;
    engine::Log::Info("Fan catched player bottle...");
    trackingBottle = other.transform();
    bodyBottle = other.GetComponentInParent<engine::RigidBody>();
}

// Pushes the tracked bottle along world x by blowPower times the strength at its signed x distance
// from the fan. With blowPower 8 and a strength of 0.5 the acceleration is 4.
void DeskFanBlow::FixedUpdate() {
    if (!trackingBottle) return;
    const float p = PowerAt(trackingBottle->position().x - transform()->position().x);
    // Zero still counts as in range: no push, but the tracking goes on. A negative strength ends
    // it, and the bottle must then enter the trigger again to be blown.
    if (p >= 0) {
        if (bodyBottle) bodyBottle->AddForce({blowPower * p, 0, 0}, engine::ForceMode::Acceleration);
        return;
    }
    engine::Log::Info("Lost tracking bottle for power " + engine::text::ToString(p));
    trackingBottle.Reset();
    bodyBottle.Reset();
}

void ToasterKick::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("bottle", bottle);
}

// Reacts to objects tagged "Toaster", not to the bottle's own tag, and kicks the bottle it was
// given.
void ToasterKick::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("Toaster") || !bottle) return;
    // A toast gives a fresh first jump, in the air too.
    bottle->ResetJumps();
    bottle->Kick();
}

void RoomToaster::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("firstToast", firstToast);
    r("secondToast", secondToast);
}

void RoomToaster::OnTriggerEnter(engine::Collider& other) {
    if (IsBottle(other.gameObject())) StartRoutine(Pop());
}

// Throws both toasts up, and puts them on the "Default" layer one frame later. An empty slot is
// skipped, so a toaster with a single toast works too.
engine::Routine RoomToaster::Pop() {
    for (auto* toast : {firstToast.Get(), secondToast.Get()}) {
        if (!toast) continue;
        // Must come before the force and the torque, because a kinematic body does not respond to
        // them.
        toast->SetIsKinematic(false);
        toast->AddForce({0, 5, 0}, engine::ForceMode::Impulse);
        toast->AddTorque({-0.01f, 0, 0}, engine::ForceMode::Impulse);
    }
    // The toasts leave the "IgnoreCollision" layer only after this frame, when the impulse has
    // been given, rather than while still at rest in the toaster.
    co_await engine::NextFrame{};
    SetLayer(firstToast.Get(), "Default");
    SetLayer(secondToast.Get(), "Default");
}

// Puts the toasts back to the state Pop expects: kinematic and on the "IgnoreCollision" layer.
void RoomToaster::OnDisable() {
    for (auto* toast : {firstToast.Get(), secondToast.Get()}) {
        if (!toast) continue;
        toast->SetIsKinematic(true);
        SetLayer(toast, "IgnoreCollision");
    }
}

void RoomLamp::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("lampLight", lampLight);
    r("lampMesh", lampMesh);
    r("lampOffMat", lampOffMat);
    r("lampOnMat", lampOnMat);
}

void RoomLamp::SetOn(bool on) {
    if (lampLight) lampLight->SetEnabled(on);
    // The mesh keeps its present material if the one for the wanted state is not set.
    if (lampMesh && (on ? lampOnMat : lampOffMat)) lampMesh->SetMaterial(on ? lampOnMat : lampOffMat);
}

void RoomLamp::OnEnable() {
    SetOn(false);
}

void RoomLamp::OnDisable() {
    SetOn(false);
}

// The light's own enabled flag serves as the lamp's state, so a lamp already lit ignores the
// bottle and does not repeat the sound. Leaving the lamp does not turn it off; disabling does.
void RoomLamp::OnCollisionEnter(const engine::Collision& c) {
    if (!HitsBottle(c) || (lampLight && lampLight->enabled())) return;
    SetOn(true);
    engine::NamedSounds::Play("light_on");
}

void RoomMicrowave::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("microwaveMesh", microwaveMesh);
    r("microwaveOffMat", microwaveOffMat);
    r("microwaveOnMat", microwaveOnMat);
}

// Also covers a microwave disabled while the bottle is still on it, so that it does not come back
// looking switched on.
void RoomMicrowave::OnDisable() {
    if (microwaveMesh && microwaveOffMat) microwaveMesh->SetMaterial(microwaveOffMat);
}

void RoomMicrowave::OnCollisionEnter(const engine::Collision& c) {
    if (HitsBottle(c) && microwaveMesh && microwaveOnMat) microwaveMesh->SetMaterial(microwaveOnMat);
}

void RoomMicrowave::OnCollisionExit(const engine::Collision& c) {
    if (HitsBottle(c) && microwaveMesh && microwaveOffMat) microwaveMesh->SetMaterial(microwaveOffMat);
}

void RoomLoudspeaker::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("thisAnimator", thisAnimator);
}

// The prop plays only its own animation; the sound side is left to the game manager, and is
// skipped when there is none.
void RoomLoudspeaker::OnCollisionEnter(const engine::Collision& c) {
    if (!HitsBottle(c)) return;
    if (thisAnimator) thisAnimator->SetTrigger("Loudspeaker");
    if (BootleGameManager* m = engine::LiveInstance(BootleGameManager::Instance)) m->PlayLoudspeaker();
}

void WaterCooler::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("particles", particles);
}

// The water starts stopped at each enabling and runs only while the bottle is in contact.
void WaterCooler::OnEnable() {
    if (particles) particles->Stop();
}

void WaterCooler::OnCollisionEnter(const engine::Collision& c) {
    if (HitsBottle(c) && particles) particles->Play();
}

void WaterCooler::OnCollisionExit(const engine::Collision& c) {
    if (HitsBottle(c) && particles) particles->Stop();
}

void CandyMachine::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("emitter", emitter);
    r("timeToTurnOn", timeToTurnOn);
}

// Any contact sets it off, not just the bottle's.
void CandyMachine::OnCollisionEnter(const engine::Collision&) {
    engine::Log::Info("Candy collider....");
    if (emitter) emitter->Play();
    // The delayed stop is a routine of this component, so it is started only while the object is
    // active.
    if (gameObject()->activeInHierarchy()) StartRoutine(StopLater());
}

engine::Routine CandyMachine::StopLater() {
    // timeToTurnOn is in milliseconds: 1500 waits 1.5 seconds. The cast comes before the division,
    // which keeps the fraction.
    co_await engine::WaitForSeconds{static_cast<float>(timeToTurnOn) / 1000.0f};
    if (emitter) emitter->Stop();
}

void ColliderAnimator::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("animator", animator);
    r("animTrigOnCollide", animTrigOnCollide);
    r("animTrigOnLeave", animTrigOnLeave);
    r("animTrigOnDisable", animTrigOnDisable);
}

// Only the bottle fires these animator triggers, whereas TriggerAnimator below answers to any
// collider that enters or leaves.
void ColliderAnimator::OnCollisionEnter(const engine::Collision& c) {
    if (HitsBottle(c) && animator) animator->SetTrigger(animTrigOnCollide);
}

void ColliderAnimator::OnCollisionExit(const engine::Collision& c) {
    if (HitsBottle(c) && animator) animator->SetTrigger(animTrigOnLeave);
}

void ColliderAnimator::OnDisable() {
    if (animator) animator->SetTrigger(animTrigOnDisable);
}

void TriggerAnimator::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("animator", animator);
    r("animTrigOnCollide", animTrigOnCollide);
    r("animTrigOnLeave", animTrigOnLeave);
    r("animTrigOnDisable", animTrigOnDisable);
}

void TriggerAnimator::OnTriggerEnter(engine::Collider&) {
    if (animator) animator->SetTrigger(animTrigOnCollide);
}

void TriggerAnimator::OnTriggerExit(engine::Collider&) {
    if (animator) animator->SetTrigger(animTrigOnLeave);
}

// Fires with no collider involved, so the animator is told of the disabling even if nothing was
// inside the zone.
void TriggerAnimator::OnDisable() {
    if (animator) animator->SetTrigger(animTrigOnDisable);
}

void ColliderSound::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("soundOnCollide", soundOnCollide);
}

void ColliderSound::OnCollisionEnter(const engine::Collision& c) {
    if (HitsBottle(c)) engine::NamedSounds::Play(soundOnCollide, 1.0f);
}

void TriggerSound::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("soundOnTrigger", soundOnTrigger);
}

void TriggerSound::OnTriggerEnter(engine::Collider& other) {
    if (IsBottle(other.gameObject())) engine::NamedSounds::Play(soundOnTrigger, 1.0f);
}

void GroundCollisionSound::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("soundName", soundName);
}

// Sounds at the first touch of the "Ground" layer and then stays silent until the prop is
// disabled, so a bouncing object is heard once.
void GroundCollisionSound::OnCollisionEnter(const engine::Collision& c) {
    // Looked up once, at the first contact of any such prop, and shared by all of them. The layer
    // names must be set up before then; a negative result keeps them all silent.
    static const int ground = engine::Layers::NameToLayer("Ground");
    if (collided || !c.gameObject || ground < 0 || c.gameObject->layer() != ground) return;
    engine::NamedSounds::Play3D(soundName, transform());
    collided = true;
}

void GroundCollisionSound::OnDisable() {
    collided = false;
}

void PositionOffsetRandomizer::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("offsetFrom", offsetFrom);
    r("offsetTo", offsetTo);
}

// Shifts the object once, by an amount drawn separately for each axis. With x limits of -0.2 and
// 0.2 an object at x = 3 ends between 2.8 and 3.2.
void PositionOffsetRandomizer::Awake() {
    const Vec3 o{engine::Random::Range(offsetFrom.x, offsetTo.x),
                 engine::Random::Range(offsetFrom.y, offsetTo.y),
                 engine::Random::Range(offsetFrom.z, offsetTo.z)};
    transform()->SetPosition(transform()->position() + o);
}

void RoomObjectResetter::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("resetPosition", resetPosition);
    r("resetRotation", resetRotation);
    r("resetRigidbody", resetRigidbody);
    r("thisRigidbody", thisRigidbody);
}

// The pose is stored relative to the parent, so a room that is moved as a whole takes the reset
// pose with it. If a PositionOffsetRandomizer sits on the same object, the order of the two Awake
// calls decides whether its shift is part of this pose.
void RoomObjectResetter::Awake() {
    initialPosition = transform()->localPosition();
    initialRotation = transform()->localRotation();
}

// Restores on disabling rather than on enabling, so the object is already in place when it is next
// shown. Each part has its own switch.
void RoomObjectResetter::OnDisable() {
    if (resetPosition) transform()->SetLocalPosition(initialPosition);
    if (resetRotation) transform()->SetLocalRotation(initialRotation);
    if (resetRigidbody && thisRigidbody) thisRigidbody->SetVelocity({});
}

void RoomObject::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("startPoint", startPoint);
    r("endPoint", endPoint);
    r("topPoint", topPoint);
}

void SurprizeBox::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("BoxCover", BoxCover);
}

}  // namespace Bootle
