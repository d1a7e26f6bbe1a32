/*
 * Turns panel and popup values into object names, and runs a popup from opening to closing.
 * Enabling a popup starts its open animation and raises the shared animation count, which the end
 * of that animation lowers again. Closing raises the count in the same way; when its animation
 * ends, the popup is switched off, the popup list is closed and the stored callback runs. Escape
 * is ignored while the count is above zero.
 */
#include "main_game/ui/canvas_controller.h"

#include <array>

#include "engine/ui/rect_transform.h"
#include "main_game/flow/game_manager.h"
#include "main_game/level/game_level.h"
#include "main_game/sound/glimva_sound_manager.h"

namespace Lumora {

void CanvasController::Reflect(engine::Reflector& r) {
    CanvasControllerBase::Reflect(r);
    r("loadingView", loadingView);
}

std::string CanvasController::PanelName(Panels p) {
    // Indexed by the enum value, so the order must follow CanvasPanels. A value outside the array
    // comes back as its number in text.
    static constexpr std::array<const char*, 4> names{"Menu", "Game", "Skins", "Levels"};
    auto i = static_cast<size_t>(p);
    return i < names.size() ? names[i] : std::to_string(static_cast<int>(p));
}

std::string CanvasController::PopupName(Popups p) {
    // PreLevelPopup is 7 and picks names[7], so an entry inserted here or in CanvasPopups alone
    // would shift the names after it.
    static constexpr std::array<const char*, 10> names{
        "Settings", "ReviveOffer", "GameEnded",     "Level10Info",     "Quit",
        "RateUs",   "Pause",       "PreLevelPopup", "BoosterUnlocked", "BoosterShop"};
    auto i = static_cast<size_t>(p);
    return i < names.size() ? names[i] : std::to_string(static_cast<int>(p));
}

namespace UI {

void UI_Popup::RegisterMethods(engine::MethodTable& m) {
    m.Add("OpenAnimationComplete", &UI_Popup::OpenAnimationComplete);
    m.Add("CloseAnimationComplete", &UI_Popup::CloseAnimationComplete);
    // The cast picks the overload without arguments, since the bare name is ambiguous.
    m.Add("ClosePopup", static_cast<void (UI_Popup::*)()>(&UI_Popup::ClosePopup));
}

void UI_Popup::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("anim", anim);
}

void UI_Popup::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
}

void UI_Popup::Hold() {
    ++held_;
    CanvasController::SetAnimationCount(CanvasController::AnimationCount() + 1);
}

void UI_Popup::Release() {
    if (held_ > 0) --held_;
    CanvasController::SetAnimationCount(CanvasController::AnimationCount() - 1);
}

void UI_Popup::ClearAnimationCount() {
    CanvasController::SetAnimationCount(0);
}

void UI_Popup::OnEnable() {
    if (!anim) anim = GetComponent<engine::Animator>();
    if (anim) anim->Play("PopupSlideOpen", -1, 0);
    Hold();
    Sound::GlimvaSoundManager::PlaySound(Sound::SoundNames::PopupOpen);
}

void UI_Popup::OnDisable() {
    // Switched off in the middle of an animation (another popup opened over it): the count it
    // raised comes back, so the blocker cannot stay up for nobody.
    while (held_ > 0) Release();
}

void UI_Popup::OpenAnimationComplete() {
    Release();
}

// Only starts the closing: the object stays active and the callback waits until
// CloseAnimationComplete. A second call replaces the callback stored by the first.
void UI_Popup::ClosePopup(std::function<void()> onComplete) {
    onAnimationComplete = std::move(onComplete);
    Sound::GlimvaSoundManager::PlaySound(Sound::SoundNames::PopupClose);
    if (anim) anim->Play("PopupSlideClosed", -1, 0);
    Hold();
}

void UI_Popup::CloseAnimationComplete() {
    Release();
    // If closing began during the open animation, held_ was 2 and is now 1; OnDisable gives back
    // the rest.
    gameObject()->SetActive(false);
    if (CanvasController* c = CanvasController::Existing()) c->CloseAllPopups();
    if (onAnimationComplete) {
        // Moved out and cleared before the call, so the action may store a new callback. It runs
        // last because CloseAllPopups would shut a popup it opens.
        auto action = std::move(onAnimationComplete);
        onAnimationComplete = nullptr;
        action();
    }
}

void UI_Popup::Update() {
    // HandleBackPressed is tested last, so it isn't asked while an animation runs.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && CanvasController::AnimationCount() <= 0 &&
        !HandleBackPressed())
        ClosePopup();
}

void LevelNoTxt::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("_lvlTxt", _lvlTxt);
}

void LevelNoTxt::OnEnable() {
    if (!_lvlTxt) _lvlTxt = GetComponent<engine::Text>();
    Game::GameLevel* level = Data::LumeqGameManager::CurrentLevel();
    // Without a level there is no number to show.
    if (_lvlTxt && level) _lvlTxt->text = "Lvl: " + std::to_string(level->levelIdx);
}

void UI_PositionSwitch::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("posA", posA);
    r("posB", posB);
}

void UI_PositionSwitch::Toggle(bool t) {
    // True selects posB and false posA; a plain transform is left where it is.
    if (auto* rt = dynamic_cast<engine::RectTransform*>(transform()))
        rt->SetAnchoredPosition(t ? posB : posA);
}

}  // namespace UI
}  // namespace Lumora
