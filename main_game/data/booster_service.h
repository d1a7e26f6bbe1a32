// The booster service: the one access point to boosters. The feature is switched off by its
// compiled switch, so levels start without boosters; the list of boosters chosen for the next
// level and its hand-over to the player are in place.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "main_game/data/booster_type.h"
#include "main_game/flow/singletons.h"

namespace Lumora {

class BoosterService : public Singletons::SingletonCreate<BoosterService> {
    ENGINE_COMPONENT(BoosterService, "Lumora.BoosterService")

  public:
    std::vector<BoosterType> currentActiveBoosters;

    static bool AreBoostersActive();
    // The boosters chosen for the next level (empty without a service: none were chosen).
    static std::vector<BoosterType> GetCurrentActiveBoosters();
    static void ConsumeCurrentActiveBoostres();
    // Spends one charge and adds the booster to the next level's list; false when none is left.
    static bool PurchaseBooster(BoosterType type);
};

}  // namespace Lumora
