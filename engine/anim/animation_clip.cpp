/*
 * Builds, finds, checks and serialises clip data; nothing here plays it. A clip made with Create
 * and the chained Add calls is put into AnimatorSystem's table by Register, and Find looks there
 * before trying a data asset. Other data refers to a clip by name, so FieldTraits writes the name
 * and turns it back into a clip through Find.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

namespace engine {

// The arg tag alone decides which parameter is sent, whatever the other fields hold. None gives an
// empty CallArg, which picks handlers that take no argument.
CallArg AnimationEvent::Argument() const {
    switch (arg) {
        case AnimationEventArg::Int:
            return intParameter;
        case AnimationEventArg::Float:
            return floatParameter;
        case AnimationEventArg::String:
            return stringParameter;
        case AnimationEventArg::Object:
            return objectReferenceParameter;
        case AnimationEventArg::None:
            break;
    }
    return {};
}

void AnimationEvent::Reflect(Reflector& r) {
    r("time", time);
    r("functionName", functionName);
    r("arg", arg);
    r("intParameter", intParameter);
    r("floatParameter", floatParameter);
    r("stringParameter", stringParameter);
    r("objectReferenceParameter", objectReferenceParameter);
}

void AnimationCurveBinding::Reflect(Reflector& r) {
    r("path", path);
    r("type", type);
    r("property", property);
    r("curve", curve);
}

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string clipName, float clipLength, bool looping) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(clipName);
    c->length = clipLength;
    c->loop = looping;
    return c;
}

// Events stay in the order added, which settles the firing order of events at equal times. The
// overloads below append through this one and then fill in events.back().
AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string functionName) {
    AnimationEvent e;
    e.time = normalizedTime;
    e.functionName = std::move(functionName);
    events.push_back(std::move(e));
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string functionName, int a) {
    AddEvent(normalizedTime, std::move(functionName));
    events.back().arg = AnimationEventArg::Int;
    events.back().intParameter = a;
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string functionName, float a) {
    AddEvent(normalizedTime, std::move(functionName));
    events.back().arg = AnimationEventArg::Float;
    events.back().floatParameter = a;
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string functionName, std::string a) {
    AddEvent(normalizedTime, std::move(functionName));
    events.back().arg = AnimationEventArg::String;
    events.back().stringParameter = std::move(a);
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string functionName, const Object* a) {
    AddEvent(normalizedTime, std::move(functionName));
    events.back().arg = AnimationEventArg::Object;
    // The Ref needs a non-const pointer, so the const is dropped only to store the reference.
    events.back().objectReferenceParameter = Ref<Object>(const_cast<Object*>(a));
    return *this;
}

AnimationClip& AnimationClip::AddCurve(std::string path, std::string type, std::string property,
                                       AnimationCurve curve) {
    curves.push_back({std::move(path), std::move(type), std::move(property), std::move(curve)});
    return *this;
}

void AnimationClip::Register(const std::shared_ptr<AnimationClip>& clip) {
    if (!clip) return;
    // A second clip registered under the same name replaces the first for later lookups; holders
    // of the old pointer keep it.
    AnimatorSystem::Get().clips[clip->name] = clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Find(std::string_view nameOrPath) {
    auto& reg = AnimatorSystem::Get().clips;
    if (auto it = reg.find(std::string(nameOrPath)); it != reg.end()) return it->second;
    if (auto loaded = DataAssets::Load<AnimationClip>(nameOrPath)) {
        // An asset without a name takes its lookup path, so that ToJson later writes something
        // Find can resolve.
        if (loaded->name.empty()) loaded->name = std::string(nameOrPath);
        return loaded;
    }
    Log::Error("No animation clip " + std::string(nameOrPath));
    return nullptr;
}

double ClampAnimationSpeed(double speed) {
    // Tested first because std::clamp would hand NaN back unchanged. Infinity needs no test: it
    // clamps to 1000, as 5000 does.
    if (std::isnan(speed)) return 0.0;
    const double limit = static_cast<double>(kMaxAnimationSpeed);
    return std::clamp(speed, -limit, limit);
}

void AnimationClip::Sanitize(std::string_view source) {
    // Zero passes, since playback applies its own minimum length. NaN, negative lengths and those
    // above 86400 s become 1.
    if (std::isfinite(length) && length >= 0.0f && length <= kMaxClipLength) return;
    Log::Warning(std::string(source) + ": clip length " + text::ToString(length) + " refused; using 1");
    length = 1.0f;
}

// Leaves the name out because a state that embeds a clip has a name of its own; Reflect below adds
// it for standalone clips.
void AnimationClip::ReflectBody(Reflector& r) {
    r("length", length);
    r("loop", loop);
    r("events", events);
    r("curves", curves);
    r("rootVelocity", rootVelocity);
    r("rootAngularVelocity", rootAngularVelocity);
}

void AnimationClip::Reflect(Reflector& r) {
    r("name", name);
    ReflectBody(r);
}

void FieldTraits<std::shared_ptr<AnimationClip>>::ToJson(const std::shared_ptr<AnimationClip>& c, Json& out,
                                                         const JsonRefContext&) {
    if (c)
        out = c->name;
    else
        out = nullptr;
}

bool FieldTraits<std::shared_ptr<AnimationClip>>::FromJson(std::shared_ptr<AnimationClip>& c, const Json& in,
                                                           const JsonRefContext&) {
    // Null is a valid value meaning no clip, while any other non-string is refused and leaves c as
    // it was.
    if (in.is_null()) {
        c.reset();
        return true;
    }
    if (!in.is_string()) return false;
    c = AnimationClip::Find(in.get<std::string>());
    return true;
}

}  // namespace engine
