// Delayed actions and waiting routines on an object of their own, for static code and for objects
// that may be switched off.
#pragma once

#include <functional>

#include "engine/core/core.h"
#include "main_game/flow/singletons.h"

namespace Lumora {

class ActionRunner : public Singletons::SingletonCreate<ActionRunner> {
    ENGINE_COMPONENT(ActionRunner, "Lumora.ActionRunner")

  public:
    // Waits `delay` seconds of game time, then calls `action` once.
    static void WaitAndRun(float delay, std::function<void()> action);
    static engine::RoutineHandle Run(engine::Routine routine);
    engine::RoutineHandle RunRoutine(engine::Routine routine) { return StartRoutine(std::move(routine)); }
    // Calls `condition` once per frame, the first time at once, until it answers true.
    static void Run(std::function<bool()> condition);
    static void StopSpecificRoutine(engine::RoutineHandle handle);
};

// The game's statistic names (the running game records none of them).
struct GameStats {
    static constexpr const char* play_level = "play_level";
    static constexpr const char* complete_level = "complete_level";
    static constexpr const char* complete_levels_max_stars = "complete_levels_max_stars";
    static constexpr const char* light_exploding_blocks = "light_exploding_blocks";
    static constexpr const char* light_yellow_blocks = "light_yellow_blocks";
    static constexpr const char* light_red_blocks = "light_red_blocks";
    static constexpr const char* unlock_skin = "unlock_skin";
    static constexpr const char* die_on_spikes = "die_on_spikes";
    static constexpr const char* light_blocks = "light_blocks";
    static const std::vector<const char*>& GetTypes();
};

// Whether the game's own rate-us popup may open; only the win path touches it.
class RateUsService : public engine::Component {
    ENGINE_COMPONENT(RateUsService, "Lumora.RateUsService")

  public:
    struct RateUsData {
        std::vector<int> satisfactionLevels{5, 25, 55, 85, 105, 135, 165, 195, 225, 255};
        bool IsSatisfactionPoint(int level) const;
        bool IsFirstStasifactionPoint(int level) const;
        void Reflect(engine::Reflector& r) { r("satisfactionLevels", satisfactionLevels); }
    };

    static inline bool DidSeePopup = false;
    static inline bool ShouldShowRateusPopup = false;
    static inline engine::Ref<RateUsService> Instance;
    RateUsData rateUsData;

    void Reflect(engine::Reflector& r) override;
    bool WillShowRateUsPopup(int) const { return true; }
    bool ReachedSatisfactionPoint(int level) const;
    void RequestRateUs();

  protected:
    void Awake() override { Instance = this; }
};

}  // namespace Lumora
