// A per-scene clock in whole milliseconds that stops while paused, and a time-scale brake that
// slows the game down and eases it back to normal speed over real time. ActivityTimer (a window
// of time) and FrequencyTimer (a repeating period) read the clock.
#pragma once

#include "engine/core/core.h"
#include "kit/singletons/scene_singleton.h"

namespace kit {

class ActivityTimer;
class FrequencyTimer;

class SceneTimeManager : public SceneSingleton<SceneTimeManager> {
    ENGINE_COMPONENT(SceneTimeManager, "Kit.SceneTimeManager")
  public:
    // A power (time scale) that eases linearly from a start value to a target over a period of
    // unscaled seconds.
    class TimeScaleValue {
      public:
        void OrderTimeScale(float startPower, float normalPower, float period);
        void OrderTimeScale(float desiredPower);
        // Advances the easing by one frame; true when the power changed.
        bool OnUpdate();
        float Power() const { return _curPower; }
        bool isEasing() const { return _lerpingTimeScale; }

      private:
        float _curPower = 1.0f;
        float _desPower = 1.0f;
        float _startPower = 1.0f;
        float _period = -1.0f;
        float _curTime = 0.0f;
        bool _lerpingTimeScale = false;
    };

    static constexpr int kStartTime = 10;

    int CurrentTime() const { return _time; }
    float GameTime() const { return gameTime_; }
    bool IsPause() const { return _pause; }
    void SetPause(bool pause);
    // Slows the game to `power` at once and returns it linearly to normal speed over `period`
    // unscaled seconds; the physics step follows the time scale.
    void OrderTimeBrake(float timeScaleSpeedBrakePower, float timeScaleSpeedBrakePowerPeriod);
    const TimeScaleValue& brake() const { return _brakerTimeScale; }

    // Seconds, truncated to whole milliseconds.
    ActivityTimer CreateActivityTimer(float timeOfActivity, bool startActive);
    FrequencyTimer CreateFrequencyTimer(float frequency);

  protected:
    void OnAwake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ApplyTimeScale();

    int _time = kStartTime;
    float gameTime_ = 0.0f;
    TimeScaleValue _brakerTimeScale;
    bool _pause = false;
    float _baseFixedDeltaTime = 0.02f;
    float _baseTimeScale = 1.0f;
};

// A window of time on the scene clock; a negative duration never ends.
class ActivityTimer {
  public:
    ActivityTimer(SceneTimeManager* manager, int timeOfActivity, bool startActive);

    bool IsActive();
    int TickCount();
    int TimeOfActivity() const { return _timeOfActivity; }
    // Until the window ends (negative once over).
    int MiliSecondsOfLife();
    // Whole percent of the window passed; 0 when inactive or of zero length.
    float GetProgressPercent();
    void Deactivate();
    void SetNewLifePeriod(int lifePeriod);
    void Restart();

  private:
    engine::Ref<SceneTimeManager> _timeManager;
    int _firstTimeCall = 0;
    int _timeOfActivity = 0;
    int _currentTick = 0;
};

// A repeating period on the scene clock.
class FrequencyTimer {
  public:
    FrequencyTimer(SceneTimeManager* manager, int timeFrequency);

    int TickCount();
    // Strictly more than one period has passed since the last success.
    bool CheckEnoughTimeLeft();
    // The same test; a success starts the next period.
    bool EnoughTimeLeft();
    int GetFrequencyOffset() const { return currentTick - prevTickCount; }
    float GetFrequencyProgress();
    void Restart();
    // The next check comes one period sooner.
    void ForceTime() { prevTickCount -= _frequency; }

    int firstTimeCall = 0;
    int prevTickCount = 0;
    int currentTick = 0;

  private:
    engine::Ref<SceneTimeManager> _timeManager;
    int _frequency = 0;
};

}  // namespace kit
