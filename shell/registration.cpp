// The shell registers like a game: its screens and the preference keys it stores.
#include "shell/ads_all.h"
#include "shell/game_registration.h"
#include "shell/shell_scenes.h"

GAME_REGISTRATION(shell, r) {
    shell::RegisterShellScenes(r);
    // The first-launch and interstitial flags, the framework's interstitial cap and the rate
    // counters of the rate-us popup.
    r.StoredKeys({shell::AdsAll::kFirstTimeKey, shell::AdsAll::kFirstInterstitialKey,
                  "AdsManager_FirstInterstitial", "RateManager_OpportunityCount2", "RateManager_LastVersion2",
                  "RateManager_AlreadyAsked2", "RateManager_AlreadyRated2"});
    r.StoredKeyFamilies({"RateManager_", "AdsManager_"});
}
