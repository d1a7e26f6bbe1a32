/*
 * Runs routines on one shared object and holds the rules for the rate-us popup. The static
 * ActionRunner calls start a routine on the instance, wrapping plain callbacks in a small
 * coroutine first. RateUsService splits its decision: ReachedSatisfactionPoint tests a level,
 * RequestRateUs tests the flags and platform, and neither calls the other.
 */
#include "main_game/flow/action_runner.h"

#include "main_game/data/player_data.h"
#include "main_game/ui/canvas_controller.h"

namespace Lumora {

namespace {

// The function is taken by value so that the coroutine keeps its own copy; a reference could
// dangle once the caller returned during the wait.
engine::Routine WaitThen(float delay, std::function<void()> action) {
    co_await engine::WaitForSeconds{delay};
    if (action) action();
}

engine::Routine Until(std::function<bool()> condition) {
    while (condition && !condition()) co_await engine::NextFrame{};
}

}  // namespace

void ActionRunner::WaitAndRun(float delay, std::function<void()> action) {
    Instance()->RunRoutine(WaitThen(delay, std::move(action)));
}

engine::RoutineHandle ActionRunner::Run(engine::Routine routine) {
    return Instance()->RunRoutine(std::move(routine));
}

void ActionRunner::Run(std::function<bool()> condition) {
    Instance()->RunRoutine(Until(std::move(condition)));
}

void ActionRunner::StopSpecificRoutine(engine::RoutineHandle handle) {
    Instance()->StopRoutine(handle);
}

const std::vector<const char*>& GameStats::GetTypes() {
    static const std::vector<const char*> types{play_level,
                                                complete_level,
                                                complete_levels_max_stars,
                                                light_exploding_blocks,
                                                light_yellow_blocks,
                                                light_red_blocks,
                                                die_on_spikes,
                                                light_blocks};
    return types;
}

bool RateUsService::RateUsData::IsSatisfactionPoint(int level) const {
    return std::find(satisfactionLevels.begin(), satisfactionLevels.end(), level) != satisfactionLevels.end();
}

bool RateUsService::RateUsData::IsFirstStasifactionPoint(int level) const {
    return !satisfactionLevels.empty() && satisfactionLevels.front() == level;
}

void RateUsService::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("rateUsData", rateUsData);
}

// Passes only for the level just above the stored index: with unlockedLevelIdx 4 and the default
// list, level 5 passes, while level 25 fails until the index is 24.
bool RateUsService::ReachedSatisfactionPoint(int level) const {
    return level == Data::GameDataBase::PlayerData().unlockedLevelIdx() + 1 &&
           rateUsData.IsSatisfactionPoint(level);
}

void RateUsService::RequestRateUs() {
    if (!ShouldShowRateusPopup || engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer ||
        DidSeePopup)
        return;
    CanvasController::Open(CanvasController::Popups::RateUs);
    // The flag is static, so later calls return early even from another RateUsService.
    DidSeePopup = true;
}

}  // namespace Lumora
