/*
 * Keeps the board as lists of card values and turns a card's press, drag and release into a move.
 * A press stores the run from the card to the end of its list and the legal destinations, a drag
 * tracks the list under the pointer, and the release plays the move or has the table send the
 * cards back. A move pushes an undo record, changes the lists, reveals a covered card and tests
 * for a win. The lists change at once while the table flies the cards afterwards, so the model
 * runs ahead of the picture.
 */
#include "solitaire/compute.h"

#include <algorithm>
#include <cmath>

#include "solitaire/card.h"
#include "solitaire/play_screen.h"
#include "solitaire/session.h"
#include "solitaire/table.h"

namespace solitaire {

using D = SoliteGameData;

// ---- Rule -------------------------------------------------------------------------------

bool Rule::CheckInCollum(const Board& collums, int index, int collum) {
    // Lists run from the bottom card at index 0 to the top card at the back. A number above
    // kStockRecord names no board list, so this must come before the range test, which would
    // reject it.
    if (collum > kStockRecord) return true;
    if (collum < 0 || collum >= D::TOTAL_COLLUM) return false;
    const auto& list = collums[collum];
    const int n = static_cast<int>(list.size());
    if (index < 0 || index >= n) return false;
    if (n < 2 || index == n - 1) return true;
    // Each neighbouring pair up to the top must alternate colour and fall by one rank: red 9,
    // black 8, red 7 passes from index 0. On a foundation neighbours share a suit, so there only
    // the top card passes.
    for (int i = index; i < n - 1; ++i) {
        const int lower = list[i], upper = list[i + 1];
        if (Colour(lower) == Colour(upper) || Rank(lower) != Rank(upper) + 1) return false;
    }
    return true;
}

// Looks at one value only; a caller with a longer run has to rule out the foundations itself.
bool Rule::SingleCardFits(const Board& collums, int value, int des) {
    const auto& list = collums[des];
    if (IsFoundation(des)) {
        if (list.empty()) return IsAce(value);
        return Suit(list.back()) == Suit(value) && Rank(value) == Rank(list.back()) + 1;
    }
    if (list.empty()) return IsKing(value);
    return Colour(list.back()) != Colour(value) && Rank(list.back()) == Rank(value) + 1;
}

// The order of the result matters: a tap plays its first entry, so foundations win over columns.
// Entries are appended, so the caller clears the list first.
void Rule::CheckAllCollum(const Board& collums, int value, std::vector<int>& result, int collum,
                          const std::vector<int>& currentdrag) {
    for (int f = kFirstFoundation; f < D::TOTAL_COLLUM; ++f) {
        if (f == collum) continue;
        const auto& list = collums[f];
        // An ace needs no size test, as nothing ranks below it and it can only be a run of one.
        // Other cards reach a foundation singly, because a run alternates colours and a foundation
        // keeps to one suit.
        if (IsAce(value)) {
            if (list.empty()) result.push_back(f);
        } else if (currentdrag.size() == 1 && !list.empty() && Suit(list.back()) == Suit(value) &&
                   Rank(value) == Rank(list.back()) + 1) {
            result.push_back(f);
        }
    }
    for (int c = 0; c < kFirstFoundation; ++c) {
        if (c == collum) continue;
        const auto& list = collums[c];
        if (list.empty()) {
            if (IsKing(value)) result.push_back(c);
        } else if (Colour(list.back()) != Colour(value) && Rank(list.back()) == Rank(value) + 1) {
            result.push_back(c);
        }
    }
}

// Sideways, half a card plus the gap counts as over the list, so neighbouring zones overlap. A
// foundation's zone starts one card height below its anchor and is open upwards; a column's starts
// one card height above its anchor and is open downwards, which covers a fan of any length.
bool Rule::CheckPosition(engine::Vec3 position, engine::Vec2 des, bool isDes) {
    if (std::abs(position.x - des.x) > D::CARD_WIDTH / 2 + D::CARD_PADDING_WIDTH) return false;
    if (isDes) return position.y + D::CARD_HEIGHT > des.y;
    return position.y < des.y + D::CARD_HEIGHT;
}

// ---- Compute ----------------------------------------------------------------------------

void Compute::Awake() {
    m_Instance = this;
    for (auto& list : Collums) list.clear();
    InitPosition(static_cast<int>(D::eScreen::Portrait));
}

void Compute::OnDestroy() {
    // Cleared only while it still points here, so another Compute that has registered since stays
    // reachable.
    if (m_Instance.Get() == this) m_Instance = nullptr;
}

void Compute::Reset() {
    for (auto& list : Collums) list.clear();
    m_Result.clear();
    CurrentCardDarg.clear();
    m_Hint.clear();
    m_Undo.clear();
    CardFlip.fill(0);
    CurrentCollum = 0;
    isDrag = false;
    // Makes the next press on a card start the clock again.
    isFirstTouch = true;
}

void Compute::InitData(const std::vector<int>& cards) {
    // Column i takes i + 1 cards and hides i of them: column 3 gets four cards, three face down
    // and the last one open. The deal must reach to the end of the last column's slice.
    for (int i = 0; i < D::NUMBER_COLLUM; ++i) {
        const int s = SumNumber(i);
        Collums[i].assign(cards.begin() + s, cards.begin() + s + i + 1);
        CardFlip[i] = i;
    }
    UpdateAllCollum();
}

void Compute::ClearNumberCollums() {
    for (int c = 0; c < D::NUMBER_COLLUM; ++c) Collums[c].clear();
}

// The flip flag is fixed to false here; MoveTo builds its record itself because it may need true.
void Compute::AddUndo(int index, int collum, int collumdes, std::vector<int> values) {
    m_Undo.emplace_back(index, collum, collumdes, std::move(values), false);
}

void Compute::UpdateCollum(int c) {
    // An empty list leaves its old entry in place, so test the list before relying on
    // LastCardCollums.
    if (!Collums[c].empty()) LastCardCollums[c] = Collums[c].back();
}

void Compute::UpdateAllCollum() {
    for (int c = 0; c < D::TOTAL_COLLUM; ++c) UpdateCollum(c);
}

int Compute::CardsOnFoundations() const {
    size_t n = 0;
    for (int f = kFirstFoundation; f < D::TOTAL_COLLUM; ++f) n += Collums[f].size();
    return static_cast<int>(n);
}

engine::Vec3 Compute::GetPositionCollum(int c) const {
    engine::Vec2 p = c >= 0 && c < D::TOTAL_COLLUM ? PosCollums[c] : PositionOrigin;
    return {p.x, p.y, 0};
}

void Compute::ModePortrait() {
    const float W = D::SCREEN_WIDTH, H = D::SCREEN_HEIGHT, CW = D::CARD_WIDTH, PH = D::CARD_PADDING_HEIGHT;
    // Seven cards and eight equal gaps fill the width; SCREEN_WIDTH counts hundredths of a world
    // unit. If W were 1080 and a card 1.2 wide, the gap would be (10.8 - 8.4) / 8 = 0.3 and column
    // 0 would be centred at 0.3 - 5.4 + 0.6 = -4.5.
    D::CARD_PADDING_WIDTH = (W / 100 - 7 * CW) / 8;
    const float PW = D::CARD_PADDING_WIDTH;
    for (int i = 0; i < D::NUMBER_COLLUM; ++i)
        PosCollums[i] = {PW * (i + 1) + CW * i - W / 200 + CW / 2, H / 200 - 2.2f * PH};
    // Foundations reuse the x of the columns below them, so the columns must be placed first.
    for (int j = 0; j < D::DESTINATION; ++j)
        PosCollums[kFirstFoundation + j] = {PosCollums[j].x, H / 200 - PH};
    // The stock stands above the last column and the waste one card and gap to its left; in the
    // example above, at x = 4.5 and 3.0.
    PositionOrigin = {W / 200 - PW - CW / 2, H / 200 - PH};
    PositionDraw = {PositionOrigin.x - PW - CW, H / 200 - PH};
}

void Compute::ModeLancape() {
    D::CARD_PADDING_WIDTH = (D::SCREEN_WIDTH - 7 * D::CARD_WIDTH) / 8;
}

void Compute::InitPosition(int screen) {
    if (screen != 0)
        ModeLancape();
    else
        ModePortrait();
}

void Compute::HandleOnTouch(int collum, int index, int value, engine::Vec3 position) {
    // Comes before the run test, so a press on a card that cannot move starts the clock too.
    if (isFirstTouch) {
        if (PlayGameController* play = PlayScreen()) play->StartTimeCount();
        isFirstTouch = false;
    }
    if (isDrag) return;
    HideHints();
    m_Hint.clear();
    CountHint = 0;
    CardOriginPosition = position;
    // The list under the pointer starts as the card's own: a release without a drag frame then
    // counts as a tap on the card, not as a drop on column 0.
    CurrentCollum = collum;
    // Emptied before the run test, so a card that cannot move leaves no run and no destinations,
    // and its release just sends it back.
    m_Result.clear();
    CurrentCardDarg.clear();
    Table::Result.clear();
    if (!Rule::CheckInCollum(Collums, index, collum)) return;
    if (collum < D::TOTAL_COLLUM)
        CurrentCardDarg.assign(Collums[collum].begin() + index, Collums[collum].end());
    else
        CurrentCardDarg = {value};
    // While this list holds cards, Undo does nothing.
    Table::Result = CurrentCardDarg;
    // Destinations are worked out once, for the run's first card, which is the one that will touch
    // the target. The release only looks them up.
    Rule::CheckAllCollum(Collums, CurrentCardDarg.front(), m_Result, collum, CurrentCardDarg);
}

void Compute::HandleOnDrag(engine::Vec3 position, int collum, int index) {
    (void)index;
    isDrag = true;
    if (Table* table = Table::GetInstance()) table->DragCard(position);
    CurrentCollum = collum;
    // Foundation and column zones can overlap, so foundations 7 to 10 are tried first and win. If
    // no zone matches, the card's own list stays current.
    for (int l : {7, 8, 9, 10, 0, 1, 2, 3, 4, 5, 6}) {
        if (l == collum) continue;
        if (Rule::CheckPosition(position, PosCollums[l], IsFoundation(l))) {
            CurrentCollum = l;
            break;
        }
    }
}

void Compute::HandleEndDrag(int collum, int index, int value, engine::Vec3 position) {
    // Only the sideways distance counts: with a card 1.2 wide, a release 0.5 aside is a tap and
    // 0.7 is not. A legal list under the pointer goes first, so a short drag straight up to a
    // foundation is still a drop there.
    const bool tap = std::abs(position.x - CardOriginPosition.x) <= D::CARD_WIDTH / 2 && !m_Result.empty();
    const bool legal = std::find(m_Result.begin(), m_Result.end(), CurrentCollum) != m_Result.end();
    if (tap && !legal) {
        MoveTo(collum, index, value, m_Result.front());
    } else if (!legal) {
        m_Result.clear();
        UpdateAllCollum();
        CurrentCardDarg.clear();
        // The lists were not touched, so only the picture has to go back.
        if (Table* table = Table::GetInstance()) {
            engine::Vec3 back = collum < D::TOTAL_COLLUM
                                    ? GetPositionCollum(collum)
                                    : engine::Vec3{PositionDraw.x, PositionDraw.y, Compute::Dept};
            table->Handle_OnCardEndDrag(back, index, collum);
        }
    } else {
        MoveTo(collum, index, value, CurrentCollum);
        m_Hint.clear();
    }
    // Must be cleared on each path, since HandleOnTouch ignores presses while it is set.
    isDrag = false;
    CurrentCollum = 0;
}

void Compute::MoveTo(int collum, int index, int value, int destination) {
    Table* table = Table::GetInstance();
    const std::vector<int> values = CurrentCardDarg;
    if (values.empty()) return;
    const bool fromBoard = collum < D::TOTAL_COLLUM;
    // True when the card under the run is face down: with CardFlip 2, a run from index 2 uncovers
    // hidden card 1, while a run from index 3 leaves open card 2. Must be read before IsFlipCard
    // lowers the count.
    const bool flip = fromBoard && IsTableau(collum) && index > 0 && index - 1 < CardFlip[collum];
    // For a board card the index equals the source's length after the move, which UndoMatchesBoard
    // relies on. A waste card is in no board list, so its Card supplies the index.
    int undoIndex = index;
    if (!fromBoard && table && table->Cards[value]) undoIndex = table->Cards[value]->Index();
    m_Undo.emplace_back(undoIndex, fromBoard ? collum : kStockColumn, destination, values, flip);

    auto& dest = Collums[destination];
    // Taken before the insert, so it is the place where the first moved card lands.
    const int newIndex = static_cast<int>(dest.size());
    dest.insert(dest.end(), values.begin(), values.end());
    if (fromBoard) Collums[collum].resize(index);
    UpdateAllCollum();
    m_Result.clear();
    CurrentCardDarg.clear();
    const int reveal = IsFlipCard();
    if (table)
        table->MoveCardResultToCollum(GetPositionCollum(destination), destination, newIndex, reveal,
                                      fromBoard ? -1 : value);
    if (PlayGameController* play = PlayScreen()) play->AddMove();
    CheckWin();
}

int Compute::IsFlipCard() {
    // Column 0 is dealt face up, but a resumed deal may hide cards there too.
    for (int c = 0; c < D::NUMBER_COLLUM; ++c) {
        // A column with nothing face down has nothing to turn up, even when it is empty.
        if (CardFlip[c] < 1 || GetLenghtCollum(c) > CardFlip[c]) continue;
        // All open cards of this column are gone: length 3 with CardFlip 3 turns up index 2 and
        // leaves 2 hidden. One call turns at most one card, which is enough as a move shortens one
        // column.
        CardFlip[c] -= 1;
        // Reached only right after a count drops, so the offer comes with the last hidden card and
        // not on each later move.
        if (std::all_of(CardFlip.begin(), CardFlip.end(), [](int f) { return f == 0; })) {
            if (PlayGameController* play = PlayScreen()) play->ShowAutoWin();
            if (Table* table = Table::GetInstance()) table->BlockClick();
        }
        return Collums[c].empty() ? -1 : Collums[c].back();
    }
    return -1;
}

void Compute::CheckWin() {
    // Foundations accept only the next rank of their suit, so the count alone proves the game
    // finished.
    if (CardsOnFoundations() != D::NUMBER_CARD) return;
    if (PlayGameController* play = PlayScreen()) play->ShowWin();
    if (Table* table = Table::GetInstance()) table->BlockAllCard();
}

namespace {

// The size test must come first, or the start of the comparison would lie before the list.
bool EndsWith(const std::vector<int>& list, const std::vector<int>& tail) {
    return tail.size() <= list.size() && std::equal(tail.begin(), tail.end(), list.end() - tail.size());
}

}  // namespace

// Collum tells three kinds of record apart: a board list, kStockColumn for a waste card played to
// the board, and kStockRecord for a draw or turnover. Undo shrinks lists without further tests, so
// it depends on this check.
bool Compute::UndoMatchesBoard(const SoluteUndo& u) const {
    Table* table = Table::GetInstance();
    DrawCard* stock = table ? table->m_CardDraw.Get() : nullptr;
    if (u.ListCard.empty()) return false;
    if (u.Collum < D::TOTAL_COLLUM) {
        if (u.CollumDes < 0 || u.CollumDes >= D::TOTAL_COLLUM || u.CollumDes == u.Collum) return false;
        // A run taken from index 4 left four cards behind, so the source must have length 4 again.
        return u.Index == GetLenghtCollum(u.Collum) && EndsWith(Collums[u.CollumDes], u.ListCard);
    }
    if (u.Collum == kStockColumn) {
        return u.ListCard.size() == 1 && u.CollumDes >= 0 && u.CollumDes < D::TOTAL_COLLUM &&
               EndsWith(Collums[u.CollumDes], u.ListCard);
    }
    if (u.Collum != kStockRecord || u.CollumDes != kStockRecord || !stock) return false;
    if (u.Index == kTurnoverIndex) return stock->ListCardDrawed.empty();
    return EndsWith(stock->ListCardDrawed, u.ListCard);
}

void Compute::Undo() {
    // While a move's cards fly, its landing is still to come: the undo waits for it.
    if (m_Undo.empty() || !Table::Result.empty()) return;
    const SoluteUndo u = m_Undo.back();
    m_Undo.pop_back();
    if (!UndoMatchesBoard(u)) {
        engine::Log::Warning("Undo record does not match the board; dropped", this);
        return;
    }
    if (PlayGameController* play = PlayScreen()) play->AddMove();
    HideHints();
    // A waste card is not put back here; its list belongs to the stock object.
    if (u.Collum < D::TOTAL_COLLUM) {
        auto& source = Collums[u.Collum];
        source.insert(source.end(), u.ListCard.begin(), u.ListCard.end());
    }
    // A draw or turnover changed no board list, so there is nothing to cut.
    if (u.CollumDes != kStockRecord) {
        auto& dest = Collums[u.CollumDes];
        dest.resize(dest.size() - u.ListCard.size());
        m_Result.clear();
        CurrentCardDarg.clear();
        UpdateAllCollum();
    }
    int card = -1;
    Table* table = Table::GetInstance();
    // Hides the revealed card again if it lies right under the returned run: Index 3 with CardFlip
    // 2 gives 1, so card 2 turns down and the count is 3 again. IsTableau goes first because
    // CardFlip covers only the columns.
    if (IsTableau(u.Collum) && u.IsFlip && u.Index - CardFlip[u.Collum] == 1) {
        card = Collums[u.Collum][CardFlip[u.Collum]];
        CardFlip[u.Collum] += 1;
        if (table) table->FlipDown(card);
    }
    if (table) table->UndoMove(u, card);
}

}  // namespace solitaire
