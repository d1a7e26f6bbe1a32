// The board model: eleven lists of card values, the face-down counts, the handling of a card's
// touch, drag and release, the legal destinations, moves with their undo records, the reveal of
// the card below, the auto-finish offer, the win test, hints and undo.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "solitaire/game_data.h"

namespace solitaire {

// A move that can be taken back; stored with the saved game through the engine's JSON.
struct SoluteUndo {
    int Index = 0;
    int Collum = 0;
    int CollumDes = 0;
    std::vector<int> ListCard;
    bool IsFlip = false;

    SoluteUndo() = default;
    SoluteUndo(int index, int collum, int collumdes, std::vector<int> values, bool isflip)
        : Index(index), Collum(collum), CollumDes(collumdes), ListCard(std::move(values)), IsFlip(isflip) {}
    SoluteUndo(int index, int collum, int collumdes, int value, bool isflip)
        : Index(index), Collum(collum), CollumDes(collumdes), ListCard{value}, IsFlip(isflip) {}

    void Reflect(engine::Reflector& r) {
        r("Index", Index);
        r("Collum", Collum);
        r("CollumDes", CollumDes);
        r("ListCard", ListCard);
        r("IsFlip", IsFlip);
    }
    bool operator==(const SoluteUndo&) const = default;
};

struct Hint {
    int Index = 0;
    int Collum = 0;
    std::vector<int> ListDes;
    std::vector<engine::Vec3> ListPos;
    std::vector<int> ListCard;
};

using Board = std::array<std::vector<int>, SoliteGameData::TOTAL_COLLUM>;

// The move rules; no state.
struct Rule {
    // Whether the card at `index` of list `collum` starts a movable run (a waste card always does).
    static bool CheckInCollum(const Board& collums, int index, int collum);
    // Appends the legal destinations of the moved values to `result`: foundations, then columns.
    static void CheckAllCollum(const Board& collums, int value, std::vector<int>& result, int collum,
                               const std::vector<int>& currentdrag);
    // Whether a point lies over list `des` (a foundation when isDes).
    static bool CheckPosition(engine::Vec3 position, engine::Vec2 des, bool isDes);
    // Whether one card may go onto list `des` by itself.
    static bool SingleCardFits(const Board& collums, int value, int des);
};

class Compute : public engine::Component {
    ENGINE_COMPONENT(Compute, "Solitaire.Compute")
  public:
    static inline engine::Ref<Compute> m_Instance;
    static Compute* GetInstance() { return m_Instance.Get(); }

    std::array<engine::Vec2, SoliteGameData::TOTAL_COLLUM> PosCollums{};
    engine::Vec2 PositionOrigin;
    engine::Vec2 PositionDraw;
    Board Collums;
    std::array<int, SoliteGameData::TOTAL_COLLUM> LastCardCollums{};
    std::vector<int> m_Result;
    std::vector<int> CurrentCardDarg;
    std::array<int, SoliteGameData::NUMBER_COLLUM> CardFlip{};
    static inline float Dept = 0;
    int CurrentCollum = 0;
    bool isDrag = false;
    std::vector<Hint> m_Hint;
    engine::Vec3 CardOriginPosition;
    std::vector<SoluteUndo> m_Undo;
    bool isFirstTouch = true;
    int CountHint = 0;

    void Reset();
    void InitData(const std::vector<int>& cards);
    void HandleOnTouch(int collum, int index, int value, engine::Vec3 position);
    void HandleOnDrag(engine::Vec3 position, int collum, int index);
    void HandleEndDrag(int collum, int index, int value, engine::Vec3 position);

    engine::Vec3 GetPositionCollum(int c) const;
    engine::Vec2 GetPositionOrigin() const { return PositionOrigin; }
    engine::Vec2 GetPositionDraw() const { return PositionDraw; }
    int GetCardFlip(int c) const { return c >= 0 && c < 7 ? CardFlip[c] : 0; }
    int GetLenghtCollum(int c) const { return static_cast<int>(Collums[c].size()); }
    void ClearNumberCollums();
    void ClearUndo() { m_Undo.clear(); }
    void AddUndo(int index, int collum, int collumdes, std::vector<int> values);
    void UpdateCollum(int c);
    void UpdateAllCollum();
    void ResetResult() { m_Result.clear(); }
    void ResetCurrentCardDrag() { CurrentCardDarg.clear(); }
    int CardsOnFoundations() const;

    void ModePortrait();
    void ModeLancape();
    void InitPosition(int screen);

    // Reveal step: the card to turn up after a move, or -1.
    int IsFlipCard();
    void CheckWin();

    // Undo of the top record.
    void Undo();
    // Hints (hints.cpp).
    void HandleCheckHint();
    bool CheckLose() const;
    void HideHints();
    bool hintsPlaying() const { return hintsPlaying_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void MoveTo(int collum, int index, int value, int destination);
    bool UndoMatchesBoard(const SoluteUndo& u) const;
    void HandleShowHint();
    void ShowAllHint(size_t h);
    void EndHints();
    bool hintsPlaying_ = false;
};

}  // namespace solitaire
