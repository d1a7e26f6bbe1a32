// Objects and components: creation, activation, wake/enable/start, destroy and instantiate.
#include <algorithm>
#include <array>
#include <functional>
#include <unordered_map>

#include "engine/core/engine_impl.h"
#include "engine/core/log.h"

namespace engine {

// ---- layers ---------------------------------------------------------------------------------

namespace {
std::array<std::string, Layers::kCount>& LayerNames() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n{};
        n[0] = "Default";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    const auto& names = LayerNames();
    for (size_t i = 0; i < names.size(); ++i) {
        // Unnamed layers are passed over, so an empty name gives -1. If two layers share a name,
        // the lower number wins.
        if (!names[i].empty() && names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return LayerNames()[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) return;
    LayerNames()[static_cast<size_t>(layer)] = std::move(name);
}

// Sets bit n for layer n, and unknown names add nothing. With the names the table starts with,
// "Default" and "UI" give 1 << 0 | 1 << 5, which is 33.
uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

// ---- phase lists ----------------------------------------------------------------------------

// phaseIndex_: a slot (0...), none (-1), or waiting in the incoming list at -2 - i.
PhaseList::Key PhaseList::KeyOf(const Component* c) {
    // Slots are sorted on this pair. WakeAndEnable sets the sequence number before the first Add;
    // neither part may change while the component holds a slot, or Rebuild would merge into a list
    // that is out of order.
    return Key{c->GetType().executionOrder, c->sequence()};
}

// A component with a parked slot gets that slot back, one whose key sorts after the last slot is
// appended at once, and any other waits in incoming_ until Maintain merges it. One that is live,
// reviving or waiting already is left alone, so a second Add changes nothing.
void PhaseList::Add(Component* c) {
    int i = c->phaseIndex_[slot_];
    if (i >= 0) {
        Slot& s = slots_[static_cast<size_t>(i)];
        if (s.state != State::Parked) return;
        if (iterating_ > 0) {
            // As if it joined at the end: not in the pass under way.
            s.state = State::Reviving;
            reviving_.push_back(static_cast<size_t>(i));
        } else {
            s.state = State::Live;
            live_[static_cast<size_t>(i)] = c;
            --parked_;
        }
        return;
    }
    if (i <= -2) return;  // already incoming
    Key key = KeyOf(c);
    // The last key is valid even when that slot is a hole, since Forget keeps it. slots_ and live_
    // must grow together because they share one index.
    if (slots_.empty() || slots_.back().key < key) {
        c->phaseIndex_[slot_] = static_cast<int>(slots_.size());
        slots_.push_back(Slot{key, c, State::Live});
        live_.push_back(c);
        return;
    }
    // Positions are stored from -2 downwards: the first is -2, and position 2 is -4, from which
    // Remove gets back -2 - (-4) = 2.
    c->phaseIndex_[slot_] = -2 - static_cast<int>(incoming_.size());
    incoming_.push_back(c);
}

// The slot is parked and not taken out, so positions stay put during a pass and enabling the
// component again needs no sort. A reviving slot is still counted in parked_, so the count rises
// for a live one only. Without a slot or a place in incoming_ nothing happens.
void PhaseList::Remove(Component* c) {
    int i = c->phaseIndex_[slot_];
    if (i >= 0) {
        Slot& s = slots_[static_cast<size_t>(i)];
        if (s.state == State::Live) {
            live_[static_cast<size_t>(i)] = nullptr;
            ++parked_;
        }
        if (s.state != State::Hole) s.state = State::Parked;
        return;
    }
    if (i <= -2) {
        auto k = static_cast<size_t>(-2 - i);
        // The last waiting entry fills the gap, since Rebuild sorts incoming_ anyway. When c is
        // itself the last, its index is rewritten first, so setting it to -1 has to come
        // afterwards.
        Component* moved = incoming_.back();
        incoming_[k] = moved;
        moved->phaseIndex_[slot_] = -2 - static_cast<int>(k);
        incoming_.pop_back();
        c->phaseIndex_[slot_] = -1;
    }
}

// Gives up the slot for good. Remove first brings it to the parked state, then it becomes a hole
// without an owner, whose key stays so that the slots around it remain in order.
void PhaseList::Forget(Component* c) {
    Remove(c);
    int i = c->phaseIndex_[slot_];
    if (i < 0) return;
    Slot& s = slots_[static_cast<size_t>(i)];
    s.state = State::Hole;
    s.owner = nullptr;
    --parked_;
    ++holes_;
    c->phaseIndex_[slot_] = -1;
}

// Brings the list up to date between passes; during one it does nothing, because Rebuild moves
// slots. Reviving comes first, as reviving_ holds positions that a rebuild would make wrong.
void PhaseList::Maintain() {
    if (iterating_ > 0) return;
    for (size_t i : reviving_) {
        Slot& s = slots_[i];
        // A component switched on, off and on again during a pass is listed twice, and the second
        // entry finds its slot live already. One switched off last is parked and stays so.
        if (s.state != State::Reviving) continue;
        s.state = State::Live;
        live_[i] = s.owner;
        --parked_;
    }
    reviving_.clear();
    // Closing holes and dropping parked slots costs a pass over the list: only once they are more
    // than what stays, so each costs its own share.
    bool dropParked = parked_ > 64 && parked_ * 2 > slots_.size();
    // Needs more than 16 holes and more than half the list: 17 are enough for 30 slots, while 100
    // slots take 51. A rebuild for another reason closes the holes as well.
    bool closeHoles = holes_ > 16 && holes_ * 2 > slots_.size();
    if (!incoming_.empty() || dropParked || closeHoles) Rebuild(dropParked);
}

// Merges two sorted runs in one pass, the old slots and the freshly sorted incoming_. With slots
// of execution order 0 and 10 and a 5 waiting, the 5 goes in before the 10 is copied; the call
// with null takes what sorts after the last slot.
void PhaseList::Rebuild(bool dropParked) {
    std::sort(incoming_.begin(), incoming_.end(),
              [](const Component* a, const Component* b) { return KeyOf(a) < KeyOf(b); });
    std::vector<Slot> slots;
    slots.reserve(slots_.size() + incoming_.size());
    size_t in = 0;
    auto takeIncoming = [&](const Key* before) {
        while (in < incoming_.size() && (!before || KeyOf(incoming_[in]) < *before)) {
            slots.push_back(Slot{KeyOf(incoming_[in]), incoming_[in], State::Live});
            ++in;
        }
    };
    for (const Slot& s : slots_) {
        takeIncoming(&s.key);
        if (s.state == State::Hole) continue;
        if (s.state == State::Parked && dropParked) {
            s.owner->phaseIndex_[slot_] = -1;
            --parked_;
            continue;
        }
        slots.push_back(s);
    }
    takeIncoming(nullptr);
    incoming_.clear();
    holes_ = 0;
    slots_ = std::move(slots);
    // Positions have changed, so live_ and the owners' indexes are written anew. Holes were left
    // out above, so each slot here has an owner; parked ones stay null in live_.
    live_.assign(slots_.size(), nullptr);
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].owner->phaseIndex_[slot_] = static_cast<int>(i);
        if (slots_[i].state == State::Live) live_[i] = slots_[i].owner;
    }
}

// ---- helpers --------------------------------------------------------------------------------

namespace detail {
void LogException(const std::exception& e, const Object* context) {
    Log::Error(e.what(), context);
}
}  // namespace detail

namespace {
// Pre-order list of an object and its descendants.
void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
    // Appends without clearing, so WakeScene can gather several roots in one list. The pointers
    // are plain: a caller that goes on to run hooks must turn them into Refs first.
    out.push_back(&go);
    for (Transform* c : go.transform()->children()) CollectSubtree(*c->gameObject(), out);
}

// The components of an object as handles: hooks called over them may remove components
// (DestroyImmediate) without the walk skipping the ones after.
void ComponentRefs(const GameObject& go, std::vector<Ref<Component>>& out) {
    out.clear();
    for (const auto& c : go.components()) out.emplace_back(c.get());
}

bool ParentActive(const GameObject& go) {
    Transform* p = go.transform()->parent();
    return p == nullptr || p->gameObject()->activeInHierarchy();
}
}  // namespace

int& Lifecycle::RoutineCount(Component& c) {
    return c.routineCount_;
}
bool& Lifecycle::ActiveSelf(GameObject& go) {
    return go.activeSelf_;
}

// Puts the component into effect. It joins the phase lists its type has hooks for and is queued
// for Start before OnEnable runs, so an OnEnable that disables it again can take it out of them.
// enabledState_ is what is in effect, enabled_ what was asked for; testing the former keeps
// OnEnable and OnDisable in pairs.
void Lifecycle::EnableComponent(Component& c) {
    if (c.enabledState_) return;
    Engine::Impl& im = detail::Impl();
    c.enabledState_ = true;
    ++im.hierarchyStamp;
    uint32_t hooks = c.GetType().hooks;
    if (hooks & kHookFixedUpdate) im.fixedList.Add(&c);
    if (hooks & kHookUpdate) im.updateList.Add(&c);
    if (hooks & kHookLateUpdate) im.lateList.Add(&c);
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        im.pendingStarts.emplace_back(&c);
    }
    detail::Guarded(c, [&] { c.OnEnable(); });
}

// Leaves the phase lists before OnDisable runs. A queued Start stays in the queue, and RunStarts
// passes over it while the component is off. Routines go on; callers that must end them do so
// themselves.
void Lifecycle::DisableComponent(Component& c) {
    if (!c.enabledState_) return;
    Engine::Impl& im = detail::Impl();
    c.enabledState_ = false;
    ++im.hierarchyStamp;
    im.fixedList.Remove(&c);
    im.updateList.Remove(&c);
    im.lateList.Remove(&c);
    detail::Guarded(c, [&] { c.OnDisable(); });
}

void Lifecycle::WakeAndEnable(Component& c) {
    if (c.destroyPending_) return;
    GameObject& go = *c.go_;
    if (!go.activeInHierarchy_) return;
    // Awake runs once, even when enabled_ is false, which matters just for the enabling below. The
    // flag is set first so that a nested call cannot wake the component again, and the sequence
    // number first because it is part of the phase key.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.seq_ = ++detail::Impl().nextWakeSeq;
        detail::Guarded(c, [&] { c.Awake(); });
    }
    // Tested again, since Awake may have deactivated the object, disabled the component or flagged
    // it for destroy.
    if (c.enabled_ && go.activeInHierarchy_ && !c.destroyPending_) EnableComponent(c);
}

// Settles the flags of the whole subtree from the top down without running hooks. Templates and
// torn-down objects stay inactive whatever their own setting. Objects whose state flipped are
// listed parent first.
void Lifecycle::UpdateFlags(GameObject& go, bool parentActive, std::vector<GameObject*>& changed) {
    bool now = parentActive && go.activeSelf_ && !go.template_ && !go.tornDown_;
    if (now != go.activeInHierarchy_) {
        go.activeInHierarchy_ = now;
        changed.push_back(&go);
        ++detail::Impl().hierarchyStamp;
    }
    for (Transform* c : go.transform()->children()) UpdateFlags(*c->gameObject(), now, changed);
}

// Flags first, hooks second. The changed objects are visited through handles, because a hook may
// destroy or switch one further down the list, and each is judged by its flag at that moment, not
// by the change that listed it.
void Lifecycle::RefreshActivity(GameObject& go) {
    std::vector<GameObject*> changed;
    UpdateFlags(go, ParentActive(go), changed);
    if (changed.empty()) return;
    std::vector<Ref<GameObject>> refs(changed.begin(), changed.end());
    Engine::Impl& im = detail::Impl();
    std::vector<Ref<Component>> comps;
    for (const Ref<GameObject>& ref : refs) {
        GameObject* o = ref.Get();
        if (!o) continue;
        if (o->activeInHierarchy_) {
            if (im.suppressWake > 0) continue;
            ComponentRefs(*o, comps);
            for (const Ref<Component>& r : comps) {
                if (!o->activeInHierarchy_) break;
                if (Component* c = r.Get()) WakeAndEnable(*c);
            }
        } else {
            ComponentRefs(*o, comps);
            for (const Ref<Component>& r : comps) {
                Component* c = r.Get();
                if (!c) continue;
                DisableComponent(*c);
                // Deactivating the object ends its routines, unlike SetEnabled(false), which
                // leaves them running.
                if (c->routineCount_ > 0) detail::KillRoutinesOf(*c);
            }
        }
    }
}

// Goes by index, since a Start that enables more components makes the vector grow. started_ is set
// before the call, so a Start that switches its own component off and on does not queue it again.
void Lifecycle::RunStarts() {
    Engine::Impl& im = detail::Impl();
    // Starts may make objects whose Starts also run in this pass.
    for (size_t i = 0; i < im.pendingStarts.size(); ++i) {
        Component* c = im.pendingStarts[i].Get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || c->isDestroyPending()) continue;
        if (!c->enabledState_) continue;  // queued again when enabled
        c->started_ = true;
        detail::Guarded(*c, [&] { c->Start(); });
    }
    im.pendingStarts.clear();
}

// Orders the components of all active objects in the scene by execution order, with tree order
// among equals, which puts an Installer at -10000 ahead of those with higher numbers. Each
// component is woken and enabled before the next, so one OnEnable can run before a later
// component's Awake. Inactive objects wait until they are activated.
void Lifecycle::WakeScene(Scene& scene) {
    std::vector<GameObject*> objects;
    for (GameObject* root : scene.roots()) CollectSubtree(*root, objects);
    std::vector<Component*> sorted;
    for (GameObject* go : objects) {
        if (!go->activeInHierarchy_) continue;
        for (const auto& c : go->components_) sorted.push_back(c.get());
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const Component* a, const Component* b) {
        return a->GetType().executionOrder < b->GetType().executionOrder;
    });
    // Wakes may destroy what comes later.
    std::vector<Ref<Component>> order(sorted.begin(), sorted.end());
    for (const Ref<Component>& ref : order) {
        if (Component* c = ref.Get()) WakeAndEnable(*c);
    }
}

// ---- destroy --------------------------------------------------------------------------------

void Lifecycle::RemoveFromParentOrScene(GameObject& go) {
    Transform* t = go.transform_;
    if (Transform* p = t->parent_) {
        std::erase(p->children_, t);
        t->parent_ = nullptr;
    } else if (go.scene_) {
        RemoveRoot(*go.scene_, go);
    } else {
        std::erase(detail::Impl().templateRoots, &go);
    }
}

void Lifecycle::AddRoot(Scene& s, GameObject& go) {
    go.rootSlot_ = s.roots_.size();
    s.roots_.push_back(&go);
}

// Leaves a null in the root's place, so the other roots keep their rootSlot_ and no search is
// needed. Past 64 holes the list is compacted once over half of it is empty: 65 are enough for 100
// entries, 200 entries take 101.
void Lifecycle::RemoveRoot(Scene& s, GameObject& go) {
    if (go.rootSlot_ < s.roots_.size() && s.roots_[go.rootSlot_] == &go) {
        s.roots_[go.rootSlot_] = nullptr;
        ++s.rootHoles_;
        // Many holes: close them now, so a scene that churns roots keeps a short list.
        if (s.rootHoles_ > 64 && s.rootHoles_ * 2 > s.roots_.size()) CompactRoots(s);
        return;
    }
    std::erase(s.roots_, &go);
    ReslotRoots(s);
}

void Lifecycle::ReslotRoots(const Scene& s) {
    std::erase(s.roots_, nullptr);
    for (size_t i = 0; i < s.roots_.size(); ++i) s.roots_[i]->rootSlot_ = i;
    s.rootHoles_ = 0;
}

void Lifecycle::CompactRoots(const Scene& s) {
    if (s.rootHoles_ > 0) ReslotRoots(s);
}

// An object is dying when it or an ancestor is flagged for destroy. After a move out of a dying
// tree this clears the object and what is below it, except where one is flagged itself.
void Lifecycle::SetDying(GameObject& go, bool parentDying) {
    bool dying = parentDying || go.destroyPending_;
    if (dying == go.dying_) return;  // the subtree below already agrees
    go.dying_ = dying;
    for (Transform* c : go.transform_->children_) SetDying(*c->gameObject(), dying);
}

bool Scene::IsListedRoot(const GameObject& go) const {
    return Lifecycle::IsListedRoot(*this, go);
}

// rootSlot_ is not reset when an object stops being a root, so the entry must also point back at
// the object.
bool Lifecycle::IsListedRoot(const Scene& s, const GameObject& go) {
    return go.rootSlot_ < s.roots_.size() && s.roots_[go.rootSlot_] == &go;
}

// Closes the holes first, so the list is handed out without nulls. Removing a root later can put
// one in, so a loop that destroys roots needs its own copy.
const std::vector<GameObject*>& Scene::roots() const {
    Lifecycle::CompactRoots(*this);
    return roots_;
}

// OnDisable runs while the component still has its slots; only then are they given up. Routines
// and delayed calls go last, so those that OnDisable started are dropped as well.
void Lifecycle::ShutDownComponent(Component& c) {
    DisableComponent(c);
    ForgetPhases(c);
    if (c.routineCount_ > 0) detail::KillRoutinesOf(c);
    detail::CancelDelayedCalls(c, nullptr);
}

// Works in rounds: mark what is not yet torn down, shut down all its components, then call
// OnDestroy on those that had woken. So every OnDisable of a round comes before its first
// OnDestroy. Once a round finds nothing new, the tree is unlinked and freed. Marking first also
// makes a nested call for the same object return at once.
void Lifecycle::TeardownObject(GameObject& root) {
    if (root.tornDown_) return;
    Engine::Impl& im = detail::Impl();
    Ref<GameObject> rootRef(&root);
    // Handlers may add children to the dying tree; keep going until nothing new appears.
    for (;;) {
        GameObject* r = rootRef.Get();
        if (!r) return;
        std::vector<GameObject*> all;
        CollectSubtree(*r, all);
        std::vector<Ref<GameObject>> fresh;
        for (GameObject* o : all) {
            if (!o->tornDown_) {
                o->tornDown_ = true;
                fresh.emplace_back(o);
            }
        }
        if (fresh.empty()) break;
        std::vector<Ref<Component>> comps;
        for (const auto& ref : fresh) {
            if (GameObject* o = ref.Get()) {
                o->activeInHierarchy_ = false;
                ComponentRefs(*o, comps);
                for (const Ref<Component>& cr : comps) {
                    if (Component* c = cr.Get()) ShutDownComponent(*c);
                }
            }
        }
        for (const auto& ref : fresh) {
            if (GameObject* o = ref.Get()) {
                ComponentRefs(*o, comps);
                for (const Ref<Component>& cr : comps) {
                    Component* c = cr.Get();
                    if (c && c->awoken_) detail::Guarded(*c, [&] { c->OnDestroy(); });
                }
            }
        }
    }
    GameObject* r = rootRef.Get();
    if (!r) return;
    std::vector<GameObject*> all;
    CollectSubtree(*r, all);
    RemoveFromParentOrScene(*r);
    for (GameObject* o : all) {
        // The count covers objects flagged themselves, not those merely below one, so it goes down
        // for the flagged ones alone.
        if (o->destroyPending_) --im.pendingDestroyCount;
        o->destroyPending_ = false;
        o->dying_ = false;
    }
    // Children first, so no transform outlives its parent.
    for (auto it = all.rbegin(); it != all.rend(); ++it) im.objects.erase(*it);
    ++im.hierarchyStamp;
}

// Erasing the list entry frees the component, so c must not be used after that. The entry is
// searched for by pointer, since hooks may have changed the list.
void Lifecycle::TeardownComponent(Component& c) {
    GameObject* go = c.go_;
    Ref<GameObject> goRef(go);
    Ref<Component> self(&c);
    ShutDownComponent(c);
    if (c.awoken_) detail::Guarded(c, [&] { c.OnDestroy(); });
    if (!goRef || !self) return;  // a hook took the whole object down meanwhile
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
    ++detail::Impl().hierarchyStamp;
}

// Tells every component in the subtree at once, ahead of any teardown. Objects below the flagged
// one get dying_ but not destroyPending_, which is how isDestroyPending holds for them too.
void Lifecycle::FlagSubtree(GameObject& go) {
    go.dying_ = true;
    ++detail::Impl().hierarchyStamp;
    for (const auto& c : go.components_) detail::Guarded(*c, [&] { c->OnDestroyRequested(); });
    for (Transform* t : go.transform_->children_) FlagSubtree(*t->gameObject());
}

// ---- creation and parenting ---------------------------------------------------------------------

GameObject* Lifecycle::CreateObject(std::string name, std::unique_ptr<Transform> transform,
                                    Transform* parent) {
    Engine::Impl& im = detail::Impl();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    im.objects.emplace(go, std::move(owned));
    ++im.hierarchyStamp;
    transform->go_ = go;
    go->transform_ = transform.get();
    // The transform takes components_[0]. AttachNew, CloneTree and the destructor of GameObject
    // count on finding it there.
    go->components_.push_back(std::move(transform));
    // Under a parent the object takes over its scene and template state. Otherwise it becomes a
    // template root while templates are being built, or else a root of the scene being built, or
    // of the active scene.
    if (parent) {
        GameObject* pg = parent->gameObject();
        go->template_ = pg->template_;
        go->scene_ = pg->scene_;
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
    } else if (im.buildingTemplate > 0) {
        go->template_ = true;
        im.templateRoots.push_back(go);
    } else {
        Scene* s = im.buildingScene ? im.buildingScene : Engine::Get().ActiveScene();
        go->scene_ = s;
        AddRoot(*s, *go);
    }
    RefreshActivity(*go);
    return go;
}

// Takes ownership of c, so a refused component is freed on return. On an active object a new
// component wakes before this returns, unless wakes are suppressed.
Component* Lifecycle::AttachNew(GameObject& go, std::unique_ptr<Component> c) {
    if (go.tornDown_) {
        Log::Error("Cannot add a component to a destroyed object");
        return nullptr;
    }
    // A derived transform (the UI's rect transform) takes the place of the plain one.
    if (auto* t = dynamic_cast<Transform*>(c.get())) {
        Transform* old = go.transform_;
        // A plain transform can be replaced; after that, the same derived kind gives back the one
        // in place and another kind is refused.
        if (&old->GetType() != &Transform::StaticType()) {
            if (&old->GetType() == &t->GetType()) return old;
            Log::Error("The object already has a transform of another kind", &go);
            return nullptr;
        }
        t->go_ = &go;
        t->TakeOverFrom(*old);
        go.transform_ = t;
        go.components_[0] = std::move(c);  // frees the old transform
        t->MarkChanged();
        ++detail::Impl().hierarchyStamp;
        return t;
    }
    c->go_ = &go;
    Component* raw = c.get();
    go.components_.push_back(std::move(c));
    ++detail::Impl().hierarchyStamp;
    if (go.activeInHierarchy_ && detail::Impl().suppressWake == 0) WakeAndEnable(*raw);
    return raw;
}

void Lifecycle::MoveToScene(GameObject& go, Scene& scene) {
    std::vector<GameObject*> all;
    CollectSubtree(go, all);
    for (GameObject* o : all) o->scene_ = &scene;
}

void Lifecycle::MoveRootToScene(GameObject& root, Scene& scene) {
    if (root.scene_ == &scene) return;
    ++detail::Impl().hierarchyStamp;
    if (root.scene_) RemoveRoot(*root.scene_, root);
    MoveToScene(root, scene);
    AddRoot(scene, root);
}

// Runs once the transform's parent_ has changed and brings root lists, scene, dying state and
// activity into line. A null oldParent means the object was a root; it leaves that list first,
// while scene_ still names the right one.
void Lifecycle::ParentChanged(GameObject& go, Transform* oldParent) {
    Engine::Impl& im = detail::Impl();
    Transform* p = go.transform_->parent_;
    if (!oldParent) {
        if (go.scene_)
            RemoveRoot(*go.scene_, go);
        else
            std::erase(im.templateRoots, &go);
    }
    if (p) {
        GameObject* pg = p->gameObject();
        if (pg->scene_ != go.scene_ && pg->scene_) MoveToScene(go, *pg->scene_);
    } else {
        if (!go.scene_) MoveToScene(go, *Engine::Get().ActiveScene());
        AddRoot(*go.scene_, go);
        go.template_ = false;
    }
    // With nothing flagged and the object not dying, no dying state can change, so an ordinary
    // move skips this walk of the subtree.
    if (im.pendingDestroyCount > 0 || go.dying_) SetDying(go, p && p->gameObject()->dying_);
    ++im.hierarchyStamp;
    RefreshActivity(go);
}

// Hands out the real list of roots, free of holes, for reordering in place. SiblingsReordered must
// follow, or rootSlot_ no longer matches the positions.
std::vector<GameObject*>* Lifecycle::SiblingList(GameObject& go) {
    if (!go.scene_) return &detail::Impl().templateRoots;
    CompactRoots(*go.scene_);
    return &go.scene_->roots_;
}

namespace detail {
Component* AttachNew(GameObject& go, std::unique_ptr<Component> c) {
    return Lifecycle::AttachNew(go, std::move(c));
}
GameObject* CreateObject(std::string name, std::unique_ptr<Transform> transform) {
    return Lifecycle::CreateObject(std::move(name), std::move(transform));
}
void ParentChanged(GameObject& go, Transform* oldParent) {
    Lifecycle::ParentChanged(go, oldParent);
}
std::vector<GameObject*>* SiblingList(GameObject& go) {
    return Lifecycle::SiblingList(go);
}
void SiblingsReordered(GameObject& go) {
    if (go.scene()) Lifecycle::ReslotRoots(*go.scene());
}
void HierarchyChanged() {
    ++Impl().hierarchyStamp;
}
}  // namespace detail

// ---- GameObject -------------------------------------------------------------------------------

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() {
    // Components go before the object, the transform last, as others may still read it.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

GameObject* GameObject::Create(std::string name) {
    return detail::CreateObject(std::move(name), std::make_unique<Transform>());
}

Scene* GameObject::scene() const {
    return scene_;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount) {
        Log::Error("A layer must be in the range 0..31", this);
        return;
    }
    if (layer_ == layer) return;
    layer_ = layer;
    layerChanged().Invoke(*this);
}

Event<GameObject&>& GameObject::layerChanged() {
    static Event<GameObject&> event;
    return event;
}

void GameObject::SetLayerRecursive(int layer) {
    SetLayer(layer);
    for (Transform* c : transform_->children()) c->gameObject()->SetLayerRecursive(layer);
}

// Below an inactive parent this just records the setting, as UpdateFlags finds no change; the
// hooks run when the parent is activated.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Lifecycle::RefreshActivity(*this);
}

bool GameObject::isDestroyPending() const {
    return dying_;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Log::Error("Cannot add a component of abstract type " + type.fullName, this);
        return nullptr;
    }
    return detail::AttachNew(*this, std::unique_ptr<Component>(type.create()));
}

// A component flagged for destroy is passed over while still in the list, so a replacement added
// meanwhile is found.
Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_) {
        if (!c->destroyPending_ && type.IsInstance(*c)) return c.get();
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    Engine::Get().ForEachObject([&](GameObject& go) {
        if (go.name() == name) {
            found = &go;
            return false;
        }
        return true;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    Engine::Get().ForEachObject([&](GameObject& go) {
        if (go.tag() == tag) {
            found = &go;
            return false;
        }
        return true;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    Engine::Get().ForEachObject([&](GameObject& go) {
        if (go.tag() == tag) out.push_back(&go);
        return true;
    });
    return out;
}

std::string GameObject::Path() const {
    std::string p = name_;
    for (Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject()->name() + "/" + p;
    return p;
}

// ---- Component --------------------------------------------------------------------------------

Component::~Component() {
    // Torn-down components left their lists already; this covers one freed some other way.
    if (Engine::isRunning()) Lifecycle::ForgetPhases(*this);
}

void Lifecycle::ForgetPhases(Component& c) {
    // A disabled component can still hold parked slots, so the indexes are tested and not
    // enabledState_. All three at -1 means it is in no list.
    if (c.phaseIndex_[0] == -1 && c.phaseIndex_[1] == -1 && c.phaseIndex_[2] == -1) return;
    Engine::Impl& im = detail::Impl();
    im.fixedList.Forget(&c);
    im.updateList.Forget(&c);
    im.lateList.Forget(&c);
}

Transform* Component::transform() const {
    return go_->transform();
}
const std::string& Component::name() const {
    return go_->name();
}
const std::string& Component::tag() const {
    return go_->tag();
}
bool Component::CompareTag(std::string_view t) const {
    return go_->CompareTag(t);
}

// Records the request and acts on it where it can take effect. On an inactive object, or with
// wakes suppressed, turning it on sets enabled_ alone, which WakeAndEnable reads later.
void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!go_ || destroyPending_) return;
    if (on) {
        if (go_->activeInHierarchy() && detail::Impl().suppressWake == 0) Lifecycle::WakeAndEnable(*this);
    } else {
        Lifecycle::DisableComponent(*this);
    }
}

bool Component::isDestroyPending() const {
    return destroyPending_ || (go_ && go_->isDestroyPending());
}

std::string Component::DescribeForLog() const {
    return (go_ ? go_->name() : std::string("?")) + " (" + GetType().fullName + ")";
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return detail::StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) {
    if (handle) detail::StopRoutine(handle.id);
}
void Component::StopAllRoutines() {
    detail::KillRoutinesOf(*this);
}

// ---- destroy ------------------------------------------------------------------------------------

void Engine::Destroy(Object* o, float delay) {
    if (!o) return;
    if (delay > 0.0f) {
        // Nothing is flagged yet, so the object counts as alive until then. A delay of 0.5 asked
        // for at time 10 falls due at 10.5.
        impl_->delayedDestroys.emplace_back(Ref<Object>(o), time_.time + static_cast<double>(delay));
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        // A repeated call must not count or queue the object twice. Nothing is freed here: the
        // object is flagged and queued for teardown.
        if (go->destroyPending_ || go->tornDown_) return;
        go->destroyPending_ = true;
        ++impl_->pendingDestroyCount;
        Lifecycle::FlagSubtree(*go);
        impl_->destroyQueue.emplace_back(go);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying the transform component is not permitted; destroy the object instead",
                       c->go_);
            return;
        }
        if (c->destroyPending_) return;
        c->destroyPending_ = true;
        ++impl_->hierarchyStamp;
        detail::Guarded(*c, [&] { c->OnDestroyRequested(); });
        impl_->destroyQueue.emplace_back(c);
    }
}

void Engine::DestroyImmediate(Object* o) {
    if (!o) return;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        if (go->tornDown_) return;
        // An object that Destroy flagged earlier is counted already and its components have been
        // told, so it goes straight to teardown.
        if (!go->destroyPending_) {
            go->destroyPending_ = true;
            ++impl_->pendingDestroyCount;
            Lifecycle::FlagSubtree(*go);
        }
        Lifecycle::TeardownObject(*go);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying the transform component is not permitted; destroy the object instead",
                       c->go_);
            return;
        }
        c->destroyPending_ = true;
        ++impl_->hierarchyStamp;
        Lifecycle::TeardownComponent(*c);
    }
}

// ---- instantiate --------------------------------------------------------------------------------

namespace {
class MapRemap final : public RefRemap {
  public:
    std::unordered_map<uint64_t, Object*> map;
    // Index in the upper 32 bits, generation in the lower: index 3 with generation 2 gives 3 *
    // 2^32 + 2 = 12884901890.
    static uint64_t Key(ObjectId id) { return (uint64_t{id.index} << 32) | id.generation; }
    Object* Find(ObjectId original) const override {
        auto it = map.find(Key(original));
        return it == map.end() ? nullptr : it->second;
    }
};

struct FieldRef {
    void* ptr;
    const FieldOps* ops;
};

// Turns a component's Reflect into a flat list of field addresses, so that original and copy can
// be matched by position.
class CollectReflector final : public Reflector {
  public:
    std::vector<FieldRef> fields;
    void Visit(const char*, void* field, const FieldOps& ops) override { fields.push_back({field, &ops}); }
};

struct ClonePair {
    const Component* src;
    Component* dst;
};
}  // namespace

// Shared by the whole recursion of one copy. CloneTree fills the map and the pairs; CloneUnwoken
// reads them once the tree is complete.
struct CloneState {
    MapRemap remap;
    std::vector<ClonePair> pairs;
    // Copied even when flagged for destroy: the caller asked for this one.
    const Component* wanted = nullptr;
};

// Makes the objects and components and records which copy belongs to which original. Reflected
// fields wait for CloneUnwoken, because one may refer to an object further on in the tree that
// does not exist yet. Wakes must be suppressed by the caller, since CreateObject refreshes
// activity.
GameObject* Lifecycle::CloneTree(const GameObject& src, CloneState& state, Transform* parent) {
    const Transform& st = *src.transform_;
    Component* tc = st.GetType().create ? st.GetType().create() : new Transform();
    GameObject* go = CreateObject(src.name_, std::unique_ptr<Transform>(static_cast<Transform*>(tc)), parent);
    Transform* t = go->transform_;
    go->tag_ = src.tag_;
    go->layer_ = src.layer_;
    go->activeSelf_ = src.activeSelf_;
    state.remap.map[MapRemap::Key(src.Id())] = go;
    state.remap.map[MapRemap::Key(st.Id())] = t;
    state.pairs.push_back({&st, t});
    for (size_t i = 1; i < src.components_.size(); ++i) {
        const Component& sc = *src.components_[i];
        // The original's own flags decide, not its ancestors': the data is copied as it is.
        if (sc.destroyPending_ && &sc != state.wanted) continue;
        if (!sc.GetType().create) {
            Log::Error("Cannot copy a component of type " + sc.GetType().fullName, &src);
            continue;
        }
        Component* dc = sc.GetType().create();
        dc->go_ = go;
        dc->enabled_ = sc.enabled_;
        go->components_.emplace_back(dc);
        state.remap.map[MapRemap::Key(sc.Id())] = dc;
        state.pairs.push_back({&sc, dc});
    }
    for (Transform* child : st.children_) {
        if (child->gameObject()->destroyPending_) continue;
        // Made straight under the copy: nothing of it is awake yet.
        CloneTree(*child->gameObject(), state, t);
    }
    // The original's template_ is not taken over: a copy of a template is an ordinary object
    // unless templates are being built at the time.
    go->template_ = detail::Impl().buildingTemplate > 0;
    return go;
}

namespace {
// Copies a tree without waking it: objects, components, set-up fields, remapped references.
GameObject* CloneUnwoken(const GameObject& original, CloneState& state) {
    GameObject* copy = Lifecycle::CloneTree(original, state);
    for (const ClonePair& p : state.pairs) {
        CollectReflector from, to;
        const_cast<Component*>(p.src)->Reflect(from);
        p.dst->Reflect(to);
        // The shorter list sets the bound in case the two differ, as they may when a transform
        // type without create is copied into a plain Transform.
        size_t n = std::min(from.fields.size(), to.fields.size());
        for (size_t i = 0; i < n; ++i) to.fields[i].ops->copy(to.fields[i].ptr, from.fields[i].ptr);
        // Has to follow the copying, which brings over references that still name the originals.
        for (size_t i = 0; i < n; ++i) {
            if (to.fields[i].ops->remap) to.fields[i].ops->remap(to.fields[i].ptr, state.remap);
        }
    }
    return copy;
}

// Wakes and enables every component of a new tree that is active, in tree order.
void WakeNewTree(GameObject& root) {
    // Wakes objects that turn active only now. Those that became active while wakes were
    // suppressed show no change here, so the walk below reaches them; for components already awake
    // and enabled, WakeAndEnable does nothing.
    Lifecycle::RefreshActivity(root);
    if (detail::Impl().suppressWake > 0 || !root.activeInHierarchy()) return;
    std::vector<GameObject*> all;
    CollectSubtree(root, all);
    std::vector<Ref<GameObject>> refs(all.begin(), all.end());
    std::vector<Ref<Component>> comps;
    for (auto& r : refs) {
        GameObject* o = r.Get();
        if (!o || !o->activeInHierarchy()) continue;
        ComponentRefs(*o, comps);
        for (const Ref<Component>& cr : comps) {
            if (!o->activeInHierarchy()) break;
            if (Component* c = cr.Get()) Lifecycle::WakeAndEnable(*c);
        }
    }
}
}  // namespace

// Components read their pose when they wake, so the copy is placed first.
GameObject* Lifecycle::InstantiateTree(const GameObject& original,
                                       const std::function<void(GameObject&)>& place, const Component* wanted,
                                       Ref<Component>* copyOfWanted) {
    if (original.tornDown_) return nullptr;
    Engine::Impl& im = detail::Impl();
    CloneState state;
    state.wanted = wanted;
    // A counter and not a flag, so that nested copies add up. It spans `place` too, so the copy
    // has its parent and pose before any of its components wakes.
    ++im.suppressWake;
    GameObject* copy = CloneUnwoken(original, state);
    place(*copy);
    --im.suppressWake;
    if (copyOfWanted) {
        for (const ClonePair& p : state.pairs) {
            if (p.src == wanted) *copyOfWanted = p.dst;
        }
    }
    WakeNewTree(*copy);
    return copy;
}

namespace {
std::function<void(GameObject&)> Under(Transform* parent, bool worldPositionStays) {
    return [=](GameObject& copy) {
        if (parent) copy.transform()->SetParent(parent, worldPositionStays);
    };
}

// The parent is set before the pose, so joining it cannot shift the position and rotation asked
// for.
std::function<void(GameObject&)> At(Vec3 position, Quat rotation, Transform* parent) {
    return [=](GameObject& copy) {
        if (parent) copy.transform()->SetParent(parent, false);
        copy.transform()->SetPositionAndRotation(position, rotation);
    };
}

// Copies the whole object that holds the component, children included, and gives back the
// counterpart. Passing the original as `wanted` gets it copied even when flagged for destroy.
Component* InstantiateComponent(const Component& original, const std::function<void(GameObject&)>& place) {
    Ref<Component> found;
    if (!Lifecycle::InstantiateTree(*original.gameObject(), place, &original, &found)) return nullptr;
    return found.Get();  // empty when the copy's own wake destroyed it
}
}  // namespace

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return Lifecycle::InstantiateTree(original, Under(parent, worldPositionStays), nullptr, nullptr);
}

GameObject* Engine::Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    return Lifecycle::InstantiateTree(original, At(position, rotation, parent), nullptr, nullptr);
}

namespace detail {
Component* InstantiateComponent(const Component& original, Transform* parent, bool worldPositionStays) {
    return engine::InstantiateComponent(original, Under(parent, worldPositionStays));
}
Component* InstantiateComponent(const Component& original, Vec3 position, Quat rotation, Transform* parent) {
    return engine::InstantiateComponent(original, At(position, rotation, parent));
}
}  // namespace detail

void Destroy(Object* o, float delay) {
    // Calls that arrive when no engine is running are ignored.
    if (Engine::isRunning()) Engine::Get().Destroy(o, delay);
}
void DestroyImmediate(Object* o) {
    if (Engine::isRunning()) Engine::Get().DestroyImmediate(o);
}
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("The object you want to instantiate is null.");
        return nullptr;
    }
    return Engine::Get().Instantiate(*original, parent, worldPositionStays);
}
GameObject* Instantiate(const GameObject* original, Vec3 position, Quat rotation, Transform* parent) {
    if (!original) {
        Log::Error("The object you want to instantiate is null.");
        return nullptr;
    }
    return Engine::Get().Instantiate(*original, position, rotation, parent);
}

}  // namespace engine
