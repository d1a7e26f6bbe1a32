/*
 * Turns the deal on the table into one string and back. Table::SaveGame gathers cards, columns,
 * undo records, clock and piles into a DealData, and WriteDeal joins them into nine fields.
 * Table::LoadDeal goes the other way: ReadDeal parses and checks the whole text first, and the
 * board, play screen, cards and draw pile are overwritten after that, so a refused text leaves the
 * current table as it was. The separators nest, with '*' between fields, '-' between records and
 * '_' between numbers, so writer and reader have to change together.
 */
#include "solitaire/saved_game.h"

#include <algorithm>
#include <charconv>

#include "engine/core/json.h"
#include "engine/core/text.h"
#include "solitaire/card.h"
#include "solitaire/menus.h"
#include "solitaire/play_screen.h"
#include "solitaire/session.h"
#include "solitaire/table.h"

namespace solitaire {

using D = SoliteGameData;

namespace {

// An empty list gives an empty string, which ReadList takes back as an empty list; {3, 17, 40}
// with '_' gives "3_17_40".
std::string JoinInts(const std::vector<int>& values, char sep) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += sep;
        out += std::to_string(values[i]);
    }
    return out;
}

// A non-negative decimal integer that fits an int; nothing else (no sign, no space).
bool ReadCount(std::string_view text, int& out) {
    // Nine digits reach 999999999 at most, below the int limit of 2147483647, so the conversion
    // further down cannot overflow and its result needs no check.
    if (text.empty() || text.size() > 9) return false;
    for (char ch : text)
        if (ch < '0' || ch > '9') return false;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return true;
}

// Empty text is a valid empty column or pile. Repeated cards pass here; the tally at the end of
// ReadDeal catches them.
bool ReadList(std::string_view text, std::vector<int>& out) {
    out.clear();
    if (text.empty()) return true;
    for (const std::string& part : engine::text::Split(text, '_')) {
        int v = 0;
        if (!ReadCount(part, v) || v >= D::NUMBER_CARD) return false;
        out.push_back(v);
    }
    return true;
}

bool ReadNonNegative(const engine::Json& j, int& out) {
    if (!j.is_number_integer()) return false;
    const int64_t v = j.get<int64_t>();
    // The bound is checked before the value is narrowed to int. It is a loose one: ReadUndo
    // applies the tighter limits by kind, and kStockRecord and kTurnoverIndex must stay within 0
    // to 1000 to be readable at all.
    if (v < 0 || v > 1000) return false;
    out = static_cast<int>(v);
    return true;
}

// One undo record, with its kind's lists and values in range.
bool ReadUndo(std::string_view text, SoluteUndo& u) {
    engine::Json j;
    // Exactly five members, together with the five names looked up next, rules out extra or
    // misspelt ones.
    if (!engine::Json::Parse(text, j) || !j.is_object() || j.size() != 5) return false;
    for (const char* key : {"Index", "Collum", "CollumDes", "ListCard", "IsFlip"})
        if (!j.contains(key)) return false;
    if (!ReadNonNegative(j["Index"], u.Index) || !ReadNonNegative(j["Collum"], u.Collum) ||
        !ReadNonNegative(j["CollumDes"], u.CollumDes) || !j["IsFlip"].is_boolean() ||
        !j["ListCard"].is_array())
        return false;
    u.IsFlip = j["IsFlip"].get<bool>();
    u.ListCard.clear();
    for (const engine::Json& e : j["ListCard"]) {
        int v = 0;
        if (!ReadNonNegative(e, v)) return false;
        u.ListCard.push_back(v);
    }
    const size_t n = u.ListCard.size();
    auto cards = [&] {
        return std::all_of(u.ListCard.begin(), u.ListCard.end(), [](int v) { return v < D::NUMBER_CARD; });
    };
    // Collum tells the kind of record. A move between board columns carries 1 to 13 cards, at most
    // one full run from king to ace, and has to end in a different column.
    if (u.Collum < D::TOTAL_COLLUM)  // a board move
        return n >= 1 && n <= 13 && cards() && u.CollumDes < D::TOTAL_COLLUM && u.CollumDes != u.Collum &&
               u.Index < D::NUMBER_CARD;
    // From here on the record is not a board move, and the flip flag is accepted for board moves
    // alone.
    if (u.IsFlip) return false;
    if (u.Collum == kStockColumn)  // the waste card to the board
        return n == 1 && cards() && u.CollumDes < D::TOTAL_COLLUM && u.Index < D::NUMBER_CARD;
    if (u.Collum != kStockRecord || u.CollumDes != kStockRecord) return false;
    // A turnover has no real cards: the marker kTurnoverIndex stands both in Index and as the one
    // list entry. It is tested before the draw, whose entries must be card numbers.
    if (u.Index == kTurnoverIndex) return n == 1 && u.ListCard[0] == kTurnoverIndex;
    return n >= 1 && n <= 3 && cards() && u.Index < D::NUMBER_CARD;  // a draw
}

}  // namespace

// Field order: level, cards, columns, undo, face-down counts, time, moves, stock, waste. ReadDeal
// relies on these positions.
std::string WriteDeal(const DealData& deal) {
    std::vector<std::string> f(9);
    f[0] = std::to_string(deal.level);
    for (int i = 0; i < D::NUMBER_CARD; ++i) {
        if (i) f[1] += '-';
        // Card value 12, face up and with its collider on, becomes "12_1_1".
        f[1] += std::to_string(deal.cardValues[i]) + "_" + (deal.faceUp[i] ? "1" : "0") + "_" +
                (deal.collider[i] ? "1" : "0");
    }
    // An empty column still takes its place between two dashes, as in "5_9--7", so the reader can
    // assign lists by position.
    for (int c = 0; c < D::TOTAL_COLLUM; ++c) {
        if (c) f[2] += '-';
        f[2] += JoinInts(deal.lists[c], '_');
    }
    for (size_t i = 0; i < deal.undo.size(); ++i) {
        if (i) f[3] += '-';
        // The reader cuts this field at '-', so a negative number inside a record would split it
        // in two and make the deal unreadable.
        f[3] += engine::json::Write(deal.undo[i], false);
    }
    f[4] = JoinInts({deal.cardFlip.begin(), deal.cardFlip.end()}, '_');
    f[5] = std::to_string(deal.time);
    f[6] = std::to_string(deal.moves);
    f[7] = JoinInts(deal.stock, '_');
    f[8] = JoinInts(deal.waste, '_');
    return engine::text::Join("*", f);
}

// Fills `deal` while it checks, so callers pass a scratch object. Each refusal uses the comma
// operator to set `why` and then return false.
bool ReadDeal(const std::string& text, DealData& deal, std::string& why, int levels) {
    const auto fields = engine::text::Split(text, '*');
    if (fields.size() != 9) return why = "it has " + std::to_string(fields.size()) + " fields, not 9", false;
    // Compared as text because ReadCount refuses a sign; -1 stands for a classic game.
    if (fields[0] == "-1") {
        deal.level = -1;
    } else if (!ReadCount(fields[0], deal.level) || deal.level >= levels) {
        return why = "field 0 is no level", false;
    }
    const auto records = engine::text::Split(fields[1], '-');
    if (records.size() != D::NUMBER_CARD) return why = "field 1 does not hold 52 cards", false;
    // With 52 records, values below 52 and no repeats, the values must be a complete deck.
    std::array<bool, D::NUMBER_CARD> seen{};
    for (int i = 0; i < D::NUMBER_CARD; ++i) {
        const auto parts = engine::text::Split(records[i], '_');
        int v = 0, f = 0, c = 0;
        if (parts.size() != 3 || !ReadCount(parts[0], v) || !ReadCount(parts[1], f) ||
            !ReadCount(parts[2], c) || v >= D::NUMBER_CARD || f > 1 || c > 1 || seen[v])
            return why = "field 1 is not a deck: record " + std::to_string(i), false;
        seen[v] = true;
        deal.cardValues[i] = v;
        // The flags are filed under the record number i, not the value v; LoadDeal applies them to
        // Cards by that same index.
        deal.faceUp[i] = f == 1;
        deal.collider[i] = c == 1;
    }
    const auto lists = engine::text::Split(fields[2], '-');
    if (lists.size() != D::TOTAL_COLLUM) return why = "field 2 does not hold 11 lists", false;
    for (int c = 0; c < D::TOTAL_COLLUM; ++c)
        if (!ReadList(lists[c], deal.lists[c])) return why = "field 2 has a bad list", false;
    deal.undo.clear();
    // An empty field means there is nothing to undo; passed on as a record, it would fail to
    // parse.
    if (!fields[3].empty()) {
        for (const std::string& part : engine::text::Split(fields[3], '-')) {
            SoluteUndo u;
            if (!ReadUndo(part, u)) return why = "field 3 has a bad undo record", false;
            deal.undo.push_back(std::move(u));
        }
    }
    const auto flips = engine::text::Split(fields[4], '_');
    if (flips.size() != D::NUMBER_COLLUM) return why = "field 4 does not hold 7 counts", false;
    for (int c = 0; c < D::NUMBER_COLLUM; ++c) {
        // Equality passes this first test so that an empty column with count 0 is accepted. A
        // column of 4 cards may end up with 0 to 3 face down.
        if (!ReadCount(flips[c], deal.cardFlip[c]) ||
            deal.cardFlip[c] > static_cast<int>(deal.lists[c].size()))
            return why = "field 4 has a bad face-down count", false;
        // A count equal to a non-empty column's length would leave its top card face down.
        if (!deal.lists[c].empty() && deal.cardFlip[c] == static_cast<int>(deal.lists[c].size()))
            return why = "field 4 has a bad face-down count", false;
    }
    if (!ReadCount(fields[5], deal.time) || !ReadCount(fields[6], deal.moves))
        return why = "the clock or the move count is no count", false;
    if (!ReadList(fields[7], deal.stock) || !ReadList(fields[8], deal.waste))
        return why = "the stock or the waste is not a list", false;
    // Finds a card that lies in two places or in none, which the checks on single lists cannot
    // see. ReadList has held every v below 52, so the index stays inside the array.
    std::array<int, D::NUMBER_CARD> count{};
    auto tally = [&](const std::vector<int>& list) {
        for (int v : list) count[v] += 1;
    };
    for (const auto& list : deal.lists) tally(list);
    tally(deal.stock);
    tally(deal.waste);
    if (!std::all_of(count.begin(), count.end(), [](int n) { return n == 1; }))
        return why = "the cards on the table are not the deck, each once", false;
    return true;
}

// A missing manager, board, play screen or draw pile leaves the DealData defaults in its fields.
std::string Table::BuildDealString() const {
    DealData deal;
    const SoluteSceneManager* manager = SceneManager();
    deal.level = manager && manager->isArcade() ? manager->CurrentLevel : -1;
    for (int i = 0; i < D::NUMBER_CARD; ++i) {
        deal.cardValues[i] = CardValues[i];
        deal.faceUp[i] = GetStateCard(i);
        deal.collider[i] = true;
    }
    if (const Compute* board = Compute::m_Instance.Get()) {
        deal.lists = board->Collums;
        deal.undo = board->m_Undo;
        deal.cardFlip = board->CardFlip;
    }
    if (const PlayGameController* play = PlayScreen()) {
        deal.time = play->Time();
        deal.moves = play->MoveCount();
    }
    if (m_CardDraw) {
        deal.stock = m_CardDraw->ListCardResult;
        deal.waste = m_CardDraw->ListCardDrawed;
    }
    return WriteDeal(deal);
}

void Table::SaveGame() const {
    // One key holds one deal, so each save replaces the one before.
    engine::Prefs::SetString(SoluteSceneManager::DATA_GAME, BuildDealString());
}

bool Table::LoadDeal(const std::string& text) {
    const SoluteSceneManager* manager = SceneManager();
    // Without a scene manager the limit falls back to 50 levels, numbered 0 to 49.
    const int levels = manager ? manager->MapNumber * manager->LevelPerMap : 50;
    DealData deal;
    std::string why;
    if (!ReadDeal(text, deal, why, levels)) {
        engine::Log::Warning("The stored deal cannot be resumed (" + why + "); no game to resume", this);
        return false;
    }
    Compute* board = Compute::GetInstance();
    if (!board) return false;
    // Stops running animations first, so that none goes on moving a card after it has been placed
    // below.
    engine::tween::KillAll();
    Result.clear();
    isDrag = false;
    ListCardFlip.clear();
    std::copy(deal.cardValues.begin(), deal.cardValues.end(), CardValues.begin());
    // Reset comes before the stored lists are copied in, or it would wipe them; UpdateAllCollum
    // follows once they are in place.
    board->Reset();
    board->Collums = deal.lists;
    board->m_Undo = deal.undo;
    board->CardFlip = deal.cardFlip;
    board->UpdateAllCollum();
    if (PlayGameController* play = PlayScreen()) {
        play->SetTime(deal.time);
        play->SetMoveCount(deal.moves);
    }
    const engine::Vec3 scale{D::CARD_SCALE, D::CARD_SCALE, 1};
    // A first pass over the whole deck from the stored flags. The loops below then correct the
    // facing by where each card lies.
    for (int v = 0; v < D::NUMBER_CARD; ++v) {
        Cards[v]->transform()->SetLocalScale(scale);
        Cards[v]->HideHint();
        Cards[v]->TurnInteractable(deal.collider[v]);
        Cards[v]->SetFlip(deal.faceUp[v]);
    }
    for (int c = 0; c < D::TOTAL_COLLUM; ++c) {
        // With a face-down count of 3 in a column of 5, cards 0 to 2 are turned down and 3 and 4
        // up. Lists outside the tableau are face up throughout.
        for (size_t k = 0; k < deal.lists[c].size(); ++k) {
            Card* card = Cards[deal.lists[c][k]].Get();
            // The board decides which cards lie face up: a card saved while it was turning over
            // would otherwise stay face down for good.
            card->SetFlip(!IsTableau(c) || static_cast<int>(k) >= deal.cardFlip[c]);
            card->transform()->SetPosition(PositionCollum[c]);
            card->SetCollum(c);
            card->SetIndex(static_cast<int>(k));
        }
    }
    if (m_CardDraw) {
        m_CardDraw->InitListCardResult(deal.stock);
        m_CardDraw->InitListCardDrawed(deal.waste);
        for (size_t i = 0; i < deal.stock.size(); ++i) {
            Card* card = Cards[deal.stock[i]].Get();
            card->Default();
            card->transform()->SetPosition(PositionOrigin);
            card->SetCollum(kStockColumn);
            card->SetIndex(static_cast<int>(i));
        }
        // Waste cards share kStockColumn with the stock, and their index starts from 0 again.
        for (size_t i = 0; i < deal.waste.size(); ++i) {
            Card* card = Cards[deal.waste[i]].Get();
            card->Open();
            card->transform()->SetPosition(PositionDraw);
            card->SetCollum(kStockColumn);
            card->SetIndex(static_cast<int>(i));
        }
        m_CardDraw->SortCardDraw(Cards);
        m_CardDraw->SetUpCardDraw(Cards);
        if (deal.stock.empty())
            m_CardDraw->EndDraw();
        else
            m_CardDraw->HideStockPicture();
        m_CardDraw->isFirstDraw = false;
        m_CardDraw->EnableDraw(true);
    }
    // The draw mode comes from the current setting, not from the stored deal, so changing it
    // between sessions also changes a resumed game. Mode 1 draws one card, and other values draw
    // three.
    D::MODEDRAW = SoluteSceneManager::GetGameMode() == 1 ? D::eModeDraw::OneCard : D::eModeDraw::ThreeCard;
    if (PlayGameController* play = PlayScreen()) play->ActiveUI(true);
    ChiaBai = false;
    allBlocked = false;
    return true;
}

}  // namespace solitaire
