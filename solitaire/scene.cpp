/*
 * Builds the solitaire scene in code: the camera, the table with its stock, the sound objects and
 * one canvas that carries the screens and pop-ups. BuildScene runs the builders in turn; a screen
 * builder creates its objects, adds the controller, fills the controller's references and returns
 * it, and BuildScene stores it in the SoluteSceneManager. RegisterTemplates has to run earlier,
 * because BuildTable loads the card and slot templates by key. Buttons hold a target object and a
 * method name as text, so a press leads straight into a controller, and a renamed handler must be
 * changed here too. Positions are given as an anchor, a fraction of the parent's size, plus an
 * offset from it.
 */
#include "solitaire/scene.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/assets.h"
#include "engine/core/render/render.h"
#include "engine/physics2d/physics2d.h"
#include "engine/ui/builders.h"
#include "engine/ui/ui.h"
#include "shell/main_all.h"
#include "solitaire/art.h"
#include "solitaire/card.h"
#include "solitaire/compute.h"
#include "solitaire/draw_card.h"
#include "solitaire/game_control.h"
#include "solitaire/menus.h"
#include "solitaire/play_screen.h"
#include "solitaire/table.h"

namespace solitaire {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

const Color kPanel{0.08f, 0.2f, 0.14f, 0.97f};
// Not for buttons alone: the end stars, the level tiles, the map dots and the loading bar use this
// colour too.
const Color kButton{0.95f, 0.85f, 0.45f, 1};
const Color kDark{0.05f, 0.07f, 0.06f, 1};
// Shared by the hint frames of the cards and of the stock, so that both kinds of hint look alike.
const Color kHint{1.0f, 0.85f, 0.1f, 1};

GameObject* SpriteChild(GameObject* parent, const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                        Color color, engine::Vec3 local, int order) {
    GameObject* go = GameObject::Create(name);
    // The parent is set before the local position, so `local` is measured from the parent and not
    // from the world origin.
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(local);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->color = color;
    r->sortingOrder = order;
    return go;
}

// Fills a bare root object with what a card needs: a sprite that starts as the first back, a
// collider for touches, the hint frame and the Card component with its art.
void BuildCard(GameObject& root) {
    auto* r = root.AddComponent<engine::SpriteRenderer>();
    r->sprite = art::Backs().front();
    // Pixels become world units at 100 to one, so 200 pixels make 2 units. The stock's collider
    // uses the same sizes and should change together with this one.
    root.AddComponent<engine::BoxCollider2D>()->SetSize({art::kCardWidthPx / 100, art::kCardHeightPx / 100});
    // The hint frame lies just behind its card and in front of the card below.
    GameObject* border = SpriteChild(&root, "Border", art::Frame(), kHint, {0, 0, 0.01f}, 0);
    // The frame starts switched off and is there to be shown when the card is hinted.
    border->SetActive(false);
    auto* card = root.AddComponent<Card>();
    card->m_SpriteCard = art::Faces();
    // A card gets the full set of faces, not just its own, so one template can serve for the whole
    // deck.
    card->CardBacks = art::Backs();
    card->m_Background = art::Backs();
    card->m_Border = border;
}

void BuildSlot(GameObject& root) {
    auto* r = root.AddComponent<engine::SpriteRenderer>();
    r->sprite = art::Slot();
    r->color = Color(1, 1, 1, 0.5f);
    // Order -1 puts the slot above the background at -2 and below the hint frames at 0.
    r->sortingOrder = -1;
}

// A screen: a canvas group over the whole canvas.
engine::CanvasGroup* Screen(GameObject* canvas, const std::string& name, Color background) {
    GameObject* go = ui::Fill(canvas, name);
    // A colour with zero alpha adds no image at all. The play screen relies on this: the table is
    // drawn by sprites in the world, and no panel of the canvas may cover it.
    if (background.a > 0) ui::AddImage(go, background);
    return go->AddComponent<engine::CanvasGroup>();
}

// Adds the game's colours to the engine's label button. `method` is looked up on `target` by name,
// and `arg` stays empty unless a caller needs to pass a value.
engine::Button* Button(GameObject* parent, const std::string& name, const std::string& label, Vec2 anchor,
                       Vec2 position, Vec2 size, const engine::Object* target, const std::string& method,
                       engine::CallArg arg = {}) {
    engine::Button* b =
        ui::LabelButton(parent, name, label, anchor, position, size, target, method, std::move(arg));
    // The colours are set on the parts LabelButton made; a missing image or text is skipped.
    if (auto* img = b->GetComponent<engine::Image>()) img->color = kButton;
    if (auto* text = b->GetComponentInChildren<engine::Text>()) text->color = kDark;
    return b;
}

engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vec2 anchor,
                    Vec2 position, Vec2 size, int fontSize) {
    // The same anchor is passed for both corners, so the box keeps its fixed size around one point
    // and does not stretch with the parent.
    return ui::AddText(ui::Box(parent, name, anchor, anchor, position, size), text, fontSize);
}

// Returns a centred panel that is still active; a caller that wants it closed at the start has to
// deactivate it, as the auto-finish and lose pop-ups do.
GameObject* Popup(GameObject* parent, const std::string& name, Vec2 size) {
    GameObject* go = ui::Box(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    ui::AddImage(go, kPanel);
    return go;
}

// Creates the game control, board, stock and table. The order in which these components wake is
// set in registration.cpp, not by the sequence here; the stock merely has to exist before the
// table can point to it.
void BuildTable(GameObject* control, engine::Camera* camera) {
    auto* gameControl = control->AddComponent<SoluteGameControl>();
    gameControl->m_SpriteCard = art::Faces().front();
    gameControl->m_PrefabCard = engine::Prefabs::Load<Card>(kCardTemplate);
    gameControl->m_Camera = camera;
    gameControl->BGs = art::Backgrounds();
    // At z 100 the background lies farther from the camera, which stands at z -800, than objects
    // at z 0, and order -2 puts it under the slots as well.
    GameObject* bg =
        SpriteChild(control, "Background", art::Backgrounds().front(), Color::White(), {0, 0, 100}, -2);
    gameControl->m_BackGround = bg->GetComponent<engine::SpriteRenderer>();

    GameObject::Create("Board")->AddComponent<Compute>();

    GameObject* stockGo = GameObject::Create("Stock");
    auto* stockSprite = stockGo->AddComponent<engine::SpriteRenderer>();
    stockSprite->sprite = art::Backs().front();
    stockGo->AddComponent<engine::BoxCollider2D>()->SetSize(
        {art::kCardWidthPx / 100, art::kCardHeightPx / 100});
    GameObject* stockBorder = SpriteChild(stockGo, "Border", art::Frame(), kHint, {0, 0, 0.01f}, 0);
    stockBorder->SetActive(false);
    auto* stock = stockGo->AddComponent<DrawCard>();
    // Here the list has two fixed places, the back at 0 and the empty-stock picture at 1, unlike a
    // card's m_Background, which lists the backs to choose from.
    stock->m_Background = {art::Backs().front(), art::EmptyStock()};
    stock->CardBacks = art::Backs();
    stock->m_Border = stockBorder;

    auto* table = GameObject::Create("Table")->AddComponent<Table>();
    table->CardPrefab = engine::Prefabs::Load<Card>(kCardTemplate);
    table->m_BG = engine::Prefabs::Load(kSlotTemplate);
    // The table reaches the stock through this reference; when it is empty, saving and loading
    // skip the two piles.
    table->m_CardDraw = stock;
}

// Builds the play screen and, beside it on the canvas, the end-of-game pop-up. The pop-up is no
// child of the screen, so it has a canvas group of its own and is not bound to the screen's.
PlayGameController* BuildPlayScreen(GameObject* canvas, engine::Transform* camera) {
    engine::CanvasGroup* group = Screen(canvas, "PlayGame", Color(0, 0, 0, 0));
    GameObject* screen = group->gameObject();
    auto* play = screen->AddComponent<PlayGameController>();
    play->PlayGame = group;
    play->MainCamera = camera;
    // Anchored from the left edge to the right, so the width of 0 means as wide as the parent, not
    // invisible. The button bar further down works the same way.
    GameObject* top = ui::Box(screen, "Top", {0, 1}, {1, 1}, {0, -50}, {0, 90});
    play->MoveText = Label(top, "Moves", "Move : 0", {0.2f, 0.5f}, {0, 0}, {340, 80}, 40);
    play->LevelText = Label(top, "Level", "", {0.5f, 0.5f}, {0, 0}, {340, 80}, 40);
    play->TimeText = Label(top, "Time", "Time 00:00", {0.8f, 0.5f}, {0, 0}, {340, 80}, 40);

    GameObject* bar = ui::Box(screen, "Bar", {0, 0}, {1, 0}, {0, 230}, {0, 160});
    ui::AddImage(bar, Color(0, 0, 0, 0.35f), false);
    // The five buttons stand at 0.1, 0.3, 0.5, 0.7 and 0.9 of the bar's width, the middles of five
    // equal parts. A sixth button would need new anchors for the whole row.
    play->m_NewGame = Button(bar, "NewGame", "NEW", {0.1f, 0.5f}, {0, 0}, {190, 120}, play, "NewGame");
    play->m_Hint = Button(bar, "Hint", "HINT", {0.3f, 0.5f}, {0, 0}, {190, 120}, play, "Hint");
    play->m_Undo = Button(bar, "Undo", "Undo", {0.5f, 0.5f}, {0, 0}, {190, 120}, play, "Undo");
    // This is the Undo button's own label, kept so that the controller can change the wording on
    // the button.
    play->UndoText = play->m_Undo->GetComponentInChildren<engine::Text>();
    play->m_Setting = Button(bar, "Setting", "SET", {0.7f, 0.5f}, {0, 0}, {190, 120}, play, "OnSettingClick");
    play->Back = Button(bar, "Back", "BACK", {0.9f, 0.5f}, {0, 0}, {190, 120}, play, "OnButtonBackClick");

    GameObject* autoWin = Popup(screen, "AutoWinPopUp", {800, 500});
    Label(autoWin, "Title", "Finish the game for you?", {0.5f, 0.7f}, {0, 0}, {760, 120}, 48);
    play->AutoWin = Button(autoWin, "Yes", "YES", {0.3f, 0.25f}, {0, 0}, {280, 130}, play, "RunAutoWin");
    Button(autoWin, "No", "NO", {0.7f, 0.25f}, {0, 0}, {280, 130}, play, "HideAutoPopUp");
    // Switched off after its contents are built, so the question does not show when the scene
    // starts.
    autoWin->SetActive(false);
    play->AutoWinPopUp = autoWin;

    GameObject* lose = Popup(screen, "LosePopUp", {800, 500});
    Label(lose, "Title", "No more moves", {0.5f, 0.7f}, {0, 0}, {760, 120}, 52);
    // The lose pop-up offers two ways out: RunLose from this button, or HideLosePopUp, which the
    // next one calls to close the panel.
    play->Lose = Button(lose, "NewGame", "NEW GAME", {0.3f, 0.25f}, {0, 0}, {320, 130}, play, "RunLose");
    Button(lose, "Close", "CLOSE", {0.7f, 0.25f}, {0, 0}, {280, 130}, play, "HideLosePopUp");
    lose->SetActive(false);
    play->LosePopUp = lose;

    // The end-of-game pop-up.
    GameObject* popupGo = ui::Box(canvas, "EndPopUp", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150}, {860, 900});
    ui::AddImage(popupGo, kPanel);
    auto* popup = popupGo->AddComponent<PopupController>();
    // PopupController::visible reads this group's alpha, so the pop-up counts as shown while the
    // alpha is 1.
    popup->Alpha = popupGo->AddComponent<engine::CanvasGroup>();
    popup->Panel = ui::Box(popupGo, "Panel", {0.5f, 1}, {0.5f, 1}, {0, -90}, {800, 120});
    ui::AddText(popup->Panel.Get(), "YOU WIN", 72);
    popup->Level = Label(popupGo, "Level", "", {0.5f, 1}, {0, -210}, {800, 90}, 52);
    popup->Stars = ui::Box(popupGo, "Stars", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 90}, {700, 200});
    for (int i = 0; i < 3; ++i) {
        // The offsets come out as -220, 0 and 220. With stars 170 wide, that leaves gaps of 50
        // between them.
        GameObject* star = ui::Box(popup->Stars.Get(), "Star" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {-220.0f + 220.0f * i, 0}, {170, 170});
        auto* img = ui::AddImage(star, kButton, false);
        img->sprite = engine::Sprite::CreateShape("Star", engine::SpriteShape::Circle, {170, 170});
        popup->Star[i] = star;
    }
    // Lies over the same area as Stars. Its three lines sit 55, 155 and 255 below the top edge,
    // inside the block's height of 330.
    popup->TopScore = ui::Box(popupGo, "TopScore", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {760, 330});
    for (int i = 0; i < 3; ++i)
        popup->Top[i] = Label(popup->TopScore.Get(), "Top" + std::to_string(i + 1), "", {0.5f, 1},
                              {0, -55.0f - 100.0f * i}, {700, 90}, 48);
    popup->YourScore = Label(popupGo, "YourScore", "", {0.5f, 0}, {0, 290}, {760, 90}, 48);
    popup->Retry =
        Button(popupGo, "Retry", "RETRY", {0.3f, 0}, {0, 120}, {300, 130}, popup, "OnButtonRetryClick");
    Button(popupGo, "Next", "NEXT", {0.7f, 0}, {0, 120}, {300, 130}, popup, "OnButtonNextClick");
    // Links the pop-up to the play screen, which cannot reach it as a child.
    play->popupController = popup;
    return play;
}

// The object names are not the labels: the button named Back shows QUIT and calls OnBackClick,
// while Home calls OnHomeClick.
SoluteHomeController* BuildHome(GameObject* canvas) {
    engine::CanvasGroup* group = Screen(canvas, "Home", kPanel);
    auto* home = group->gameObject()->AddComponent<SoluteHomeController>();
    home->group = group;
    GameObject* go = group->gameObject();
    Label(go, "Title", "SOLITAIRE", {0.5f, 0.8f}, {0, 0}, {1000, 200}, 110);
    Button(go, "Arcade", "ARCADE", {0.5f, 0.58f}, {0, 0}, {560, 150}, home, "OnArcadeClick");
    Button(go, "Classic", "CLASSIC", {0.5f, 0.48f}, {0, 0}, {560, 150}, home, "OnClassicClick");
    Button(go, "More", "MORE", {0.5f, 0.38f}, {0, 0}, {560, 150}, home, "OnMoreClick");
    Button(go, "Settings", "SETTINGS", {0.5f, 0.28f}, {0, 0}, {560, 150}, home, "OnSettingsClick");
    Button(go, "Home", "HOME", {0.3f, 0.1f}, {0, 0}, {360, 140}, home, "OnHomeClick");
    Button(go, "Back", "QUIT", {0.7f, 0.1f}, {0, 0}, {360, 140}, home, "OnBackClick");
    return home;
}

// Builds one page of the level map with a single level button, which is handed to the page as its
// Template. Anything a level tile needs, such as number, stars and lock, has to be added to this
// one button.
MapBoxController* BuildMapPage(GameObject* pages, const std::string& name) {
    GameObject* go = ui::Box(pages, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {780, 900});
    auto* page = go->AddComponent<MapBoxController>();
    page->Level = Label(go, "MapNumber", "1", {0.5f, 1}, {0, -60}, {700, 100}, 64);
    GameObject* grid = ui::Box(go, "Levels", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {780, 760});
    GameObject* button = ui::Box(grid, "Level1", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {140, 180});
    ui::AddImage(button, kButton);
    auto* level = button->AddComponent<LevelController>();
    // The handler belongs to the button's own LevelController, so a press reaches the level that
    // was touched and not the page.
    ui::AddButton(button, level, "OnClick");
    level->LevelText = Label(button, "Number", "1", {0.5f, 0.6f}, {0, 0}, {130, 70}, 48);
    level->LevelText->color = kDark;
    for (int i = 0; i < 3; ++i) {
        GameObject* star = ui::Box(button, "Star" + std::to_string(i), {0.5f, 0}, {0.5f, 0},
                                   {-40.0f + 40.0f * i, 24}, {34, 34});
        // Alpha 0 keeps the star invisible until code raises it. The loop index fixes the order:
        // StarList[0] is the left star at -40, StarList[2] the right one at 40.
        level->StarList[i] = ui::AddImage(star, Color(0.9f, 0.3f, 0.1f, 0), false);
    }
    // An opaque grey sheet (137 / 255 is about 0.54) stretched over the whole tile, so a tile
    // looks locked for as long as it is shown.
    level->Block =
        ui::AddImage(ui::Fill(button, "Lock"), Color(137 / 255.0f, 137 / 255.0f, 137 / 255.0f, 1), false);
    page->Template = level;
    return page;
}

MapController* BuildMap(GameObject* canvas) {
    engine::CanvasGroup* group = Screen(canvas, "Map", kPanel);
    GameObject* go = group->gameObject();
    auto* map = go->AddComponent<MapController>();
    map->Map = group;
    Label(go, "Title", "ARCADE", {0.5f, 0.9f}, {0, 0}, {1000, 150}, 90);
    GameObject* pages = ui::Box(go, "Pages", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {800, 940});
    // Clips whatever leaves the 800 by 940 frame, so a page that is moved sideways is cut off at
    // the frame's edge and does not run over the arrows.
    pages->AddComponent<engine::RectMask2D>();
    // Both pages are built at the centre of the frame, one on top of the other; placing them apart
    // is left to the MapController.
    map->MapBox1 = BuildMapPage(pages, "MapBox1");
    map->MapBox2 = BuildMapPage(pages, "MapBox2");
    GameObject* mini = ui::Box(go, "MiniMap", {0.5f, 0.22f}, {0.5f, 0.22f}, {0, 0}, {500, 60});
    // Dots stand at -160, -80, 0, 80 and 160 and are stored in that order, so MiniMap[0] is the
    // leftmost. The 5 is written out here and not taken from the manager's MapNumber, so a change
    // in the number of maps has to be made here as well.
    for (int i = 0; i < 5; ++i) {
        GameObject* dot = ui::Box(mini, "Map" + std::to_string(i + 1), {0.5f, 0.5f}, {0.5f, 0.5f},
                                  {-160.0f + 80.0f * i, 0}, {50, 50});
        ui::AddImage(dot, kButton, false);
        map->MiniMap.push_back(dot);
    }
    Button(go, "Previous", "<", {0.12f, 0.5f}, {0, 0}, {110, 160}, map, "OnPreviousMapClick");
    Button(go, "Next", ">", {0.88f, 0.5f}, {0, 0}, {110, 160}, map, "OnNextMapClick");
    Button(go, "Back", "BACK", {0.5f, 0.1f}, {0, 0}, {360, 140}, map, "OnBackClick");
    return map;
}

MainSettingController* BuildSettings(GameObject* canvas) {
    engine::CanvasGroup* group = Screen(canvas, "Settings", kPanel);
    GameObject* go = group->gameObject();
    auto* settings = go->AddComponent<MainSettingController>();
    settings->group = group;
    // The four marks are plain shapes: a circle for on or checked, a flat bar for off or empty.
    // The in-game panel takes over the two sound marks from this controller.
    settings->SoundOn = engine::Sprite::CreateShape("SoundOn", engine::SpriteShape::Circle, {100, 100});
    settings->SoundOff = engine::Sprite::CreateShape("SoundOff", engine::SpriteShape::Rectangle, {100, 30});
    settings->Check = engine::Sprite::CreateShape("Check", engine::SpriteShape::Circle, {100, 100});
    settings->Empty = engine::Sprite::CreateShape("Empty", engine::SpriteShape::Rectangle, {100, 10});
    Label(go, "Title", "SETTINGS", {0.5f, 0.88f}, {0, 0}, {1000, 150}, 90);
    // Makes a button with a mark beside it at the same height and returns the mark, whose picture
    // shows the state. The button is 560 wide around -80 and ends at 200; the mark is 90 wide
    // around 300 and begins at 255, so they stay 55 apart.
    auto row = [&](const std::string& name, const std::string& label, float y, const std::string& method) {
        engine::Button* b = Button(go, name, label, {0.5f, y}, {-80, 0}, {560, 130}, settings, method);
        GameObject* mark = ui::Box(go, name + "Mark", {0.5f, y}, {0.5f, y}, {300, 0}, {90, 90});
        engine::Image* img = ui::AddImage(mark, Color::White(), false);
        (void)b;
        return img;
    };
    settings->SoundImage = row("Sound", "SOUND", 0.72f, "OnSoundClick");
    settings->DrawOneImage = row("DrawOne", "DRAW ONE", 0.62f, "OnDrawOneClick");
    settings->DrawThreeImage = row("DrawThree", "DRAW THREE", 0.52f, "OnDrawThreeClick");
    Button(go, "CardBack", "CARD BACK", {0.5f, 0.42f}, {0, 0}, {560, 130}, settings, "OnCardBackClick");
    Button(go, "CardFace", "CARD FACE", {0.5f, 0.34f}, {0, 0}, {560, 130}, settings, "OnCardFaceClick");
    Button(go, "BackGround", "BACKGROUND", {0.5f, 0.26f}, {0, 0}, {560, 130}, settings, "OnBackGroundClick");
    Button(go, "Back", "BACK", {0.5f, 0.1f}, {0, 0}, {360, 140}, settings, "OnBackClick");
    return settings;
}

// One builder for the three pickers of backs, faces and backgrounds. `kind` tells the controller
// which choice it handles, `sprites` are the choices and `itemSize` is the size of one tile.
PickerController* BuildPicker(GameObject* canvas, const std::string& name, const std::string& title,
                              PickerController::Kind kind,
                              const std::vector<std::shared_ptr<engine::Sprite>>& sprites, Vec2 itemSize) {
    engine::CanvasGroup* group = Screen(canvas, name, kPanel);
    GameObject* go = group->gameObject();
    auto* picker = go->AddComponent<PickerController>();
    picker->group = group;
    picker->kind = kind;
    picker->sprites = sprites;
    Label(go, "Title", title, {0.5f, 0.88f}, {0, 0}, {1000, 150}, 80);
    GameObject* items = ui::Box(go, "Items", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {1000, 1100});
    // The template hangs beside the Items box, not in it, so it does not count as one of the box's
    // children.
    GameObject* item = ui::Box(go, "ItemTemplate", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, itemSize);
    auto* pickerItem = item->AddComponent<PickerItem>();
    pickerItem->image = ui::AddImage(item, Color::White());
    ui::AddButton(item, pickerItem, "OnClick");
    GameObject* check = ui::Box(item, "Check", {1, 1}, {1, 1}, {-30, -30}, {60, 60});
    ui::AddImage(check, Color(0.2f, 0.9f, 0.3f, 1), false);
    pickerItem->BlockCard = check;
    // The template stays inactive, so it does not appear as a choice itself; an item made from it
    // has to be switched on.
    item->SetActive(false);
    picker->ItemTemplate = item;
    picker->ItemParent = items->transform();
    Button(go, "Back", "BACK", {0.5f, 0.08f}, {0, 0}, {360, 140}, picker, "OnBackClick");
    return picker;
}

}  // namespace

// Stores the two builder functions under their keys. The registration calls this before the scene
// is built, and BuildTable depends on it when it loads both templates.
void RegisterTemplates() {
    engine::Prefabs::Register(kCardTemplate, BuildCard);
    engine::Prefabs::Register(kSlotTemplate, BuildSlot);
}

// Builds the world objects first, then the sound, then the canvas with its screens. The main
// settings must come before the in-game panel, which borrows their sprites.
void BuildScene(engine::Scene&) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -800});
    auto* camera = camGo->AddComponent<engine::Camera>();
    // With an orthographic view the distance of 800 does not change how large the cards look; it
    // just leaves room in depth for the table and the background.
    camera->orthographic = true;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.06f, 0.35f, 0.2f, 1);
    camGo->AddComponent<engine::AudioListener>();

    BuildTable(GameObject::Create("GameControl"), camera);

    GameObject* audioGo = GameObject::Create("Audio");
    auto* source = audioGo->AddComponent<engine::AudioSource>();
    // Keeps the source silent when the scene starts; AudioController holds it as m_Control.
    source->playOnAwake = false;
    auto* audio = audioGo->AddComponent<AudioController>();
    audio->m_Control = source;
    // The order of art::Clips must match the slot numbers in AudioController, where for example
    // slot 4 is the button sound.
    audio->Clip = art::Clips();
    audioGo->AddComponent<SoluteSoundManager>();

    GameObject* canvas = ui::CanvasRoot("Solitaire", 0);
    // The hub's operations, as every game scene holds them; the solitaire leaves by its own Home.
    canvas->AddComponent<shell::MainAll>();
    auto* manager = canvas->AddComponent<SoluteSceneManager>();
    // Each builder's result goes straight into the manager, through which other code reaches the
    // screens.
    manager->PlayGameController_ = BuildPlayScreen(canvas, camGo->transform());
    manager->HomeController = BuildHome(canvas);
    manager->MapController_ = BuildMap(canvas);
    manager->MainSettingController_ = BuildSettings(canvas);
    manager->CardPackController = BuildPicker(canvas, "CardBacks", "CARD BACK",
                                              PickerController::Kind::CardBack, art::Backs(), {200, 280});
    // Gets one sprite, the last of the faces, so this picker has a single entry where the other
    // two receive whole lists.
    manager->CardFaceController =
        BuildPicker(canvas, "CardFaces", "CARD FACE", PickerController::Kind::CardFace, {art::Faces().back()},
                    {200, 280});
    manager->BackGroundController =
        BuildPicker(canvas, "BackGrounds", "BACKGROUND", PickerController::Kind::BackGround,
                    art::Backgrounds(), {280, 280});

    // The in-game settings panel and the further menu: scene items no flow opens.
    engine::CanvasGroup* panelGroup = Screen(canvas, "InGameSettings", kPanel);
    auto* panel = panelGroup->gameObject()->AddComponent<SettingController>();
    panel->group = panelGroup;
    // Reads from the settings controller stored in the manager above, so this has to stay after
    // BuildSettings.
    panel->SoundOn = manager->MainSettingController_->SoundOn;
    panel->SoundOff = manager->MainSettingController_->SoundOff;
    panel->Backs = art::Backs();
    panel->SoundImage = ui::AddImage(
        ui::Box(panelGroup->gameObject(), "SoundMark", {0.5f, 0.6f}, {0.5f, 0.6f}, {300, 0}, {90, 90}),
        Color::White(), false);
    panel->BackImage = ui::AddImage(
        ui::Box(panelGroup->gameObject(), "BackImage", {0.5f, 0.8f}, {0.5f, 0.8f}, {0, 0}, {200, 280}),
        Color::White(), false);
    Button(panelGroup->gameObject(), "Sound", "SOUND", {0.5f, 0.6f}, {-80, 0}, {560, 130}, panel,
           "OnSoundClick");
    Button(panelGroup->gameObject(), "DrawMode", "DRAW MODE", {0.5f, 0.5f}, {0, 0}, {560, 130}, panel,
           "OnDrawModeClick");
    Button(panelGroup->gameObject(), "CardPacks", "CARD BACK", {0.5f, 0.4f}, {0, 0}, {560, 130}, panel,
           "OnCardPackClick");
    Button(panelGroup->gameObject(), "Back", "BACK", {0.5f, 0.1f}, {0, 0}, {360, 140}, panel, "OnBackClick");
    engine::CanvasGroup* menuGroup = Screen(canvas, "HomeMenu", kPanel);
    auto* menu = menuGroup->gameObject()->AddComponent<MainMenuController>();
    menu->HomeMenu = menuGroup;
    Button(menuGroup->gameObject(), "Start", "START", {0.5f, 0.5f}, {0, 0}, {560, 150}, menu, "OnStartClick");
    Button(menuGroup->gameObject(), "Setting", "SETTINGS", {0.5f, 0.4f}, {0, 0}, {560, 150}, menu,
           "OnSettingClick");
    // The panel and the further menu are not handed to the manager, so they are hidden here;
    // otherwise both would cover the canvas from the start.
    HideScreen(panelGroup);
    HideScreen(menuGroup);

    // The group is transparent and has no image, and the visible panel is its child. The
    // controller sits on the group, so group and panel go together when it is hidden.
    engine::CanvasGroup* rateGroup = Screen(canvas, "RatePopUp", Color(0, 0, 0, 0));
    GameObject* rate = Popup(rateGroup->gameObject(), "Panel", {860, 560});
    auto* rateController = rateGroup->gameObject()->AddComponent<PopUpRateController>();
    rateController->group = rateGroup;
    Label(rate, "Title", "Enjoying the game? Rate it!", {0.5f, 0.7f}, {0, 0}, {800, 140}, 50);
    Button(rate, "Rate", "RATE", {0.3f, 0.25f}, {0, 0}, {300, 130}, rateController, "OnRateClick");
    Button(rate, "NotNow", "NOT NOW", {0.7f, 0.25f}, {0, 0}, {300, 130}, rateController, "OnNotNowClick");
    manager->PopUpRateController_ = rateController;

    // kDark has alpha 1, so this screen covers what lies behind it completely, while the kPanel
    // screens let a little show through at 0.97.
    engine::CanvasGroup* loadingGroup = Screen(canvas, "Loading", kDark);
    auto* loading = loadingGroup->gameObject()->AddComponent<LoadingController>();
    loading->Loading = loadingGroup;
    Label(loadingGroup->gameObject(), "Title", "LOADING", {0.5f, 0.5f}, {0, 60}, {1000, 150}, 80);
    loading->LoadingBar = ui::AddImage(
        ui::Box(loadingGroup->gameObject(), "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -80}, {700, 40}), kButton,
        false);
    // The last link to the manager; from here on the controllers take over.
    manager->LoadingController_ = loading;
}

}  // namespace solitaire
