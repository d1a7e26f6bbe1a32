// The block-lighting game's booster screens: the pre-level popup with its booster buttons, the
// popup of a newly unlocked booster, the booster shop with its try buttons, the booster offer of
// the game-ended popup and the shop holders. None of it shows while boosters are off.
#include "app/scenes/preloader/preloader_scene.h"
#include "engine/ui/builders.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "main_game/data/booster_service.h"
#include "main_game/ui/skins.h"
#include "main_game/ui/ui_boosters.h"
#include "main_game/ui/ui_pre_level_popup.h"

namespace app {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using Lumora::BoosterType;
using Lumora::UI::UI_BoosterButton;

// kButton backs the booster buttons, kItem the shop rows and the booster offer, and kDim tints the
// secondary texts.
const Color kButton{0.3f, 0.36f, 0.6f, 1};
const Color kItem{0.2f, 0.23f, 0.38f, 1};
const Color kDim{0.8f, 0.85f, 1, 1};

// `name` goes into object names such as BoosterMagicHat and ItemMagicHat. The name a player reads
// in the shop comes from BoosterService instead.
struct BoosterLook {
    BoosterType type;
    const char* name;
    Color tint;
};
// The order here is the order on screen: left to right in the pre-level popup, top to bottom in
// the shop. Both layouts are sized for three entries. A fourth button would be centred at x 580,
// outside a window that ends at 470, and a fourth shop row would run past the end of the scrolled
// content.
constexpr BoosterLook kBoosters[] = {{BoosterType::MagicHat, "MagicHat", {0.75f, 0.55f, 1, 1}},
                                     {BoosterType::SpringShoes, "SpringShoes", {0.45f, 1, 0.6f, 1}},
                                     {BoosterType::MetalBoots, "MetalBoots", {0.75f, 0.8f, 0.9f, 1}}};

// Looked up while the screen is being built, so the sprite has to be in the library by then.
std::shared_ptr<engine::Sprite> Named(const char* name) {
    return engine::AssetLibrary<engine::Sprite>::Find(name);
}

// A white drawn image that calls `method` on `target` when tapped.
GameObject* IconButton(GameObject* parent, const std::string& name, const char* sprite, Vec2 at, Vec2 size,
                       const engine::Object* target, const std::string& method, engine::CallArg arg = {}) {
    // `at` counts from the parent's centre. The optional `arg` is passed on with the call, which
    // lets two buttons share one method, as the level arrows do with -1 and 1.
    GameObject* go = ui::Box(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    ui::AddImage(go, Color::White())->sprite = Named(sprite);
    ui::AddButton(go, target, method, std::move(arg));
    return go;
}

// Shown while the animator's "ShowExpl" is on.
std::shared_ptr<engine::AnimatorController> HintController() {
    auto c = engine::AnimatorController::Create("Lumora.BoosterLockedHint");
    // A locked hint cycles Hidden, Show, Shown, Hide on this one flag. Show and Hide run to their
    // end before the next state, so a flag dropped early does not cut the growth short: turned off
    // after 0.1 s, the hint still reaches full size at 0.2 s, then shrinks and is gone at about
    // 0.4 s.
    c->AddBool(Lumora::UI::UI_BoosterLockedText::kShowParameter);
    Scaled(c->AddState("Hidden", 1.0f).Loop().Default(), 0, 0);
    Scaled(c->AddState("Show", 0.2f), 0, 1);
    Scaled(c->AddState("Shown", 1.0f).Loop(), 1, 1);
    Scaled(c->AddState("Hide", 0.2f), 1, 0);
    c->AddTransition("Hidden", "Show").If(Lumora::UI::UI_BoosterLockedText::kShowParameter);
    c->AddTransition("Show", "Shown").ExitTime(1.0f);
    c->AddTransition("Shown", "Hide").IfNot(Lumora::UI::UI_BoosterLockedText::kShowParameter);
    c->AddTransition("Hide", "Hidden").ExitTime(1.0f);
    return c;
}

// `x` is the offset from the window's centre; the height is fixed, so the buttons form a row.
// Fills in the component's references and leaves it to the caller to add the button to the popup's
// list.
UI_BoosterButton* BoosterButton(GameObject* parent, const BoosterLook& look, float x) {
    GameObject* go =
        ui::Box(parent, std::string("Booster") + look.name, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 110}, {230, 230});
    auto* b = go->AddComponent<UI_BoosterButton>();
    b->boosterType = look.type;
    b->boosterFrame = ui::AddImage(go, kButton);
    b->boosterFrame->sprite = Named("BoosterFrame");
    // The method is given by name, here and at the other buttons, so renaming it in the component
    // means changing this string too; the compiler will not point it out.
    ui::AddButton(go, b, "OnButtonSelected");
    GameObject* glow = ui::Box(go, "Particles", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {250, 250});
    ui::AddImage(glow, Color(1, 0.85f, 0.3f, 0.5f), false)->sprite = Named("Ring");
    // As the first child the glow draws under the icon, status and charges. At 250 against the
    // frame's 230 it shows 10 units beyond each edge.
    glow->transform()->SetAsFirstSibling();
    glow->SetActive(false);
    b->iconParticles = glow;
    b->boosterIcon =
        ui::AddImage(ui::Box(go, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {150, 150}), look.tint, false);
    b->boosterIcon->sprite = Lumora::UI::BoosterButtonSprite(look.type);
    // Anchored to the top right corner: half of 70 is 35, so the offset of -35 puts the badge
    // flush with both edges. It gets no sprite here.
    b->statusIcon =
        ui::AddImage(ui::Box(go, "Status", {1, 1}, {1, 1}, {-35, -35}, {70, 70}), Color::White(), false);
    b->boosterCharges = ui::AddText(ui::Box(go, "Charges", {1, 0}, {1, 0}, {-40, 35}, {90, 60}), "0", 44);
    // The count lies over the button, so it leaves the taps to it.
    b->boosterCharges->raycastTarget = false;
    return b;
}

// Popup returns a closed, full-screen root and hands back the inner window through its last
// argument. The controls go on the window; UI_PreLevelPopup goes on the root, next to the animator
// whose events it has to receive.
GameObject* BuildPreLevelPopup(GameObject* canvas) {
    GameObject* window = nullptr;
    GameObject* popup =
        Popup(canvas, "PreLevelPopup", PopupController("Lumora.PreLevelPopup", 0), {940, 1320}, window);
    auto* pre = popup->AddComponent<Lumora::UI::UI_PreLevelPopup>();
    pre->levelNumberText = ui::AddText(
        ui::Box(window, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 500}, {520, 130}), "LEVEL 1", 88);
    // The arrows point left and right: the outline of the shared arrow, turned.
    pre->selectLevelPrevious =
        IconButton(window, "Previous", "Arrow", {-340, 500}, {120, 120}, pre, "SelectLevel", -1);
    // A positive turn about z is counter-clockwise, so 90 and -90 degrees make the previous and
    // next arrows out of one sprite.
    pre->selectLevelPrevious->transform()->SetLocalEulerAngles({0, 0, 90});
    pre->selectLevelNext = IconButton(window, "Next", "Arrow", {340, 500}, {120, 120}, pre, "SelectLevel", 1);
    pre->selectLevelNext->transform()->SetLocalEulerAngles({0, 0, -90});

    // The progress text and the "NEW LEVEL!" text both fill this bar, and the stars bar below is
    // centred on the same point. Showing two of them together would print one over the other.
    GameObject* progress = ui::Box(window, "ProgressBar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 380}, {700, 90});
    GameObject* shown = ui::Box(progress, "Progress", {0, 0}, {1, 1});
    auto* display = shown->AddComponent<DiduzAdarez::Skins::ProgressUIDisplay>();
    display->formatType = DiduzAdarez::Skins::ProgressUIDisplay::FormatType::Percentage;
    display->format = "{0}% lit so far";
    display->uiText = ui::AddText(shown, "", 50, engine::TextAnchor::MiddleCenter, kDim);
    pre->progressDisplay = display;
    pre->newLevelText = ui::AddText(ui::Box(progress, "NewLevel", {0, 0}, {1, 1}), "NEW LEVEL!", 56,
                                    engine::TextAnchor::MiddleCenter, Color(1, 0.9f, 0.5f, 1));
    pre->progressBar = progress;
    GameObject* starsBar = ui::Box(window, "StarsBar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 380}, {420, 110});
    // Stars at x -130, 0 and 130, each 100 wide, leave gaps of 30 and take 360 of the bar's 420.
    for (int i = 0; i < 3; ++i) {
        GameObject* star = ui::Box(starsBar, "Star" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {static_cast<float>(i - 1) * 130, 0}, {100, 100});
        pre->stars.emplace_back(ui::AddImage(star, Color(1, 0.85f, 0.3f, 1), false));
    }
    // Starts off, as it shares its place with the progress bar.
    starsBar->SetActive(false);
    pre->starsBar = starsBar;

    ui::AddText(ui::Box(window, "BoostersTitle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 270}, {800, 70}), "BOOSTERS",
                44, engine::TextAnchor::MiddleCenter, kDim);
    // Buttons at x -290, 0 and 290, 230 wide, with gaps of 60. The outer edge is at 405, inside
    // the window's half width of 470.
    float x = -290;
    for (const BoosterLook& look : kBoosters) {
        pre->boosterButtons.emplace_back(BoosterButton(window, look, x));
        x += 290;
    }
    // One line under the row serves all the booster buttons. Hidden means scaled to zero, not
    // switched off, so the object stays active and its animator keeps running.
    GameObject* hint = ui::Box(window, "LockedHint", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -70}, {820, 80});
    auto* locked = hint->AddComponent<Lumora::UI::UI_BoosterLockedText>();
    locked->unlockText =
        ui::AddText(hint, "", 46, engine::TextAnchor::MiddleCenter, Color(1, 0.75f, 0.4f, 1));
    locked->unlockText->raycastTarget = false;
    Animate(hint, HintController());

    ui::LabelButton(window, "GetMore", "GET MORE", {0.5f, 0.5f}, {0, -230}, {460, 120}, pre,
                    "RequestGetMore");
    ui::LabelButton(window, "Play", "PLAY", {0.5f, 0.5f}, {0, -430}, {560, 170}, pre, "OnConfirmLevelStart");
    ui::LabelButton(window, "Close", "X", {1, 1}, {-60, -60}, {100, 100}, pre, "OnBackSelected");
    return popup;
}

// Nothing built here says which booster was unlocked: the name and description are empty and both
// images lack a sprite, so the screen has to be filled in before it is shown.
GameObject* BuildBoosterUnlocked(GameObject* canvas) {
    GameObject* window = nullptr;
    GameObject* popup =
        Popup(canvas, "BoosterUnlocked", PopupController("Lumora.BoosterUnlocked", 0), {880, 1120}, window);
    auto* unlocked = popup->AddComponent<Lumora::UI::UI_BoosterUnlocked>();
    ui::AddText(ui::Box(window, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 460}, {820, 120}), "NEW BOOSTER!",
                80);
    unlocked->boosterImage = ui::AddImage(
        ui::Box(window, "Image", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 230}, {300, 300}), Color::White(), false);
    // Sits just left of the name: the icon ends at x -285 and the name's box begins at -280.
    unlocked->boosterSmallIcon =
        ui::AddImage(ui::Box(window, "SmallIcon", {0.5f, 0.5f}, {0.5f, 0.5f}, {-330, 20}, {90, 90}),
                     Color(1, 0.9f, 0.5f, 1), false);
    unlocked->boosterNameText =
        ui::AddText(ui::Box(window, "Name", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {560, 100}), "", 64);
    unlocked->boosterDescription =
        ui::AddText(ui::Box(window, "Description", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -110}, {780, 150}), "", 42,
                    engine::TextAnchor::MiddleCenter, kDim);
    unlocked->tryItNowButton = ui::LabelButton(window, "TryItNow", "TRY IT NOW", {0.5f, 0.5f}, {0, -290},
                                               {560, 150}, unlocked, "OnTryItNowSelected");
    unlocked->backHomeButton = ui::LabelButton(window, "Home", "MENU", {0.5f, 0.5f}, {0, -450}, {380, 110},
                                               unlocked, "OnBackSelected");
    return popup;
}

GameObject* BuildBoosterShop(GameObject* canvas) {
    GameObject* window = nullptr;
    GameObject* popup =
        Popup(canvas, "BoosterShop", PopupController("Lumora.BoosterShop", 0), {920, 1400}, window);
    auto* shop = popup->AddComponent<Lumora::UI::UI_BoosterShopPopup>();
    ui::AddText(ui::Box(window, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 600}, {860, 120}), "BOOSTER SHOP",
                80);
    // The viewport of the list. The mask clips rows scrolled beyond it, and the faint image gives
    // the area between the rows a surface.
    GameObject* view = ui::Box(window, "View", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 1000});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    view->AddComponent<engine::RectMask2D>();
    ui::AddImage(view, Color(0, 0, 0, 0.15f));
    // Stretched across the view's top edge: the width of 0 is added to the view's own, and the
    // height of 1000 equals the view's.
    GameObject* content = ui::Box(view, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 1000});
    auto* contentRt = dynamic_cast<engine::RectTransform*>(content->transform());
    // With the pivot on the top edge, the content hangs down from the top of the view. A pivot in
    // the centre would push half of it, 500 units, above.
    contentRt->SetPivot({0.5f, 1});
    scroll->content = contentRt;
    shop->scrollRect = scroll;
    // One item per booster: what it does, and a charge for a video.
    float y = -170;
    for (const BoosterLook& look : kBoosters) {
        GameObject* item =
            ui::Box(content, std::string("Item") + look.name, {0.5f, 1}, {0.5f, 1}, {0, y}, {820, 300});
        ui::AddImage(item, kItem);
        ui::AddImage(ui::Box(item, "Icon", {0, 0.5f}, {0, 0.5f}, {120, 0}, {170, 170}), look.tint, false)
            ->sprite = Lumora::UI::BoosterButtonSprite(look.type);
        // Offsets are from the row's left edge: the icon covers 35 to 205, and the texts cover 220
        // to 680 of the row's 820.
        ui::AddText(ui::Box(item, "Name", {0, 0.5f}, {0, 0.5f}, {450, 90}, {460, 70}),
                    Lumora::BoosterService::GetBoosterNameByType(look.type), 50,
                    engine::TextAnchor::MiddleLeft);
        ui::AddText(ui::Box(item, "Description", {0, 0.5f}, {0, 0.5f}, {450, 0}, {460, 100}),
                    Lumora::BoosterService::GetBoosterDescriptionByType(look.type), 32,
                    engine::TextAnchor::MiddleLeft, kDim);
        // The component that takes the tap sits on the button's own object, which exists only once
        // the button is made. So the button starts without a call, and OnRvAttempted is added
        // after the component.
        engine::Button* tryButton =
            ui::LabelButton(item, "Try", "FREE (VIDEO)", {0.5f, 0.5f}, {130, -95}, {400, 90}, nullptr, "");
        auto* t = tryButton->gameObject()->AddComponent<Lumora::UI::UI_BoosterTryButton>();
        t->boosterType = look.type;
        tryButton->onClick.AddPersistentCall(t, "OnRvAttempted");
        y -= 330;
    }
    ui::LabelButton(window, "Back", "BACK", {0.5f, 0.5f}, {0, -610}, {420, 120}, shop, "OnBackButton");
    // Covers the shop while the connection is down; the shop then stays open.
    GameObject* offline = ui::Fill(window, "NoInternetHUD");
    // The shop is given no reference to this object; the tag, a constant of the shop's own class,
    // is what links the two.
    offline->SetTag(Lumora::UI::UI_BoosterShopPopup::kNoInternetTag);
    ui::AddImage(offline, Color(0, 0, 0, 0.8f));
    ui::AddText(ui::Box(offline, "Label", {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 200}), "No internet connection",
                56);
    offline->SetActive(false);
    return popup;
}

}  // namespace

// Braces are evaluated left to right, so the popups become children of the canvas in this order
// and a later one draws over an earlier one. The three come back closed, for the caller to add to
// its popup list.
std::vector<GameObject*> BuildBoosterPopups(GameObject* canvas) {
    return {BuildPreLevelPopup(canvas), BuildBoosterUnlocked(canvas), BuildBoosterShop(canvas)};
}

// Anchored to the window's bottom edge: centred 140 below it and 220 high, the offer covers from
// 30 to 250 units under the window. The caller keeps the returned component, since the object
// itself is switched off.
Lumora::UI::UI_BoosterRVOffer* BuildBoosterOffer(GameObject* window) {
    // Below the game-ended popup's window, hidden until a lost level with boosters on.
    GameObject* go = ui::Box(window, "BoosterOffer", {0.5f, 0}, {0.5f, 0}, {0, -140}, {860, 220});
    ui::AddImage(go, kItem);
    auto* offer = go->AddComponent<Lumora::UI::UI_BoosterRVOffer>();
    // No booster type is set here, and the name, description and icon start blank.
    offer->isRandomBooster = true;
    offer->boosterIcon =
        ui::AddImage(ui::Box(go, "Icon", {0, 0.5f}, {0, 0.5f}, {100, 0}, {150, 150}), Color::White(), false);
    offer->boosterName = ui::AddText(ui::Box(go, "Name", {0, 0.5f}, {0, 0.5f}, {390, 50}, {380, 70}), "", 44,
                                     engine::TextAnchor::MiddleLeft);
    offer->boosterDescription =
        ui::AddText(ui::Box(go, "Description", {0, 0.5f}, {0, 0.5f}, {390, -30}, {380, 90}), "", 28,
                    engine::TextAnchor::MiddleLeft, kDim);
    // Both buttons are 20 units in from the right edge, with a gap of 20 between them.
    ui::LabelButton(go, "Free", "FREE", {1, 0.5f}, {-130, 45}, {220, 90}, offer, "OnRvAttempted");
    ui::LabelButton(go, "Shop", "SHOP", {1, 0.5f}, {-130, -55}, {220, 70}, offer, "OnGoToShop");
    go->SetActive(false);
    return offer;
}

// The holder has no size and its button is centred on it, so `at` is the button's centre, measured
// from `anchor`. Callers pass true for a shop opened from the game-ended popup, which is then put
// on hold, and false for the menu.
GameObject* BuildShopHolder(GameObject* parent, bool holdGameEnded, Vec2 anchor, Vec2 at) {
    GameObject* holder = ui::Box(parent, "ShopHolder", anchor, anchor, at, {0, 0});
    auto* h = holder->AddComponent<Lumora::UI::ShopHolder>();
    engine::Button* button =
        ui::LabelButton(holder, "Shop", "SHOP", {0.5f, 0.5f}, {0, 0}, {300, 100}, h,
                        holdGameEnded ? "OpenBoosterShopWithPopupOnHold" : "OpenBoosterShop");
    // Just the button is switched off. The holder stays on, so ShopHolder remains active and can
    // show the button through its reference.
    button->gameObject()->SetActive(false);
    h->boosterShopButton = button->gameObject();
    return holder;
}

}  // namespace app
