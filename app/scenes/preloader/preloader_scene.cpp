/*
 * Builds the game's scene in code: two cameras with the backgrounds, one canvas with its panels
 * and popups, then the services and the game manager. RegisterPreloaderScene ties
 * BuildPreloaderScene to the scene's name; that function calls the builders in turn and gives
 * their results to CanvasController. Children of the canvas draw in the order they are made, so
 * the order of the calls decides what covers what. Scaled, PopupController, Animate and Popup are
 * shared with the booster screens. Buttons and animation events reach their components by method
 * name.
 */
#include "app/scenes/preloader/preloader_scene.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/render/camera.h"
#include "engine/core/render/sprite_renderer.h"
#include "engine/ui/builders.h"
#include "main_game/blocks/block_types.h"
#include "main_game/camera/camera_followers.h"
#include "main_game/data/booster_service.h"
#include "main_game/data/store_enforce_service.h"
#include "main_game/flow/action_runner.h"
#include "main_game/flow/game_manager.h"
#include "main_game/ui/canvas_controller.h"
#include "main_game/ui/skins.h"
#include "main_game/ui/skins_panel.h"
#include "main_game/ui/ui_boosters.h"
#include "main_game/ui/ui_end_popups.h"
#include "main_game/ui/ui_game.h"
#include "main_game/ui/ui_menu.h"
#include "shell/game_registration.h"
#include "shell/main_all.h"

namespace app {

namespace {

namespace ui = engine::ui;
using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// kBackground also colours the loading view, so that view matches what the cameras clear to.
const Color kBackground{0.07f, 0.08f, 0.14f, 1};
const Color kWindow{0.13f, 0.15f, 0.25f, 0.97f};
const Color kShade{0.02f, 0.03f, 0.07f, 0.7f};
const Color kBackgroundTop{0.09f, 0.1f, 0.18f, 1};
const Color kBackgroundGlow{0.16f, 0.18f, 0.32f, 0.35f};

// Keeps a camera's orthographic size on the main camera's, for the background camera that draws
// under it.
class MatchMainCameraView : public engine::Component {
    ENGINE_COMPONENT(MatchMainCameraView, "LumoraScene.MatchMainCameraView")

  public:
    // The camera that is changed; the main camera is only read.
    engine::Ref<engine::Camera> view;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("view", view);
    }

  protected:
    // Runs in the late pass so that size changes made during the frame's updates are picked up in
    // the same frame. Without a main camera or a view the last size stays, and a view that is
    // itself the main camera is left alone.
    void LateUpdate() override {
        engine::Camera* main = engine::Camera::main();
        if (view && main && main != view.Get()) view->orthographicSize = main->orthographicSize;
    }
};

}  // namespace

// A state that scales its object from `from` to `to`.
void Scaled(engine::AnimatorStateBuilder s, float from, float to) {
    // The keys are at 0 and 1 whatever the state's length, so the scale moves evenly over the
    // whole state. Equal values hold the scale still, which is how the idle states are made. The
    // empty path means the animator's own object.
    s.Curve("", "Transform", "localScale.x", AnimationCurve::Linear(0, from, 1, to))
        .Curve("", "Transform", "localScale.y", AnimationCurve::Linear(0, from, 1, to));
}

// The popups' open and close: on real time, ending in the popup's completion calls.
std::shared_ptr<engine::AnimatorController> PopupController(const std::string& name, int countdown) {
    // Opening runs the slide, then the optional countdown, then an idle loop. PopupSlideOpen is
    // added first and no state is marked as the default. The event strings are method names, so
    // the component on the popup's root must have them.
    auto c = engine::AnimatorController::Create(name);
    auto open = c->AddState("PopupSlideOpen", 0.3f);
    open.Event(1.0f, "OpenAnimationComplete");
    Scaled(open, 0.6f, 1.0f);
    // With a countdown of 8 the popup slides for 0.3 s, waits 8 s and calls TimeOut about 8.3 s
    // after it began to open. With 0 there is no Countdown state and TimeOut does not occur.
    if (countdown > 0) {
        // The revive offer's countdown runs out into its time-out.
        Scaled(c->AddState("Countdown", static_cast<float>(countdown)).Event(1.0f, "TimeOut"), 1, 1);
        c->AddTransition("PopupSlideOpen", "Countdown").ExitTime(1.0f);
        Scaled(c->AddState("Open", 1.0f).Loop(), 1, 1);
        c->AddTransition("Countdown", "Open").ExitTime(1.0f);
    } else {
        Scaled(c->AddState("Open", 1.0f).Loop(), 1, 1);
        c->AddTransition("PopupSlideOpen", "Open").ExitTime(1.0f);
    }
    // No transition leads here, so closing has to be started by playing this state by name. It
    // shrinks to 0.6, the scale at which opening begins, and its event at the end reports that the
    // popup has finished closing.
    auto close = c->AddState("PopupSlideClosed", 0.25f);
    close.Event(1.0f, "CloseAnimationComplete");
    Scaled(close, 1.0f, 0.6f);
    return c;
}

engine::Animator* Animate(GameObject* go, const std::shared_ptr<engine::AnimatorController>& c) {
    auto* a = go->AddComponent<engine::Animator>();
    a->SetController(c);
    // Unscaled time keeps the animation running while the game's time scale is 0; on game time, a
    // popup over a paused game would stand still and its completion event would not come.
    a->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    return a;
}

// `window` is an output: it is set here, and callers place their controls on it afterwards. The
// shade and the animator are on the root, so the open and close scaling acts on shade and window
// together. Callers add the popup's component to the returned root, where the animator's events
// arrive.
GameObject* Popup(GameObject* canvas, const std::string& name,
                  const std::shared_ptr<engine::AnimatorController>& c, Vec2 size, GameObject*& window) {
    GameObject* popup = ui::Fill(canvas, name);
    ui::AddImage(popup, kShade);
    window = ui::Box(popup, "Window", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    ui::AddImage(window, kWindow);
    Animate(popup, c);
    // Starts closed, whatever the caller adds later.
    popup->SetActive(false);
    return popup;
}

namespace {

// The tap hands: in, pressed flashes and out, each on a trigger.
std::shared_ptr<engine::AnimatorController> HandController() {
    // The hand rests in Hidden or Shown; the other states play once and fall into one of the two.
    // The triggers act from whatever state the hand is in, so a new order interrupts a running
    // animation.
    auto c = engine::AnimatorController::Create("Lumora.Hand");
    for (const char* t :
         {"AnimateIn", "AnimateInDelayed", "GameStart", "Preload", "Pressed", "HideEverything"})
        c->AddTrigger(t);
    c->AddBool("Tutorial");
    c->AddBool("ShowGameTutorial", true);
    Scaled(c->AddState("Hidden", 1.0f).Loop().Default(), 0, 0);
    Scaled(c->AddState("In", 0.3f), 0, 1);
    // The curve's first key is at 0.33 of 0.45 s, so the hand waits about 0.15 s and then grows
    // for about 0.3 s, the same time as In takes.
    c->AddState("InDelayed", 0.45f)
        .Curve("", "Transform", "localScale.x", AnimationCurve::EaseInOut(0.33f, 0, 1, 1))
        .Curve("", "Transform", "localScale.y", AnimationCurve::EaseInOut(0.33f, 0, 1, 1));
    Scaled(c->AddState("Shown", 1.0f).Loop(), 1, 1);
    Scaled(c->AddState("Out", 0.25f), 1, 0);
    // Starts at 0.8, not 1, so a tap makes the hand jump smaller at once before it shrinks away.
    auto pressed = c->AddState("Pressed", 0.25f);
    pressed.Curve("", "Transform", "localScale.x", AnimationCurve::Linear(0, 0.8f, 1, 0))
        .Curve("", "Transform", "localScale.y", AnimationCurve::Linear(0, 0.8f, 1, 0));
    c->AddTransition("In", "Shown").ExitTime(1.0f);
    c->AddTransition("InDelayed", "Shown").ExitTime(1.0f);
    c->AddTransition("Out", "Hidden").ExitTime(1.0f);
    c->AddTransition("Pressed", "Hidden").ExitTime(1.0f);
    c->AddAnyStateTransition("In").If("AnimateIn");
    c->AddAnyStateTransition("InDelayed").If("AnimateInDelayed");
    c->AddAnyStateTransition("Out").If("GameStart");
    c->AddAnyStateTransition("Out").If("HideEverything");
    // Goes straight to Hidden without an animation, unlike GameStart and HideEverything, which
    // shrink the hand over 0.25 s.
    c->AddAnyStateTransition("Hidden").If("Preload");
    // A second tap during the 0.25 s flash restarts it from 0.8. Without the self transition,
    // Pressed could not be entered again while it is playing.
    c->AddAnyStateTransition("Pressed").If("Pressed").CanTransitionToSelf();
    return c;
}

// The in-level texts: shown, scaled in or out, faded out.
std::shared_ptr<engine::AnimatorController> HudController(const std::string& name, bool shownFirst) {
    // `shownFirst` chooses the resting state the text starts in. No transition leads into ScaleIn,
    // ScaleOut or FadeOut, so they are played by name and then settle in Shown or Hidden.
    auto c = engine::AnimatorController::Create(name);
    auto shown = c->AddState("Shown", 1.0f).Loop();
    Scaled(shown, 1, 1);
    auto hidden = c->AddState("Hidden", 1.0f).Loop();
    Scaled(hidden, 0, 0);
    (shownFirst ? shown : hidden).Default();
    Scaled(c->AddState("ScaleIn", 0.3f), 0, 1);
    Scaled(c->AddState("ScaleOut", 0.3f), 1, 0);
    // Shrinks the text like ScaleOut, over 0.4 s instead of 0.3; no alpha is touched.
    Scaled(c->AddState("FadeOut", 0.4f), 1, 0);
    c->AddTransition("ScaleIn", "Shown").ExitTime(1.0f);
    c->AddTransition("ScaleOut", "Hidden").ExitTime(1.0f);
    c->AddTransition("FadeOut", "Hidden").ExitTime(1.0f);
    return c;
}

void BuildCamera() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    // The sample levels fit a view 26 units high around this point.
    camera->transform()->SetPosition({0, 3.5f, -10});
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->orthographic = true;
    // Half the view's height: around y 3.5 it shows y from -9.5 to 16.5.
    cam->orthographicSize = 13;
    // The background camera below clears and draws the backgrounds first: a camera draws its
    // opaque meshes (the blocks' fills) before any sprite, so a background sprite in this camera
    // would cover the level.
    cam->clearFlags = engine::CameraClearFlags::Depth;
    // The background camera's depth of -1 puts it before this one. This camera clears depth only,
    // so the picture drawn first stays behind the level.
    cam->depth = 0;
    cam->backgroundColor = kBackground;
    // The layer constant is an index; the shift turns it into a mask bit. The two cameras use this
    // bit and its complement, so a layer is drawn by exactly one of them. A background object left
    // off this layer would be drawn by the main camera.
    constexpr uint32_t kBackgroundBit = 1u << Lumora::Game::GameLayers::kBackground;
    cam->cullingMask = ~kBackgroundBit;

    GameObject* bgCamera = GameObject::Create("BackgroundCamera");
    // As a child it follows the main camera's position by itself. The orthographic size is not
    // inherited, so the component added below copies it.
    bgCamera->transform()->SetParent(camera->transform(), false);
    auto* back = bgCamera->AddComponent<engine::Camera>();
    back->orthographic = true;
    back->orthographicSize = cam->orthographicSize;
    back->clearFlags = engine::CameraClearFlags::SolidColor;
    back->backgroundColor = kBackground;
    back->depth = -1;
    back->cullingMask = kBackgroundBit;
    bgCamera->AddComponent<MatchMainCameraView>()->view = back;

    // The backgrounds stand at the camera (its children), sized to its view by the scaler, the
    // mirror behind; no edge colliders, so nothing in a level meets them.
    GameObject* bg = GameObject::Create("Background");
    bg->SetLayer(Lumora::Game::GameLayers::kBackground);
    bg->transform()->SetParent(camera->transform(), false);
    // 20 in front of the camera at z -10, so the backgrounds stand at z 10 in the world.
    bg->transform()->SetLocalPosition({0, 0, 20});
    auto* sr = bg->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::AssetLibrary<engine::Sprite>::Find("Background");
    sr->drawMode = engine::SpriteDrawMode::Sliced;
    sr->color = kBackgroundTop;
    sr->sortingOrder = -100;
    GameObject* mirror = GameObject::Create("MirrorBackground");
    mirror->SetLayer(Lumora::Game::GameLayers::kBackground);
    mirror->transform()->SetParent(bg->transform(), false);
    auto* mirrorSr = mirror->AddComponent<engine::SpriteRenderer>();
    mirrorSr->sprite = engine::AssetLibrary<engine::Sprite>::Find("BackgroundGlow");
    mirrorSr->drawMode = engine::SpriteDrawMode::Sliced;
    mirrorSr->color = kBackgroundGlow;
    // One above the base's -100, so the translucent glow, at alpha 0.35, is drawn over the base
    // and tints it.
    mirrorSr->sortingOrder = -99;
    // MirrorBG needs the base's renderer and BGScaler needs both the renderer and the mirror, so
    // they are made in that order.
    auto* mirrorBg = mirror->AddComponent<Lumora::MirrorBG>();
    mirrorBg->target = sr;
    mirrorBg->sr = mirrorSr;
    auto* scaler = bg->AddComponent<Lumora::BGScaler>();
    scaler->sr = sr;
    scaler->mirrorBG = mirrorBg;
}

// The menu's buttons call UI_Menu, except Back, which goes to the shell's hub; so the hub must
// exist before the menu is built.
GameObject* BuildMenu(GameObject* canvas, shell::MainAll* hub) {
    GameObject* menu = ui::Fill(canvas, "Menu");
    auto* m = menu->AddComponent<Lumora::UI::UI_Menu>();
    ui::AddText(ui::Box(menu, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 420}, {1000, 200}), "LUMORA", 130);
    ui::AddText(ui::Box(menu, "Hint", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 240}, {1000, 100}), "Light every block",
                48, engine::TextAnchor::MiddleCenter, Color(0.8f, 0.85f, 1, 1));
    ui::LabelButton(menu, "Play", "PLAY", {0.5f, 0.5f}, {0, -80}, {520, 170}, m, "StartSelectedLevel");
    ui::LabelButton(menu, "Levels", "LEVELS", {0.5f, 0.5f}, {-150, -290}, {280, 130}, m, "OpenLevels");
    ui::LabelButton(menu, "Skins", "SKINS", {0.5f, 0.5f}, {150, -290}, {280, 130}, m, "OpenSkins");
    ui::LabelButton(menu, "Settings", "SETTINGS", {0.5f, 0.5f}, {0, -460}, {420, 120}, m, "OpenSettings");
    ui::LabelButton(menu, "Back", "BACK", {0.5f, 0}, {0, 200}, {420, 130}, hub, "BackMM");
    // False: there is no popup to hold when the shop is opened from the menu.
    BuildShopHolder(menu, false, {0.5f, 0.5f}, {0, -600});
    menu->SetActive(false);
    return menu;
}

GameObject* BuildGame(GameObject* canvas) {
    GameObject* game = ui::Fill(canvas, "Game");
    auto* g = game->AddComponent<Lumora::UI::UI_Game>();
    // One controller serves both hands, but each has its own animator, so one hand can flash while
    // the other rests.
    auto hands = HandController();
    // Hands stand at 30 percent of the screen's height, `x` units from the middle. The image and
    // its label take no taps.
    auto hand = [&](const char* name, float x) {
        GameObject* h = ui::Box(game, name, {0.5f, 0.3f}, {0.5f, 0.3f}, {x, 0}, {260, 260});
        ui::AddImage(h, Color(1, 1, 1, 0.35f), false);
        ui::AddText(ui::Box(h, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {260, 120}), "TAP", 56,
                    engine::TextAnchor::MiddleCenter, Color(1, 1, 1, 0.9f))
            ->raycastTarget = false;
        Animate(h, hands);
        return h;
    };
    g->leftHand = hand("LeftHand", -270);
    g->rightHand = hand("RightHand", 270);
    // The anchors span 15 to 45 percent of the height and the height offset is 0, so the line is 6
    // wide and keeps to 30 percent of any screen.
    GameObject* line = ui::Box(game, "MiddleLine", {0.5f, 0.15f}, {0.5f, 0.45f}, {0, 0}, {6, 0});
    ui::AddImage(line, Color(1, 1, 1, 0.25f), false);
    Animate(line, HudController("Lumora.Line", true));
    g->middleLine = line;
    GameObject* bottom = ui::Box(game, "MiddleLineBottom", {0.5f, 0.05f}, {0.5f, 0.1f}, {0, 0}, {6, 0});
    ui::AddImage(bottom, Color(1, 1, 1, 0.25f), false);
    Animate(bottom, HudController("Lumora.LineBottom", true));
    g->middleLineBottom = bottom;
    GameObject* overlay = ui::Box(game, "TutorialOverlay", {0.5f, 0.4f}, {0.5f, 0.4f}, {0, 0}, {10, 10});
    overlay->SetActive(false);
    g->tutorialOverlay = overlay;

    // The text starts empty; LevelNoTxt on the same object is there to supply it.
    GameObject* name = ui::Box(game, "LevelName", {0.5f, 0.75f}, {0.5f, 0.75f}, {0, 0}, {900, 140});
    ui::AddText(name, "", 90)->raycastTarget = false;
    name->AddComponent<Lumora::UI::LevelNoTxt>();
    Animate(name, HudController("Lumora.LevelName", true));
    g->levelName = name;
    GameObject* backdrop =
        ui::Box(game, "LevelNameBackdrop", {0.5f, 0.75f}, {0.5f, 0.75f}, {0, 0}, {1080, 180});
    ui::AddImage(backdrop, Color(0, 0, 0, 0.25f), false);
    // The backdrop is made after the name, so without this it would cover the name. As the first
    // child it draws behind the rest of the panel.
    backdrop->transform()->SetAsFirstSibling();
    Animate(backdrop, HudController("Lumora.Backdrop", true));
    g->levelNameBackdrop = backdrop;

    // What shows once play starts: the level number and the pause button (top left: the shell's
    // promotion icons take the right-hand side).
    auto hud = HudController("Lumora.Hud", false);
    GameObject* number = ui::Box(game, "Hud", {0.5f, 1}, {0.5f, 1}, {0, -110}, {360, 100});
    ui::AddText(number, "", 54)->raycastTarget = false;
    number->AddComponent<Lumora::UI::LevelNoTxt>();
    g->anims.emplace_back(Animate(number, hud));
    number->SetActive(false);
    engine::Button* pause = ui::LabelButton(game, "Pause", "II", {0, 1}, {110, -110}, {140, 140}, g, "Pause");
    g->pauseButton = pause;
    g->anims.emplace_back(Animate(pause->gameObject(), hud));
    pause->gameObject()->SetActive(false);
    game->SetActive(false);
    return game;
}

GameObject* BuildReviveOffer(GameObject* canvas) {
    GameObject* window = nullptr;
    // The countdown's length in real seconds, the popup's maxOpenedTime.
    constexpr int seconds = 8;
    GameObject* popup =
        Popup(canvas, "ReviveOffer", PopupController("Lumora.ReviveOffer", seconds), {880, 760}, window);
    auto* offer = popup->AddComponent<Lumora::UI::UI_GameOver>();
    offer->maxOpenedTime = seconds;
    ui::AddText(ui::Box(window, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 250}, {820, 120}), "CONTINUE?", 80);
    // The bar is a plain image handed to the popup, which can then show the remaining time on it.
    GameObject* bar = ui::Box(window, "CountDown", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 130}, {700, 30});
    offer->countDown = ui::AddImage(bar, Color(1, 0.8f, 0.3f, 1), false);
    offer->reviveButton = ui::LabelButton(window, "Revive", "REVIVE (VIDEO)", {0.5f, 0.5f}, {0, -40},
                                          {640, 150}, offer, "Revive");
    engine::Button* retry =
        ui::LabelButton(window, "Retry", "RETRY", {0.5f, 0.5f}, {0, -250}, {420, 120}, offer, "Retry");
    offer->retryButton = retry->gameObject();
    return popup;
}

GameObject* BuildGameEnded(GameObject* canvas) {
    GameObject* window = nullptr;
    GameObject* popup =
        Popup(canvas, "GameEnded", PopupController("Lumora.GameEnded", 0), {900, 900}, window);
    auto* ended = popup->AddComponent<Lumora::UI::UI_GameEnded>();
    // The title is blank here because the same popup serves won and lost levels.
    ended->winText =
        ui::AddText(ui::Box(window, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 320}, {860, 140}), "", 76);
    // The won and lost lines share one place, so one of the two lists has to be hidden whenever
    // the other is shown. The same goes for the two panels at y 60 below.
    GameObject* won = ui::Box(window, "Won", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 170}, {860, 100});
    ui::AddText(won, "Every block is lit!", 48, engine::TextAnchor::MiddleCenter, Color(1, 0.9f, 0.5f, 1));
    GameObject* lost = ui::Box(window, "Lost", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 170}, {860, 100});
    auto* progressText =
        ui::AddText(lost, "", 48, engine::TextAnchor::MiddleCenter, Color(0.8f, 0.85f, 1, 1));
    auto* progress = lost->AddComponent<DiduzAdarez::Skins::ProgressUIDisplay>();
    progress->uiText = progressText;
    ended->progressDisplay = progress;
    ended->wonElements = {won};
    ended->lostElements = {lost};
    GameObject* any = ui::Box(window, "AnyLevelWin", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {860, 80});
    ui::AddText(any, "", 30);
    GameObject* last = ui::Box(window, "LastLevelWin", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {860, 80});
    ui::AddText(last, "That was the last level", 40);
    ended->anyLevelWinPanel = any;
    ended->lastLevelWinPanel = last;
    ui::LabelButton(window, "Next", "NEXT", {0.5f, 0.5f}, {0, -90}, {520, 150}, ended, "GoNext");
    ui::LabelButton(window, "Retry", "RETRY", {0.5f, 0.5f}, {-170, -290}, {300, 120}, ended, "Retry");
    ui::LabelButton(window, "Home", "MENU", {0.5f, 0.5f}, {170, -290}, {300, 120}, ended, "GoBack");
    // Hangs under the window's bottom edge, outside the window itself, and starts hidden.
    ended->boosterOfferButton = BuildBoosterOffer(window);
    // Where the booster offer shows, which it replaces: a newly earned skin's icon and the way to
    // the skins. Hidden until a skin qualifies.
    engine::Button* newSkins = ui::LabelButton(window, "NewSkins", "NEW SKIN!", {0.5f, 0}, {60, -140},
                                               {620, 160}, ended, "OpenSkinsMenu");
    auto* unlocked = newSkins->gameObject()->AddComponent<Lumora::SkinUnlockedButton>();
    unlocked->icon =
        ui::AddImage(ui::Box(newSkins->gameObject(), "Icon", {0, 0.5f}, {0, 0.5f}, {-90, 0}, {140, 140}),
                     Color::White(), false);
    // The object is off but the popup keeps the component, through which it can be shown later.
    newSkins->gameObject()->SetActive(false);
    ended->newSkinsButton = unlocked;
    // True keeps this popup on hold while the shop is open. The button sits above the window's top
    // edge, from 20 to 120 units over it.
    BuildShopHolder(window, true, {0.5f, 1}, {0, 70});
    return popup;
}

// Follows the pattern of the other popups, with one difference: these buttons are made without a
// call, and the component gets references to the buttons instead.
GameObject* BuildPause(GameObject* canvas) {
    GameObject* window = nullptr;
    GameObject* popup = Popup(canvas, "Pause", PopupController("Lumora.Pause", 0), {800, 800}, window);
    auto* pause = popup->AddComponent<Lumora::UI::UI_Pause>();
    ui::AddText(ui::Box(window, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 290}, {760, 120}), "PAUSED", 80);
    // The popup binds its own buttons when it starts.
    auto button = [&](const char* name, const char* label, Vec2 at, Vec2 size) {
        GameObject* b = ui::Box(window, name, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
        ui::AddImage(b, Color(0.3f, 0.36f, 0.6f, 1));
        ui::AddText(ui::Box(b, "Label", {0, 0}, {1, 1}), label, 52)->raycastTarget = false;
        return b->AddComponent<engine::Button>();
    };
    pause->btnResume = button("Resume", "RESUME", {0, 110}, {520, 140});
    pause->btnReplay = button("Replay", "RESTART", {0, -60}, {520, 140});
    pause->btnHome = button("Home", "MENU", {0, -230}, {520, 140});
    // In the top right corner: the button's edge is at 385 and the window's at 400.
    pause->btnClose = button("Close", "X", {330, 330}, {110, 110});
    return popup;
}

}  // namespace

void BuildPreloaderScene() {
    BuildCamera();
    GameObject* canvas = ui::CanvasRoot("LumoraCanvas", 0);
    // Made before the menu, whose Back button is bound to it.
    auto* hub = canvas->AddComponent<shell::MainAll>();
    auto* controller = canvas->AddComponent<Lumora::CanvasController>();
    // A braced list is evaluated left to right, so the panels are created in this order, before
    // the popups. The popups therefore draw above the panels.
    controller->panels = {BuildMenu(canvas, hub), BuildGame(canvas), BuildSkins(canvas), BuildLevels(canvas)};
    controller->popups = {BuildReviveOffer(canvas), BuildGameEnded(canvas), BuildPause(canvas)};
    // The menu and booster popups join the same list, so the controller handles them like the
    // three above. Being made later, they draw over those.
    for (GameObject* popup : BuildMenuPopups(canvas)) controller->popups.emplace_back(popup);
    for (GameObject* popup : BuildBoosterPopups(canvas)) controller->popups.emplace_back(popup);
    BuildDebugOverlay(canvas);
    // An image with alpha 0 cannot be seen but still takes taps, so switching it on freezes the
    // panels, popups and debug overlay made before it.
    GameObject* blocker = ui::Fill(canvas, "InteractionBlocker");
    ui::AddImage(blocker, Color(0, 0, 0, 0));
    blocker->SetActive(false);
    controller->interactionBlocker = blocker;
    // The last child and fully opaque, so while it is on it hides everything else on the canvas,
    // the blocker included.
    GameObject* loading = ui::Fill(canvas, "LoadingView");
    ui::AddImage(loading, kBackground);
    loading->SetActive(false);
    controller->loadingView = loading;
    controller->canvas = canvas;

    // The services come before the manager, so their components already exist when
    // LumeqGameManager is added.
    GameObject* services = GameObject::Create("Services");
    services->AddComponent<Lumora::RateUsService>();
    services->AddComponent<Lumora::BoosterService>();
    services->AddComponent<Lumora::StoreEnforceService>();
    GameObject::Create("GameManager")->AddComponent<Lumora::Data::LumeqGameManager>();
}

void RegisterPreloaderScene() {
    // The background camera follows the main camera's size after the camera focus has set it.
    engine::TypeRegistry::SetExecutionOrder<MatchMainCameraView>(100);
    // Registered under the game's folder: the hub knows it as the game's own scene.
    shell::GameRegistration r("main_game");
    // The builder ignores the scene it is passed; it creates its objects with GameObject::Create.
    r.Scene(kPreloaderScene, [](engine::Scene&) { BuildPreloaderScene(); });
    r.Scene(kLumoraTestLevel, [](engine::Scene&) { BuildLumoraTestLevel(); });
}

}  // namespace app
