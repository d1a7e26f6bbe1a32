// The camera follows the head's height from the offset of the first load, its orthographic size
// keeps the board's width on every screen shape, and SoundSnake plays the game's sounds with three
// players per repeatable effect, so quick repeats overlap.
#pragma once

#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/core/render/camera.h"
#include "framework/simple_game/game.h"

namespace Beadcoil {

// The camera's x and z are never changed by the follow; only its height is. It keeps its position
// while there is no head to follow.
class CameraFollowController : public GameFramework::GameBehaviour {
    ENGINE_COMPONENT(CameraFollowController, "Beadcoil.CameraFollowController")
  public:
    float smoothTime = 0.5f;
    // SmoothDamp keeps its speed here between frames, so nothing else should write to it during a
    // play.
    float currentVelocity = 0;
    // The camera's height above the head, measured in OnLoadGame on the first load. It is not
    // reflected, unlike smoothTime, because it is worked out at run time.
    float offset = 0;
    engine::Vec3 initialPosition;

    void Reflect(engine::Reflector& r) override {
        GameBehaviour::Reflect(r);
        r("smoothTime", smoothTime);
    }

    void UpdateFollow(float deltaTime);

  protected:
    void OnLoadGame() override;
    void LateUpdate() override { UpdateFollow(engine::Time::deltaTime()); }
};

class CameraAdaptSizeToKeepSameWidth : public engine::Component {
    ENGINE_COMPONENT(CameraAdaptSizeToKeepSameWidth, "Beadcoil.CameraAdaptSizeToKeepSameWidth")
  public:
    engine::Ref<engine::Camera> cameraComponent;
    // The width in world units that stays visible; the height shown follows from the screen's
    // shape.
    float width = 10.8f;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("cameraComponent", cameraComponent);
        r("width", width);
    }

  protected:
    void LateUpdate() override;
};

class SoundSnake : public engine::Component {
    ENGINE_COMPONENT(SoundSnake, "Beadcoil.SoundSnake")
  public:
    // Set in Awake and cleared in OnDestroy, so Instance() can return null outside that span.
    static inline engine::Ref<SoundSnake> instance;
    static SoundSnake* Instance() { return instance.Get(); }

    std::vector<engine::Ref<engine::GameObject>> SoundBG;
    // Models for the effects that may overlap. Start copies each one MAXFXLOOP times under this
    // object.
    std::vector<engine::Ref<engine::GameObject>> SoundFXMulty;
    std::vector<engine::Ref<engine::GameObject>> SoundFXSingle;
    bool SoundMusic = true;
    bool SoundSfx = true;
    // Stays 0 until Start sets it to 3, so PlaySoundFXLoop plays nothing before then.
    int MAXFXLOOP = 0;
    std::vector<engine::Ref<engine::GameObject>> SoundFXLoop;
    // Runs parallel to SoundFXLoop: effect i occupies slots i * MAXFXLOOP up to i * MAXFXLOOP +
    // MAXFXLOOP - 1.
    std::vector<engine::Ref<engine::AudioSource>> SourceFXLoop;
    std::vector<engine::Ref<engine::AudioSource>> SourceSFX;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    void PlaySoundFXLoop(int index);
    void PlaySoundFX(int index);
    engine::Routine PlaySoundFXdelay(int index, float time);
    void PlaySoundFXDelayTime(int index, float time);
    void PlaySoundBG(int index);
    void SoundBGStop(int index);
    void SoundBGALLStop();

    void Awake() override { instance = this; }
    void Start() override;
    void OnDestroy() override;

  private:
    engine::AudioSource* Track(int index) const;
};

}  // namespace Beadcoil
