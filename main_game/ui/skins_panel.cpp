/*
 * Fills the skins grid and answers taps on it. SkinsManager takes the views already under its
 * parent, or else instantiates them from templates, subscribes to their clicks in Awake and
 * repaints them each time the panel is enabled. A tap goes from SkinView::OnClick through the
 * Click event to OnSkinClicked, which explains a locked skin, moves on to play for the selected
 * one, or stores a new choice. Selection works by position: a view's place in the list is compared
 * with the index of the current skin, so both must keep the same order.
 */
#include "main_game/ui/skins_panel.h"

#include "main_game/flow/game_manager.h"

namespace DiduzAdarez::Skins {

// ---- one grid entry -----------------------------------------------------------------------------

void SkinView::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("bg", bg);
    r("icon", icon);
    r("tapToPlay", tapToPlay);
    r("lockIcon", lockIcon);
}

void SkinView::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnClick", &SkinView::OnClick);
}

// The view starts unselected; SkinsManager::Select marks the current skin afterwards.
void SkinView::SetData(const SkinConfig* skin) {
    Data = skin;
    Selected = false;
    RefreshView();
}

void SkinView::ToggleSelected(bool selected) {
    Selected = selected;
    RefreshView();
}

void SkinView::RefreshView() {
    // A view without data counts as locked: its lock icon shows, and its icon keeps the sprite it
    // had.
    const bool unlocked = Data && Data->Unlocked();
    if (bg) bg->color.a = Selected ? 0.3f : 0.1f;
    if (icon && Data) {
        icon->sprite = Selected ? Data->iconHighlighted : Data->icon;
        icon->color.a = unlocked ? 1 : 0.36f;
    }
    if (tapToPlay) tapToPlay->SetActive(Selected);
    if (lockIcon) lockIcon->SetActive(!unlocked);
}

void SkinView::Start() {
    if (Data) RefreshView();
}

// ---- the description popup ----------------------------------------------------------------------

void SkinInfoView::Reflect(engine::Reflector& r) {
    UI_Popup::Reflect(r);
    r("icon", icon);
    r("description", description);
    r("condition", condition);
    r("uiProgress", uiProgress);
}

void SkinInfoView::Show(const SkinConfig& skin) {
    gameObject()->SetActive(true);
    if (icon) icon->sprite = skin.iconHighlighted;
    if (description) description->text = skin.description;
}

// ---- the grid -----------------------------------------------------------------------------------

void SkinsManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("skinTemplate", skinTemplate);
    r("promotedSkinTemplate", promotedSkinTemplate);
    r("viewParent", viewParent);
    r("skinInfoView", skinInfoView);
    r("progressDisplay", progressDisplay);
    r("promotedSkinIndex", promotedSkinIndex);
}

SkinsData* SkinsManager::Skins() {
    return skinsData ? skinsData : SkinsData::Instance();
}

void SkinsManager::CollectViews() {
    _skinViews2.clear();
    if (!viewParent) return;
    for (int i = 0; i < viewParent->childCount(); ++i) {
        for (SkinView* v : viewParent->GetChild(i)->gameObject()->GetComponentsInChildren<SkinView>())
            _skinViews2.emplace_back(v);
    }
}

// Builds the list on the first call and returns the same vector afterwards. The flag is set before
// the work, so an empty result is final too and is not tried again.
const std::vector<engine::Ref<SkinView>>& SkinsManager::SkinViews() {
    if (collected_) return _skinViews2;
    collected_ = true;
    CollectViews();
    SkinsData* data = Skins();
    if (!_skinViews2.empty() || !data || !viewParent) return _skinViews2;
    // With 12 skins and promotedSkinIndex 10, entry 10 gets the promoted template and the other
    // eleven the plain one; without a promoted template all twelve are plain.
    for (size_t i = 0; i < data->list.size(); ++i) {
        SkinView* tmpl = static_cast<int>(i) == promotedSkinIndex && promotedSkinTemplate
                             ? promotedSkinTemplate.Get()
                             : skinTemplate.Get();
        if (!tmpl) continue;
        SkinView* view = engine::Instantiate(tmpl, viewParent.Get(), false);
        view->gameObject()->SetActive(true);
        // The view keeps a pointer into data->list, so the list must not grow, shrink or be
        // reordered while views exist.
        view->SetData(&data->list[i]);
        view->gameObject()->SetName(data->list[i].id);
    }
    CollectViews();
    return _skinViews2;
}

// Subscribes here and not in OnEnable, which can run many times and would add the handler again on
// each showing.
void SkinsManager::Awake() {
    for (const auto& v : SkinViews())
        if (v) v->Click.Add(this, &SkinsManager::OnSkinClicked);
}

// An index that matches no view, such as -1, deselects them all.
void SkinsManager::Select(int index) {
    const auto& views = SkinViews();
    for (size_t i = 0; i < views.size(); ++i)
        if (views[i]) views[i]->ToggleSelected(static_cast<int>(i) == index);
}

void SkinsManager::OnEnable() {
    for (const auto& v : SkinViews())
        if (v) v->RefreshView();
    SkinsData* data = Skins();
    Select(data ? data->CurrentSkinIndex() : -1);
    if (progressDisplay && data) progressDisplay->Set(data->UnlockedCount(), data->Count());
    // The flag must be read before the next line clears it; opening the panel counts as having
    // seen the new skins.
    _seenNewSkinsNotification = SkinsState::HasNewSkins();
    SkinsState::SetHasNewSkins(false);
}

void SkinsManager::OnSkinClicked(SkinView* view) {
    if (!view || !view->Data) return;
    if (!view->Data->Unlocked()) {
        if (skinInfoView) skinInfoView->Show(*view->Data);
        return;
    }
    // The first tap on an unlocked skin selects it, and a second tap on the same one goes on to
    // play.
    if (view->Selected) {
        auto* manager = Lumora::Data::LumeqGameManager::Instance();
        manager->isReplay = false;
        manager->OpenPreGamePopup();
        return;
    }
    SkinsData::SetCurrentSkinId(view->Data->id);
    const auto& views = SkinViews();
    for (size_t i = 0; i < views.size(); ++i)
        if (views[i].Get() == view) Select(static_cast<int>(i));
}

}  // namespace DiduzAdarez::Skins

namespace Lumora {

void SkinUnlockedButton::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("icon", icon);
}

void SkinUnlockedButton::Show(const DiduzAdarez::Skins::SkinConfig& skin) {
    gameObject()->SetActive(true);
    if (icon) icon->sprite = skin.iconCircle;
}

}  // namespace Lumora
