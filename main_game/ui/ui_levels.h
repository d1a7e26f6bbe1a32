// The level list: two columns of level buttons over a scrolled content, drawn by 20 recycled
// elements that follow the scroll position.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace Lumora::UI {

class UI_LevelElement : public engine::Component {
    ENGINE_COMPONENT(UI_LevelElement, "Lumora.UI.UI_LevelElement")

  public:
    std::shared_ptr<engine::Sprite> starFilled, starEmpty;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> text;
    // Kept outside the button's object: the button hides on locked levels, the lock shows.
    engine::Ref<engine::GameObject> lockObject;
    std::vector<engine::Ref<engine::Image>> stars;

    void Reflect(engine::Reflector& r) override;
    void Setup(int levelIdx, std::function<void()> onClick);
};

class UI_Levels : public engine::Component {
    ENGINE_COMPONENT(UI_Levels, "Lumora.UI.UI_Levels")

  public:
    static constexpr int kElementCount = 20;

    engine::Ref<UI_LevelElement> levelElementTemplate;
    engine::Ref<engine::RectTransform> content;
    engine::Vec2 spacing{20, 20};
    engine::Vec2 borderTopBot{20, 20};
    std::vector<engine::Ref<UI_LevelElement>> elements;
    int lastStartIdx = -1;
    int page = 0;
    bool init = false;
    bool forceUpdate = false;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    void GoBack();
    void ClickedLevel(int levelIdx);
    // Lays the elements over the rows in view; forced, first scrolls to the player's progress.
    void PlaceElements(bool force);

  protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

  private:
    void Setup();
    engine::Vec2 ElementSize() const;
};

}  // namespace Lumora::UI
