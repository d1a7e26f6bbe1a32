// The cross-promotion feed: its records and the parser of its text.
//
// Format: records are separated by '*' (the text before the first '*' is ignored); a record is
// split on ','; field 0 is ignored, fields 1 to 7 are the name under which the record's state is
// stored, display name, link, package name, bonus (a decimal integer), icon address and
// description.
//
// The feed comes from outside, so the parser is strict where the format is loose: a text above
// the size limit is refused whole; a record with too few fields, a bonus that is not a decimal
// integer, a link that is not http, https or a store address, an icon address that is not http or
// https (either with a control or space character inside), or a storage name that is empty,
// overlong, not plain text or one of the keys the games of this app store, is skipped; one log
// line per parse counts them with a few examples; records past the record limit are dropped.
// Display names and descriptions are cut to their caps.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// One feed record.
struct ClassMyAds {
    std::string _dbName;     // the record's key in the preference store
    std::string _Name;       // display name of the promoted app
    std::string _link;       // opened when the record is clicked
    std::string _PackName;   // Android package of the promoted app
    int Bonus = 0;           // parsed; nothing uses it
    std::string _LinkImage;  // icon address
    std::string _des;        // description; parsed, never shown
    int _StateSave = 0;      // 1 once the promoted app was launched from the shell
};

struct FeedParse {
    bool tooLarge = false;
    // The good records, in feed order.
    std::vector<ClassMyAds> records;
    // Records that were skipped (counted in one log line).
    int skipped = 0;
    // Usable: within the size limit and at least one good record.
    bool Valid() const { return !tooLarge && !records.empty(); }
};

inline constexpr size_t kFeedFieldCount = 8;
inline constexpr size_t kMaxStorageNameLength = 64;
// In characters (code points); longer texts are cut.
inline constexpr size_t kMaxDisplayNameLength = 64;
inline constexpr size_t kMaxDescriptionLength = 256;
// Skipped records named in the parse's log line.
inline constexpr size_t kSkipExamples = 3;

FeedParse ParseFeed(std::string_view text, size_t maxBytes, size_t maxRecords);

// Whether a storage name may be used as a preference key for a feed record: not empty, at most
// kMaxStorageNameLength printable ASCII characters, and not a key (or key family) that a
// registration stores (see game_registration.h).
bool IsAcceptableStorageName(std::string_view name);

}  // namespace shell
