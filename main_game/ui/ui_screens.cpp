/*
 * Runs the small screens around a level: settings, quit, rating, the level-10 info and the skins
 * panel's way back to the menu. The settings toggles write straight to player data and then redraw
 * their buttons from it. The rating and level-10 popups both lead into the game-ended popup
 * through one helper, which marks it as freshly opened before opening it. The level-10 popup and
 * the skins panel also adjust their lower anchor to the banner when enabled.
 */
#include "main_game/ui/ui_screens.h"

#include "main_game/data/player_data.h"
#include "main_game/sound/glimva_sound_manager.h"
#include "main_game/ui/ui_end_popups.h"

namespace Lumora {

void AdController::SetBannerAdArea(engine::RectTransform* rt) {
    if (!rt) return;
    const int h = engine::Screen::height();
    // The banner takes an eleventh of the screen in whole pixels: at a height of 1920 that is 174,
    // giving an anchor of about 0.0906. The check on h below avoids a division by zero.
    const int bottom = isBannerVisible ? h / 11 : 0;
    engine::Vec2 min = rt->anchorMin();
    min.y = h > 0 ? static_cast<float>(bottom) / static_cast<float>(h) : 0;
    rt->SetAnchorMin(min);
}

}  // namespace Lumora

namespace Lumora::UI {

namespace {

// Gives null when the transform is not a RectTransform. SetBannerAdArea returns at once on null,
// so callers pass the result on unchecked.
engine::RectTransform* RectOf(engine::Component* c) {
    return dynamic_cast<engine::RectTransform*>(c->transform());
}

// Marks the game-ended popup as freshly opened and opens it.
void OpenGameEndedFirstTime() {
    // Set before Open, so the flag is already in place when the popup is enabled. If the popup is
    // not found, Open is still called.
    if (auto* ended = CanvasController::GetPopup<UI_GameEnded>()) ended->SetFirstTimeOpen(true);
    CanvasController::Open(CanvasController::Popups::GameEnded);
}

}  // namespace

// ---- settings -----------------------------------------------------------------------------------

void UI_Settings::Reflect(engine::Reflector& r) {
    UI_Popup::Reflect(r);
    r("off", off);
    r("controlButton", controlButton);
    r("soundBtnImage", soundBtnImage);
    r("musicBtnImage", musicBtnImage);
    r("vibrateBtnImage", vibrateBtnImage);
    r("fadedButtonAlpha", fadedButtonAlpha);
}

void UI_Settings::RegisterMethods(engine::MethodTable& m) {
    m.Add("ToggleSound", &UI_Settings::ToggleSound);
    m.Add("ToggleMusic", &UI_Settings::ToggleMusic);
    m.Add("ToggleControlTutorial", &UI_Settings::ToggleControlTutorial);
    m.Add("ToggleVibrate", &UI_Settings::ToggleVibrate);
    m.Add("OpenTermsOfUse", &UI_Settings::OpenTermsOfUse);
    m.Add("OpenPrivacyPolicy", &UI_Settings::OpenPrivacyPolicy);
}

// Changes the alpha alone, so the graphic keeps its tint. With the default fadedButtonAlpha, an
// option that is off is drawn at half opacity.
void UI_Settings::SetAlpha(engine::Graphic* g, bool on) const {
    if (!g) return;
    engine::Color c = g->color;
    c.a = on ? 1 : fadedButtonAlpha;
    g->color = c;
}

void UI_Settings::RefreshSoundImages() {
    auto& record = Data::GameDataBase::PlayerData();
    SetAlpha(soundBtnImage.Get(), record.soundEnabled());
    SetAlpha(musicBtnImage.Get(), record.musicEnabled());
}

void UI_Settings::ToggleSound() {
    auto& record = Data::GameDataBase::PlayerData();
    record.SetSoundEnabled(!record.soundEnabled());
    RefreshSoundImages();
}

void UI_Settings::ToggleMusic() {
    auto& record = Data::GameDataBase::PlayerData();
    record.SetMusicEnabled(!record.musicEnabled());
    // Reads the state after the flip, so the music starts or stops together with the setting.
    // ToggleSound, by contrast, only stores its flag and redraws.
    if (record.musicEnabled())
        Sound::GlimvaSoundManager::PlayMusic("BGMusic");
    else
        Sound::GlimvaSoundManager::StopMusic();
    RefreshSoundImages();
}

void UI_Settings::ToggleControlTutorial() {
    auto& record = Data::GameDataBase::PlayerData();
    const bool on = !record.showControlsTutorial();
    record.SetShowControlsTutorial(on);
    // The setting is already stored here, so it flips even when there is no button to redraw.
    if (!controlButton) return;
    if (controlButton->transform()->childCount() > 0) {
        if (auto* t = controlButton->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()) {
            engine::Color c = t->color;
            // The label, looked for on the first child, fades to a fixed 0.2, whereas the button
            // itself fades to fadedButtonAlpha.
            c.a = on ? 1 : 0.2f;
            t->color = c;
        }
    }
    SetAlpha(controlButton.Get(), on);
}

void UI_Settings::ToggleVibrate() {
    auto& record = Data::GameDataBase::PlayerData();
    record.SetVibrateEnabled(!record.vibrateEnabled());
    SetAlpha(vibrateBtnImage.Get(), record.vibrateEnabled());
}

// Replaces the base close instead of extending it. The object is inactive before onComplete runs,
// and the callback runs within this call; an empty function is accepted.
void UI_Settings::ClosePopup(std::function<void()> onComplete) {
    gameObject()->SetActive(false);
    if (onComplete) onComplete();
}

// ---- quit, rate, level-10 info ------------------------------------------------------------------

void UI_Quit::RegisterMethods(engine::MethodTable& m) {
    m.Add("Yes", &UI_Quit::Yes);
    m.Add("No", &UI_Quit::No);
}

void UI_Quit::Yes() {
    engine::Application::Quit();
}
void UI_Quit::No() {
    ClosePopup();
}

void UI_RateUs::RegisterMethods(engine::MethodTable& m) {
    m.Add("Rate", &UI_RateUs::Rate);
    m.Add("Later", &UI_RateUs::Later);
    m.Add("Never", &UI_RateUs::Never);
}

void UI_RateUs::CloseToGameEnded() {
    // Passed as the completion callback rather than called here, so the base class decides when
    // the game-ended popup follows.
    ClosePopup(OpenGameEndedFirstTime);
}

void UI_RateUs::OpenAnimationComplete() {
    UI_Popup::OpenAnimationComplete();
    // Cleared after the base handler, so a count it leaves behind does not outlast the opening.
    ClearAnimationCount();
}

// Takes the same way out as the three buttons, so the back key cannot skip the game-ended popup.
bool UI_RateUs::HandleBackPressed() {
    CloseToGameEnded();
    return true;
}

void UI_Level10Info::Reflect(engine::Reflector& r) {
    UI_Popup::Reflect(r);
    r("controlButton", controlButton);
}

void UI_Level10Info::OnEnable() {
    UI_Popup::OnEnable();
    // Merely showing this popup turns the controls tutorial off; it is the same setting that
    // ToggleControlTutorial flips.
    Data::GameDataBase::PlayerData().SetShowControlsTutorial(false);
    AdController::SetBannerAdArea(RectOf(this));
}

void UI_Level10Info::ClosePopup(std::function<void()> onComplete) {
    // Every way out of it (its controls, the back key) leads on to the game-ended popup.
    UI_Popup::ClosePopup([onComplete] {
        // Game-ended is opened before the caller's own callback, which therefore runs with that
        // popup already requested. onComplete is captured by copy because the close may finish
        // after this method has returned.
        OpenGameEndedFirstTime();
        if (onComplete) onComplete();
    });
}

// ---- skins panel frame --------------------------------------------------------------------------

void UI_Skins::RegisterMethods(engine::MethodTable& m) {
    m.Add("GoBack", &UI_Skins::GoBack);
}

void UI_Skins::OnEnable() {
    AdController::SetBannerAdArea(RectOf(this));
}

void UI_Skins::GoBack() {
    CanvasController::Open(CanvasController::Panels::Menu);
}

}  // namespace Lumora::UI
