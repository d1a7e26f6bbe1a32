/*
 * Looks up the shell object anew on each call and forwards to it, so nothing here has to be
 * refreshed when a shell object appears or is destroyed between calls.
 */
#include "bottle/flow/shell_calls.h"

#include "engine/core/log.h"
#include "engine/core/single_instance.h"
#include "shell/ads_all.h"
#include "shell/my_ads.h"
#include "shell/my_tip_view.h"

namespace Bootle::ShellCalls {

namespace {
// The text names the shell call that was dropped, not the function here that was asked.
void Skipped(const std::string& what) {
    engine::Log::Warning("No shell object for " + what + "; skipped");
}
}  // namespace

void ShowIcon(int slot) {
    if (shell::MyAds* ads = engine::LiveInstance(shell::MyAds::instance)) {
        ads->Show(slot);
    } else {
        Skipped("MyAds.Show");
    }
}

void ShowInterstitial() {
    if (shell::AdsAll* ads = engine::LiveInstance(shell::AdsAll::Instance)) {
        ads->ShowInterstitial();
    } else {
        Skipped("AdsAll.ShowInterstitial");
    }
}

// A missing AdsAll gives false, which a caller cannot tell from having no video ready except by
// the logged warning.
bool CheckVideoAvailable() {
    if (shell::AdsAll* ads = engine::LiveInstance(shell::AdsAll::Instance)) return ads->CheckVideoAvailable();
    Skipped("AdsAll.CheckVideoAvailable");
    return false;
}

void ShowVideo() {
    if (shell::AdsAll* ads = engine::LiveInstance(shell::AdsAll::Instance)) {
        ads->ShowVideo();
    } else {
        Skipped("AdsAll.ShowVideo");
    }
}

void ShowRate() {
    if (shell::MyRate* rate = engine::LiveInstance(shell::MyRate::instance)) {
        rate->Show();
    } else {
        Skipped("MyRate.Show");
    }
}

void ShowTips(const std::string& text) {
    // ShowTips is called on the class, so the instance is looked up just to learn whether one is
    // alive.
    if (engine::LiveInstance(shell::MyTipView::instance)) {
        shell::MyTipView::ShowTips(text);
    } else {
        Skipped("MyTipView.ShowTips");
    }
}

}  // namespace Bootle::ShellCalls
