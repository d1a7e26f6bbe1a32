// JSON values: what reading, writing and the record helpers rely on.
#include "engine/core/json.h"

#include <gtest/gtest.h>

using engine::Json;

TEST(Json, RoundTripKeepsMemberOrderAndNumberKinds) {
    const std::string text = R"({"z":1,"a":[true,null,-2,3000000000,0.5,"t\u00e9"],"m":{"k":{}},"e":[]})";
    Json j;
    std::string error;
    ASSERT_TRUE(Json::Parse(text, j, &error)) << error;
    EXPECT_EQ(j.dump(),
              "{\"z\":1,\"a\":[true,null,-2,3000000000,0.5,\"t\xC3\xA9\"],\"m\":{\"k\":{}},\"e\":[]}");
    // A container that sorted its keys would give "a" first, so "z" in front shows that insertion
    // order is kept.
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m", "e"}));
    const Json& a = j["a"];
    EXPECT_TRUE(a[0].is_boolean());
    EXPECT_TRUE(a[1].is_null());
    EXPECT_TRUE(a[2].is_number_integer() && !a[2].is_number_unsigned());
    // 3000000000 is above the 32-bit signed limit of 2147483647, so storing numbers as int would
    // lose it.
    EXPECT_TRUE(a[3].is_number_unsigned());
    EXPECT_TRUE(a[4].is_number_float() && !a[4].is_number_integer());
    EXPECT_EQ(a[3].get<uint64_t>(), 3000000000u);
    EXPECT_EQ(a[4].get<int>(), 0);  // numbers convert among themselves
    EXPECT_THROW((void)a[5].get<int>(), engine::JsonTypeError);
    EXPECT_EQ(j.dump(2),
              "{\n  \"z\": 1,\n  \"a\": [\n    true,\n    null,\n    -2,\n    3000000000,\n    0.5,\n"
              "    \"t\xC3\xA9\"\n  ],\n  \"m\": {\n    \"k\": {}\n  },\n  \"e\": []\n}");
    Json copy;
    ASSERT_TRUE(Json::Parse(j.dump(4), copy));
    EXPECT_EQ(copy, j);
}

TEST(Json, MissingMembersAndWrongTypesFallBack) {
    Json j = Json::object();
    j["n"] = 2.5f;
    j["s"] = "x";
    j["list"].push_back(1);  // null becomes an array
    // Reads go through a const reference, because operator[] on a mutable object adds the member
    // it is asked for, as the lines above do.
    const Json& c = j;
    EXPECT_TRUE(c["absent"].is_null());
    EXPECT_FALSE(j.contains("absent"));  // reading did not add it
    EXPECT_EQ(c.find("absent"), c.end());
    // 2.5 converts to int by truncation and gives 2; a string does not convert to a number, so the
    // next line gets its fallback.
    EXPECT_EQ(j.value("n", 0), 2);
    EXPECT_EQ(j.value("s", 7), 7);
    EXPECT_EQ(j.value("s", "d"), "x");
    EXPECT_FALSE(j.value("absent", false));
    EXPECT_EQ(j["list"].size(), 1u);
    EXPECT_THROW(j["s"].push_back(1), engine::JsonTypeError);
    // An array index past the end throws, unlike an absent object member, which reads as null.
    EXPECT_THROW((void)c["list"][3], std::out_of_range);
    Json bad;
    std::string error;
    EXPECT_FALSE(Json::Parse("{\"a\": ", bad, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(bad.is_null());
}
