/*
 * Builds the race scene's UI panels and the racers shown beside them, setting the script fields as
 * each piece is made. Small helpers make labels, pictures and buttons, and the panel builders
 * compose them and return the panel's script. The store is built inside the main panel from
 * constant catalogue tables, which also supply the shirt textures. The store preview and the
 * search slots are world objects parented to the camera, so both builders need a valid camera.
 * Several widgets share one spot on purpose and start hidden, and their scripts hold the
 * references needed to switch them.
 */
#include "runner/scenes/panel_content.h"

#include <array>
#include <string>

#include "engine/core/render/primitives.h"
#include "engine/ui/builders.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/layout.h"
#include "engine/ui/world_text.h"
#include "runner/actors/actor_controller_base.h"
#include "runner/actors/character_base.h"
#include "runner/scenes/content.h"
#include "runner/ui/race_panels.h"
#include "runner/ui/race_widgets.h"
#include "runner/ui/result_panel.h"
#include "runner/ui/store.h"

namespace runner::content {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace ui = engine::ui;
using GameUI::StoreItemType;

namespace {

// Pins a text box to one anchor point, 1000 wide and 1.6 times the font size high, so size 80
// gives a box 128 high. Callers whose text sits beside other widgets narrow the box afterwards.
// The raycast target is off so that a label on a button or tap area does not take the press meant
// for it.
engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vec2 anchor,
                    Vec2 position, int size, Color color = Color::White()) {
    auto* t = ui::AddText(ui::Box(parent, name, anchor, anchor, position, {1000, size * 1.6f}), text, size,
                          engine::TextAnchor::MiddleCenter, color);
    t->raycastTarget = false;
    return t;
}

// Used for decoration: it passes false to AddImage, where the tap area, the store's blocker and
// the item backgrounds keep the default.
engine::Image* Picture(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                       Color color) {
    return ui::AddImage(ui::Box(parent, name, anchor, anchor, position, size), color, false);
}

// A button whose press code binds at run time (no scene-bound call).
engine::Button* CodeButton(GameObject* parent, const std::string& name, const std::string& label, Vec2 anchor,
                           Vec2 position, Vec2 size) {
    return ui::LabelButton(parent, name, label, anchor, position, size, nullptr, "");
}

// Fills a texture with one colour, four bytes a pixel; a 4 by 4 texture takes 64 bytes.
std::shared_ptr<engine::Texture2D> Solid(int w, int h, engine::Color32 c) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = c.r;
        rgba[i + 1] = c.g;
        rgba[i + 2] = c.b;
        rgba[i + 3] = c.a;
    }
    return engine::Texture2D::FromRGBA(w, h, std::move(rgba));
}

// A bar piece with rounded ends, white so the image colour tints it.
std::shared_ptr<engine::Sprite> SegmentSprite() {
    // The corner radius is half the height, 12, so each end is a full half circle.
    constexpr int w = 64, h = 24, r = h / 2;
    // Starts fully transparent; the loop writes only the pixels inside the shape.
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Picks the circle centre nearest to this column: 12 for x from 0 to 11, 51 for x from
            // 52 to 63, and x itself in between, where dx becomes 0 and the full height is kept.
            const int cx = x < r ? r : x >= w - r ? w - r - 1 : x;
            const int dx = x - cx, dy = y - r;
            if (dx * dx + dy * dy > r * r) continue;
            // Reached only inside the shape. At x 0, y 12 the distance squared is 144, equal to
            // the limit, so the pixel is drawn; at x 0, y 0 it is 288 and the corner stays clear.
            const size_t i = static_cast<size_t>((y * w + x) * 4);
            rgba[i] = rgba[i + 1] = rgba[i + 2] = rgba[i + 3] = 255;
        }
    auto tex = engine::Texture2D::FromRGBA(w, h, std::move(rgba));
    return engine::Sprite::Create(tex, {0, 0, static_cast<float>(w), static_cast<float>(h)});
}

// The bar fills quickly, then settles.
engine::AnimationCurve FillCurve() {
    // At 0.6 of the time the value is already 0.88, which leaves 0.12 for the last 0.4; the end
    // key's zero tangents flatten the curve as it arrives.
    return engine::AnimationCurve({{0, 0, 0, 2.2f}, {0.6f, 0.88f, 0.6f, 0.6f}, {1, 1, 0, 0}});
}

// Called once for the main panel and once for the result panel, so each has its own bar, sprite
// and curve.
GameUI::ProgressBarScript* BuildProgressBar(GameObject* parent, Vec2 anchor, Vec2 position) {
    GameObject* root = ui::Box(parent, "ProgressBar", anchor, anchor, position, {760, 60});
    // Kept inactive while the fields are filled and switched on at the end, so nothing that runs
    // on activation meets a half-built bar.
    root->SetActive(false);
    auto* bar = root->AddComponent<GameUI::ProgressBarScript>();
    bar->progressBarBg = ui::AddImage(ui::Fill(root, "Bg"), Color(0.1f, 0.14f, 0.24f, 0.85f), false);
    // Makes two identical full-size holders, Empty before Filled. The name decides which field
    // receives the holder, so renaming "Empty" here means changing the comparison below as well.
    for (const char* name : {"Empty", "Filled"}) {
        GameObject* holder = ui::Fill(root, name);
        auto* layout = holder->AddComponent<engine::HorizontalLayoutGroup>();
        layout->childAlignment = engine::TextAnchor::MiddleLeft;
        // The layout only positions its children; whatever adds the bar pieces must also give them
        // a size.
        layout->childControlWidth = layout->childControlHeight = false;
        layout->childForceExpandWidth = layout->childForceExpandHeight = false;
        (std::string(name) == "Empty" ? bar->emptyBarParent : bar->filledBarParent) =
            holder->GetComponent<engine::RectTransform>();
    }
    bar->progressBarPartSprite = SegmentSprite();
    bar->fillBarAnimationCurve = FillCurve();
    bar->currentLevelText = Label(root, "CurrentSeason", "1", {0, 0.5f}, {-60, 0}, 48);
    bar->nextLevelText = Label(root, "NextSeason", "2", {1, 0.5f}, {60, 0}, 48);
    // Label's default box is 1000 wide, more than the 760 of the bar, so the two end numbers get
    // small boxes of their own.
    for (auto* t : {bar->currentLevelText.Get(), bar->nextLevelText.Get()})
        t->GetComponent<engine::RectTransform>()->SetSizeDelta({110, 80});
    root->SetActive(true);
    return bar;
}

// One row of the store's tables. The id must be unique within its table: it names the item's
// object, and ShirtTexture returns the first row that matches it.
struct CatalogueItem {
    int id, price;
    bool isDefault;
    // Read according to the item's type: a clip id for dances, a prefab id for characters, and not
    // used for shirts.
    int clipOrPrefab;
    engine::Color32 color;
    const char* label;
};

// Prices from one race's winnings (30 for a won duel) to a season's.
constexpr std::array<CatalogueItem, 4> kShirts{{{0, 0, true, 0, {60, 110, 240, 255}, "BLUE"},
                                                {1, 30, false, 0, {235, 70, 60, 255}, "RED"},
                                                {2, 60, false, 0, {60, 190, 90, 255}, "GREEN"},
                                                {3, 150, false, 0, {245, 200, 40, 255}, "GOLD"}}};
// Item id and clip id differ here: item 1 plays clip 3 and item 2 plays clip 7.
constexpr std::array<CatalogueItem, 3> kDances{{{0, 0, true, 0, {200, 200, 220, 255}, "WAVE"},
                                                {1, 50, false, 3, {170, 120, 230, 255}, "SPIN"},
                                                {2, 120, false, 7, {240, 130, 200, 255}, "FLIP"}}};
// Character items carry the model's id as their item id, so the start-up and the preview agree.
constexpr std::array<CatalogueItem, 3> kRacers{{{0, 0, true, 0, {120, 160, 230, 255}, "DASH"},
                                                {1, 80, false, 1, {230, 150, 90, 255}, "TALL"},
                                                {2, 200, false, 2, {110, 210, 200, 255}, "TITAN"}}};

// Builds one store tile and fills its script from a catalogue row. Every tile receives the same
// two background sprites, so selecting a tile is a matter of swapping its sprite.
GameUI::StoreItemScript* BuildItem(GameObject* content, StoreItemType type, const CatalogueItem& entry,
                                   const std::shared_ptr<engine::Sprite>& selected,
                                   const std::shared_ptr<engine::Sprite>& unselected) {
    // Position zero is enough, because the tab's horizontal layout places the tiles; only the size
    // of 230 by 300 matters.
    GameObject* go =
        ui::Box(content, std::string("Item") + std::to_string(entry.id), {0, 1}, {0, 1}, {0, 0}, {230, 300});
    auto* bg = ui::AddImage(go, Color(1, 1, 1, 1));
    bg->sprite = unselected;
    auto* item = go->AddComponent<GameUI::StoreItemScript>();
    // Binds the press by method name, so renaming OnClick in the item script means changing this
    // string too.
    ui::AddButton(go, item, "OnClick");
    item->itemId = entry.id;
    item->itemType = type;
    item->price = entry.price;
    item->defaultItem = entry.isDefault;
    item->background = bg;
    item->selectedItemSprite = selected;
    item->unselectedItemSprite = unselected;
    item->itemTexture = Picture(go, "Icon", {0.5f, 0.62f}, {0, 0}, {150, 150}, Color(entry.color));
    Label(go, "Name", entry.label, {0.5f, 0.93f}, {0, 0}, 30, Color(0.1f, 0.1f, 0.15f));
    item->useText = Label(go, "Use", "Use", {0.5f, 0.14f}, {0, 0}, 30, Color(0.1f, 0.1f, 0.15f));
    // Sits on the same spot as the "Use" text, so showing both at once would draw one over the
    // other.
    GameObject* pricePanel = ui::Box(go, "Price", {0.5f, 0.14f}, {0.5f, 0.14f}, {0, 0}, {200, 60});
    ui::AddImage(pricePanel, Color(0.95f, 0.7f, 0.15f), false);
    item->pricePanel = pricePanel;
    item->priceText = Label(pricePanel, "PriceText", std::to_string(entry.price), {0.5f, 0.5f}, {0, 0}, 34);
    // Same anchor and size as the icon, so the translucent black darkens exactly the icon while
    // the item is locked.
    item->lockedPanel =
        Picture(go, "Locked", {0.5f, 0.62f}, {0, 0}, {150, 150}, Color(0, 0, 0, 0.45f))->gameObject();
    item->lockIcon =
        Picture(go, "Lock", {0.85f, 0.9f}, {0, 0}, {44, 44}, Color(0.9f, 0.2f, 0.2f))->gameObject();
    // Sets only the fields that belong to the type; the others keep their defaults. A new store
    // type needs a case here as well as a tab in BuildStore.
    switch (type) {
        case StoreItemType::Shirt:
            // Looks the id up in kShirts again, which yields a plain texture in this same row's
            // colour.
            item->shirtTexture = ShirtTexture(entry.id);
            item->shirtColor = Color(entry.color);
            break;
        case StoreItemType::Animation:
            item->animationClipId = entry.clipOrPrefab;
            break;
        case StoreItemType::Character:
            item->characterPrefabId = entry.clipOrPrefab;
            break;
    }
    return item;
}

// Takes the catalogue by array reference, so tables of different lengths work without passing a
// count. The result carries the tab's trigger and its item container; no handler is attached to
// the trigger here.
template <size_t N>
GameUI::ItemTypeData BuildTab(GameObject* store, int index, StoreItemType type, const char* title,
                              const std::array<CatalogueItem, N>& items,
                              const std::shared_ptr<engine::Sprite>& selected,
                              const std::shared_ptr<engine::Sprite>& unselected) {
    GameUI::ItemTypeData data;
    data.type = type;
    // Index 1 is the centre: indexes 0, 1 and 2 land at -330, 0 and 330, and tabs 300 wide leave
    // gaps of 30.
    GameObject* tab = ui::Box(store, std::string("Tab") + title, {0.5f, 0.42f}, {0.5f, 0.42f},
                              {static_cast<float>(index - 1) * 330.0f, 0}, {300, 110});
    ui::AddImage(tab, Color(0.5f, 0.55f, 0.65f));
    data.tab = tab->AddComponent<engine::EventTrigger>();
    Label(tab, "Label", title, {0.5f, 0.5f}, {0, 0}, 36);
    // Every tab's container covers the same strip, from 14 to 38 percent of the height, so only
    // one should be visible at a time.
    GameObject* container = ui::Box(store, std::string("Items") + title, {0, 0.14f}, {1, 0.38f});
    GameObject* content = ui::Fill(container, "Content");
    auto* layout = content->AddComponent<engine::HorizontalLayoutGroup>();
    // With this padding and spacing the four shirts take 30 + 4 * 230 + 3 * 24 + 30 = 1052 in
    // width; a longer catalogue has to be checked against the canvas width.
    layout->padding = {30, 30, 20, 20};
    layout->spacing = 24;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    for (const CatalogueItem& entry : items) BuildItem(content, type, entry, selected, unselected);
    data.itemContainer = container;
    return data;
}

// Builds the store overlay and the preview racer. The close button is stored in the menu script
// rather than in the store, which is why the menu is passed in.
GameUI::StoreManager* BuildStore(GameObject* mainPanel, engine::Camera* camera, GameUI::MainMenuUi& menu) {
    GameObject* root = ui::Fill(mainPanel, "Store");
    auto* store = root->AddComponent<GameUI::StoreManager>();
    // Blocks the taps behind the store; the middle stays clear for the preview racer.
    ui::AddImage(ui::Fill(root, "Blocker"), Color(0, 0, 0, 0));
    // Covers only the lower 47 percent, behind the tabs, items and buttons, and leaves the area
    // above it open for the preview.
    ui::AddImage(ui::Box(root, "Shelf", {0, 0}, {1, 0.47f}), Color(0.08f, 0.1f, 0.18f, 0.88f), false);
    Label(root, "Title", "STORE", {0.5f, 0.84f}, {0, 0}, 80);
    // Created once and shared by all ten tiles of the three tabs.
    auto selected =
        engine::Sprite::CreateShape("StoreItemSelected", engine::SpriteShape::Rectangle, {230, 300});
    auto unselected = engine::Sprite::CreateShape("StoreItem", engine::SpriteShape::Rectangle, {230, 300});
    // Braced initialisers run left to right, so the tabs are created in the order they are listed,
    // and each index passed in equals the entry's place in typeDatas.
    store->typeDatas = {BuildTab(root, 0, StoreItemType::Shirt, "SHIRTS", kShirts, selected, unselected),
                        BuildTab(root, 1, StoreItemType::Animation, "DANCES", kDances, selected, unselected),
                        BuildTab(root, 2, StoreItemType::Character, "RACERS", kRacers, selected, unselected)};
    // Spans -330 to 30 around the centre while the close button spans 100 to 400, so the two never
    // overlap.
    store->buyButton = CodeButton(root, "Buy", "BUY", {0.5f, 0.07f}, {-150, 0}, {360, 120});
    store->buyButtonPriceText =
        Label(store->buyButton->gameObject(), "BuyPrice", "0", {0.5f, 0.5f}, {110, 0}, 40);
    // Moves the caption left by 50 to make room for the price at 110. This relies on LabelButton
    // naming its text child "Label", since the result of Find is used directly.
    store->buyButton->gameObject()
        ->transform()
        ->Find("Label")
        ->gameObject()
        ->GetComponent<engine::RectTransform>()
        ->SetAnchoredPosition({-50, 0});
    menu.closeStoreButton = CodeButton(root, "Close", "CLOSE", {0.5f, 0.07f}, {250, 0}, {300, 120});
    store->coinRewardButton =
        CodeButton(root, "CoinReward", "FREE GOLD", {1, 0.9f}, {-170, 0}, {300, 100})->gameObject();
    // Starts hidden, so the reward has to be switched on explicitly.
    store->coinRewardButton->SetActive(false);

    // The preview stands in front of the camera, facing it.
    // Close to the camera and small, so it stands in front of the track and the racers.
    GameObject* model = Child(camera->gameObject(), "StoreModel", {0, -0.3f, 1.6f});
    // As a child of the camera the model shares its direction, so half a turn makes it face the
    // viewer.
    model->transform()->SetLocalEulerAngles({0, 180, 0});
    model->transform()->SetLocalScale({0.45f, 0.45f, 0.45f});
    model->SetActive(false);
    // The racer's models and the store model script get the same material object, so a change made
    // through the script reaches whichever model is showing.
    auto material = engine::Material::Create("StorePreview");
    ActorControllerBase* preview = BuildDisplayRacer("StorePreview", {0, 1, 2}, material);
    // Passing false keeps the racer's local pose, so it takes on the model's position, turn and
    // 0.45 scale instead of staying where it was created.
    preview->transform()->SetParent(model->transform(), false);
    auto* modelScript = model->AddComponent<GameUI::StoreModelScript>();
    modelScript->material = material;
    modelScript->character = preview;
    store->storeModel = modelScript;
    return store;
}

}  // namespace

// Searches the shirt table and makes a new texture on each call, so callers that need it often
// should keep the result. Id 3 gives a gold 4 by 4 texture; an id outside the table, such as 4,
// gives null.
std::shared_ptr<engine::Texture2D> ShirtTexture(int itemId) {
    for (const CatalogueItem& s : kShirts)
        if (s.id == itemId) return Solid(4, 4, s.color);
    return nullptr;
}

// Nests each model as racer, "Model" plus id, "Inner", then the figure's parts. Unlike BuildRacer
// it adds no rigid bodies, ragdoll or move animations, and it leaves the character's
// animController unset.
ActorControllerBase* BuildDisplayRacer(const std::string& name, const std::vector<int>& characterIds,
                                       std::shared_ptr<engine::Material> material) {
    GameObject* racer = GameObject::Create(name);
    // Inactive until every character is in the list, so activation finds the racer complete.
    racer->SetActive(false);
    auto* actor = racer->AddComponent<ActorControllerBase>();
    for (int id : characterIds) {
        GameObject* model = Child(racer, "Model" + std::to_string(id));
        engine::MeshRenderer* renderer = BuildFigure(Child(model, "Inner"), id);
        // BuildFigure returns only the body's renderer, so the head keeps its own material.
        renderer->SetMaterial(material);
        // RacerController returns one cached controller, so display racers and race actors play
        // the same states.
        model->AddComponent<engine::Animator>()->SetController(RacerController());
        auto* character = model->AddComponent<CharacterBase>();
        character->characterId = id;
        character->meshRenderer = renderer;
        actor->characters.emplace_back(character);
    }
    racer->SetActive(true);
    // Picks the starting model after activation: the list 0, 1, 2 selects 0, and an empty list
    // also passes 0, though there is then no model to show.
    actor->SetCharacterType(characterIds.empty() ? 0 : characterIds.front());
    return actor;
}

// Returns the sprites in counting order: index 0 is the digit 3, index 1 is 2 and index 2 is 1.
std::vector<std::shared_ptr<engine::Sprite>> CountDownSprites() {
    // 5 x 7 glyphs, top row first.
    static constexpr const char* kGlyphs[3][7] = {
        {"#####", "....#", "...#.", "..##.", "....#", "#...#", ".###."},
        {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
        {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}};
    // Each glyph cell becomes 24 by 24 pixels, so a sprite is 120 by 168, the same size as the
    // countdown picture in BuildGamePlayPanel. Change the two together to avoid scaling.
    constexpr int kCell = 24, w = 5 * kCell, h = 7 * kCell;
    std::vector<std::shared_ptr<engine::Sprite>> out;
    for (const auto& glyph : kGlyphs) {
        std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 0);
        // Integer division maps pixels to cells and the row is flipped: y from 0 to 23 reads glyph
        // row 6, y from 144 to 167 reads row 0, and x from 48 to 71 reads column 2.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Texture rows go bottom up.
                if (glyph[6 - y / kCell][x / kCell] != '#') continue;
                const size_t i = static_cast<size_t>((y * w + x) * 4);
                // Only "#" cells are painted, opaque yellow; the rest stay at alpha 0 from the
                // zero-filled buffer.
                rgba[i] = 255;
                rgba[i + 1] = 230;
                rgba[i + 2] = 90;
                rgba[i + 3] = 255;
            }
        auto tex = engine::Texture2D::FromRGBA(w, h, std::move(rgba));
        out.push_back(engine::Sprite::Create(tex, {0, 0, static_cast<float>(w), static_cast<float>(h)}));
    }
    return out;
}

// Most of the panel hangs under the tap area, whose canvas group is what the script holds as
// mainPanel. The gold text and the store are children of the panel itself, so fading or hiding
// that group leaves them alone.
GameUI::MainMenuUi* BuildMainPanel(GameObject* canvas, engine::Camera* camera) {
    GameObject* panel = ui::Fill(canvas, "MainPanel");
    auto* main = panel->AddComponent<GameUI::MainMenuUi>();
    // The whole screen starts the race; the button lets scripts and tests find the spot.
    GameObject* tap = ui::Fill(panel, "TapToStart");
    // The image is invisible but gives the full-screen area something for presses to hit.
    ui::AddImage(tap, Color(0, 0, 0, 0));
    ui::AddButton(tap, nullptr, "");
    main->tapToStartTrigger = tap->AddComponent<engine::EventTrigger>();
    main->mainPanel = tap->AddComponent<engine::CanvasGroup>();
    Label(tap, "Title", "TAP TO START", {0.5f, 0.5f}, {0, 0}, 80);
    main->progressBarScript = BuildProgressBar(tap, {0.5f, 0.82f}, {0, 0});
    // Shares its spot with the progress bar and starts hidden; the two are alternatives for the
    // same place.
    main->bonusLevelTitle = Label(tap, "BonusTitle", "BONUS LEVEL", {0.5f, 0.82f}, {0, 0}, 64)->gameObject();
    main->bonusLevelTitle->SetActive(false);
    main->goldText = Label(panel, "Gold", "0", {0.5f, 1}, {0, -140}, 60, Color(1, 0.85f, 0.3f));
    main->openStoreButton = CodeButton(tap, "OpenStore", "STORE", {0.5f, 0.2f}, {0, 0}, {360, 130});
    // Comes after the tap area so the store is its later sibling. The returned store is not needed
    // here, but the call also fills closeStoreButton in the menu.
    BuildStore(panel, camera, *main);
    return main;
}

// Makes the flat texts and bar under the canvas, and the three racer slots in the world under the
// camera. The two halves are separate trees, so hiding the panel does not hide the platform.
GameUI::SearchingUi* BuildSearchPanel(GameObject* canvas, engine::Camera* camera) {
    GameObject* panel = ui::Fill(canvas, "SearchPanel");
    auto* search = panel->AddComponent<GameUI::SearchingUi>();
    search->searchingText = Label(panel, "Searching", "", {0.5f, 0.8f}, {0, 0}, 56);
    search->tipText = Label(panel, "Tip", "", {0.5f, 0.2f}, {0, 0}, 44);
    GameObject* bar = ui::Box(panel, "Bar", {0.5f, 0.74f}, {0.5f, 0.74f}, {0, 0}, {800, 40});
    ui::AddImage(bar, Color(0.3f, 0.85f, 0.35f), false);
    // The script gets the bar's rectangle, not a fill image as in the other loading and level
    // bars, so progress here is a matter of changing its transform.
    search->loadingBar = bar->GetComponent<engine::RectTransform>();

    // The slots stand on a platform in front of the camera, below the texts.
    GameObject* platform = Child(camera->gameObject(), "SearchPlatform", {0, -0.35f, 1.8f});
    platform->transform()->SetLocalEulerAngles({0, 180, 0});
    platform->transform()->SetLocalScale({0.45f, 0.45f, 0.45f});
    search->searchPlatform = platform;
    const Color looks[] = {Color(0.2f, 0.45f, 0.95f), Color(0.95f, 0.4f, 0.2f), Color(0.95f, 0.8f, 0.2f)};
    for (int i = 0; i < 3; ++i) {
        GameObject* slot = Child(platform, "Slot" + std::to_string(i));
        auto* player = slot->AddComponent<GameUI::SearchingPlayer>();
        // One material per slot, so each racer keeps its own colour; sharing one, as the store
        // preview does across its models, would tint all three alike.
        auto material = engine::Material::Create("SearchSlot" + std::to_string(i));
        material->SetColor(looks[i]);
        ActorControllerBase* display = BuildDisplayRacer("Display", {0, 1, 2}, material);
        display->transform()->SetParent(slot->transform(), false);
        // Multiplies with the platform's 0.45, so a racer stands at 0.225 of its full size.
        display->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        player->actor = display;
        // Created with a RectTransform from the start, because the size is set through that
        // component below.
        GameObject* name = GameObject::CreateWith<engine::RectTransform>("Name");
        name->transform()->SetParent(slot->transform(), false);
        name->transform()->SetLocalPosition({0, 0.95f, 0});
        auto* text = name->AddComponent<engine::WorldText>();
        text->fontSize = 0.12f;
        name->GetComponent<engine::RectTransform>()->SetSizeDelta({1.2f, 0.2f});
        player->playerName = text;
        // Players and platforms are appended in the same pass, so index i means the same slot in
        // both lists.
        search->players.emplace_back(player);
        GameObject* stand =
            engine::CreatePrimitive(engine::PrimitiveType::Cube, "Platform" + std::to_string(i));
        // Parented to the platform and not to the slot, so moving a slot does not carry its stand
        // along.
        stand->transform()->SetParent(platform->transform(), false);
        stand->transform()->SetLocalScale({0.5f, 0.04f, 0.5f});
        search->playerPlatforms.emplace_back(stand);
    }
    // Starts hidden, so it has to be switched on when a search begins.
    platform->SetActive(false);
    return search;
}

// Holds the score, the level bar, the countdown, the hold hint and the racers' sliders. The level
// numbers and the bar share one line, 250 below the top edge.
GameUI::GamePlayUi* BuildGamePlayPanel(GameObject* canvas) {
    GameObject* panel = ui::Fill(canvas, "GamePlayPanel");
    auto* play = panel->AddComponent<GameUI::GamePlayUi>();
    play->scoreText = Label(panel, "Score", "0", {0.5f, 1}, {0, -140}, 60);
    play->currentLevelText = Label(panel, "Level", "1", {0.5f, 1}, {-330, -250}, 44);
    play->nextLevelText = Label(panel, "NextLevel", "2", {0.5f, 1}, {330, -250}, 44);
    for (auto* t : {play->currentLevelText.Get(), play->nextLevelText.Get()})
        t->GetComponent<engine::RectTransform>()->SetSizeDelta({100, 70});
    Picture(panel, "LevelBarBg", {0.5f, 1}, {0, -250}, {520, 30}, Color(0.1f, 0.14f, 0.24f, 0.8f));
    // Lies exactly over its background and shows progress by fill amount, so the background is
    // visible wherever the bar is not yet filled.
    play->levelBarImage =
        Picture(panel, "LevelBar", {0.5f, 1}, {0, -250}, {520, 30}, Color(0.99f, 0.6f, 0.15f));
    play->levelBarImage->type = engine::Image::Type::Filled;
    play->levelBarImage->fillMethod = engine::Image::FillMethod::Horizontal;
    play->levelBarImage->SetFillAmount(0.0f);
    play->countDownImage = Picture(panel, "CountDown", {0.5f, 0.6f}, {0, 0}, {120, 168}, Color::White());
    // Hidden and without a sprite at this point; the digits are kept in countDownSprites for the
    // script to assign.
    play->countDownImage->gameObject()->SetActive(false);
    play->countDownSprites = CountDownSprites();
    play->holdToRunText = Label(panel, "HoldToRun", "Hold to Run", {0.5f, 0.3f}, {0, 0}, 64)->gameObject();

    // The racers' progress, one slider each, at the left edge.
    GameObject* board = ui::Box(panel, "Leaderboard", {0, 0.5f}, {0, 0.5f}, {90, 0}, {150, 700});
    play->leaderboardGo = board;
    auto* bars = board->AddComponent<GameUI::LeaderBarManager>();
    // Pointers to the script's fields let one loop fill them. Both arrays must keep the same
    // order, player first and then the two rivals, or a face would end up on another racer's
    // slider.
    engine::Ref<engine::Slider>* sliders[] = {&bars->playerSlider, &bars->aiSlider1, &bars->aiSlider2};
    engine::Ref<engine::Image>* faces[] = {&bars->playerFaceImage, &bars->aiFaceImage1, &bars->aiFaceImage2};
    for (int i = 0; i < 3; ++i) {
        // The three tracks stand at -45, 0 and 45; the 40-wide handles then leave gaps of 5
        // between neighbours.
        GameObject* track = ui::Box(board, "Slider" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f},
                                    {static_cast<float>(i - 1) * 45.0f, -30}, {24, 600});
        ui::AddImage(track, Color(0.1f, 0.14f, 0.24f, 0.6f), false);
        auto* slider = track->AddComponent<engine::Slider>();
        slider->direction = engine::Slider::Direction::BottomToTop;
        // The sliders only display progress, so the player must not be able to drag them.
        slider->SetInteractable(false);
        GameObject* handle = ui::Box(track, "Handle", {0.5f, 0}, {0.5f, 0}, {0, 0}, {40, 40});
        *faces[i] = ui::AddImage(handle, Color::White(), false);
        slider->handleRect = handle->GetComponent<engine::RectTransform>();
        *sliders[i] = slider;
    }
    return play;
}

// Builds the end-of-race screen with all its possible outcomes at once. Rows start with empty
// texts and the action buttons start hidden, so the script has only to fill in and switch on what
// applies.
GameUI::LevelCompletedUi* BuildResultPanel(GameObject* canvas) {
    GameObject* panel = ui::Fill(canvas, "LevelCompletedPanel");
    auto* result = panel->AddComponent<GameUI::LevelCompletedUi>();
    ui::AddImage(panel, Color(0, 0, 0, 0.45f));
    result->titleText = Label(panel, "Title", "", {0.5f, 0.88f}, {0, 0}, 80);
    result->progressBarScript = BuildProgressBar(panel, {0.5f, 0.78f}, {0, 0});
    result->triangle = Picture(panel, "Triangle", {0.5f, 0.78f}, {0, -60}, {36, 36}, Color(1, 0.85f, 0.3f))
                           ->GetComponent<engine::RectTransform>();
    // A square turned by 45 degrees, about 51 across its diagonal. Placed 60 below the bar's
    // centre, it reaches up to about -34, just under the bar's lower edge at -30.
    result->triangle->transform()->SetLocalEulerAngles({0, 0, 45});

    GameObject* board = ui::Box(panel, "Leaderboard", {0.5f, 0.6f}, {0.5f, 0.6f}, {0, 0}, {760, 420});
    ui::AddImage(board, Color(0.1f, 0.14f, 0.24f, 0.85f), false);
    auto* layout = board->AddComponent<engine::VerticalLayoutGroup>();
    layout->padding = {20, 20, 20, 20};
    layout->spacing = 12;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    // Rows keep their own height of 100: three rows, two gaps of 12 and the padding of 20 at both
    // ends add up to 364, within the board's 420. A fourth row would not fit.
    layout->childControlHeight = false;
    layout->childForceExpandHeight = false;
    result->leaderboardPanel.leaderBoard = board->GetComponent<engine::RectTransform>();
    result->leaderboardPanel.leaderBoardLayout = layout;
    // Items are appended in the order the rows are created, so the list index is the row's place
    // in the board.
    for (int i = 0; i < 3; ++i) {
        GameObject* row = ui::Box(board, "Row" + std::to_string(i), {0, 1}, {0, 1}, {0, 0}, {720, 100});
        ui::AddImage(row, Color::White(), false);
        auto* item = row->AddComponent<GameUI::LeaderboardItem>();
        item->rankText = Label(row, "Rank", "", {0, 0.5f}, {70, 0}, 44, Color(0.1f, 0.1f, 0.15f));
        item->rankText->GetComponent<engine::RectTransform>()->SetSizeDelta({120, 80});
        item->playerNameText = Label(row, "Name", "", {0.5f, 0.5f}, {20, 0}, 44);
        item->playerNameText->GetComponent<engine::RectTransform>()->SetSizeDelta({440, 80});
        // Crown, skull and rank number are all centred on the same spot at the row's left, so a
        // row should show only one of them.
        item->crownImage = Picture(row, "Crown", {0, 0.5f}, {70, 0}, {64, 48}, Color(1, 0.82f, 0.2f));
        item->skullImage = Picture(row, "Skull", {0, 0.5f}, {70, 0}, {56, 56}, Color(0.95f, 0.95f, 0.95f));
        item->strikeThrough =
            Picture(row, "StrikeThrough", {0.5f, 0.5f}, {0, 0}, {680, 8}, Color(0.2f, 0.05f, 0.05f));
        item->strikeThrough->type = engine::Image::Type::Filled;
        item->strikeThrough->fillMethod = engine::Image::FillMethod::Horizontal;
        // Starts at zero so the line is invisible; raising the fill amount draws it across the
        // name.
        item->strikeThrough->SetFillAmount(0.0f);
        result->leaderboardPanel.leaderBoardItems.emplace_back(item);
    }

    GameObject* gold = ui::Box(panel, "EarnedGold", {0.5f, 0.45f}, {0.5f, 0.45f}, {0, 0}, {420, 100});
    ui::AddImage(gold, Color(0.95f, 0.7f, 0.15f, 0.9f), false);
    // Label's 1000-wide default would run far beyond this 420-wide panel, so both of its texts get
    // small boxes.
    Label(gold, "Plus", "+", {0.3f, 0.5f}, {0, 0}, 56)
        ->GetComponent<engine::RectTransform>()
        ->SetSizeDelta({60, 90});
    result->earnedGoldText = Label(gold, "Amount", "0", {0.55f, 0.5f}, {0, 0}, 56);
    result->earnedGoldText->GetComponent<engine::RectTransform>()->SetSizeDelta({200, 90});
    result->earnedGoldPanel = gold;

    // The four action buttons use one position and size, since a result offers one of them at a
    // time.
    const Vec2 action{0.5f, 0.35f}, size{520, 150};
    result->nextLevelButton = CodeButton(panel, "NextLevel", "NEXT", action, {}, size);
    result->tryAgainButton = CodeButton(panel, "TryAgain", "TRY AGAIN", action, {}, size);
    result->tryAgainWithVideoButton =
        CodeButton(panel, "TryAgainWithVideo", "TRY AGAIN (VIDEO)", action, {}, size);
    result->completeSeasonButton = CodeButton(panel, "CompleteSeason", "CONTINUE", action, {}, size);
    result->exitButton = CodeButton(panel, "Exit", "EXIT", {0.5f, 0.25f}, {}, {420, 130});
    // Exit is left out of the list on purpose of its separate place below, so it stays visible; a
    // new action button has to be added here or it will cover the others.
    for (auto* b : {result->nextLevelButton.Get(), result->tryAgainButton.Get(),
                    result->tryAgainWithVideoButton.Get(), result->completeSeasonButton.Get()})
        b->gameObject()->SetActive(false);
    return result;
}

// Adds the bar to a cover the caller already has and stores only the filling image in the panel
// script. The background is created first with the same rectangle, and the fill starts at zero.
void BuildLoadingBar(GameUI::LoadingPanel& loading, GameObject* cover) {
    Picture(cover, "LoadingBarBg", {0.5f, 0.42f}, {0, 0}, {700, 36}, Color(0.08f, 0.1f, 0.18f));
    loading.loadingBarImage =
        Picture(cover, "LoadingBar", {0.5f, 0.42f}, {0, 0}, {700, 36}, Color(0.99f, 0.6f, 0.15f));
    loading.loadingBarImage->type = engine::Image::Type::Filled;
    loading.loadingBarImage->fillMethod = engine::Image::FillMethod::Horizontal;
    loading.loadingBarImage->SetFillAmount(0.0f);
}

}  // namespace runner::content
