/*
 * Holds the boosters picked for the next level and pays for each one from the player record.
 */
#include "main_game/data/booster_service.h"

#include "main_game/data/player_data.h"
#include "main_game/flow/ab_test_config.h"

namespace Lumora {

bool BoosterService::AreBoostersActive() {
    return Game::BoosterABTestConfig::AreBoostersActive;
}

std::vector<BoosterType> BoosterService::GetCurrentActiveBoosters() {
    BoosterService* s = Existing();
    return s ? s->currentActiveBoosters : std::vector<BoosterType>{};
}

void BoosterService::ConsumeCurrentActiveBoostres() {
    if (BoosterService* s = Existing()) s->currentActiveBoosters = {};
}

bool BoosterService::PurchaseBooster(BoosterType type) {
    // Paying comes first, so a refused charge leaves the list unchanged. Buying the same kind
    // twice lists it twice.
    if (!Data::GameDataBase::PlayerData().ConsumeBooster(type, 1)) return false;
    Instance()->currentActiveBoosters.push_back(type);
    return true;
}

}  // namespace Lumora
