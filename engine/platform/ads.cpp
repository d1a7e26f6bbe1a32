/*
 * Simulates three ad networks inside the engine, with no real ad service behind them. The public
 * ad objects record their calls and forward them to one Sim, which keeps a state slot per ad and a
 * list of timers under a single lock. A load or show changes the slot and sets timers. At the end
 * of the frame the due timers are applied, and the resulting events are raised through the
 * network's callback thread once the lock is released. Settings, which can come from JSON, decide
 * delays, fill rate, lengths and outcomes.
 */
#include "engine/platform/ads.h"

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/text_resources.h"
#include "engine/platform/services.h"
#include "engine/platform/settings_internal.h"

namespace engine::ads {

// These names also serve as the keys in the settings JSON, in the callback thread names and in the
// prefix of recorded calls, so changing one affects all three.
const char* NetworkName(Network n) {
    switch (n) {
        case Network::Primary:
            return "primary";
        case Network::Secondary:
            return "secondary";
        case Network::Vendor:
            return "vendor";
    }
    return "primary";
}

namespace vendor {
// A value outside the enum falls through the switch and reads as "Failed".
const char* ShowResultName(ShowResult r) {
    switch (r) {
        case ShowResult::Failed:
            return "Failed";
        case ShowResult::Skipped:
            return "Skipped";
        case ShowResult::Finished:
            return "Finished";
    }
    return "Failed";
}
}  // namespace vendor

using platform::detail::ReadMember;

namespace detail {

// Simulation state of one ad object; guarded by the simulation's lock.
struct Slot {
    // An ad goes from Idle through Loading and Loaded to Showing, and ends as Used or back at
    // Idle. A failed load returns to Idle, a loaded banner may go back to Loading, and Destroyed
    // is final.
    enum class State { Idle, Loading, Loaded, Showing, Used, Destroyed };
    State state = State::Idle;
    // Goes up on each accepted load or show, at the end of a show and on destroy. A timer that
    // carries an older number is dropped, which is how outdated work is cancelled without
    // searching the list.
    uint64_t gen = 0;
    std::string unitId;
    bool completed = false;   // ran its whole length
    bool rewardSent = false;  // the reward (or validation) went out before the close
    double openedAt = 0;
    double length = 0;
    std::function<void(vendor::ShowResult)> result;  // vendor placements
    bool top = false;                                // banners
    bool visible = false;
};

// A vendor placement: the SDK has no object for it, results go to the show's callback.
class VendorPlacement final : public AdObject {
  public:
    VendorPlacement(std::string name, bool rewarded)
        : AdObject(Network::Vendor, rewarded ? AdKind::Rewarded : AdKind::Interstitial, std::move(name)) {}
};

struct Sim final : platform::ServiceModule {
    enum class Action { LoadDone, Emit, Finish, UserClose, VendorRetry };
    // Work to be done at a given time. The shared pointer keeps the ad alive until the timer has
    // run, even if the game has dropped its handle.
    struct Timer {
        double due = 0;
        // Breaks ties between timers due at the same time, so they run in the order they were
        // added.
        uint64_t seq = 0;
        std::shared_ptr<AdObject> ad;
        uint64_t gen = 0;
        // False for a refused vendor show, whose outcome must reach the callback even if the
        // placement has moved on by then.
        bool checkGen = true;
        Action action = Action::Emit;
        AdEvent event = AdEvent::Loaded;
        std::string text;
        std::function<void(vendor::ShowResult)> result;
    };
    // An outcome found while the lock is held and raised after it is released.
    struct Pending {
        Network net;
        std::shared_ptr<AdObject> ad;
        AdEvent event;
        std::string text;
        std::function<void(vendor::ShowResult)> result;
    };
    struct Net {
        NetworkSettings settings;
        std::mt19937 rng{1};
        std::unique_ptr<platform::CallbackThread> thread;
    };

    // Delay on the service clock before a vendor placement tries again after a failed load.
    static constexpr double kVendorRetry = 5.0;

    // Guards the members below and the slots of the ads. It is not recursive, so methods ending in
    // Locked, and the timer code they share, expect the caller to hold it. The callback threads
    // are created in the constructor and used without it.
    std::mutex m;
    // Indexed by the numeric value of Network.
    Net nets[3];
    std::vector<Timer> timers;
    uint64_t seq = 0;
    // The one full-screen ad on show across the three networks. While it is set, ShowLocked
    // refuses every other ad. Banners do not use it.
    std::shared_ptr<AdObject> showing;
    // Weak, so listing a banner does not keep it alive. BannerList removes the expired entries.
    std::vector<std::weak_ptr<primary::BannerView>> banners;
    std::shared_ptr<primary::RewardedVideoAd> sharedRewarded;
    std::map<std::string, std::shared_ptr<VendorPlacement>> placements;
    // Starts true so that the first end of frame creates the vendor placements. New vendor
    // settings set it again.
    bool vendorSync = true;
    bool vendorInitialized = false;

    Sim() {
        for (Network n : {Network::Primary, Network::Secondary, Network::Vendor})
            nets[static_cast<int>(n)].thread =
                std::make_unique<platform::CallbackThread>(std::string("ads.") + NetworkName(n));
        // The config is optional. If it is bad, the error is logged and the simulation still
        // starts.
        if (auto cfg = Resources::LoadText("Config/ad_networks")) {
            std::string error;
            if (!Apply(cfg->text, error)) Log::Error("Ad networks: bad Config/ad_networks: " + error);
        }
    }

    void Shutdown() override {
        for (auto& n : nets) n.thread->Stop();
    }

    // Returns null when there is no services object, so callers have to test the result before
    // using it.
    static Sim* Get() {
        auto* s = platform::Services::Get();
        return s ? &s->Module<Sim>() : nullptr;
    }

    static double Now() {
        auto* s = platform::Services::Get();
        return s ? s->now() : 0.0;
    }

    Net& NetOf(const AdObject& ad) { return nets[static_cast<int>(ad.network_)]; }

    // The caller holds the lock. The timer copies the ad's current generation, so a method that
    // raises the generation must do so before adding timers, or they would be dropped as outdated.
    void AddTimer(double due, const std::shared_ptr<AdObject>& ad, Action action,
                  AdEvent event = AdEvent::Loaded, std::string text = {}, bool checkGen = true,
                  std::function<void(vendor::ShowResult)> result = {}) {
        Timer t;
        t.due = due;
        t.seq = ++seq;
        t.ad = ad;
        t.gen = ad->slot_->gen;
        t.checkGen = checkGen;
        t.action = action;
        t.event = event;
        t.text = std::move(text);
        t.result = std::move(result);
        timers.push_back(std::move(t));
    }

    // Keeps 24 of the 32 random bits and divides by 2^24, giving a value from 0 up to but not
    // including 1. A fill rate of 1 therefore fills each time, and a rate of 0 does not fill at
    // all.
    double Draw(Net& n) { return static_cast<double>(n.rng() >> 8) * (1.0 / 16777216.0); }

    // ---- operations (any thread) ----

    bool Load(const std::shared_ptr<AdObject>& ad) {
        std::lock_guard lock(m);
        return LoadLocked(ad, Now());
    }

    bool LoadLocked(const std::shared_ptr<AdObject>& ad, double now) {
        Slot& s = *ad->slot_;
        using S = Slot::State;
        // A banner may be loaded again while it is loaded. Other kinds must be shown first.
        bool reloadBanner = ad->kind_ == AdKind::Banner && s.state == S::Loaded;
        if (s.state == S::Destroyed || s.state == S::Loading || s.state == S::Showing || s.state == S::Used)
            return false;
        if (s.state == S::Loaded && !reloadBanner) return false;
        s.state = S::Loading;
        ++s.gen;
        // The outcome goes through a timer even with a delay of 0, so it arrives at an end of
        // frame and not inside the Load call.
        AddTimer(now + NetOf(*ad).settings.loadDelay, ad, Action::LoadDone);
        return true;
    }

    bool Show(const std::shared_ptr<AdObject>& ad) {
        std::lock_guard lock(m);
        return ShowLocked(ad, Now());
    }

    // Starts a show if the ad is loaded, nothing else is showing and the settings do not force a
    // failure. A refusal changes nothing, so the ad stays loaded and can be tried again.
    bool ShowLocked(const std::shared_ptr<AdObject>& ad, double now) {
        Slot& s = *ad->slot_;
        const NetworkSettings& set = NetOf(*ad).settings;
        if (s.state != Slot::State::Loaded || showing || set.showFails) return false;
        s.state = Slot::State::Showing;
        ++s.gen;
        s.completed = false;
        s.rewardSent = false;
        s.openedAt = now;
        s.length = ad->kind_ == AdKind::Rewarded ? set.rewardedLength : set.interstitialLength;
        showing = ad;
        if (ad->network_ == Network::Primary) AddTimer(now, ad, Action::Emit, AdEvent::Opening);
        if (ad->network_ == Network::Secondary) AddTimer(now, ad, Action::Emit, AdEvent::Impression);
        // Added before the user-close timer on purpose of order: if both are due at the same time,
        // this one has the lower sequence number and the ad counts as watched to the end.
        AddTimer(now + s.length, ad, Action::Finish);
        // A negative value means no automatic close by the user. With a length of 30 and a value
        // of 5, the show ends after 5 as not completed, and the finish timer due at 30 is dropped
        // by its generation.
        if (set.userClosesAfter >= 0) AddTimer(now + set.userClosesAfter, ad, Action::UserClose);
        return true;
    }

    // Raising the generation cancels the ad's pending load, finish and close timers, so no Closed
    // event follows. Freeing the showing entry lets another ad be shown.
    void Destroy(const std::shared_ptr<AdObject>& ad) {
        std::lock_guard lock(m);
        Slot& s = *ad->slot_;
        s.state = Slot::State::Destroyed;
        s.visible = false;
        ++s.gen;
        if (showing == ad) showing.reset();
    }

    bool Ready(const AdObject& ad) {
        std::lock_guard lock(m);
        return ad.slot_->state == Slot::State::Loaded;
    }

    // ---- the frame ----

    void OnEndOfFrame(double now) override {
        // Events are gathered here under the lock and raised after it is released. A handler may
        // then call Load or Show, which take the same lock.
        std::vector<Pending> out;
        bool handoff[3];
        {
            std::lock_guard lock(m);
            if (vendorSync) SyncVendor(now);
            // Timers that are not yet due stay in front in their old order. The small margin keeps
            // a rounding error from pushing a timer into the next frame.
            auto split = std::stable_partition(timers.begin(), timers.end(),
                                               [&](const Timer& t) { return t.due > now + 1e-9; });
            std::vector<Timer> due(std::make_move_iterator(split), std::make_move_iterator(timers.end()));
            timers.erase(split, timers.end());
            // With an interstitial length of 0, Opening and Finish are due together, and the
            // sequence number keeps Opening first.
            std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
                return a.due != b.due ? a.due < b.due : a.seq < b.seq;
            });
            // The due timers have been moved to their own list, so applying one can safely append
            // to timers. An appended timer waits for the next frame even if its time has already
            // come.
            for (Timer& t : due) Apply(t, now, out);
            // Copied while the lock is held, because the settings can change on another thread
            // once it is released.
            for (int i = 0; i < 3; ++i) handoff[i] = nets[i].settings.handoff;
        }
        auto* services = platform::Services::Get();
        if (!services) return;
        for (Pending& p : out) {
            int i = static_cast<int>(p.net);
            services->Raise(
                *nets[i].thread,
                [ad = p.ad, e = p.event, text = p.text, result = p.result] {
                    // Vendor shows report through their callback. Without one the event goes to
                    // Deliver, where a vendor placement has nothing bound, so it ends there.
                    if (result) {
                        result(e == AdEvent::ShowFinished  ? vendor::ShowResult::Finished
                               : e == AdEvent::ShowSkipped ? vendor::ShowResult::Skipped
                                                           : vendor::ShowResult::Failed);
                    } else {
                        ad->Deliver(e, text);
                    }
                },
                handoff[i]);
        }
    }

    void Push(std::vector<Pending>& out, const std::shared_ptr<AdObject>& ad, AdEvent e,
              std::string text = {}, std::function<void(vendor::ShowResult)> result = {}) {
        out.push_back({ad->network_, ad, e, std::move(text), std::move(result)});
    }

    // Creates placements named in the settings and loads the idle ones. Existing placements are
    // kept, along with the kind they were created with, and names dropped from the settings stay
    // in the map.
    void SyncVendor(double now) {
        vendorSync = false;
        vendorInitialized = true;
        const NetworkSettings& set = nets[static_cast<int>(Network::Vendor)].settings;
        for (const std::string& name : set.placements) {
            // The lookup inserts an empty pointer for a new name, which the next test then fills.
            auto& p = placements[name];
            if (!p) {
                bool rewarded = std::find(set.rewardedPlacements.begin(), set.rewardedPlacements.end(),
                                          name) != set.rewardedPlacements.end();
                p = std::make_shared<VendorPlacement>(name, rewarded);
            }
            if (p->slot_->state == Slot::State::Idle) LoadLocked(p, now);
        }
    }

    void Apply(Timer& t, double now, std::vector<Pending>& out) {
        Slot& s = *t.ad->slot_;
        // The ad was loaded, shown, closed or destroyed after this timer was set, so the timer no
        // longer applies.
        if (t.checkGen && t.gen != s.gen) return;
        Net& net = NetOf(*t.ad);
        switch (t.action) {
            case Action::LoadDone: {
                if (s.state != Slot::State::Loading) return;
                // The fill rate is read now and not when the load began, so a settings change
                // during the delay still counts.
                if (Draw(net) < net.settings.fillRate) {
                    s.state = Slot::State::Loaded;
                    Push(out, t.ad, AdEvent::Loaded);
                } else {
                    // Back to Idle so that the game can ask for another load. Only the vendor
                    // network retries by itself.
                    s.state = Slot::State::Idle;
                    Push(out, t.ad, AdEvent::FailedToLoad, net.settings.failureError);
                    // The retry carries the current generation. If new settings make SyncVendor
                    // load the placement sooner, the generation moves on and this retry is
                    // dropped.
                    if (t.ad->network_ == Network::Vendor)
                        AddTimer(now + kVendorRetry, t.ad, Action::VendorRetry);
                }
                return;
            }
            case Action::VendorRetry:
                if (s.state == Slot::State::Idle) LoadLocked(t.ad, now);
                return;
            case Action::Emit:
                if (s.state == Slot::State::Destroyed) return;
                Push(out, t.ad, t.event, t.text, std::move(t.result));
                return;
            case Action::Finish: {
                if (s.state != Slot::State::Showing) return;
                // The ad has run its full length but is still showing unless autoClose ends it
                // below. A later close then counts as completed.
                s.completed = true;
                const NetworkSettings& set = net.settings;
                if (t.ad->kind_ == AdKind::Rewarded && t.ad->network_ == Network::Secondary)
                    Push(out, t.ad, AdEvent::Completed);
                if (set.autoClose) {
                    EndShow(t.ad, now, out);
                } else if (t.ad->kind_ == AdKind::Rewarded && set.rewardBeforeClose &&
                           t.ad->network_ != Network::Vendor) {
                    Push(out, t.ad, RewardEvent(*t.ad));
                    // Tells EndShow that the reward has gone out, so it is not sent a second time
                    // with the close.
                    s.rewardSent = true;
                }
                return;
            }
            case Action::UserClose:
                // Closing before the finish timer leaves completed false, which means no reward,
                // or Skipped for a vendor placement.
                if (s.state == Slot::State::Showing) EndShow(t.ad, now, out);
                return;
        }
    }

    // Meant for the first two networks. For the second, the settings decide whether the server
    // check of the reward succeeds.
    AdEvent RewardEvent(const AdObject& ad) {
        if (ad.network_ == Network::Primary) return AdEvent::Rewarded;
        return NetOf(ad).settings.serverRewardValidated ? AdEvent::ServerRewardSucceeded
                                                        : AdEvent::ServerRewardFailed;
    }

    // Ends a show for either reason, its full length or a user close. The caller has checked that
    // the ad is showing and holds the lock.
    void EndShow(const std::shared_ptr<AdObject>& ad, double now, std::vector<Pending>& out) {
        Slot& s = *ad->slot_;
        const NetworkSettings& set = NetOf(*ad).settings;
        if (showing == ad) showing.reset();
        // Drops what is left of this show, such as a finish timer still waiting or a second close
        // request.
        ++s.gen;
        if (ad->network_ == Network::Vendor) {
            Push(out, ad, s.completed ? AdEvent::ShowFinished : AdEvent::ShowSkipped, {},
                 std::move(s.result));
            // A moved-from function has no specified content, so it is emptied explicitly before
            // the next show.
            s.result = nullptr;
            // LoadLocked refuses an ad that is still Showing, so the state must return to Idle
            // before the placement loads its next ad.
            s.state = Slot::State::Idle;
            LoadLocked(ad, now);
            return;
        }
        // A reward is due only for a rewarded ad that ran to its end and has not sent one already.
        // The setting then places it before or after Closed.
        bool rewarded = ad->kind_ == AdKind::Rewarded && s.completed && !s.rewardSent;
        if (rewarded && set.rewardBeforeClose) Push(out, ad, RewardEvent(*ad));
        Push(out, ad, AdEvent::Closed);
        if (rewarded && !set.rewardBeforeClose) Push(out, ad, RewardEvent(*ad));
        // The first network's shared rewarded object loads again; everything else is one-shot.
        s.state = ad.get() == sharedRewarded.get() ? Slot::State::Idle : Slot::State::Used;
    }

    // ---- the vendor network ----

    void VendorShow(const std::string& name, std::function<void(vendor::ShowResult)> result) {
        std::lock_guard lock(m);
        double now = Now();
        auto it = placements.find(name);
        // The callback is stored under the same lock as the start of the show, so the show cannot
        // end before the slot has it.
        if (it != placements.end() && ShowLocked(it->second, now)) {
            it->second->slot_->result = std::move(result);
            return;
        }
        if (!result) return;
        // Reported through the network's thread like every other outcome.
        std::shared_ptr<AdObject> target = it != placements.end()
                                               ? std::shared_ptr<AdObject>(it->second)
                                               : std::make_shared<VendorPlacement>(name, false);
        // The generation check is off because the placement may be the ad on show now. If it
        // closes before this timer runs, its generation changes, but the refused call must still
        // get its answer.
        AddTimer(now, target, Action::Emit, AdEvent::ShowFailed, {}, false, std::move(result));
    }

    bool VendorReady(const std::string& name) {
        std::lock_guard lock(m);
        auto it = placements.find(name);
        return it != placements.end() && it->second->slot_->state == Slot::State::Loaded;
    }

    // ---- state for the window backend and scripts ----

    std::optional<ShowingAd> ShowingInfo() {
        std::lock_guard lock(m);
        if (!showing) return std::nullopt;
        const Slot& s = *showing->slot_;
        ShowingAd a;
        a.network = showing->network_;
        a.kind = showing->kind_;
        a.unitId = s.unitId;
        a.openedAt = s.openedAt;
        a.length = s.length;
        a.watchedToEnd = s.completed;
        return a;
    }

    bool UserClose() {
        std::lock_guard lock(m);
        if (!showing) return false;
        // The close is queued and takes effect at the next end of frame. If it is asked for twice,
        // the first one raises the generation and the second is dropped.
        AddTimer(Now(), showing, Action::UserClose);
        return true;
    }

    bool UserClick() {
        std::lock_guard lock(m);
        if (!showing) return false;
        Network n = showing->network_;
        // The vendor network has no click event, so the click is accepted without one. The other
        // two report it under different events.
        if (n != Network::Vendor)
            AddTimer(Now(), showing, Action::Emit,
                     n == Network::Primary ? AdEvent::LeavingApplication : AdEvent::Click);
        return true;
    }

    std::vector<BannerInfo> BannerList() {
        std::vector<BannerInfo> out;
        std::lock_guard lock(m);
        std::erase_if(banners, [](const auto& w) { return w.expired(); });
        for (auto& w : banners) {
            // The game may drop its last handle on any thread, also after the sweep above.
            auto b = w.lock();
            if (!b) continue;
            const Slot& s = *b->slot_;
            // A destroyed banner is left out of the result, though its entry stays in the list for
            // as long as the game holds the object.
            if (s.state == Slot::State::Destroyed) continue;
            out.push_back({s.unitId, s.top, s.state == Slot::State::Loaded, s.visible});
        }
        return out;
    }

    void AddBanner(const std::shared_ptr<primary::BannerView>& b, bool top) {
        std::lock_guard lock(m);
        b->slot_->top = top;
        banners.push_back(b);
    }

    void SetVisible(AdObject& ad, bool visible) {
        std::lock_guard lock(m);
        // A destroyed banner stays hidden, whatever is asked for afterwards.
        if (ad.slot_->state != Slot::State::Destroyed) ad.slot_->visible = visible;
    }

    bool isVendorShowing() {
        std::lock_guard lock(m);
        return showing && showing->network_ == Network::Vendor;
    }

    // ---- settings ----

    bool Apply(std::string_view text, std::string& error) {
        // Parsing runs with exceptions off, so broken text comes back as a discarded value and is
        // reported through error.
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            error = "not a JSON object";
            return false;
        }
        std::lock_guard lock(m);
        for (Network n : {Network::Primary, Network::Secondary, Network::Vendor}) {
            auto it = doc.find(NetworkName(n));
            if (it == doc.end()) continue;
            if (!it->is_object()) {
                error = std::string(NetworkName(n)) + " is not an object";
                return false;
            }
            // Members are read into a copy, so one bad member leaves this network's settings as
            // they were. Networks earlier in the loop keep their new values: if primary is good
            // and secondary is bad, primary is applied and the result is still false.
            NetworkSettings s = nets[static_cast<int>(n)].settings;
            const auto& o = *it;
            bool ok = ReadMember(o, "loadDelay", s.loadDelay, error) &&
                      ReadMember(o, "fillRate", s.fillRate, error) &&
                      ReadMember(o, "failureError", s.failureError, error) &&
                      ReadMember(o, "interstitialLength", s.interstitialLength, error) &&
                      ReadMember(o, "rewardedLength", s.rewardedLength, error) &&
                      ReadMember(o, "rewardBeforeClose", s.rewardBeforeClose, error) &&
                      ReadMember(o, "userClosesAfter", s.userClosesAfter, error) &&
                      ReadMember(o, "autoClose", s.autoClose, error) &&
                      ReadMember(o, "showFails", s.showFails, error) &&
                      ReadMember(o, "serverRewardValidated", s.serverRewardValidated, error) &&
                      ReadMember(o, "placements", s.placements, error) &&
                      ReadMember(o, "defaultPlacement", s.defaultPlacement, error) &&
                      ReadMember(o, "rewardedPlacements", s.rewardedPlacements, error) &&
                      ReadMember(o, "seed", s.seed, error) && ReadMember(o, "handoff", s.handoff, error);
            // Reading stops at the first bad member, and the network's name is put in front of its
            // error.
            if (!ok) {
                error = std::string(NetworkName(n)) + "." + error;
                return false;
            }
            SetLocked(n, s);
        }
        return true;
    }

    // The caller holds the lock. Reseeding restarts the random sequence, so the same seed gives
    // the same run of fills and failures, even when the settings are unchanged. Timers already set
    // keep their due times.
    void SetLocked(Network n, const NetworkSettings& s) {
        Net& net = nets[static_cast<int>(n)];
        net.settings = s;
        net.rng.seed(s.seed);
        if (n == Network::Vendor) vendorSync = true;
    }
};

// ---- AdObject -----------------------------------------------------------------------------------

AdObject::AdObject(Network network, AdKind kind, std::string unitId)
    : network_(network), kind_(kind), slot_(std::make_unique<Slot>()) {
    slot_->unitId = std::move(unitId);
}

// Defined here because deleting the slot needs the full Slot type, which this source file defines.
AdObject::~AdObject() = default;

namespace {
// These overloads let Bind treat events with different arguments alike. The event's type selects
// one, and it builds the argument from the text or ignores the text.
void RaiseWith(const platform::SdkEvent<>& e, const std::string&) {
    e.Raise();
}
void RaiseWith(const platform::SdkEvent<const std::string&>& e, const std::string& text) {
    e.Raise(text);
}
void RaiseWith(const platform::SdkEvent<const primary::AdError&>& e, const std::string& text) {
    e.Raise(primary::AdError{text});
}
void RaiseWith(const platform::SdkEvent<const primary::Reward&>& e, const std::string&) {
    e.Raise(primary::Reward{});
}
}  // namespace

// The stored function refers to an event member of the ad itself, so both live equally long.
// Binding the same event again replaces the earlier entry.
template <class... Args>
void AdObject::Bind(AdEvent event, platform::SdkEvent<Args...>& sdkEvent) {
    raise_[static_cast<size_t>(event)] = [&sdkEvent](const std::string& text) { RaiseWith(sdkEvent, text); };
}

// An event with nothing bound is dropped silently. A vendor placement binds none, for example.
void AdObject::Deliver(AdEvent event, const std::string& text) const {
    if (const auto& raise = raise_[static_cast<size_t>(event)]) raise(text);
}

bool AdObject::Load() {
    Sim* sim = Sim::Get();
    // Needs the object to be owned by a shared pointer, which is why ads are made through
    // make_shared. The timers share that ownership.
    return sim && sim->Load(shared_from_this());
}

bool AdObject::Show() {
    Sim* sim = Sim::Get();
    return sim && sim->Show(shared_from_this());
}

void AdObject::Destroy() {
    if (Sim* sim = Sim::Get()) sim->Destroy(shared_from_this());
}

bool AdObject::Ready() const {
    Sim* sim = Sim::Get();
    return sim && sim->Ready(*this);
}

void AdObject::Record(std::string_view call, std::string args) const {
    platform::Record(std::string("ads.") + NetworkName(network_), call, std::move(args));
}

}  // namespace detail

using detail::AdEvent;
using detail::Sim;

// ---- module-wide ---------------------------------------------------------------------------------

NetworkSettings Settings(Network n) {
    // Returns a copy, so changing it has no effect until it is passed to SetSettings. Without a
    // simulation the defaults come back.
    Sim* sim = Sim::Get();
    if (!sim) return {};
    std::lock_guard lock(sim->m);
    return sim->nets[static_cast<int>(n)].settings;
}

void SetSettings(Network n, const NetworkSettings& s) {
    Sim* sim = Sim::Get();
    if (!sim) return;
    std::lock_guard lock(sim->m);
    sim->SetLocked(n, s);
}

bool ApplySettingsJson(std::string_view json) {
    Sim* sim = Sim::Get();
    if (!sim) return false;
    std::string error;
    if (sim->Apply(json, error)) return true;
    Log::Error("Ad networks: bad settings: " + error);
    return false;
}

std::optional<ShowingAd> Showing() {
    Sim* sim = Sim::Get();
    return sim ? sim->ShowingInfo() : std::nullopt;
}

bool CloseShowingAd() {
    Sim* sim = Sim::Get();
    if (!sim) return false;
    // Recorded whether or not an ad is showing. The result tells the two cases apart.
    platform::Record("ads", "CloseShowingAd");
    return sim->UserClose();
}

bool ClickShowingAd() {
    Sim* sim = Sim::Get();
    if (!sim) return false;
    platform::Record("ads", "ClickShowingAd");
    return sim->UserClick();
}

std::vector<BannerInfo> Banners() {
    Sim* sim = Sim::Get();
    return sim ? sim->BannerList() : std::vector<BannerInfo>{};
}

// ---- the first network ----------------------------------------------------------------------------
namespace primary {

namespace {
const char* GenderName(Gender g) {
    switch (g) {
        case Gender::Unknown:
            return "Unknown";
        case Gender::Male:
            return "Male";
        case Gender::Female:
            return "Female";
    }
    return "Unknown";
}
}  // namespace

// Builds the text that goes into the call record. Birthday and child-directed appear only when
// set, so keywords a and b with gender Male give "testDevices=[] keywords=[a,b] gender=Male
// extras={}".
std::string AdRequest::Describe() const {
    std::string s = "testDevices=[" + text::Join(",", testDevices) + "] keywords=[" +
                    text::Join(",", keywords) + "] gender=" + GenderName(gender);
    // The first ten characters of an ISO 8601 time are the date, which drops the time of day.
    if (birthday) s += " birthday=" + birthday->ToIso8601().substr(0, 10);
    if (childDirected) s += std::string(" childDirected=") + (*childDirected ? "true" : "false");
    std::vector<std::string> ex;
    for (auto& [k, v] : extras) ex.push_back(k + "=" + v);
    s += " extras={" + text::Join(",", ex) + "}";
    return s;
}

AdRequest::Builder& AdRequest::Builder::AddTestDevice(std::string id) {
    request_.testDevices.push_back(std::move(id));
    return *this;
}
AdRequest::Builder& AdRequest::Builder::AddKeyword(std::string keyword) {
    request_.keywords.push_back(std::move(keyword));
    return *this;
}
AdRequest::Builder& AdRequest::Builder::SetGender(Gender g) {
    request_.gender = g;
    return *this;
}
AdRequest::Builder& AdRequest::Builder::SetBirthday(DateTime date) {
    request_.birthday = date;
    return *this;
}
AdRequest::Builder& AdRequest::Builder::TagForChildDirectedTreatment(bool tag) {
    request_.childDirected = tag;
    return *this;
}
AdRequest::Builder& AdRequest::Builder::AddExtra(std::string key, std::string value) {
    // Adding the same key again replaces its value, whereas test devices and keywords pile up.
    request_.extras[std::move(key)] = std::move(value);
    return *this;
}

// Only leaves a record. Loading and showing do not depend on it.
void MobileAds::Initialize(const std::string& appId) {
    platform::Record("ads.primary", "Initialize", appId);
}

void MobileAds::SetiOSAppPauseOnBackground(bool pause) {
    platform::Record("ads.primary", "SetiOSAppPauseOnBackground", pause ? "true" : "false");
}

// Banner
namespace {
// What every ad of the first network reports.
template <class Ad>
void BindCommon(Ad& ad) {
    ad.Bind(AdEvent::Loaded, ad.onLoaded);
    ad.Bind(AdEvent::FailedToLoad, ad.onFailedToLoad);
    ad.Bind(AdEvent::Opening, ad.onOpening);
    ad.Bind(AdEvent::Closed, ad.onClosed);
    ad.Bind(AdEvent::LeavingApplication, ad.onLeavingApplication);
}
}  // namespace

BannerView::BannerView(Token, std::string unitId, AdPosition position)
    : AdObject(Network::Primary, AdKind::Banner, std::move(unitId)) {
    (void)position;
    BindCommon(*this);
}

std::shared_ptr<BannerView> BannerView::Create(std::string unitId, AdSize, AdPosition position) {
    // The id is copied and not moved, since the record below still needs it.
    auto b = std::make_shared<BannerView>(Token{}, unitId, position);
    b->Record("BannerView.Create",
              platform::ArgsText({unitId, "Standard", position == AdPosition::Top ? "Top" : "Bottom"}));
    // Adds the banner to the simulation's list, which is where its position is stored. Without a
    // simulation the object exists but is not listed.
    if (Sim* sim = Sim::Get()) sim->AddBanner(b, position == AdPosition::Top);
    return b;
}

// The request is only written to the record and does not influence the outcome of the load.
void BannerView::LoadAd(const AdRequest& request) {
    Record("BannerView.LoadAd", request.Describe());
    Load();
}

// Hides the base class's Show and just sets the visible flag. A banner therefore does not occupy
// the showing entry, and it can be made visible before it has loaded.
void BannerView::Show() {
    Record("BannerView.Show");
    if (Sim* sim = Sim::Get()) sim->SetVisible(*this, true);
}

void BannerView::Hide() {
    Record("BannerView.Hide");
    if (Sim* sim = Sim::Get()) sim->SetVisible(*this, false);
}

void BannerView::Destroy() {
    Record("BannerView.Destroy");
    AdObject::Destroy();
}

// Interstitial
InterstitialAd::InterstitialAd(Token, std::string unitId)
    : AdObject(Network::Primary, AdKind::Interstitial, std::move(unitId)) {
    BindCommon(*this);
}

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string unitId) {
    auto ad = std::make_shared<InterstitialAd>(Token{}, unitId);
    ad->Record("InterstitialAd.Create", unitId);
    return ad;
}

void InterstitialAd::LoadAd(const AdRequest& request) {
    Record("InterstitialAd.LoadAd", request.Describe());
    Load();
}

void InterstitialAd::Show() {
    Record("InterstitialAd.Show");
    // The base result is dropped, so a refused show gives the caller no sign here. The qualified
    // name keeps the method from calling itself.
    AdObject::Show();
}

void InterstitialAd::Destroy() {
    Record("InterstitialAd.Destroy");
    AdObject::Destroy();
}

// Rewarded
RewardedVideoAd::RewardedVideoAd(Token) : AdObject(Network::Primary, AdKind::Rewarded, "") {
    BindCommon(*this);
    // The reward event is bound here because the common set, shared with banners and
    // interstitials, does not include it.
    Bind(AdEvent::Rewarded, onRewarded);
}

std::shared_ptr<RewardedVideoAd> RewardedVideoAd::Instance() {
    Sim* sim = Sim::Get();
    if (!sim) {
        // No run: an object whose calls do nothing.
        static auto none = std::make_shared<RewardedVideoAd>(Token{});
        return none;
    }
    std::lock_guard lock(sim->m);
    // Made on first use and then kept by the simulation, so callers share one object and its event
    // handlers. EndShow compares against this pointer to let it load again.
    if (!sim->sharedRewarded) sim->sharedRewarded = std::make_shared<RewardedVideoAd>(Token{});
    return sim->sharedRewarded;
}

void RewardedVideoAd::LoadAd(const AdRequest& request, const std::string& unitId) {
    Record("RewardedVideoAd.LoadAd", platform::ArgsText({request.Describe(), unitId}));
    if (Sim* sim = Sim::Get()) {
        std::lock_guard lock(sim->m);
        // The id changes only while the ad is idle, the one state in which this object accepts a
        // load. At other times the slot keeps the id of the ad it already holds. The lock ends
        // with this block, because Load takes it again.
        if (slot_->state == detail::Slot::State::Idle) slot_->unitId = unitId;
    }
    Load();
}

void RewardedVideoAd::Show() {
    Record("RewardedVideoAd.Show");
    AdObject::Show();
}

}  // namespace primary

// ---- the second network ---------------------------------------------------------------------------
namespace secondary {

namespace {
std::string OwnerName(GameObject* owner) {
    return owner ? owner->name() : std::string("null");
}
}  // namespace

// Binds the events that both kinds of the second network share. The class name goes in front of
// the recorded calls.
PlacementAd::PlacementAd(AdKind kind, const char* className, std::string placementId)
    : AdObject(Network::Secondary, kind, std::move(placementId)), className_(className) {
    Bind(AdEvent::Loaded, onLoaded);
    Bind(AdEvent::FailedToLoad, onFailedWithError);
    Bind(AdEvent::Impression, onImpression);
    Bind(AdEvent::Click, onClick);
    Bind(AdEvent::Closed, onClosed);
}

// Only records the owner's name and keeps no link to the object.
void PlacementAd::Register(GameObject* owner) {
    Record(std::string(className_) + ".Register", OwnerName(owner));
}

void PlacementAd::LoadAd() {
    Record(std::string(className_) + ".LoadAd");
    Load();
}

// Passes the result on, so the caller learns at once whether the show was accepted.
bool PlacementAd::Show() {
    Record(std::string(className_) + ".Show");
    return AdObject::Show();
}

void PlacementAd::Dispose() {
    Record(std::string(className_) + ".Dispose");
    Destroy();
}

InterstitialAd::InterstitialAd(Token, std::string placementId)
    : PlacementAd(AdKind::Interstitial, "InterstitialAd", std::move(placementId)) {}

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string placementId) {
    auto ad = std::make_shared<InterstitialAd>(Token{}, placementId);
    ad->Record("InterstitialAd.New", placementId);
    return ad;
}

RewardedVideoAd::RewardedVideoAd(Token, std::string placementId)
    : PlacementAd(AdKind::Rewarded, "RewardedVideoAd", std::move(placementId)) {
    // Completed comes when the ad has run its length. The server events bound below carry the
    // reward result, before or after Closed depending on the settings.
    Bind(AdEvent::Completed, onCompleted);
    Bind(AdEvent::ServerRewardSucceeded, onServerRewardSucceeded);
    Bind(AdEvent::ServerRewardFailed, onServerRewardFailed);
}

std::shared_ptr<RewardedVideoAd> RewardedVideoAd::Create(std::string placementId) {
    auto ad = std::make_shared<RewardedVideoAd>(Token{}, placementId);
    ad->Record("RewardedVideoAd.New", placementId);
    return ad;
}

}  // namespace secondary

// ---- the vendor network ---------------------------------------------------------------------------
namespace vendor {

bool Advertisement::isInitialized() {
    Sim* sim = Sim::Get();
    if (!sim) return false;
    std::lock_guard lock(sim->m);
    // Becomes true at the first end of frame, when SyncVendor runs, so it is still false during
    // the frame before that.
    return sim->vendorInitialized;
}

bool Advertisement::isShowing() {
    Sim* sim = Sim::Get();
    return sim && sim->isVendorShowing();
}

bool Advertisement::IsReady() {
    // Settings returns a copy and releases the lock before VendorReady takes it again.
    return IsReady(Settings(Network::Vendor).defaultPlacement);
}

bool Advertisement::IsReady(const std::string& placementId) {
    Sim* sim = Sim::Get();
    return sim && sim->VendorReady(placementId);
}

void Advertisement::Show() {
    // With no callback in the options, a refused show passes without notice.
    Show(Settings(Network::Vendor).defaultPlacement, {});
}

void Advertisement::Show(const std::string& placementId) {
    Show(placementId, {});
}

void Advertisement::Show(const std::string& placementId, ShowOptions options) {
    platform::Record("ads.vendor", "Show", placementId);
    if (Sim* sim = Sim::Get()) sim->VendorShow(placementId, std::move(options.resultCallback));
}

}  // namespace vendor

}  // namespace engine::ads
