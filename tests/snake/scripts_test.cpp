// Checks what the snake's runner scripts left behind: their log file and state dump (paths in
// GAMES_SNAKE_LOG and GAMES_SNAKE_DUMP, the script in GAMES_SNAKE_SCRIPT). CTest runs the scripts
// first; without those variables these tests are skipped.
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

class SnakeScript : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* logPath = std::getenv("GAMES_SNAKE_LOG");
        const char* dumpPath = std::getenv("GAMES_SNAKE_DUMP");
        const char* script = std::getenv("GAMES_SNAKE_SCRIPT");
        if (!logPath || !dumpPath || !script) GTEST_SKIP() << "run by CTest after the snake's scripts";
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

    int Find(const std::string& text, int from = 0) const {
        for (size_t i = static_cast<size_t>(std::max(from, 0)); i < lines.size(); ++i)
            if (lines[i].text == text) return static_cast<int>(i);
        return -1;
    }
    int Count(const std::string& text) const {
        int n = 0;
        for (const Line& l : lines) n += l.text == text;
        return n;
    }
    // Objects of the dump active in the hierarchy, by path.
    std::vector<const engine::Json*> Active(const std::string& path) const {
        std::vector<const engine::Json*> found;
        for (const auto& scene : dump["scenes"])
            for (const auto& o : scene["objects"])
                if (o["path"] == path && o["activeInHierarchy"].get<bool>()) found.push_back(&o);
        return found;
    }
    std::string Text(const std::string& path) const {
        for (const engine::Json* o : Active(path))
            for (const auto& c : (*o)["components"])
                if (c["fields"].contains("text")) return c["fields"]["text"].get<std::string>();
        return "<none>";
    }
    float Y(const engine::Json& o) const { return (o["position"][1]).get<float>(); }
    void ExpectNoProblems() const {
        for (const Line& l : lines) EXPECT_EQ(l.level, "Info") << l.frame << ": " << l.text;
        EXPECT_EQ(dump["activeScene"], "scene_Beadcoil");
    }

    std::string scriptName;
    std::vector<Line> lines;
    engine::Json dump;
};

TEST_F(SnakeScript, ContinuesAfterTheRewardedVideoAndScoresOn) {
    if (scriptName != "continue_by_video") GTEST_SKIP();
    ExpectNoProblems();
    const int asked = Find("script: continue with a rewarded video");
    ASSERT_GE(asked, 0);
    const int video = Find("Analytics: VideoRW Video=AdsPrimary", asked);
    const int resumed = Find("Continue", video);
    ASSERT_GE(video, 0);
    ASSERT_GE(resumed, 0);
    // The payout reaches the framework, which cancels the game over before the chain relaunches.
    ASSERT_LT(static_cast<size_t>(resumed) + 1, lines.size());
    EXPECT_EQ(lines[static_cast<size_t>(resumed) + 1].text, "OnContinue");
    EXPECT_EQ(lines[static_cast<size_t>(resumed) + 1].frame, lines[static_cast<size_t>(resumed)].frame);
    EXPECT_EQ(Count("OnContinue"), 1);
    // 21 points when the last ball was lost; the fresh chain climbs on, scoring.
    EXPECT_TRUE(!Active("SnakeCanvas/Hud/Play").empty());
    const int score = std::stoi(Text("SnakeCanvas/Hud/Play/Score"));
    EXPECT_GT(score, 21);
    EXPECT_EQ(Text("SnakeCanvas/Hud/Best"), std::to_string(score));
    EXPECT_GT(Active("Board/Balls/Ball").size(), 0u);
    EXPECT_EQ(Text("BallCounter"), std::to_string(Active("Board/Balls/Ball").size()));
}

TEST_F(SnakeScript, CountdownEndsStoresTheBestAndARestartOpensAFreshBoard) {
    if (scriptName != "countdown_restart") GTEST_SKIP();
    ExpectNoProblems();
    EXPECT_EQ(Count("Continue"), 0);
    EXPECT_EQ(Text("SnakeCanvas/Hud/Best"), "21");
    EXPECT_TRUE(!Active("SnakeCanvas/Hud/Cover").empty());
    // A fresh chain of five at the launch point, the camera back at its start, and only the
    // opening's first line laid: no block of the last play is left.
    const auto balls = Active("Board/Balls/Ball");
    EXPECT_EQ(balls.size(), 5u);
    for (const engine::Json* b : balls) EXPECT_EQ(Y(*b), 0.0f);
    ASSERT_EQ(Active("Main Camera").size(), 1u);
    EXPECT_EQ(Y(*Active("Main Camera")[0]), 5.0f);
    EXPECT_TRUE(Active("Board/Blocks/Block").empty());
    EXPECT_TRUE(Active("Board/Bars/Bar").empty());
    for (const engine::Json* item : Active("Board/BallItems/BallItem")) EXPECT_EQ(Y(*item), 15.6f);
}

TEST_F(SnakeScript, WindowPlaysWithTheMouseAndGoesBackToTheHub) {
    if (scriptName != "window_round_trip") GTEST_SKIP();
    for (const Line& l : lines) EXPECT_EQ(l.level, "Info") << l.frame << ": " << l.text;
    // Entered from the hub, back through the return screen, entered again: the dump is the
    // second visit's.
    const int back = Find("script: back to the hub");
    ASSERT_GE(back, 0);
    EXPECT_GE(Find("Analytics: Game PlaySnake=Click", back), 0);
    EXPECT_EQ(Count("Analytics: Game PlaySnake=Click"), 2);
    EXPECT_EQ(dump["activeScene"], "scene_Beadcoil");
    EXPECT_TRUE(!Active("SnakeCanvas/Hud/Play").empty());
}

}  // namespace
