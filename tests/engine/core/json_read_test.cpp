// Reading records from JSON text that comes from outside: every error of the JSON library is a
// read failure, numbers outside a member's range keep the default, and key order survives.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/reflect.h"
#include "tests/support/engine_fixture.h"

namespace {

enum class Mode { A = 0, B = 1 };

struct Sample {
    int count = 7;
    uint8_t small = 9;
    float ratio = 0.5f;
    double precise = 2.0;
    Mode mode = Mode::B;
    std::string name = "default";
    std::map<std::string, int> scores;
    void Reflect(engine::Reflector& r) {
        r("count", count);
        r("small", small);
        r("ratio", ratio);
        r("precise", precise);
        r("mode", mode);
        r("name", name);
        r("scores", scores);
    }
};

bool SameDefaults(const Sample& s) {
    return engine::json::Write(s) == engine::json::Write(Sample{});
}

class JsonReadTest : public testing_support::EngineTest {};

TEST_F(JsonReadTest, LibraryErrorsAreReadFailuresThatKeepTheRecord) {
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    const std::vector<std::string> texts = {
        "{\"precise\": 1e400}",           // past a double: the library's out-of-range error
        "{\"scores\": {\"a\": -1e400}}",  // the same, nested
        "{\"name\": \"\xff\xfe\"}",       // not UTF-8
        "{\"count\": 1,",                 // cut short
        "",                               // nothing
        "{\"count\": 1} trailing",        // more after the value
        "{\"a\": " + deep + "}",          // nested past the limit
    };
    for (const std::string& text : texts) {
        Sample s;
        std::string error;
        EXPECT_FALSE(engine::json::Read(text, s, &error)) << text.substr(0, 40);
        EXPECT_FALSE(error.empty()) << text.substr(0, 40);
        EXPECT_TRUE(SameDefaults(s)) << text.substr(0, 40);
    }
    // Nesting up to the limit is fine.
    engine::Json j;
    const int ok = engine::json::kMaxDepth;
    EXPECT_TRUE(engine::json::Parse(std::string(ok, '[') + std::string(ok, ']'), j));
}

TEST_F(JsonReadTest, NumbersOutsideAMembersRangeKeepItsDefault) {
    struct Case {
        const char* text;
        const char* member;
    };
    const Case cases[] = {
        {"{\"count\": 10000000000}", "count"},           // past int
        {"{\"count\": -10000000000}", "count"},          //
        {"{\"count\": 18446744073709551615}", "count"},  // unsigned, past int
        {"{\"count\": 3.5}", "count"},                   // not whole
        {"{\"small\": 300}", "small"},                   // past a byte
        {"{\"small\": -1}", "small"},                    //
        {"{\"ratio\": 1e300}", "ratio"},                 // past a float
        {"{\"mode\": 1099511627776}", "mode"},           // past the enum's int
    };
    for (const Case& c : cases) {
        Sample s;
        log.Clear();
        EXPECT_TRUE(engine::json::Read(c.text, s)) << c.text;
        EXPECT_TRUE(SameDefaults(s)) << c.text;
        EXPECT_TRUE(log.Contains(std::string("JSON member '") + c.member + "' has the wrong type")) << c.text;
    }
    Sample s;
    ASSERT_TRUE(engine::json::Read(
        "{\"count\": -2147483648, \"small\": 255, \"ratio\": 3e38, \"precise\": 1e300}", s));
    EXPECT_EQ(s.count, INT32_MIN);
    EXPECT_EQ(s.small, 255);
    EXPECT_FLOAT_EQ(s.ratio, 3e38f);
    EXPECT_DOUBLE_EQ(s.precise, 1e300);
}

TEST_F(JsonReadTest, LargeObjectsKeepTheirOrderAndDuplicateKeysTheLastValue) {
    // 20,000 keys, written in an order that is not sorted.
    std::string text = "{\"name\": \"big\", \"scores\": {";
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        if (i) text += ',';
        text += "\"k" + std::to_string((i * 7919) % n) + "\": " + std::to_string(i);
    }
    text += ", \"k5\": -5}}";
    engine::Json j;
    ASSERT_TRUE(engine::json::Parse(text, j));
    const engine::Json& scores = j["scores"];
    ASSERT_EQ(scores.size(), static_cast<size_t>(n));
    auto it = scores.begin();
    EXPECT_EQ(it.key(), "k0");
    EXPECT_EQ((++it).key(), "k7919");
    EXPECT_EQ(scores["k5"].get<int>(), -5);  // a repeated key keeps its place and takes the later value
    EXPECT_TRUE(scores.contains("k19999"));
    EXPECT_FALSE(scores.contains("missing"));

    // A copy finds every member too, and new members go last.
    engine::Json copy = scores;
    EXPECT_EQ(copy["k19999"], scores["k19999"]);
    copy["new"] = 1;
    EXPECT_EQ(copy.size(), static_cast<size_t>(n) + 1);
    EXPECT_EQ(copy["new"].get<int>(), 1);
    EXPECT_FALSE(scores.contains("new"));

    Sample s;
    ASSERT_TRUE(engine::json::Read(text, s));
    EXPECT_EQ(s.scores.size(), static_cast<size_t>(n));
    EXPECT_EQ(s.scores["k5"], -5);
    engine::Json member;
    member["b"] = 1;
    member["a"] = 2;
    EXPECT_EQ(engine::json::Dump(member, false), "{\"b\":1,\"a\":2}");
}

TEST_F(JsonReadTest, WritingABadStringDoesNotThrow) {
    Sample s;
    s.name = "bad \xff byte";
    std::string text;
    ASSERT_NO_THROW(text = engine::json::Write(s));
    Sample back;
    ASSERT_TRUE(engine::json::Read(text, back));
    EXPECT_EQ(back.name, "bad \xEF\xBF\xBD byte");
}

}  // namespace
