/*
 * Runs the store: its tabs, its items, the preview model, and the buying and using of items.
 * Purchases and the items in use live in Prefs, and the screen is redrawn from there, so a change
 * has to be saved before the refresh that shows it. InitializeStore fills each tab's item list and
 * default id, which the lookups by id depend on, and then opens the first tab. A click goes from
 * the item to OnItemClicked, which puts an owned item in use at once and merely previews any
 * other; the buy button leads to PurchaseItem. Gold changes come back through UpdateUi.
 */
#include "runner/ui/store.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "runner/actors/actor_controller_base.h"
#include "runner/actors/character_base.h"
#include "runner/match/game_manager.h"
#include "runner/match/game_play_manager.h"
#include "runner/ui/ui_manager.h"

namespace runner::GameUI {

using K = DataScripts::PlayerPrefKeys;

namespace {

// Without a game manager the player counts as having no gold, so only items with a price of 0 look
// affordable.
int Gold() {
    auto* gm = GameManager::Instance();
    return gm ? gm->GoldCount() : 0;
}

// Underscores on both sides keep ids from matching inside longer ones. Buying items 1 and 12
// stores "_1__12_", where a search for "_2_" finds nothing.
std::string Piece(int itemId) {
    return "_" + std::to_string(itemId) + "_";
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// ---- items

void StoreItemScript::UpdateUseText(bool bought) {
    // Ownership decides whether the text is seen, and the saved id decides its wording, so an item
    // that is not owned gets its text set but hidden.
    if (!useText) return;
    useText->text = StoreManager::ItemIdInUse(itemType) == itemId ? "Item in Use" : "Use";
    useText->gameObject()->SetActive(bought);
}

void StoreItemScript::UpdateUi() {
    const bool bought = StoreManager::IsItemPurchased(*this);
    UpdateUseText(bought);
    if (priceText) priceText->text = std::to_string(price);
    SetActive(pricePanel, !bought);
    SetActive(lockedPanel, !bought);
    // The lock icon marks items that are out of reach: one costing 100 shows it at 99 gold and
    // loses it at 100, while the locked panel stays until the item is bought.
    SetActive(lockIcon, !bought && Gold() < price);
}

void StoreItemScript::ItemSelected(bool selected) {
    UpdateUseText(StoreManager::IsItemPurchased(*this));
    // Selection changes only the background. It is separate from use, as an item that is not owned
    // can be selected for preview.
    if (background) background->sprite = selected ? selectedItemSprite : unselectedItemSprite;
}

void StoreItemScript::ItemPurchased() {
    SetActive(pricePanel, false);
}

void StoreItemScript::OnClick() {
    if (auto* store = StoreManager::Instance()) store->OnItemClicked(this);
}

void StoreItemScript::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("itemId", itemId);
    r("itemType", itemType);
    r("price", price);
    r("background", background);
    r("itemTexture", itemTexture);
    r("selectedItemSprite", selectedItemSprite);
    r("unselectedItemSprite", unselectedItemSprite);
    r("useText", useText);
    r("pricePanel", pricePanel);
    r("priceText", priceText);
    r("lockedPanel", lockedPanel);
    r("lockIcon", lockIcon);
    r("defaultItem", defaultItem);
    r("shirtTexture", shirtTexture);
    r("animationClipId", animationClipId);
    r("characterPrefabId", characterPrefabId);
    r("shirtColor", shirtColor);
}

// ---- tabs

void ItemTypeData::Initialize(int tabIndex) {
    if (tab) {
        engine::EventTrigger::Entry entry;
        entry.eventID = engine::EventTriggerType::PointerDown;
        entry.callback.AddListener([tabIndex](engine::BaseEventData*) {
            if (auto* store = StoreManager::Instance()) store->SelectTab(tabIndex);
        });
        tab->triggers.push_back(std::move(entry));
    }
    Items.clear();
    if (itemContainer)
        for (StoreItemScript* item : itemContainer->GetComponentsInChildren<StoreItemScript>(false))
            Items.emplace_back(item);
    // Three passes set the order: cheapest first, then owned items moved ahead, then the default
    // to the very front. Take A free, B the default at 200, C at 100 and D owned at 300. Sorting
    // gives A C B D, the partition gives A B D C, and the rotation gives B A D C. The stable
    // versions matter, because the partition must not disturb the price order within each group.
    std::stable_sort(Items.begin(), Items.end(),
                     [](const auto& a, const auto& b) { return a->price < b->price; });
    std::stable_partition(Items.begin(), Items.end(),
                          [](const auto& item) { return StoreManager::IsItemPurchased(*item); });
    auto firstDefault =
        std::find_if(Items.begin(), Items.end(), [](const auto& i) { return i->defaultItem; });
    // Rotating this range lifts the default to the front and shifts the items before it back by
    // one, keeping their order, which a swap would not.
    if (firstDefault != Items.end()) std::rotate(Items.begin(), firstDefault, firstDefault + 1);
    for (size_t i = 0; i < Items.size(); ++i) {
        // Sibling order is what the container's layout follows, so the sorted order is copied to
        // the transforms.
        Items[i]->transform()->SetSiblingIndex(static_cast<int>(i));
        if (Items[i]->defaultItem) DefaultItemId = Items[i]->itemId;
    }
}

void ItemTypeData::Reflect(engine::Reflector& r) {
    r("type", type);
    r("tab", tab);
    r("itemContainer", itemContainer);
    r("DefaultItemId", DefaultItemId);
}

// ---- preview

engine::Animator* StoreModelScript::Anim() const {
    if (!character || !character->SelectedCharacter) return nullptr;
    return character->SelectedCharacter->Animator();
}

void StoreModelScript::SetActiveCharacter(int charId) {
    if (!character) return;
    character->SetCharacterType(charId);
    character->SetVisible(true);
}

void StoreModelScript::SetCharacterTexture(std::shared_ptr<engine::Texture> texture) {
    if (material) material->SetMainTexture(std::move(texture));
}

void StoreModelScript::PlayAnimation(int id) {
    engine::Animator* anim = Anim();
    if (!anim) return;
    // The dance layer needs its weight before the clip id can show, because the other layers are
    // set to 0 along with it.
    UpdateLayer(*anim, kDanceLayer);
    anim->SetFloat("DanceId", static_cast<float>(id));
}

void StoreModelScript::StopAnimation() {
    engine::Animator* anim = Anim();
    if (!anim) return;
    anim->SetTrigger("Finish");
    anim->SetFloat("DanceId", -1.0f);
}

void StoreModelScript::UpdateLayer(engine::Animator& anim, int activeLayerIndex) {
    // Clears each layer first, so exactly one ends with full weight whichever was active before.
    // The index must lie below Layer.
    for (int i = 0; i < Layer; ++i) anim.SetLayerWeight(i, 0.0f);
    anim.SetLayerWeight(activeLayerIndex, 1.0f);
}

void StoreModelScript::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("material", material);
    r("character", character);
}

// ---- the store

void StoreManager::Awake() {
    // A second store stops here and leaves the shared hook below alone.
    if (!engine::TakeSingleInstance(instance_, this)) return;
    gameObject()->GetOrAddComponent<engine::CanvasGroup>();
    // Racers take the colour that goes with a store shirt from the live store.
    ActorControllerBase::shirtColorOf = [](const engine::Texture* texture) -> std::optional<engine::Color> {
        auto* store = Instance();
        const StoreItemScript* item = store ? store->GetItemDataFromTexture(texture) : nullptr;
        if (!item) return std::nullopt;
        return item->shirtColor;
    };
}

// Order matters: the tabs must be filled before SelectTab, which looks up the item in use among
// their items and default ids.
void StoreManager::InitializeStore() {
    for (size_t i = 0; i < typeDatas.size(); ++i) typeDatas[i].Initialize(static_cast<int>(i));
    SelectTab(0);
    if (buyButton) buyButton->onClick.AddListener(this, [this] { OnBuyPressed(); });
    // Bound to this store: a later visit's gold change reaches no store of an earlier one.
    GameManager::GoldCountChanged.Add(this, [this](int) { UpdateUi(); });
}

void StoreManager::OnBuyPressed() {
    StoreItemScript* item = _selectedStoreItem.Get();
    // Gold is checked again at the press, as PurchaseItem subtracts the price without checking.
    // Having exactly the price is enough.
    if (item && Gold() >= item->price) PurchaseItem(item);
}

void StoreManager::Show(bool show) {
    SetGroupShown(*gameObject()->GetOrAddComponent<engine::CanvasGroup>(), show);
    // The preview model is switched on and off separately from the canvas group.
    if (storeModel) storeModel->gameObject()->SetActive(show);
}

bool StoreManager::IsShown() const {
    return IsGroupShown(GetComponent<engine::CanvasGroup>());
}

// Resets the preview, then refreshes and opens one tab and closes the others. An index that
// matches no tab leaves them all closed.
void StoreManager::SelectTab(int tabIndex) {
    // The reset comes before the loop, because selecting the item in use may start a dance, and a
    // later StopAnimation would end it.
    if (storeModel) {
        storeModel->SetActiveCharacter(ItemIdInUse(StoreItemType::Character));
        storeModel->SetCharacterTexture(ShirtInUse());
        storeModel->StopAnimation();
    }
    for (size_t i = 0; i < typeDatas.size(); ++i) {
        ItemTypeData& data = typeDatas[i];
        const bool selected = static_cast<int>(i) == tabIndex;
        if (selected) {
            for (auto& item : data.Items)
                if (item) item->UpdateUi();
            // Clicking the item in use on the player's behalf selects it, previews it and sets the
            // buy button for the new tab.
            if (StoreItemScript* inUse = GetItemWithData(data.type, ItemIdInUse(data.type)))
                OnItemClicked(inUse);
        }
        if (data.tab) {
            if (auto* image = data.tab->GetComponent<engine::Image>())
                image->color = selected ? selectedTabColor : unselectedTabColor;
            if (auto* rect = data.tab->GetComponent<engine::RectTransform>())
                rect->SetSizeDelta(selected ? selectedTabSize : unselectedTabSize);
        }
        if (!data.itemContainer) continue;
        data.itemContainer->SetActive(selected);
        // Back to the top of the list.
        engine::Transform* container = data.itemContainer->transform();
        if (container->childCount() == 0) continue;
        if (auto* content = container->GetChild(0)->gameObject()->GetComponent<engine::RectTransform>()) {
            // The old top is read before it is overwritten, and the bottom is moved by the same
            // amount to keep the height. A top of 120 and a bottom of -380 become 0 and -500,
            // still 500 high.
            const float oldTop = content->offsetMax().y;
            content->SetOffsetMax({0, 0});
            content->SetOffsetMin({content->offsetMin().x, content->offsetMin().y - oldTop});
        }
    }
}

void StoreManager::OnItemClicked(StoreItemScript* item) {
    if (!item) return;
    const bool bought = IsItemPurchased(*item);
    // Use is saved before SelectItem runs, because that rewrites the use texts from the saved id;
    // the other way round, the item would still read "Use".
    if (bought) UseItem(*item);
    if (buyButton) buyButton->gameObject()->SetActive(!bought);
    SelectItem(item);
}

void StoreManager::SelectItem(StoreItemScript* item) {
    if (!item) return;
    if (storeModel) {
        switch (item->itemType) {
            case StoreItemType::Character:
                storeModel->SetActiveCharacter(item->characterPrefabId);
                break;
            case StoreItemType::Animation:
                storeModel->PlayAnimation(item->animationClipId);
                break;
            case StoreItemType::Shirt:
                storeModel->SetCharacterTexture(item->shirtTexture);
                break;
            default:
                // A new item type needs its own case here. The throw is reached only when a
                // preview model is assigned.
                throw std::out_of_range("StoreItemType " + std::to_string(static_cast<int>(item->itemType)));
        }
    }
    // Goes through the items of this type alone, so the one chosen before loses its selected look
    // and other tabs keep theirs.
    if (const ItemTypeData* data = DataOf(item->itemType))
        for (auto& other : data->Items)
            if (other) other->ItemSelected(other->itemId == item->itemId);
    _selectedStoreItem = item;
    UpdateBuyButton();
}

void StoreManager::UpdateBuyButton() {
    StoreItemScript* item = _selectedStoreItem.Get();
    if (!item) return;
    if (buyButtonPriceText) buyButtonPriceText->text = std::to_string(item->price);
    // The button stays visible but cannot be pressed when gold falls short.
    if (buyButton) buyButton->SetInteractable(Gold() >= item->price);
}

// Takes the gold, records the item and puts it in use. It checks neither price nor ownership:
// OnBuyPressed checks the gold, and the buy button is hidden for owned items.
void StoreManager::PurchaseItem(StoreItemScript* item) {
    if (!item) return;
    if (auto* gm = GameManager::Instance()) gm->SetGoldCount(gm->GoldCount() - item->price);
    const std::string key = K::PurchasedStoreItems(item->itemType);
    engine::Prefs::SetString(key, engine::Prefs::GetString(key, "") + Piece(item->itemId));
    if (buyButton) buyButton->gameObject()->SetActive(false);
    UseItem(*item);
    // Comes last so that the redraw reads both the new purchase and the new item in use.
    UpdateUi();
}

// Characters and shirts change the player at once; other types are only saved. The choice is saved
// even when there is no player.
void StoreManager::UseItem(const StoreItemScript& item) {
    auto* gpm = GamePlayManager::Instance();
    ActorControllerBase* player = gpm ? gpm->Player() : nullptr;
    if (player) {
        if (item.itemType == StoreItemType::Character) player->SetCharacterType(item.itemId);
        if (item.itemType == StoreItemType::Shirt) player->SetCharacterTexture(item.shirtTexture);
    }
    engine::Prefs::SetInt(K::StoreItemInUse(item.itemType), item.itemId);
}

// Refreshes only the type of the selected item; other tabs catch up when SelectTab opens them.
void StoreManager::UpdateUi() {
    StoreItemScript* selected = _selectedStoreItem.Get();
    if (!selected) return;
    if (const ItemTypeData* data = DataOf(selected->itemType))
        for (auto& item : data->Items)
            if (item) item->UpdateUi();
    UpdateBuyButton();
}

bool StoreManager::IsItemPurchased(const StoreItemScript& item) {
    // Free and default items count as owned without any saved record.
    if (item.price == 0 || item.defaultItem) return true;
    return engine::Prefs::GetString(K::PurchasedStoreItems(item.itemType), "").find(Piece(item.itemId)) !=
           std::string::npos;
}

// Falls back to the type's default id when nothing is saved, and to 0 when there is no store or no
// tab of that type.
int StoreManager::ItemIdInUse(StoreItemType type) {
    const StoreManager* store = Instance();
    const ItemTypeData* data = store ? store->DataOf(type) : nullptr;
    return engine::Prefs::GetInt(K::StoreItemInUse(type), data ? data->DefaultItemId : 0);
}

const ItemTypeData* StoreManager::DataOf(StoreItemType type) const {
    for (const ItemTypeData& d : typeDatas)
        if (d.type == type) return &d;
    return nullptr;
}

// Returns null for a type without a tab, for an unknown id and before the tabs are filled, so
// callers have to check.
StoreItemScript* StoreManager::GetItemWithData(StoreItemType type, int itemId) const {
    const ItemTypeData* data = DataOf(type);
    if (!data) return nullptr;
    for (const auto& item : data->Items)
        if (item && item->itemId == itemId) return item.Get();
    return nullptr;
}

std::shared_ptr<engine::Texture> StoreManager::ShirtInUse() const {
    StoreItemScript* item = GetItemWithData(StoreItemType::Shirt, ItemIdInUse(StoreItemType::Shirt));
    return item ? item->shirtTexture : nullptr;
}

int StoreManager::AnimationInUse() const {
    StoreItemScript* item = GetItemWithData(StoreItemType::Animation, ItemIdInUse(StoreItemType::Animation));
    return item ? item->animationClipId : 0;
}

int StoreManager::CharacterInUse() const {
    StoreItemScript* item = GetItemWithData(StoreItemType::Character, ItemIdInUse(StoreItemType::Character));
    return item ? item->characterPrefabId : 0;
}

StoreItemScript* StoreManager::GetItemDataFromTexture(const engine::Texture* texture) const {
    if (!texture) return nullptr;
    const ItemTypeData* data = DataOf(StoreItemType::Shirt);
    if (!data) return nullptr;
    // Compares texture pointers, not pictures: a separate copy of the same image does not match.
    for (const auto& item : data->Items)
        if (item && item->shirtTexture.get() == texture) return item.Get();
    return nullptr;
}

void StoreManager::AdManager_OnRewardedReady() {
    SetActive(coinRewardButton, true);
}

void StoreManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("typeDatas", typeDatas);
    r("selectedTabColor", selectedTabColor);
    r("unselectedTabColor", unselectedTabColor);
    r("selectedTabSize", selectedTabSize);
    r("unselectedTabSize", unselectedTabSize);
    r("storeModel", storeModel);
    r("buyButton", buyButton);
    r("buyButtonPriceText", buyButtonPriceText);
    r("coinRewardButton", coinRewardButton);
}

}  // namespace runner::GameUI
