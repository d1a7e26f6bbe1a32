/*
 * Checks the text helpers mostly through tables of input and expected output: composite
 * formatting, numbers to text and back, splitting and trimming, Base64, UTF-8 and culture-aware
 * case mapping. The tests share no state and can run in any order. Two rules tie the helpers
 * together: what ToString writes for a finite number must parse back to the same value, and the
 * parsers and the Base64 decoder must leave their output argument alone when they fail.
 */
#include "engine/core/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine::text {
namespace {

TEST(TextFormat, CompositeCases) {
    // The text is formatted while the table is being built, so an exception from one row ends the
    // test before any row is compared.
    struct Case {
        std::string got;
        const char* want;
    };
    // Rounding has to start from the short decimal digits: the double 2.675 lies slightly below
    // its written value, yet F2 must give 2.68, and the same goes for 1.005f. A pattern with
    // semicolons has sections for positive, negative and zero, and the negative section brings its
    // own marks, so -1.5 becomes "(1.50)" without a minus sign. A value that rounds to zero loses
    // its sign, as -0.001 does. X shows a negative int as its 32-bit two's complement.
    const Case cases[] = {
        {Format("{0} {1:00}:{2:00}", "Time", 3, 7), "Time 03:07"},
        {Format("{0}   {1}:{2:00}s", "TOP 1", 12, 5), "TOP 1   12:05s"},
        {Format("{0}%", 57), "57%"},
        {Format("Level {0} completed!", 12), "Level 12 completed!"},
        {Format("{0}/{1}", 3, 12), "3/12"},
        {Format("{1}{0}{1}", "a", "b"), "bab"},
        {Format("{0:00}", -5), "-05"},
        {Format("{0:00}", 123), "123"},
        {Format("{0:0.00}", 3.14159), "3.14"},
        {Format("{0:0.00}", 2.0f), "2.00"},
        {Format("{0:0.0}", 0.05), "0.1"},  // half away from zero
        {Format("{0:0.##}", 1.5), "1.5"},
        {Format("{0:#.00}", 0.5), ".50"},
        {Format("{0:#,##0}", 1234567), "1,234,567"},
        {Format("{0:0%}", 0.25), "25%"},
        {Format("{0:0.00;(0.00);zero}", -1.5), "(1.50)"},
        {Format("{0:0.00;(0.00);zero}", 0), "zero"},
        {Format("{0:'#'0}", 7), "#7"},
        {Format("{0:F2}", 2.675), "2.68"},
        {Format("{0:F2}", 1.005f), "1.01"},
        {Format("{0:F1}", 9.96), "10.0"},
        {Format("{0:F0}", 2.5), "3"},
        {Format("{0:F2}", 5), "5.00"},
        {Format("{0:F}", 1.0), "1.00"},
        {Format("{0:F2}", -0.001), "0.00"},
        {Format("{0:D2}", 7), "07"},
        {Format("{0:D3}", -7), "-007"},
        {Format("{0:N0}", 1234567.5), "1,234,568"},
        {Format("{0:N0}", -1234), "-1,234"},
        {Format("{0:N2}", 999.999), "1,000.00"},
        {Format("{0:P0}", 0.125), "13 %"},
        {Format("{0:X}", 255), "FF"},
        {Format("{0:x4}", 255), "00ff"},
        {Format("{0:X}", -1), "FFFFFFFF"},
        {Format("{0:E2}", 12345.0), "1.23E+004"},
        {Format("{0:G3}", 12345.0), "1.23E+04"},
        {Format("{0:G}", 0.1f), "0.1"},
        {Format("{0}", 0.29f), "0.29"},
        {Format("{0}", 1.0 / 3.0), "0.3333333333333333"},
        {Format("{0} {1}", true, false), "True False"},
        {Format("{0:0.00}", true), "True"},
        {Format("{0:F2}", "text"), "text"},
        {Format("{0}", std::string("owned")), "owned"},
        {Format("{0}", 'c'), "c"},
        {Format("{0}", std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {Format("{0}", std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
        {Format("{0:F2}", std::nan("")), "NaN"},
        {Format("{0}", -std::numeric_limits<double>::infinity()), "-Infinity"},
        {Format("{{{0}}}", 1), "{1}"},
        {Format("}}{{"), "}{"},
        {Format("[{0,5}]", 42), "[   42]"},
        {Format("[{0,-5}]", "ab"), "[ab   ]"},
        {Format("[{0,4:0.0}]", 1.25), "[ 1.3]"},
        {Format("[{0,3}]", "\xC3\xA9"), "[  \xC3\xA9]"},  // width counts characters, not bytes
        {Format("no items"), "no items"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(TextFormat, BadFormatsThrow) {
    // The loop passes a single argument, the double 1.5, so "{1}" points past the end of the
    // arguments. The other rows cover unbalanced braces, an empty or non-numeric index, a missing
    // width, a nested item, an unknown format letter and a precision that is too large.
    const char* bad[] = {"{1}",     "{0",  "{0:00", "{",       "}",     "a } b",
                         "{}",      "{x}", "{0,}",  "{0:{1}}", "{0:Q}", "{0:D}" /* D needs an integer */,
                         "{0:F100}"};
    for (const char* f : bad) EXPECT_THROW(Format(f, 1.5), FormatError) << f;
    // With no arguments at all an item still throws; it is not passed through as plain text.
    EXPECT_THROW(Format("{0}"), FormatError);
}

TEST(TextFormat, ObjectsWithToString) {
    // ToString calls Format itself, so the outer call must cope with another one running while it
    // fills in its item.
    struct Point {
        int x, y;
        std::string ToString() const { return Format("({0}, {1})", x, y); }
    };
    EXPECT_EQ(Format("at {0}", Point{1, -2}), "at (1, -2)");
}

TEST(TextToString, ShortestRoundTrip) {
    struct Case {
        double value;
        const char* want;
    };
    // The rows mark where the notation changes: 0.0001 and the 15-digit number stay plain, while
    // 1e-5 and 1e15 switch to an exponent of at least two digits.
    const Case doubles[] = {{0.29, "0.29"},
                            {1, "1"},
                            {-0.5, "-0.5"},
                            {0, "0"},
                            {-0.0, "-0"},
                            {100, "100"},
                            {1e20, "1E+20"},
                            {1.5e-7, "1.5E-07"},
                            {0.0001, "0.0001"},
                            {1e-5, "1E-05"},
                            {123456789012345.0, "123456789012345"},
                            {1e15, "1E+15"},
                            {0.1 + 0.2, "0.30000000000000004"}};
    for (const Case& c : doubles) {
        EXPECT_EQ(ToString(c.value), c.want);
        double back = 0;
        ASSERT_TRUE(TryParseDouble(ToString(c.value), back)) << c.want;
        // The comparison is exact, since a round trip may not lose a single bit. It cannot tell -0
        // from 0, because the two compare equal; only the text check above covers that sign.
        EXPECT_EQ(back, c.value);
    }
    // Takes in the ends of the float range: the largest value, the smallest normal one, 2^24,
    // after which floats start to skip whole numbers, and 1e-45f, the smallest subnormal.
    const float floats[] = {0.29f, 0.1f, 3.4028235e38f, 1.17549435e-38f, 16777216.0f, -2.5f, 1e-45f};
    for (float f : floats) {
        float back = 0;
        ASSERT_TRUE(TryParseFloat(ToString(f), back)) << ToString(f);
        EXPECT_EQ(back, f) << ToString(f);
    }
    EXPECT_EQ(ToString(0.29f), "0.29");  // not the double expansion of the float
    EXPECT_EQ(ToString(std::nanf("")), "NaN");
    EXPECT_EQ(ToString(true), "True");
    EXPECT_EQ(ToString(-12), "-12");
}

TEST(TextParse, IntegerTable) {
    // The value is 64 bits wide, and in rows that must fail it is not compared.
    struct Case {
        const char* text;
        bool ok;
        int64_t value;
    };
    // The limits are tested on both sides: 2147483647 fits and 2147483648 does not, -2147483648
    // fits and -2147483649 does not. White space is allowed around the number but not inside it,
    // and group separators, fractions and hex prefixes are refused.
    const Case cases[] = {
        {"42", true, 42},
        {"  -17\r\n", true, -17},
        {"\t+8 ", true, 8},
        {"007", true, 7},
        {"-0", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483648LL},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"1 2", false, 0},
        {"12a", false, 0},
        {"1.0", false, 0},
        {"1,000", false, 0},
        {"0x10", false, 0},
        {"--1", false, 0},
    };
    for (const Case& c : cases) {
        // No row expects -99, so a parser that writes a zero or a partial number before it fails
        // is caught.
        int32_t v = -99;
        EXPECT_EQ(TryParseInt(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -99) << c.text;  // untouched on failure
        if (c.ok) {
            EXPECT_EQ(ParseInt(c.text), c.value);
        } else {
            // ParseInt must throw for exactly those inputs where TryParseInt returns false.
            EXPECT_THROW(ParseInt(c.text), ParseError) << c.text;
        }
    }
    int64_t big = 0;
    EXPECT_TRUE(TryParseInt64(" -9223372036854775808 ", big));
    EXPECT_EQ(big, std::numeric_limits<int64_t>::min());
    // This is one more than the largest int64_t, so it must be refused and not wrap to the
    // minimum.
    EXPECT_FALSE(TryParseInt64("9223372036854775808", big));
    EXPECT_EQ(ParseInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
}

TEST(TextParse, FloatTable) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // The two ends of the range differ: 1e-50 is too small for a float and becomes 0 with success,
    // while 1e39 is above the float maximum of about 3.4e38 and fails. A digit is needed on at
    // least one side of the point, and an exponent needs digits too.
    const Case cases[] = {
        {"0.29", true, 0.29f}, {" -1.5 ", true, -1.5f}, {"+2", true, 2.0f},      {".5", true, 0.5f},
        {"5.", true, 5.0f},    {"1e3", true, 1000.0f},  {"2.5E-1", true, 0.25f}, {"1e-50", true, 0.0f},
        {"1e39", false, 0},    {"1,5", false, 0},       {"1.2.3", false, 0},     {"", false, 0},
        {".", false, 0},       {"e5", false, 0},        {"1e", false, 0},        {"0x1p3", false, 0},
        {"inf", false, 0},     {"1.5f", false, 0},
    };
    for (const Case& c : cases) {
        float v = -99.0f;
        EXPECT_EQ(TryParseFloat(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -99.0f) << c.text;
    }
    float v = 0;
    // These are the spellings that Format writes for such values; the short "inf" in the table is
    // refused.
    EXPECT_TRUE(TryParseFloat("-Infinity", v));
    EXPECT_EQ(v, -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(TryParseFloat("NaN", v));
    // NaN is not equal to itself, so EXPECT_EQ could not be used here.
    EXPECT_TRUE(std::isnan(v));
    double d = 0;
    EXPECT_TRUE(TryParseDouble("1e-310", d));  // subnormal, not an underflow
    EXPECT_GT(d, 0.0);
    EXPECT_THROW(ParseFloat("abc"), ParseError);
    EXPECT_DOUBLE_EQ(ParseDouble(" 0.125 "), 0.125);
}

TEST(TextStrings, SplitTrimReplace) {
    using V = std::vector<std::string>;
    // Adjacent and trailing separators produce empty parts, which a third argument of true drops.
    // Empty input therefore gives one empty part by default and no parts when they are dropped.
    EXPECT_EQ(Split("a,b,,c,", ','), (V{"a", "b", "", "c", ""}));
    EXPECT_EQ(Split("a,b,,c,", ',', true), (V{"a", "b", "c"}));
    EXPECT_EQ(Split("", ','), (V{""}));
    EXPECT_EQ(Split("", ',', true), V{});
    EXPECT_EQ(Split("1::2::", "::"), (V{"1", "2", ""}));
    // An empty separator matches nowhere, so the text comes back whole.
    EXPECT_EQ(Split("abc", ""), (V{"abc"}));
    EXPECT_EQ(SplitAny("a b\tc  d", " \t", true), (V{"a", "b", "c", "d"}));
    // "\r\n" counts as one separator; a split at "\n" alone would leave a '\r' at the end of "l1".
    EXPECT_EQ(SplitStrings("l1\r\nl2\nl3\r\n", {"\r\n", "\n"}), (V{"l1", "l2", "l3", ""}));

    EXPECT_EQ(Trim(" \t\r\n\v\fx y \n"), "x y");
    EXPECT_EQ(TrimStart("  x  "), "x  ");
    EXPECT_EQ(TrimEnd("  x  "), "  x");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim("--x-", "-"), "x");

    // Inserted text is not searched again, otherwise replacing "a" with "aa" would never end.
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceAll("a.b.c", ".", ""), "abc");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");

    EXPECT_TRUE(EqualsIgnoreCase("en-GB", "EN-gb"));
    EXPECT_FALSE(EqualsIgnoreCase("abc", "abd"));
    EXPECT_FALSE(EqualsIgnoreCase("\xC3\xA9", "\xC3\x89"));  // ASCII only
    EXPECT_EQ(ToLowerAscii("AbC-\xC3\x89"), "abc-\xC3\x89");
    EXPECT_EQ(ToUpperAscii("abc1"), "ABC1");
    EXPECT_TRUE(StartsWith("Level10", "Level"));
    EXPECT_TRUE(EndsWith("file.json", ".json"));
    EXPECT_TRUE(Contains("hello", "ll"));
    EXPECT_EQ(Join(", ", V{"a", "b", "c"}), "a, b, c");
    EXPECT_EQ(Join("-", {"x"}), "x");
    EXPECT_EQ(Join("-", V{}), "");
}

TEST(TextBase64, KnownVectorsAndRoundTrip) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
    // Inputs of one, two and three bytes cover the padding cases. "M" is 01001101: its first six
    // bits, 010011, are 19 or 'T', and the other two, filled up with zeros, are 010000, 16 or 'Q';
    // "==" completes the group of four.
    const Case cases[] = {{"", ""},       {"M", "TQ=="},          {"Ma", "TWE="},          {"Man", "TWFu"},
                          {"{}", "e30="}, {"foobar", "Zm9vYmFy"}, {"\xFF\xFE\xFD", "//79"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Base64Encode(std::string_view(c.plain)), c.encoded);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(Base64Decode(c.encoded, bytes)) << c.encoded;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.plain);
    }
    // Covers each byte value, including zero, which the C strings of the table cannot carry. 256
    // bytes are 85 groups of three and one byte over, so the encoded text ends in padding as well.
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    std::vector<uint8_t> back;
    ASSERT_TRUE(Base64Decode(Base64Encode(all), back));
    EXPECT_EQ(back, all);
}

TEST(TextBase64, RejectsBadInput) {
    // White space is not skipped, and the length must be a multiple of four. In "TWF=" the 'F'
    // stands for 000101, whose last two bits belong to no byte and must be zero; 'E', 000100,
    // meets that.
    const char* bad[] = {"TWF",  "TWFu\n",   "TW u",
                         "TWF*", "=WFu",     "TW=u",
                         "T===", "TWFu====", "TWF=TWFu" /* padding only at the end */,
                         "TWF=" /* unused bits set: "Ma" is TWE= */};
    for (const char* b : bad) {
        // Starts with content so that a decoder that clears or partly fills the output before
        // failing is noticed.
        std::vector<uint8_t> bytes = {1, 2};
        EXPECT_FALSE(Base64Decode(b, bytes)) << b;
        EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2})) << b;
    }
}

TEST(TextUtf8, AsciiBytesAndUnits) {
    EXPECT_EQ(AsciiBytes("caf\xC3\xA9"), "caf?");
    EXPECT_EQ(AsciiBytes("a\xF0\x9F\x98\x80z"), "a??z");  // U+1F600 is two UTF-16 units
    EXPECT_EQ(AsciiBytes("\xE2\x82\xAC"), "?");           // euro sign, one unit
    EXPECT_EQ(AsciiBytes("ok\x80!"), "ok?!");             // stray continuation byte
    // The replacement happens before the encoding, so the accented letter is sent as a single '?'
    // and not as two bytes.
    EXPECT_EQ(Base64Encode(AsciiBytes("{\"n\":\"\xC3\xA9\"}")),
              Base64Encode(std::string_view("{\"n\":\"?\"}")));
    // One unit each for 'a' and the accented letter and two for the emoji make four.
    EXPECT_EQ(Utf16Length("a\xC3\xA9\xF0\x9F\x98\x80"), 4u);

    EXPECT_EQ(DecodeUtf8("\xE2\x82"), U"\uFFFD");                  // truncated sequence: one replacement
    // After 0xED a valid second byte ends at 0x9F, so 0xA0 does not continue the sequence and each
    // of the three bytes is replaced by itself. The truncated euro sign above is a valid beginning
    // and counts as one error.
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // encoded surrogate
    // The last three bytes encode U+FFFD itself, which is valid text, so finding that character in
    // decoded output does not prove the input was broken.
    EXPECT_TRUE(IsValidUtf8("caf\xC3\xA9 \xEF\xBF\xBD"));
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));  // overlong
    std::string s;
    // The four code points need one, two, three and four bytes, one for each length of UTF-8
    // sequence.
    for (char32_t cp : {U'A', U'\u00E9', U'\u20AC', U'\U0001F600'}) AppendUtf8(s, cp);
    EXPECT_EQ(s, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(DecodeUtf8(s), U"A\u00E9\u20AC\U0001F600");
}

}  // namespace
}  // namespace engine::text

// Upper and lower case depend on the culture passed along with the text, where an empty name
// selects no particular language. This test stands outside the engine::text namespace, so it
// spells out the function names in full.
TEST(TextCase, CultureAwareMappingIncludingTurkish) {
    struct Case {
        const char* in;
        const char* culture;
        const char* upper;
        const char* lower;
    };
    // The German sharp s becomes "SS", so mapping character by character is not enough. Its
    // literal is cut before the 'e' because 'e' is a hex digit and would be read as part of the
    // \x9F escape. In the last row even the plain letters stay as they are: one invalid byte
    // leaves the whole string unmapped.
    const Case cases[] = {
        {"istanbul", "", "ISTANBUL", "istanbul"},
        {"istanbul", "tr-TR", "\xC4\xB0STANBUL", "istanbul"},  // dotted capital I
        {"IRMAK", "tr-TR", "IRMAK", "\xC4\xB1rmak"},           // dotless small i
        {"Stra\xC3\x9F"
         "e",
         "de-DE", "STRASSE",
         "stra\xC3\x9F"
         "e"},
        {"\xC3\xA9t\xC3\xA9", "fr-FR", "\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9"},
        {"\xFF bad", "", "\xFF bad", "\xFF bad"},  // invalid UTF-8 comes back as it was
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::text::ToUpper(c.in, c.culture), c.upper) << c.in << " " << c.culture;
        EXPECT_EQ(engine::text::ToLower(c.in, c.culture), c.lower) << c.in << " " << c.culture;
    }
}
