/*
 * Runs the cards on the table: deals them, flies them between piles, turns them over and plays the
 * finish after a win. Compute holds the board model, while the values of the cards being moved
 * wait in the shared list Result until the move lands, the drag is given up or the table is reset.
 * InitTable makes and shuffles the cards; CHIABAI then deals them in a chain where each column's
 * last landing starts the next. Much of the work goes on in tween callbacks, so BlockClick shuts
 * the cards when a move starts and EnableClick reopens them when it lands.
 */
#include "solitaire/table.h"

#include <algorithm>
#include <functional>

#include "solitaire/card.h"
#include "solitaire/compute.h"
#include "solitaire/menus.h"
#include "solitaire/play_screen.h"
#include "solitaire/session.h"

namespace solitaire {

using D = SoliteGameData;

engine::TweenHandle Fly(Card* card, engine::Vec3 to, float seconds, engine::Ease ease,
                        std::function<void()> done) {
    // One flight per card: a newer one replaces the one under way (its landing never comes).
    card->flight.Kill();
    auto h = engine::tween::Move(card->transform(), to, seconds).SetEase(ease);
    if (done) h.OnComplete(std::move(done));
    card->flight = h;
    return h;
}

// The corners run top, right, bottom, left: centre (0, 0) with radius 2 gives (0, 2), (2, 0), (0,
// -2), (-2, 0). MoveRect's corner table relies on this order.
void Rectange::InitPosition() {
    ListPos = {engine::Vec2{Center.x, Center.y + Radius}, engine::Vec2{Center.x + Radius, Center.y},
               engine::Vec2{Center.x, Center.y - Radius}, engine::Vec2{Center.x - Radius, Center.y}};
    for (auto& g : ListResult) g.clear();
}

void Rectange::Reset() {
    for (auto& g : ListResult) g.clear();
    index = 0;
    isDraw = true;
}

void Table::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("CardPrefab", CardPrefab);
    r("m_CardDraw", m_CardDraw);
    r("m_BG", m_BG);
}

void Table::Awake() {
    m_Instance = this;
    // Class-wide state outlives a scene: nothing of a move from an earlier visit may remain.
    Result.clear();
    Compute::Dept = 0;
    InitTable();
}

void Table::OnDestroy() {
    if (m_Instance.Get() == this) m_Instance = nullptr;
}

void Table::Start() {
    if (PlayGameController* play = PlayScreen()) play->SetMoveCount(0);
    Chiabaixong.Add(this, &Table::OnDealDone);
}

// The card of value v sits at Cards[v] for good; shuffling only permutes CardValues, so a value
// found in any pile is also the index of its card. Column positions are fetched before the slots
// that are placed by them.
void Table::InitTable() {
    Compute* board = Compute::GetInstance();
    const int face = SoluteSceneManager::GetCardFace();
    const engine::Vec3 scale{D::CARD_SCALE, D::CARD_SCALE, 1};
    for (int v = 0; v < D::NUMBER_CARD; ++v) {
        if (!CardPrefab) break;
        Card* card = engine::Instantiate(CardPrefab.Get(), transform());
        card->gameObject()->SetName("Card" + std::to_string(v));
        card->SetIndexCardFace(face);
        card->transform()->SetLocalScale(scale);
        Cards[v] = card;
    }
    if (board) {
        for (int c = 0; c < D::TOTAL_COLLUM; ++c) PositionCollum[c] = board->GetPositionCollum(c);
        const engine::Vec2 d = board->GetPositionDraw(), o = board->GetPositionOrigin();
        PositionDraw = {d.x, d.y, 0};
        PositionOrigin = {o.x, o.y, 0};
    }
    for (int c = 0; c < D::TOTAL_COLLUM && m_BG; ++c) {
        engine::GameObject* slot = engine::Instantiate(m_BG.Get(), transform());
        slot->SetName("Slot" + std::to_string(c));
        slot->transform()->SetPosition(PositionCollum[c]);
        slot->transform()->SetLocalScale(scale);
        BG[c] = slot;
    }
    CardControl(CardValues, static_cast<int>(D::eCardControl::Init));
    Restart();
    for (int v = 0; v < D::NUMBER_CARD; ++v) {
        if (!Cards[v]) continue;
        Cards[v]->SetValue(v);
        Cards[v]->transform()->SetPosition(PositionOrigin);
        Cards[v]->Default();
    }
    InitCardDraw();
    ChangeCardBack(cardBackIndex);
}

void Table::Restart() {
    CardControl(CardValues, static_cast<int>(D::eCardControl::Shuffer));
    // SumNumber(c) is where column c starts in CardValues. Its first c cards are sorted high to
    // low and the last, the one the deal turns up, is left alone: column 5 sorts entries 15 to 19
    // and keeps 20. Lower values so lie nearer the face-up card and are uncovered sooner.
    for (int c : {5, 6}) {
        const int s = SumNumber(c);
        std::sort(CardValues.begin() + s, CardValues.begin() + s + c);
        std::reverse(CardValues.begin() + s, CardValues.begin() + s + c);
    }
    // The first card of a column is uncovered last, so a value of 7 or less there changes places
    // with a later card of the same column. For column 4 (s = 10) the partner is sought from entry
    // 12 on.
    for (int c : {2, 3, 4}) {
        const int s = SumNumber(c);
        // Column 2's range is empty (5 to 4): the engine's range then gives its lower bound.
        if (CardValues[s] <= 7) std::swap(CardValues[s], CardValues[engine::Random::Range(s + 2, s + c - 1)]);
    }
    // The model takes its data last, once the rearranging is over; a swap after this would leave
    // the board and CardValues in disagreement.
    if (Compute* board = Compute::GetInstance()) board->InitData(CardValues);
}

// The stock is what remains after the seven columns, 1 + 2 + ... + 7 = 28 cards, so it starts at
// entry 28. Indexes count from 0 again within the stock.
void Table::InitCardDraw() {
    std::vector<int> stock(CardValues.begin() + SumNumber(7), CardValues.end());
    for (size_t i = 0; i < stock.size(); ++i)
        if (Cards[stock[i]]) Cards[stock[i]]->SetIndex(static_cast<int>(i));
    if (m_CardDraw) m_CardDraw->InitCardDraw(stock);
}

void Table::CHIABAI() {
    ChiaBai = true;
    MoveCardsToCollum(0);
}

// Deals column c and turns up the last card of the column before it: for c = 3, s is 6 and entry 5
// ends column 2. The call with c equal to NUMBER_COLLUM deals nothing and only turns the final
// column's card. Clearing ChiaBai stops the chain.
void Table::MoveCardsToCollum(int c) {
    if (!ChiaBai) return;
    const int s = SumNumber(c);
    if (c > 0) AnimationCard(CardValues[s - 1]);
    if (c >= D::NUMBER_COLLUM) return;
    const engine::Vec3 base = PositionCollum[c];
    for (int k = 0; k <= c; ++k) {
        if (!ChiaBai) {
            engine::tween::KillAll();
            return;
        }
        sound::Card();
        Card* card = Cards[CardValues[s + k]].Get();
        const engine::Vec3 to{base.x, base.y - D::CARD_RATIO_HEIGHT * k, -static_cast<float>(k)};
        std::function<void()> done;
        // Only the last card carries the callback. Its flight is the longest of the column (0.45 s
        // against 0.40 s for the one before it in column 6), so the others are down when it runs.
        if (k == c) {
            done = [this, c, s] {
                for (int j = 0; j <= c; ++j) {
                    Cards[CardValues[s + j]]->SetCollum(c);
                    Cards[CardValues[s + j]]->SetIndex(j);
                }
                // Must precede Chiabaixong: OnDealDone clears ChiaBai, and this call would then
                // return at once and leave the last column's card unturned.
                MoveCardsToCollum(c + 1);
                if (c == D::NUMBER_COLLUM - 1) Chiabaixong.Invoke();
            };
        }
        Fly(card, to, 0.15f + 0.05f * k, engine::Ease::InCubic, std::move(done));
    }
}

// Squeezes the card flat, lets FlipCard change its face while it is too thin to see, then widens
// it again. The block set here is lifted at the end of FlipCard.
void Table::AnimationCard(int v) {
    BlockClick();
    engine::Ref<Card> card = Cards[v];
    engine::tween::ScaleX(card->transform(), kFlatScale, 0.04f).OnComplete([this, v] { FlipCard(v); });
}

void Table::FlipCard(int v) {
    Card* card = Cards[v].Get();
    card->Open();
    engine::tween::ScaleX(card->transform(), D::CARD_SCALE, 0.04f).OnComplete([this, v] {
        // EnableClick reopens only cards that were face up when blocked. This one was not, so it
        // is made clickable separately.
        EnableClick();
        Cards[v]->TurnInteractable(true);
        SaveGame();
    });
}

void Table::FlipDown(int v) {
    engine::Ref<Card> card = Cards[v];
    engine::tween::ScaleX(card->transform(), kFlatScale, 0.04f).OnComplete([card] {
        if (!card) return;
        card->Default();
        engine::tween::ScaleX(card->transform(), D::CARD_SCALE, 0.04f);
    });
}

void Table::ResetTable() {
    engine::tween::KillAll();
    HideHint();
    ChiaBai = false;
    allBlocked = false;
    Result.clear();
    isDrag = false;
    ListCardFlip.clear();
    // All cards fly for the same time, and the last one's landing resets the whole pack. By then
    // Restart below has run, so InitCardDraw sees the new shuffle.
    for (int v = 0; v < D::NUMBER_CARD; ++v) {
        std::function<void()> done;
        if (v == D::NUMBER_CARD - 1) {
            done = [this] {
                for (auto& card : Cards) {
                    card->ResetCard();
                    card->TurnInteractable(true);
                }
                InitCardDraw();
            };
        }
        Fly(Cards[v].Get(), PositionOrigin, 0.1f, engine::Ease::OutQuad, std::move(done));
    }
    // The board is emptied before Restart, which fills it with the new deal.
    if (Compute* board = Compute::GetInstance()) board->Reset();
    Restart();
    rectange.Reset();
    if (m_CardDraw) {
        m_CardDraw->isFirstDraw = true;
        m_CardDraw->EnableDraw(false);
        m_CardDraw->ListCardDrawed.clear();
    }
}

void Table::OnDealDone() {
    ChiaBai = false;
    if (PlayGameController* play = PlayScreen()) play->OnDealDone();
}

// The first call of a drag lifts the cards in front of the rest, each before the previous one;
// later calls keep that depth and only follow the pointer.
void Table::DragCard(engine::Vec3 position) {
    for (size_t i = 0; i < Result.size(); ++i) {
        Card* card = Cards[Result[i]].Get();
        float z = card->transform()->position().z;
        if (!isDrag) z = -D::DEPT - static_cast<float>(i);
        card->transform()->SetPosition({position.x, position.y - D::CARD_RATIO * i, z});
    }
    isDrag = true;
}

// `index` is the place the first moved card takes in the target. `cardflip` is a card to turn up
// after landing and `value` a card to take out of the drawn pile; -1 means none.
void Table::MoveCardResultToCollum(engine::Vec3 position, int collum, int index, int cardflip, int value) {
    BlockClick();
    Compute* board = Compute::GetInstance();
    const int f = board ? board->GetCardFlip(collum) : 0;
    // Result is shared and may change during the flight, so the callback carries a copy and puts
    // it back before finishing the move.
    const std::vector<int> moved = Result;
    for (size_t i = 0; i < moved.size(); ++i) {
        // The first f places of a column are CARD_RATIO_HEIGHT apart, the rest CARD_RATIO. With f
        // = 2 and index = 4, the second moved card (i = 1) lies 2 of the former and 3 of the
        // latter below the top.
        float y = position.y;
        if (IsTableau(collum))
            y = position.y - (D::CARD_RATIO_HEIGHT * f + D::CARD_RATIO * (index + static_cast<int>(i) - f));
        std::function<void()> done;
        if (i + 1 == moved.size())
            done = [this, moved, collum, index, cardflip, value] {
                Result = moved;
                SetAttributeCardResult(collum, index, cardflip, value);
            };
        Fly(Cards[moved[i]].Get(), {position.x, y, position.z}, 0.08f + 0.002f * (i + 1),
            engine::Ease::OutQuad, std::move(done));
        sound::Card();
    }
}

void Table::SetAttributeCardResult(int collum, int index, int cardflip, int value) {
    for (size_t i = 0; i < Result.size(); ++i) {
        Card* card = Cards[Result[i]].Get();
        card->SetCollum(collum);
        card->SetIndex(index + static_cast<int>(i));
    }
    if (m_CardDraw) {
        if (value != -1)
            m_CardDraw->RemoveCard(Cards, value);
        else
            m_CardDraw->SortCardDraw(Cards);
    }
    if (cardflip != -1) AnimationCard(cardflip);
    SaveGame();
    EnableClick();
    // Ends the move: with Result empty and isDrag off, the next drag lifts its cards afresh.
    Result.clear();
    isDrag = false;
}

void Table::Handle_OnCardEndDrag(engine::Vec3 position, int index, int collum) {
    for (size_t i = 0; i < Result.size(); ++i) {
        Card* card = Cards[Result[i]].Get();
        card->transform()->SetPosition(position);
        if (collum < D::TOTAL_COLLUM) card->SetIndex(index + static_cast<int>(i));
        sound::Wrong();
    }
    Result.clear();
    isDrag = false;
}

bool Table::GetStateCard(int value) const {
    return Cards[value] && Cards[value]->isFlip();
}

// Notes each card it shuts in ListCardFlip, so that EnableClick reopens just those and face-down
// cards stay shut. Of the drawn pile only the top card is taken; a negative value means the pile
// is empty.
void Table::BlockClick() {
    for (auto& card : Cards) {
        if (card->Collum() < D::TOTAL_COLLUM && card->isFlip()) {
            card->TurnInteractable(false);
            ListCardFlip.push_back(card);
        }
    }
    if (m_CardDraw) {
        const int top = m_CardDraw->GetLastCardDrawed();
        if (top >= 0) {
            Cards[top]->TurnInteractable(false);
            ListCardFlip.push_back(Cards[top]);
        }
        m_CardDraw->EnableDraw(false);
    }
}

void Table::EnableClick() {
    // A landing after the last move of a won game keeps the board closed.
    if (allBlocked) {
        ListCardFlip.clear();
        return;
    }
    for (auto& card : ListCardFlip)
        if (card) card->TurnInteractable(true);
    ListCardFlip.clear();
    // The flips during the deal also come through here, and the stock must stay closed until it
    // ends. The last column's flip finishes after OnDealDone has cleared ChiaBai, so that one
    // opens it.
    if (m_CardDraw && !ChiaBai) m_CardDraw->EnableDraw(true);
}

// Unlike BlockClick this lasts: allBlocked makes EnableClick refuse until EnablekAllCard or
// ResetTable clears it.
void Table::BlockAllCard() {
    allBlocked = true;
    for (auto& card : Cards) card->TurnInteractable(false);
    if (m_CardDraw) m_CardDraw->EnableDraw(false);
}

void Table::EnablekAllCard() {
    allBlocked = false;
    for (auto& card : Cards) card->TurnInteractable(true);
    if (m_CardDraw) {
        m_CardDraw->EnableDraw(true);
        m_CardDraw->SetUpCardDraw(Cards);
    }
}

void Table::HideHint() {
    if (Compute* board = Compute::GetInstance()) board->HideHints();
}

void Table::HandleDrawTap() {
    HideHint();
    if (m_CardDraw) m_CardDraw->Draw(D::MODEDRAW, Cards);
}

void Table::HandleUndo() {
    if (Compute* board = Compute::GetInstance()) board->Undo();
}

// Pile numbers from TOTAL_COLLUM up belong to the stock, which undoes its own moves. The callbacks
// hold `u` by value, since the caller's object may be gone when the cards land.
void Table::UndoMove(const SoluteUndo& u, int card) {
    (void)card;
    if (u.Collum >= D::TOTAL_COLLUM) {
        if (m_CardDraw) m_CardDraw->Undo(Cards, u);
        return;
    }
    Compute* board = Compute::GetInstance();
    const int f = board ? board->GetCardFlip(u.Collum) : 0;
    const engine::Vec3 base = PositionCollum[u.Collum];
    const float y =
        IsTableau(u.Collum) ? base.y - (D::CARD_RATIO_HEIGHT * f + D::CARD_RATIO * (u.Index - f)) : base.y;
    for (size_t k = 0; k < u.ListCard.size(); ++k) {
        Fly(Cards[u.ListCard[k]].Get(), {base.x, y, -static_cast<float>(k + u.Index)}, D::TIME_MOVEDRAW,
            engine::Ease::OutQuad, [this, u] {
                for (size_t j = 0; j < u.ListCard.size(); ++j) {
                    Cards[u.ListCard[j]]->SetCollum(u.Collum);
                    Cards[u.ListCard[j]]->SetIndex(u.Index + static_cast<int>(j));
                }
                SaveGame();
            });
    }
    if (m_CardDraw) m_CardDraw->SortCardDraw(Cards);
}

void Table::RunAutoWin() {
    Compute* board = Compute::GetInstance();
    if (!board || !m_CardDraw) return;
    // The suit each foundation collects, -1 while it is empty. If the first holds suit 2 and the
    // rest are empty, the loop below fills in 0, 1 and 3, giving {2, 0, 1, 3}.
    std::array<int, D::DESTINATION> suits{};
    for (int f = 0; f < D::DESTINATION; ++f) {
        const auto& list = board->Collums[kFirstFoundation + f];
        suits[f] = list.empty() ? -1 : Suit(list.front());
    }
    // A suit with no foundation of its own yet takes the first empty one, so every foundation
    // ends with one suit (the cards go in rank order, Aces first).
    for (int s = 0; s < 4; ++s) {
        if (std::find(suits.begin(), suits.end(), s) != suits.end()) continue;
        auto empty = std::find(suits.begin(), suits.end(), -1);
        if (empty != suits.end()) *empty = s;
    }
    EnableClick();
    std::vector<int> values = m_CardDraw->GetListCardDraw();
    for (int v : values) Cards[v]->Open();
    for (int c = 0; c < D::NUMBER_COLLUM; ++c)
        values.insert(values.end(), board->Collums[c].begin(), board->Collums[c].end());
    std::sort(values.begin(), values.end());
    // Each flight takes 0.02 s longer than the one before, so the cards land in sorted order
    // although all start together.
    float time = D::TIME_MOVEDRAW;
    for (int v : values) {
        time += 0.02f;
        int dest = kFirstFoundation;
        for (int f = 0; f < D::DESTINATION; ++f)
            if (suits[f] == Suit(v)) dest = kFirstFoundation + f;
        // The model follows the cards, so the board stays whole after the finish.
        board->Collums[dest].push_back(v);
        const engine::Vec3 p = PositionCollum[dest];
        Cards[v]->SetCollum(dest);
        Fly(Cards[v].Get(), {p.x, p.y, -0.25f * v}, time);
        sound::Card();
    }
    board->ClearNumberCollums();
    board->UpdateAllCollum();
    m_CardDraw->ListCardResult.clear();
    m_CardDraw->ListCardDrawed.clear();
    m_CardDraw->EnableDraw(false);
}

// Sorts the pack from high to low, which discards the deal order in CardValues; Restart shuffles
// it again for the next game. The new-game button is opened so the player need not wait for the
// end.
void Table::ShowAnimationWIn() {
    isShowAnimation = true;
    rectange.isDraw = true;
    std::sort(CardValues.begin(), CardValues.end(), std::greater<int>());
    if (PlayGameController* play = PlayScreen())
        if (play->m_NewGame) play->m_NewGame->SetInteractable(true);
    rectange.InitPosition();
    rectange.index = 0;
    DrawRectange();
}

void Table::StopAnimation() {
    rectange.isDraw = false;
    isShowAnimation = false;
}

// Sends one card at a time, each landing calling the next, to the four corners in turn: index 5
// goes to corner 1. Clearing isDraw ends the chain at the next call.
void Table::DrawRectange() {
    if (!rectange.isDraw) return;
    if (rectange.index >= D::NUMBER_CARD) {
        rectange.index = 0;
        MoveRect();
        return;
    }
    const int g = rectange.index % 4;
    const int v = CardValues[rectange.index];
    rectange.ListResult[g].push_back(v);
    const engine::Vec2 corner = rectange.ListPos[g];
    Fly(Cards[v].Get(), {corner.x, corner.y, -static_cast<float>(rectange.index)}, rectange.TimeMove,
        engine::Ease::OutQuad, [this] {
            rectange.index += 1;
            DrawRectange();
        });
}

void Table::MoveRect() {
    // Groups 0 and 2 go to their own corners, top and bottom, while 1 and 3 change sides between
    // right and left.
    static constexpr std::array<int, 4> kCorner{0, 3, 2, 1};
    for (int g = 0; g < 4; ++g) {
        const auto& group = rectange.ListResult[g];
        const engine::Vec2 corner = rectange.ListPos[kCorner[g]];
        for (size_t k = 0; k < group.size(); ++k) {
            if (!rectange.isDraw) return;
            // Cards further down a group fly longer: k = 0 takes 1 s, k = 2 takes 1.03 s. The last
            // card of the last group can thus end the show and start the new game.
            const float seconds = 1 + 0.01f * static_cast<float>(SumNumber(static_cast<int>(k)));
            std::function<void()> done;
            if (g == 3 && k + 1 == group.size())
                done = [this] {
                    for (auto& list : rectange.ListResult) list.clear();
                    isShowAnimation = false;
                    if (PlayGameController* play = PlayScreen()) play->NewGame();
                };
            Fly(Cards[group[k]].Get(), {corner.x, corner.y, -static_cast<float>(k)}, seconds,
                engine::Ease::InOutQuad, std::move(done));
            sound::Card();
        }
    }
}

// Setting each card's flip to the state it already has makes it show the new back without turning
// it. The index is kept because InitTable applies it to freshly made cards.
void Table::ChangeCardBack(int index) {
    cardBackIndex = index;
    for (auto& card : Cards) {
        if (!card) continue;
        card->SetCardBack(index);
        card->SetFlip(card->isFlip());
    }
    if (m_CardDraw) m_CardDraw->SetCardBack(index);
}

void Table::ChangeCardFace(int index) {
    for (auto& card : Cards)
        if (card) card->SetIndexCardFace(index);
}

}  // namespace solitaire
