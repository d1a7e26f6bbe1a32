#include "shell/feed.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "shell/shell_config.h"

namespace shell {

namespace {

// Field positions of a record.
constexpr size_t kDbName = 1, kName = 2, kLink = 3, kPack = 4, kBonus = 5, kLinkImage = 6, kDes = 7;

}  // namespace

const std::vector<std::string_view>& ReservedPreferenceKeys() {
    static const std::vector<std::string_view> keys = {
        // shell and framework ads and rating
        "FIRSTTIMETOPLAYZZZ",
        "AdsManager_FirstInterstitial8",
        "AdsManager_FirstInterstitial",
        "RateManager_OpportunityCount2",
        "RateManager_LastVersion2",
        "RateManager_AlreadyAsked2",
        "RateManager_AlreadyRated2",
        // framework
        "BestScore",
        "Money",
        "Mute",
        "SelectedLanguageCode",
        // block-lighting game
        "levelGlimva21",
        "isStoreShown",
        "firstStartTime",
        "current_skin_id",
        "has_new_skins",
        "GameEndedDisplayCount",
        "debug_free_rv",
        "SoundEnabled",
        "MusicEnabled",
        "VibrateEnabled",
        "Ingame_Points",
        "Ingame_JumpCount",
        "UnlockedLevelIdx",
        "ShowControlsTutorial",
        "ShowLevel10Popup",
        // runner
        "CurrentSeason",
        "CurrentStage",
        "LastPlayedBonusLevel",
        "Nickname",
        "AiPower",
        "GoldCount",
        "CompletedLevels",
        "AiStartValueTaken",
        "FPSCalculated",
        "ratUsShown",
        // maze painter
        "ThemesAttentionMarkerDisplayed",
        "CurrentLevel",
        "TotalScoreLevel",
        "BestGamePoints",
        "IsSfxOn",
        "IsVibroOn",
        "IsDarkModeOn",
        "IsAndroidRated",
        "TallyvaneWaitLaunchPerformed",
        "StoredThemeId",
        // bottle game
        "GameData_save_v001",
        "pp",
        // solitaire
        "CARD_BACKKLONDIKE",
        "CARD_FACE",
        "BACK_GROUND",
        "GAME_MODE",
        "IS_OFF_MUSIC",
        "USER_DATAKLONDIKE",
        "LevelMax",
        "DATA_GAME_KLONDIKE",
    };
    return keys;
}

const std::vector<std::string_view>& ReservedPreferencePrefixes() {
    static const std::vector<std::string_view> prefixes = {
        "skin_",        "PurchasedStoreItems_", "StoreItemInUse_", "TOP_SCOREKLONDIKE",
        "RateManager_", "AdsManager_",
    };
    return prefixes;
}

bool IsAcceptableStorageName(std::string_view name) {
    if (name.empty() || name.size() > kMaxStorageNameLength) return false;
    for (char c : name) {
        if (c < 0x21 || c > 0x7e) return false;
    }
    for (std::string_view k : ReservedPreferenceKeys()) {
        if (engine::text::EqualsIgnoreCase(name, k)) return false;
    }
    for (std::string_view p : ReservedPreferencePrefixes()) {
        if (name.size() >= p.size() && engine::text::EqualsIgnoreCase(name.substr(0, p.size()), p))
            return false;
    }
    return true;
}

FeedParse ParseFeed(std::string_view text, size_t maxBytes, size_t maxRecords) {
    FeedParse out;
    if (text.size() > maxBytes) {
        out.tooLarge = true;
        engine::Log::Error("Cross-promotion feed refused: " + std::to_string(text.size()) + " bytes (limit " +
                           std::to_string(maxBytes) + ")");
        return out;
    }
    std::vector<std::string> parts = engine::text::Split(text, '*');
    // parts[0] is the text before the first '*'.
    for (size_t r = 1; r < parts.size(); ++r) {
        const size_t recordNo = r - 1;
        if (out.records.size() >= maxRecords) {
            engine::Log::Warning("Cross-promotion feed: records after " + std::to_string(maxRecords) +
                                 " dropped");
            out.skipped += static_cast<int>(parts.size() - r);
            break;
        }
        std::vector<std::string> f = engine::text::Split(parts[r], ',');
        auto skip = [&](const std::string& why) {
            engine::Log::Warning("Cross-promotion feed: record " + std::to_string(recordNo) +
                                 " skipped: " + why);
            ++out.skipped;
        };
        if (f.size() < kFeedFieldCount) {
            skip("it has " + std::to_string(f.size()) + " fields, not " + std::to_string(kFeedFieldCount));
            continue;
        }
        int32_t bonus = 0;
        if (!engine::text::TryParseInt(f[kBonus], bonus)) {
            skip("the bonus is not a whole number");
            continue;
        }
        if (!IsAcceptableStorageName(f[kDbName])) {
            skip("its storage name cannot be used");
            continue;
        }
        if (!links::IsOpenable(f[kLink])) {
            skip("its link is not an http, https or store address");
            continue;
        }
        const std::string image = engine::text::Trim(f[kLinkImage]);
        if (!image.starts_with("http://") && !image.starts_with("https://")) {
            skip("its icon address is not an http or https address");
            continue;
        }
        ClassMyAds a;
        a._dbName = f[kDbName];
        a._Name = f[kName];
        a._link = f[kLink];
        a._PackName = f[kPack];
        a.Bonus = bonus;
        a._LinkImage = engine::text::ReplaceAll(image, "=s144", "=s256");
        a._des = engine::text::Trim(f[kDes]);
        out.records.push_back(std::move(a));
    }
    return out;
}

}  // namespace shell
