// The rate-us popup of the simple-game games: a counter of rate opportunities per app version
// decides when to ask; a confirmed game over is an opportunity; the star popup asks for a rating
// and a good one opens the app's store page. After every opportunity that does not ask, and after
// the popup closes, the after-opportunity event is raised (an interstitial placement follows it).
// The shell's other rate dialog (MyRate) is separate.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/single_instance.h"
#include "framework/activation/activator.h"
#include "framework/simple_game/menus.h"

namespace KivRate {

class SnakeRateManager : public engine::Component {
    ENGINE_COMPONENT(SnakeRateManager, "KivRate.SnakeRateManager")
  public:
    static constexpr const char* kOpportunityCountKey = "RateManager_OpportunityCount2";
    static constexpr const char* kLastVersionKey = "RateManager_LastVersion2";
    static constexpr const char* kAlreadyAskedKey = "RateManager_AlreadyAsked2";
    static constexpr const char* kAlreadyRatedKey = "RateManager_AlreadyRated2";

    static inline engine::Ref<SnakeRateManager> instance;
    static SnakeRateManager* Instance() { return engine::LiveInstance(instance); }
    static inline engine::Event<> onAskToRate;
    static inline engine::Event<> afterRateOpportunity;

    int opportunityCountBeforeCanRate = 10;
    int goodPreRating = 4;
    // Store identifier for another platform; unused on Android.
    std::string otherStoreAppId;
    bool debug_forceCanRate = false;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("opportunityCountBeforeCanRate", opportunityCountBeforeCanRate);
        r("goodPreRating", goodPreRating);
        r("otherStoreAppId", otherStoreAppId);
        r("debug_forceCanRate", debug_forceCanRate);
    }
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("NotifyRateOpportunity", &SnakeRateManager::NotifyRateOpportunity);
        m.Add("AskToRate", &SnakeRateManager::AskToRate);
        m.Add("Rate", &SnakeRateManager::Rate);
    }

    static int OpportunityCount() { return engine::Prefs::GetInt(kOpportunityCountKey, 0); }
    static void SetOpportunityCount(int v) { engine::Prefs::SetInt(kOpportunityCountKey, v); }
    static std::string LastVersion() { return engine::Prefs::GetString(kLastVersionKey, ""); }
    static void SetLastVersion(const std::string& v) { engine::Prefs::SetString(kLastVersionKey, v); }
    static bool AlreadyAsked() { return engine::Prefs::GetInt(kAlreadyAskedKey, 0) == 1; }
    static void SetAlreadyAsked(bool v) { engine::Prefs::SetInt(kAlreadyAskedKey, v ? 1 : 0); }
    static bool AlreadyRated() { return engine::Prefs::GetInt(kAlreadyRatedKey, 0) == 1; }
    static void SetAlreadyRated(bool v) { engine::Prefs::SetInt(kAlreadyRatedKey, v ? 1 : 0); }

    // Counts one opportunity and asks to rate, or raises the after-opportunity event.
    void NotifyRateOpportunity();
    void AskToRate();
    void AfterRateOpportunity() { afterRateOpportunity.InvokeGuarded(); }
    // The popup has closed.
    void NotifyHandleAskRateEnd() { AfterRateOpportunity(); }
    // Stores the rated flag and opens the app's store page.
    void Rate();

    void Awake() override;
    void OnDestroy() override { engine::ReleaseSingleInstance(instance, this); }
};

}  // namespace KivRate

namespace KivRate::Ads {

// Every after-opportunity event is an interstitial opportunity of the framework's ad manager.
class InterstitialPlacementAfterRateOpportunity : public engine::Component {
    ENGINE_COMPONENT(InterstitialPlacementAfterRateOpportunity,
                     "KivRate.Ads.InterstitialPlacementAfterRateOpportunity")
  public:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::EventToken token_;
};

}  // namespace KivRate::Ads

namespace GameFramework::SimpleGame::Rate {

class Stars;

// Its activator's group 0 is the closed popup, group 1 the open one.
class RatePopUp : public engine::Component {
    ENGINE_COMPONENT(RatePopUp, "GameFramework.SimpleGame.Rate.RatePopUp")
  public:
    engine::Ref<KivActivation::Activator> activator;
    // Has no effect.
    bool debug_startOpened = false;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("activator", activator);
        r("debug_startOpened", debug_startOpened);
    }
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("Open", &RatePopUp::Open);
        m.Add("Close", &RatePopUp::Close);
        m.Add("RateEnd", &RatePopUp::RateEnd);
    }

    bool IsOpen() const { return open; }
    void Open() {
        if (!open) _Open(true);
    }
    void Close() { _Open(false); }
    // Closes and tells the rate manager the question is over.
    void RateEnd();

    void Awake() override;
    void OnDisable() override { Close(); }

  private:
    void _Open(bool value);
    bool awaken = false;
    bool open = false;
};

class Star;

class Stars : public engine::Component {
    ENGINE_COMPONENT(Stars, "GameFramework.SimpleGame.Rate.Stars")
  public:
    engine::Ref<RatePopUp> popUp;
    // In display order.
    std::vector<engine::Ref<Star>> stars;
    float rateValidationDelay = 0.5f;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("popUp", popUp);
        r("stars", stars);
        r("rateValidationDelay", rateValidationDelay);
    }
    static void RegisterMethods(engine::MethodTable& m) { m.Add("RateValidation", &Stars::RateValidation); }

    // The player picked `star`: it and every star before it go on, the later ones off; the
    // popup closes after the validation delay. Later picks are ignored.
    void Select(Star* star);
    void RateValidation();
    bool isSelected() const { return selected; }
    int SelectStarsCount() const { return selectStarsCount; }

    void OnEnable() override { selected = false; }

  private:
    bool selected = false;
    int selectStarsCount = 0;
};

class SelectStarButton;

class Star : public engine::Component {
    ENGINE_COMPONENT(Star, "GameFramework.SimpleGame.Rate.Star")
  public:
    engine::Ref<Stars> stars;
    engine::Ref<SelectStarButton> selectStarButton;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("stars", stars);
        r("selectStarButton", selectStarButton);
    }
    // The on-state of the star's toggle.
    bool Selected() const;
    void SetSelected(bool on);
};

class SelectStarButton : public ToggleButton {
    ENGINE_COMPONENT(SelectStarButton, "GameFramework.SimpleGame.Rate.SelectStarButton")
  public:
    engine::Ref<Star> star;
    void Reflect(engine::Reflector& r) override {
        ToggleButton::Reflect(r);
        r("star", star);
    }
    void OnEnable() override;
    void OnDisable() override;

  protected:
    void OnValueChange(bool value) override;
};

// Ends the popup on a click, once it has been open for canCloseDelay seconds.
class CloseRatePopUp : public MenuButton {
    ENGINE_COMPONENT(CloseRatePopUp, "GameFramework.SimpleGame.Rate.CloseRatePopUp")
  public:
    engine::Ref<RatePopUp> popUp;
    float canCloseDelay = 2;

    void Reflect(engine::Reflector& r) override {
        MenuButton::Reflect(r);
        r("popUp", popUp);
        r("canCloseDelay", canCloseDelay);
    }
    bool isCloseAllowed() const { return canClose; }
    void OnEnable() override;

  protected:
    void OnClick() override;
    void Update() override;

  private:
    float elapsedTimeSinceEnable = 0;
    bool canClose = false;
};

// Opens its popup when the rate manager asks to rate.
class OpenRatePopUp : public engine::Component {
    ENGINE_COMPONENT(OpenRatePopUp, "GameFramework.SimpleGame.Rate.OpenRatePopUp")
  public:
    engine::Ref<RatePopUp> popUp;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("popUp", popUp);
    }
    void Start() override;
    void OnDestroy() override;

  private:
    engine::EventToken token_;
};

// Each confirmed game over is a rate opportunity.
class RateOpportunityOnGameOverConfirmed : public engine::Component {
    ENGINE_COMPONENT(RateOpportunityOnGameOverConfirmed,
                     "GameFramework.SimpleGame.Rate.RateOpportunityOnGameOverConfirmed")
  public:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::EventToken token_;
};

}  // namespace GameFramework::SimpleGame::Rate
