// The gold store: the order of a tab's items, what counts as bought, the item in use, buying with
// and without enough gold, the preview, and the gold event across visits.
#include "runner/ui/store.h"

#include <gtest/gtest.h>

#include "engine/ui/builders.h"
#include "runner/actors/character_base.h"
#include "runner/actors/player_controller.h"
#include "runner/data/player_pref_keys.h"
#include "runner/scenes/content.h"
#include "runner/scenes/game_play_scene.h"
#include "runner/scenes/panel_content.h"
#include "runner/ui/race_panels.h"
#include "tests/runner/runner_fixture.h"

namespace runner_test {
namespace {

using engine::GameObject;
using runner::GameUI::ItemTypeData;
using runner::GameUI::StoreItemScript;
using runner::GameUI::StoreItemType;
using runner::GameUI::StoreManager;
using K = runner::DataScripts::PlayerPrefKeys;

// A short form for one store item: {1, 30} means id 1 at price 30, active and not the default.
struct Item {
    int id, price;
    bool isDefault = false;
    bool active = true;
};

// Builds a store in code, without the race scene. Tabs are added first and the store or the tab is
// initialized afterwards, since that step sorts the items and picks the one in use.
class StoreTest : public RunnerTest {
  protected:
    void SetUp() override {
        RunnerTest::SetUp();
        // A store that finds another one as the instance destroys itself, so the instance is
        // cleared before a new store is made.
        StoreManager::SetInstance(nullptr);
        NewStore();
    }
    // A store with its buy button and no tabs yet.
    void NewStore() {
        // The object stays inactive until the button and its price text are set. The store member
        // is overwritten, so a test that still needs the previous store has to keep its own
        // pointer.
        GameObject* go = GameObject::Create("Store");
        go->SetActive(false);
        store = go->AddComponent<StoreManager>();
        GameObject* buy = GameObject::CreateWith<engine::RectTransform>("Buy");
        store->buyButton = buy->AddComponent<engine::Button>();
        store->buyButtonPriceText =
            GameObject::CreateWith<engine::RectTransform>("Price")->AddComponent<engine::Text>();
        go->SetActive(true);
    }

    // A tab with its trigger and a container whose first child holds the items.
    ItemTypeData& Tab(StoreItemType type, const std::vector<Item>& items, int editorDefault = 0) {
        ItemTypeData data;
        data.type = type;
        // Remains the tab's default id when none of its items is marked as the default.
        data.DefaultItemId = editorDefault;
        GameObject* tab = GameObject::CreateWith<engine::RectTransform>("Tab");
        engine::ui::AddImage(tab, engine::Color::White());
        data.tab = tab->AddComponent<engine::EventTrigger>();
        GameObject* container = GameObject::CreateWith<engine::RectTransform>("Container");
        GameObject* content = GameObject::CreateWith<engine::RectTransform>("Content");
        content->transform()->SetParent(container->transform(), false);
        for (const Item& i : items) {
            GameObject* go = GameObject::CreateWith<engine::RectTransform>("Item" + std::to_string(i.id));
            go->transform()->SetParent(content->transform(), false);
            auto* s = go->AddComponent<StoreItemScript>();
            s->itemId = i.id;
            s->itemType = type;
            s->price = i.price;
            s->defaultItem = i.isDefault;
            s->characterPrefabId = i.id;
            // Clip ids are offset by 10, so item 1 has clip 11 and a test can tell the clip id
            // from the item id.
            s->animationClipId = 10 + i.id;
            if (type == StoreItemType::Shirt) {
                // Shirts 0 to 3 get four different texture numbers; id 4, used in the ordering
                // test, wraps round to 0.
                s->shirtTexture = runner::content::ShirtTexture(i.id % 4);
                // The red part is a tenth of the id, so shirt 3 is recognised by 0.3.
                s->shirtColor = engine::Color(static_cast<float>(i.id) / 10, 0, 0, 1);
            }
            s->lockIcon = GameObject::Create("Lock");
            s->lockIcon->transform()->SetParent(go->transform(), false);
            s->useText = GameObject::CreateWith<engine::RectTransform>("Use")->AddComponent<engine::Text>();
            go->SetActive(i.active);
        }
        data.itemContainer = container;
        store->typeDatas.push_back(data);
        // Use the returned entry before the next tab is added, as adding one may move the entries.
        return store->typeDatas.back();
    }
    // The three tabs of a small catalogue.
    void Catalogue() {
        // The prices suit the buying test: 70 gold reaches the shirts at 30 and 60 but not the one
        // at 150, and the 40 left after buying the first no longer reaches 60. Item 0 of each tab
        // is the free default.
        Tab(StoreItemType::Shirt, {{0, 0, true}, {1, 30}, {2, 60}, {3, 150}});
        Tab(StoreItemType::Animation, {{0, 0, true}, {1, 50}});
        Tab(StoreItemType::Character, {{0, 0, true}, {1, 80}, {2, 200}});
    }
    // Reads the sorted Items, not the order in which the tab's objects were created.
    std::vector<int> Ids(const ItemTypeData& d) const {
        std::vector<int> out;
        for (auto& i : d.Items) out.push_back(i->itemId);
        return out;
    }
    StoreItemScript* ItemOf(StoreItemType type, int id) const { return store->GetItemWithData(type, id); }

    StoreManager* store = nullptr;
};

TEST_F(StoreTest, ATabListsBoughtItemsFirstEachByPriceWithTheDefaultInFront) {
    // In "bought first", item 1 leads at 90 because it is bought, ahead of 30 and 60. In "free
    // counts as bought", the bought items 2 and 3 come at 0 and 60, then the others, 4 and 1, at
    // 10 and 90. The marked default goes before even a free item.
    struct Case {
        const char* name;
        std::vector<Item> items;
        std::string bought;
        std::vector<int> order;
        int defaultId;
    } cases[] = {
        {"by price", {{1, 90}, {2, 30}, {3, 60}}, "", {2, 3, 1}, 7},
        {"bought first", {{1, 90}, {2, 30}, {3, 60}}, "_1_", {1, 2, 3}, 7},
        {"free counts as bought", {{1, 90}, {2, 0}, {3, 60}, {4, 10}}, "_3_", {2, 3, 4, 1}, 7},
        {"default in front", {{1, 0}, {2, 40}, {3, 20, true}}, "", {3, 1, 2}, 3},
        {"inactive items are left out", {{1, 50}, {2, 20, false, false}, {3, 10}}, "", {3, 1}, 7},
    };
    for (const Case& c : cases) {
        // The bought ids have to be stored before Initialize, which sorts by them.
        engine::Prefs::SetString(K::PurchasedStoreItems(StoreItemType::Shirt), c.bought);
        store->typeDatas.clear();
        // No item has id 7, so a default id of 7 shows that the tab kept its preset, and 3 that
        // the marked item replaced it.
        ItemTypeData& data = Tab(StoreItemType::Shirt, c.items, 7);
        data.Initialize(0);
        EXPECT_EQ(Ids(data), c.order) << c.name;
        EXPECT_EQ(data.DefaultItemId, c.defaultId) << c.name;
        // The sibling index decides the place on screen, so it has to follow the sorted list. The
        // listed items take the first places even when an inactive item shares the container.
        for (size_t i = 0; i < data.Items.size(); ++i)
            EXPECT_EQ(data.Items[i]->transform()->GetSiblingIndex(), static_cast<int>(i)) << c.name;
    }
}

TEST_F(StoreTest, BoughtByItsOwnPieceAndTheStoredItemInUseWinsOverTheDefault) {
    Catalogue();
    store->InitializeStore();
    // An id is stored between two underscores and is matched with both of them. "_13_" ends in
    // "3_" but does not hold "_3_", and "_12__21_" holds the digit 2 twice but not "_2_". Item 0
    // counts as bought with nothing stored.
    struct Case {
        int id;
        std::string stored;
        bool bought;
    } cases[] = {
        {0, "", true}, {1, "", false}, {3, "_13_", false}, {3, "_1__3_", true}, {2, "_12__21_", false}};
    for (const Case& c : cases) {
        engine::Prefs::SetString(K::PurchasedStoreItems(StoreItemType::Shirt), c.stored);
        EXPECT_EQ(StoreManager::IsItemPurchased(*ItemOf(StoreItemType::Shirt, c.id)), c.bought)
            << c.id << " in '" << c.stored << "'";
    }
    // Nothing is stored for this type yet, so the tab's default id 0 is returned.
    EXPECT_EQ(StoreManager::ItemIdInUse(StoreItemType::Character), 0);
    engine::Prefs::SetInt(K::StoreItemInUse(StoreItemType::Character), 2);
    engine::Prefs::SetInt(K::StoreItemInUse(StoreItemType::Animation), 1);
    engine::Prefs::SetInt(K::StoreItemInUse(StoreItemType::Shirt), 3);
    // The three getters return different things: the character's item id, the animation's clip id,
    // which is 10 + 1, and the shirt's texture.
    EXPECT_EQ(store->CharacterInUse(), 2);
    EXPECT_EQ(store->AnimationInUse(), 11);
    EXPECT_EQ(store->ShirtInUse(), ItemOf(StoreItemType::Shirt, 3)->shirtTexture);
    // The racers take a store shirt's colour from its texture; a texture of no shirt has none.
    EXPECT_EQ(store->GetItemDataFromTexture(store->ShirtInUse().get()), ItemOf(StoreItemType::Shirt, 3));
    EXPECT_EQ(runner::ActorControllerBase::shirtColorOf(store->ShirtInUse().get()),
              engine::Color(0.3f, 0, 0, 1));
    // Item 1 was built with the same texture number, yet this texture matches no item. The lookup
    // goes by the texture object and not by its picture, so a shirt's texture has to be taken from
    // its item.
    EXPECT_FALSE(
        runner::ActorControllerBase::shirtColorOf(runner::content::ShirtTexture(1).get()).has_value());
    EXPECT_EQ(store->GetItemDataFromTexture(nullptr), nullptr);
}

TEST_F(StoreTest, ThePlayerRacerWearsTheItemsInUseOnceTheRaceIsSetUp) {
    Catalogue();
    store->InitializeStore();
    engine::Prefs::SetInt(K::StoreItemInUse(StoreItemType::Character), 2);
    engine::Prefs::SetInt(K::StoreItemInUse(StoreItemType::Animation), 1);
    engine::Prefs::SetInt(K::StoreItemInUse(StoreItemType::Shirt), 3);
    auto* player =
        runner::content::BuildRacer<runner::PlayerController>("Player", {0, 1, 2}, engine::Color(1, 1, 1));
    Frames(1);
    // Raised by hand, as no race is set up here. The racer takes the stored items when this event
    // comes, so they have to be stored before it.
    gpm->onGamePlayInitialized.InvokeGuarded();
    EXPECT_EQ(player->playerData.characterTypeId, 2);
    // The data and the character actually shown are checked apart, since one could change without
    // the other.
    EXPECT_EQ(player->SelectedCharacter->characterId, 2);
    EXPECT_EQ(player->playerData.skinTexture, ItemOf(StoreItemType::Shirt, 3)->shirtTexture);
    EXPECT_EQ(player->playerData.skinColor, engine::Color(0.3f, 0, 0, 1));
    EXPECT_EQ(player->playerData.finishAnimationId, 11);
}

TEST_F(StoreTest, BuyingLowersTheGoldStoresTheItemAndPutsItInUse) {
    Catalogue();
    runner::ActorControllerBase* player =
        runner::content::BuildDisplayRacer("Player", {0, 1, 2}, engine::Material::Create("Player"));
    // The racer is marked as the player and listed among the actors before the store starts, so
    // that the purchase has someone to dress.
    player->IsPlayer = true;
    gpm->actors = {player};
    // 70 gold covers shirt 1 at 30 and shirt 2 at 60. Buying the first leaves 40, which is too
    // little for the second.
    gm->SetGoldCount(70);
    store->InitializeStore();
    // The tab opens on the item in use, which needs no buy button.
    EXPECT_EQ(store->_selectedStoreItem.Get(), ItemOf(StoreItemType::Shirt, 0));
    EXPECT_FALSE(store->buyButton->gameObject()->activeSelf());

    StoreItemScript* red = ItemOf(StoreItemType::Shirt, 1);
    // A click only selects the item. It is not bought yet, so the buy button appears with its
    // price.
    red->OnClick();
    EXPECT_TRUE(store->buyButton->gameObject()->activeSelf());
    EXPECT_TRUE(store->buyButton->interactable());
    EXPECT_EQ(store->buyButtonPriceText->text, "30");
    EXPECT_FALSE(ItemOf(StoreItemType::Shirt, 2)->lockIcon->activeSelf());
    store->buyButton->Press();
    EXPECT_EQ(gm->GoldCount(), 40);
    // The id is stored with its underscores, in the form IsItemPurchased looks for.
    EXPECT_EQ(engine::Prefs::GetString(K::PurchasedStoreItems(StoreItemType::Shirt)), "_1_");
    EXPECT_EQ(StoreManager::ItemIdInUse(StoreItemType::Shirt), 1);
    EXPECT_EQ(player->playerData.skinTexture, red->shirtTexture);
    EXPECT_FALSE(store->buyButton->gameObject()->activeSelf());
    EXPECT_EQ(red->useText->text, "Item in Use");
    EXPECT_FALSE(red->lockIcon->activeSelf());
    // 40 gold left: the 60 shirt is locked now.
    EXPECT_TRUE(ItemOf(StoreItemType::Shirt, 2)->lockIcon->activeSelf());

    // Not enough gold: the button cannot be pressed, and a press anyway changes nothing.
    ItemOf(StoreItemType::Shirt, 3)->OnClick();
    EXPECT_FALSE(store->buyButton->interactable());
    // Calls the handler directly, past the disabled button, so the store's own gold check has to
    // refuse the purchase.
    store->OnBuyPressed();
    EXPECT_EQ(gm->GoldCount(), 40);
    EXPECT_EQ(engine::Prefs::GetString(K::PurchasedStoreItems(StoreItemType::Shirt)), "_1_");

    // A character item sets the player's character type to its item id.
    gm->SetGoldCount(500);
    // Tabs are selected by their position, and the character tab was added third.
    store->SelectTab(2);
    ItemOf(StoreItemType::Character, 1)->OnClick();
    store->OnBuyPressed();
    EXPECT_EQ(player->playerData.characterTypeId, 1);
    EXPECT_EQ(engine::Prefs::GetString(K::PurchasedStoreItems(StoreItemType::Character)), "_1_");
    // Purchases are kept by item type: both lists hold "_1_" under different keys, and buying
    // character 1 did not touch the shirts.
    EXPECT_EQ(engine::Prefs::GetString(K::PurchasedStoreItems(StoreItemType::Shirt)), "_1_");
}

TEST_F(StoreTest, TabsShowOneContainerScrolledToTheTop) {
    Catalogue();
    for (auto& d : store->typeDatas) {
        auto* content =
            d.itemContainer->transform()->GetChild(0)->gameObject()->GetComponent<engine::RectTransform>();
        // The content reaches from -300 to 120, so it is 420 high. Scrolling to the top moves the
        // upper edge to 0 and the lower one to -300 - 120 = -420, which keeps that height.
        content->SetOffsetMin({5, -300});
        content->SetOffsetMax({7, 120});
    }
    store->InitializeStore();
    store->SelectTab(1);
    for (size_t i = 0; i < 3; ++i) {
        const ItemTypeData& d = store->typeDatas[i];
        EXPECT_EQ(d.itemContainer->activeSelf(), i == 1) << i;
        EXPECT_EQ(d.tab->GetComponent<engine::Image>()->color,
                  i == 1 ? store->selectedTabColor : store->unselectedTabColor);
        EXPECT_EQ(d.tab->GetComponent<engine::RectTransform>()->sizeDelta(),
                  i == 1 ? store->selectedTabSize : store->unselectedTabSize);
        auto* content =
            d.itemContainer->transform()->GetChild(0)->gameObject()->GetComponent<engine::RectTransform>();
        EXPECT_EQ(content->offsetMax(), engine::Vec2(0, 0)) << i;
        EXPECT_EQ(content->offsetMin().y, -420.0f) << i;  // moved down by the old top
    }
    // A pointer down on a tab selects it.
    engine::PointerEventData e;
    // Sent to the tab's trigger and not to SelectTab, so the link between the two is tested as
    // well.
    store->typeDatas[2].tab->OnPointerDown(e);
    EXPECT_TRUE(store->typeDatas[2].itemContainer->activeSelf());
    // Opening a tab selects its item in use, here the default.
    EXPECT_EQ(store->_selectedStoreItem.Get(), ItemOf(StoreItemType::Character, 0));
}

TEST_F(StoreTest, ThePreviewDancesOnLayerFourAndStopsWhenATabOpens) {
    Catalogue();
    GameObject* go = GameObject::Create("Preview");
    auto* model = go->AddComponent<runner::GameUI::StoreModelScript>();
    model->material = engine::Material::Create("Preview");
    // The display racer is built with the model's own material, so a shirt texture set on that
    // material shows on the racer.
    model->character = runner::content::BuildDisplayRacer("Display", {0, 1, 2}, model->material);
    store->storeModel = model;
    // Both values are stored before the store is initialized, so the preview opens on character 2
    // and not on the default.
    engine::Prefs::SetString(K::PurchasedStoreItems(StoreItemType::Character), "_2_");
    engine::Prefs::SetInt(K::StoreItemInUse(StoreItemType::Character), 2);
    store->InitializeStore();
    // Taken after InitializeStore, because the animator belongs to the selected character and
    // choosing another character changes which one that is.
    engine::Animator* anim = model->character->SelectedCharacter->Animator();
    EXPECT_EQ(model->character->SelectedCharacter->characterId, 2);
    EXPECT_EQ(model->material->mainTexture(), ItemOf(StoreItemType::Shirt, 0)->shirtTexture);
    // -1 means that no dance is chosen.
    EXPECT_EQ(anim->GetFloat("DanceId"), -1.0f);

    ItemOf(StoreItemType::Animation, 1)->OnClick();
    // The dance is set by clip id, 10 + 1, and not by item id.
    EXPECT_EQ(anim->GetFloat("DanceId"), 11.0f);
    // The loop below reads the weights of layers 0 to Layer - 1, so the animator must have that
    // many. Layer 4 has full weight and the others none, so nothing is mixed into the dance.
    ASSERT_GE(anim->layerCount(), runner::GameUI::StoreModelScript::Layer);
    for (int layer = 0; layer < runner::GameUI::StoreModelScript::Layer; ++layer)
        EXPECT_EQ(anim->GetLayerWeight(layer), layer == 4 ? 1.0f : 0.0f) << layer;
    store->SelectTab(0);
    EXPECT_EQ(anim->GetFloat("DanceId"), -1.0f);

    store->Show(true);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(store->IsShown());
    store->Show(false);
    EXPECT_FALSE(go->activeSelf());

    // A type outside the three tabs must throw instead of indexing past them. The check comes last
    // because it changes the item.
    auto* odd = ItemOf(StoreItemType::Shirt, 1);
    odd->itemType = static_cast<StoreItemType>(5);
    EXPECT_THROW(store->SelectItem(odd), std::out_of_range);
}

TEST_F(StoreTest, ASecondStoreGoesAndAGoldChangeAfterTheStoreIsGoneReachesOnlyTheLiveOne) {
    Catalogue();
    gm->SetGoldCount(100);
    store->InitializeStore();
    // A second store while one lives destroys itself.
    StoreManager* first = store;
    NewStore();
    // The Ref turns false when its object is destroyed; a plain pointer would not show that.
    engine::Ref<StoreManager> second = store;
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(StoreManager::Instance(), first);
    // NewStore left the member pointing at the second store, which is gone, so it goes back to the
    // first.
    store = first;
    engine::Destroy(store->gameObject());
    Frames(1);
    // The next visit's store.
    NewStore();
    Catalogue();
    store->InitializeStore();
    // Shirt 2 costs 60 and is open at 100 gold. The drop to 10 below has to lock it and disable
    // the buy button without another click.
    ItemOf(StoreItemType::Shirt, 2)->OnClick();
    ASSERT_FALSE(ItemOf(StoreItemType::Shirt, 2)->lockIcon->activeSelf());
    gm->SetGoldCount(10);  // under the sanitizers a call into the gone store would fault
    EXPECT_TRUE(ItemOf(StoreItemType::Shirt, 2)->lockIcon->activeSelf());
    EXPECT_FALSE(store->buyButton->interactable());
}

// Runs the store inside the complete race scene, with its real items and main panel, where
// StoreTest builds a small one by hand.
class StoreSceneTest : public RunnerTest {
  protected:
    void SetUp() override {
        RunnerTest::SetUp();
        // The templates are registered before the scene is loaded, as building the race needs its
        // stages.
        runner::content::RegisterStageTemplates();
        engine::SceneManager::Register("RunnerRaceTest", -1, runner::BuildGamePlayScene);
    }
    // The race scene after its loading cover has started the game.
    void Visit() {
        engine::SceneManager::LoadScene("RunnerRaceTest");
        Frames(200);
    }
};

TEST_F(StoreSceneTest, TheShippedCatalogueOpensFromTheMainPanelAndEachVisitHasItsOwnStore) {
    Visit();
    StoreManager* store = StoreManager::Instance();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->typeDatas.size(), 3u);
    // The position matters, as SelectTab picks a tab by its index.
    const StoreItemType order[] = {StoreItemType::Shirt, StoreItemType::Animation, StoreItemType::Character};
    for (size_t t = 0; t < 3; ++t) {
        const ItemTypeData& d = store->typeDatas[t];
        EXPECT_EQ(d.type, order[t]);
        ASSERT_GE(d.Items.size(), 3u) << t;
        int defaults = 0;
        for (auto& item : d.Items) {
            defaults += item->defaultItem ? 1 : 0;
            // Priced from one race's winnings to a season's.
            if (!item->defaultItem) {
                EXPECT_TRUE(item->price >= 30 && item->price <= 250) << item->price;
            }
            if (d.type == StoreItemType::Character) {
                // The item's id is also used as the player's character type, so it has to match
                // the character it shows.
                EXPECT_EQ(item->itemId, item->characterPrefabId);
            }
            if (d.type == StoreItemType::Shirt) {
                EXPECT_NE(item->shirtTexture, nullptr);
            }
        }
        // Exactly one default in each tab, and it comes first after sorting.
        EXPECT_EQ(defaults, 1) << t;
        EXPECT_TRUE(d.Items.front()->defaultItem) << t;
    }
    auto* main = engine::FindFirstObjectOfType<runner::GameUI::MainMenuUi>();
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(store->IsShown());
    EXPECT_FALSE(store->storeModel->gameObject()->activeSelf());
    main->openStoreButton->Press();
    EXPECT_TRUE(store->IsShown());
    EXPECT_TRUE(store->storeModel->gameObject()->activeSelf());
    // The main panel is hidden through its alpha and stops taking raycasts, so a press meant for
    // the store does not land on a button behind it.
    EXPECT_EQ(main->mainPanel->alpha, 0.0f);
    EXPECT_FALSE(main->mainPanel->blocksRaycasts);
    main->closeStoreButton->Press();
    EXPECT_FALSE(store->IsShown());
    EXPECT_EQ(main->mainPanel->alpha, 1.0f);

    // A second visit: its store is a fresh one, and a gold change reaches only it.
    engine::Ref<StoreManager> first = store;
    engine::Ref<runner::PlayerController> firstPlayer = runner::PlayerController::Instance();
    ASSERT_TRUE(firstPlayer);
    Visit();
    EXPECT_FALSE(first);
    ASSERT_NE(StoreManager::Instance(), nullptr);
    // So is its player racer.
    EXPECT_FALSE(firstPlayer);
    EXPECT_NE(runner::PlayerController::Instance(), nullptr);
    auto* gm2 = runner::GameManager::Instance();
    ASSERT_NE(gm2, nullptr);
    // Any change of gold raises the event; 5 is enough.
    gm2->SetGoldCount(gm2->GoldCount() + 5);  // under the sanitizers a call into the gone store would fault
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

}  // namespace
}  // namespace runner_test
