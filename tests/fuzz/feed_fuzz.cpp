// The cross-promotion feed as a server would send it.
#include "engine/core/text.h"
#include "shell/feed.h"
#include "shell/shell_config.h"
#include "tests/fuzz/fuzz_support.h"

// Hands arbitrary bytes to the feed parser under fixed caps and aborts as soon as a returned
// record breaks one of the rules on names, links or lengths.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t maxBytes = 64 * 1024, maxRecords = 32;
    shell::FeedParse p = shell::ParseFeed(fuzz::Text(data, size), maxBytes, maxRecords);
    FUZZ_CHECK(p.records.size() <= maxRecords);
    // A text over the byte cap gives no records at all, not a shortened list.
    FUZZ_CHECK(!p.tooLarge || p.records.empty());
    for (const shell::ClassMyAds& a : p.records) {
        FUZZ_CHECK(shell::IsAcceptableStorageName(a._dbName));
        FUZZ_CHECK(shell::links::IsOpenable(a._link) && a._link == engine::text::Trim(a._link));
        FUZZ_CHECK(shell::links::HasSchemeAndNoControls(a._LinkImage, {"http://", "https://"}));
        // Length is counted in decoded characters, so a multibyte name may take more bytes than
        // the limit.
        FUZZ_CHECK(engine::text::DecodeUtf8(a._Name).size() <= shell::kMaxDisplayNameLength);
        FUZZ_CHECK(engine::text::DecodeUtf8(a._des).size() <= shell::kMaxDescriptionLength);
    }
    return 0;
}
