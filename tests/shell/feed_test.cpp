/*
 * Feeds hand-written texts to ParseFeed and checks which records survive, how their fields are
 * cleaned and what is logged. A feed is a header, then records that each start at a star and split
 * at commas into eight fields. A record that breaks a rule is skipped and counted while its
 * neighbours stay, but a text over the byte limit is refused whole. The fixture registers a game's
 * stored keys before each test, because a record's name is also a storage key and must not collide
 * with one of them.
 */
#include "shell/feed.h"

#include <gtest/gtest.h>

#include "shell/game_registration.h"
#include "shell/shell_config.h"
#include "tests/support/engine_fixture.h"

using shell::ParseFeed;
namespace {
constexpr size_t kBig = 64 * 1024;
class FeedTest : public testing_support::EngineTest {
  protected:
    // The registration object is gone when SetUp returns, yet the tests rely on its keys still
    // being refused. What it registers must therefore outlive it.
    void SetUp() override {
        EngineTest::SetUp();
        // A game's stored keys reach the feed through its registration alone.
        shell::GameRegistration game("feed_test_game");
        game.StoredKeys({"BestScore"});
        // A family matches by prefix, underscore included: skin_7 is refused, while skins is free
        // to use.
        game.StoredKeyFamilies({"skin_"});
    }
};
}  // namespace

TEST_F(FeedTest, FeedOfTwoRecordsGivesTwoRecords) {
    const std::string text =
        "Quillfen apps\n"
        "*\n1,dash_a,Dash A,https://store.example/a,com.q.a,15, https://img.example/a=s144 , First app \n"
        "*\n2,dash_b,Dash B,market://details?id=com.q.b,com.q.b,-3,https://img.example/b.png,Second";
    auto p = ParseFeed(text, kBig, 32);
    ASSERT_TRUE(p.Valid());
    ASSERT_EQ(p.records.size(), 2u);
    EXPECT_EQ(p.skipped, 0);
    const auto& a = p.records[0];
    EXPECT_EQ(a._dbName, "dash_a");  // field 0 ("\n1") is ignored
    EXPECT_EQ(a._Name, "Dash A");
    EXPECT_EQ(a._link, "https://store.example/a");
    EXPECT_EQ(a._PackName, "com.q.a");
    EXPECT_EQ(a.Bonus, 15);
    // The icon address is trimmed and its size suffix rewritten, so =s144 is stored as =s256. The
    // second record's address has no such suffix.
    EXPECT_EQ(a._LinkImage, "https://img.example/a=s256");
    EXPECT_EQ(a._des, "First app");
    EXPECT_EQ(a._StateSave, 0);
    EXPECT_EQ(p.records[1].Bonus, -3);
    EXPECT_EQ(p.records[1]._des, "Second");
}

TEST_F(FeedTest, FeedSkipsBadRecordsAndKeepsGoodOnes) {
    struct Case {
        const char* record;
        bool kept;
    } cases[] = {
        {"*0,good,G,https://x,p,1,https://i,d", true},
        {"*0,short,S,https://x,p,1,https://i", false},        // seven fields
        {"*0,nonum,N,https://x,p,1.5,https://i,d", false},    // bonus not whole
        {"*0,nonum2,N,https://x,p,,https://i,d", false},      // bonus empty
        {"*0,BestScore,B,https://x,p,1,https://i,d", false},  // a game's key
        {"*0,bestscore,B,https://x,p,1,https://i,d", false},  // the same, other case
        {"*0,skin_7,B,https://x,p,1,https://i,d", false},     // a game's key family
        {"*0,skins,B,https://x,p,1,https://i,d", true},       // not of the family
        {"*0,,E,https://x,p,1,https://i,d", false},           // no name
        {"*0,has space,E,https://x,p,1,https://i,d", false},
        {"*0,extra,E,https://x,p,1,https://i,d,more,fields", true},
        {"*0,store,E,market://details?id=p,p,1,https://i,d", true},
        {"*0,js,E,javascript:alert(1),p,1,https://i,d", false},  // not a link the shell opens
        {"*0,file,E,file:///etc/passwd,p,1,https://i,d", false},
        {"*0,img,E,https://x,p,1,file:///etc/passwd,d", false},  // icon not over http
    };
    for (const auto& c : cases) {
        // Each case is a feed of its own, so its record has index 0, which the log count after the
        // loop relies on.
        auto p = ParseFeed(std::string("head") + c.record, kBig, 32);
        EXPECT_EQ(p.records.size(), c.kept ? 1u : 0u) << c.record;
        // A feed with no surviving record is not valid, even when its text was read to the end.
        EXPECT_EQ(p.Valid(), c.kept) << c.record;
    }
    // Eleven of the fifteen cases are refused, and each must leave its own line.
    EXPECT_GE(log.Count("Cross-promotion feed: record 0 skipped"), 11);
}

TEST_F(FeedTest, FeedLimitsSizeAndRecordCount) {
    std::string text = "h";
    for (int i = 0; i < 5; ++i) text += "*0,r" + std::to_string(i) + ",N,https://x,p,1,https://i,d";
    // With a cap of 3, r0 to r2 are kept, and the two well-formed records past it count as
    // skipped.
    auto p = ParseFeed(text, kBig, 3);
    EXPECT_EQ(p.records.size(), 3u);
    EXPECT_EQ(p.skipped, 2);

    // One byte over the limit is enough to refuse the text.
    auto big = ParseFeed(std::string(kBig + 1, 'a'), kBig, 32);
    EXPECT_TRUE(big.tooLarge);
    EXPECT_FALSE(big.Valid());
    EXPECT_TRUE(log.Contains("Cross-promotion feed refused"));

    EXPECT_FALSE(ParseFeed("no records at all", kBig, 32).Valid());
    EXPECT_FALSE(ParseFeed("", kBig, 32).Valid());
}

TEST_F(FeedTest, LinksAndIconAddressesWithControlCharactersAreRefused) {
    struct Case {
        // A std::string built with an explicit length keeps a zero byte inside the address; a
        // plain C string would end there and hide the case. The length 28 is 23 characters of
        // address, the zero byte and the four letters of "evil".
        std::string link;
        std::string icon;
        bool kept;
    };
    const std::string ok = "https://store.example/a";
    const std::string icon = "https://img.example/a.png";
    const Case cases[] = {
        {ok, icon, true},
        {"HTTPS://Store.Example/a", "HTTP://IMG.example/a.png", true},  // schemes ignore case
        {"Market://details?id=a", icon, true},
        {" " + ok + "\r\n", " " + icon + " ", true},  // surrounding white space is not the address
        {std::string("https://store.example/a\0evil", 28), icon, false},
        {"https://store.example/a\x1b[2J", icon, false},
        {"https://store.example/a\r\nX-Evil: 1", icon, false},
        {"https://store.example/a b", icon, false},
        {"https://store.example/a\tb", icon, false},
        {"https://store.example/a\x7f", icon, false},
        {ok, std::string("https://img.example/\0a.png", 26), false},
        {ok, "https://img.example/a b.png", false},
        {ok, "HTTP://", false},  // nothing after the scheme
    };
    for (const Case& c : cases) {
        auto p = ParseFeed("h*0,name,N," + c.link + ",p,1," + c.icon + ",d", kBig, 32);
        EXPECT_EQ(p.records.size(), c.kept ? 1u : 0u) << c.link << " | " << c.icon;
        // A failed EXPECT does not end the test, so the emptiness check keeps records[0] from
        // being read out of an empty vector.
        if (c.kept && !p.records.empty()) {
            EXPECT_EQ(p.records[0]._link, engine::text::Trim(c.link));
            EXPECT_TRUE(shell::links::IsOpenable(p.records[0]._link));
        }
    }
    EXPECT_FALSE(shell::links::IsOpenable(std::string("https://a\0b", 11)));
    EXPECT_TRUE(shell::links::IsOpenable("HTTP://a.example"));
}

TEST_F(FeedTest, AJunkFeedLogsOneCountWithAFewExamples) {
    // Each star opens a record with one empty field, so 65535 stars give 65535 bad records. The
    // text stays one byte under the size limit and the record cap of 100000 is not reached, so the
    // field count is the sole reason for skipping.
    auto p = ParseFeed(std::string(kBig - 1, '*'), kBig, 100000);
    EXPECT_EQ(p.skipped, static_cast<int>(kBig - 1));
    EXPECT_EQ(log.lines().size(), 1u) << log.Dump().substr(0, 400);
    EXPECT_TRUE(
        log.Contains("Cross-promotion feed: 65535 records skipped (record 0: it has 1 fields, not 8; "
                     "record 1: it has 1 fields, not 8; record 2: it has 1 fields, not 8; ...)"))
        << log.Dump().substr(0, 400);
}

TEST_F(FeedTest, NamesAndDescriptionsAreCutToTheirCaps) {
    // Long enough to need cutting, yet together with the 1000-character description still below
    // the 65536 bytes a feed may have.
    const std::string longName(60000, 'n');
    // 70 two-byte characters: the cut falls between characters, never inside one.
    std::string accented;
    for (int i = 0; i < 70; ++i) accented += "\xC3\xA9";
    const std::string notUtf8 = "\xff" + std::string(100, '\x80');  // shown as U+FFFD each
    for (const std::string& name : {longName, accented, notUtf8}) {
        auto p =
            ParseFeed("h*0,name," + name + ",https://x,p,1,https://i," + std::string(1000, 'd'), kBig, 32);
        ASSERT_EQ(p.records.size(), 1u);
        // The cap counts characters, not bytes: the accented name has 70 characters in 140 bytes.
        // All three names must reach the cap, so raising it above 70 means lengthening the
        // accented one.
        EXPECT_EQ(engine::text::DecodeUtf8(p.records[0]._Name).size(), shell::kMaxDisplayNameLength);
        EXPECT_TRUE(engine::text::IsValidUtf8(p.records[0]._Name));
        // The description is plain ASCII, so its byte size equals its character count.
        EXPECT_EQ(p.records[0]._des.size(), shell::kMaxDescriptionLength);
    }
    auto shortOne = ParseFeed("h*0,name,Short,https://x,p,1,https://i,d", kBig, 32);
    EXPECT_EQ(shortOne.records[0]._Name, "Short");
}
