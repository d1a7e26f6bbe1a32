/*
 * Turns boards written as card names into complete stored deals and drives the scene with them. A
 * name becomes a value of rank * 4 + suit, Deal() places the cards the test left out, and Resume
 * stores the text before loading the scene that reads it. The tap and drag helpers call the cards'
 * own pointer handlers and then run the engine so that the flights can end.
 */
#include "tests/solitaire/solitaire_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/scenes/scenes.h"
#include "engine/audio/audio.h"
#include "engine/ui/automation.h"
#include "shell/game_hooks.h"
#include "shell/main_all.h"
#include "shell/shell_config.h"

namespace solitaire_tests {

using namespace solitaire;

int C(const std::string& name) {
    const std::string rank = name.substr(0, name.size() - 1);
    const char suit = name.back();
    static const std::vector<std::string> ranks{"A", "2", "3",  "4", "5", "6", "7",
                                                "8", "9", "10", "J", "Q", "K"};
    const int r = static_cast<int>(std::find(ranks.begin(), ranks.end(), rank) - ranks.begin());
    // An unknown suit gives npos, which becomes -1 as an int; an unknown rank gives 13. The check
    // below catches both, though it only records the failure and does not stop the test.
    const int s = static_cast<int>(std::string("SCHD").find(suit));
    EXPECT_TRUE(r < 13 && s >= 0) << name;
    // For example, "10H" has rank index 9 and suit 2, so its value is 38.
    return r * 4 + s;
}

std::vector<int> Cards(const std::vector<std::string>& names) {
    std::vector<int> out;
    for (const auto& n : names) out.push_back(C(n));
    return out;
}

std::vector<int> SuitUpTo(char suit, const std::string& top) {
    std::vector<int> out;
    const int s = static_cast<int>(std::string("SCHD").find(suit));
    // The division recovers the rank: for 5H, 18 / 4 = 4, so the loop yields 2, 6, 10, 14 and 18.
    for (int r = 0; r <= C(top + suit) / 4; ++r) out.push_back(r * 4 + s);
    return out;
}

DealData BoardArt::Deal() const {
    DealData d;
    d.level = level;
    d.lists = lists;
    d.cardFlip = down;
    d.stock = stock;
    d.waste = waste;
    d.undo = undo;
    d.time = time;
    d.moves = moves;
    std::array<bool, 52> used{};
    auto mark = [&](const std::vector<int>& l) {
        // The values index a 52-entry array, so the lists may hold only cards from 0 to 51.
        for (int v : l) used[v] = true;
    };
    for (const auto& l : lists) mark(l);
    mark(stock);
    mark(waste);
    std::vector<int> rest;
    for (int v = 0; v < 52; ++v)
        if (!used[v]) rest.push_back(v);
    if (filler >= 0) {
        auto& col = d.lists[filler];
        // The fillers go underneath and the face-down count grows by their number, so the test's
        // own cards keep their facing: 1 down plus 40 fillers gives 41.
        col.insert(col.begin(), rest.begin(), rest.end());
        d.cardFlip[filler] += static_cast<int>(rest.size());
    } else {
        d.stock.insert(d.stock.end(), rest.begin(), rest.end());
    }
    for (int i = 0; i < 52; ++i) {
        d.cardValues[i] = i;
        d.collider[i] = true;
    }
    // Runs after the fillers are placed, because it reads the final counts. Foundation cards are
    // face up, column cards from index cardFlip[c] upwards.
    for (int c = 0; c < 11; ++c)
        for (size_t k = 0; k < d.lists[c].size(); ++k)
            d.faceUp[d.lists[c][k]] = c >= 7 || static_cast<int>(k) >= d.cardFlip[c];
    for (int v : d.waste) d.faceUp[v] = true;
    return d;
}

void SolitaireTest::SetUp() {
    EngineTest::SetUp();
    shell::MainAll::_indexGame = shell::MainAll::_SOLITE;
    shell::GameHooks::ClearAll();
    app::RegisterScenes();
    // A fixed seed makes the shuffles the same in each run.
    engine::Random::InitState(12);
    engine::Screen::SetSize(1080, 1920);
    SoliteGameData::MODEDRAW = SoliteGameData::eModeDraw::OneCard;
}

void SolitaireTest::LoadScene(int frames) {
    engine::SceneManager::LoadScene("OneSceneOnly");
    Frames(frames);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(Compute::GetInstance() && Table::GetInstance() && SoluteSceneManager::instance);
}

void SolitaireTest::Resume(const BoardArt& art, int frames) {
    engine::Prefs::SetString(SoluteSceneManager::DATA_GAME, art.Text());
    LoadScene(frames);
}

void SolitaireTest::ShowPlay() {
    Seconds(1.1);
    manager().HomeController->HideHome();
    play().ShowPlayGame();
}

void SolitaireTest::TapCard(int v, double seconds) {
    Card& c = card(v);
    c.OnPointerDownCollider();
    c.OnPointerUpCollider();
    Seconds(seconds);
}

void SolitaireTest::DragCard(int v, engine::Vec3 to, double seconds) {
    Card& c = card(v);
    c.OnPointerDownCollider();
    // The drag has to fall between press and release; without it the release would count as a tap.
    board().HandleOnDrag(to, c.Collum(), c.Index());
    c.OnPointerUpCollider();
    Seconds(seconds);
}

void SolitaireTest::TapStock(double seconds) {
    stock().OnPointerUpAsButtonCollider();
    Seconds(seconds);
}

void SolitaireTest::Click(const std::string& path) {
    ASSERT_TRUE(engine::ClickButtonByPath("Solitaire/" + path)) << path;
}

int SolitaireTest::CountPlays(const std::string& clip) const {
    int n = 0;
    for (const auto& p : engine::AudioSystem::Get().playLog())
        if (p.clip == clip) ++n;
    return n;
}

}  // namespace solitaire_tests
