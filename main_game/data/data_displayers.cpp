/*
 * Turns figures of the running level and the player record into text, sprites, slider positions
 * and fill amounts. For images, a change in the record arrives at OnDataChanged through the base's
 * subscription; the base call there takes the sprite from GetSprite and then runs
 * SetupImageSettings, which moves the slider or starts Fill. The level comes from CurrentLevelInfo
 * and may be absent, for which the readers have their own fallback.
 */
#include "main_game/data/data_displayers.h"

namespace Lumora::Data {

const char* ValueName(TextDataDisplayerValues value) {
    switch (value) {
        case TextDataDisplayerValues::Game_BlocksLitUp:
            return "Game_BlocksLitUp";
        case TextDataDisplayerValues::Game_BlocksTotal:
            return "Game_BlocksTotal";
        case TextDataDisplayerValues::Game_CurrentLevel:
            return "Game_CurrentLevel";
        case TextDataDisplayerValues::Game_HighestHighscore:
            return "Game_HighestHighscore";
        case TextDataDisplayerValues::Ingame_Points:
            return "Ingame_Points";
        case TextDataDisplayerValues::Application_VersionNumber:
            return "Application_VersionNumber";
    }
    // Reached for a number outside the enum; GetValue then logs the number itself.
    return nullptr;
}

std::string TextDataDisplayer::GetValue(Values value) {
    PlayerData& record = GameDataBase::PlayerData();
    switch (value) {
        case Values::Game_BlocksLitUp: {
            auto level = CurrentLevelInfo::Get();
            return std::to_string(level ? level->litBlocks : 0);
        }
        case Values::Game_BlocksTotal: {
            auto level = CurrentLevelInfo::Get();
            return std::to_string(level ? level->totalBlocks : 0);
        }
        case Values::Game_CurrentLevel:
            // The index counts from 0, so the first level is shown as 1.
            return std::to_string(record.selectedLevelIdx() + 1);
        case Values::Game_HighestHighscore:
            return std::to_string(record.GetHighestHighscore());
        case Values::Ingame_Points:
            return std::to_string(record.ingamePoints());
        case Values::Application_VersionNumber:
            return engine::Application::version();
    }
    const char* name = ValueName(value);
    engine::Log::Error(
        std::string("No value with type: ") + (name ? name : std::to_string(static_cast<int>(value))), this);
    return {};
}

}  // namespace Lumora::Data

namespace Lumora::Data {

void ImageDataDisplayer::Reflect(engine::Reflector& r) {
    ImageDataDisplayerBase::Reflect(r);
    r("_slide", _slide);
}

void ImageDataDisplayer::OnDataChanged() {
    engine::Image* img = image();
    // Kept before the base call replaces the sprite. Comparing the two limits the pop to a star
    // that really changed, as OnValueChanged also fires for other changes in the record.
    SpritePtr before = img ? img->sprite : nullptr;
    ImageDataDisplayerBase::OnDataChanged();
    if (!img || img->sprite == before || !isStar()) return;
    // The old pop has to stop before the scale is reset, or it would go on writing to it. Starting
    // from 1 keeps a pop cut short at, say, 1.2 from becoming the new resting size.
    pop_.Kill();
    engine::Transform* t = img->transform();
    t->SetLocalScale(engine::Vec3(1, 1, 1));
    // Two yoyo loops go from 1 to 1.3 and back, 0.15 s each way, so the star ends at its normal
    // size.
    pop_ = engine::tween::Scale(t, kPopScale, kPopDuration)
               .SetEase(engine::Ease::InOutSine)
               .SetLoops(2, engine::LoopType::Yoyo);
}

SpritePtr ImageDataDisplayer::GetSprite() {
    int threshold = 0;
    switch (data) {
        case ImageData::Ingame_Star1:
            threshold = 1;
            break;
        case ImageData::Ingame_Star2:
            threshold = 2;
            break;
        case ImageData::Ingame_Star3:
            threshold = 3;
            break;
        default:
            return ImageDataDisplayerBase::GetSprite();
    }
    SpriteAssets* sprites = SpriteAssets::Instance();
    if (!sprites) return ImageDataDisplayerBase::GetSprite();
    // With 2 stars collected, the displayers with thresholds 1 and 2 show the filled sprite and
    // the one with 3 the empty one.
    return GameDataBase::PlayerData().starsCollectedInLevel >= threshold ? sprites->starFilled
                                                                         : sprites->starEmpty;
}

void ImageDataDisplayer::SetupImageSettings() {
    std::optional<LevelProgress> level = CurrentLevelInfo::Get();
    const int jumps1Star = level ? level->jumps1Star : 150;
    const int jumps2Star = level ? level->jumps2Star : 100;
    switch (data) {
        case ImageData::Game_BlockProgress: {
            // Without a level the fill runs back to 0 while the slider keeps its value.
            float target = 0;
            if (level) {
                // A level without blocks shows no progress rather than dividing by zero.
                target = level->totalBlocks > 0
                             ? static_cast<float>(level->litBlocks) / static_cast<float>(level->totalBlocks)
                             : 0.0f;
                if (_slide) _slide->SetValue(target);
            }
            // Two fills at once would both write the same image. A stopped routine never gets to
            // its last line, so isFilling is cleared here.
            if (fillRoutine) StopRoutine(fillRoutine);
            fillRoutine = {};
            isFilling = false;
            engine::Image* img = image();
            if (!img || !gameObject()->activeInHierarchy()) return;
            // Starts from the amount now shown, so a fill that replaces another carries on without
            // a jump.
            fillRoutine = StartRoutine(Fill(img->fillAmount(), target));
            break;
        }
        case ImageData::Ingame_StarProgress: {
            if (!level || !_slide) return;
            const int j = GameDataBase::PlayerData().jumpCount();
            // From this count on the slider keeps its last value.
            if (j >= jumps1Star) return;
            float value = 0;
            // The slider runs through its range twice. With limits of 100 and 150, 50 jumps give
            // 0.5, 100 start again at 0, and 125 give 0.5. In the second range j lies below
            // jumps1Star and not below jumps2Star, so the divisor is at least 1.
            if (j < jumps2Star)
                value = static_cast<float>(j) / static_cast<float>(jumps2Star);
            else
                value = static_cast<float>(j - jumps2Star) / static_cast<float>(jumps1Star - jumps2Star);
            _slide->SetValue(value);
            break;
        }
        default:
            break;
    }
}

engine::Routine ImageDataDisplayer::Fill(float from, float to) {
    isFilling = true;
    float t = 0;
    while (t < 1) {
        // The loop condition keeps t below 1 here, so the unclamped lerp can't overshoot. The
        // image is fetched anew each frame and may be missing.
        if (engine::Image* img = image()) img->SetFillAmount(engine::mathf::LerpUnclamped(from, to, t));
        t += kFillSpeed * engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    isFilling = false;
}

}  // namespace Lumora::Data
