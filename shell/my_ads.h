// Cross-promotion: the feed of the maker's other apps, fetched over HTTP, its icons, the three
// rotating icon slots, the list of records, the rewarded-video icon and the network warning.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/web/web.h"
#include "shell/feed.h"

namespace shell {

class MyAds : public engine::Component {
    ENGINE_COMPONENT(MyAds, "MyAds")
  public:
    static inline engine::Ref<MyAds> instance;
    // Field positions of a feed record.
    static constexpr int _DBNAME = 1, _NAME = 2, _LINK = 3, _PACK = 4, _BONUS = 5, _LINKIMAGE = 6, _DES = 7;
    // Slots: top right, middle right, middle of the main menu.
    static constexpr int _SHOW_TOP_RIGHT = 0, _SHOW_MIDLE_RIGHT = 1, _SHOW_MIDLE_MAIN = 2;
    // The feed's retry and rotation clock.
    static inline float _timeRefesh = 0;

    std::string url;
    std::string Parse;
    std::vector<std::string> StringGame;
    int _numberAds = 0;
    std::vector<ClassMyAds> MyAdsClass;
    std::vector<std::shared_ptr<engine::Sprite>> _SpriteAdsGame;
    int _numAdsLoaded = 0;
    int _indexAds = 0;
    // Set in the scene.
    std::vector<engine::Ref<engine::GameObject>> _WERE_APP_APPEAR;
    engine::Ref<engine::GameObject> _ListGame;
    engine::Ref<engine::GameObject> ObjectVideoAds;
    engine::Ref<engine::Text> _warning;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("url", url);
        r("_WERE_APP_APPEAR", _WERE_APP_APPEAR);
        r("_ListGame", _ListGame);
        r("ObjectVideoAds", ObjectVideoAds);
        r("_warning", _warning);
    }
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("Show", &MyAds::Show);
        m.Add("Hide", &MyAds::Hide);
        m.Add("HideAll", &MyAds::HideAll);
        m.Add("ShowDelay", &MyAds::ShowDelay);
        m.Add("ClickMyads", &MyAds::ClickMyads);
        m.Add("checkSelectedObject", &MyAds::checkSelectedObject);
        m.Add("AppearWarningNetwork", &MyAds::AppearWarningNetwork);
        m.Add("InitAds", &MyAds::InitAds);
    }

    static MyAds* GetInstance();

    // Shows slot `index` only (an index outside the slots hides all).
    void Show(int index);
    void HideAll();
    // Hides slot `index` and shows every other.
    void Hide(int index);
    // Hides the slots before `index` at once, shows `index` one frame later, then hides the rest.
    engine::Routine ShowDelayIE(int index);
    void ShowDelay(int index);

    void ClickMyads();
    void checkSelectedObject(engine::GameObject* selected);
    void AppearWarningNetwork(bool show);
    engine::Routine HideWarningNetwork();
    // Fetches the feed again (unless a fetch is under way).
    void InitAds();

    // The record shown in the slots, or null without a feed.
    const ClassMyAds* ShownRecord() const;
    bool FetchPending() const { return fetch_ != nullptr; }
    // Launches the promoted app of record i when it is installed; true when started.
    bool LaunchApp(int i);
    // Number of fetches started this run (tests).
    int fetchesStarted() const { return fetchesStarted_; }
    // Record i's icon will not be fetched again this table: it was refused for its size or
    // format. Other failures are retried, each icon waiting longer after every failure.
    bool IconGivenUp(int i) const;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    void Update() override;

  private:
    engine::Routine Fetch();
    engine::Routine DownloadIcon(int i, uint64_t table);
    void StartIconDownloads();
    void TakeFeed(const std::string& text);
    void SetSlotsTo(int record);
    int CountIcons() const;
    // Every icon is there or given up.
    bool IconsSettled() const;
    void IconFailed(size_t i, bool giveUp, const std::string& why);

    struct IconTries {
        bool pending = false;
        bool givenUp = false;
        int failures = 0;
        double retryAt = 0;  // unscaled seconds
    };

    std::shared_ptr<engine::web::WebRequest> fetch_;
    std::vector<IconTries> icons_;
    // Grows with every new record table: answers for an older table are dropped.
    uint64_t table_ = 0;
    int fetchesStarted_ = 0;
};

}  // namespace shell
