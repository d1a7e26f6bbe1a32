/*
 * Checks the text table: lookup by id, filling of numbered placeholders, and alerts found by the
 * number of their kind. A lookup that finds nothing still returns something showable and leaves a
 * log entry, so the tests check the result and the log together. The last test reads the real
 * table instead of the fixture's.
 */
#include "main_game/data/localization.h"

#include "tests/main_game/lumora_fixture.h"

using Lumora::Data::AlertTypes;
using Lumora::Data::Localization;
using lumora_testing::LumoraTest;

namespace {

class LocalizationTest : public LumoraTest {
  protected:
    void SetUp() override {
        LumoraTest::SetUp();
        auto loc = std::make_shared<Localization>();
        loc->textData = {{"Game_Progress", "{0}/{1}"},
                         {"Empty", ""},
                         {"Hello", "Hello"},
                         {"Hello", "second"},
                         {"Bad", "{2}"}};
        loc->alertData = {{"3", "No internet", "Try again later", {"OK"}}};
        Localization::SetInstance(loc);
    }
};

}  // namespace

TEST_F(LocalizationTest, TextsFallBackToTheirId) {
    EXPECT_EQ(Localization::GetString("Hello"), "Hello");  // the first entry wins
    EXPECT_EQ(Localization::GetString("hello"), "hello");  // case-sensitive
    EXPECT_EQ(log.Count("No text for id: hello"), 1);
    // An entry with an empty text counts as missing, so the id is shown and logged.
    EXPECT_EQ(Localization::GetString("Empty"), "Empty");
    EXPECT_EQ(log.Count("No text for id: Empty"), 1);
}

TEST_F(LocalizationTest, FormattedTexts) {
    EXPECT_EQ(Localization::GetStringFormatted("Game_Progress", {"3", "12"}), "3/12");
    // A placeholder without its parameter is logged and the text shown as it is.
    EXPECT_EQ(Localization::GetStringFormatted("Bad", {"x"}), "{2}");
    // One parameter fills only {0}, so {2} has nothing to take.
    EXPECT_TRUE(log.Contains("Bad text format"));
}

TEST_F(LocalizationTest, AlertsByKindNumber) {
    // Alerts are stored under the decimal text of their number, so kind 3 finds the entry "3".
    const auto* alert = Localization::GetAlert(static_cast<AlertTypes>(3));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->header, "No internet");
    EXPECT_EQ(alert->buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(Localization::GetAlert(static_cast<AlertTypes>(4)), nullptr);
    EXPECT_TRUE(log.Contains("No alert for id: 4"));
}

TEST_F(LumoraTest, ShippedTextTableLoads) {
    ASSERT_NE(Localization::Instance(), nullptr) << log.Dump();
    // A missing text comes back as its own id, so a result that differs from the id proves that
    // the table has an entry.
    EXPECT_NE(Localization::GetString(Lumora::Data::TextIds::Game_Progress),
              Lumora::Data::TextIds::Game_Progress);
    EXPECT_NE(Localization::GetString(Lumora::Data::TextIds::Game_CurrenLevel),
              Lumora::Data::TextIds::Game_CurrenLevel);
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}
