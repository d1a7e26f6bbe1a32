// The solitaire's tests run the real registrations on a fresh engine per test: "OneSceneOnly" is
// loaded (with a stored deal when a test gives one), and boards are written as card names.
#pragma once

#include <string>
#include <vector>

#include "solitaire/card.h"
#include "solitaire/compute.h"
#include "solitaire/draw_card.h"
#include "solitaire/menus.h"
#include "solitaire/play_screen.h"
#include "solitaire/saved_game.h"
#include "solitaire/table.h"
#include "tests/support/engine_fixture.h"

namespace solitaire_tests {

// "AS", "10H", "KD": rank A 2-10 J Q K, suit S C (one colour) H D (the other).
int C(const std::string& name);
std::vector<int> Cards(const std::vector<std::string>& names);
// Ace up to `top` of one suit ('S', 'C', 'H' or 'D'), bottom first.
std::vector<int> SuitUpTo(char suit, const std::string& top);

// A literal board: the lists bottom first, the face-down counts, stock and waste. Cards the test
// leaves out go on top of the stock (filler -1) or face down under column `filler`.
struct BoardArt {
    solitaire::Board lists;
    std::array<int, 7> down{};
    std::vector<int> stock;
    std::vector<int> waste;
    std::vector<solitaire::SoluteUndo> undo;
    int filler = -1;
    int level = -1;
    int time = 0;
    int moves = 0;
    solitaire::DealData Deal() const;
    std::string Text() const { return solitaire::WriteDeal(Deal()); }
};

class SolitaireTest : public testing_support::EngineTest {
  protected:
    void SetUp() override;

    // Loads the scene (the stored deal, if any, resumes) and lets the loading overlay pass.
    void LoadScene(int frames = 2);
    // Stores the deal, then loads the scene.
    void Resume(const BoardArt& art, int frames = 2);
    // The play screen on show with the board as it is.
    void ShowPlay();

    solitaire::Compute& board() const { return *solitaire::Compute::GetInstance(); }
    solitaire::Table& table() const { return *solitaire::Table::GetInstance(); }
    solitaire::DrawCard& stock() const { return *table().m_CardDraw; }
    solitaire::SoluteSceneManager& manager() const { return *solitaire::SoluteSceneManager::instance; }
    solitaire::PlayGameController& play() const { return *manager().PlayGameController_; }
    solitaire::Card& card(int v) const { return *table().Cards[v]; }

    // A tap on a card (press and release with no drag frame), then the flight.
    void TapCard(int v, double seconds = 0.3);
    // A drag of a card to a world point and its release there, then the flight.
    void DragCard(int v, engine::Vec3 to, double seconds = 0.3);
    void TapStock(double seconds = 0.5);
    // Presses a button of the scene's canvas by its path below "Solitaire/".
    void Click(const std::string& path);
    int CountPlays(const std::string& clip) const;
};

}  // namespace solitaire_tests
