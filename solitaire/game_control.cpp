/*
 * Turns the screen size and the measuring sprite into the shared layout sizes in SoliteGameData,
 * and stretches the background to fit. Awake registers the instance and runs InitSizes, which ends
 * in SetBackGround because the stretch needs the screen size already stored. Other code reaches
 * the component through Instance.
 */
#include "solitaire/game_control.h"

#include "solitaire/card.h"
#include "solitaire/game_data.h"

namespace solitaire {

using D = SoliteGameData;

void SoluteGameControl::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("m_SpriteCard", m_SpriteCard);
    r("m_PrefabCard", m_PrefabCard);
    r("m_Camera", m_Camera);
    r("m_BackGround", m_BackGround);
    r("BGs", BGs);
}

void SoluteGameControl::Awake() {
    Instance = this;
    InitSizes();
}

void SoluteGameControl::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void SoluteGameControl::InitSizes() {
    D::SCREEN_WIDTH = static_cast<float>(engine::Screen::width());
    D::SCREEN_HEIGHT = static_cast<float>(engine::Screen::height());
    if (m_SpriteCard) {
        const engine::Vec2 size = m_SpriteCard->size();
        D::CARD_WIDTH = size.x;
        D::CARD_HEIGHT = size.y;
    }
    const float S = m_PrefabCard ? m_PrefabCard->transform()->localScale().x : 1.0f;
    // Scale grows with screen width: a prefab scale of 1 on an 800 wide screen gives 1.08.
    D::CARD_SCALE = S * D::SCREEN_WIDTH / 800 + 0.08f;
    D::CARD_WIDTH *= D::CARD_SCALE;
    D::CARD_HEIGHT *= D::CARD_SCALE;
    D::CARD_RATIO = D::CARD_HEIGHT / D::CARD_PERCENT;
    D::CARD_RATIO_HEIGHT = D::CARD_RATIO * 0.5f;
    D::CARDDRAW_RATIO = D::CARD_WIDTH / D::CARDDRAW_PERCENT;
    D::CARD_PADDING_HEIGHT = D::CARD_HEIGHT;
    // Half the screen height at 100 pixels a unit: 1280 gives 6.4.
    if (m_Camera) m_Camera->orthographicSize = D::SCREEN_HEIGHT / 200;
    if (m_BackGround) {
        // The background covers the screen whatever its picture's size.
        SetBackGround(0);
    }
}

void SoluteGameControl::SetBackGround(int index) {
    if (!m_BackGround || BGs.empty()) return;
    // A negative index becomes huge as size_t, so it falls back to picture 0 too.
    m_BackGround->sprite = BGs[static_cast<size_t>(index) < BGs.size() ? index : 0];
    const engine::Vec2 size = m_BackGround->sprite->size();
    if (size.x > 0 && size.y > 0)
        m_BackGround->transform()->SetLocalScale(
            {D::SCREEN_WIDTH / 100 / size.x, D::SCREEN_HEIGHT / 100 / size.y, 1});
}

}  // namespace solitaire
