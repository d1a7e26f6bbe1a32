#include "shell/feed.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "shell/game_registration.h"
#include "shell/shell_config.h"

namespace shell {

namespace {

// Field positions of a record.
constexpr size_t kDbName = 1, kName = 2, kLink = 3, kPack = 4, kBonus = 5, kLinkImage = 6, kDes = 7;

}  // namespace

bool IsAcceptableStorageName(std::string_view name) {
    if (name.empty() || name.size() > kMaxStorageNameLength) return false;
    for (char c : name) {
        if (c < 0x21 || c > 0x7e) return false;
    }
    return !IsRegisteredStoredKey(name);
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
