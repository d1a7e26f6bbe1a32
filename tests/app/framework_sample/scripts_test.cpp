// Checks what the headless runner's framework-sample scripts left behind: their log file and
// state dump (paths in GAMES_SAMPLE_LOG and GAMES_SAMPLE_DUMP, the script in GAMES_SAMPLE_SCRIPT).
// CTest runs the scripts first; without those variables these tests are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace {

struct Line {
    long frame = 0;
    std::string level;
    std::string text;
};

class SampleScript : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* logPath = std::getenv("GAMES_SAMPLE_LOG");
        const char* dumpPath = std::getenv("GAMES_SAMPLE_DUMP");
        const char* script = std::getenv("GAMES_SAMPLE_SCRIPT");
        if (!logPath || !dumpPath || !script) GTEST_SKIP() << "run by CTest after the sample scripts";
        scriptName = script;
        std::ifstream in(logPath);
        ASSERT_TRUE(in) << logPath;
        std::string row;
        while (std::getline(in, row)) {
            std::istringstream cells(row);
            Line l;
            std::string frame;
            std::getline(cells, frame, '\t');
            std::getline(cells, l.level, '\t');
            std::getline(cells, l.text, '\t');
            l.frame = std::stol(frame);
            lines.push_back(l);
        }
        std::ifstream d(dumpPath);
        ASSERT_TRUE(d) << dumpPath;
        std::string text((std::istreambuf_iterator<char>(d)), std::istreambuf_iterator<char>());
        std::string error;
        ASSERT_TRUE(engine::Json::Parse(text, dump, &error)) << error;
    }

    // The index of the first line at or after `from` starting with `prefix`; -1 when none.
    int Find(const std::string& prefix, int from = 0) const {
        for (size_t i = static_cast<size_t>(std::max(from, 0)); i < lines.size(); ++i)
            if (lines[i].text.rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const Line& l : lines) n += l.text.rfind(prefix, 0) == 0;
        return n;
    }
    // Expects the prefixes in this order; returns the index of the last.
    int InOrder(std::initializer_list<std::string> prefixes, int from = 0) const {
        int at = from;
        for (const std::string& p : prefixes) {
            int found = Find(p, at);
            EXPECT_GE(found, 0) << "missing, in order: " << p;
            if (found < 0) return -1;
            at = found + 1;
        }
        return at - 1;
    }
    // An object of the active scene by path.
    const engine::Json* Object(const std::string& path) const {
        for (const auto& scene : dump["scenes"])
            for (const auto& o : scene["objects"])
                if (o["path"] == path) return &o;
        return nullptr;
    }
    std::string Text(const std::string& path) const {
        if (const engine::Json* o = Object(path))
            for (const auto& c : (*o)["components"])
                if (c["fields"].contains("text")) return c["fields"]["text"].get<std::string>();
        return "<none>";
    }
    bool Active(const std::string& path) const {
        const engine::Json* o = Object(path);
        return o && (*o)["activeSelf"].get<bool>();
    }
    void ExpectNoProblems(const char* endScene = "FrameworkSample") const {
        for (const Line& l : lines) EXPECT_EQ(l.level, "Info") << l.frame << ": " << l.text;
        EXPECT_EQ(dump["activeScene"], endScene);
    }

    std::string scriptName;
    std::vector<Line> lines;
    engine::Json dump;
};

TEST_F(SampleScript, PlayContinueRateAndInterstitialUnderBothCaps) {
    if (scriptName != "sample_play") GTEST_SKIP();
    ExpectNoProblems();
    // Continued once, after the video's payout at the end of its frame.
    int video =
        InOrder({"script: tap to start", "FrameworkSample: state Play", "FrameworkSample: state GameOver",
                 "script: continue with a rewarded video", "Analytics: VideoRW Video="});
    int continued = InOrder({"Continue", "FrameworkSample: play continued"}, video);
    EXPECT_EQ(Count("Continue"), 1);
    ASSERT_GE(continued, 0);
    EXPECT_GE(lines[static_cast<size_t>(continued)].frame - lines[static_cast<size_t>(video)].frame, 15 * 60);
    // Lost again: confirmed at once, the popup asked; the star pick closes it and places an
    // interstitial, the ad manager's first pass: the mediator's first call only stamps its clock.
    int rated = InOrder(
        {"script: hold to lose again", "FrameworkSample: rate popup asked",
         "FrameworkSample: game over confirmed at score 3", "script: four stars",
         "AdsManager : interstitial opportunity passed on", "FrameworkSample: after the rate opportunity"},
        continued);
    EXPECT_EQ(Find("FrameworkSample: game over confirmed", continued),
              Find("FrameworkSample: game over confirmed", 0));  // the first loss was not confirmed
    // The next play's game over comes once both gaps have passed: the mediator shows one.
    int shown =
        InOrder({"script: lose after both caps allow", "AdsManager : interstitial opportunity passed on",
                 "Analytics: Internstital ShowInterstitial="},
                rated);
    EXPECT_EQ(Count("AdsManager : interstitial opportunity passed on"), 2);
    EXPECT_EQ(Count("Analytics: Internstital ShowInterstitial="), 1);
    ASSERT_GE(shown, 0);
    EXPECT_EQ(lines[static_cast<size_t>(shown)].frame, lines[static_cast<size_t>(shown - 1)].frame);

    EXPECT_EQ(Text("SampleCanvas/Hud/Best"), "3");
    EXPECT_FALSE(Active("SampleCanvas/RatePopup/Panel"));
    EXPECT_TRUE(Active("SampleCanvas/Hud/GameOver"));
}

TEST_F(SampleScript, CountdownRunsOutAndTheConfirmationAsksToRate) {
    if (scriptName != "sample_countdown") GTEST_SKIP();
    ExpectNoProblems();
    int over = InOrder({"script: hold to lose", "FrameworkSample: state GameOver"});
    int confirmed = InOrder(
        {"FrameworkSample: rate popup asked", "FrameworkSample: game over confirmed at score 2"}, over);
    ASSERT_GE(confirmed, 0);
    const long waited = lines[static_cast<size_t>(confirmed)].frame - lines[static_cast<size_t>(over)].frame;
    EXPECT_EQ(waited, 300);  // five seconds of frames
    EXPECT_EQ(Count("Continue"), 0);
    EXPECT_TRUE(Active("SampleCanvas/RatePopup/Panel"));
    EXPECT_FALSE(Active("SampleCanvas/ContinueView/Panel"));
    EXPECT_EQ(Text("SampleCanvas/Hud/Best"), "2");
}

TEST_F(SampleScript, WindowPlaysWithTheMouseAndGoesBackToTheHub) {
    if (scriptName != "sample_window") GTEST_SKIP();
    ExpectNoProblems("MainMenu");
    InOrder(
        {"FrameworkSample: state Cover", "FrameworkSample: state Play", "FrameworkSample: state GameOver"});
}

}  // namespace
