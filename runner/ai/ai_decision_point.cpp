/*
 * Tells a waiting racer whether it may leave, by comparing the stage's animation time with a list
 * of time windows. The nearest window is picked, shifted by the racer's run blend and reduced to a
 * centre, a half width and a distance. The two IsCurrentTimeProper overloads judge that result:
 * one by a power draw and an optional deliberate miss, the other by a chance per frame.
 */
#include "runner/ai/ai_decision_point.h"

#include <cmath>

#include "engine/physics3d/physics3d.h"
#include "runner/data/remote_config_defaults.h"
#include "runner/match/game_play_manager.h"
#include "runner/track/stage_script.h"

namespace runner::AI {

using RC = RemoteConfigDefaults;

void AiDecisionPoint::Awake() {
    _stage = GetComponentInParent<StageScript>();
    if (auto* box = GetComponent<engine::BoxCollider>()) Length = box->size().z;
}

int AiDecisionPoint::GetClosestTimeIntervalIndex() const {
    return GetClosestTimeIntervalIndex(_stage ? _stage->GetCurrentAnimTime() : -2.0f);
}

int AiDecisionPoint::GetClosestTimeIntervalIndex(float t) const {
    int best = -1;
    float bestGap = kMaxGap;
    for (size_t i = 0; i < properTimeIntervalToMove.size(); ++i) {
        const engine::Vec2 w = properTimeIntervalToMove[i];
        // A window that contains t wins at once. Otherwise the smallest gap below kMaxGap does:
        // for windows 1 to 2 and 4 to 5, t = 2.5 has gaps 0.5 and 1.5 and gives index 0.
        if (w.x <= t && t <= w.y) return static_cast<int>(i);
        const float gap = t < w.x ? w.x - t : t - w.y;
        if (gap < bestGap) {
            bestGap = gap;
            best = static_cast<int>(i);
        }
    }
    return best;
}

AiDecisionPoint::Window AiDecisionPoint::ShiftedWindow(float characterForwardSpeed) const {
    const float t = _stage ? _stage->GetCurrentAnimTime() : -2.0f;
    const int index = GetClosestTimeIntervalIndex(t);
    Window w;
    if (index < 0) return w;
    const engine::Vec2 raw = properTimeIntervalToMove[static_cast<size_t>(index)];
    // Both ends move by the same amount, so the width stays. The window was chosen by its
    // unshifted times.
    const float x = raw.x + kForwardShift * characterForwardSpeed;
    const float y = raw.y + kForwardShift * characterForwardSpeed;
    w.centre = (x + y) / 2.0f;
    w.half = (y - x) / 2.0f;
    w.distance = std::abs(t - w.centre);
    w.any = true;
    return w;
}

bool AiDecisionPoint::IsCurrentTimeProper(float characterForwardSpeed, bool makeMistake,
                                          bool instantly) const {
    const Window w = ShiftedWindow(characterForwardSpeed);
    const float power = static_cast<float>(GamePlayManager::AiPower());
    const float q = RC::MathpowerOfAiPower;
    const float top = std::pow(100.0f, q);
    const float r = engine::Random::Range(0.0f, top);
    // A point without windows holds nobody.
    if (!w.any) return true;
    if (instantly) return w.distance < w.half;
    // Drawn anew on each call, so weaker racers hesitate longer. With q = 1 and power 30, draws
    // below 2 + 30 out of 100 pass.
    if (!(r < top / 50.0f + std::pow(power, q))) return false;
    if (!makeMistake) return w.distance < w.half * (0.9f + 0.1f * power / 100.0f);
    const float g = 0.35f * (1.0f - power / 100.0f) + 0.1f;
    // A mistake means leaving just outside the window. At power 50, g is 0.275, so a half width of
    // 1 accepts distances between 1.0825 and 1.275.
    return w.half + 0.3f * g < w.distance && w.distance < w.half + g;
}

bool AiDecisionPoint::IsCurrentTimeProper(float characterForwardSpeed, bool instantly,
                                          float mistakeRate) const {
    const Window w = ShiftedWindow(characterForwardSpeed);
    if (!w.any) return true;
    if (instantly) return w.distance < w.half;
    const float m = (1.0f + mistakeRate) * w.half;
    if (!(m > 0.0f)) return false;
    // The chance is highest at the centre and reaches zero at distance m. Scaling by frame time
    // keeps the wait about equal at different frame rates.
    return engine::Random::Value() < (1.0f - w.distance / m) * engine::Time::deltaTime() / m;
}

void AiDecisionPoint::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("properTimeIntervalToMove", properTimeIntervalToMove);
    r("actorCanWaitHere", actorCanWaitHere);
    r("actorCanMakeComboHere", actorCanMakeComboHere);
}

}  // namespace runner::AI
