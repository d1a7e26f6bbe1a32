/*
 * Runs a pausable millisecond clock and sets the engine's time scale. Each unpaused Update adds
 * scaled frame time to the clock and advances the brake, whose power ApplyTimeScale passes to the
 * engine. The timers count nothing themselves: they store ticks and compare them with the
 * manager's clock when asked, so they stop in a pause and slow down under a brake. OnAwake has to
 * record the engine's values before a brake changes them.
 */
#include "kit/time/scene_time_manager.h"

namespace kit {

// ---- the brake ----

void SceneTimeManager::TimeScaleValue::OrderTimeScale(float startPower, float normalPower, float period) {
    _curPower = _startPower = startPower;
    _desPower = normalPower;
    _period = period;
    _curTime = 0.0f;
    _lerpingTimeScale = true;
}

// Takes effect without easing, so OnUpdate will report no change and the caller has to apply the
// power itself.
void SceneTimeManager::TimeScaleValue::OrderTimeScale(float desiredPower) {
    _curPower = _startPower = _desPower = desiredPower;
    _period = -1.0f;
    _curTime = 0.0f;
    _lerpingTimeScale = false;
}

// The finishing frame also returns true, so that the exact target gets applied. From 0.2 to 1 over
// 2 seconds, 0.5 seconds give fraction 0.25 and power 0.4.
bool SceneTimeManager::TimeScaleValue::OnUpdate() {
    if (!_lerpingTimeScale) return false;
    // Scaled time would stretch the ease by its own slowdown, and at power 0 it would never end.
    _curTime += engine::Time::unscaledDeltaTime();
    // A zero or negative period finishes on the first update.
    float fraction = _period > 0.0f ? _curTime / _period : 1.0f;
    if (fraction < 1.0f) {
        _curPower = engine::mathf::LerpUnclamped(_startPower, _desPower, fraction);
    } else {
        _curPower = _startPower = _desPower;
        _period = -1.0f;
        _curTime = 0.0f;
        _lerpingTimeScale = false;
    }
    return true;
}

// ---- the manager ----

void SceneTimeManager::OnAwake() {
    _baseFixedDeltaTime = engine::Time::fixedDeltaTime();
    _baseTimeScale = engine::Time::timeScale();
}

void SceneTimeManager::Update() {
    if (_pause) return;
    const float dt = engine::Time::deltaTime();
    gameTime_ += dt;
    _time += static_cast<int>(dt * 1000.0f);
    if (_brakerTimeScale.OnUpdate()) ApplyTimeScale();
}

// The engine's time settings outlive this component, so the recorded values are put back.
void SceneTimeManager::OnDestroy() {
    engine::Time::SetFixedDeltaTime(_baseFixedDeltaTime);
    engine::Time::SetTimeScale(_baseTimeScale);
}

void SceneTimeManager::ApplyTimeScale() {
    const float power = _brakerTimeScale.Power();
    engine::Time::SetTimeScale(power);
    // Scaling the step keeps the number of physics steps per real second: power 0.5 turns 0.02
    // into 0.01.
    engine::Time::SetFixedDeltaTime(_baseFixedDeltaTime * power);
}

// Leaving a pause restores the brake's current power, not 1, so an interrupted ease goes on from
// where it stood.
void SceneTimeManager::SetPause(bool pause) {
    _pause = pause;
    if (pause)
        engine::Time::SetTimeScale(0.0f);
    else
        ApplyTimeScale();
}

void SceneTimeManager::OrderTimeBrake(float power, float period) {
    _brakerTimeScale.OrderTimeScale(power, 1.0f, period);
    ApplyTimeScale();
}

ActivityTimer SceneTimeManager::CreateActivityTimer(float timeOfActivity, bool startActive) {
    return ActivityTimer(this, static_cast<int>(timeOfActivity * 1000.0f), startActive);
}

FrequencyTimer SceneTimeManager::CreateFrequencyTimer(float frequency) {
    return FrequencyTimer(this, static_cast<int>(frequency * 1000.0f));
}

// ---- activity timer ----

ActivityTimer::ActivityTimer(SceneTimeManager* manager, int timeOfActivity, bool startActive)
    : _timeManager(manager), _timeOfActivity(timeOfActivity) {
    _firstTimeCall = TickCount();
    // Backdating the start makes the window already over: at tick 10 with 500 ms the start is
    // -490, and 500 elapsed is not less than 500.
    if (!startActive) _firstTimeCall -= _timeOfActivity;
}

int ActivityTimer::TickCount() {
    _currentTick = _timeManager->CurrentTime();
    return _currentTick;
}

bool ActivityTimer::IsActive() {
    const int now = TickCount();
    return _timeOfActivity < 0 || now - _firstTimeCall < _timeOfActivity;
}

int ActivityTimer::MiliSecondsOfLife() {
    return _firstTimeCall + _timeOfActivity - TickCount();
}

float ActivityTimer::GetProgressPercent() {
    // IsActive also refreshes _currentTick, which the next line reads. Integer division there
    // drops the fraction: 250 of 600 ms gives 41.
    if (!IsActive() || _timeOfActivity == 0) return 0.0f;
    return static_cast<float>((_currentTick - _firstTimeCall) * 100 / _timeOfActivity);
}

void ActivityTimer::Deactivate() {
    _firstTimeCall -= _timeOfActivity;
}

void ActivityTimer::SetNewLifePeriod(int lifePeriod) {
    _timeOfActivity = lifePeriod;
    Restart();
}

void ActivityTimer::Restart() {
    _firstTimeCall = TickCount();
}

// ---- frequency timer ----

FrequencyTimer::FrequencyTimer(SceneTimeManager* manager, int timeFrequency)
    : _timeManager(manager), _frequency(timeFrequency) {
    firstTimeCall = TickCount();
}

int FrequencyTimer::TickCount() {
    currentTick = _timeManager->CurrentTime();
    return currentTick;
}

bool FrequencyTimer::CheckEnoughTimeLeft() {
    return _frequency < TickCount() - prevTickCount;
}

bool FrequencyTimer::EnoughTimeLeft() {
    if (!CheckEnoughTimeLeft()) return false;
    // The next period counts from this success, not from when it was due: with a period of 100, a
    // success at 130 puts the next one after 230.
    prevTickCount = currentTick;
    return true;
}

float FrequencyTimer::GetFrequencyProgress() {
    // Not capped: 150 ms into a period of 100 gives 150.
    return static_cast<float>(TickCount() - prevTickCount) * 100.0f / static_cast<float>(_frequency);
}

void FrequencyTimer::Restart() {
    firstTimeCall = prevTickCount = TickCount();
}

}  // namespace kit
