// Clip data shared by animator states and the legacy Animation component: a length, events at
// normalised times, curves that drive component fields, and a root-motion velocity.
//
// Times inside a clip are normalised: 0 is the start, 1 the end. A curve's time axis is the same
// normalised time. Curves name their target by child path ("" for the animated object itself),
// component type (full or short name) and field; "Transform" understands "localPosition.x",
// "localScale.y", "localEulerAngles.z" (and whole-vector axes of each), "GameObject" understands
// "active". Other fields are the component's reflected set-up fields; "field.x" reaches a member.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/type_info.h"

namespace engine {

enum class AnimationEventArg { None, Int, Float, String, Object };

// Calls `functionName` on every component of the animated object that has a bindable method of
// that name (see RegisterMethods), with the event's argument.
struct AnimationEvent {
    float time = 0.0f;  // normalised
    std::string functionName;
    AnimationEventArg arg = AnimationEventArg::None;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
    Ref<Object> objectReferenceParameter;

    CallArg Argument() const;
    void Reflect(Reflector& r);
};

struct AnimationCurveBinding {
    std::string path;
    std::string type;
    std::string property;
    AnimationCurve curve;
    void Reflect(Reflector& r);
};

// What loaded data may ask of playback: speeds past this are refused when loading (logged) and
// clamped when playing; clips longer than a day, or not finite, are refused when loading.
inline constexpr float kMaxAnimationSpeed = 1000.0f;
inline constexpr float kMaxClipLength = 86400.0f;
// Events one animator or animation fires in one step at most (a short looping clip played fast).
inline constexpr size_t kMaxEventsPerStep = 256;

// A finite speed within ±kMaxAnimationSpeed (NaN gives 0).
double ClampAnimationSpeed(double speed);

class AnimationClip {
  public:
    std::string name;
    float length = 1.0f;  // seconds at speed 1
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::vector<AnimationCurveBinding> curves;
    // Root motion per second of the clip, in the animated object's local frame.
    Vec3 rootVelocity;
    Vec3 rootAngularVelocity;  // degrees per second

    static std::shared_ptr<AnimationClip> Create(std::string name, float length, bool loop = false);

    AnimationClip& AddEvent(float normalizedTime, std::string functionName);
    AnimationClip& AddEvent(float normalizedTime, std::string functionName, int arg);
    AnimationClip& AddEvent(float normalizedTime, std::string functionName, float arg);
    AnimationClip& AddEvent(float normalizedTime, std::string functionName, std::string arg);
    AnimationClip& AddEvent(float normalizedTime, std::string functionName, const Object* arg);
    AnimationClip& AddCurve(std::string path, std::string type, std::string property, AnimationCurve curve);

    // Registered clips are found by name (for JSON and the legacy component).
    static void Register(const std::shared_ptr<AnimationClip>& clip);
    // A registered clip, else a JSON text resource at that path; null (logged) when neither exists.
    static std::shared_ptr<AnimationClip> Find(std::string_view nameOrPath);

    // The clip's fields without the name: states embed them.
    void ReflectBody(Reflector& r);
    void Reflect(Reflector& r);
    // After loading: a length that is not finite, negative or past kMaxClipLength is refused (the
    // default kept), logged with `source`.
    void Sanitize(std::string_view source);
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

template <>
struct FieldTraits<std::shared_ptr<AnimationClip>> {
    static constexpr bool kHasRefs = false;
    static void ToJson(const std::shared_ptr<AnimationClip>& c, Json& out, const JsonRefContext&);
    static bool FromJson(std::shared_ptr<AnimationClip>& c, const Json& in, const JsonRefContext&);
};

}  // namespace engine
