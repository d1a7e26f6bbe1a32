/*
 * Splits the feed text into records, checks each one and copies those that pass into a FeedParse.
 * A bad record is counted and passed over without stopping the parse, while an oversized text is
 * refused before any splitting. Skip reasons gather during the loop and are logged together at its
 * end, so a broken feed does not flood the log.
 */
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

// The text cut to at most `max` characters; bytes that are not UTF-8 become U+FFFD, so what is
// shown (and logged) is always valid text.
std::string CutTo(std::string_view text, size_t max) {
    // Cutting decoded code points, not bytes, keeps a character from being split: 70 two-byte
    // letters become 64 letters in 128 bytes.
    std::u32string points = engine::text::DecodeUtf8(text);
    if (points.size() > max) points.resize(max);
    std::string out;
    for (char32_t cp : points) engine::text::AppendUtf8(out, cp);
    return out;
}

}  // namespace

bool IsAcceptableStorageName(std::string_view name) {
    if (name.empty() || name.size() > kMaxStorageNameLength) return false;
    for (char c : name) {
        // Bytes from 0x80 up fail whether char is signed (negative, below 0x21) or unsigned (above
        // 0x7e). Space, 0x20, fails too.
        if (c < 0x21 || c > 0x7e) return false;
    }
    // A record's state is saved under this name, so a registered key would let the feed overwrite
    // a game's own value.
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
    std::string examples;
    // parts[0] is the text before the first '*'.
    for (size_t r = 1; r < parts.size(); ++r) {
        // Numbers in the log start at 0: in "x*A*B", A is record 0.
        const size_t recordNo = r - 1;
        // Only accepted records count towards the limit. With a limit of 2 and five good records,
        // the loop stops at r = 3 and adds 6 - 3 = 3 to skipped.
        if (out.records.size() >= maxRecords) {
            engine::Log::Warning("Cross-promotion feed: records after " + std::to_string(maxRecords) +
                                 " dropped");
            out.skipped += static_cast<int>(parts.size() - r);
            break;
        }
        std::vector<std::string> f = engine::text::Split(parts[r], ',');
        auto skip = [&](const std::string& why) {
            // Keeps the log line short however many records fail; the reasons hold fixed words and
            // numbers, no feed text.
            if (static_cast<size_t>(out.skipped) < kSkipExamples)
                examples +=
                    (examples.empty() ? "" : "; ") + ("record " + std::to_string(recordNo) + ": " + why);
            ++out.skipped;
        };
        // Must come before any indexing of f. Extra fields are ignored, so a comma inside a
        // description ends it there.
        if (f.size() < kFeedFieldCount) {
            skip("it has " + std::to_string(f.size()) + " fields, not " + std::to_string(kFeedFieldCount));
            continue;
        }
        int32_t bonus = 0;
        if (!engine::text::TryParseInt(f[kBonus], bonus)) {
            skip("the bonus is not a whole number");
            continue;
        }
        // Tested and stored untrimmed, so a space around the name fails the record, whereas the
        // link and icon address are trimmed first.
        if (!IsAcceptableStorageName(f[kDbName])) {
            skip("its storage name cannot be used");
            continue;
        }
        const std::string link = engine::text::Trim(f[kLink]);
        if (!links::IsOpenable(link)) {
            skip("its link is not an http, https or store address");
            continue;
        }
        const std::string image = engine::text::Trim(f[kLinkImage]);
        if (!links::HasSchemeAndNoControls(image, {"http://", "https://"})) {
            skip("its icon address is not an http or https address");
            continue;
        }
        ClassMyAds a;
        a._dbName = f[kDbName];
        a._Name = CutTo(f[kName], kMaxDisplayNameLength);
        a._link = link;
        a._PackName = f[kPack];
        a.Bonus = bonus;
        // An address ending in "icon=s144" is stored ending in "icon=s256"; one without that text
        // is unchanged.
        a._LinkImage = engine::text::ReplaceAll(image, "=s144", "=s256");
        a._des = CutTo(engine::text::Trim(f[kDes]), kMaxDescriptionLength);
        out.records.push_back(std::move(a));
    }
    // A single record dropped by the limit leaves examples empty and has already been logged
    // above, so neither branch runs for it.
    if (out.skipped == 1 && !examples.empty()) {
        // "record N: why" reads "record N skipped: why" on its own.
        const size_t colon = examples.find(':');
        engine::Log::Warning("Cross-promotion feed: " + examples.substr(0, colon) + " skipped" +
                             examples.substr(colon));
    } else if (out.skipped > 1) {
        engine::Log::Warning("Cross-promotion feed: " + std::to_string(out.skipped) + " records skipped (" +
                             examples + (static_cast<size_t>(out.skipped) > kSkipExamples ? "; ..." : "") +
                             ")");
    }
    return out;
}

}  // namespace shell
