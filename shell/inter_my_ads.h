// The app's own full-screen promotion page (an interstitial made of the feed's records) and the
// offer panel: installing the first promoted app switches interstitials off for the run.
#pragma once

#include "engine/core/core.h"
#include "engine/ui/graphic.h"

namespace shell {

class InterMyAds : public engine::Component {
    ENGINE_COMPONENT(InterMyAds, "InterMyAds")
  public:
    static inline engine::Ref<InterMyAds> _current;
    static constexpr float kCloseSeconds = 3.0f;

    engine::Ref<engine::Image> _iConGame;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Text> _des;
    engine::Ref<engine::Text> _BtClose;
    int _indexAds = 0;
    float _timeClose = -1;
    bool _isOkToClose = false;
    int _currentAdsShow = 0;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("_iConGame", _iConGame);
        r("_name", _name);
        r("_des", _des);
        r("_BtClose", _BtClose);
    }
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("ClickAds", &InterMyAds::ClickAds);
        m.Add("CloseAds", &InterMyAds::CloseAds);
    }

    static InterMyAds* GetInstance();
    // The feed holds at least one record.
    bool CheckInsterstitialAvailable() const;
    // Shows the next record whose icon is there; nothing without one.
    void ShowInterstitial();
    void ClickAds();
    // Ignored until the countdown has ended.
    void CloseAds();
    bool isShowing() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  protected:
    void Update() override;
};

class RemoveAdsByInstallGame : public engine::Component {
    ENGINE_COMPONENT(RemoveAdsByInstallGame, "RemoveAdsByInstallGame")
  public:
    static inline engine::Ref<RemoveAdsByInstallGame> _current;

    float _MAX_TIME = 3.0f;
    float _timeCurent = 0;
    engine::Ref<engine::Image> _IconGame;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("_IconGame", _IconGame);
    }
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("Show", &RemoveAdsByInstallGame::Show);
        m.Add("EnterLink", &RemoveAdsByInstallGame::EnterLink);
        m.Add("CheckAppInstall", &RemoveAdsByInstallGame::CheckAppInstall);
        m.Add("Close", &RemoveAdsByInstallGame::Close);
    }

    void Show();
    void EnterLink();
    void CheckAppInstall();
    void Close();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  protected:
    void Update() override;

  private:
    void RefreshIcon();
};

}  // namespace shell
