// A named pause stack: the game stays paused (time scale 0) while at least one name is on the
// stack and resumes (time scale 1) when the last one is released, so independent parts of a
// scene pause without undoing each other. It also reports a delta time that keeps running, capped,
// while paused. A self-creating single instance: the first static call that needs it builds the
// object "KivTime"; none is built once the application quits.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"

namespace KivTime {

class KivTime : public engine::Component {
    ENGINE_COMPONENT(KivTime, "KivTime.KivTime")
  public:
    static inline const std::string mc_oDefaultPauseName;
    static inline engine::Ref<KivTime> ms_oInstance;
    static inline bool ms_bApplicationEnd = false;
    // true when paused, false when resumed.
    static inline engine::Event<bool> onPause;

    float maxDeltaTime = 0.1f;
    float deltaTime = 0;
    float lastUpdateRealTime = 0;
    std::vector<std::string> pauseNamesStack;
    bool paused = false;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("maxDeltaTime", maxDeltaTime);
    }

    static void Pause(const std::string& a_rPauseName, bool a_bPause, bool a_bStackUpSamePause);
    static void Pause(bool a_bPause, bool a_bStackUpSamePause) {
        Pause(mc_oDefaultPauseName, a_bPause, a_bStackUpSamePause);
    }
    // False while the application is not playing.
    static bool Paused();
    static void SetPaused(bool a_bPause) { Pause(a_bPause, false); }
    // The scaled delta, or the capped real-time delta while the game is stopped.
    static float DeltaTime();
    static bool IsTheCurrentPauseName(const std::string& a_rPauseName);
    static bool ContainsTheCurrentPauseName(const std::vector<std::string>& a_rPauseNames);

    // The live instance, built when missing (none during shutdown).
    static KivTime* Instance();

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { ms_bApplicationEnd = true; }

  private:
    void PushPause(const std::string& name, bool stackUp);
    void ReleasePause(const std::string& name);
    void Notify();
    bool RemoveLast(const std::string& name);
};

}  // namespace KivTime
