// The connectivity probe against the loopback server: failing, stalled below and above half its
// progress, recovering; and an offline run that leaves nothing running.
#include <gtest/gtest.h>

#include "kit/connectivity/internet_connection_checker.h"
#include "tests/kit/kit_fixture.h"
#include "tests/support/http_server.h"

namespace {

using kit::InternetConnectionChecker;
using testing_support::HttpRoute;
using testing_support::RunFramesUntil;

class ConnectivityTest : public kit_tests::KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override {
        server.Stop();
        KitTest::TearDown();
    }
    // The checker's first frame sends the first probe.
    InternetConnectionChecker* StartChecker(const std::string& url) {
        auto* go = engine::GameObject::Create("Checker");
        go->SetActive(false);
        auto* c = go->AddComponent<InternetConnectionChecker>();
        c->URL = url;
        go->SetActive(true);
        Frames(1);
        sentAt = engine::Time::realtimeSinceStartup();
        return c;
    }
    void SecondsAfterSend(float s) {
        Seconds(static_cast<double>(sentAt + s - engine::Time::realtimeSinceStartup()));
    }
    int Lines(bool value) const {
        return log.Count(value ? "Has internet connection = True" : "Has internet connection = False");
    }

    testing_support::HttpTestServer server;
    float sentAt = 0;
};

TEST_F(ConnectivityTest, FailingProbeClearsTheFlagAndARecoveredOneSetsItAgain) {
    server.Status("/probe", 503);
    auto* checker = StartChecker(server.Url("/probe"));
    EXPECT_TRUE(checker->HasInternet());  // until the first probe ends
    ASSERT_TRUE(RunFramesUntil([&] { return Lines(false) == 1; }));
    EXPECT_FALSE(checker->HasInternet());
    EXPECT_EQ(checker->currentProbe(), nullptr);

    // The next probe comes 5 seconds after the last one ended.
    server.Text("/probe", "<html>ok</html>");
    Seconds(4.9);
    EXPECT_EQ(server.Hits("/probe"), 1);
    ASSERT_TRUE(RunFramesUntil([&] { return Lines(true) == 1; }));
    EXPECT_TRUE(checker->HasInternet());
    EXPECT_EQ(server.Hits("/probe"), 2);
}

TEST_F(ConnectivityTest, StallBelowHalfGivesUpAtTenSecondsAndTheProbeIsReleasedWhenItEnds) {
    HttpRoute hang;
    hang.hang = true;
    server.Set("/probe", hang);
    auto* checker = StartChecker(server.Url("/probe"));
    ASSERT_TRUE(RunFramesUntil([&] { return server.Hits("/probe") == 1; }));
    SecondsAfterSend(9.9);
    EXPECT_EQ(Lines(false), 0);
    SecondsAfterSend(10.1);
    EXPECT_EQ(Lines(false), 1);
    EXPECT_FALSE(checker->HasInternet());
    EXPECT_EQ(checker->abandonedProbes(), 1u);

    // Left to finish by itself: once the connection drops it ends and is let go.
    server.Stop();
    ASSERT_TRUE(RunFramesUntil([&] { return checker->abandonedProbes() == 0; }));
    EXPECT_TRUE(RunFramesUntil([] { return engine::web::RunningTransfers() == 0; }));
}

TEST_F(ConnectivityTest, StallPastHalfIsWaitedForUntilTheFetchEnds) {
    HttpRoute slow;
    slow.body = "0123456789";
    slow.stallAfterBytes = 8;
    server.Set("/probe", slow);
    auto* checker = StartChecker(server.Url("/probe"));
    ASSERT_TRUE(RunFramesUntil(
        [&] { return checker->currentProbe() && checker->currentProbe()->progress() > 0.5f; }));
    SecondsAfterSend(20);
    EXPECT_EQ(Lines(false) + Lines(true), 0);
    EXPECT_NE(checker->currentProbe(), nullptr);
    EXPECT_EQ(checker->abandonedProbes(), 0u);

    server.Stop();  // the fetch ends, cut short
    ASSERT_TRUE(RunFramesUntil([&] { return Lines(false) == 1; }));
    EXPECT_EQ(checker->abandonedProbes(), 0u);
}

TEST_F(ConnectivityTest, OfflineRunKeepsNoRequestOpenAndTheAddressIsTheKitSetting) {
    engine::web::SetCannedOnly(true);  // nothing answers, as offline
    auto* checker = StartChecker("");
    ASSERT_NE(checker->currentProbe(), nullptr);
    EXPECT_EQ(checker->currentProbe()->url(), "https://www.wikipedia.org/");
    EXPECT_EQ(checker->URL, kit::KitSettings::Get().connectivityProbeUrl);
    Seconds(60);
    EXPECT_GE(Lines(false), 11);
    EXPECT_EQ(Lines(true), 0);
    EXPECT_EQ(checker->abandonedProbes(), 0u);
    EXPECT_EQ(engine::web::RunningTransfers(), 0);
    // Kept across loads: a scene change does not stop it.
    engine::SceneManager::Register("Other", -1, [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Other");
    int before = Lines(false);
    Seconds(6);
    EXPECT_GT(Lines(false), before);
}

}  // namespace
