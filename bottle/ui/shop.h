// The skin shop and the small pieces of the bottle game's interface: the skin items and their tap
// rules, the flying gems, the reward sparks, the safe-area and banner-background resizers, a
// scrolling texture noise, a link text and a product-name filler.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "bottle/ui/screens.h"
#include "engine/core/render/render.h"
#include "engine/tween/tween_animation.h"

namespace Bootle {

// One row of the skin list. Init has to come before a tap can have an effect; it stores its own
// copy of the data, so the caller's object may go away.
class ShopBottleItemView : public engine::Component {
    ENGINE_COMPONENT(ShopBottleItemView, "Bootle.ShopBottleItemView")
  public:
    engine::Ref<engine::Image> borderImage, socialIconImage;
    engine::Ref<engine::GameObject> adsCountRoot;
    engine::Ref<engine::Text> adsCountText;
    engine::Ref<engine::Transform> modelRoot;
    std::shared_ptr<BottlesSettings> bottlesSettings;
    // Set by the owner of the list; while it is empty, taps do nothing.
    std::function<void(const BottleData&)> onClick;
    engine::Ref<engine::GameObject> modelObj;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    const BottleData& bottleData() const { return bottleData_; }
    void Init(const BottleData& data);
    // Passing false keeps the model and redraws the state from GameData; true destroys the model
    // and makes it again from bottleData_.
    void RefreshView(bool rebuildModel);
    void OnItemClick();
    // What the model is tinted: white when unlocked, a black silhouette when locked.
    engine::Color modelColor() const { return modelColor_; }

  private:
    BottleData bottleData_;
    bool hasData_ = false;
    engine::Color modelColor_ = engine::Color::White();
};

// A one-shot gem effect: Show starts the label tweens and the particle flight, while Hide removes
// the label alone and lets flying particles finish.
class FlyingsGems : public engine::Component {
    ENGINE_COMPONENT(FlyingsGems, "Bootle.FlyingsGems")
  public:
    // Serves both as the size of the burst and as the cap on particles steered per frame.
    static constexpr int kBuffer = 50;
    engine::Ref<engine::ParticleSystem> coinsParticles;
    // Multiplied by the frame time to give the share of the remaining distance covered, so higher
    // values arrive sooner.
    float particleSpeed = 5;
    engine::Ref<engine::Text> flyingGemsLabel;
    engine::Ref<engine::Transform> targetFrom, targetTo;

    void Reflect(engine::Reflector& r) override;
    void Show();
    void Hide();

  protected:
    void Awake() override;

  private:
    engine::Routine Fly();
    std::vector<engine::Ref<engine::TweenAnimation>> flyingGemsTweeners_;
};

class ShopScreen : public WindowUI {
    ENGINE_COMPONENT(ShopScreen, "Bootle.ShopScreen")
  public:
    engine::Ref<engine::Transform> currentBottleRoot;
    engine::Ref<engine::Button> unlockRandomButton, giftAdsButton;
    engine::Ref<engine::GameObject> unlockRandomButtonDisable, giftAdsButtonDisable;
    engine::Ref<engine::Text> diamondsValueText;
    engine::Ref<engine::Text> currentBottleLabel;
    // Shared with the items; when empty, OnShowBegin borrows it from the live BottleControl.
    std::shared_ptr<BottlesSettings> bottlesSettings;
    engine::Ref<FlyingsGems> flyingGems;
    engine::Ref<engine::GameObject> currentBottleModel;
    // The list: one item per skin, made from the template under the list root.
    engine::Ref<engine::Transform> itemsRoot;
    engine::Ref<ShopBottleItemView> itemTemplate;
    // True between a tap on a locked social skin and the next return to the app.
    bool socialClicked = false;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    void OnGiftAdsBtnClick();
    void OnUnlockRandomBtnClick() {}
    void OnCloseBtnClick();
    void ScrollerScrolledCallback(EBottleGroupType group);
    void OnBottleClick(const BottleData& data);
    const std::vector<engine::Ref<ShopBottleItemView>>& items() const { return items_; }

  protected:
    void OnAwake() override;
    void OnShowBegin() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

  private:
    void RebuildCurrentModel();
    void RefreshItems();
    // Filled once, in bottleList order; RefreshItems relies on the equal indexes.
    std::vector<engine::Ref<ShopBottleItemView>> items_;
};

class GemsRewardButton : public engine::Component {
    ENGINE_COMPONENT(GemsRewardButton, "Bootle.GemsRewardButton")
  public:
    engine::Ref<engine::ParticleSystem> gemsSparks;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("gemsSparks", gemsSparks);
    }
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("PlaySparks", &GemsRewardButton::PlaySparks);
    }
    void PlaySparks() {
        if (gemsSparks) gemsSparks->Play();
    }
};

class SafeScreenResizer : public engine::Component {
    ENGINE_COMPONENT(SafeScreenResizer, "Bootle.SafeScreenResizer")
  public:
    engine::Ref<engine::RectTransform> screenRoot;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("screenRoot", screenRoot);
    }

  protected:
    void Start() override;
};

// Sizes a background strip to cover the banner plus the part of the screen above the safe area.
class BannerBackResizer : public engine::Component {
    ENGINE_COMPONENT(BannerBackResizer, "Bootle.BannerBackResizer")
  public:
    // At 160 dpi one density-independent point equals one pixel, so this default leaves the banner
    // format unscaled.
    static constexpr float kDefaultDpi = 160;
    engine::Ref<engine::RectTransform> bannerBack;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("bannerBack", bannerBack);
    }
    // The banner's size in screen points for a screen of that size and dpi (a default dpi when
    // the screen reports none).
    static engine::Vec2 BannerSize(float width, float height, float dpi);

  protected:
    void Start() override;
};

// Scrolls and jitters a material's main texture offset while enabled; it stays idle if renderModel
// is unset at that moment.
class UVNoise : public engine::Component {
    ENGINE_COMPONENT(UVNoise, "Bootle.UVNoise")
  public:
    // Jitter amplitude per axis; both are multiplied by one shared random number from 0 to 1.
    engine::Vec2 uvRand{0, 1};
    // Seconds waited between two offset changes.
    float frameDelay = 0.32f;
    engine::Vec2 smoothScroll{0.5f, 0};
    engine::Ref<engine::Renderer> renderModel;
    // The scroll position so far; it survives disabling, so the next enable continues from here.
    float smX = 0, smY = 0;
    void Reflect(engine::Reflector& r) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine Scroll();
    engine::RoutineHandle routine_;
};

// The label doubles as the link: its text at the time of the tap is opened, so it must hold a full
// URL.
class TextUrl : public engine::Component {
    ENGINE_COMPONENT(TextUrl, "Bootle.TextUrl")
  public:
    engine::Ref<engine::Text> label;
    static void RegisterMethods(engine::MethodTable& m) { m.Add("OnTap", &TextUrl::OnTap); }
    void OnTap();

  protected:
    void Awake() override;
};

class GameNameReplacer : public engine::Component {
    ENGINE_COMPONENT(GameNameReplacer, "Bootle.GameNameReplacer")
  public:
    engine::Ref<engine::Text> target;
    // The marker to look for; an empty one turns the replacement off.
    std::string parameter = "{GAME}";
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("target", target);
        r("parameter", parameter);
    }

  protected:
    void Awake() override;
};

}  // namespace Bootle
