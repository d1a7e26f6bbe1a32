// Card sizing from the screen: sets the sizes the board's layout needs, before the board wakes.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/render.h"

namespace solitaire {

class Card;

class SoluteGameControl : public engine::Component {
    ENGINE_COMPONENT(SoluteGameControl, "Solitaire.SoluteGameControl")
  public:
    static inline engine::Ref<SoluteGameControl> Instance;
    std::shared_ptr<engine::Sprite> m_SpriteCard;
    engine::Ref<Card> m_PrefabCard;
    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<engine::SpriteRenderer> m_BackGround;
    std::vector<std::shared_ptr<engine::Sprite>> BGs;

    void Reflect(engine::Reflector& r) override;
    // Sets the screen and card sizes from the screen and the measuring sprite.
    void InitSizes();
    void SetBackGround(int index);

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace solitaire
