/*
 * Runs a game from the deal to the result, with its clock, buttons, sounds and end-of-game pop-up.
 * A start resets the table and schedules the deal after a short delay; OnDealDone then turns the
 * buttons on and saves the table. A win stops the clock and opens the pop-up with the elapsed
 * time. In arcade mode the result is saved when the player presses Next, which leads to RunWin,
 * while in classic mode the pop-up saves it as it opens. Both ways read the same m_Time, so the
 * clock must stay stopped from the win until the save.
 */
#include "solitaire/play_screen.h"

#include <algorithm>

#include "engine/core/text.h"
#include "solitaire/compute.h"
#include "solitaire/game_data.h"
#include "solitaire/menus.h"
#include "solitaire/session.h"
#include "solitaire/shell_calls.h"
#include "solitaire/table.h"

namespace solitaire {

using D = SoliteGameData;

// ---- sounds -----------------------------------------------------------------------------

void AudioController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("Clip", Clip);
    r("m_Control", m_Control);
}

void AudioController::Awake() {
    instance = this;
    // A source assigned in the scene takes precedence; otherwise the one on the same object is
    // used, and without either the play methods return early.
    if (!m_Control) m_Control = GetComponent<engine::AudioSource>();
}

void AudioController::OnDestroy() {
    // Clears the shared pointer only if it still names this object, so destroying an old
    // controller does not cut off a newer one.
    if (instance.Get() == this) instance = nullptr;
}

void AudioController::PlaySoundSortCard() {
    // Clip[0] is read without a further check, so an empty list has to be caught here.
    if (!m_Control || Clip.empty()) return;
    m_Control->clip = Clip[0];
    m_Control->Play();
}

void AudioController::PlaySoundWrong() {
    OneShot(1, true);
}

// An index beyond the list is ignored. Turning a sound off stops the whole source, because Stop is
// not told which clip to end.
void AudioController::OneShot(size_t clip, bool on) {
    if (!m_Control) return;
    if (!on) {
        m_Control->Stop();
        return;
    }
    if (clip < Clip.size()) m_Control->PlayOneShot(Clip[clip]);
}

void AudioController::Mute(bool m) {
    isMute = m;
    // Works on the listener and not on m_Control, so it also silences other sources. The choice
    // stored by SoluteSoundManager is not changed here.
    engine::AudioListener::SetVolume(m ? 0.0f : 1.0f);
}

namespace sound {
namespace {
// Null before the controller's Awake and after its OnDestroy; the functions below then do nothing,
// so game code can call them at any time.
AudioController* A() {
    return AudioController::instance.Get();
}
}  // namespace
void Card() {
    if (auto* a = A()) a->PlaySoundSortCard();
}
void Wrong() {
    if (auto* a = A()) a->PlaySoundWrong();
}
void Button() {
    if (auto* a = A()) a->PlayButton(true);
}
void Win(bool on) {
    if (auto* a = A()) a->PlayWinGame(on);
}
void Lose(bool on) {
    if (auto* a = A()) a->PlayLoseGame(on);
}
void AutoWin(bool on) {
    if (auto* a = A()) a->PlayAutoWin(on);
}
void Hint(bool on) {
    if (auto* a = A()) a->PlayShowHint(on);
}
}  // namespace sound

bool SoluteSoundManager::IsOnAudio() {
    // The key records that sound is off, hence the reversed test: only the exact text TRUE means
    // off, and any other text counts as on.
    return engine::Prefs::GetString(IS_OFF_MUSIC) != "TRUE";
}

void SoluteSoundManager::PlayBgMusic() {
    // Stores the choice and nothing more; no clip is started here.
    engine::Prefs::SetString(IS_OFF_MUSIC, "FALSE");
}

void SoluteSoundManager::PauseBgMusic() {
    engine::Prefs::SetString(IS_OFF_MUSIC, "TRUE");
}

void SoluteSoundManager::OnOffSound() {
    if (IsOnAudio())
        PauseBgMusic();
    else
        PlayBgMusic();
}

void SoluteSoundManager::Awake() {
    instance = this;
    // Writes the current choice back, so that after Awake the key holds either TRUE or FALSE even
    // if it held neither before.
    if (IsOnAudio())
        PlayBgMusic();
    else
        PauseBgMusic();
}

// ---- scoring ----------------------------------------------------------------------------

StarScore ScoreOf(int t) {
    // R sets the star limits, and each limit itself belongs to the lower band: t = 2 * R already
    // gives two stars. If R were 60, 100 seconds would give 3 stars and (180 - 100) * 100 = 8000
    // points, and 1300 seconds would give 1 star and 0 points.
    const int R = D::TIMERATE;
    if (t < 2 * R) return {3, (3 * R - t) * 100};
    if (t < 3 * R) return {2, (5 * R - t) * 50};
    // Never below 0: the map string holds non-negative numbers only.
    return {1, std::max(0, 20 * R - t)};
}

std::string MinutesSeconds(int seconds) {
    // The seconds are padded to two digits: 125 becomes 2:05s.
    return engine::text::Format("{0}:{1:00}", seconds / 60, seconds % 60) + "s";
}

// ---- play screen ------------------------------------------------------------------------

void PlayGameController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("PopupController", popupController);
    r("PlayGame", PlayGame);
    r("m_NewGame", m_NewGame);
    r("m_Hint", m_Hint);
    r("m_Undo", m_Undo);
    r("m_Setting", m_Setting);
    r("MoveText", MoveText);
    r("TimeText", TimeText);
    r("LevelText", LevelText);
    r("UndoText", UndoText);
    r("LosePopUp", LosePopUp);
    r("AutoWinPopUp", AutoWinPopUp);
    r("MainCamera", MainCamera);
}

// Invoke, InvokeRepeating and CancelInvoke below refer to StartDeal and AddTime by these strings,
// so a rename has to change both places together.
void PlayGameController::RegisterMethods(engine::MethodTable& m) {
    m.Add("NewGame", &PlayGameController::NewGame);
    m.Add("StartGame", &PlayGameController::StartGame);
    m.Add("StartDeal", &PlayGameController::StartDeal);
    m.Add("AddTime", &PlayGameController::AddTime);
    m.Add("Hint", &PlayGameController::Hint);
    m.Add("Undo", &PlayGameController::Undo);
    m.Add("RunAutoWin", &PlayGameController::RunAutoWin);
    m.Add("HideAutoPopUp", &PlayGameController::HideAutoPopUp);
    m.Add("RunLose", &PlayGameController::RunLose);
    m.Add("HideLosePopUp", &PlayGameController::HideLosePopUp);
    m.Add("OnSettingClick", &PlayGameController::OnSettingClick);
    m.Add("OnButtonBackClick", &PlayGameController::OnButtonBackClick);
}

void PlayGameController::SetMoveCount(int n) {
    m_MoveCount = n;
    if (MoveText) MoveText->text = engine::text::Format("{0} : {1}", "Move", n);
}

// Keeps the count and its label in step, which is why AddTime and the resets go through here
// instead of writing m_Time. 75 seconds are shown as 01:15.
void PlayGameController::SetTime(int seconds) {
    m_Time = seconds;
    if (TimeText)
        TimeText->text = engine::text::Format("{0} {1:00}:{2:00}", "Time", seconds / 60, seconds % 60);
}

bool PlayGameController::visible() const {
    return IsVisible(PlayGame.Get());
}

void PlayGameController::ShowPlayGame() {
    ShowScreen(PlayGame.Get());
    // Undoes the camera move made by HidePlayGame; without it the screen would show but the cards
    // would stay out of view.
    if (MainCamera) MainCamera->SetPosition({0, 0, -800});
    if (popupController) popupController->HidePopup();
}

void PlayGameController::HidePlayGame() {
    HideScreen(PlayGame.Get());
    // The cards then lie outside the camera's view and take no touch.
    if (MainCamera) MainCamera->SetPosition({0, 10000, -800});
}

void PlayGameController::NewGame() {
    // Read at each new game, so a draw rule changed in the settings takes effect with the next
    // deal made through here.
    D::MODEDRAW = SoluteSceneManager::GetGameMode() == 1 ? D::eModeDraw::OneCard : D::eModeDraw::ThreeCard;
    sound::Button();
    shell_calls::ShowInterstitial();
    isPlayGame = true;
    if (popupController) popupController->HidePopup();
    if (AutoWinPopUp) AutoWinPopUp->SetActive(false);
    if (LosePopUp) LosePopUp->SetActive(false);
    Table* table = Table::GetInstance();
    // A running animation is stopped before the reset, so that it does not go on moving cards the
    // reset has put back.
    if (table && table->isShowAnimation) table->StopAnimation();
    ShowAutoWinButton(false);
    if (table) table->ResetTable();
    // Drops a deal that is still waiting, so pressing New Game twice within 0.6 seconds leads to
    // one deal and not two.
    CancelInvoke("StartDeal");
    Invoke("StartDeal", 0.6f);
    // Blocks the buttons until OnDealDone and stops the clock too, so the zero set next is not
    // counted up during the deal.
    ActiveUI(false);
    SetTime(0);
    SetMoveCount(0);
    LoadLevelText();
}

void PlayGameController::StartGame() {
    // Only the first start takes the short path below. Once a game has been started, here or
    // through NewGame, a further call becomes a full NewGame with its ad and clean-up.
    if (isPlayGame) {
        NewGame();
        return;
    }
    isPlayGame = true;
    if (SoluteSceneManager* manager = SceneManager()) manager->isPlayGame = true;
    if (Table* table = Table::GetInstance()) table->ResetTable();
    CancelInvoke("StartDeal");
    Invoke("StartDeal", 0.6f);
    SetTime(0);
}

void PlayGameController::StartDeal() {
    if (Table* table = Table::GetInstance()) table->CHIABAI();
}

// Expects the cards to be in place, since it opens the table for play and saves the layout. The
// save is the table's own; this class's SaveGame stores a finished game's result instead.
void PlayGameController::OnDealDone() {
    ActiveUI(true);
    if (Table* table = Table::GetInstance()) {
        if (table->m_CardDraw) table->m_CardDraw->EnableDraw(true);
        table->rectange.Reset();
        table->SaveGame();
    }
}

void PlayGameController::StartTimeCount() {
    // Removes a ticker that is already running; with two of them the clock would gain two seconds
    // each second.
    CancelInvoke("AddTime");
    // Counts one second at once, so a new game goes from 0 to 1 immediately and the repeating call
    // adds the next a second later.
    AddTime();
    InvokeRepeating("AddTime", 1, 1);
}

void PlayGameController::StopTimeCount() {
    CancelInvoke("AddTime");
}

void PlayGameController::AddTime() {
    SetTime(m_Time + 1);
}

void PlayGameController::ActiveUI(bool on) {
    for (auto* b : {m_NewGame.Get(), m_Undo.Get(), m_Hint.Get()})
        if (b) b->SetInteractable(on);
    // One-sided: turning the buttons off stops the clock, but turning them on does not start it
    // again. That takes a call to StartTimeCount.
    if (!on) StopTimeCount();
}

// Covers Undo and Hint only; New Game and the clock are left alone, unlike in ActiveUI.
void PlayGameController::ActiveHintButton(bool on) {
    for (auto* b : {m_Undo.Get(), m_Hint.Get()})
        if (b) b->SetInteractable(on);
}

void PlayGameController::Hint() {
    sound::Button();
    // Blocks a second press while the hint is handled. Nothing in this method turns the buttons on
    // again.
    ActiveHintButton(false);
    if (Compute* board = Compute::GetInstance()) board->HandleCheckHint();
}

void PlayGameController::Undo() {
    sound::Button();
    // The same button serves as Undo and as Auto: after the player has declined the offer to
    // finish automatically, isAuto is set and a press finishes the game.
    if (isAuto) {
        RunAutoWin();
        return;
    }
    if (Table* table = Table::GetInstance()) table->HandleUndo();
}

void PlayGameController::ShowAutoWin() {
    sound::AutoWin(true);
    if (AutoWinPopUp) AutoWinPopUp->SetActive(true);
    // Also stops the clock, so the time spent deciding on the offer does not count.
    ActiveUI(false);
}

// Reached from the offer's pop-up and from the Undo button while it reads Auto. The win is shown
// straight after the table's call returns, and the time is fixed at that moment.
void PlayGameController::RunAutoWin() {
    sound::Button();
    if (AutoWinPopUp) AutoWinPopUp->SetActive(false);
    if (Table* table = Table::GetInstance()) table->RunAutoWin();
    ShowWin();
}

void PlayGameController::HideAutoPopUp() {
    sound::Button();
    if (AutoWinPopUp) AutoWinPopUp->SetActive(false);
    ShowAutoWinButton(true);
    ActiveUI(true);
}

void PlayGameController::ShowAutoWinButton(bool on) {
    // The flag and the label change together, so the button always does what it says. NewGame
    // passes false to bring back Undo.
    isAuto = on;
    if (UndoText) UndoText->text = on ? "Auto" : "Undo";
}

void PlayGameController::ShowWin() {
    // Must come before the pop-up: in classic mode ShowPopup calls back into SaveGame, which reads
    // m_Time again and has to find the time shown.
    StopTimeCount();
    sound::Win(true);
    if (popupController) popupController->ShowPopup(m_Time);
    ActiveUI(false);
}

void PlayGameController::ShowLose() {
    if (LosePopUp) LosePopUp->SetActive(true);
    ActiveHintButton(false);
    ActiveUI(false);
    sound::Lose(true);
}

void PlayGameController::RunLose() {
    sound::Lose(false);
    sound::Button();
    if (LosePopUp) LosePopUp->SetActive(false);
    if (Table* table = Table::GetInstance()) table->EnablekAllCard();
    NewGame();
}

void PlayGameController::HideLosePopUp() {
    if (LosePopUp) LosePopUp->SetActive(false);
}

void PlayGameController::RunWin() {
    // Saved first, so the result goes to the level just won before NextLevel can move on to
    // another one.
    SaveGame();
    if (SoluteSceneManager* manager = SceneManager())
        if (manager->MapController_) manager->MapController_->NextLevel();
    if (popupController) popupController->HidePopup();
    if (Table* table = Table::GetInstance()) {
        table->ShowAnimationWIn();
        table->EnablekAllCard();
    }
}

void PlayGameController::SaveGame() {
    SoluteSceneManager* manager = SceneManager();
    if (!manager) return;
    if (manager->isArcade()) {
        // Computed again from m_Time with the same function the pop-up uses for its stars, so the
        // stored stars match those shown. SavePoint takes no arguments, so both values must be set
        // before it.
        const StarScore s = ScoreOf(m_Time);
        manager->CurrentMapData.Star = s.stars;
        manager->CurrentMapData.Score = s.score;
        manager->SavePoint();
    } else {
        SoluteSceneManager::SaveTopScore(m_Time);
    }
}

void PlayGameController::OnSettingClick() {
    sound::Button();
    HidePlayGame();
    if (MainSettingController* settings = MainSettingController::Instance.Get())
        settings->ShowMainSetting(true);
}

void PlayGameController::OnButtonBackClick() {
    shell_calls::ShowIcons(shell_calls::MiddleRightSlot());
    sound::Button();
    HidePlayGame();
    if (SoluteHomeController* home = SoluteHomeController::instance.Get()) home->ShowHome(true);
}

void PlayGameController::LoadLevelText() {
    const SoluteSceneManager* manager = SceneManager();
    if (!LevelText) return;
    // CurrentLevel counts from 0, hence the + 1. In classic mode, or without a manager, the text
    // is cleared so that no old level number remains.
    LevelText->text =
        manager && manager->isArcade() ? "Level: " + std::to_string(manager->CurrentLevel + 1) : "";
}

void PlayGameController::Update() {}

// ---- end-of-game pop-up ---------------------------------------------------------------

void PopupController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("Alpha", Alpha);
    r("Stars", Stars);
    r("Panel", Panel);
    r("TopScore", TopScore);
    r("Star", Star);
    r("Top", Top);
    r("YourScore", YourScore);
    r("Level", Level);
    r("Retry", Retry);
}

void PopupController::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnButtonRetryClick", &PopupController::OnButtonRetryClick);
    m.Add("OnButtonNextClick", &PopupController::OnButtonNextClick);
}

void PopupController::Awake() {
    instance = this;
}

void PopupController::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

// Chooses the arcade or classic view by the manager's mode; without a manager it falls back to
// classic. The best times are fetched before the classic view saves the new one, so the list shows
// the standing before this game.
void PopupController::ShowPopup(int time) {
    ShowScreen(Alpha.Get(), {0, 150});
    if (Panel) Panel->SetActive(true);
    const SoluteSceneManager* manager = SceneManager();
    if (manager && manager->isArcade())
        ShowPopUpModeArcade(time);
    else
        ShowPopUpModeClassis(time, SoluteSceneManager::GetTopScore());
}

void PopupController::HidePopup() {
    HideScreen(Alpha.Get());
    if (Panel) Panel->SetActive(true);
    // Switches off the parts of both views, so the next ShowPopup turns on only those its mode
    // needs and no stars are left from an earlier game.
    for (auto* go : {Stars.Get(), TopScore.Get(), Star[0].Get(), Star[1].Get(), Star[2].Get()})
        if (go) go->SetActive(false);
}

void PopupController::ShowPopUpModeArcade(int time) {
    if (Stars) Stars->SetActive(true);
    if (Retry) Retry->gameObject()->SetActive(true);
    const int stars = ScoreOf(time).stars;
    // With two stars, Star[0] and Star[1] are on and Star[2] is off.
    for (int i = 0; i < 3; ++i)
        if (Star[i]) Star[i]->SetActive(i < stars);
    SoluteSceneManager* manager = SceneManager();
    if (!manager) return;
    // Capped at the number of levels there are: with 5 maps of 10, a CurrentLevel of 49 or more
    // gives 50.
    const int a = std::min(manager->CurrentLevel + 1, manager->MapNumber * manager->LevelPerMap);
    if (Level) Level->text = engine::text::Format("Level {0}", a);
    // The test for a > 0 is needed because 0 is a multiple of everything.
    if (a > 0 && a % manager->NumberLevelShowPopUp == 0 && manager->PopUpRateController_)
        manager->PopUpRateController_->Show();
}

void PopupController::ShowPopUpModeClassis(int time, const std::array<int, 3>& best) {
    if (Retry) Retry->gameObject()->SetActive(false);
    if (TopScore) TopScore->SetActive(true);
    for (int i = 0; i < 3; ++i) {
        if (!Top[i]) continue;
        // The choice binds more loosely than +, so the closing s belongs to the filled case only
        // and an empty place stays fully blank. A best time of 95 in the first place reads TOP 1
        // 1:35s.
        Top[i]->text = best[i] == 10000
                           ? ""
                           : engine::text::Format("{0}   {1}:{2:00}", "TOP " + std::to_string(i + 1),
                                                  best[i] / 60, best[i] % 60) +
                                 "s";
    }
    if (YourScore)
        YourScore->text = engine::text::Format("{0} {1}:{2:00}", "Your Time :", time / 60, time % 60) + "s";
    // Classic results are saved here, since Next does not call RunWin in that mode. Each call of
    // this method therefore stores the time once more, so it must run once per win.
    if (PlayGameController* play = PlayScreen()) play->SaveGame();
}

// Unlike Next in arcade mode, this neither saves the result nor moves to the next level.
void PopupController::OnButtonRetryClick() {
    sound::Win(false);
    sound::Button();
    HidePopup();
    if (Table* table = Table::GetInstance()) table->ShowAnimationWIn();
}

void PopupController::OnButtonNextClick() {
    sound::Win(false);
    sound::Button();
    const SoluteSceneManager* manager = SceneManager();
    if (manager && manager->isArcade()) {
        // RunWin hides the pop-up and starts the table's animation itself, hence the return before
        // the classic steps below.
        if (PlayGameController* play = PlayScreen()) play->RunWin();
        return;
    }
    HidePopup();
    if (Table* table = Table::GetInstance()) {
        table->ShowAnimationWIn();
        table->EnablekAllCard();
    }
}

}  // namespace solitaire
