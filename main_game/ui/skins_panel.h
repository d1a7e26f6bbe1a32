// The skins panel's grid: one view per skin, built once from templates, marking the chosen and
// the locked skins; a tap selects, plays or explains a skin. And the new-skin button of the
// game-ended popup.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/graphic.h"
#include "main_game/ui/canvas_controller.h"
#include "main_game/ui/skins.h"

namespace DiduzAdarez::Skins {

// Holds no rules about what a tap means: it reports the tap through Click and paints whatever
// Selected and Data say.
class SkinView : public engine::Component {
    ENGINE_COMPONENT(SkinView, "DiduzAdarez.Skins.SkinView")

  public:
    engine::Event<SkinView*> Click;
    bool Selected = false;
    // Not owned: points at an entry of the skin list and stays null until SetData runs. Not
    // reflected, as it is run-time state.
    const SkinConfig* Data = nullptr;
    engine::Ref<engine::Image> bg, icon;
    engine::Ref<engine::GameObject> tapToPlay, lockIcon;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    void SetData(const SkinConfig* skin);
    void ToggleSelected(bool selected);
    void RefreshView();
    void OnClick() { Click.Invoke(this); }

  protected:
    void Start() override;
};

class SkinInfoView : public Lumora::UI::UI_Popup {
    ENGINE_COMPONENT(SkinInfoView, "DiduzAdarez.Skins.SkinInfoView")

  public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> description, condition;
    engine::Ref<ProgressUIDisplay> uiProgress;

    void Reflect(engine::Reflector& r) override;
    void Show(const SkinConfig& skin);
};

// Owns the list of views and the single-selection rule: Select turns one view on and the others
// off in one pass.
class SkinsManager : public engine::Component {
    ENGINE_COMPONENT(SkinsManager, "DiduzAdarez.Skins.SkinsManager")

  public:
    // Null: the asset at "Data/SkinsData".
    SkinsData* skinsData = nullptr;
    engine::Ref<SkinView> skinTemplate, promotedSkinTemplate;
    engine::Ref<engine::Transform> viewParent;
    engine::Ref<SkinInfoView> skinInfoView;
    engine::Ref<ProgressUIDisplay> progressDisplay;
    // Zero-based, so 10 means the eleventh skin of the list; a shorter list has no promoted entry.
    int promotedSkinIndex = 10;
    // Whether new skins were waiting when the panel was last enabled; the stored flag itself is
    // cleared at that moment.
    bool _seenNewSkinsNotification = false;

    void Reflect(engine::Reflector& r) override;
    // Returns a reference to the cached list, built on first use, so callers need not care whether
    // Awake has run.
    const std::vector<engine::Ref<SkinView>>& SkinViews();
    void OnSkinClicked(SkinView* view);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    SkinsData* Skins();
    void Select(int index);
    void CollectViews();
    std::vector<engine::Ref<SkinView>> _skinViews2;
    // True once the views were looked for, even if none were found.
    bool collected_ = false;
};

}  // namespace DiduzAdarez::Skins

namespace Lumora {

class SkinUnlockedButton : public engine::Component {
    ENGINE_COMPONENT(SkinUnlockedButton, "Lumora.SkinUnlockedButton")

  public:
    engine::Ref<engine::Image> icon;
    void Reflect(engine::Reflector& r) override;
    void Show(const DiduzAdarez::Skins::SkinConfig& skin);
    void Hide() { gameObject()->SetActive(false); }
};

}  // namespace Lumora
