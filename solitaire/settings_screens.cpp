// The settings screen, its three pickers and the rate pop-up.
#include <algorithm>

#include "engine/core/text.h"
#include "engine/tween/tweens.h"
#include "shell/shell_config.h"
#include "solitaire/card.h"
#include "solitaire/game_control.h"
#include "solitaire/menus.h"
#include "solitaire/play_screen.h"
#include "solitaire/session.h"
#include "solitaire/shell_calls.h"
#include "solitaire/table.h"

namespace solitaire {

using M = SoluteSceneManager;

namespace {

// Both settings screens: the audio controller mutes when there is one, else the listener's volume.
void ApplySoundSetting(bool on) {
    if (AudioController* a = AudioController::instance.Get())
        a->Mute(!on);
    else
        engine::AudioListener::SetVolume(on ? 1.0f : 0.0f);
}

}  // namespace

// fromPlay is not reflected: it is runtime state that ShowMainSetting sets at each opening.
void MainSettingController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("group", group);
    r("SoundImage", SoundImage);
    r("DrawOneImage", DrawOneImage);
    r("DrawThreeImage", DrawThreeImage);
    r("SoundOn", SoundOn);
    r("SoundOff", SoundOff);
    r("Check", Check);
    r("Empty", Empty);
}

void MainSettingController::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnSoundClick", &MainSettingController::OnSoundClick);
    m.Add("OnCardFaceClick", &MainSettingController::OnCardFaceClick);
    m.Add("OnBackGroundClick", &MainSettingController::OnBackGroundClick);
    m.Add("OnCardBackClick", &MainSettingController::OnCardBackClick);
    m.Add("OnDrawOneClick", &MainSettingController::OnDrawOneClick);
    m.Add("OnDrawThreeClick", &MainSettingController::OnDrawThreeClick);
    m.Add("OnBackClick", &MainSettingController::OnBackClick);
}

void MainSettingController::Awake() {
    Instance = this;
}

// Clears the shared pointer only while it still names this object; a newer screen may already have
// put itself there in Awake, and it must stay reachable.
void MainSettingController::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

// Opens the screen and keeps where the player came from, for OnBackClick and for the pickers,
// which get the flag and hand it back here on their way out. Both settings are read again at each
// opening, since they may have changed while the screen was hidden.
void MainSettingController::ShowMainSetting(bool isFromPlay) {
    fromPlay = isFromPlay;
    ShowScreen(group.Get());
    CheckSound();
    CheckDrawMode();
}

void MainSettingController::HideMainSetting() {
    HideScreen(group.Get(), {5000, 0});
}

// Reads the setting back from the sound manager, so the picture and the audible state follow one
// source. Merely opening the screen therefore also brings the audio into line with the setting.
void MainSettingController::CheckSound() {
    const bool on = SoluteSoundManager::IsOnAudio();
    if (SoundImage) SoundImage->sprite = on ? SoundOn : SoundOff;
    ApplySoundSetting(on);
}

// Mode 1 ticks draw-one; every other value ticks draw-three. With mode 3, `one` is false, so
// DrawOneImage gets Empty and DrawThreeImage gets Check.
void MainSettingController::CheckDrawMode() {
    const bool one = SoluteSceneManager::GetGameMode() == 1;
    if (DrawOneImage) DrawOneImage->sprite = one ? Check : Empty;
    if (DrawThreeImage) DrawThreeImage->sprite = one ? Empty : Check;
}

// The toggle must come before CheckSound, which reads the new state. The click sound is asked for
// first, under the setting the player is leaving.
void MainSettingController::OnSoundClick() {
    sound::Button();
    SoluteSoundManager::OnOffSound();
    CheckSound();
}

// Passes fromPlay along to the picker, whose OnBackClick returns it to ShowMainSetting, so the way
// back to the game or to home survives the detour.
void MainSettingController::OnCardFaceClick() {
    HideMainSetting();
    sound::Button();
    if (SoluteSceneManager* m = SceneManager())
        if (m->CardFaceController) m->CardFaceController->Show(fromPlay);
}

void MainSettingController::OnBackGroundClick() {
    sound::Button();
    HideMainSetting();
    if (SoluteSceneManager* m = SceneManager())
        if (m->BackGroundController) m->BackGroundController->Show(fromPlay);
}

void MainSettingController::OnCardBackClick() {
    sound::Button();
    HideMainSetting();
    if (SoluteSceneManager* m = SceneManager())
        if (m->CardPackController) m->CardPackController->Show(fromPlay);
}

// Stores the mode, then lets CheckDrawMode read it back, so the tick shows what was stored. The
// cards on the table are not touched here.
void MainSettingController::ChangeDrawModeKlondike(int mode) {
    sound::Button();
    SoluteSceneManager::SetGameMode(mode);
    CheckDrawMode();
}

// Returns to the play screen or to home, by the flag from ShowMainSetting. Home gets its own
// fromPlay back, because this screen's flag is false on that branch and says nothing of how home
// was opened.
void MainSettingController::OnBackClick() {
    sound::Button();
    HideMainSetting();
    if (fromPlay) {
        if (PlayGameController* play = PlayScreen()) play->ShowPlayGame();
    } else if (SoluteHomeController* home = SoluteHomeController::instance.Get()) {
        home->ShowHome(home->fromPlay);
    }
}

// `kind` lets one class serve the three pickers. The order of `sprites` matters: a picture's
// position is the number that gets stored, so reordering the list changes what an existing choice
// shows.
void PickerController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("kind", kind);
    r("sprites", sprites);
    r("ItemTemplate", ItemTemplate);
    r("ItemParent", ItemParent);
    r("group", group);
}

void PickerController::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnBackClick", &PickerController::OnBackClick);
}

// The cast to size_t also catches negative numbers: -1 becomes a huge value and gives 0, as does 5
// with five sprites. With no sprites the result is still 0, so callers must check it against
// Items.
int PickerController::StoredChoice() const {
    int v = 0;
    switch (kind) {
        case Kind::CardBack:
            v = M::GetCardBack();
            break;
        case Kind::CardFace:
            v = M::GetCardFace();
            break;
        case Kind::BackGround:
            v = M::GetBackGround();
            break;
    }
    // A stored choice with no picture counts as the first.
    return static_cast<size_t>(v) < sprites.size() ? v : 0;
}

// Builds one item for each sprite, all unticked, then ticks the stored choice once the items
// exist. Without a template nothing is built, and Items stays empty.
void PickerController::Start() {
    if (!ItemTemplate) return;
    for (size_t i = 0; i < sprites.size(); ++i) {
        engine::GameObject* item = engine::Instantiate(ItemTemplate.Get(), ItemParent.Get(), false);
        item->SetName("Item" + std::to_string(i));
        item->SetActive(true);
        if (PickerItem* p = item->GetComponent<PickerItem>()) {
            p->IndexCard = static_cast<int>(i);
            p->picker = this;
            if (p->image) p->image->sprite = sprites[i];
            p->SetChecked(false);
        }
        // Centres the row around x = 0: the item's distance from the middle index, times its width
        // plus a gap of 30. Three items 100 wide land at -130, 0 and 130.
        if (auto* rt = dynamic_cast<engine::RectTransform*>(item->transform()))
            rt->SetAnchoredPosition({(static_cast<float>(i) - (static_cast<float>(sprites.size()) - 1) / 2) *
                                         (rt->sizeDelta().x + 30),
                                     0});
        Items.push_back(item);
    }
    PreChoice = StoredChoice();
    if (static_cast<size_t>(PreChoice) < Items.size())
        if (PickerItem* p = Items[PreChoice]->GetComponent<PickerItem>()) p->SetChecked(true);
}

void PickerController::Show(bool fromPlay) {
    IsPlayGame = fromPlay;
    ShowScreen(group.Get());
}

void PickerController::Hide() {
    HideScreen(group.Get());
}

// Unticks the old choice before ticking the new one; in the other order, a click on the item
// already chosen would leave it without a tick. The choice is stored whether or not there is a
// table, which is only needed to show it at once.
void PickerController::OnItemClick(int index) {
    sound::Button();
    if (static_cast<size_t>(PreChoice) < Items.size() && Items[PreChoice])
        if (PickerItem* p = Items[PreChoice]->GetComponent<PickerItem>()) p->SetChecked(false);
    if (static_cast<size_t>(index) < Items.size() && Items[index])
        if (PickerItem* p = Items[index]->GetComponent<PickerItem>()) p->SetChecked(true);
    PreChoice = index;
    Table* table = Table::GetInstance();
    switch (kind) {
        case Kind::CardBack:
            M::SetCardBack(index);
            if (table) table->ChangeCardBack(index);
            break;
        case Kind::CardFace:
            M::SetCardFace(index);
            if (table) table->ChangeCardFace(index);
            break;
        case Kind::BackGround:
            M::SetBackGround(index);
            if (SoluteGameControl* control = SoluteGameControl::Instance.Get()) control->SetBackGround(index);
            break;
    }
}

void PickerController::OnBackClick() {
    sound::Button();
    Hide();
    if (MainSettingController* s = MainSettingController::Instance.Get()) s->ShowMainSetting(IsPlayGame);
}

void PickerItem::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("IndexCard", IndexCard);
    r("BlockCard", BlockCard);
    r("image", image);
}

void PickerItem::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnClick", &PickerItem::OnClick);
}

void PickerItem::OnClick() {
    if (picker) picker->OnItemClick(IndexCard);
}

void PopUpRateController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("group", group);
}

void PopUpRateController::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnRateClick", &PopUpRateController::OnRateClick);
    m.Add("OnNotNowClick", &PopUpRateController::OnNotNowClick);
}

void PopUpRateController::Start() {
    if (SoluteSceneManager* m = SceneManager()) RateURL = m->RateURL;
}

void PopUpRateController::Show() {
    ShowScreen(group.Get(), {0, 150});
}

void PopUpRateController::Hide() {
    HideScreen(group.Get());
}

void PopUpRateController::OnRateClick() {
    sound::Button();
    shell::links::Open(shell::links::OwnStorePage());
}

void PopUpRateController::OnNotNowClick() {
    sound::Button();
    Hide();
}

void SettingController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("group", group);
    r("SoundImage", SoundImage);
    r("BackImage", BackImage);
    r("SoundOn", SoundOn);
    r("SoundOff", SoundOff);
    r("Backs", Backs);
}

void SettingController::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnSoundClick", &SettingController::OnSoundClick);
    m.Add("OnDrawModeClick", &SettingController::OnDrawModeClick);
    m.Add("OnCardPackClick", &SettingController::OnCardPackClick);
    m.Add("OnBackClick", &SettingController::OnBackClick);
}

// A stored back beyond the list, or a negative one turned huge by the cast, shows the first
// picture: with four Backs, 6 gives Backs[0]. With no Backs at all the old picture stays.
void SettingController::ShowSetting(bool isFromPlay) {
    fromPlay = isFromPlay;
    ShowScreen(group.Get());
    const size_t back = static_cast<size_t>(M::GetCardBack());
    if (BackImage && !Backs.empty()) BackImage->sprite = Backs[back < Backs.size() ? back : 0];
}

void SettingController::CheckSound() {
    const bool on = SoluteSoundManager::IsOnAudio();
    if (SoundImage) SoundImage->sprite = on ? SoundOn : SoundOff;
    ApplySoundSetting(on);
}

void SettingController::OnSoundClick() {
    sound::Button();
    SoluteSoundManager::OnOffSound();
    CheckSound();
}

void SettingController::OnDrawModeClick() {
    sound::Button();
}

void SettingController::OnCardPackClick() {
    sound::Button();
    HideSetting();
    if (SoluteSceneManager* m = SceneManager())
        if (m->CardPackController) m->CardPackController->Show(fromPlay);
}

void SettingController::OnBackClick() {
    sound::Button();
    HideSetting();
    if (fromPlay) {
        if (PlayGameController* play = PlayScreen()) play->ShowPlayGame();
    } else if (SoluteHomeController* home = SoluteHomeController::instance.Get()) {
        home->ShowHome(home->fromPlay);
    }
}

}  // namespace solitaire
