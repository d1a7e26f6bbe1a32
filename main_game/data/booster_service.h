// The booster service: the one access point to boosters. The feature is switched off by its
// compiled switch, so levels start without boosters; the list of boosters chosen for the next
// level and its hand-over to the player are in place.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "main_game/data/booster_type.h"
#include "main_game/data/boosters_configuration.h"
#include "main_game/flow/singletons.h"

namespace Lumora {

class BoosterService : public Singletons::SingletonCreate<BoosterService> {
    ENGINE_COMPONENT(BoosterService, "Lumora.BoosterService")

  public:
    std::vector<BoosterType> currentActiveBoosters;
    // Set on the scene's service; without one the asset "BoostersConfiguration" serves.
    std::shared_ptr<Data::BoostersConfiguration> boosterConfig;

    static bool AreBoostersActive();
    static const Data::BoostersConfiguration* Config();

    // ---- unlocking (levels are 0-based) ----
    static int GetBoosterUnlockLevel(BoosterType type);
    // A kind without a configuration entry counts as reached at every level.
    static bool IsLevelReachedForBooster(BoosterType type, int level);
    static bool IsBoosterUnlockLevel(BoosterType type, int level);
    static bool ShouldShowBoosterUnlockedPopup(int level);
    // The first configured booster due at the level; MagicHat when none is.
    static BoosterType GetCurrentUnlockedBooster(int level);
    static bool IsBoosterUnlocked(BoosterType type);
    static std::string GetBoosterNameByType(BoosterType type);
    static std::string GetBoosterDescriptionByType(BoosterType type);
    static void UnlockBooster(BoosterType type);
    // The unlock grant: one mandatory charge and the rest of the initial charges as regular ones.
    static void GrantUnlockCharges(BoosterType type);
    static bool ShouldShowBoosterPopup();

    // ---- charges (the record's operations) ----
    static void AddMandatoryBoosterCharges(BoosterType type, int n);
    static void AddRegularBoosterCharges(BoosterType type, int n);
    static int GetTotalBoosterAmmount(BoosterType type);
    static int GetMandatoryBoosterAmmount(BoosterType type);
    static int GetRegularBoosterAmmount(BoosterType type);
    static bool ConsumeBooster(BoosterType type, int amount);
    // Reset tools no flow calls: each acts on the given booster only (once per kind).
    static void LockAllBoosters(BoosterType type);
    static void RemoveAllBoosters(BoosterType type);
    // The boosters chosen for the next level (empty without a service: none were chosen).
    static std::vector<BoosterType> GetCurrentActiveBoosters();
    static void ConsumeCurrentActiveBoostres();
    // Spends one charge and adds the booster to the next level's list; false when none is left.
    static bool PurchaseBooster(BoosterType type);
};

}  // namespace Lumora
