// Decides when the booster shop opens on its own: once per installation, a set time after the
// first start. Both moments live in the preference store.
#pragma once

#include <string>

#include "engine/core/core.h"
#include "main_game/flow/singletons.h"

namespace Lumora {

class StoreEnforceService : public Singletons::SingletonCreate<StoreEnforceService> {
    ENGINE_COMPONENT(StoreEnforceService, "Lumora.StoreEnforceService")

  public:
    // Minutes after the first start at which the shop is due.
    float elapsedTimeNeeded = 1;
    std::string firstStartTime = "firstStartTime";
    std::string isStoreShown = "isStoreShown";

    void Reflect(engine::Reflector& r) override;

    // Stores the current local time once, unless the shop was already shown.
    void AnnounceFirstStart();
    bool IsConditionMet() const;
    void SetStoreShown();

    // The stored form of a moment: UTC ticks with the top bit marking a local time, as decimal text.
    static std::string ToBinaryText(const engine::DateTime& local);
    // False on text that is not such a value.
    static bool TryParseBinaryText(const std::string& text, engine::DateTime& local);

  protected:
    void Awake() override;
};

}  // namespace Lumora
