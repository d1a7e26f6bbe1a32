// The shell's settings, read from one JSON file of the app's assets ("shell/ShellConfig"):
// the app's identity, store, developer and social addresses, the ad identifiers, analytics labels,
// the cross-promotion feed's address and the limits that apply to what the feed brings in.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/reflect.h"

namespace shell {

struct ShellConfig {
    // Identity of the app.
    std::string packageIdentifier = "com.quillfen.gamecollection";
    std::string version = "1.0.0";
    std::string companyName = "Quillfen";
    std::string productName = "Game Collection";

    // The store's app-details and developer addresses; the shell adds "?id=...".
    std::string storeAppDetailsUrl = "market://details";
    std::string storeDeveloperUrl = "market://dev";
    std::string developerPageId = "Quillfen";
    std::string socialPageUrl = "https://social.example.com/quillfen";

    // First ad network: app id, banner, interstitial and rewarded ad units.
    std::string primaryAppId = "net1-pub-0000000000000000~0000000000";
    std::string primaryBannerId = "net1-pub-0000000000000000/0000000001";
    std::string primaryInterstitialId = "net1-pub-0000000000000000/0000000002";
    std::string primaryRewardedId = "net1-pub-0000000000000000/0000000003";
    // Second ad network: interstitial and rewarded placements.
    std::string secondaryInterstitialId = "000000000000000_000000000000001";
    std::string secondaryRewardedId = "000000000000000_000000000000002";
    // The attribution service's event token for an interstitial click.
    std::string attributionToken = "q7k2m9";

    // Analytics labels the shell chooses itself.
    std::string entry10Label = "PlayLumora";
    std::string entry11Label = "PlayRunner";
    std::string engineNetworkLabel = "EngineAds";

    // The cross-promotion feed.
    std::string feedUrl = "https://files.example.com/quillfen/Dashmere.txt";
    // A JSON file of canned web answers (engine::web::ApplyCannedJson) applied at start-up, so a
    // build without a file host still has its sample feed; empty: none.
    std::string cannedWebRoutes = "shell/SampleFeedRoutes";
    int feedMaxBytes = 64 * 1024;
    int feedMaxRecords = 32;
    int iconMaxBytes = 1024 * 1024;
    int iconMaxSide = 1024;

    void Reflect(engine::Reflector& r) {
        r("packageIdentifier", packageIdentifier);
        r("version", version);
        r("companyName", companyName);
        r("productName", productName);
        r("storeAppDetailsUrl", storeAppDetailsUrl);
        r("storeDeveloperUrl", storeDeveloperUrl);
        r("developerPageId", developerPageId);
        r("socialPageUrl", socialPageUrl);
        r("primaryAppId", primaryAppId);
        r("primaryBannerId", primaryBannerId);
        r("primaryInterstitialId", primaryInterstitialId);
        r("primaryRewardedId", primaryRewardedId);
        r("secondaryInterstitialId", secondaryInterstitialId);
        r("secondaryRewardedId", secondaryRewardedId);
        r("attributionToken", attributionToken);
        r("entry10Label", entry10Label);
        r("entry11Label", entry11Label);
        r("engineNetworkLabel", engineNetworkLabel);
        r("feedUrl", feedUrl);
        r("cannedWebRoutes", cannedWebRoutes);
        r("feedMaxBytes", feedMaxBytes);
        r("feedMaxRecords", feedMaxRecords);
        r("iconMaxBytes", iconMaxBytes);
        r("iconMaxSide", iconMaxSide);
    }

    static constexpr const char* kResourcePath = "shell/ShellConfig";

    // The settings in use: read from the assets on first use (defaults, logged, when unreadable).
    static const ShellConfig& Get();
    // Replaces the settings in use (tests, or after a reload).
    static void Set(const ShellConfig& config);
    // Reads the file again.
    static void Reload();
    // Applies the settings to the app: identity, ad identifiers and the canned web answers.
    static void ApplyToApplication();
};

// The shell's store and web addresses.
namespace links {
// The app's own store page: app-details address with id = the package identifier.
std::string OwnStorePage();
// The developer's page in the store: developer address with id = the developer page id.
std::string DeveloperPage();
// Whether the address starts with one of the schemes (compared without case, as URLs define
// them; each given with its "://") followed by something, and holds no control or space character
// anywhere (outside text must not smuggle a second line or argument to the opener).
bool HasSchemeAndNoControls(std::string_view url, std::initializer_list<std::string_view> schemes);
// Whether the shell passes a link on: http, https or a store scheme, surrounding white space aside.
bool IsOpenable(std::string_view url);
// Opens the link when openable; otherwise logs and drops it. True when passed on.
bool Open(std::string_view url);
}  // namespace links

}  // namespace shell
