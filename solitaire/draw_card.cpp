/*
 * Runs the stock and the waste, two lists of card values whose back is the top card. A draw moves
 * values from the back of ListCardResult to the back of ListCardDrawed and pushes an undo record;
 * on an empty stock it turns the waste over instead. Taps go to the table first, and the Card
 * objects come in as a set indexed by value. Lists change at once and flights follow, so after a
 * draw, a removal or an undo SortCardDraw lays out the fan and SetUpCardDraw picks the touchable
 * card.
 */
#include "solitaire/draw_card.h"

#include <algorithm>

#include "solitaire/card.h"
#include "solitaire/compute.h"
#include "solitaire/play_screen.h"
#include "solitaire/session.h"
#include "solitaire/table.h"

namespace solitaire {

using D = SoliteGameData;

namespace {

void Save() {
    if (Table* table = Table::GetInstance()) table->SaveGame();
}

void CountMove() {
    if (PlayGameController* play = PlayScreen()) play->AddMove();
}

// Null without a board; draws then still work but leave no record.
std::vector<SoluteUndo>* UndoStack() {
    Compute* board = Compute::GetInstance();
    return board ? &board->m_Undo : nullptr;
}

}  // namespace

void DrawCard::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("m_Background", m_Background);
    r("m_Box", m_Box);
    r("m_Border", m_Border);
    r("CardBacks", CardBacks);
    r("CardBackIndex", CardBackIndex);
}

void DrawCard::RegisterMethods(engine::MethodTable& m) {
    // Invoke and CancelInvoke use this name as a string, so a rename has to change them together.
    m.Add("EnableAfterTap", &DrawCard::EnableAfterTap);
    m.Add("OnResetCardComplete", &DrawCard::OnResetCardComplete);
}

void DrawCard::Awake() {
    m_SpriteRender = GetComponent<engine::SpriteRenderer>();
    if (!m_Box) m_Box = GetComponent<engine::BoxCollider2D>();
}

void DrawCard::Start() {
    transform()->SetLocalScale({D::CARD_SCALE, D::CARD_SCALE, 1});
    // Compute fills these positions in its Awake, so they are read in Start, when they are ready.
    if (Compute* board = Compute::GetInstance()) {
        OriginPosition = board->GetPositionOrigin();
        DrawPosition = board->GetPositionDraw();
    }
    transform()->SetPosition({OriginPosition.x, OriginPosition.y, 1 - D::DEPT});
}

void DrawCard::OnPointerUpAsButtonCollider() {
    if (Table* table = Table::GetInstance()) table->HandleDrawTap();
}

void DrawCard::EnableAfterTap() {
    EnableDraw(true);
}

void DrawCard::Draw(D::eModeDraw mode, const CardSet& cards) {
    // Taps cannot follow each other faster than this.
    EnableDraw(false);
    // A call still pending from an earlier tap would end the new pause too soon.
    CancelInvoke("EnableAfterTap");
    Invoke("EnableAfterTap", 0.4f);
    isFirstDraw = false;
    auto* undo = UndoStack();
    const size_t n = ListCardResult.size();
    if (n == 0) {
        // The single kTurnoverIndex in the card list is no card; it keeps the list from being
        // empty, which UndoMatchesBoard would reject.
        if (undo) undo->emplace_back(kTurnoverIndex, kStockRecord, kStockRecord, kTurnoverIndex, false);
        Reset(cards);
        Save();
        return;
    }
    // With five cards left, one tap takes three and the last two come singly, as a stock below
    // three falls through to the single draw.
    if (mode == D::eModeDraw::ThreeCard && n >= 3) {
        std::vector<int> drawn;
        for (int k = 0; k < 3; ++k) {
            const int v = ListCardResult.back();
            const int i = static_cast<int>(ListCardResult.size()) - 1;
            Card* card = cards[v].Get();
            card->Open();
            // i falls with each card, so each later card gets a lower z, the same order the fan
            // uses.
            Fly(card, {DrawPosition.x, DrawPosition.y, -static_cast<float>(D::NUMBER_CARDDRAW - i)}, 0.1f,
                engine::Ease::InCubic);
            sound::Card();
            ListCardDrawed.push_back(v);
            drawn.push_back(v);
            ListCardResult.pop_back();
            SortCardDraw(cards);
            SetUpCardDraw(cards);
            if (ListCardResult.empty()) EndDraw();
        }
        // Stores the stock index of the first card drawn: a stock of 10 is down to 7 here, and 7 +
        // 2 = 9 was its place.
        if (undo)
            undo->emplace_back(static_cast<int>(ListCardResult.size()) + 2, kStockRecord, kStockRecord, drawn,
                               false);
        Save();
        CountMove();
        return;
    }
    CountMove();
    const int v = ListCardResult.back();
    const int i = static_cast<int>(ListCardResult.size()) - 1;
    Card* card = cards[v].Get();
    // Stays face down for the flight and opens in the callback, unlike the three-card draw, which
    // opens its cards before they fly.
    card->Default();
    sound::Card();
    ListCardDrawed.push_back(v);
    ListCardResult.pop_back();
    if (undo) undo->emplace_back(card->Index(), kStockRecord, kStockRecord, v, false);
    Save();
    SortCardDraw(cards);
    SetUpCardDraw(cards);
    if (ListCardResult.empty()) EndDraw();
    // The drawn card's own flight, after the fan's: it lands and turns over.
    engine::Ref<Card> ref = card;
    Fly(card, {DrawPosition.x, DrawPosition.y, -static_cast<float>(D::NUMBER_CARDDRAW - i)}, 0.2f,
        engine::Ease::InCubic, [ref] {
            if (!ref) return;
            // The card may be gone when a callback runs, hence the tests of ref. Squeezing the
            // width to kFlatScale hides the change of face before the card widens again.
            engine::tween::ScaleX(ref->transform(), kFlatScale, 0.05f).OnComplete([ref] {
                if (!ref) return;
                ref->Open();
                engine::tween::ScaleX(ref->transform(), D::CARD_SCALE, 0.05f);
            });
        });
}

void DrawCard::Reset(const CardSet& cards) {
    ResetCardDraw();
    EnableDraw(false);
    // Reversed, so that the cards come in the same order again: a waste of 5, 8, 2 with 2 on top
    // becomes a stock of 2, 8, 5, and the next draw takes 5.
    ListCardResult.assign(ListCardDrawed.rbegin(), ListCardDrawed.rend());
    ListCardDrawed.clear();
    // Must come before the positions are set, or a flight under way would carry its card off the
    // stock again. It ends all tweens, not only those of these cards.
    engine::tween::KillAll();
    for (size_t i = 0; i < ListCardResult.size(); ++i) {
        Card* card = cards[ListCardResult[i]].Get();
        card->Default();
        card->transform()->SetLocalScale({D::CARD_SCALE, D::CARD_SCALE, 1});
        card->transform()->SetPosition({OriginPosition.x, OriginPosition.y, 0});
        card->SetCollum(kStockColumn);
        // Later draws copy this index into their undo records, so it has to match the place in the
        // stock.
        card->SetIndex(static_cast<int>(i));
        card->TurnInteractable(true);
    }
    EnableDraw(true);
}

// The last value of the list is the first card drawn.
void DrawCard::InitCardDraw(const std::vector<int>& list) {
    ListCardResult = list;
    ListCardDrawed.clear();
    HideStockPicture();
}

void DrawCard::HideStockPicture() {
    if (m_SpriteRender) m_SpriteRender->color = engine::Color(1, 1, 1, 0);
}

// Joins the stock onto the waste list itself, not onto a copy: waste 4, 9 and stock 1, 6 leave 4,
// 9, 1, 6 in ListCardDrawed.
std::vector<int>& DrawCard::GetListCardDraw() {
    ListCardDrawed.insert(ListCardDrawed.end(), ListCardResult.begin(), ListCardResult.end());
    return ListCardDrawed;
}

void DrawCard::RemoveCard(const CardSet& cards, int value) {
    auto it = std::find(ListCardDrawed.begin(), ListCardDrawed.end(), value);
    // A value that is not in the waste removes nothing; the fan is laid out again either way.
    if (it != ListCardDrawed.end()) ListCardDrawed.erase(it);
    SetUpCardDraw(cards);
    SortCardDraw(cards);
}

void DrawCard::SetCardBack(int index) {
    CardBackIndex = index;
    // A negative index becomes a huge size_t and fails the test, so the picture stays as it was.
    if (m_SpriteRender && static_cast<size_t>(index) < CardBacks.size())
        m_SpriteRender->sprite = CardBacks[index];
}

void DrawCard::ResetCardDraw() {
    if (!m_SpriteRender) return;
    if (static_cast<size_t>(CardBackIndex) < CardBacks.size())
        m_SpriteRender->sprite = CardBacks[CardBackIndex];
    m_SpriteRender->color = engine::Color::White();
}

// The look of an empty stock: the second background, if there is one, at a fifth of full opacity.
// ResetCardDraw brings the card back picture in again.
void DrawCard::EndDraw() {
    if (!m_SpriteRender) return;
    if (m_Background.size() > 1) m_SpriteRender->sprite = m_Background[1];
    m_SpriteRender->color = engine::Color(1, 1, 1, 0.2f);
}

void DrawCard::EnableDraw(bool on) {
    if (m_Box) m_Box->SetEnabled(on);
}

void DrawCard::ShowHintDraw() {
    if (m_Border) m_Border->SetActive(true);
}

void DrawCard::TurnOffShowHint() {
    if (m_Border) m_Border->SetActive(false);
}

void DrawCard::OnResetCardComplete() {
    // Starts the same 0.4 second pause as a draw.
    EnableDraw(false);
    CancelInvoke("EnableAfterTap");
    Invoke("EnableAfterTap", 0.4f);
}

void DrawCard::SortCardDraw(const CardSet& cards) {
    const float R = D::CARDDRAW_RATIO;
    const int n = static_cast<int>(ListCardDrawed.size());
    for (int i = 0; i < n; ++i) {
        Card* card = cards[ListCardDrawed[i]].Get();
        engine::Vec3 to{DrawPosition.x, DrawPosition.y, -static_cast<float>(i)};
        if (n == 1) {
            to.z = -static_cast<float>(card->Index());
        } else if (n <= 3) {
            to.x = DrawPosition.x - R * static_cast<float>(n - 1 - i);
        } else {
            // Five cards are shifted by 2, 2, 2, 1 and 0 times R: the newest lies at the draw
            // place, and the third newest shares its spot with all older ones.
            to.x = DrawPosition.x - R * static_cast<float>(std::min(2, n - 1 - i));
        }
        Fly(card, to, 0.2f);
    }
}

// Only the top waste card takes touches, so this must run whenever the list changes, or a covered
// card could be picked up.
void DrawCard::SetUpCardDraw(const CardSet& cards) {
    for (size_t i = 0; i < ListCardDrawed.size(); ++i)
        cards[ListCardDrawed[i]]->TurnInteractable(i + 1 == ListCardDrawed.size());
}

void DrawCard::FlyBackToStock(const CardSet& cards, const std::vector<int>& values) {
    // The waste's top cards go back on top of the stock, the first drawn last, so it is on top.
    for (size_t k = 0; k < values.size() && !ListCardDrawed.empty(); ++k) {
        ListCardResult.push_back(ListCardDrawed.back());
        ListCardDrawed.pop_back();
    }
    std::vector<engine::Ref<Card>> flying;
    for (int v : values) flying.push_back(cards[v]);
    for (size_t k = 0; k < values.size(); ++k) {
        Card* card = cards[values[k]].Get();
        const bool last = k + 1 == values.size();
        // Only the last flight carries the callback, so the cards turn face down together once it
        // lands. It holds its own copy of the list, as this function has returned by then.
        Fly(card, {OriginPosition.x, OriginPosition.y, 0}, D::TIME_MOVEDRAW, engine::Ease::OutQuad,
            last ? std::function<void()>([flying] {
                for (const auto& c : flying)
                    if (c) c->Default();
                Save();
            })
                 : std::function<void()>());
    }
    // The stock has grown, so the places are numbered anew from the bottom.
    for (size_t i = 0; i < ListCardResult.size(); ++i) {
        Card* card = cards[ListCardResult[i]].Get();
        card->TurnInteractable(true);
        card->SetIndex(static_cast<int>(i));
    }
}

void DrawCard::Undo(const CardSet& cards, const SoluteUndo& undo) {
    if (undo.Index == kTurnoverIndex) {
        // Reverses the turnover: a stock of 2, 8, 5 becomes the waste 5, 8, 2 again. The stock is
        // then empty, so it gets its empty look.
        ListCardDrawed.assign(ListCardResult.rbegin(), ListCardResult.rend());
        ListCardResult.clear();
        for (int v : ListCardDrawed) {
            Card* card = cards[v].Get();
            card->Open();
            card->SetCollum(kStockColumn);
        }
        EndDraw();
        Save();
    } else if (undo.CollumDes != kStockRecord) {
        // A waste card played to the board is always a single value, so the front is the whole
        // record.
        const int v = undo.ListCard.front();
        Card* card = cards[v].Get();
        card->SetCollum(undo.Collum);
        card->SetIndex(undo.Index);
        Fly(card, {DrawPosition.x, DrawPosition.y, -static_cast<float>(undo.Index)}, D::TIME_MOVEDRAW);
        ListCardDrawed.push_back(v);
        Save();
    } else {
        // The record says how many cards the draw took, whatever the draw mode is now.
        FlyBackToStock(cards, undo.ListCard);
        ResetCardDraw();
        Save();
    }
    // Runs after all three branches, when the lists are final, and makes the returned top card
    // playable.
    SortCardDraw(cards);
    SetUpCardDraw(cards);
}

}  // namespace solitaire
