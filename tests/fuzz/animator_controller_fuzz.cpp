// An animator controller read from JSON, then played for a few frames with its parameters pushed
// around: loading refuses what cannot be played, and playing never hangs a frame.
#include "engine/anim/anim.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
// Takes every event an animation fires.
class Sink : public engine::Component {
    ENGINE_COMPONENT(Sink, "Fuzz.AnimSink")
  public:
    int value = 0;
    void Hit() { ++value; }
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("value", value);
    }
    static void RegisterMethods(engine::MethodTable& m) { m.Add("Hit", &Sink::Hit); }
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    engine::Engine::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto controller = std::make_shared<engine::AnimatorController>();
    if (!engine::json::Read(fuzz::Text(data, size), *controller)) return 0;
    controller->Sanitize("fuzz");
    auto* go = engine::GameObject::Create("fuzz");
    go->AddComponent<Sink>();
    auto* anim = go->AddComponent<engine::Animator>();
    anim->runtimeAnimatorController = controller;
    engine::Engine::Get().RunFrames(2);
    for (const auto& p : controller->parameters) {
        anim->SetFloat(p.name, 1e30f);
        anim->SetTrigger(p.name);
    }
    engine::Engine::Get().RunFrames(2);
    for (const auto& p : controller->parameters) (void)anim->GetInt(p.name);
    engine::DestroyImmediate(go);
    return 0;
}
