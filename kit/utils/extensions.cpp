/*
 * Free helpers for text, time spans, transforms, textures, audio, timed callbacks, vectors and
 * debug drawing, with no state kept between calls. Timed callbacks run as routines started on the
 * component passed in. Several short overloads just convert or fill in arguments and forward to a
 * fuller one, so a change in behaviour belongs in the fuller one. The world-point conversions need
 * a main camera to exist.
 */
#include "kit/utils/extensions.h"

#include <cmath>

#include "engine/core/render/gizmos.h"

namespace kit::Extensions {

bool NextBool(engine::SubtractiveRandom& random) {
    return random.Next(100) >= 50;
}

std::string SetColor(std::string_view value, std::string_view color) {
    return "<color=" + std::string(color) + ">" + std::string(value) + "</color>";
}

std::string ColorRed(std::string_view value) {
    return SetColor(value, "red");
}

std::string ToRoman(int number) {
    // 3999 is the last number that standard numerals can write, as 4000 would need four Ms.
    if (number < 0 || number > 3999) return "0";
    static constexpr std::pair<int, const char*> kNumerals[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"},
    };
    std::string out;
    for (const auto& [value, text] : kNumerals) {
        // Taking the largest value that still fits works because the table runs downwards and
        // holds the subtractive pairs: 1994 gives M, CM, XC, IV, so "MCMXCIV".
        while (number >= value) {
            out += text;
            number -= value;
        }
    }
    return out;
}

// Positive while dt lies ahead; GetTimeFromNow has the opposite sign and suits past dates.
engine::TimeSpan GetTimeToNow(const engine::DateTime& dt) {
    return dt - engine::Clock::Now();
}

engine::TimeSpan GetTimeFromNow(const engine::DateTime& dt) {
    return engine::Clock::Now() - dt;
}

int64_t GetUnixMillisecond(const engine::DateTime&) {
    return engine::Clock::UtcNowMs();
}

// Each part loses its fraction before it is weighted: (1.9, 30, 15.7) gives 3600 + 1800 + 15 =
// 5415.
double ToSecondsFrom_HourMinutesSeconds(engine::Vec3 v) {
    return static_cast<double>(static_cast<int>(v.x)) * 3600.0 +
           static_cast<double>(static_cast<int>(v.y)) * 60.0 + static_cast<double>(static_cast<int>(v.z));
}

void DestroyChildren(engine::GameObject& go) {
    // Works on a copy, since destroying a child at once changes the live list; the last child goes
    // first.
    const std::vector<engine::Transform*> children = go.transform()->children();
    for (size_t i = children.size(); i-- > 0;) engine::DestroyImmediate(children[i]->gameObject());
}

void SetParentAndResetPosition(engine::GameObject& go, engine::Transform* parent) {
    go.transform()->SetParent(parent, false);
    // Scale and position are relative to the parent, so they are reset after the parenting.
    // Rotation is not reset.
    go.transform()->SetLocalScale(engine::Vec3::One());
    go.transform()->SetLocalPosition(engine::Vec3::Zero());
}

void SetParentAndResetPosition(engine::GameObject& go, engine::GameObject* parent) {
    SetParentAndResetPosition(go, parent ? parent->transform() : nullptr);
}

void SetAndFitTexture(engine::RawImage* image, std::shared_ptr<engine::Texture> texture, bool keepHeight) {
    if (!image) return;
    engine::RectTransform* rect = image->rectTransform();
    // Read before SetNativeSize, which overwrites it.
    const engine::Vec2 size = rect->sizeDelta();
    image->texture = texture;
    image->SetNativeSize();
    // Also keeps the divisions below from a zero side; the image then stays as SetNativeSize left
    // it.
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
    const float tw = static_cast<float>(texture->width());
    const float th = static_cast<float>(texture->height());
    // The kept side comes from the old size, the other from the texture's proportions. For an old
    // size of 200 by 100 and a 400 by 100 texture, keeping the height gives 400 by 100, keeping
    // the width 200 by 50.
    if (keepHeight)
        rect->SetSizeDelta(engine::Vec2(size.y * tw / th, size.y));
    else
        rect->SetSizeDelta(engine::Vec2(size.x, size.x * th / tw));
}

void EnableAudio(engine::AudioMixer& audioMixer, std::string_view audioName, bool storedBoolValue) {
    // The value is in decibels, so "on" is 0, which leaves the level unchanged.
    audioMixer.SetFloat(audioName, storedBoolValue ? 0.0f : engine::AudioMixer::kSilentDb);
}

// ---- timed callbacks ----

engine::RoutineHandle Invoke(engine::Component& mb, float delay, std::function<void()> action) {
    return mb.StartRoutine(detail::WaitThen(engine::WaitForSeconds{delay}, std::move(action)));
}

// Reports a value each frame until the time is over, then the exact end, which frame lengths would
// otherwise miss. From 0 to 10 over 1 second, a frame at 0.25 seconds reports 2.5. A negative time
// skips the loop and reports just the end. The action is held by value because the routine
// outlives the call that started it.
engine::Routine detail::TweenRoutine(float time, float start, float end, std::function<void(float)> action,
                                     float delay) {
    if (delay > 0.0f) co_await engine::WaitForSeconds{delay};
    const float begin = engine::Time::time();
    for (float passed = 0.0f; time >= passed; passed = engine::Time::time() - begin) {
        // A zero-length tween reports its start once, then its end.
        action(engine::mathf::Lerp(start, end, time > 0.0f ? passed / time : 0.0f));
        co_await engine::NextFrame{};
    }
    action(end);
}

engine::RoutineHandle Tween(engine::Component& mb, float time, float start, float end,
                            std::function<void(float)> action, float delay) {
    return mb.StartRoutine(detail::TweenRoutine(time, start, end, std::move(action), delay));
}

engine::RoutineHandle Tween(engine::Component& mb, float time, int start, int end,
                            std::function<void(float)> action, float delay) {
    return Tween(mb, time, static_cast<float>(start), static_cast<float>(end), std::move(action), delay);
}

// ---- vectors and debug drawing ----

std::vector<engine::Vec2> ToVector2Array(const std::vector<engine::Vec3>& array) {
    std::vector<engine::Vec2> out;
    out.reserve(array.size());
    for (const auto& v : array) out.push_back(ToVector2(v));
    return out;
}

std::vector<engine::Vec3> ToVector3Array(const std::vector<engine::Vec2>& array) {
    std::vector<engine::Vec3> out;
    out.reserve(array.size());
    for (const auto& v : array) out.push_back(ToVector3(v));
    return out;
}

engine::Vec2 ToWorldPoint(engine::Vec2 screenPoint) {
    return ToVector2(engine::Camera::main()->ScreenToWorldPoint(ToVector3(screenPoint)));
}

engine::Vec3 ToWorldPoint(engine::Vec3 screenPoint) {
    engine::Vec3 w = engine::Camera::main()->ScreenToWorldPoint(screenPoint);
    // The input's z still takes part in the conversion; the result alone is flattened to z = 0.
    return {w.x, w.y, 0.0f};
}

int DebugCircleSegments(float radius) {
    // About 100 segments per unit of radius, so 0.1 gives 10 and 0.005 gives 0.
    return static_cast<int>(radius * 20.0f / 0.2f);
}

void DrawVector2(engine::Vec2 point, float radius, engine::Color color, float duration) {
    const int n = DebugCircleSegments(radius);
    // A zero, negative or tiny radius draws nothing, and the step below is not divided by zero.
    if (n <= 0) return;
    const float step = 2.0f * engine::mathf::kPi / static_cast<float>(n);
    engine::Vec3 centre = ToVector3(point);
    engine::Vec3 prev = centre + engine::Vec3(radius, 0.0f, 0.0f);
    // Starts at angle 0 and runs up to n inclusive, so the last line comes back to the first point
    // and closes the circle.
    for (int i = 1; i <= n; ++i) {
        const float a = step * static_cast<float>(i);
        engine::Vec3 next = centre + engine::Vec3(std::cos(a) * radius, std::sin(a) * radius, 0.0f);
        engine::DebugDraw::Line(prev, next, color, duration);
        prev = next;
    }
}

void DrawVector2(engine::Vec2 point, engine::Color color) {
    DrawVector2(point, 0.1f, color, 0.0f);
}

void DrawVector3(engine::Vec3 point, float radius, engine::Color color, float duration) {
    // The circle lies in the xy plane; the point's z plays no part.
    DrawVector2(ToVector2(point), radius, color, duration);
}

void DrawVector3(engine::Vec3 point, engine::Color color) {
    DrawVector2(ToVector2(point), 0.1f, color, 0.0f);
}

}  // namespace kit::Extensions
