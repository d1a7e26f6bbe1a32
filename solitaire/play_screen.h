// The play screen: move counter and clock, the new-game, hint, undo and settings buttons, the
// auto-finish, win and lose pop-ups, stars and score, the sounds and the sound switch.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"

namespace solitaire {

// The pop-up's full class comes further down; PlayGameController needs just the name here, because
// it holds a reference to it.
class PopupController;

class AudioController : public engine::Component {
    ENGINE_COMPONENT(AudioController, "Solitaire.AudioController")
  public:
    static inline engine::Ref<AudioController> instance;
    // The position in this list decides the sound: PlayWinGame plays slot 2, PlayLoseGame 3,
    // PlayButton 4, PlayAutoWin 5 and PlayShowHint 6. A clip inserted in front of these shifts the
    // sounds behind it.
    std::vector<std::shared_ptr<engine::AudioClip>> Clip;
    engine::Ref<engine::AudioSource> m_Control;
    bool isMute = false;

    void Reflect(engine::Reflector& r) override;
    void PlaySoundSortCard();
    void PlaySoundWrong();
    void PlayWinGame(bool on) { OneShot(2, on); }
    void PlayLoseGame(bool on) { OneShot(3, on); }
    void PlayButton(bool on = true) { OneShot(4, on); }
    void PlayAutoWin(bool on) { OneShot(5, on); }
    void PlayShowHint(bool on) { OneShot(6, on); }
    void Mute(bool m);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OneShot(size_t clip, bool on);
};

// Sound calls that do nothing when the scene has no audio controller.
namespace sound {
void Card();
void Wrong();
void Button();
void Win(bool on);
void Lose(bool on);
void AutoWin(bool on);
void Hint(bool on);
}  // namespace sound

class SoluteSoundManager : public engine::Component {
    ENGINE_COMPONENT(SoluteSoundManager, "Solitaire.SoluteSoundManager")
  public:
    static inline engine::Ref<SoluteSoundManager> instance;
    // The registration repeats this key as a plain string in its list of stored keys, so a new
    // name has to be entered in both places.
    static constexpr const char* IS_OFF_MUSIC = "IS_OFF_MUSIC";
    static bool IsOnAudio();
    static void PlayBgMusic();
    static void PauseBgMusic();
    static void OnOffSound();

  protected:
    void Awake() override;
};

// Owns the move count and the clock in private fields. Table::BuildDealString reads them through
// MoveCount and Time, and Table::LoadDeal puts them back through the setters.
class PlayGameController : public engine::Component {
    ENGINE_COMPONENT(PlayGameController, "Solitaire.PlayGameController")
  public:
    engine::Ref<PopupController> popupController;
    engine::Ref<engine::CanvasGroup> PlayGame;
    // BuildPlayScreen assigns these except Win, so code that uses Win must allow for an empty
    // reference.
    engine::Ref<engine::Button> m_NewGame, m_Hint, m_Undo, m_Setting, AutoWin, Win, Lose, Back;
    engine::Ref<engine::Text> MoveText, TimeText, LevelText, UndoText;
    engine::Ref<engine::GameObject> LosePopUp, AutoWinPopUp;
    engine::Ref<engine::Transform> MainCamera;
    bool isPlayGame = false;
    bool isAuto = false;

    void Reflect(engine::Reflector& r) override;
    // The scene's buttons name their handlers as text, such as "RunAutoWin" or "OnSettingClick",
    // so renaming a handler means changing the string in scene.cpp as well.
    static void RegisterMethods(engine::MethodTable& m);

    int MoveCount() const { return m_MoveCount; }
    void SetMoveCount(int n);
    void AddMove() { SetMoveCount(m_MoveCount + 1); }
    int Time() const { return m_Time; }
    // Takes seconds. A resumed deal passes its stored time here, which ReadDeal lets through from
    // 0 to 999999999.
    void SetTime(int seconds);

    void ShowPlayGame();
    void HidePlayGame();
    bool visible() const;
    void NewGame();
    // Starts the first game of the screen, or a new one once a game has started.
    void StartGame();
    void StartDeal();
    void OnDealDone();
    void StartTimeCount();
    void StopTimeCount();
    void AddTime();
    // The pending "AddTime" call is itself the running state; the class keeps no separate flag for
    // it. The string has to follow the method's name.
    bool clockRunning() const { return IsInvoking("AddTime"); }
    void ActiveUI(bool on);
    void ActiveHintButton(bool on);
    void Hint();
    void Undo();
    void ShowAutoWin();
    void RunAutoWin();
    void HideAutoPopUp();
    void ShowAutoWinButton(bool on);
    void ShowWin();
    void ShowLose();
    void RunLose();
    void HideLosePopUp();
    void RunWin();
    void SaveGame();
    void OnSettingClick();
    void OnButtonBackClick();
    void LoadLevelText();

  protected:
    void Update() override;

  private:
    int m_MoveCount = 0;
    int m_Time = 0;
};

// One pop-up serves both modes. The scene places Stars and TopScore over the same middle area, so
// showing one block means hiding the other.
class PopupController : public engine::Component {
    ENGINE_COMPONENT(PopupController, "Solitaire.PopupController")
  public:
    static inline engine::Ref<PopupController> instance;
    engine::Ref<engine::CanvasGroup> Alpha;
    engine::Ref<engine::GameObject> Stars, Panel, TopScore;
    std::array<engine::Ref<engine::GameObject>, 3> Star;
    std::array<engine::Ref<engine::Text>, 3> Top;
    engine::Ref<engine::Text> YourScore, Level;
    engine::Ref<engine::Button> Retry;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    void ShowPopup(int time);
    void HidePopup();
    // Compares with exactly 1, so a half-faded pop-up counts as hidden, and so does one without
    // its canvas group.
    bool visible() const { return Alpha && Alpha->alpha == 1; }
    void ShowPopUpModeArcade(int time);
    void ShowPopUpModeClassis(int time, const std::array<int, 3>& best);
    void OnButtonRetryClick();
    void OnButtonNextClick();

  protected:
    void Awake() override;
    void OnDestroy() override;
};

// Stars and score of an arcade win in t seconds.
struct StarScore {
    int stars;
    int score;
};
StarScore ScoreOf(int seconds);
// "m:ss" followed by "s", as the pop-up writes a time.
std::string MinutesSeconds(int seconds);

}  // namespace solitaire
