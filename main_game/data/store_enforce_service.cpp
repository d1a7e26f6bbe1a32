/*
 * Times a one-off event from two preferences: the moment of the first start and a flag that the
 * shop was shown. Awake records the moment, IsConditionMet compares it with the clock, and
 * SetStoreShown ends the cycle, after which neither recording nor the condition goes ahead.
 */
#include "main_game/data/store_enforce_service.h"

#include <cstdint>

namespace Lumora {

namespace {
constexpr uint64_t kLocalFlag = 0x8000000000000000ull;
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
int64_t OffsetTicks() {
    return static_cast<int64_t>(engine::Clock::UtcOffsetMinutes()) * 60 * engine::DateTime::kTicksPerSecond;
}
}  // namespace

void StoreEnforceService::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("elapsedTimeNeeded", elapsedTimeNeeded);
    r("firstStartTime", firstStartTime);
    r("isStoreShown", isStoreShown);
}

void StoreEnforceService::Awake() {
    SingletonCreate::Awake();
    // Only the registered instance may record the start, so a duplicate component stops here.
    if (instance.Get() != this) return;
    AnnounceFirstStart();
}

// Storing UTC keeps the moment independent of the time zone; parsing adds the offset in force at
// that time. The flag is the sign bit, so the text is a negative number.
std::string StoreEnforceService::ToBinaryText(const engine::DateTime& local) {
    uint64_t utc = static_cast<uint64_t>(local.ticks - OffsetTicks()) & kTicksMask;
    return std::to_string(static_cast<int64_t>(utc | kLocalFlag));
}

bool StoreEnforceService::TryParseBinaryText(const std::string& text, engine::DateTime& local) {
    int64_t value = 0;
    if (!engine::text::TryParseInt64(text, value)) return false;
    auto bits = static_cast<uint64_t>(value);
    auto ticks = static_cast<int64_t>(bits & kTicksMask);
    local = {(bits & kLocalFlag) ? ticks + OffsetTicks() : ticks, true};
    return true;
}

void StoreEnforceService::AnnounceFirstStart() {
    if (engine::Prefs::GetInt(isStoreShown, 0) == 1 || !engine::Prefs::GetString(firstStartTime, "").empty())
        return;
    engine::Prefs::SetString(firstStartTime, ToBinaryText(engine::Clock::Now()));
}

bool StoreEnforceService::IsConditionMet() const {
    if (engine::Prefs::GetInt(isStoreShown, 0) != 0) return false;
    engine::DateTime first;
    if (!TryParseBinaryText(engine::Prefs::GetString(firstStartTime, ""), first)) {
        // Nothing announced (or a damaged value): the wait has not begun.
        return false;
    }
    // Integer division drops the started minute: 119 seconds count as 1, so a needed time of 1.5
    // is met only at 2 full minutes.
    int64_t minutes = (engine::Clock::Now() - first).ticks / (engine::DateTime::kTicksPerSecond * 60);
    return elapsedTimeNeeded <= static_cast<float>(minutes);
}

void StoreEnforceService::SetStoreShown() {
    engine::Prefs::SetInt(isStoreShown, 1);
}

}  // namespace Lumora
