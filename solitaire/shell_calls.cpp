/*
 * Looks up the shell's ad objects afresh on each call and forwards the request, so no pointer is
 * held here and a shell object that appears later is picked up.
 */
#include "solitaire/shell_calls.h"

#include "engine/core/core.h"
#include "shell/ads_all.h"
#include "shell/my_ads.h"

namespace solitaire::shell_calls {

namespace {
void Skipped(const char* what) {
    engine::Log::Warning(std::string("Solitaire: no shell object for ") + what + "; skipped");
}
}  // namespace

void ShowInterstitial() {
    if (shell::AdsAll* ads = shell::AdsAll::Instance.Get())
        ads->ShowInterstitial();
    else
        Skipped("the interstitial");
}

void ShowIcons(int slot) {
    if (shell::MyAds* icons = shell::MyAds::instance.Get())
        icons->Show(slot);
    else
        Skipped("the cross-promotion icons");
}

void HideIcons() {
    if (shell::MyAds* icons = shell::MyAds::instance.Get())
        icons->HideAll();
    else
        Skipped("the cross-promotion icons");
}

// Read from the class, not from an instance, so it needs no shell object and logs nothing.
int MiddleRightSlot() {
    return shell::MyAds::_SHOW_MIDLE_RIGHT;
}

}  // namespace solitaire::shell_calls
