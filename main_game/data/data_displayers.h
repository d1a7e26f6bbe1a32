// UI components that show values of the running level and of the player record without code
// calling them: text displayers fill a text through a format, image displayers set a sprite, a
// slider or a fill amount. They refresh whenever the player record raises OnValueChanged.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "main_game/data/localization.h"
#include "main_game/data/player_data.h"
#include "main_game/data/sprite_assets.h"

namespace Lumora::Data {

// What the displayers read of the level being played. The game manager installs the provider
// (from its current level); without one, or between levels, there is no level.
struct LevelProgress {
    int litBlocks = 0;
    int totalBlocks = 0;
    int jumps1Star = 150;
    int jumps2Star = 100;
};

class CurrentLevelInfo {
  public:
    static inline std::function<std::optional<LevelProgress>()> provider;
    static std::optional<LevelProgress> Get() { return provider ? provider() : std::nullopt; }
};

// ---- text displayers ----------------------------------------------------------------------------

template <class TValues>
class TextDataDisplayerBase : public engine::Component {
  public:
    bool updateOnPlayerDataChanges = true;
    std::vector<TValues> values;
    std::string formattingText;
    std::string localizerId;
    engine::Ref<engine::Text> _textComponent;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("updateOnPlayerDataChanges", updateOnPlayerDataChanges);
        r("values", values);
        r("formattingText", formattingText);
        r("localizerId", localizerId);
        r("_textComponent", _textComponent);
    }

    virtual std::string GetValue(TValues value) = 0;

    engine::Text* textComponent() {
        if (!_textComponent) _textComponent = GetComponent<engine::Text>();
        return _textComponent.Get();
    }

    // Leaves the text alone while updates are off (a displayer with no values keeps the text
    // the scene gave it).
    void Refresh() {
        if (!updateOnPlayerDataChanges) return;
        std::string format = formattingText;
        if (!localizerId.empty()) format = formattingText = Localization::GetString(localizerId);
        std::string shown;
        if (format.empty()) {
            shown = values.empty() ? std::string() : GetValue(values.front());
        } else if (values.empty()) {
            shown = format;
        } else {
            std::vector<std::string> parameters;
            parameters.reserve(values.size());
            for (TValues v : values) parameters.push_back(GetValue(v));
            shown = FormatWithStrings(format, parameters);
        }
        if (engine::Text* t = textComponent()) t->text = shown;
    }

  protected:
    void OnEnable() override {
        if (values.empty()) updateOnPlayerDataChanges = false;
        subscription_ = GameDataBase::PlayerData().OnValueChanged.Add(this, [this] { Refresh(); });
        Refresh();
    }
    void OnDisable() override {
        GameDataBase::PlayerData().OnValueChanged.Remove(subscription_);
        subscription_ = {};
    }

  private:
    engine::EventToken subscription_;
};

enum class TextDataDisplayerValues {
    Game_BlocksLitUp = 0,
    Game_BlocksTotal = 1,
    Game_CurrentLevel = 2,
    Game_HighestHighscore = 3,
    Ingame_Points = 100,
    Application_VersionNumber = 800,
};

class TextDataDisplayer : public TextDataDisplayerBase<TextDataDisplayerValues> {
    ENGINE_COMPONENT(TextDataDisplayer, "Lumora.Data.TextDataDisplayer")

  public:
    using Values = TextDataDisplayerValues;
    std::string GetValue(Values value) override;
};

const char* ValueName(TextDataDisplayerValues value);

// ---- image displayers ---------------------------------------------------------------------------

template <class TData>
class ImageDataDisplayerBase : public engine::Component {
  public:
    TData data{};
    engine::Ref<engine::Image> _image;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("data", data);
        r("_image", _image);
    }

    engine::Image* image() {
        if (!_image) _image = GetComponent<engine::Image>();
        return _image.Get();
    }

    // The sprite from GetSprite, then the kind's own settings.
    virtual void OnDataChanged() {
        if (engine::Image* img = image()) img->sprite = GetSprite();
        SetupImageSettings();
    }
    virtual SpritePtr GetSprite() {
        engine::Image* img = image();
        return img ? img->sprite : nullptr;
    }
    virtual void SetupImageSettings() {}

  protected:
    void OnEnable() override { OnEnabledHandler(); }
    void OnDisable() override { OnDisabledHandler(); }
    virtual void OnEnabledHandler() {
        subscription_ = GameDataBase::PlayerData().OnValueChanged.Add(this, [this] { OnDataChanged(); });
        OnDataChanged();
    }
    virtual void OnDisabledHandler() {
        GameDataBase::PlayerData().OnValueChanged.Remove(subscription_);
        subscription_ = {};
    }

  private:
    engine::EventToken subscription_;
};

enum class ImageDataDisplayerData {
    Game_BlockProgress = 0,
    Ingame_Star1 = 100,
    Ingame_Star2 = 101,
    Ingame_Star3 = 102,
    Ingame_StarProgress = 103,
};

class ImageDataDisplayer : public ImageDataDisplayerBase<ImageDataDisplayerData> {
    ENGINE_COMPONENT(ImageDataDisplayer, "Lumora.Data.ImageDataDisplayer")

  public:
    using ImageData = ImageDataDisplayerData;

    static constexpr float kPopScale = 1.3f;
    static constexpr float kPopDuration = 0.15f;
    // A fill runs this many times faster than one unit per second (0.5 s in all).
    static constexpr float kFillSpeed = 2.0f;

    engine::Ref<engine::Slider> _slide;
    bool isFilling = false;
    engine::RoutineHandle fillRoutine;

    void Reflect(engine::Reflector& r) override;

    void OnDataChanged() override;
    SpritePtr GetSprite() override;
    void SetupImageSettings() override;

    bool isStar() const {
        return data == ImageData::Ingame_Star1 || data == ImageData::Ingame_Star2 ||
               data == ImageData::Ingame_Star3;
    }

  private:
    engine::Routine Fill(float from, float to);
    engine::TweenHandle pop_;
};

}  // namespace Lumora::Data
