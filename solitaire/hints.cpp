// The hint search, the hints shown as card flights one after another, and the lose test.
#include <set>

#include "solitaire/card.h"
#include "solitaire/compute.h"
#include "solitaire/play_screen.h"
#include "solitaire/session.h"
#include "solitaire/table.h"

namespace solitaire {

using D = SoliteGameData;

// The flag falls first, so a hint flight that lands later finds it false in ShowAllHint and starts
// no further hint. Buttons and clicks are left as they are for the caller to set.
void Compute::HideHints() {
    hintsPlaying_ = false;
    Table* table = Table::GetInstance();
    if (!table) return;
    for (const Hint& h : m_Hint)
        for (int v : h.ListCard)
            if (table->Cards[v]) table->Cards[v]->HideHint();
    if (table->m_CardDraw) table->m_CardDraw->TurnOffShowHint();
}

void Compute::HandleCheckHint() {
    // A move's cards still flying: no hint over them (their landing must come).
    if (!Table::Result.empty()) {
        if (PlayGameController* play = PlayScreen()) play->ActiveHintButton(true);
        return;
    }
    // Must come before the clear, because HideHints walks m_Hint to find the cards to reset.
    HideHints();
    m_Hint.clear();
    CountHint = 0;
    for (int c = 0; c < D::NUMBER_COLLUM; ++c) {
        const int len = GetLenghtCollum(c);
        const float z = -static_cast<float>(len);
        // CardFlip[c] is the index of the column's first face-up card, so face-down cards are
        // never offered.
        for (int k = CardFlip[c]; k < len; ++k) {
            if (!Rule::CheckInCollum(Collums, k, c)) continue;
            const int v = Collums[c][k];
            Hint hint;
            auto add = [&](int des, engine::Vec3 pos) {
                hint.ListDes.push_back(des);
                hint.ListPos.push_back(pos);
            };
            for (int f = kFirstFoundation; f < D::TOTAL_COLLUM; ++f) {
                const auto& list = Collums[f];
                // An ace may go to any empty foundation. Another card must be the last of its
                // column, of the same suit and one rank up: card 6 (rank 1, suit 2) fits on card 2
                // (rank 0, suit 2).
                const bool fits = IsAce(v) ? list.empty()
                                           : k == len - 1 && !list.empty() && Suit(list.back()) == Suit(v) &&
                                                 Rank(v) == Rank(list.back()) + 1;
                if (fits) add(f, {PosCollums[f].x, PosCollums[f].y, z});
            }
            // Onto another column only when the move empties this one or turns up a card.
            const bool uncovers = k == 0 || k - 1 < CardFlip[c];
            for (int c2 = 0; c2 < D::NUMBER_COLLUM; ++c2) {
                if (c2 == c) continue;
                const auto& list = Collums[c2];
                if (list.empty()) {
                    // A king already at the bottom of its column (k == 0) is left out, since
                    // moving it would only swap one empty column for another.
                    if (IsKing(v) && k > 0) add(c2, {PosCollums[c2].x, PosCollums[c2].y, z});
                } else if (uncovers && Colour(list.back()) != Colour(v) && Rank(list.back()) == Rank(v) + 1) {
                    add(c2, {PosCollums[c2].x, PosCollums[c2].y - D::CARD_RATIO * list.size(), z});
                }
            }
            if (hint.ListDes.empty()) continue;
            hint.Index = k;
            hint.Collum = c;
            // The card takes everything lying on it along, so the hint holds the whole run from k
            // to the column's end.
            hint.ListCard.assign(Collums[c].begin() + k, Collums[c].end());
            m_Hint.push_back(std::move(hint));
        }
    }
    Table* table = Table::GetInstance();
    const int top = table && table->m_CardDraw ? table->m_CardDraw->GetLastCardDrawed() : -1;
    if (top >= 0) {
        Hint hint;
        for (int des = 0; des < D::TOTAL_COLLUM; ++des) {
            if (!Rule::SingleCardFits(Collums, top, des)) continue;
            const float z = -static_cast<float>(GetLenghtCollum(des));
            const float y = IsTableau(des) && !Collums[des].empty()
                                ? PosCollums[des].y - D::CARD_RATIO * Collums[des].size()
                                : PosCollums[des].y;
            hint.ListDes.push_back(des);
            hint.ListPos.push_back({PosCollums[des].x, y, z});
        }
        // Foundations first, as for the board's cards.
        if (!hint.ListDes.empty()) {
            hint.ListCard = {top};
            m_Hint.push_back(std::move(hint));
        }
    }
    HandleShowHint();
}

// With no hint found, the draw pile is hinted and the lose test runs. Clicks come back only if the
// game is not lost, so EnableClick does not undo BlockAllCard.
void Compute::HandleShowHint() {
    Table* table = Table::GetInstance();
    PlayGameController* play = PlayScreen();
    if (m_Hint.empty()) {
        if (table && table->m_CardDraw) table->m_CardDraw->ShowHintDraw();
        const bool lost = CheckLose();
        if (lost) {
            if (play) play->ShowLose();
            if (table) table->BlockAllCard();
        }
        if (play) play->ActiveHintButton(true);
        if (table && !lost) table->EnableClick();
        return;
    }
    hintsPlaying_ = true;
    ShowAllHint(0);
}

void Compute::EndHints() {
    hintsPlaying_ = false;
    if (PlayGameController* play = PlayScreen()) play->ActiveHintButton(true);
    if (Table* table = Table::GetInstance()) table->EnableClick();
}

// Shows hint h, then calls itself with h + 1 when the last card of the run lands. Running past the
// end of m_Hint is the normal finish and goes through EndHints.
void Compute::ShowAllHint(size_t h) {
    Table* table = Table::GetInstance();
    // Hidden meanwhile (a new game): whoever hid them owns the buttons.
    if (!hintsPlaying_) return;
    if (!table || h >= m_Hint.size()) {
        EndHints();
        return;
    }
    table->BlockClick();
    sound::Hint(true);
    const Hint hint = m_Hint[h];
    // Only the first destination found is flown to, even when the hint lists several.
    const int des = hint.ListDes.front();
    std::vector<std::pair<engine::Ref<Card>, engine::Vec3>> home;
    for (size_t i = 0; i < hint.ListCard.size(); ++i) {
        Card* card = table->Cards[hint.ListCard[i]].Get();
        card->ShowHint();
        engine::Vec3 p = card->transform()->position();
        home.emplace_back(card, p);
        // The run is lifted in front of the board and keeps its own order: with DEPT 60 its cards
        // get z -50, -51, -52 and so on.
        card->transform()->SetPosition({p.x, p.y, (10 - D::DEPT) - static_cast<float>(i)});
    }
    for (size_t i = 0; i < hint.ListCard.size(); ++i) {
        engine::Vec3 to = hint.ListPos.front();
        // Face-down cards take half a step and face-up ones a full step. With 5 cards, 3 of them
        // face down, the first flying card lands 3 * 0.5 + 2 = 3.5 steps below the column's top.
        if (IsTableau(des)) {
            const int f = CardFlip[des], L = GetLenghtCollum(des);
            to.y = PosCollums[des].y -
                   (D::CARD_RATIO_HEIGHT * f + D::CARD_RATIO * (static_cast<int>(i) + L - f));
        }
        to.z = (10 - D::DEPT) - static_cast<float>(i);
        std::function<void()> done;
        // Only the last card carries the callback, so the whole run goes home together and the
        // next hint starts once. The list of home positions is captured by value because it must
        // outlive this call.
        if (i + 1 == hint.ListCard.size())
            done = [this, home, h] {
                for (const auto& [card, p] : home) {
                    if (!card) continue;
                    card->transform()->SetPosition(p);
                    card->HideHint();
                }
                ShowAllHint(h + 1);
            };
        Fly(table->Cards[hint.ListCard[i]].Get(), to, 0.7f, engine::Ease::OutQuad, std::move(done));
    }
}

// Relies on the caller having found no hint; here only the waste is tried against the piles. Cards
// left in the stock mean the game is not lost, and so does a missing table.
bool Compute::CheckLose() const {
    Table* table = Table::GetInstance();
    if (!table || !table->m_CardDraw) return false;
    const DrawCard& stock = *table->m_CardDraw;
    if (!stock.ListCardResult.empty()) return false;
    const auto& waste = stock.ListCardDrawed;
    const int n = static_cast<int>(waste.size());
    std::set<int> tried;
    // In three-card mode each third card is tried, plus the last two when the waste is not a
    // multiple of three. A waste of 7 gives 2, 5, then 6 and 5 again, and the set drops the
    // repeat.
    for (int i = 0; i < n; ++i) {
        if (D::MODEDRAW == D::eModeDraw::OneCard || i % 3 == 2) tried.insert(i);
    }
    if (D::MODEDRAW == D::eModeDraw::ThreeCard && n % 3 != 0) {
        if (n >= 1) tried.insert(n - 1);
        if (n >= 2) tried.insert(n - 2);
    }
    for (int i : tried)
        for (int des = 0; des < D::TOTAL_COLLUM; ++des)
            if (Rule::SingleCardFits(Collums, waste[i], des)) return false;
    return true;
}

}  // namespace solitaire
