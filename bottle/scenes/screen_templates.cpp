/*
 * Builds the game's windows as templates and returns the settings that pair each screen type with
 * its template. Register stores the skins where the shop's builder can reach them, registers the
 * six builders once per process and then loads the templates by path. Each builder has Window
 * stretch the root and add a "View", places its widgets under that view and stores pointers to the
 * ones the window's component has to change. Buttons call their handlers by method name, given as
 * a string. The animator controllers must be registered beforehand, as the builders look them up
 * by name.
 */
#include "bottle/scenes/screen_templates.h"

#include "bottle/ui/shop.h"
#include "bottle/world/world_control.h"
#include "engine/ui/builders.h"
#include "engine/ui/event_trigger.h"
#include "shell/main_all.h"

namespace Bootle::screens {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// The panel colour is nearly opaque and serves as a background for content; the dim colour lets
// almost half of what lies behind show through.
const Color kPanel{0.1f, 0.12f, 0.2f, 0.92f};
const Color kDim{0, 0, 0, 0.55f};

// Hands the skins from Register to BuildShop, because a builder receives nothing but its root
// object. The pointer is empty until Register has filled it.
std::shared_ptr<BottlesSettings>& Skins() {
    static std::shared_ptr<BottlesSettings> skins;
    return skins;
}

// The window's root and the view it shows and hides.
template <class W>
W* Window(GameObject& root, EScreenType type, bool animated = true) {
    // The root stretches over the parent it is made under.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(root.transform())) {
        // With the anchors in opposite corners and no extra size, the root is exactly as large as
        // its parent: under a 1080 by 1920 parent it measures 1080 by 1920, and it follows any
        // later change. The cast finds nothing to stretch if the root has a plain transform.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
    }
    // Content goes under this child and not directly under the root. The view can then be switched
    // off while the root, with the window's component and animator, stays active.
    GameObject* view = ui::Fill(&root, "View");
    auto* w = root.AddComponent<W>();
    w->screenType = type;
    w->rootView = view;
    if (animated) {
        // Callers that pass false, the HUD and the waiting screen, get no animator, and animatorUI
        // is left unset here for them.
        auto* a = root.AddComponent<engine::Animator>();
        a->SetController(engine::AnimatorController::Find("Bottle/Animators/Window"));
        w->animatorUI = a;
    }
    return w;
}

// Uses one point for both anchors, so the label keeps its fixed size and moves along with that
// point. An anchor of {1, 1} with an offset of {-120, -90} stays 120 left of and 90 below the
// parent's top right corner at any screen size.
engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vec2 anchor,
                    Vec2 at, Vec2 size, int fontSize) {
    return ui::AddText(ui::Box(parent, name, anchor, anchor, at, size), text, fontSize);
}

// The backdrop is made before the other widgets and so lies behind them: a press on a button goes
// to the button, and a press on free space reaches OnBackdropClick.
void BuildMainMenu(GameObject& root) {
    auto* menu = Window<MainMenuUI>(root, EScreenType::MainMenuScreen);
    GameObject* view = menu->rootView.Get();
    GameObject* backdrop = ui::Fill(view, "MenuBackdrop");
    ui::AddImage(backdrop, Color(0, 0, 0, 0));
    backdrop->AddComponent<engine::EventTrigger>()
        ->AddEntry(engine::EventTriggerType::PointerDown)
        .AddPersistentCall(menu, "OnBackdropClick");
    GameObject* top = ui::Box(view, "TopPanel", {0.5f, 1}, {0.5f, 1}, {0, -110}, {1000, 140});
    menu->topPanelRectTr = top->GetComponent<engine::RectTransform>();
    Label(top, "GemsCaption", "GEMS", {0.5f, 0.5f}, {-70, 0}, {160, 80}, 40);
    menu->diamondsValueText = Label(top, "Gems", "0", {0.5f, 0.5f}, {80, 0}, {160, 80}, 52);
    Label(view, "Title", "BOTTLE FLIP", {0.5f, 1}, {0, -380}, {1000, 160}, 110);
    Label(view, "Hint", "TAP TO FLIP", {0.5f, 0}, {0, 520}, {1000, 100}, 56);
    ui::LabelButton(view, "Play", "PLAY", {0.5f, 0}, {0, 360}, {520, 160}, menu, "OnPlayClick");
    ui::LabelButton(view, "Shop", "SKINS", {0, 0}, {190, 180}, {300, 120}, menu, "OnShopBtnClick");
    ui::LabelButton(view, "Settings", "SETTINGS", {1, 0}, {-190, 180}, {300, 120}, menu,
                    "OnSettingsBtnClick");
    // The hub's back path.
    auto* hub = root.AddComponent<shell::MainAll>();
    ui::LabelButton(view, "Back", "BACK", {0, 1}, {150, -110}, {240, 110}, hub, "BackMM");

    GameObject* panelGo = ui::Box(view, "SettingsPanel", {1, 0}, {1, 0}, {-190, 560}, {282, 130});
    ui::AddImage(panelGo, kPanel);
    auto* panel = panelGo->AddComponent<SettingsPanel>();
    panel->settingsBg = panelGo->GetComponent<engine::RectTransform>();
    // Both buttons call the menu, although they sit on the settings panel. The panel itself only
    // receives their transforms.
    engine::Button* sound = ui::LabelButton(panelGo, "Sound", "SOUND", {0.5f, 0.5f}, {-60, 0}, {130, 100},
                                            menu, "OnSoundBtnClick");
    engine::Button* vibro = ui::LabelButton(panelGo, "Vibro", "VIBRO", {0.5f, 0.5f}, {70, 0}, {110, 100},
                                            menu, "OnVibroBtnClick");
    panel->soundButtonTransform = sound->transform();
    panel->vibroButtonTransform = vibro->transform();
    menu->soundIcon = sound->GetComponent<engine::Image>();
    menu->settingsPanel = panel;
    // The panel starts hidden; the menu keeps a pointer to it in settingsPanel and can reach it
    // there while it is inactive.
    panelGo->SetActive(false);
}

// Made without the window animator. Register hands this template over as hudPrefab and not in the
// list of screens.
void BuildHud(GameObject& root) {
    auto* hud = Window<GamePlayUI>(root, EScreenType::GamePlayHUD, false);
    GameObject* view = hud->rootView.Get();
    GameObject* bar = ui::Box(view, "LevelProgress", {0.5f, 1}, {0.5f, 1}, {0, -200}, {700, 90});
    auto* progress = bar->AddComponent<LevelProgressUI>();
    GameObject* track = ui::Box(bar, "Track", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {460, 30});
    ui::AddImage(track, Color(1, 1, 1, 0.35f), false);
    GameObject* fill = ui::Fill(track, "Fill");
    auto* image = ui::AddImage(fill, Color(0.4f, 0.9f, 0.5f, 1), false);
    // A filled image shows only part of its width, set by the fill amount: at 0.5 the 460 wide
    // track would show 230 of the bar. It starts at 0, an empty bar.
    image->type = engine::Image::Type::Filled;
    image->fillMethod = engine::Image::FillMethod::Horizontal;
    image->SetFillAmount(0);
    progress->levelProgress = image;
    progress->labelA = Label(bar, "Current", "1", {0, 0.5f}, {60, 0}, {110, 90}, 52);
    progress->labelB = Label(bar, "Next", "2", {1, 0.5f}, {-60, 0}, {110, 90}, 52);
    hud->levelProgress = progress;
    hud->gemsLabel = Label(view, "Gems", "0", {1, 1}, {-120, -90}, {200, 80}, 48);
}

void BuildGameOver(GameObject& root) {
    auto* over = Window<GameOverUI>(root, EScreenType::GameOverScreen);
    GameObject* view = over->rootView.Get();
    // Covers the whole view and is made first, so a press anywhere that no later widget takes
    // counts as the tap to continue. It doubles as the dimmed background.
    GameObject* tap = ui::Fill(view, "Tap");
    ui::AddImage(tap, kDim);
    ui::AddButton(tap, over, "OnTap");
    // This animator is separate from the one Window puts on the root, so the fade of the
    // background can run independently of the window's own show and hide.
    auto* fade = tap->AddComponent<engine::Animator>();
    fade->SetController(engine::AnimatorController::Find("Bottle/Animators/Fade"));
    over->fadeAnimator = fade;
    over->txtHeader = Label(view, "Header", "", {0.5f, 0.5f}, {0, 380}, {1000, 140}, 84);
    over->gemsLabel = Label(view, "Reward", "", {0.5f, 0.5f}, {0, 200}, {600, 110}, 72);
    over->diamondsValueText = Label(view, "Gems", "0", {1, 1}, {-120, -90}, {200, 80}, 48);
    GameObject* reward = ui::Box(view, "RewardButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {420, 120});
    ui::AddImage(reward, Color(0.95f, 0.75f, 0.2f, 0.9f), false);
    ui::AddText(ui::Fill(reward, "Label"), "GEMS!", 56);
    reward->AddComponent<GemsRewardButton>();
    // Keeps the whole object, so that switching it off takes the image and the label with it.
    over->btnReward = reward;
    Label(view, "Continue", "TAP TO CONTINUE", {0.5f, 0}, {0, 420}, {1000, 100}, 56);
    GameObject* gems = ui::Box(view, "FlyingGems", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 80});
    auto* flying = gems->AddComponent<FlyingsGems>();
    flying->flyingGemsLabel = ui::AddText(ui::Fill(gems, "Label"), "+", 48);
    over->flyingGems = flying;
}

// Offers two ways out, both handled by the screen's own component: the video for a revive, or the
// refusal.
void BuildSecondChance(GameObject& root) {
    auto* sc = Window<SecondChanceScreen>(root, EScreenType::SecondChanceScreen);
    GameObject* view = sc->rootView.Get();
    ui::AddImage(ui::Fill(view, "Dim"), kDim);
    Label(view, "Title", "SECOND CHANCE?", {0.5f, 0.5f}, {0, 420}, {1000, 140}, 84);
    sc->completePercentText = Label(view, "Percent", "0%", {0.5f, 0.5f}, {0, 250}, {600, 120}, 96);
    sc->diamondsValueText = Label(view, "Gems", "0", {1, 1}, {-120, -90}, {200, 80}, 48);
    ui::LabelButton(view, "Revive", "WATCH VIDEO", {0.5f, 0.5f}, {0, -20}, {620, 170}, sc,
                    "OnSecondChanceClick");
    engine::Button* no = ui::LabelButton(view, "NoThanks", "NO, THANKS", {0.5f, 0.5f}, {0, -300}, {460, 120},
                                         sc, "OnNoThanksBtnClick");
    // Stores the button's object and not the button, which lets the screen show or hide the
    // refusal as a whole.
    sc->noThanksBtn = no->gameObject();
}

void BuildShop(GameObject& root) {
    auto* shop = Window<ShopScreen>(root, EScreenType::ShopScreen);
    GameObject* view = shop->rootView.Get();
    ui::AddImage(ui::Fill(view, "Background"), kPanel);
    Label(view, "Title", "SKINS", {0.5f, 1}, {0, -200}, {800, 140}, 90);
    shop->diamondsValueText = Label(view, "Gems", "0", {1, 1}, {-120, -90}, {200, 80}, 48);
    GameObject* current = ui::Box(view, "CurrentBottle", {0.5f, 1}, {0.5f, 1}, {0, -380}, {600, 120});
    shop->currentBottleRoot = current->transform();
    shop->currentBottleLabel = ui::AddText(current, "", 56);
    GameObject* list = ui::Box(view, "Items", {0.5f, 1}, {0.5f, 1}, {0, -560}, {800, 120});
    shop->itemsRoot = list->transform();
    // One row is built in full as the pattern for the list. The row's button calls the row's own
    // view, which also holds the pointers to its marks, ad count and model place.
    GameObject* item = ui::Box(list, "Item", {0.5f, 1}, {0.5f, 1}, {0, 0}, {760, 170});
    ui::AddImage(item, Color(0.2f, 0.22f, 0.32f, 1));
    auto* view_ = item->AddComponent<ShopBottleItemView>();
    ui::AddButton(item, view_, "OnItemClick");
    GameObject* border = ui::Box(item, "Selected", {0, 0.5f}, {0, 0.5f}, {60, 0}, {60, 60});
    view_->borderImage = ui::AddImage(border, Color(0.4f, 0.95f, 0.5f, 1), false);
    GameObject* social = ui::Box(item, "Social", {1, 0.5f}, {1, 0.5f}, {-160, 0}, {60, 60});
    view_->socialIconImage = ui::AddImage(social, Color(0.85f, 0.4f, 0.85f, 1), false);
    GameObject* ads = ui::Box(item, "AdsCount", {1, 0.5f}, {1, 0.5f}, {-70, 0}, {110, 80});
    view_->adsCountText = ui::AddText(ads, "", 44);
    view_->adsCountRoot = ads;
    view_->modelRoot = ui::Box(item, "Model", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100})->transform();
    // Switched off because the pattern itself must not appear in the list as a skin. The shop
    // reaches it through itemTemplate.
    item->SetActive(false);
    shop->itemTemplate = view_;
    // This is the list Register stored, the same one the bottle holds, so Register must have set
    // it before this template is built.
    shop->bottlesSettings = Skins();
    // The "+100" here and in the flying label below is plain text. Changing it does not change the
    // number of gems given, and the two texts need to be kept alike.
    engine::Button* gift = ui::LabelButton(view, "Gift", "+100 GEMS", {0.5f, 0}, {-230, 330}, {400, 130},
                                           shop, "OnGiftAdsBtnClick");
    shop->giftAdsButton = gift;
    // Mirrors the gift button: the two are 460 apart and 400 wide, which leaves a gap of 60
    // between them.
    shop->unlockRandomButton = ui::LabelButton(view, "UnlockRandom", "RANDOM", {0.5f, 0}, {230, 330},
                                               {400, 130}, shop, "OnUnlockRandomBtnClick");
    ui::LabelButton(view, "Close", "CLOSE", {0.5f, 0}, {0, 150}, {400, 130}, shop, "OnCloseBtnClick");
    GameObject* gems = ui::Box(view, "FlyingGems", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 80});
    auto* flying = gems->AddComponent<FlyingsGems>();
    flying->flyingGemsLabel = ui::AddText(ui::Fill(gems, "Label"), "+100", 48);
    shop->flyingGems = flying;
}

// Has no button, so the player cannot close it; it goes away only when code hides it.
void BuildWaiting(GameObject& root) {
    auto* w = Window<WaitingScreen>(root, EScreenType::WaitingScreen, false);
    ui::AddImage(ui::Fill(w->rootView.Get(), "Dim"), kDim);
    Label(w->rootView.Get(), "Text", "PLEASE WAIT", {0.5f, 0.5f}, {0, 0}, {800, 120}, 64);
}

}  // namespace

// Can be called for each scene build: the builders are registered only the first time, while the
// settings object returned is new on each call.
std::shared_ptr<ScreensSettings> Register(std::shared_ptr<BottlesSettings> skins) {
    // Must come before the loads below, since loading the shop's template can run BuildShop, which
    // reads this value.
    Skins() = std::move(skins);
    // A static local is initialised once, on the first call, so its lambda registers the builders
    // a single time however often Register runs.
    static const bool registered = [] {
        // Registering with RectTransform gives the root the transform type that Window casts to;
        // without it the window would not stretch over its parent.
        engine::Prefabs::RegisterWith<engine::RectTransform>("Bottle/Screens/MainMenu", BuildMainMenu);
        engine::Prefabs::RegisterWith<engine::RectTransform>("Bottle/Screens/Hud", BuildHud);
        engine::Prefabs::RegisterWith<engine::RectTransform>("Bottle/Screens/GameOver", BuildGameOver);
        engine::Prefabs::RegisterWith<engine::RectTransform>("Bottle/Screens/SecondChance",
                                                             BuildSecondChance);
        engine::Prefabs::RegisterWith<engine::RectTransform>("Bottle/Screens/Shop", BuildShop);
        engine::Prefabs::RegisterWith<engine::RectTransform>("Bottle/Screens/Waiting", BuildWaiting);
        return true;
    }();
    (void)registered;
    auto s = std::make_shared<ScreensSettings>();
    s->hudPrefab = engine::Prefabs::Load("Bottle/Screens/Hud");
    const std::pair<EScreenType, const char*> list[] = {
        {EScreenType::MainMenuScreen, "Bottle/Screens/MainMenu"},
        {EScreenType::GameOverScreen, "Bottle/Screens/GameOver"},
        {EScreenType::SecondChanceScreen, "Bottle/Screens/SecondChance"},
        {EScreenType::ShopScreen, "Bottle/Screens/Shop"},
        {EScreenType::WaitingScreen, "Bottle/Screens/Waiting"}};
    // Each type is stored with its template, so a screen is found by its type. A new screen needs
    // a builder registered above as well as an entry in this list.
    for (const auto& [type, path] : list) s->screensPrefabs.push_back({type, engine::Prefabs::Load(path)});
    return s;
}

}  // namespace Bootle::screens
