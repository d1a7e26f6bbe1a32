// The shell's settings file and the identifiers it carries.
#include <gtest/gtest.h>

#include <regex>

#include "shell/ad_adapters.h"
#include "shell/shell_config.h"
#include "tests/shell/shell_fixture.h"

using shell::ShellConfig;
using shell_tests::ShellTest;

TEST_F(ShellTest, ShippedSettingsApplyToTheApp) {
    // The reload comes before the apply so that the application and Get() are compared on the same
    // load of the settings.
    ShellConfig::Reload();
    ShellConfig::ApplyToApplication();
    const ShellConfig& c = ShellConfig::Get();
    EXPECT_EQ(engine::Application::identifier(), c.packageIdentifier);
    EXPECT_EQ(engine::Application::version(), c.version);
    EXPECT_EQ(shell::DataGame::IDApp, c.primaryAppId);
    EXPECT_EQ(shell::DataGame::SecondaryRewardAndorid, c.secondaryRewardedId);
    // The identifiers have the forms the networks expect.
    const std::regex app(R"([a-z0-9]+-pub-\d{16}~\d{10})");
    // A unit differs from an app identifier only in its slash where the other has a tilde, so
    // swapping the two in the settings fails here. regex_match needs the whole string, so a stray
    // space fails as well.
    const std::regex unit(R"([a-z0-9]+-pub-\d{16}/\d{10})");
    const std::regex placement(R"(\d{15}_\d{15})");
    EXPECT_TRUE(std::regex_match(c.primaryAppId, app));
    for (const auto& id : {c.primaryBannerId, c.primaryInterstitialId, c.primaryRewardedId}) {
        EXPECT_TRUE(std::regex_match(id, unit)) << id;
    }
    EXPECT_TRUE(std::regex_match(c.secondaryInterstitialId, placement));
    EXPECT_TRUE(std::regex_match(c.secondaryRewardedId, placement));
    EXPECT_TRUE(std::regex_match(c.attributionToken, std::regex("[a-z0-9]{6}")));
    EXPECT_TRUE(shell::links::IsOpenable(c.feedUrl));
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

TEST_F(ShellTest, MissingSettingsFallBackToDefaults) {
    engine::Resources::SetAssetsRoot(dataDir());
    ShellConfig::Reload();
    EXPECT_TRUE(log.Contains("Shell settings not found"));
    EXPECT_EQ(ShellConfig::Get().developerPageId, "Quillfen");
    // Until this write the data directory holds no settings file, which gives the first reload its
    // "not found" path. The broken text at the same place sends the second one down the parse
    // path.
    engine::files::WriteAllTextAtomic(dataDir() + "/shell/ShellConfig.json", "{ not json");
    ShellConfig::Reload();
    EXPECT_TRUE(log.Contains("Shell settings are not valid"));
    // The assets root outlives the test, so it is put back and the shipped settings loaded again
    // for whatever runs next. The checks above are EXPECTs, which let this run even after one
    // fails.
    engine::Resources::SetAssetsRoot(engine::Resources::DefaultAssetsRoot());
    ShellConfig::Reload();
}

TEST_F(ShellTest, OneOutcomeWindowPerShownVideo) {
    shell::OutcomeWindow w;
    EXPECT_TRUE(w.Accept());
    EXPECT_TRUE(w.Accept());  // more reports in the same frame
    Frames(1);
    EXPECT_FALSE(w.Accept());  // a late report of the same video
    w.Open();                  // the next video
    EXPECT_TRUE(w.Accept());
}

TEST_F(ShellTest, OnlyWebAndStoreLinksAreOpened) {
    for (const char* ok :
         {"https://a.example/x", "http://a.example", "market://details?id=a", "itms-apps://x"}) {
        EXPECT_TRUE(shell::links::Open(ok)) << ok;
    }
    for (const char* bad :
         {"javascript:alert(1)", "file:///etc/passwd", "intent://x", "", "https://", "data:text/html,x"}) {
        EXPECT_FALSE(shell::links::Open(bad)) << bad;
    }
    // Counted after both loops: the four accepted links are there and the six refused ones added
    // nothing.
    EXPECT_EQ(engine::Application::openedUrls().size(), 4u);
}
