// Skins: the skin list read from "Data/SkinsData", the chosen skin in the preference store, and
// the progress display the end-of-level popups share.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/graphic.h"

namespace DiduzAdarez::Skins {

struct SkinConfig {
    std::string id;
    std::string description;
    std::string modelResourcePath;
    void Reflect(engine::Reflector& r) {
        r("id", id);
        r("description", description);
        r("modelResourcePath", modelResourcePath);
    }
    // The preference "skin_<id>" is 1, or the debug unlock is on.
    bool Unlocked() const;
};

class SkinsData {
  public:
    static constexpr const char* kPath = "Data/SkinsData";
    static constexpr const char* kCurrentSkinKey = "current_skin_id";

    std::vector<SkinConfig> list;
    void Reflect(engine::Reflector& r) { r("list", list); }

    // The asset, loaded once; null (logged) without it.
    static SkinsData* Instance();
    int Count() const { return static_cast<int>(list.size()); }
    static std::string CurrentSkinId();
    static void SetCurrentSkinId(const std::string& id);
    // The chosen skin; the first one when none is chosen or the chosen id names no skin.
    const SkinConfig* CurrentSkin();
    int CurrentSkinIndex();
    // The model path of the chosen skin below "SkinModels/"; empty without skins.
    static std::string GetCurrentSkinResourcePath();
};

struct SkinsState {
    static constexpr const char* kHasNewSkinsKey = "has_new_skins";
    static bool HasNewSkins();
    static void SetHasNewSkins(bool v);
    // No skin is earned by play in this build.
    static std::vector<const SkinConfig*> CheckConditionsForNewSkins() { return {}; }
};

struct SkinUnlockToggle {
    static inline bool IsOn = false;
};

class ProgressUIDisplay : public engine::Component {
    ENGINE_COMPONENT(ProgressUIDisplay, "DiduzAdarez.Skins.ProgressUIDisplay")

  public:
    enum class FormatType { AmountFromTotal = 0, Percentage = 1 };

    engine::Ref<engine::Text> uiText;
    engine::Ref<engine::Image> fillImage;
    FormatType formatType = FormatType::AmountFromTotal;
    std::string format;
    int _total = 0;
    int _current = 0;

    void Reflect(engine::Reflector& r) override;
    // A total of 0 shows 0 (no share of nothing).
    void Set(int current, int total);
    void SetTextOnly(const std::string& text);
};

}  // namespace DiduzAdarez::Skins
