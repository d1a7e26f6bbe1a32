/*
 * Fetches the promotion feed, downloads icons for its records and rotates those records through
 * the on-screen slots. Start launches Fetch, which hands the text to TakeFeed; that replaces the
 * table and starts a DownloadIcon routine per record. Update then moves through three phases:
 * retry the feed while there are no records, retry icons until IconsSettled, then rotate.
 * MyAdsClass, _SpriteAdsGame and icons_ share one index and are resized together in TakeFeed, and
 * table_ numbers the current table so that a download begun for an earlier one can tell it is
 * stale.
 */
#include "shell/my_ads.h"

#include <algorithm>
#include <cmath>

#include "engine/core/render/texture.h"
#include "engine/platform/android_bridge.h"
#include "engine/web/image.h"
#include "shell/ads_all.h"
#include "shell/analytics.h"
#include "shell/kept_instance.h"
#include "shell/my_tip_view.h"
#include "shell/shell_config.h"

namespace shell {

namespace {

constexpr float kRetrySeconds = 10.0f;
constexpr float kRotateSeconds = 7.0f;
// Used twice: as the time between Update's icon passes and as the first wait in IconFailed.
constexpr float kIconRetrySeconds = 2.0f;
// An icon that failed waits 2 s, then twice as long after each further failure, up to this.
constexpr double kIconBackoffCapSeconds = 300.0;
constexpr double kTransferTimeout = 30.0;

bool Online() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

// Null for a null parent or an index out of range, so callers can chain lookups without checking
// the layout first.
engine::GameObject* ChildObject(engine::GameObject* go, int i) {
    if (!go || i < 0 || i >= go->transform()->childCount()) return nullptr;
    return go->transform()->GetChild(i)->gameObject();
}

// Image rows come top first; textures take the bottom row first.
std::shared_ptr<engine::Sprite> SpriteFromImage(engine::web::DecodedImage& img) {
    const size_t row = static_cast<size_t>(img.width) * 4;
    std::vector<uint8_t> flipped(img.rgba.size());
    for (int y = 0; y < img.height; ++y) {
        // In an image of height 4, target row 0 reads source row 3 and target row 3 reads source
        // row 0.
        const size_t from = static_cast<size_t>(img.height - 1 - y) * row;
        std::copy_n(img.rgba.begin() + static_cast<std::ptrdiff_t>(from), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
    }
    auto tex = engine::Texture2D::FromRGBA(img.width, img.height, std::move(flipped));
    if (!tex) return nullptr;
    return engine::Sprite::FromTexture(tex);
}

}  // namespace

MyAds* MyAds::GetInstance() {
    if (!instance) instance = engine::FindFirstObjectOfType<MyAds>();
    return instance.Get();
}

void MyAds::Awake() {
    ClaimInstance(instance, this);
}

void MyAds::OnDestroy() {
    ReleaseInstance(instance, this);
}

// The ended routines can no longer clear their own marks. A fetch_ left set would make Fetch and
// InitAds return at once from then on, and a pending left true would shut that icon out of later
// passes.
void MyAds::OnDisable() {
    // Deactivation ends the fetch and download routines; what they waited for is dropped.
    fetch_.reset();
    for (IconTries& t : icons_) t.pending = false;
}

void MyAds::Start() {
    _indexAds = 0;
    _timeRefesh = 0;
    _numAdsLoaded = 0;
    if (url.empty()) url = ShellConfig::Get().feedUrl;
    StartRoutine(Fetch());
}

// ---- slots -------------------------------------------------------------------------------------

void MyAds::Show(int index) {
    for (size_t i = 0; i < _WERE_APP_APPEAR.size(); ++i) {
        if (auto* slot = _WERE_APP_APPEAR[i].Get()) slot->SetActive(static_cast<int>(i) == index);
    }
}

void MyAds::HideAll() {
    for (auto& s : _WERE_APP_APPEAR) {
        if (auto* slot = s.Get()) slot->SetActive(false);
    }
}

void MyAds::Hide(int index) {
    // The slots other than index are switched on here, not left as they were.
    for (size_t i = 0; i < _WERE_APP_APPEAR.size(); ++i) {
        if (auto* slot = _WERE_APP_APPEAR[i].Get()) slot->SetActive(static_cast<int>(i) != index);
    }
}

engine::Routine MyAds::ShowDelayIE(int index) {
    const int n = static_cast<int>(_WERE_APP_APPEAR.size());
    if (index < 0 || index >= n) {
        HideAll();
        co_return;
    }
    // With index 1 of three slots, slot 0 goes off now; a frame later slot 1 goes on and slot 2
    // off.
    for (int i = 0; i < index; ++i) {
        if (auto* slot = _WERE_APP_APPEAR[static_cast<size_t>(i)].Get()) slot->SetActive(false);
    }
    co_await engine::NextFrame{};
    if (auto* slot = _WERE_APP_APPEAR[static_cast<size_t>(index)].Get()) slot->SetActive(true);
    for (int i = index + 1; i < n; ++i) {
        if (auto* slot = _WERE_APP_APPEAR[static_cast<size_t>(i)].Get()) slot->SetActive(false);
    }
}

void MyAds::ShowDelay(int index) {
    StartRoutine(ShowDelayIE(index));
}

void MyAds::SetSlotsTo(int record) {
    if (record < 0 || record >= static_cast<int>(MyAdsClass.size())) return;
    const auto& sprite = _SpriteAdsGame[static_cast<size_t>(record)];
    for (auto& s : _WERE_APP_APPEAR) {
        engine::GameObject* slot = s.Get();
        if (!slot) continue;
        // Slots are expected to hold the icon as child 0 and the label as child 1; a slot lacking
        // either is just filled in part.
        if (auto* icon = ChildObject(slot, 0)) {
            if (auto* img = icon->GetComponent<engine::Image>()) img->sprite = sprite;
        }
        if (auto* label = ChildObject(slot, 1)) {
            if (auto* t = label->GetComponent<engine::Text>())
                t->text = MyAdsClass[static_cast<size_t>(record)]._Name;
        }
    }
}

// ---- the feed ----------------------------------------------------------------------------------

void MyAds::InitAds() {
    if (fetch_) return;
    StartRoutine(Fetch());
}

engine::Routine MyAds::Fetch() {
    // One fetch at a time: a retry while the last one is still waiting would only pile up.
    if (fetch_) co_return;
    const ShellConfig& config = ShellConfig::Get();
    auto request = engine::web::WebRequest::Get(url);
    engine::web::Limits limits;
    // A negative setting would turn into a huge size once cast, so the limit is held to at least 1
    // byte.
    limits.maxResponseBytes = static_cast<size_t>(std::max(1, config.feedMaxBytes));
    limits.timeoutSeconds = kTransferTimeout;
    request->SetLimits(limits);
    fetch_ = request;
    ++fetchesStarted_;
    request->Send();
    co_await request->Wait();
    // Clears the mark only if it is still this request's, not one set by another Fetch.
    if (fetch_ == request) fetch_.reset();
    if (request->hasError()) {
        engine::Log::Error("Cross-promotion feed not loaded: " + request->error());
        co_return;
    }
    TakeFeed(request->text());
}

void MyAds::TakeFeed(const std::string& text) {
    const ShellConfig& config = ShellConfig::Get();
    FeedParse parsed = ParseFeed(text, static_cast<size_t>(std::max(0, config.feedMaxBytes)),
                                 static_cast<size_t>(std::max(0, config.feedMaxRecords)));
    // Checked before anything is changed, so a bad feed leaves the records, icons and rotation as
    // they are.
    if (!parsed.Valid()) {
        engine::Log::Error(_numberAds > 0
                               ? "Cross-promotion feed has no usable record; the previous one stays"
                               : "Cross-promotion feed has no usable record");
        return;
    }
    // A new table: answers still on their way for the old one are dropped.
    ++table_;
    Parse = text;
    StringGame = engine::text::Split(text, '*');
    MyAdsClass = std::move(parsed.records);
    _numberAds = static_cast<int>(MyAdsClass.size());
    _SpriteAdsGame.assign(MyAdsClass.size(), nullptr);
    icons_.assign(MyAdsClass.size(), IconTries{});
    _numAdsLoaded = 0;
    _indexAds = 0;
    for (size_t i = 0; i < MyAdsClass.size(); ++i) {
        StartRoutine(DownloadIcon(static_cast<int>(i), table_));
        // LaunchApp stores 1 under this key once the app has been started from here; 0 when
        // nothing is stored.
        MyAdsClass[i]._StateSave = engine::Prefs::GetInt(MyAdsClass[i]._dbName, 0);
    }
}

void MyAds::StartIconDownloads() {
    // Can be repeated freely: DownloadIcon itself turns away icons that are loaded, in transfer,
    // given up or still waiting out their back-off.
    for (int i = 0; i < _numberAds; ++i) StartRoutine(DownloadIcon(i, table_));
}

int MyAds::CountIcons() const {
    int n = 0;
    for (const auto& s : _SpriteAdsGame) n += s != nullptr;
    return n;
}

bool MyAds::IconGivenUp(int i) const {
    return i >= 0 && static_cast<size_t>(i) < icons_.size() && icons_[static_cast<size_t>(i)].givenUp;
}

bool MyAds::IconsSettled() const {
    for (size_t i = 0; i < _SpriteAdsGame.size(); ++i) {
        // An icon counts as settled once loaded or given up, so one hopeless record cannot hold up
        // the rotation.
        if (!_SpriteAdsGame[i] && !(i < icons_.size() && icons_[i].givenUp)) return false;
    }
    return true;
}

void MyAds::IconFailed(size_t i, bool giveUp, const std::string& why) {
    IconTries& t = icons_[i];
    ++t.failures;
    if (giveUp) {
        t.givenUp = true;
        engine::Log::Warning("Cross-promotion icon " + std::to_string(i) + " given up: " + why);
        return;
    }
    // The first failure waits 2 * 2^0 = 2 s, the second 4 s, the eighth 256 s; the ninth would
    // give 512 s and is cut to 300. The inner cap of 16 keeps the exponent small however long the
    // failures go on.
    const double wait = std::min(kIconBackoffCapSeconds, static_cast<double>(kIconRetrySeconds) *
                                                             std::exp2(std::min(t.failures - 1, 16)));
    // Measured in real time, as DownloadIcon compares it. This sets the earliest moment only; the
    // retry itself comes with a later icon pass of Update.
    t.retryAt = static_cast<double>(engine::Time::realtimeSinceStartup()) + wait;
    engine::Log::Warning("Cross-promotion icon " + std::to_string(i) + " not loaded (" + why +
                         "); next try in " + engine::text::ToString(wait) + " s");
}

// The index i belongs to the table with the number passed in. Both are checked on entry, and the
// number again after the wait, because TakeFeed can swap the arrays while the transfer runs.
engine::Routine MyAds::DownloadIcon(int i, uint64_t table) {
    const auto idx = static_cast<size_t>(i);
    if (table != table_ || idx >= _SpriteAdsGame.size()) co_return;
    if (_SpriteAdsGame[idx] || icons_[idx].pending || icons_[idx].givenUp) co_return;
    if (static_cast<double>(engine::Time::realtimeSinceStartup()) < icons_[idx].retryAt) co_return;
    const ShellConfig& config = ShellConfig::Get();
    auto request = engine::web::WebRequest::GetBytes(MyAdsClass[idx]._LinkImage);
    engine::web::Limits limits;
    limits.maxResponseBytes = static_cast<size_t>(std::max(1, config.iconMaxBytes));
    limits.timeoutSeconds = kTransferTimeout;
    request->SetLimits(limits);
    icons_[idx].pending = true;
    request->Send();
    co_await request->Wait();
    if (table != table_) co_return;  // the table was replaced meanwhile
    // Touched only after the table check: in a new table this entry belongs to another record's
    // download.
    icons_[idx].pending = false;
    if (request->hasError()) {
        // Past the size limit it will not shrink; anything else (a 404, a lost connection) may pass.
        IconFailed(idx, request->error().starts_with("Response too large"), request->error());
        co_return;
    }
    engine::web::ImageLimits imageLimits;
    imageLimits.maxBytes = static_cast<size_t>(std::max(1, config.iconMaxBytes));
    imageLimits.maxDimension = std::max(1, config.iconMaxSide);
    auto image = engine::web::DecodeImage(request->bytes(), imageLimits);
    request->Dispose();
    if (!image) {
        IconFailed(idx, true, "not a usable image");
        co_return;
    }
    auto sprite = SpriteFromImage(*image);
    if (!sprite) co_return;
    sprite->name = MyAdsClass[idx]._dbName;
    _SpriteAdsGame[idx] = sprite;
    // The rotation starts at record 0 and cannot move while this icon is outstanding, so the slots
    // can take it at once.
    if (i == 0) {
        for (auto& s : _WERE_APP_APPEAR) {
            if (auto* icon = ChildObject(s.Get(), 0)) {
                if (auto* img = icon->GetComponent<engine::Image>()) img->sprite = sprite;
            }
        }
    }
    // The list shows each record's icon in its item's first child.
    if (auto* item = ChildObject(_ListGame.Get(), i)) {
        if (auto* icon = ChildObject(item, 0)) {
            if (auto* img = icon->GetComponent<engine::Image>()) img->sprite = sprite;
        }
    }
}

void MyAds::Update() {
    const float dt = engine::Time::deltaTime();
    if (_numberAds == 0) {
        // _timeRefesh is shared by the three phases, so time gathered in one counts toward the
        // next.
        _timeRefesh += dt;
        if (_timeRefesh >= kRetrySeconds) {
            _timeRefesh = 0;
            if (!fetch_) StartRoutine(Fetch());
        }
    } else if (IconsSettled()) {
        // Icons given up are left out of the rotation; with none there, nothing rotates.
        _numAdsLoaded = CountIcons();
        _timeRefesh += dt;
        if (_timeRefesh >= kRotateSeconds && _numAdsLoaded > 0) {
            _timeRefesh = 0;
            // Ends because _numAdsLoaded > 0 means at least one sprite is there. With three
            // records and icon 1 given up, index 0 steps past 1 to 2, then wraps to 0.
            do {
                if (++_indexAds >= _numberAds) _indexAds = 0;
            } while (!_SpriteAdsGame[static_cast<size_t>(_indexAds)]);
            SetSlotsTo(_indexAds);
        }
    } else {
        _timeRefesh += dt;
        if (_timeRefesh >= kIconRetrySeconds) {
            _timeRefesh = 0;
            StartIconDownloads();
            _numAdsLoaded = CountIcons();
        }
    }
}

// ---- taps --------------------------------------------------------------------------------------

const ClassMyAds* MyAds::ShownRecord() const {
    if (_indexAds < 0 || _indexAds >= static_cast<int>(MyAdsClass.size())) return nullptr;
    // Points into MyAdsClass, so it must not be kept past the next TakeFeed.
    return &MyAdsClass[static_cast<size_t>(_indexAds)];
}

void MyAds::ClickMyads() {
    const ClassMyAds* shown = ShownRecord();
    if (!Online() || _numberAds == 0 || !shown) {
        MyTipView::ShowTips("Please connect network!");
        return;
    }
    LogAnalyticsEvent("Myads", "NativeAds", shown->_PackName);
    links::Open(shown->_link);
}

void MyAds::checkSelectedObject(engine::GameObject* selected) {
    if (!selected) return;
    if (engine::GameObject* list = _ListGame.Get()) {
        const int n = list->transform()->childCount();
        for (int i = 0; i < n; ++i) {
            engine::GameObject* item = ChildObject(list, i);
            // The list's children match records by position; a tap on a child beyond the table
            // opens nothing.
            const bool inTable = i < static_cast<int>(MyAdsClass.size());
            if (selected == item) {
                if (inTable) links::Open(MyAdsClass[static_cast<size_t>(i)]._link);
                break;
            }
            // A tap on the item opens its link, while a tap on its first child launches the app if
            // installed. ChildObject may give null, but selected is not null here, so that cannot
            // match.
            if (selected == ChildObject(item, 0)) {
                if (inTable) LaunchApp(i);
                break;
            }
        }
    }
    if (selected->name() == "AdsVideo") {
        if (auto* v = ObjectVideoAds.Get()) v->SetActive(false);
        if (AdsAll* m = AdsAll::Instance.Get()) m->ShowVideo();
    }
    if (selected->name() == "IconCloseMyAds") gameObject()->SetActive(false);
}

bool MyAds::LaunchApp(int i) {
    if (i < 0 || i >= static_cast<int>(MyAdsClass.size())) return false;
    ClassMyAds& record = MyAdsClass[static_cast<size_t>(i)];
    bool started = false;
    try {
        engine::android::JavaObject activity = engine::android::CurrentActivity();
        engine::android::JavaObject manager = activity.Call<engine::android::JavaObject>("getPackageManager");
        engine::android::JavaObject intent =
            manager.Call<engine::android::JavaObject>("getLaunchIntentForPackage", record._PackName);
        // Android gives null when the package is not installed or has nothing to launch; false is
        // then returned and nothing is stored.
        if (intent) {
            activity.Call("startActivity", intent);
            started = true;
            if (record._StateSave == 0) {
                record._StateSave = 1;
                engine::Prefs::SetInt(record._dbName, 1);
            }
        }
        intent.Dispose();
        manager.Dispose();
        activity.Dispose();
    } catch (const engine::android::JavaException& e) {
        engine::Log::Warning(std::string("Promoted app not launched: ") + e.what());
    }
    return started;
}

// ---- the network warning -----------------------------------------------------------------------

void MyAds::AppearWarningNetwork(bool show) {
    if (engine::Text* w = _warning.Get()) w->gameObject()->SetActive(show);
}

engine::Routine MyAds::HideWarningNetwork() {
    // Just hides the warning after five seconds; showing it is up to whoever starts this routine.
    co_await engine::WaitForSeconds{5};
    AppearWarningNetwork(false);
}

}  // namespace shell
