// The frame loop, clocks, systems and scenes.
#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/application.h"
#include "engine/core/engine_impl.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/worker_pool.h"

namespace engine {

namespace {
// The single running engine, null before Init and after Shutdown.
Engine* g_engine = nullptr;

// Lives outside the engine object, so registered scenes outlast Shutdown and a later Init.
std::vector<RegisteredScene>& SceneRegistry() {
    static std::vector<RegisteredScene> scenes;
    return scenes;
}

const RegisteredScene* FindScene(std::string_view name) {
    for (const auto& s : SceneRegistry()) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

const RegisteredScene* FindScene(int buildIndex) {
    for (const auto& s : SceneRegistry()) {
        // Negative means "no build index". Several scenes may share such a value, so it never
        // matches.
        if (buildIndex >= 0 && s.buildIndex == buildIndex) return &s;
    }
    return nullptr;
}

// One event for the whole process. Init and Shutdown clear its listeners so none carry over from
// one engine run to the next.
Event<Scene*, LoadSceneMode>& SceneLoadedEvent() {
    static Event<Scene*, LoadSceneMode> e;
    return e;
}
}  // namespace

namespace detail {
Engine::Impl& Impl() {
    return Engine::Get().impl();
}
}  // namespace detail

// ---- set-up -----------------------------------------------------------------------------------

Engine::Engine(const EngineConfig& config) : config_(config), impl_(std::make_unique<Impl>()) {}

// Defined here because deleting the unique_ptr needs the complete Impl type.
Engine::~Engine() = default;

namespace {
// Tears down every root of a scene, also those its objects' hooks make meanwhile (an effect
// spawned in OnDestroy): no object may outlive the scene it belongs to. Objects that keep
// appearing after many passes are made without waking, so their teardown calls nothing more.
void TeardownRoots(Engine::Impl& im, Scene& s) {
    constexpr int kPassesBeforeSuppressing = 16;
    bool suppressing = false;
    for (int pass = 0; !s.roots().empty(); ++pass) {
        // Reached once, after passes 0 to 15 have run. Suppression then stays on for the remaining
        // passes.
        if (pass == kPassesBeforeSuppressing) {
            Log::Error("Scene '" + s.name() +
                       "': objects keep being made while it unloads; later ones do not wake");
            ++im.suppressWake;
            suppressing = true;
        }
        // Works on a snapshot because teardown changes the root list. The references turn null for
        // roots that an earlier teardown in the same pass took along.
        std::vector<Ref<GameObject>> roots(s.roots().begin(), s.roots().end());
        for (auto& r : roots) {
            if (GameObject* g = r.Get()) Lifecycle::TeardownObject(*g);
        }
    }
    if (suppressing) --im.suppressWake;
}

// Adds an empty scene to the engine's list, which owns it; the caller gets a plain pointer.
// Handles come from a rising counter, so a later scene is not mistaken for an unloaded one.
Scene* NewScene(Engine::Impl& im, std::string name, int buildIndex, bool kept) {
    auto s = std::make_unique<Scene>();
    Scene* raw = s.get();
    im.scenes.push_back(std::move(s));
    Lifecycle::SetSceneInfo(*raw, std::move(name), buildIndex, ++im.nextSceneHandle, kept);
    return raw;
}
}  // namespace

void Lifecycle::SetSceneInfo(Scene& s, std::string name, int buildIndex, uint64_t handle, bool kept) {
    s.name_ = std::move(name);
    s.buildIndex_ = buildIndex;
    s.handle_ = handle;
    s.kept_ = kept;
    s.loaded_ = true;
}

// Starting while an engine runs shuts the old one down first. Input, random numbers, posted
// callbacks and scene listeners live outside the engine object, so each is reset by hand to give
// the new run a clean start.
void Engine::Init(const EngineConfig& config) {
    if (g_engine) Shutdown();
    g_engine = new Engine(config);
    MainThread::Clear();
    (void)MainThread::isMainThread();  // the calling thread becomes the main thread
    Input::Reset();
    Random::InitState(static_cast<int>(config.seed));
    SceneLoadedEvent().Clear();
    // An unnamed, empty scene is active from the start, so there is an active scene before the
    // first load.
    g_engine->activeScene_ = NewScene(*g_engine->impl_, "", -1, false);
}

void Engine::Shutdown() {
    if (!g_engine) return;
    Engine& e = *g_engine;
    Impl& im = *e.impl_;
    // Jobs may still post to the main loop or to components; they end before anything goes.
    WorkerPool::Shutdown();
    // Routines are dropped before the components that started them are torn down.
    detail::ClearRoutines();
    // Objects go before the systems their components talk to.
    // Twice: a kept object's last hooks may still make one in a scene already emptied.
    for (int round = 0; round < 2; ++round) {
        // Loops by index because a hook may create the kept scene, which grows the list and would
        // invalidate iterators.
        for (size_t i = 0; i < im.scenes.size(); ++i) TeardownRoots(im, *im.scenes[i]);
    }
    // A copy, so the engine's own list may change during the teardowns.
    std::vector<GameObject*> templates = im.templateRoots;
    for (GameObject* t : templates) {
        Ref<GameObject> ref(t);
        if (GameObject* g = ref.Get()) Lifecycle::TeardownObject(*g);
    }
    im.objects.clear();
    // The type lookup is emptied before the systems go, so FindSystem answers null instead of a
    // dangling pointer while they are destroyed. The loop below then removes them from the back,
    // highest Order() first.
    im.systemByType.clear();
    im.newSystems.clear();
    while (!im.systems.empty()) im.systems.pop_back();
    MainThread::Clear();
    SceneLoadedEvent().Clear();
    // The global pointer is still set up to here, because hooks and destructors run above may call
    // Engine::Get, which aborts when it is null.
    delete g_engine;
    g_engine = nullptr;
}

bool Engine::isRunning() {
    return g_engine != nullptr;
}

Engine& Engine::Get() {
    if (!g_engine) {
        std::fprintf(stderr, "engine: used before Engine::Init\n");
        std::abort();
    }
    return *g_engine;
}

System& Engine::AddSystem(std::type_index type, std::unique_ptr<System> system) {
    System* raw = system.get();
    // Entered in the lookup at once, so FindSystem finds the system even while it waits to join
    // the phases.
    impl_->systemByType[type] = raw;
    // Sorting the list during a phase would move systems under the loop index, so that some could
    // run twice or not at all. ForEachSystem merges the waiting ones when the phase ends.
    if (impl_->systemsIterating > 0) {
        impl_->newSystems.push_back(std::move(system));
        return *raw;
    }
    impl_->systems.push_back(std::move(system));
    // The stable sort keeps systems of equal Order() in the order they were added.
    std::stable_sort(impl_->systems.begin(), impl_->systems.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
    return *raw;
}

namespace {
// Runs one phase over every system; systems made meanwhile join when it ends.
template <class Fn>
void ForEachSystem(Engine::Impl& im, Fn&& fn) {
    // Counts nesting, because a system's callback can start another pass. Only the outermost pass,
    // back at zero, may merge and sort.
    ++im.systemsIterating;
    for (size_t i = 0; i < im.systems.size(); ++i) fn(*im.systems[i]);
    --im.systemsIterating;
    if (im.systemsIterating == 0 && !im.newSystems.empty()) {
        for (auto& s : im.newSystems) im.systems.push_back(std::move(s));
        im.newSystems.clear();
        std::stable_sort(im.systems.begin(), im.systems.end(),
                         [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
    }
}
}  // namespace

System* Engine::FindSystem(std::type_index type) const {
    auto it = impl_->systemByType.find(type);
    return it == impl_->systemByType.end() ? nullptr : it->second;
}

// ---- scenes -----------------------------------------------------------------------------------

Scene* Engine::KeptScene() {
    // Made on first demand. LoadNow spares it, which is how its objects survive scene changes.
    if (!impl_->keptScene) {
        impl_->keptScene = NewScene(*impl_, "DontDestroyOnLoad", -1, true);
    }
    return impl_->keptScene;
}

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : impl_->scenes) out.push_back(s.get());
    return out;
}

namespace {
// Visits a parent before its children. False means fn asked to stop and ends the whole walk. A
// skipped object returns true, so its siblings are still visited, but its subtree is not.
bool VisitTree(GameObject& go, const std::function<bool(GameObject&)>& fn, bool includeInactive) {
    if (go.isDestroyPending()) return true;
    if (!includeInactive && !go.activeInHierarchy()) return true;
    if (!fn(go)) return false;
    const auto& children = go.transform()->children();
    // The size is read again on each turn, so children added by fn at the end are visited too.
    for (size_t i = 0; i < children.size(); ++i) {
        if (!VisitTree(*children[i]->gameObject(), fn, includeInactive)) return false;
    }
    return true;
}
}  // namespace

void Engine::ForEachObject(const std::function<bool(GameObject&)>& fn, bool includeInactive) const {
    for (size_t si = 0; si < impl_->scenes.size(); ++si) {
        const auto& roots = impl_->scenes[si]->roots_;  // may hold holes: see Scene
        for (size_t i = 0; i < roots.size(); ++i) {
            if (roots[i] && !VisitTree(*roots[i], fn, includeInactive)) return;
        }
    }
}

uint64_t Engine::hierarchyStamp() const {
    return impl_->hierarchyStamp;
}

// The count covers only the creation of the root; Prefabs::Load raises it again around the builder
// that fills it.
GameObject* Engine::CreateTemplateRoot(std::string name) {
    ++impl_->buildingTemplate;
    GameObject* go = GameObject::Create(std::move(name));
    --impl_->buildingTemplate;
    return go;
}

void SceneManager::Register(std::string name, int buildIndex, SceneBuilder builder) {
    auto& reg = SceneRegistry();
    // A build index belongs to one scene. If "Menu" holds 0, registering "Game" with 0 is refused,
    // while registering "Menu" with 0 again goes on to replace its builder.
    if (const RegisteredScene* holder = FindScene(buildIndex); holder && holder->name != name) {
        Log::Error("Scene '" + name + "' cannot take build index " + std::to_string(buildIndex) +
                   ": scene '" + holder->name + "' has it");
        return;
    }
    for (auto& s : reg) {
        if (s.name == name) {
            s.buildIndex = buildIndex;
            s.builder = std::move(builder);
            return;
        }
    }
    reg.push_back(RegisteredScene{std::move(name), buildIndex, std::move(builder)});
}

bool SceneManager::Exists(std::string_view name) {
    return FindScene(name) != nullptr;
}

int SceneManager::SceneCountInBuildSettings() {
    int n = 0;
    // The highest index plus one, not the number of scenes: indices 0 and 3 give 4. Scenes with
    // index -1 add nothing.
    for (const auto& s : SceneRegistry()) n = std::max(n, s.buildIndex + 1);
    return n;
}

std::string SceneManager::NameOfBuildIndex(int index) {
    const RegisteredScene* s = FindScene(index);
    return s ? s->name : std::string();
}

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> out;
    for (const auto& s : SceneRegistry()) out.push_back(s.name);
    return out;
}

int SceneManager::BuildIndexOf(std::string_view name) {
    const RegisteredScene* s = FindScene(name);
    return s ? s->buildIndex : -1;
}

void SceneManager::LoadScene(std::string_view name) {
    if (!FindScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not registered");
        return;
    }
    // Only notes the request. ProcessSceneLoad carries it out early in the next frame, so the
    // calling object is not torn down inside its own method. A second request before then replaces
    // the first.
    Engine::Get().impl().pendingLoad = std::string(name);
}

void SceneManager::LoadScene(int buildIndex) {
    const RegisteredScene* s = FindScene(buildIndex);
    if (!s) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: it is not registered");
        return;
    }
    // Keeps the name, not the pointer, since registering another scene may move the registry's
    // entries.
    Engine::Get().impl().pendingLoad = s->name;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncLoad>();
    op->scene_ = std::string(name);
    if (!FindScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not registered");
        // Already done, so a caller that polls the handle does not wait forever for a scene that
        // cannot load.
        op->done_ = true;
        return op;
    }
    Engine::Get().impl().asyncLoads.push_back(op);
    return op;
}

Scene* SceneManager::GetActiveScene() {
    return Engine::Get().ActiveScene();
}
std::vector<Scene*> SceneManager::LoadedScenes() {
    return Engine::Get().LoadedScenes();
}
Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() {
    return SceneLoadedEvent();
}

void SceneManager::KeepAcrossLoads(GameObject* go) {
    if (!go || go->isDestroyPending()) return;
    // Scenes list root objects only, so a child has to leave its parent before it can move.
    if (go->transform()->parent()) go->transform()->SetParent(nullptr, true);
    Scene* kept = Engine::Get().KeptScene();
    if (go->scene() == kept) return;
    Lifecycle::MoveRootToScene(*go, *kept);
}

void DontDestroyOnLoad(GameObject* go) {
    SceneManager::KeepAcrossLoads(go);
}

namespace {
// Replaces all scenes but the kept one: tears the old ones down, builds the new one asleep, wakes
// it, then tells listeners and systems.
void LoadNow(Engine& e, const RegisteredScene& reg) {
    Engine::Impl& im = e.impl();
    // Unload every scene but the kept one.
    std::vector<Scene*> old;
    // Collected first, because hooks run during teardown may create the kept scene and so change
    // im.scenes.
    for (auto& s : im.scenes) {
        if (!s->isKeptScene()) old.push_back(s.get());
    }
    for (Scene* s : old) {
        // Systems are told while the scene's objects still exist.
        ForEachSystem(im, [&](System& sys) { sys.OnSceneUnloading(*s); });
        TeardownRoots(im, *s);
    }
    std::erase_if(im.scenes, [](const std::unique_ptr<Scene>& s) { return !s->isKeptScene(); });

    auto owned = std::make_unique<Scene>();
    Scene* scene = owned.get();
    im.scenes.push_back(std::move(owned));
    Lifecycle::SetSceneInfo(*scene, reg.name, reg.buildIndex, ++im.nextSceneHandle, false);
    e.SetActiveScene(scene);

    im.buildingScene = scene;
    // Nothing wakes while the builder runs, so the first Awake meets a scene that is fully put
    // together. WakeScene below wakes it in one go.
    ++im.suppressWake;
    try {
        if (reg.builder) reg.builder(*scene);
    } catch (const std::exception& ex) {
        // The load goes on after a failed builder: whatever it made before the exception is woken
        // and announced like a full scene.
        Log::Error("Building scene '" + reg.name + "' failed: " + ex.what());
    }
    --im.suppressWake;
    im.buildingScene = nullptr;

    Lifecycle::WakeScene(*scene);
    e.time().sceneLoadTime = e.time().time;
    // Listeners are called after the objects have woken, and systems after the listeners.
    SceneLoadedEvent().InvokeGuarded(scene, LoadSceneMode::Single);
    ForEachSystem(im, [&](System& sys) { sys.OnSceneLoaded(*scene); });
}
}  // namespace

void Engine::ProcessSceneLoad() {
    for (auto& op : impl_->asyncLoads) {
        // At most one waiting load is taken per frame, since the first one fills pendingLoad. A
        // plain LoadScene request has already filled it and so goes first; the other loads stay
        // queued for later frames.
        if (!op->done_ && op->allowSceneActivation && !impl_->pendingLoad) {
            impl_->pendingLoad = op->scene_;
            op->done_ = true;
        }
    }
    std::erase_if(impl_->asyncLoads, [](const auto& op) { return op->done_; });
    if (!impl_->pendingLoad) return;
    std::string name = *impl_->pendingLoad;
    // Cleared before loading, so a LoadScene call made by the new scene's hooks is kept for the
    // next frame.
    impl_->pendingLoad.reset();
    const RegisteredScene* reg = FindScene(name);
    if (!reg) return;
    LoadNow(*this, *reg);
}

// ---- the frame --------------------------------------------------------------------------------

void Engine::Frame() {
    Frame(config_.frameDt);
}

void Engine::Frame(double realDt) {
    TimeState& t = time_;
    Impl& im = *impl_;
    ++t.frameCount;
    // Game time is clamped, real time is not. With maximumDeltaTime 0.1 and scale 0.5, a frame of
    // 2 s moves the unscaled clocks by 2 but game time by only 0.05. A negative realDt adds no
    // game time.
    double gameDt = std::min(std::max(realDt, 0.0), t.maximumDeltaTime);
    t.unscaledDeltaTime = realDt;
    t.realtimeSinceStartup += realDt;
    t.unscaledTime += realDt;
    t.deltaTime = gameDt * t.timeScale;
    t.time += t.deltaTime;

    // Loads come before input and updates, so a new scene gets a whole frame.
    ProcessSceneLoad();

    Input::BeginFrame(static_cast<float>(realDt));
    ForEachSystem(im, [&](System& sys) { sys.OnInput(); });

    // Posted callbacks run before the starts, so components they create can start in this same
    // frame.
    MainThread::Drain();
    Lifecycle::RunStarts();

    // Fixed steps from the game-time accumulator: none at scale 0, capped per frame.
    t.fixedAccumulator += gameDt * t.timeScale;
    // With maximumDeltaTime 0.1 and a step of 0.03 this is ceil(3.33) = 4. The floor of 1e-4
    // avoids dividing by zero.
    int maxSteps =
        std::max(1, static_cast<int>(std::ceil(t.maximumDeltaTime / std::max(t.fixedDeltaTime, 1e-4))));
    int steps = 0;
    // The 1e-9 lets a step run when rounding leaves the sum just short of it. The scale is tested
    // on each turn because a FixedUpdate may pause the game.
    while (t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime && t.timeScale > 0.0) {
        // Past the cap the backlog is dropped, so one slow frame does not burden the next. At
        // scale 4, a clamped 0.1 s with a step of 0.02 adds 20 steps; 5 run and the rest are lost.
        if (steps >= maxSteps) {
            t.fixedAccumulator = 0;
            break;
        }
        // Copied, so a callback that changes fixedDeltaTime does not alter the amount taken off
        // the accumulator for this step.
        double stepDt = t.fixedDeltaTime;
        // While this is set, Time::deltaTime returns the fixed step.
        t.inFixedStep = true;
        t.fixedTime += stepDt;
        im.fixedList.Run([&im](Component* c) {
            // The same test guards Update and LateUpdate. Checking the count first avoids asking
            // each component when no destroy is pending.
            if (!c->started() || (im.pendingDestroyCount > 0 && c->isDestroyPending())) return;
            detail::Guarded(*c, [c] { c->FixedUpdate(); });
        });
        ForEachSystem(im, [&](System& sys) { sys.OnFixedStep(static_cast<float>(stepDt)); });
        detail::ResumeRoutines(WaitKind::FixedStep);
        t.inFixedStep = false;
        t.fixedAccumulator -= stepDt;
        ++steps;
    }
    // Starts components made during the fixed steps; the update list skips those not started yet.
    Lifecycle::RunStarts();

    im.updateList.Run([&im](Component* c) {
        if (!c->started() || (im.pendingDestroyCount > 0 && c->isDestroyPending())) return;
        detail::Guarded(*c, [c] { c->Update(); });
    });

    // Routines and delayed calls see the results of this frame's Update, and tweens, animators and
    // LateUpdate then see theirs.
    detail::ResumeRoutines(WaitKind::NextFrame);
    detail::RunDelayedCalls();

    ForEachSystem(im, [&](System& sys) { sys.OnTweens(); });
    ForEachSystem(im, [&](System& sys) { sys.OnAnimators(); });

    im.lateList.Run([&im](Component* c) {
        if (!c->started() || (im.pendingDestroyCount > 0 && c->isDestroyPending())) return;
        detail::Guarded(*c, [c] { c->LateUpdate(); });
    });

    ForEachSystem(im, [&](System& sys) { sys.OnRender(); });

    // Comes after OnRender, so these routines resume once the frame has been drawn.
    detail::ResumeRoutines(WaitKind::EndOfFrame);
    ForEachSystem(im, [&](System& sys) { sys.OnEndOfFrame(); });

    // Deferred destroys, delayed ones first; a destroy requested by a dying object goes too.
    if (!im.delayedDestroys.empty()) {
        // Entries still waiting move to the front. Due ones, and those whose object is already
        // gone, form the tail that is cut off.
        auto due = std::partition(im.delayedDestroys.begin(), im.delayedDestroys.end(),
                                  [&](const auto& d) { return d.second > t.time && d.first; });
        std::vector<std::pair<Ref<Object>, double>> now(due, im.delayedDestroys.end());
        im.delayedDestroys.erase(due, im.delayedDestroys.end());
        for (auto& d : now) Destroy(d.first.Get());
    }
    while (!im.destroyQueue.empty()) {
        std::vector<Ref<Object>> queue;
        // Swapped out because teardown hooks may queue more destroys while this batch is walked.
        // The outer loop repeats until a batch adds none.
        queue.swap(im.destroyQueue);
        for (auto& r : queue) {
            Object* o = r.Get();
            // Null when an earlier teardown in the batch already removed it, as with a child
            // queued along with its parent.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                Lifecycle::TeardownObject(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                Lifecycle::TeardownComponent(*c);
        }
    }

    frameEnded_.InvokeGuarded();
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
}

void Engine::RunSeconds(double seconds) {
    // Ten frames of 0.1 add up to slightly less than 1.0; without the 1e-9, asking for one second
    // would run an eleventh. The loop ends only if the configured frameDt is above zero.
    double end = time_.realtimeSinceStartup + seconds - 1e-9;
    while (time_.realtimeSinceStartup < end) Frame();
}

// ---- application calls --------------------------------------------------------------------------

namespace {
// Gathers references first and calls afterwards, so fn may create or destroy objects freely.
// Destroyed components are skipped, but one disabled by an earlier call in the same round is still
// called.
void ForEachActiveComponent(Engine& e, const std::function<void(Component&)>& fn) {
    std::vector<Ref<Component>> all;
    e.ForEachObject([&](GameObject& go) {
        for (const auto& c : go.components()) {
            if (c->isActiveAndEnabled()) all.emplace_back(c.get());
        }
        return true;
    });
    for (auto& r : all) {
        if (Component* c = r.Get()) detail::Guarded(*c, [&] { fn(*c); });
    }
}
}  // namespace

void Engine::SendApplicationPause(bool paused) {
    ForEachActiveComponent(*this, [paused](Component& c) { c.OnApplicationPause(paused); });
    // Saved after the components have reacted, so preferences they write on pause are included.
    // Resuming saves nothing.
    if (paused) Prefs::Save();
}

void Engine::SendApplicationFocus(bool focused) {
    ForEachActiveComponent(*this, [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::SendApplicationQuit() {
    ForEachActiveComponent(*this, [](Component& c) { c.OnApplicationQuit(); });
    // Last, so that values written in OnApplicationQuit are saved too.
    Prefs::Save();
}

// ---- Time -------------------------------------------------------------------------------------

float Time::deltaTime() {
    const TimeState& t = Engine::Get().time();
    // One accessor serves both loops: code called from FixedUpdate gets the fixed step, code
    // called from Update the scaled frame time.
    return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(Engine::Get().time().unscaledDeltaTime);
}
float Time::fixedDeltaTime() {
    return static_cast<float>(Engine::Get().time().fixedDeltaTime);
}
void Time::SetFixedDeltaTime(float dt) {
    // A step of zero would never use up the accumulator, so 1e-4 is the smallest one allowed.
    Engine::Get().time().fixedDeltaTime = std::max(static_cast<double>(dt), 1e-4);
}
float Time::time() {
    return static_cast<float>(Engine::Get().time().time);
}
// For long runs: past 131072 s, about 36 hours, neighbouring float values are 1/64 s apart, as
// coarse as a whole frame.
double Time::timeAsDouble() {
    return Engine::Get().time().time;
}
float Time::unscaledTime() {
    return static_cast<float>(Engine::Get().time().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Engine::Get().time().realtimeSinceStartup);
}
float Time::timeSinceLevelLoad() {
    const TimeState& t = Engine::Get().time();
    // Measured in game time, so it stands still at scale 0. LoadNow sets the starting point.
    return static_cast<float>(t.time - t.sceneLoadTime);
}
float Time::fixedTime() {
    return static_cast<float>(Engine::Get().time().fixedTime);
}
int Time::frameCount() {
    return static_cast<int>(Engine::Get().time().frameCount);
}
float Time::timeScale() {
    return static_cast<float>(Engine::Get().time().timeScale);
}
void Time::SetTimeScale(float scale) {
    // A negative scale would run game time backwards, and NaN or infinity would spoil the clocks
    // for good. Zero is allowed and means pause: Update still runs with deltaTime 0, but no fixed
    // steps do. A refused value leaves the old scale in force.
    if (scale < 0.0f || !std::isfinite(scale)) {
        Log::Error("The time scale must be a finite value of 0 or more");
        return;
    }
    Engine::Get().time().timeScale = scale;
}
bool Time::inFixedTimeStep() {
    return Engine::Get().time().inFixedStep;
}

}  // namespace engine
