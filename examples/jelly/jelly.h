// A jelly that hops when the screen is tapped and counts its landings on the floor.
#pragma once

#include "engine/core/core.h"
#include "engine/physics2d/physics2d.h"
#include "engine/ui/graphic.h"

namespace jelly {

class Jelly : public engine::Component {
    ENGINE_COMPONENT(Jelly, "Jelly.Jelly")
  public:
    static constexpr const char* kBestKey = "JellyBest";
    // Visits of the game that ended through the hub's back path (its clean-up hook counts them).
    static inline int gamesThisRun = 0;

    float hopSpeed = 7.0f;
    engine::Ref<engine::Text> label;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("hopSpeed", hopSpeed);
        r("label", label);
    }

    int hops() const { return hops_; }
    static int Best() { return engine::Prefs::GetInt(kBestKey, 0); }
    void AddHops(int n);

  protected:
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;

  private:
    void Show();
    int hops_ = 0;
};

// The scene: a camera, the floor and the jelly (sprites, colliders, a body), and a canvas with
// the score and a back button to the hub.
void BuildScene(engine::Scene& scene);

}  // namespace jelly
