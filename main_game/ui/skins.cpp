/*
 * Loads the skin list once, finds the chosen skin through an id kept in the preferences, and shows
 * progress as text and a fill bar. Lookups go from the stored id to an entry in the list, from
 * which the index and model path are derived.
 */
#include "main_game/ui/skins.h"

#include <cmath>

namespace DiduzAdarez::Skins {

bool SkinConfig::Unlocked() const {
    // Only a stored 1 counts as unlocked; the toggle unlocks every skin without changing what is
    // stored.
    return engine::Prefs::GetInt("skin_" + id, 0) == 1 || SkinUnlockToggle::IsOn;
}

SkinsData* SkinsData::Instance() {
    // A successful load is kept for later calls. A failed one is tried and logged again on the
    // next call.
    static std::shared_ptr<SkinsData> asset;
    if (!asset) {
        asset = engine::DataAssets::Load<SkinsData>(kPath);
        if (!asset) engine::Log::Error(std::string("No skins list at ") + kPath);
    }
    return asset.get();
}

std::string SkinsData::CurrentSkinId() {
    return engine::Prefs::GetString(kCurrentSkinKey, "");
}

void SkinsData::SetCurrentSkinId(const std::string& id) {
    engine::Prefs::SetString(kCurrentSkinKey, id);
    engine::Prefs::Save();
}

// Returns a pointer into the list, so it is valid only while the list is unchanged. An empty id is
// replaced by the first skin's and saved, so this query can write.
const SkinConfig* SkinsData::CurrentSkin() {
    if (list.empty()) return nullptr;
    const std::string id = CurrentSkinId();
    if (id.empty()) {
        SetCurrentSkinId(list.front().id);
        return &list.front();
    }
    for (const SkinConfig& s : list) {
        if (s.id == id) return &s;
    }
    // A stored id the list no longer has (a skin removed by an update): the first skin.
    return &list.front();
}

int SkinsData::CurrentSkinIndex() {
    const SkinConfig* s = CurrentSkin();
    // Works because CurrentSkin points into the list itself: the third entry gives 2, an empty
    // list -1.
    return s ? static_cast<int>(s - list.data()) : -1;
}

std::string SkinsData::GetCurrentSkinResourcePath() {
    SkinsData* data = Instance();
    const SkinConfig* s = data ? data->CurrentSkin() : nullptr;
    return s ? s->modelResourcePath : std::string();
}

bool SkinsState::HasNewSkins() {
    return engine::Prefs::GetInt(kHasNewSkinsKey, 0) == 1;
}

void SkinsState::SetHasNewSkins(bool v) {
    engine::Prefs::SetInt(kHasNewSkinsKey, v ? 1 : 0);
}

void ProgressUIDisplay::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("uiText", uiText);
    r("fillImage", fillImage);
    r("formatType", formatType);
    r("format", format);
}

void ProgressUIDisplay::Set(int current, int total) {
    _current = current;
    _total = total;
    const double share = total == 0 ? 0.0 : static_cast<double>(current) / total;
    if (uiText) {
        if (formatType == FormatType::Percentage)
            uiText->text = engine::text::Format(format.empty() ? "{0}%" : format,
                                                static_cast<int>(std::ceil(share * 100.0 - 1e-9)));
        else
            uiText->text = engine::text::Format("{0}/{1}", current, total);
    }
    if (fillImage) {
        // Brings back the bar that SetTextOnly switches off.
        fillImage->SetEnabled(true);
        fillImage->SetFillAmount(static_cast<float>(share));
    }
}

void ProgressUIDisplay::SetTextOnly(const std::string& text) {
    if (uiText) uiText->text = text;
    if (fillImage) fillImage->SetEnabled(false);
}

}  // namespace DiduzAdarez::Skins
