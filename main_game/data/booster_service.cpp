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
    if (!Data::GameDataBase::PlayerData().ConsumeBooster(type, 1)) return false;
    Instance()->currentActiveBoosters.push_back(type);
    return true;
}

const Data::BoostersConfiguration* BoosterService::Config() {
    BoosterService* s = Existing();
    if (s && s->boosterConfig) return s->boosterConfig.get();
    return Data::BoostersConfiguration::Instance();
}

int BoosterService::GetBoosterUnlockLevel(BoosterType type) {
    const Data::BoostersConfiguration* c = Config();
    return c ? c->GetBoosterUnlockLevel(type) : -1;
}

bool BoosterService::IsLevelReachedForBooster(BoosterType type, int level) {
    return level >= GetBoosterUnlockLevel(type);
}

bool BoosterService::IsBoosterUnlockLevel(BoosterType type, int level) {
    return !IsBoosterUnlocked(type) && IsLevelReachedForBooster(type, level);
}

bool BoosterService::ShouldShowBoosterUnlockedPopup(int level) {
    const Data::BoostersConfiguration* c = Config();
    if (!c) return false;
    for (const auto& b : c->boosters)
        if (IsBoosterUnlockLevel(b.boosterType, level)) return true;
    return false;
}

BoosterType BoosterService::GetCurrentUnlockedBooster(int level) {
    if (const Data::BoostersConfiguration* c = Config()) {
        for (const auto& b : c->boosters)
            if (IsBoosterUnlockLevel(b.boosterType, level)) return b.boosterType;
    }
    return BoosterType::MagicHat;
}

bool BoosterService::IsBoosterUnlocked(BoosterType type) {
    return Data::GameDataBase::PlayerData().IsBoosterUnlocked(type);
}

std::string BoosterService::GetBoosterNameByType(BoosterType type) {
    const Data::BoostersConfiguration* c = Config();
    const Data::BoosterConfiguration* b = c ? c->GetSpecificBoosterConfigByType(type) : nullptr;
    return b ? b->BoosterName : std::string();
}

std::string BoosterService::GetBoosterDescriptionByType(BoosterType type) {
    const Data::BoostersConfiguration* c = Config();
    const Data::BoosterConfiguration* b = c ? c->GetSpecificBoosterConfigByType(type) : nullptr;
    return b ? b->BoosterDescription : std::string();
}

void BoosterService::UnlockBooster(BoosterType type) {
    Data::GameDataBase::PlayerData().SetBoosterUnlock(type, true);
}

void BoosterService::GrantUnlockCharges(BoosterType type) {
    const Data::BoostersConfiguration* c = Config();
    const int initial = c ? c->initialBoosterUnlockCharges : 3;
    UnlockBooster(type);
    AddMandatoryBoosterCharges(type, 1);
    AddRegularBoosterCharges(type, initial - 1);
}

bool BoosterService::ShouldShowBoosterPopup() {
    for (BoosterType t : {BoosterType::MagicHat, BoosterType::SpringShoes, BoosterType::MetalBoots})
        if (IsBoosterUnlocked(t)) return true;
    return false;
}

void BoosterService::AddMandatoryBoosterCharges(BoosterType type, int n) {
    Data::GameDataBase::PlayerData().AddMandatoryBoosterCharges(type, n);
}
void BoosterService::AddRegularBoosterCharges(BoosterType type, int n) {
    Data::GameDataBase::PlayerData().AddRegularBoosterCharges(type, n);
}
int BoosterService::GetTotalBoosterAmmount(BoosterType type) {
    return Data::GameDataBase::PlayerData().GetTotalBoosterAmmount(type);
}
int BoosterService::GetMandatoryBoosterAmmount(BoosterType type) {
    return Data::GameDataBase::PlayerData().GetMandatoryBoosterAmmount(type);
}
int BoosterService::GetRegularBoosterAmmount(BoosterType type) {
    return Data::GameDataBase::PlayerData().GetRegularBoosterAmmount(type);
}
bool BoosterService::ConsumeBooster(BoosterType type, int amount) {
    return Data::GameDataBase::PlayerData().ConsumeBooster(type, amount);
}

void BoosterService::LockAllBoosters(BoosterType type) {
    for (int i = 0; i < 3; ++i) Data::GameDataBase::PlayerData().SetBoosterUnlock(type, false);
}

void BoosterService::RemoveAllBoosters(BoosterType type) {
    for (int i = 0; i < 3; ++i) Data::GameDataBase::PlayerData().SetBoosterCharges(type, 0);
}

}  // namespace Lumora
