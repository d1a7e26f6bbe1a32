// The table: the 52 card objects indexed by value, the deal, the animated deal, what the board
// decides shown as card flights, input switching, the auto-finish, the win animation and the
// saved deal.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "solitaire/draw_card.h"
#include "solitaire/game_data.h"

namespace solitaire {

class Card;
struct SoluteUndo;

// The win animation: cards fly round the four corners of a square, then a new game starts.
struct Rectange {
    engine::Vec2 Center{0, 0};
    float Radius = 2.5f;
    std::array<engine::Vec2, 4> ListPos{};
    int index = 0;
    std::array<std::vector<int>, 4> ListResult;
    bool isDraw = true;
    float TimeMove = 0.1f;

    void InitPosition();
    void Reset();
};

class Table : public engine::Component {
    ENGINE_COMPONENT(Table, "Solitaire.Table")
  public:
    static inline engine::Ref<Table> m_Instance;
    static Table* GetInstance() { return m_Instance.Get(); }

    engine::Event<> Chiabaixong;
    engine::Ref<Card> CardPrefab;
    engine::Ref<DrawCard> m_CardDraw;
    engine::Ref<engine::GameObject> m_BG;
    static inline std::vector<int> Result;
    std::vector<int> CardValues = std::vector<int>(SoliteGameData::NUMBER_CARD);
    std::array<engine::Vec3, SoliteGameData::TOTAL_COLLUM> PositionCollum{};
    engine::Vec3 PositionOrigin;
    engine::Vec3 PositionDraw;
    CardSet Cards;
    std::array<engine::Ref<engine::GameObject>, SoliteGameData::TOTAL_COLLUM> BG;
    bool isDrag = false;
    std::vector<engine::Ref<Card>> ListCardFlip;
    Rectange rectange;
    bool isShowAnimation = false;
    bool ChiaBai = false;
    int cardBackIndex = 0;
    // Every card's input is off (a won or lost game) until EnablekAllCard.
    bool allBlocked = false;

    void Reflect(engine::Reflector& r) override;

    void InitTable();
    void Restart();
    void InitCardDraw();
    void CHIABAI();
    void MoveCardsToCollum(int c);
    void AnimationCard(int v);
    void ResetTable();

    void DragCard(engine::Vec3 position);
    void MoveCardResultToCollum(engine::Vec3 position, int collum, int index, int cardflip, int value);
    void Handle_OnCardEndDrag(engine::Vec3 position, int index, int collum);
    bool GetStateCard(int value) const;
    void BlockClick();
    void EnableClick();
    void BlockAllCard();
    void EnablekAllCard();
    void HideHint();

    void HandleUndo();
    // The table's part of an undo of a board move; `card` is the card turned face down or -1.
    void UndoMove(const SoluteUndo& undo, int card);
    void FlipDown(int v);
    void RunAutoWin();
    void ShowAnimationWIn();
    void StopAnimation();
    void ChangeCardBack(int index);
    void ChangeCardFace(int index);
    void HandleDrawTap();

    // The saved deal (saved_game.cpp).
    std::string BuildDealString() const;
    void SaveGame() const;
    // Loads a deal string checked whole; false (logged) when it is not a deal to resume.
    bool LoadDeal(const std::string& deal);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void SetAttributeCardResult(int collum, int index, int cardflip, int value);
    void FlipCard(int v);
    void DrawRectange();
    void MoveRect();
    void OnDealDone();
};

}  // namespace solitaire
