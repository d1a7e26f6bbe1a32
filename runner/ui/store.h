// The gold store over the main panel: three tabs of cosmetic items (shirts, finish dances,
// characters) bought with race gold, the bought items and the item in use of each kind kept in the
// preference store, and a preview racer that wears and dances what is picked.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/render/render.h"
#include "engine/core/single_instance.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "runner/data/player_pref_keys.h"

namespace runner {
class ActorControllerBase;
}

namespace runner::GameUI {

class StoreItemScript : public engine::Component {
    ENGINE_COMPONENT(StoreItemScript, "GameUI.StoreItemScript")

  public:
    int itemId = 0;
    StoreItemType itemType = StoreItemType::Shirt;
    int price = 0;
    engine::Ref<engine::Image> background, itemTexture;
    std::shared_ptr<engine::Sprite> selectedItemSprite, unselectedItemSprite;
    engine::Ref<engine::Text> useText, priceText;
    engine::Ref<engine::GameObject> pricePanel, lockedPanel, lockIcon;
    bool defaultItem = false;
    std::shared_ptr<engine::Texture> shirtTexture;
    int animationClipId = 0;
    int characterPrefabId = 0;
    engine::Color shirtColor = engine::Color::White();

    void UpdateUi();
    void ItemSelected(bool selected);
    void ItemPurchased();
    // The item's button.
    void OnClick();

    static void RegisterMethods(engine::MethodTable& m) { m.Add("OnClick", &StoreItemScript::OnClick); }
    void Reflect(engine::Reflector& r) override;

  private:
    void UpdateUseText(bool bought);
};

// One tab: its trigger, the object holding its item buttons and the items in shown order.
struct ItemTypeData {
    StoreItemType type = StoreItemType::Shirt;
    engine::Ref<engine::EventTrigger> tab;
    engine::Ref<engine::GameObject> itemContainer;
    std::vector<engine::Ref<StoreItemScript>> Items;
    int DefaultItemId = 0;

    // Collects the active items, bought ones first, each group by price, the default in front.
    void Initialize(int tabIndex);
    void Reflect(engine::Reflector& r);
};

// The preview figure: a display racer whose models share one body material.
class StoreModelScript : public engine::Component {
    ENGINE_COMPONENT(StoreModelScript, "GameUI.StoreModelScript")

  public:
    static constexpr int Layer = 7;
    static constexpr int kDanceLayer = 4;
    std::shared_ptr<engine::Material> material;
    engine::Ref<ActorControllerBase> character;

    void SetActiveCharacter(int charId);
    void SetCharacterTexture(std::shared_ptr<engine::Texture> texture);
    void PlayAnimation(int id);
    void StopAnimation();
    void UpdateLayer(engine::Animator& anim, int activeLayerIndex);
    void Reflect(engine::Reflector& r) override;

  private:
    engine::Animator* Anim() const;
};

class StoreManager : public engine::Component {
    ENGINE_COMPONENT(StoreManager, "GameUI.StoreManager")

  public:
    static StoreManager* Instance() { return engine::LiveInstance(instance_); }
    static void SetInstance(StoreManager* s) { instance_ = s; }

    // Tab index = position: Shirt, Animation, Character.
    std::vector<ItemTypeData> typeDatas;
    engine::Color selectedTabColor = engine::Color(1, 0.6f, 0.15f, 1);
    engine::Color unselectedTabColor = engine::Color(0.5f, 0.55f, 0.65f, 1);
    engine::Vec2 selectedTabSize{320, 130}, unselectedTabSize{300, 110};
    engine::Ref<StoreModelScript> storeModel;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Text> buyButtonPriceText;
    engine::Ref<engine::GameObject> coinRewardButton;
    engine::Ref<StoreItemScript> _selectedStoreItem;

    void InitializeStore();
    void Show(bool show);
    bool IsShown() const;
    void SelectTab(int tabIndex);
    void OnItemClicked(StoreItemScript* item);
    void SelectItem(StoreItemScript* item);
    void PurchaseItem(StoreItemScript* item);
    static void UseItem(const StoreItemScript& item);
    void UpdateUi();
    void UpdateBuyButton();
    static bool IsItemPurchased(const StoreItemScript& item);
    static int ItemIdInUse(StoreItemType type);
    StoreItemScript* GetItemWithData(StoreItemType type, int itemId) const;
    std::shared_ptr<engine::Texture> ShirtInUse() const;
    int AnimationInUse() const;
    int CharacterInUse() const;
    StoreItemScript* GetItemDataFromTexture(const engine::Texture* texture) const;
    void AdManager_OnRewardedReady();
    // The buy button's press: refused while the gold is short of the price.
    void OnBuyPressed();

    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("OnBuyPressed", &StoreManager::OnBuyPressed);
        m.Add("AdManager_OnRewardedReady", &StoreManager::AdManager_OnRewardedReady);
    }
    void Reflect(engine::Reflector& r) override;

  protected:
    void Awake() override;
    void OnDestroy() override { engine::ReleaseSingleInstance(instance_, this); }

  private:
    const ItemTypeData* DataOf(StoreItemType type) const;
    static inline engine::Ref<StoreManager> instance_;
};

}  // namespace runner::GameUI
