/*
 * Turns the set-up values of a component into one live tween and keeps its handle in tween_.
 * CreateTween finds the component to animate, picks a shortcut by animationType, then adds timing,
 * ease, id and event callbacks before storing the handle. Start builds the tween, and control
 * calls that pass through Ensure build it too when the handle is inactive, so they work before
 * Start and after a kill. Pause and Kill act on the present handle only. Reflect and
 * RegisterMethods expose the fields and calls by name.
 */
#include "engine/tween/tween_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween_modules.h"

namespace engine {

namespace {
// Lists the exceptions, so a kind added to the enum counts as a transform kind until it is
// excluded here. The rect kinds (AnchorPos, SizeDelta, Width) count too: CreateTween gets their
// RectTransform by casting the transform.
bool IsTransformKind(TweenAnimationType t) {
    return t != TweenAnimationType::None && t != TweenAnimationType::Color && t != TweenAnimationType::Fade &&
           t != TweenAnimationType::FillAmount;
}
}  // namespace

// An explicit target wins without a check against the kind; CreateTween finds a mismatch later
// through its casts. For Color and Fade the order decides when an object has several candidates: a
// graphic hides a sprite renderer, and both hide a canvas group or audio source. Gives null when
// nothing fits.
Component* TweenAnimation::ResolveTarget() const {
    if (Component* t = target.Get()) return t;
    GameObject* go = gameObject();
    if (IsTransformKind(animationType)) return go->transform();
    if (animationType == TweenAnimationType::FillAmount) return go->GetComponent<Image>();
    if (auto* g = go->GetComponent<Graphic>()) return g;
    if (auto* s = go->GetComponent<SpriteRenderer>()) return s;
    if (animationType == TweenAnimationType::Fade) {
        if (auto* c = go->GetComponent<CanvasGroup>()) return c;
        if (auto* a = go->GetComponent<AudioSource>()) return a;
    }
    return nullptr;
}

void TweenAnimation::CreateTween() {
    // The old tween must go first, or two tweens would write to the same component. Clearing the
    // handle also means that the early returns below leave it empty.
    tween_.Kill();
    tween_ = {};
    Component* t = ResolveTarget();
    if (!t) {
        Log::Error("TweenAnimation has no target for its kind", this);
        return;
    }
    // A target of another type makes these null. The transform shortcuts then log an error and
    // return an empty handle, which the check after the switch reports as well.
    auto* tr = dynamic_cast<Transform*>(t);
    auto* rt = dynamic_cast<RectTransform*>(t);
    float d = duration;
    // A zero vector means a uniform scale: endValueV3 (0,0,0) with endValueFloat 1.5 gives
    // (1.5,1.5,1.5), while (2,1,1) is used as it stands.
    Vec3 scale = endValueV3 == Vec3() ? Vec3(endValueFloat, endValueFloat, endValueFloat) : endValueV3;
    TweenHandle h;
    switch (animationType) {
        case TweenAnimationType::None:
            return;
        case TweenAnimationType::Move:
            h = tween::Move(tr, endValueV3, d);
            break;
        case TweenAnimationType::LocalMove:
            h = tween::LocalMove(tr, endValueV3, d);
            break;
        case TweenAnimationType::Rotate:
            h = tween::Rotate(tr, endValueV3, d, rotateMode);
            break;
        case TweenAnimationType::LocalRotate:
            h = tween::LocalRotate(tr, endValueV3, d, rotateMode);
            break;
        case TweenAnimationType::Scale:
            h = tween::Scale(tr, scale, d);
            break;
        case TweenAnimationType::PunchPosition:
            h = tween::PunchPosition(tr, endValueV3, d, vibrato, elasticity);
            break;
        case TweenAnimationType::PunchRotation:
            h = tween::PunchRotation(tr, endValueV3, d, vibrato, elasticity);
            break;
        case TweenAnimationType::PunchScale:
            h = tween::PunchScale(tr, endValueV3, d, vibrato, elasticity);
            break;
        case TweenAnimationType::ShakePosition:
            // Shakes take the duration before the strength, the reverse of the punches above.
            h = tween::ShakePosition(tr, d, endValueV3, vibrato, randomness, fadeOut);
            break;
        case TweenAnimationType::ShakeRotation:
            h = tween::ShakeRotation(tr, d, endValueV3, vibrato, randomness, fadeOut);
            break;
        case TweenAnimationType::ShakeScale:
            h = tween::ShakeScale(tr, d, endValueV3, vibrato, randomness, fadeOut);
            break;
        case TweenAnimationType::Color:
            // ResolveTarget does not look for a plain Renderer, so that branch needs an explicit
            // target. It tints material slot 0.
            if (auto* g = dynamic_cast<Graphic*>(t))
                h = tween::ColorTo(g, endValueColor, d);
            else if (auto* s = dynamic_cast<SpriteRenderer*>(t))
                h = tween::ColorTo(s, endValueColor, d);
            else if (auto* r = dynamic_cast<Renderer*>(t))
                h = tween::ColorTo(r, 0, endValueColor, d);
            break;
        case TweenAnimationType::Fade:
            if (auto* g = dynamic_cast<Graphic*>(t))
                h = tween::Fade(g, endValueFloat, d);
            else if (auto* s = dynamic_cast<SpriteRenderer*>(t))
                h = tween::Fade(s, endValueFloat, d);
            else if (auto* c = dynamic_cast<CanvasGroup*>(t))
                h = tween::Fade(c, endValueFloat, d);
            else if (auto* a = dynamic_cast<AudioSource*>(t))
                h = tween::Fade(a, endValueFloat, d);
            break;
        case TweenAnimationType::FillAmount:
            if (auto* img = dynamic_cast<Image*>(t)) h = tween::FillAmount(img, endValueFloat, d);
            break;
        case TweenAnimationType::AnchorPos:
            // The object's transform may be a plain Transform; rt is then null and h stays empty
            // for the error below.
            if (rt) h = tween::AnchorPos(rt, endValueV2, d);
            break;
        case TweenAnimationType::SizeDelta:
            if (rt) h = tween::SizeDelta(rt, endValueV2, d);
            break;
        case TweenAnimationType::Width:
            if (rt) h = tween::Width(rt, endValueFloat, d);
            break;
    }
    // Reached with an empty handle when the kind and the component do not fit together, such as
    // Color on a canvas group.
    if (!h) {
        Log::Error(std::string("TweenAnimation cannot animate ") + t->GetType().fullName + " this way", this);
        return;
    }
    // The callbacks outlive this call, so they hold a Ref and test it before invoking an event on
    // the component.
    Ref<TweenAnimation> self(this);
    h.SetDelay(delay).SetLoops(loops, loopType).SetRelative(isRelative).SetSpeedBased(isSpeedBased);
    h.SetUpdate(ignoreTimeScale).SetAutoKill(autoKill);
    // A curve applies to each kind, but a named ease is skipped for punches and shakes, which set
    // a linear ease themselves because their motion already has its shape. The range test relies
    // on PunchPosition to ShakeScale staying together in the enum.
    if (easeType == Ease::Curve)
        h.SetEase(easeCurve);
    else if (animationType < TweenAnimationType::PunchPosition ||
             animationType > TweenAnimationType::ShakeScale)
        h.SetEase(easeType);
    if (!id.empty()) h.SetId(id);
    h.OnStart([self] {
         if (self) self->onStart.Invoke();
     })
        .OnPlay([self] {
            if (self) self->onPlay.Invoke();
        })
        .OnUpdate([self] {
            if (self) self->onUpdate.Invoke();
        })
        .OnStepComplete([self] {
            if (self) self->onStepComplete.Invoke();
        })
        .OnComplete([self] {
            if (self) self->onComplete.Invoke();
        })
        .OnRewind([self] {
            if (self) self->onRewind.Invoke();
        });
    if (isFrom) h.From(isRelative);
    if (!autoPlay) h.Pause();
    tween_ = h;
}

// The handle may still be empty afterwards if CreateTween failed. A live tween is returned as it
// is, so a changed duration or end value takes effect only when CreateTween runs again.
TweenHandle TweenAnimation::Ensure() {
    if (!tween_.isActive()) CreateTween();
    return tween_;
}

void TweenAnimation::Play() {
    Ensure().Play();
}
// Skips Ensure, because building a tween merely to pause it would serve nothing.
void TweenAnimation::Pause() {
    tween_.Pause();
}
void TweenAnimation::TogglePause() {
    Ensure().TogglePause();
}
void TweenAnimation::PlayForward() {
    Ensure().PlayForward();
}
void TweenAnimation::PlayBackwards() {
    Ensure().PlayBackwards();
}
void TweenAnimation::Restart() {
    Ensure().Restart();
}
void TweenAnimation::Rewind() {
    Ensure().Rewind();
}
void TweenAnimation::Complete() {
    Ensure().Complete();
}
// tween_ keeps the dead handle; the isActive test in Ensure is what makes the next control call
// build a new one.
void TweenAnimation::Kill() {
    tween_.Kill();
}

std::vector<TweenAnimation*> TweenAnimation::GetAll(const GameObject* go) {
    return go ? go->GetComponents<TweenAnimation>() : std::vector<TweenAnimation*>{};
}

// Matches by exact id, and this component is among the candidates. Play goes through Ensure, so a
// match without a tween gets one here.
void TweenAnimation::PlayById(const std::string& tweenId) {
    for (auto* a : GetAll(gameObject()))
        if (a->id == tweenId) a->Play();
}
void TweenAnimation::RestartById(const std::string& tweenId) {
    for (auto* a : GetAll(gameObject()))
        if (a->id == tweenId) a->Restart();
}
void TweenAnimation::RewindById(const std::string& tweenId) {
    for (auto* a : GetAll(gameObject()))
        if (a->id == tweenId) a->Rewind();
}

void TweenAnimation::Start() {
    // A control call may have made the tween before Start; the test keeps it instead of starting
    // over.
    if (!tween_.isActive()) CreateTween();
}

void TweenAnimation::OnDestroy() {
    // The animated component may sit on another object and outlive this one, so its tween has to
    // be ended here.
    tween_.Kill();
}

void TweenAnimation::Reflect(Reflector& r) {
    // The base fields go first. tween_ is left out because it is run-time state, rebuilt from the
    // fields below.
    Component::Reflect(r);
    r("animationType", animationType);
    r("target", target);
    r("id", id);
    r("duration", duration);
    r("delay", delay);
    r("easeType", easeType);
    r("easeCurve", easeCurve);
    r("loops", loops);
    r("loopType", loopType);
    r("isRelative", isRelative);
    r("isFrom", isFrom);
    r("isSpeedBased", isSpeedBased);
    r("ignoreTimeScale", ignoreTimeScale);
    r("autoPlay", autoPlay);
    r("autoKill", autoKill);
    r("rotateMode", rotateMode);
    r("endValueV3", endValueV3);
    r("endValueV2", endValueV2);
    r("endValueFloat", endValueFloat);
    r("endValueColor", endValueColor);
    r("vibrato", vibrato);
    r("elasticity", elasticity);
    r("randomness", randomness);
    r("fadeOut", fadeOut);
    r("onStart", onStart);
    r("onPlay", onPlay);
    r("onUpdate", onUpdate);
    r("onStepComplete", onStepComplete);
    r("onComplete", onComplete);
    r("onRewind", onRewind);
}

void TweenAnimation::RegisterMethods(MethodTable& m) {
    // The names are plain strings, so renaming a method does not rename its entry. GetAll and
    // tween(), which return values, are not listed.
    m.Add("CreateTween", &TweenAnimation::CreateTween);
    m.Add("Play", &TweenAnimation::Play);
    m.Add("Pause", &TweenAnimation::Pause);
    m.Add("TogglePause", &TweenAnimation::TogglePause);
    m.Add("PlayForward", &TweenAnimation::PlayForward);
    m.Add("PlayBackwards", &TweenAnimation::PlayBackwards);
    m.Add("Restart", &TweenAnimation::Restart);
    m.Add("Rewind", &TweenAnimation::Rewind);
    m.Add("Complete", &TweenAnimation::Complete);
    m.Add("Kill", &TweenAnimation::Kill);
    m.Add("PlayById", &TweenAnimation::PlayById);
    m.Add("RestartById", &TweenAnimation::RestartById);
    m.Add("RewindById", &TweenAnimation::RewindById);
}

}  // namespace engine
