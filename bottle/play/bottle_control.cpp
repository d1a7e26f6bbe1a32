/*
 * Drives the bottle's flips: Kick gives the body a velocity and plans a turn that ends upright,
 * FixedUpdate applies gravity and plays the turn by time, and OnCollisionEnter ends the flight and
 * gives the kicks back. The machine stays Undefined, with updates and collisions ignored, until
 * SpawnAtPosition or ReviveAtPosition moves it to Grounded, so placing must follow Awake. Update
 * publishes distance and landing state, and a fall or ground contact leads to Died, which raises
 * the crash event. The classes at the end tune these values by slider and display the body's
 * motion.
 */
#include "bottle/play/bottle_control.h"

#include <cmath>

#include "engine/audio/named_sounds.h"

namespace Bootle {

using engine::Vec3;

namespace {
// Pi / 180, a multiplier from degrees to radians: 180 becomes about 3.1416.
constexpr float kDegPerRadFactor = 0.0174533f;
}

void BottleControl::Awake() {
    engine::TakeSingleInstance(Instance, this, "More than 1 singleton exists: BottleControl");
    fsm_.OnEnter(State::Died, [this] {
        engine::Log::Info("Bottle died");
        // Listeners hear of the crash before the body is stopped and sent tumbling, and they are
        // told even when there is no body.
        OnBottleCrashed.InvokeGuarded();
        if (!body) return;
        body->SetVelocity({});
        body->SetAngularVelocity({engine::Random::Range(-150.0f, 150.0f),
                                  engine::Random::Range(-150.0f, 150.0f),
                                  engine::Random::Range(-150.0f, 150.0f)});
    });
    fsm_.ChangeState(State::Undefined);
    skinToken_ = GameData::Instance().OnCurrentBottleChanged.Add(this, &BottleControl::UpdateModel);
}

void BottleControl::OnDestroy() {
    GameData::Instance().OnCurrentBottleChanged.Remove(skinToken_);
    engine::ReleaseSingleInstance(Instance, this);
}

void BottleControl::Start() {
    UpdateModel();
}

void BottleControl::UpdateModel() {
    const BottleData* data =
        bottlesSettings ? bottlesSettings->GetBottleData(GameData::Instance().CurrentBottle()) : nullptr;
    // Checked before the old children are destroyed, so a skin without a prefab keeps the present
    // model.
    if (!data || !data->bottlePrefab || !modelRoot) {
        engine::Log::Warning("No bottle model for skin " +
                             std::to_string(static_cast<int>(GameData::Instance().CurrentBottle())) +
                             "; the model stays");
        return;
    }
    for (engine::Transform* child : modelRoot->children()) engine::Destroy(child->gameObject());
    engine::GameObject* model = engine::Instantiate(data->bottlePrefab.Get(), modelRoot.Get(), false);
    model->transform()->SetLocalPosition({});
}

// The sign is flipped, so the tilt counts clockwise in the range from 0 up to but not including
// 360: a z of 350 gives 10.
float BottleControl::NormBodyAngle() const {
    const float z = body ? body->rotation().EulerAngles().z : transform()->eulerAngles().z;
    float a = std::fmod(-z, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative such as -0.000001 rounds to exactly 360 when 360 is added, and this brings
    // it back to 0.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

Vec3 BottleControl::KickVelocity(int n) const {
    return n == 1 ? firstKickVector * firstKickPower : secondKickVector * secondKickPower;
}

void BottleControl::Kick() {
    // jumps counts kicks since the last landing or placement, so flips is the number allowed in
    // one flight.
    if (fsm_.state() == State::Died || jumps >= flips) return;
    if (!body) return;
    body->ResetInertiaTensor();
    const Vec3 v = KickVelocity(jumps + 1);
    body->SetVelocity(v);
    body->SetMaxAngularVelocity(torqPower * kDegPerRadFactor);
    // Time to the top of the arc, then stretched: a vertical speed of 6 under gravity 12 gives 0.5
    // seconds, and a factor of 1.5 makes it 0.75.
    jumpHalfTime = std::fabs(v.y / gravity) * overshootTimeKoeff;
    jumpTimer = 0;
    const float tilt = NormBodyAngle();
    startAngle = tilt;
    // The turn ends at a multiple of 360, which is upright. From tilt 0 it is 360; from tilt 300
    // the remaining 60 is under 90, so it becomes 420. A kick in the air adds a full turn too:
    // tilt 100 gives 620. isInAir must be tested before it is set below, or a standing start would
    // turn twice.
    finishAngle = 360.0f - tilt;
    if (finishAngle < 90.0f || isInAir) finishAngle += 360.0f;
    isInAir = true;
    jumps += 1;
    currentStatus_.isLanded = false;
    lastKickFrame = engine::Time::frameCount();
    engine::NamedSounds::Play("bottle_jump", 1.0f);
}

void BottleControl::FixedUpdate() {
    if (fsm_.state() == State::Undefined || !body) return;
    if (isInAir) {
        body->AddForce({0, -gravity, 0}, engine::ForceMode::Acceleration);
        // The velocity read here is the one before this step's forces.
        Vec3 v = body->velocity();
        // Kick has already raised jumps, so this is the speed of the kick now in flight; the body
        // may not rise faster than that.
        const float cap = KickVelocity(jumps).y;
        if (v.y > cap) {
            engine::Log::Warning("Catched vy as " + engine::text::ToString(v.y));
            v.y = cap;
        }
        body->SetVelocity(v);
        float k = speedKoeff;
        if (k <= 1) {
            speedKoeff = 1;
            k = 1;
        }
        // Above 1, k turns faster at the start: with k = 2, a quarter of the time already gives
        // half the turn. A zero duration goes straight to the end.
        const float t = jumpHalfTime > 0 ? std::pow(jumpTimer / jumpHalfTime, 1.0f / k) : 1.0f;
        const float a = engine::mathf::Lerp(0.0f, finishAngle, t);
        // Advanced after use, so the first step starts at the kick's own tilt. The cap holds the
        // bottle upright once the turn is done.
        jumpTimer = std::min(jumpTimer + engine::Time::deltaTime(), jumpHalfTime);
        body->MoveRotation(engine::Quat::Euler(0, 0, -(startAngle + a)));
    } else {
        body->AddForce({0, -9.8f, 0}, engine::ForceMode::Acceleration);
    }
}

void BottleControl::PublishStatus() {
    const float d = transform()->position().x - startX;
    // The furthest point counts, so moving backwards does not lower the distance.
    if (d > currentStatus_.travelledDistance) currentStatus_.travelledDistance = d;
    currentStatus_.isLanded = !isInAir;
    status_.OnNext(currentStatus_);
}

void BottleControl::Update() {
    if (fsm_.state() == State::Undefined) return;
    PublishStatus();
    if (engine::Input::GetKeyDown(engine::KeyCode::LeftShift)) engine::Time::SetTimeScale(0.01f);
    if (engine::Input::GetKeyUp(engine::KeyCode::LeftShift)) engine::Time::SetTimeScale(1.0f);
    if (fsm_.state() != State::Died) {
        if (engine::Input::GetKeyDown(engine::KeyCode::Space)) Kick();
        if (transform()->position().y < -1.0f) EnterDied();
    }
}

void BottleControl::EnterDied() {
    fsm_.ChangeState(State::Died);
}

void BottleControl::OnCollisionEnter(const engine::Collision& c) {
    if (fsm_.state() == State::Undefined || !body) return;
    static const int groundLayer = engine::Layers::NameToLayer("Ground");
    // Comes before the frame and angle tests, so touching the ground layer kills even right after
    // a kick or on its side.
    if (c.gameObject && groundLayer >= 0 && c.gameObject->layer() == groundLayer) EnterDied();
    const int frame = engine::Time::frameCount();
    // A contact less than three frames from the last kick is ignored, so the surface being left
    // does not count as a landing.
    if (std::abs(lastKickFrame - frame) < 3) return;
    if (c.contacts.empty()) return;
    const Vec3 n = c.contacts[0].normal;
    const float angle = std::atan2(n.y, n.x) * 57.2958f;
    // A normal pointing straight up is 90 degrees and lands; a side wall gives 0 or 180 and is
    // refused.
    if (!(angle > 15.0f && angle < 165.0f)) return;
    // Several contacts in one frame count as one landing.
    if (lastCollideFrame == frame) return;
    Vec3 v = body->velocity();
    v.x = 0;
    body->SetVelocity(v);
    body->ResetInertiaTensor();
    body->SetRotation(engine::Quat::Identity());
    body->SetAngularVelocity({});
    jumps = 0;
    isInAir = false;
    currentStatus_.isLanded = true;
    totalLanded_ += 1;
    // Landing has just cleared the spin, so a dead bottle is given a new one to keep it toppling.
    if (fsm_.state() == State::Died) {
        body->SetAngularVelocity({engine::Random::Range(-9.0f, -4.0f), engine::Random::Range(4.0f, 9.0f),
                                  engine::Random::Range(-9.0f, -4.0f)});
    }
    lastCollideFrame = frame;
}

void BottleControl::SpawnAtPosition(Vec3 p) {
    // Set before the call, because ReviveAtPosition publishes a distance measured from it.
    startX = p.x;
    ReviveAtPosition(p);
}

void BottleControl::ReviveAtPosition(Vec3 q) {
    transform()->SetParent(nullptr, true);
    // Lifts the centre so the base rests on the given point: a box 2 high at scale 0.5 is raised
    // by 0.5.
    const float half = box ? box->size().y * 0.5f * transform()->lossyScale().y : 0.5f;
    const Vec3 p = q + Vec3::Up() * half;
    if (body) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
        body->ResetInertiaTensor();
        body->SetPosition(p);
        body->SetRotation(engine::Quat::Identity());
    }
    transform()->SetPosition(p);
    transform()->SetRotation(engine::Quat::Identity());
    jumps = 0;
    totalLanded_ = 0;
    isInAir = false;
    fsm_.ChangeState(State::Grounded);
    // Cleared and then measured again from startX: a revive at x = 30 with a start at 0 reports
    // 30, while a spawn reports 0. The transform and isInAir must be set by now, as PublishStatus
    // reads both.
    currentStatus_.travelledDistance = 0;
    PublishStatus();
}

void BottleControl::ShowSteam() {
    if (steam) steam->SetActive(true);
}

void BottleControl::HideSteam() {
    if (steam) steam->SetActive(false);
}

// ---- debug tuning ----------------------------------------------------------------------------

void TweakableFloat::Start() {
    const float stored = engine::Prefs::GetFloat("pp" + nameParam, minValue);
    if (slider) {
        slider->SetMinValue(minValue);
        slider->SetMaxValue(maxValue);
        // Set silently before the listener is added; the Apply call below then publishes the
        // stored value once.
        slider->SetValueWithoutNotify(stored);
        slider->onValueChanged.AddListener(this, &TweakableFloat::Apply);
    }
    if (label) label->text = nameParam;
    Apply(stored);
}

void TweakableFloat::Apply(float v) {
    FloatValue.SetValue(v);
    // The label is cut to three decimals, 1.2345 showing as 1.234, while the full value is
    // published and stored.
    if (value) value->text = engine::text::ToString(std::floor(v * 1000.0f) / 1000.0f);
    engine::Prefs::SetFloat("pp" + nameParam, v);
    engine::Prefs::Save();
}

void BottleTweaks::RegisterMethods(engine::MethodTable& m) {
    m.Add("Show", &BottleTweaks::Show);
    m.Add("Hide", &BottleTweaks::Hide);
}

void BottleTweaks::Awake() {
    if (rootView) rootView->SetActive(false);
}

void BottleTweaks::Start() {
    if (gravity)
        gravity->FloatValue.Subscribe(this, [this](float v) {
            if (bottle) bottle->gravity = v;
        });
    if (horizontalSpeed) horizontalSpeed->FloatValue.Subscribe(this, [this](float) { UpdateKick(); });
    if (verticalSpeed) verticalSpeed->FloatValue.Subscribe(this, [this](float) { UpdateKick(); });
    if (speedFlip)
        speedFlip->FloatValue.Subscribe(this, [this](float v) {
            if (bottle) bottle->SetSpeedKoeff(v);
        });
    if (overshootKoeff)
        overshootKoeff->FloatValue.Subscribe(this, [this](float v) {
            if (bottle) bottle->SetOvershootKoeff(v);
        });
}

void BottleTweaks::UpdateKick() {
    if (bottle && horizontalSpeed && verticalSpeed)
        bottle->firstKickVector = {horizontalSpeed->FloatValue.value(), verticalSpeed->FloatValue.value(), 0};
}

void BottleTweaks::Show() {
    if (rootView) rootView->SetActive(true);
    if (!bottle) return;
    // With power 1 the slider values are the first kick's velocity itself. Gravity and kick go
    // from the sliders to the bottle, whereas overshoot and flip speed are read from the bottle
    // into their sliders.
    bottle->firstKickPower = 1;
    if (gravity) bottle->gravity = gravity->FloatValue.value();
    UpdateKick();
    if (overshootKoeff && overshootKoeff->slider)
        overshootKoeff->slider->SetValue(bottle->overshootTimeKoeff);
    if (speedFlip && speedFlip->slider) speedFlip->slider->SetValue(bottle->speedKoeff);
}

void BottleTweaks::Hide() {
    if (rootView) rootView->SetActive(false);
}

void RigidBodyInfoUI::Update() {
    if (!label || !body) return;
    // Same clockwise reading as NormBodyAngle: a z of 90 is shown as 270.
    float z = -body->rotation().EulerAngles().z;
    z = std::fmod(z, 360.0f);
    if (z < 0) z += 360.0f;
    label->text = "avZ:" + engine::text::ToString(body->angularVelocity().z) +
                  "\nnaZ:" + engine::text::ToString(z) + "\nvY:" + engine::text::ToString(body->velocity().y);
}

}  // namespace Bootle
