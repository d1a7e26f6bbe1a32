// The stock object: the stock and waste lists, draws of one or three cards, the turnover, the
// waste fan, and the undo of draws, turnovers and waste moves.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/render.h"
#include "engine/physics2d/physics2d.h"
#include "engine/ui/collider_pointer.h"
#include "solitaire/game_data.h"

namespace solitaire {

class Card;
struct SoluteUndo;
using CardSet = std::array<engine::Ref<Card>, SoliteGameData::NUMBER_CARD>;

class DrawCard : public engine::Component, public engine::IColliderPointerHandler {
    ENGINE_COMPONENT(DrawCard, "Solitaire.DrawCard")
  public:
    std::vector<std::shared_ptr<engine::Sprite>> m_Background;
    engine::Ref<engine::BoxCollider2D> m_Box;
    engine::Ref<engine::SpriteRenderer> m_SpriteRender;
    engine::Ref<engine::GameObject> m_Border;
    std::vector<int> ListCardResult;
    std::vector<int> ListCardDrawed;
    engine::Vec2 OriginPosition;
    engine::Vec2 DrawPosition;
    std::vector<std::shared_ptr<engine::Sprite>> CardBacks;
    int CardBackIndex = 0;
    // Set at the first draw after a new deal (the table marks it).
    bool isFirstDraw = true;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    void Draw(SoliteGameData::eModeDraw mode, const CardSet& cards);
    void Reset(const CardSet& cards);
    void InitCardDraw(const std::vector<int>& list);
    void InitListCardResult(const std::vector<int>& list) { ListCardResult = list; }
    void InitListCardDrawed(const std::vector<int>& list) { ListCardDrawed = list; }
    std::vector<int>& GetListCardResult() { return ListCardResult; }
    std::vector<int>& GetListCardDrawed() { return ListCardDrawed; }
    int GetLastCardDrawed() const { return ListCardDrawed.empty() ? -1 : ListCardDrawed.back(); }
    std::vector<int>& GetListCardDraw();
    void RemoveCard(const CardSet& cards, int value);
    void SetCardBack(int index);
    void ResetCardDraw();
    void EndDraw();
    // Transparent while the stock's own cards show.
    void HideStockPicture();
    void EnableDraw(bool on);
    bool drawEnabled() const { return m_Box && m_Box->enabled(); }
    void ShowHintDraw();
    void TurnOffShowHint();
    bool hintShown() const { return m_Border && m_Border->activeSelf(); }
    void OnResetCardComplete();
    void Undo(const CardSet& cards, const SoluteUndo& undo);
    void SortCardDraw(const CardSet& cards);
    void SetUpCardDraw(const CardSet& cards);
    // The collider back on after the pause that follows a tap.
    void EnableAfterTap();

    void OnPointerUpAsButtonCollider() override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void FlyBackToStock(const CardSet& cards, const std::vector<int>& values);
};

}  // namespace solitaire
