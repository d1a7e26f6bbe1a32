// A card of the table: its value, face, back, place and input; and the shuffle of a deck.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/render.h"
#include "engine/physics2d/physics2d.h"
#include "engine/tween/tweens.h"
#include "engine/ui/collider_pointer.h"

namespace solitaire {

class Card : public engine::Component, public engine::IColliderPointerHandler {
    ENGINE_COMPONENT(Card, "Solitaire.Card")
  public:
    std::vector<std::shared_ptr<engine::Sprite>> m_Background;
    std::vector<std::shared_ptr<engine::Sprite>> m_SpriteCard;
    engine::Ref<engine::BoxCollider2D> m_Box;
    engine::Ref<engine::GameObject> m_Border;
    engine::Ref<engine::Transform> m_Transform;
    int Offset = 10;
    engine::Vec3 Position;
    engine::Ref<engine::SpriteRenderer> Background;
    std::vector<std::shared_ptr<engine::Sprite>> CardBacks;
    int IndexCardBack = 0;
    bool IsInteractable = true;
    // The card's flight under way, if any.
    engine::TweenHandle flight;

    void Reflect(engine::Reflector& r) override;

    int Value() const { return m_Value; }
    void SetValue(int v);
    bool isFlip() const { return IsFlip; }
    void SetFlip(bool faceUp);
    int m_IndexCardFace() const { return indexCardFace_; }
    void SetIndexCardFace(int index);
    void SetCardBack(int index) { IndexCardBack = index; }
    int Collum() const { return m_Collum; }
    void SetCollum(int c);
    int Index() const { return m_Index; }
    void SetIndex(int k);
    void ChangePosition();

    void Open() { SetFlip(true); }
    void Default() { SetFlip(false); }
    void TurnInteractable(bool on);
    bool interactable() const { return m_Box && m_Box->enabled(); }
    void ShowHint();
    void HideHint();
    bool hintShown() const { return m_Border && m_Border->activeSelf(); }
    void ResetCard();

    void OnPointerDownCollider() override;
    void OnPointerDragCollider() override;
    void OnPointerUpCollider() override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void Refresh();
    int m_Value = 0;
    int m_Index = -1;
    int m_Collum = 12;
    bool IsFlip = false;
    int indexCardFace_ = 0;
};

// Card flights by hand: put cards at a point at once, or fly them there.
class CardAction : public engine::Component {
    ENGINE_COMPONENT(CardAction, "Solitaire.CardAction")
  public:
    static void Move(Card* card, engine::Vec2 position);
    static void Move(const std::vector<engine::Ref<Card>>& cards, const std::vector<int>& values,
                     engine::Vec2 position);
    // The done callback goes with the single card, or with the last card of the list.
    static void MoveToDes(Card* card, engine::Vec2 position, float time, engine::Ease ease,
                          std::function<void()> done);
    static void MoveToDes(const std::vector<engine::Ref<Card>>& cards, const std::vector<int>& values,
                          engine::Vec2 position, float time, engine::Ease ease, std::function<void()> done);
    static void MoveTo() {}
    static void Rotate() {}
};

// Fills (Init) or shuffles (Shuffer) a deck in place with the engine's integer range.
void CardControl(std::vector<int>& cards, int control);

}  // namespace solitaire
