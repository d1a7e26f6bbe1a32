/*
 * Moves and sizes the snake's camera and plays its sounds. On the first load the follow controller
 * measures how far the camera stands above the head, then in each LateUpdate it eases towards the
 * head's height plus that distance; later loads put the camera back where it began. The size
 * adapter works independently, from the screen's shape alone. SoundSnake prepares its lists of
 * audio sources in Start, and the play methods then address them by index.
 */
#include "snake/view/camera_sound.h"

#include "snake/chain/ball_snake.h"

namespace Beadcoil {

// ---- cameras -------------------------------------------------------------------------------------

void CameraFollowController::OnLoadGame() {
    // Only the first load measures the offset, while the camera still stands where the scene
    // placed it. Later loads must reuse that start position, because by then the camera has
    // climbed.
    if (FirstLevelStart()) {
        BallManager* balls = BallManager::Instance();
        Ball* head = balls ? balls->MainBall() : nullptr;
        offset = transform()->position().y - (head ? head->transform()->position().y : 0.0f);
        initialPosition = transform()->position();
        return;
    }
    transform()->SetPosition(initialPosition);
    // Without this reset, the speed left from the last play would carry the camera on after it was
    // put back.
    currentVelocity = 0;
}

void CameraFollowController::UpdateFollow(float deltaTime) {
    BallManager* balls = BallManager::Instance();
    Ball* head = balls ? balls->MainBall() : nullptr;
    if (!head || deltaTime <= 0) return;
    engine::Vec3 p = transform()->position();
    // The smoothing runs in the head's coordinates: the offset is taken off, the height is eased,
    // and the offset is added again. With offset 5, the camera at 5 and the head at 2, it eases
    // from 0 towards 2, so the camera heads for 7. Only the height changes; x and z stay.
    const float y = engine::mathf::SmoothDamp(p.y - offset, head->transform()->position().y, currentVelocity,
                                              smoothTime, deltaTime);
    p.y = y + offset;
    transform()->SetPosition(p);
}

void CameraAdaptSizeToKeepSameWidth::LateUpdate() {
    engine::Camera* camera = cameraComponent.Get();
    const int w = engine::Screen::width();
    // A screen width of 0 would divide by zero below, so the size is left alone until there is a
    // real one.
    if (!camera || w == 0) return;
    // The orthographic size is half the visible height, so half the wanted width is multiplied by
    // height over width. At 1080 x 2400 that gives 5.4 * 2400 / 1080 = 12.
    camera->orthographicSize =
        width * 0.5f * static_cast<float>(engine::Screen::height()) / static_cast<float>(w);
}

// ---- SoundSnake ----------------------------------------------------------------------------------

void SoundSnake::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("SoundBG", SoundBG);
    r("SoundFXMulty", SoundFXMulty);
    r("SoundFXSingle", SoundFXSingle);
    r("SoundMusic", SoundMusic);
    r("SoundSfx", SoundSfx);
}

void SoundSnake::RegisterMethods(engine::MethodTable& m) {
    m.Add("PlaySoundFXLoop", &SoundSnake::PlaySoundFXLoop);
    m.Add("PlaySoundFX", &SoundSnake::PlaySoundFX);
    m.Add("PlaySoundBG", &SoundSnake::PlaySoundBG);
    m.Add("SoundBGStop", &SoundSnake::SoundBGStop);
    m.Add("SoundBGALLStop", &SoundSnake::SoundBGALLStop);
}

void SoundSnake::OnDestroy() {
    // The shared pointer is cleared only if it still names this object, as another SoundSnake may
    // have taken it over in Awake.
    if (instance.Get() == this) instance.Reset();
}

void SoundSnake::Start() {
    MAXFXLOOP = 3;
    SoundFXLoop.clear();
    SourceFXLoop.clear();
    for (const auto& ref : SoundFXMulty) {
        engine::GameObject* model = ref.Get();
        for (int n = 0; n < MAXFXLOOP; ++n) {
            // A missing model still adds its empty entries. Each effect thus fills exactly
            // MAXFXLOOP slots, and the index arithmetic in PlaySoundFXLoop holds for the effects
            // after it.
            engine::GameObject* copy = model ? engine::Instantiate(model, transform()) : nullptr;
            SoundFXLoop.emplace_back(copy);
            SourceFXLoop.emplace_back(copy ? copy->GetComponent<engine::AudioSource>() : nullptr);
        }
    }
    SourceSFX.clear();
    for (const auto& ref : SoundFXSingle) {
        engine::GameObject* go = ref.Get();
        SourceSFX.emplace_back(go ? go->GetComponent<engine::AudioSource>() : nullptr);
    }
}

// Plays the effect on the first of its sources that is idle. With three per effect, index 1 covers
// slots 3, 4 and 5; if all three are busy, the request is dropped.
void SoundSnake::PlaySoundFXLoop(int index) {
    if (!SoundSfx || index < 0) return;
    for (int n = 0; n < MAXFXLOOP; ++n) {
        const size_t at = static_cast<size_t>(MAXFXLOOP * index + n);
        if (at >= SourceFXLoop.size()) return;
        engine::AudioSource* source = SourceFXLoop[at].Get();
        if (source && !source->isPlaying()) {
            source->Play();
            return;
        }
    }
}

void SoundSnake::PlaySoundFX(int index) {
    if (!SoundSfx || index < 0 || static_cast<size_t>(index) >= SourceSFX.size()) return;
    engine::AudioSource* source = SourceSFX[static_cast<size_t>(index)].Get();
    // A single effect has one source, so a request made while it is playing is ignored instead of
    // restarting it.
    if (source && !source->isPlaying()) source->Play();
}

engine::Routine SoundSnake::PlaySoundFXdelay(int index, float time) {
    if (!SoundSfx) co_return;
    co_await engine::WaitForSeconds{time};
    // PlaySoundFX checks SoundSfx again, so an effect switched off during the wait stays silent.
    PlaySoundFX(index);
}

void SoundSnake::PlaySoundFXDelayTime(int index, float /*time*/) {
    StartRoutine(PlaySoundFXdelay(index, 0.5f));
}

engine::AudioSource* SoundSnake::Track(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= SoundBG.size()) return nullptr;
    engine::GameObject* go = SoundBG[static_cast<size_t>(index)].Get();
    return go ? go->GetComponent<engine::AudioSource>() : nullptr;
}

void SoundSnake::PlaySoundBG(int index) {
    engine::AudioSource* track = Track(index);
    // This test comes before everything is stopped, so asking for the track that is already
    // playing does not restart it.
    if (!SoundMusic || !track || track->isPlaying()) return;
    SoundBGALLStop();
    track->Play();
}

void SoundSnake::SoundBGStop(int index) {
    if (engine::AudioSource* track = Track(index)) track->Stop();
}

void SoundSnake::SoundBGALLStop() {
    for (int i = 0; i < static_cast<int>(SoundBG.size()); ++i) SoundBGStop(i);
}

}  // namespace Beadcoil
