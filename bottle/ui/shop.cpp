/*
 * Shows the skin catalogue and the chosen skin, applies taps to the saved record and runs a few
 * small interface effects. ShopScreen makes one ShopBottleItemView per entry of bottlesSettings; a
 * tap goes from the item through onClick to OnBottleClick, which changes GameData and then calls
 * RefreshItems so that the items redraw from the record. GameData is thus the shared state, and
 * the items hold copies of their catalogue entries. The particle flight and the texture noise run
 * as routines, and the remaining pieces work without the shop.
 */
#include "bottle/ui/shop.h"

#include <cmath>

#include "bottle/play/bottle_control.h"

namespace Bootle {

namespace {

void PutOnUiLayer(engine::GameObject* go) {
    const int ui = engine::Layers::NameToLayer("UI");
    if (go && ui >= 0) go->SetLayerRecursive(ui);
}

// Returns null when the data, its prefab or the parent is missing, so callers can store the result
// as it is and test it later. The caller keeps the model and has to destroy the previous one
// first.
engine::GameObject* MakeModel(const BottleData* data, engine::Transform* parent) {
    if (!data || !data->bottlePrefab || !parent) return nullptr;
    engine::GameObject* model = engine::Instantiate(data->bottlePrefab.Get(), parent, false);
    model->transform()->SetLocalPosition({});
    PutOnUiLayer(model);
    return model;
}

}  // namespace

// ---- skin items --------------------------------------------------------------------------------

void ShopBottleItemView::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("borderImage", borderImage);
    r("socialIconImage", socialIconImage);
    r("adsCountRoot", adsCountRoot);
    r("adsCountText", adsCountText);
    r("modelRoot", modelRoot);
}

void ShopBottleItemView::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnItemClick", &ShopBottleItemView::OnItemClick);
}

void ShopBottleItemView::Init(const BottleData& data) {
    // The comparison must come before bottleData_ is overwritten, or the type would be compared
    // with itself. With the same type and a live model, the model is kept and the rest is redrawn.
    const bool rebuild = !hasData_ || !modelObj || bottleData_.bottleType != data.bottleType;
    bottleData_ = data;
    hasData_ = true;
    RefreshView(rebuild);
}

void ShopBottleItemView::RefreshView(bool rebuildModel) {
    GameData& record = GameData::Instance();
    if (rebuildModel) {
        if (modelObj) engine::Destroy(modelObj.Get());
        modelObj = MakeModel(&bottleData_, modelRoot.Get());
    }
    const bool unlocked = record.IsBottleUnlocked(bottleData_.bottleType);
    if (adsCountRoot) adsCountRoot->SetActive(bottleData_.groupType == EBottleGroupType::ForAds && !unlocked);
    if (adsCountText && bottleData_.groupType == EBottleGroupType::ForAds) {
        const BottleStateData* state = record.GetBottleStateData(bottleData_.bottleType);
        // A skin without a stored state counts as zero views. If the constant were 5 and adsShowed
        // 2, the label would read x3.
        const int left = Constants::SHP_ADS_COUNT_FOR_UNLOCK - (state ? state->adsShowed : 0);
        adsCountText->text = "x" + std::to_string(left);
    }
    if (borderImage) borderImage->gameObject()->SetActive(record.CurrentBottle() == bottleData_.bottleType);
    if (socialIconImage) socialIconImage->gameObject()->SetActive(bottleData_.isSocial && !unlocked);
    modelColor_ = unlocked ? engine::Color::White() : engine::Color(0, 0, 0, 1);
    if (modelObj)
        if (auto* renderer = modelObj->GetComponentInChildren<engine::Renderer>(true))
            renderer->material()->SetColor(modelColor_);
}

void ShopBottleItemView::OnItemClick() {
    // hasData_ stops a tap that arrives before Init, while bottleData_ is still default.
    if (onClick && hasData_) onClick(bottleData_);
}

// ---- flying gems -------------------------------------------------------------------------------

void FlyingsGems::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("coinsParticles", coinsParticles);
    r("particleSpeed", particleSpeed);
    r("flyingGemsLabel", flyingGemsLabel);
    r("targetFrom", targetFrom);
    r("targetTo", targetTo);
}

void FlyingsGems::Awake() {
    if (flyingGemsLabel)
        for (engine::TweenAnimation* a : engine::TweenAnimation::GetAll(flyingGemsLabel->gameObject()))
            flyingGemsTweeners_.emplace_back(a);
}

// Restarts the label's tweens on each call, so a repeated gift plays in full. The flight starts
// only while the object is active in the hierarchy.
void FlyingsGems::Show() {
    if (targetFrom) transform()->SetPosition(targetFrom->position());
    if (flyingGemsLabel) flyingGemsLabel->gameObject()->SetActive(true);
    for (auto& t : flyingGemsTweeners_)
        if (t) t->Restart();
    if (gameObject()->activeInHierarchy()) StartRoutine(Fly());
}

void FlyingsGems::Hide() {
    if (flyingGemsLabel) flyingGemsLabel->gameObject()->SetActive(false);
}

// Emits one burst, then pulls the particles towards targetTo once a frame until the system stops
// playing. coinsParticles is tested again on each pass because it can be destroyed while the
// routine waits.
engine::Routine FlyingsGems::Fly() {
    if (!coinsParticles) co_return;
    coinsParticles->Emit(kBuffer);
    std::vector<engine::Particle> buffer;
    while (coinsParticles && coinsParticles->isPlaying()) {
        const int n = std::min(coinsParticles->GetParticles(buffer), kBuffer);
        if (targetTo) {
            const engine::Vec3 to = targetTo->position();
            for (int i = 0; i < n; ++i) {
                engine::Particle& p = buffer[static_cast<size_t>(i)];
                // Particles within 0.1 of the target are left alone. The others cover a share of
                // the remaining distance: at speed 5 and a frame of 0.02 s the share is 0.1, so a
                // particle 10 units away moves 1 unit, then 0.9.
                if ((p.position - to).Magnitude() > 0.1f)
                    p.position =
                        engine::Vec3::Lerp(p.position, to, engine::Time::deltaTime() * particleSpeed);
            }
            coinsParticles->SetParticles(buffer, n);
        }
        co_await engine::NextFrame{};
    }
}

// ---- the shop ----------------------------------------------------------------------------------

void ShopScreen::Reflect(engine::Reflector& r) {
    WindowUI::Reflect(r);
    r("currentBottleRoot", currentBottleRoot);
    r("unlockRandomButton", unlockRandomButton);
    r("giftAdsButton", giftAdsButton);
    r("unlockRandomButtonDisable", unlockRandomButtonDisable);
    r("giftAdsButtonDisable", giftAdsButtonDisable);
    r("diamondsValueText", diamondsValueText);
    r("currentBottleLabel", currentBottleLabel);
    r("flyingGems", flyingGems);
    r("itemsRoot", itemsRoot);
    r("itemTemplate", itemTemplate);
}

void ShopScreen::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnGiftAdsBtnClick", &ShopScreen::OnGiftAdsBtnClick);
    m.Add("OnUnlockRandomBtnClick", &ShopScreen::OnUnlockRandomBtnClick);
    m.Add("OnCloseBtnClick", &ShopScreen::OnCloseBtnClick);
}

void ShopScreen::OnAwake() {
    // The handler captures a raw this, so it is registered with this as its owner and OnDestroy
    // must remove it; otherwise a gem change would call into a destroyed screen.
    GameData::Instance().OnChangeGems.Add(this, [this](int gems) {
        if (diamondsValueText) diamondsValueText->text = std::to_string(gems);
    });
}

void ShopScreen::OnDestroy() {
    GameData::Instance().OnChangeGems.RemoveAllOf(this);
}

void ShopScreen::OnShowBegin() {
    // A copy made from the template starts without the skin list: it is the bottle's.
    if (!bottlesSettings)
        if (BottleControl* bottle = engine::LiveInstance(BottleControl::Instance))
            bottlesSettings = bottle->bottlesSettings;
    if (diamondsValueText) diamondsValueText->text = std::to_string(GameData::Instance().Gems);
    RebuildCurrentModel();
    // The list is built once: a non-empty items_ sends later shows straight to the refresh. If the
    // settings, the template or the root is missing, the next show tries again.
    if (items_.empty() && bottlesSettings && itemTemplate && itemsRoot) {
        float y = 0;
        for (const BottleData& data : bottlesSettings->bottleList) {
            ShopBottleItemView* item = engine::Instantiate(itemTemplate.Get(), itemsRoot.Get(), false);
            item->gameObject()->SetActive(true);
            if (auto* rect = dynamic_cast<engine::RectTransform*>(item->transform()))
                rect->SetAnchoredPosition({0, y});
            y -= 190;
            item->bottlesSettings = bottlesSettings;
            // The item holds a checked reference to the screen, so a tap that outlives the screen
            // does nothing.
            item->onClick = [self = engine::Ref<ShopScreen>(this)](const BottleData& d) {
                if (self) self->OnBottleClick(d);
            };
            items_.emplace_back(item);
            item->Init(data);
        }
    }
    RefreshItems();
}

// Items and skins are matched by index, so bottleList must keep its order once the items exist.
// Lengths may differ; the shorter one ends the loop.
void ShopScreen::RefreshItems() {
    if (!bottlesSettings) return;
    for (size_t i = 0; i < items_.size() && i < bottlesSettings->bottleList.size(); ++i)
        if (items_[i]) items_[i]->Init(bottlesSettings->bottleList[i]);
}

void ShopScreen::RebuildCurrentModel() {
    if (currentBottleModel) engine::Destroy(currentBottleModel.Get());
    const EBottleType current = GameData::Instance().CurrentBottle();
    currentBottleModel = MakeModel(bottlesSettings ? bottlesSettings->GetBottleData(current) : nullptr,
                                   currentBottleRoot.Get());
    if (currentBottleLabel) currentBottleLabel->text = "SKIN " + std::to_string(static_cast<int>(current));
}

void ShopScreen::OnGiftAdsBtnClick() {
    GameData::Instance().AddGems(100);
    if (giftAdsButton) giftAdsButton->gameObject()->SetActive(false);
    if (flyingGems) flyingGems->Show();
}

void ShopScreen::OnCloseBtnClick() {
    BottleUIManager::GoBack();
}

void ShopScreen::ScrollerScrolledCallback(EBottleGroupType group) {
    const bool currency = group == EBottleGroupType::ForCurrency;
    if (unlockRandomButton) unlockRandomButton->gameObject()->SetActive(currency);
    if (giftAdsButton) giftAdsButton->gameObject()->SetActive(currency);
}

// The order of the branches matters: an unlocked skin is selected, a locked social one opens the
// link, and a locked ForAds one has its count raised. A skin that is both social and ForAds
// therefore takes the social path.
void ShopScreen::OnBottleClick(const BottleData& data) {
    GameData& record = GameData::Instance();
    if (record.IsBottleUnlocked(data.bottleType)) {
        if (record.CurrentBottle() != data.bottleType) {
            record.SetCurrentBottle(data.bottleType);
            record.Save();
            RebuildCurrentModel();
        }
    } else if (data.isSocial) {
        engine::Log::Info("Social clicked");
        engine::Application::OpenURL(Constants::SOCIAL_URL());
        socialClicked = true;
    } else if (data.groupType == EBottleGroupType::ForAds) {
        const int count = record.IncreaseShowedAdsBottle(data.bottleType);
        // If the limit were 3, counts 1 and 2 would just be saved and 3 would unlock the skin.
        // Selecting it still takes another tap.
        if (count >= Constants::SHP_ADS_COUNT_FOR_UNLOCK) record.SetIsUnlockedBottle(data.bottleType, true);
        record.Save();
    }
    RefreshItems();
}

// Acts on a return from the background that follows a social tap; clearing the flag lets later
// returns pass without effect.
void ShopScreen::OnApplicationPause(bool paused) {
    if (paused || !socialClicked) return;
    engine::Log::Info("Social check");
    GameData& record = GameData::Instance();
    if (bottlesSettings)
        for (const BottleData& d : bottlesSettings->bottleList) {
            if (!d.isSocial) continue;
            record.SetIsUnlockedBottle(d.bottleType, true);
            record.Save();
        }
    socialClicked = false;
    RefreshItems();
}

// ---- resizers and small pieces -----------------------------------------------------------------

void SafeScreenResizer::Start() {
    if (!screenRoot) return;
    const float inset = static_cast<float>(engine::Screen::height()) - engine::Screen::safeArea().yMax();
    screenRoot->SetOffsetMin({screenRoot->offsetMin().x, inset});
}

// The diagonal picks the format: 1080 by 1920 at 480 dpi is about 4.6 inches, so 320 by 50 is
// taken and scaled by 480 / 160 = 3 to 960 by 150. At 320 dpi, 1600 by 2560 is about 9.4 inches,
// so 728 by 90 doubles to 1456 by 180.
engine::Vec2 BannerBackResizer::BannerSize(float width, float height, float dpi) {
    if (!(dpi > 0)) dpi = kDefaultDpi;
    const float inches = std::sqrt((width / dpi) * (width / dpi) + (height / dpi) * (height / dpi));
    engine::Log::Info("Getting device inches: " + engine::text::ToString(inches));
    const engine::Vec2 dp = inches > 6.5f ? engine::Vec2{728, 90} : engine::Vec2{320, 50};
    const float factor = dpi / 160.0f;
    return {std::floor(factor * dp.x), std::floor(factor * dp.y)};
}

void BannerBackResizer::Start() {
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    float dpi = engine::Screen::dpi();
    if (!(dpi > 0)) {
        engine::Log::Warning("The screen reports no dpi; the banner is sized for " +
                             engine::text::ToString(kDefaultDpi));
        dpi = kDefaultDpi;
    }
    const engine::Vec2 banner = BannerSize(w, h, dpi);
    if (!bannerBack) return;
    // The strip above the safe area is added to the height: with a screen height of 2400, yMax at
    // 2300 and a banner of 150, sizeDelta.y becomes 100 + 150 + 1 = 251.
    const float inset = h - engine::Screen::safeArea().yMax();
    const engine::Vec2 size{bannerBack->sizeDelta().x, inset + banner.y + 1};
    bannerBack->SetSizeDelta(size);
    engine::Log::Info("Screen DPI: " + engine::text::ToString(dpi));
    engine::Log::Info("Banner size: " + engine::text::ToString(banner.x) + "x" +
                      engine::text::ToString(banner.y));
    engine::Log::Info("Banner back size: " + engine::text::ToString(size.x) + "x" +
                      engine::text::ToString(size.y));
}

void UVNoise::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("uvRand", uvRand);
    r("frameDelay", frameDelay);
    r("smoothScroll", smoothScroll);
    r("renderModel", renderModel);
}

void UVNoise::OnEnable() {
    if (renderModel) routine_ = StartRoutine(Scroll());
}

void UVNoise::OnDisable() {
    StopRoutine(routine_);
}

engine::Routine UVNoise::Scroll() {
    auto mat = renderModel ? renderModel->material() : nullptr;
    while (mat) {
        // fmod keeps the offset between -1 and 1 however long the effect runs. Each pass adds one
        // frame's deltaTime: 0.5 times 0.016 s is a step of 0.008.
        smX = std::fmod(smX + smoothScroll.x * engine::Time::deltaTime(), 1.0f);
        smY = std::fmod(smY + smoothScroll.y * engine::Time::deltaTime(), 1.0f);
        const float v = engine::Random::Range(0.0f, 1.0f);
        mat->SetMainTextureOffset({smX + uvRand.x * v, smY + uvRand.y * v});
        co_await engine::WaitForSeconds{frameDelay};
    }
}

void TextUrl::Awake() {
    label = GetComponent<engine::Text>();
}

void TextUrl::OnTap() {
    if (label) engine::Application::OpenURL(label->text);
}

void GameNameReplacer::Awake() {
    // The swap happens once, on waking; text assigned later keeps its marker.
    if (!target || parameter.empty()) return;
    target->text = engine::text::ReplaceAll(target->text, parameter, engine::Application::productName());
}

}  // namespace Bootle
