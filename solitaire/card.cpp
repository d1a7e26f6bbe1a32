/*
 * Holds one playing card's state and turns it into a sprite and a place on the table. SetCollum
 * stores the column and its anchor in Position without moving the card; SetIndex then computes the
 * actual place, so the column has to be set first. Pointer events on face-up cards are passed to
 * the Compute board, which receives the card's column and index. CardAction moves cards without
 * changing their depth, and CardControl fills or mixes a list of card values.
 */
#include "solitaire/card.h"

#include <utility>

#include "solitaire/compute.h"
#include "solitaire/game_data.h"
#include "solitaire/session.h"
#include "solitaire/table.h"

namespace solitaire {

void Card::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("m_Background", m_Background);
    r("m_SpriteCard", m_SpriteCard);
    r("m_Box", m_Box);
    r("m_Border", m_Border);
    r("Offset", Offset);
    r("CardBacks", CardBacks);
    r("IndexCardBack", IndexCardBack);
}

void Card::Awake() {
    m_Transform = transform();
    Background = GetComponent<engine::SpriteRenderer>();
    // A collider assigned beforehand is kept; otherwise the one on this object is used.
    if (!m_Box) m_Box = GetComponent<engine::BoxCollider2D>();
}

void Card::Start() {
    if (Compute* board = Compute::GetInstance()) {
        engine::Vec2 o = board->GetPositionOrigin();
        Position = {o.x, o.y, 0};
    }
}

// Face up, the card's value picks the sprite; face down, the chosen back does. An index outside
// the list, including a negative one that turns huge as size_t, leaves the old sprite in place.
void Card::Refresh() {
    if (!Background) return;
    const auto& sprites = IsFlip ? m_SpriteCard : CardBacks;
    const size_t i = static_cast<size_t>(IsFlip ? m_Value : IndexCardBack);
    if (i < sprites.size()) Background->sprite = sprites[i];
}

void Card::SetValue(int v) {
    m_Value = v;
    if (Background && static_cast<size_t>(v) < m_SpriteCard.size()) Background->sprite = m_SpriteCard[v];
}

void Card::SetFlip(bool faceUp) {
    IsFlip = faceUp;
    Refresh();
}

void Card::SetIndexCardFace(int index) {
    indexCardFace_ = index;
    if (IsFlip) Refresh();
}

void Card::SetCollum(int c) {
    m_Collum = c;
    Compute* board = Compute::GetInstance();
    if (!board) return;
    // Numbers below TOTAL_COLLUM have an anchor of their own; all others share the draw position.
    if (c < SoliteGameData::TOTAL_COLLUM) {
        Position = board->GetPositionCollum(c);
    } else {
        engine::Vec2 d = board->GetPositionDraw();
        Position = {d.x, d.y, 0};
    }
}

void Card::SetIndex(int k) {
    m_Index = k;
    ChangePosition();
}

void Card::ChangePosition() {
    engine::Transform* t = transform();
    // Depth falls by 1 per index, so a card higher in its pile lies nearer the camera and covers
    // those below it.
    const float z = -static_cast<float>(m_Index);
    if (IsFoundation(m_Collum)) {
        t->SetPosition({Position.x, Position.y, z});
    } else if (IsTableau(m_Collum)) {
        Compute* board = Compute::GetInstance();
        const int f = board ? board->GetCardFlip(m_Collum) : 0;
        // The first f cards of a column are spaced by CARD_RATIO_HEIGHT and the rest by
        // CARD_RATIO. With f = 3, index 5 lies 3 * CARD_RATIO_HEIGHT + 2 * CARD_RATIO below the
        // anchor. Both formulas agree at index f, so the column has no jump there.
        float y = m_Index < f ? Position.y - SoliteGameData::CARD_RATIO_HEIGHT * m_Index
                              : Position.y - SoliteGameData::CARD_RATIO_HEIGHT * f -
                                    SoliteGameData::CARD_RATIO * (m_Index - f);
        t->SetPosition({Position.x, y, z});
    } else {
        // Outside the foundations and the tableau only the depth changes; x and y stay where the
        // card was last put.
        engine::Vec3 p = t->position();
        t->SetPosition({p.x, p.y, z});
    }
}

void Card::TurnInteractable(bool on) {
    if (m_Box) m_Box->SetEnabled(on);
}

void Card::ShowHint() {
    if (m_Border) m_Border->SetActive(true);
}

void Card::HideHint() {
    if (m_Border) m_Border->SetActive(false);
}

void Card::ResetCard() {
    Default();
    SetCollum(kStockColumn);
    // Index -1 gives a depth of +1, behind every card with a real index.
    SetIndex(-1);
    HideHint();
    transform()->SetLocalScale({SoliteGameData::CARD_SCALE, SoliteGameData::CARD_SCALE, 1});
}

void Card::OnPointerDownCollider() {
    if (!IsFlip) return;
    Compute* board = Compute::GetInstance();
    // The cards flying round the win animation are no longer in play.
    const Table* table = Table::GetInstance();
    if (!board || (table && table->isShowAnimation)) return;
    // The pressed card's depth goes into a static that all cards share, so the next such press
    // overwrites it.
    if (m_Collum >= kStockRecord) Compute::Dept = transform()->position().z;
    board->HandleOnTouch(m_Collum, m_Index, m_Value, transform()->position());
}

void Card::OnPointerDragCollider() {
    if (!IsFlip) return;
    Compute* board = Compute::GetInstance();
    engine::Camera* cam = engine::Camera::main();
    if (!board || !cam) return;
    engine::Vec2 p = engine::Input::PrimaryPosition();
    // The z passed in is the distance from the camera. For a camera at z = -10 it is 10, so the
    // point lands on the table's plane at z = 0.
    engine::Vec3 world = cam->ScreenToWorldPoint({p.x, p.y, -cam->transform()->position().z});
    board->HandleOnDrag(world, m_Collum, m_Index);
}

void Card::OnPointerUpCollider() {
    if (!IsFlip) return;
    if (Compute* board = Compute::GetInstance())
        board->HandleEndDrag(m_Collum, m_Index, m_Value, transform()->position());
}

void CardAction::Move(Card* card, engine::Vec2 position) {
    if (!card) return;
    // The card keeps its own depth, so moving it sideways does not change what it covers.
    const float z = card->transform()->position().z;
    card->transform()->SetPosition({position.x, position.y, z});
}

void CardAction::Move(const std::vector<engine::Ref<Card>>& cards, const std::vector<int>& values,
                      engine::Vec2 position) {
    // Values are indices into the card list, and those outside it are skipped.
    for (int v : values)
        if (v >= 0 && static_cast<size_t>(v) < cards.size()) Move(cards[v].Get(), position);
}

void CardAction::MoveToDes(Card* card, engine::Vec2 position, float time, engine::Ease ease,
                           std::function<void()> done) {
    if (!card) return;
    const float z = card->transform()->position().z;
    Fly(card, {position.x, position.y, z}, time, ease, std::move(done));
}

void CardAction::MoveToDes(const std::vector<engine::Ref<Card>>& cards, const std::vector<int>& values,
                           engine::Vec2 position, float time, engine::Ease ease, std::function<void()> done) {
    for (size_t i = 0; i < values.size(); ++i) {
        const int v = values[i];
        if (v < 0 || static_cast<size_t>(v) >= cards.size()) continue;
        // The callback is handed to the last entry alone, so a run of five cards does not report
        // its arrival five times.
        MoveToDes(cards[v].Get(), position, time, ease,
                  i + 1 == values.size() ? done : std::function<void()>());
    }
}

void CardControl(std::vector<int>& cards, int control) {
    const int n = static_cast<int>(cards.size());
    if (control == static_cast<int>(SoliteGameData::eCardControl::Init)) {
        // Init writes each position's own number, giving the ordered deck 0 to n - 1; any other
        // control value mixes the list as it stands.
        for (int i = 0; i < n; ++i) cards[i] = i;
        return;
    }
    for (int i = 0; i < n - 1; ++i) {
        // Each position swaps with a later one, so the list keeps the same values with none lost
        // or doubled. At the last step, i = n - 2, both bounds are n - 1. An empty list or a
        // single card never enters the loop.
        const int r = engine::Random::Range(i + 1, n - 1);
        std::swap(cards[i], cards[r]);
    }
}

}  // namespace solitaire
