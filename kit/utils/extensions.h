// The kit's helpers: random picks, text, time, objects and UI, timed callbacks and tweens as
// routines of a component, vectors and debug circles.
//
// Random picks use the engine's generator unless a seeded SubtractiveRandom is passed; integer
// ranges exclude their upper end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/core/core.h"
#include "engine/core/render/texture.h"
#include "engine/ui/ui.h"

namespace kit::Extensions {

// ---- random picks ----

template <class T>
const T& GetRandomElement(const std::vector<T>& list) {
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}
template <class T>
const T& GetRandomElement(const std::vector<T>& list, engine::SubtractiveRandom& random) {
    return list[static_cast<size_t>(random.Next(0, static_cast<int>(list.size())))];
}
template <class T, size_t N>
const T& GetRandomElement(const std::array<T, N>& array) {
    return array[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(N)))];
}
template <class T, size_t N>
const T& GetRandomElement(const std::array<T, N>& array, engine::SubtractiveRandom& random) {
    return array[static_cast<size_t>(random.Next(0, static_cast<int>(N)))];
}
// The entry at a uniformly random position of the map's order.
template <class Map>
requires requires(const Map& m) {
    m.begin()->second;
}
const typename Map::value_type& GetRandomElement(const Map& map) {
    auto it = map.begin();
    std::advance(it, engine::Random::Range(0, static_cast<int>(map.size())));
    return *it;
}

// The next integer below 100 is at least 50.
bool NextBool(engine::SubtractiveRandom& random);

// Sattolo's shuffle: every element leaves its place (a single cycle), so two elements always swap.
template <class T>
void Shuffle(std::vector<T>& list) {
    for (int n = static_cast<int>(list.size()) - 1; n > 0; --n) {
        int k = engine::Random::Range(0, n);
        std::swap(list[static_cast<size_t>(n)], list[static_cast<size_t>(k)]);
    }
}

template <class T>
void Swap(std::vector<T>& list, size_t i, size_t j) {
    std::swap(list[i], list[j]);
}

// ---- text and time ----

// The member named `value`, ignoring case; std::invalid_argument when there is none. The
// enumeration lists its names in engine::EnumNames.
template <class T>
T ToEnum(std::string_view value) {
    const auto& names = engine::EnumNames<T>::names;
    for (size_t i = 0; i < names.size(); ++i) {
        if (engine::text::EqualsIgnoreCase(names[i], value)) return static_cast<T>(i);
    }
    throw std::invalid_argument("No member named '" + std::string(value) + "'");
}

std::string SetColor(std::string_view value, std::string_view color);
std::string ColorRed(std::string_view value);
// Subtractive pairs (CM, CD, XC, XL, IX, IV); "" for 0; "0" below 0 or above 3999.
std::string ToRoman(int number);

engine::TimeSpan GetTimeToNow(const engine::DateTime& dt);
engine::TimeSpan GetTimeFromNow(const engine::DateTime& dt);
// Now, in whole UTC milliseconds since 1970; the argument is not used.
int64_t GetUnixMillisecond(const engine::DateTime& dt);
// The whole parts of x, y, z as hours, minutes and seconds.
double ToSecondsFrom_HourMinutesSeconds(engine::Vec3 v);

// ---- objects and UI ----

// A copy of the template under `go` at local scale 1, position 0 and no rotation.
template <class T>
T* AddContentElement(engine::GameObject& go, const engine::GameObject& templ) {
    engine::GameObject* copy = engine::Instantiate(&templ);
    T* c = copy->GetComponent<T>();
    copy->transform()->SetParent(go.transform(), false);
    copy->transform()->SetLocalScale(engine::Vec3::One());
    copy->transform()->SetLocalPosition(engine::Vec3::Zero());
    copy->transform()->SetLocalRotation(engine::Quat::Identity());
    return c;
}

// Every child at once, last first.
void DestroyChildren(engine::GameObject& go);
// Local scale 1 and position 0 under the parent; the rotation is left as it is.
void SetParentAndResetPosition(engine::GameObject& go, engine::Transform* parent);
void SetParentAndResetPosition(engine::GameObject& go, engine::GameObject* parent);
// Sets the texture and its native size, then fits it to the image's former height (keepHeight)
// or width, keeping the texture's aspect.
void SetAndFitTexture(engine::RawImage* image, std::shared_ptr<engine::Texture> texture, bool keepHeight);

template <class... Args>
void AddListenerSafe(engine::SceneEvent<Args...>& event, std::function<void(Args...)> action) {
    if (action) event.AddListener(std::move(action));
}

// Sets an exposed mixer parameter to 0 dB (on) or -80 dB (off).
void EnableAudio(engine::AudioMixer& audioMixer, std::string_view audioName, bool storedBoolValue);

// ---- timed callbacks: routines of the component, gone with it ----

// After `delay` seconds of game time.
engine::RoutineHandle Invoke(engine::Component& mb, float delay, std::function<void()> action);

namespace detail {
template <class Wait>
engine::Routine WaitThen(Wait instruction, std::function<void()> action) {
    co_await std::move(instruction);
    action();
}
engine::Routine TweenRoutine(float time, float start, float end, std::function<void(float)> action,
                             float delay);
}  // namespace detail

// After any wait the routines understand (NextFrame, WaitForSeconds, WaitUntil, a routine handle...).
template <class Wait>
requires(!std::is_arithmetic_v<Wait>) engine::RoutineHandle
    Invoke(engine::Component& mb, Wait instruction, std::function<void()> action) {
    return mb.StartRoutine(detail::WaitThen(std::move(instruction), std::move(action)));
}

// Calls `action` every frame with the value from `start` to `end` over `time` seconds of game
// time (after `delay`), then once with `end` exactly.
engine::RoutineHandle Tween(engine::Component& mb, float time, float start, float end,
                            std::function<void(float)> action, float delay = 0.0f);
engine::RoutineHandle Tween(engine::Component& mb, float time, int start, int end,
                            std::function<void(float)> action, float delay = 0.0f);

// ---- vectors and debug drawing ----

inline engine::Vec2 ToVector2(engine::Vec3 v) {
    return {v.x, v.y};
}
inline engine::Vec3 ToVector3(engine::Vec2 v) {
    return {v.x, v.y, 0.0f};
}
std::vector<engine::Vec2> ToVector2Array(const std::vector<engine::Vec3>& array);
std::vector<engine::Vec3> ToVector3Array(const std::vector<engine::Vec2>& array);
// Through the main camera.
engine::Vec2 ToWorldPoint(engine::Vec2 screenPoint);
engine::Vec3 ToWorldPoint(engine::Vec3 screenPoint);

// A debug circle in the xy plane around the point, of radius x 100 segments.
void DrawVector2(engine::Vec2 point, float radius, engine::Color color = engine::Color::White(),
                 float duration = 0.0f);
void DrawVector2(engine::Vec2 point, engine::Color color);
void DrawVector3(engine::Vec3 point, float radius, engine::Color color = engine::Color::White(),
                 float duration = 0.0f);
void DrawVector3(engine::Vec3 point, engine::Color color);
// The segments a debug circle of that radius is drawn with.
int DebugCircleSegments(float radius);

}  // namespace kit::Extensions
