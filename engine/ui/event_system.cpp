/*
 * Runs the UI each frame: sizes root canvases, runs layouts, flattens the canvas trees into a
 * back-to-front draw list and turns touch and mouse input into handler calls. OnInput rebuilds the
 * list when it is stale, because Raycast walks it from the end to find the top graphic, and that
 * hit drives press, hover and drag for each pointer record. OnRender advances fades and rebuilds
 * the list unconditionally. EventSystem components register in a static list; the first enabled
 * one supplies settings, and their queries and selection calls are forwarded to UISystem.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/core/render/renderer.h"
#include "engine/ui/collider_pointer.h"
#include "engine/ui/layout.h"

namespace engine {

namespace {
// A function-local static is built on first use, so it does not depend on the initialisation order
// of other statics. Registration order decides which system EventSystem::current() finds first.
std::vector<EventSystem*>& EventSystems() {
    static std::vector<EventSystem*> list;
    return list;
}

// What a component is to the UI walk, worked out once per type.
enum UiKind : uint32_t {
    kUiCanvasGroup = 1u << 0,
    kUiMask = 1u << 1,  // Mask or RectMask2D
    kUiGraphic = 1u << 2,
    kUiCanvas = 1u << 3,
    kUiRaycaster = 1u << 4,
};

uint32_t UiKinds(const Component& c) {
    // k refers into the type's own record, so the casts run for the first component of a type and
    // later ones read the stored bits.
    uint32_t& k = c.GetType().moduleKinds[TypeInfo::kUiKinds];
    if (k == TypeInfo::kKindsUnset) {
        k = 0;
        if (dynamic_cast<const CanvasGroup*>(&c)) k |= kUiCanvasGroup;
        if (dynamic_cast<const Mask*>(&c) || dynamic_cast<const RectMask2D*>(&c)) k |= kUiMask;
        if (dynamic_cast<const Graphic*>(&c)) k |= kUiGraphic;
        if (dynamic_cast<const Canvas*>(&c)) k |= kUiCanvas;
        if (dynamic_cast<const GraphicRaycaster*>(&c)) k |= kUiRaycaster;
    }
    return k;
}

// The first component of that kind not flagged for destroy, as GetComponent finds it.
Component* FirstOfKind(const GameObject& go, uint32_t kind) {
    for (const auto& c : go.components()) {
        if ((UiKinds(*c) & kind) && !c->isDestroyPending()) return c.get();
    }
    return nullptr;
}

bool RaycasterAllows(const Canvas* c) {
    Component* rc = FirstOfKind(*c->gameObject(), kUiRaycaster);
    return !rc || rc->enabled();
}

template <class T, class Less>
void InsertionSort(std::vector<T>& v, Less less) {
    // Equal elements are not swapped, so ties keep their order, and input that is already nearly
    // sorted costs little more than one pass.
    for (size_t i = 1; i < v.size(); ++i) {
        for (size_t j = i; j > 0 && less(v[j], v[j - 1]); --j) std::swap(v[j], v[j - 1]);
    }
}

int DepthOf(const Transform* t) {
    int d = 0;
    for (; t; t = t->parent()) ++d;
    return d;
}

// The hit test of a graphic's rect, shrunk by its raycast padding.
bool HitsRect(const Graphic& g, Vec2 sp, const Camera* cam, Vec3& world, float& distance) {
    RectTransform* rt = g.rectTransform();
    if (!rt) return false;
    if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, sp, cam, world)) return false;
    Vec3 l = rt->InverseTransformPoint(world);
    Rect r = rt->rect();
    Vec4 p = g.raycastPadding;
    // Padding x, y, z and w trims left, bottom, right and top. A rect spanning 0 to 100 across
    // with x = 10 and z = 20 accepts 10 to 80; negative padding enlarges the area.
    r = Rect::MinMaxRect(r.xMin() + p.x, r.yMin() + p.y, r.xMax() - p.z, r.yMax() - p.w);
    if (!r.Contains(Vec2(l.x, l.y))) return false;
    distance = cam ? Vec3::Distance(cam->transform()->position(), world) : 0.0f;
    // With a camera, a hit nearer than the near plane or beyond the far plane is rejected, since
    // the camera would not show it. Without one the distance stays 0 and this test is skipped.
    if (cam && (distance < cam->nearClipPlane || distance > cam->farClipPlane)) return false;
    return true;
}
}  // namespace

GameObject* BaseEventData::selectedObject() const {
    if (!Engine::isRunning()) return nullptr;
    auto* s = Engine::Get().FindSystem<UISystem>();
    return s ? s->selectedObject() : nullptr;
}

// ---- UI system ---------------------------------------------------------------------------------

UISystem::UISystem() : colliderPointer_(std::make_unique<ColliderPointerState>()) {
    drawList_.reserve(256);
    layouts_.reserve(32);
}

// Defined here, where ColliderPointerState is a complete type, as destroying the unique_ptr member
// requires.
UISystem::~UISystem() = default;

UISystem& UISystem::Get() {
    return Engine::Get().GetSystem<UISystem>();
}

void UISystem::AddCanvas(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UISystem::RemoveCanvas(Canvas* c) {
    std::erase(canvases_, c);
    std::erase(sortingCanvases_, c);
    // Draw items hold raw canvas pointers, so they are nulled here; the raycasts skip items
    // without a canvas until the list is rebuilt.
    for (DrawItem& d : drawList_) {
        if (d.sortingCanvas == c) d.sortingCanvas = nullptr;
    }
}

void UISystem::AddLayout(LayoutController* l, Component* owner) {
    for (const LayoutEntry& e : layouts_) {
        if (e.controller == l) return;
    }
    // The group flag is worked out once here for the sort; the depth of 0 is a placeholder that
    // RunLayouts overwrites on each run.
    layouts_.push_back({l, owner, 0, dynamic_cast<LayoutGroup*>(l) != nullptr});
}

void UISystem::RemoveLayout(LayoutController* l) {
    std::erase_if(layouts_, [&](const LayoutEntry& e) { return e.controller == l; });
}

void UISystem::AddFade(Graphic* g) {
    // A graphic already in the list is not added again, otherwise its fade would advance twice per
    // frame.
    for (const auto& f : fades_) {
        if (f.Get() == g) return;
    }
    fades_.emplace_back(g);
}

void UISystem::OnInput() {
    // Canvases and layouts may move rects, so they run before the staleness check; the pointers
    // then test against the current arrangement. The mouse is read just when there are no touches.
    // Collider events are processed even when UI events are switched off.
    UpdateCanvases();
    RunLayouts();
    if (DrawListStale()) BuildDrawList();
    if (eventsEnabled()) {
        ProcessTouches();
        if (Input::touches().empty()) ProcessMouse();
    }
    colliderPointer_->Process();
}

void UISystem::OnRender() {
    AdvanceFades();
    UpdateCanvases();
    RunLayouts();
    // Rebuilt without asking DrawListStale, which compares no group alphas; this is how a changed
    // CanvasGroup alpha reaches the list.
    BuildDrawList();
}

void UISystem::AdvanceFades() {
    float dt = Time::deltaTime(), udt = Time::unscaledDeltaTime();
    for (auto& f : fades_) {
        if (Graphic* g = f.Get()) g->UpdateFade(dt, udt);
    }
    // Drops fades that have finished and handles whose graphic is gone.
    std::erase_if(fades_, [](const Ref<Graphic>& f) { return !f || !f->isFading(); });
}

void UISystem::UpdateCanvases() {
    for (size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        // The scaler must run before the root rect is computed, because an overlay rect is the
        // screen size divided by the scale factor: 1600 pixels at factor 2 give 800 units.
        if (auto* scaler = c->GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
            scaler->Handle();
        c->UpdateRootRect();
    }
}

void UISystem::RunLayouts(const RectTransform* root) {
    if (layouts_.empty()) return;
    // Depths are recomputed on every run because an owner may have been moved to another parent
    // since the last one.
    for (LayoutEntry& e : layouts_) e.depth = DepthOf(e.owner->transform());
    // Insertion sort: stable and without the buffer std::stable_sort would allocate every frame.
    InsertionSort(layouts_, [](const LayoutEntry& a, const LayoutEntry& b) {
        // Parents sort before children, and at equal depth plain controllers before groups. On one
        // object, a controller that sets the object's own size thus runs before the group that
        // places children in it, while the reversed measuring passes visit the group first.
        return a.depth != b.depth ? a.depth < b.depth : (!a.group && b.group);
    });
    auto eligible = [&](const LayoutEntry& e) {
        return e.owner->isActiveAndEnabled() && (!root || e.owner->transform()->IsChildOf(root));
    };
    // Sizes bottom-up, then placement top-down; horizontal first, then vertical.
    for (size_t i = layouts_.size(); i-- > 0;) {
        if (eligible(layouts_[i])) layouts_[i].controller->CalculateLayoutInputHorizontal();
    }
    for (size_t i = 0; i < layouts_.size(); ++i) {
        if (eligible(layouts_[i])) layouts_[i].controller->SetLayoutHorizontal();
    }
    // Vertical measuring waits for horizontal placement, so a height may depend on a width that is
    // already set, as with wrapped text.
    for (size_t i = layouts_.size(); i-- > 0;) {
        if (eligible(layouts_[i])) layouts_[i].controller->CalculateLayoutInputVertical();
    }
    for (size_t i = 0; i < layouts_.size(); ++i) {
        if (eligible(layouts_[i])) layouts_[i].controller->SetLayoutVertical();
    }
}

void UISystem::BuildDrawList() {
    // Depth -1 marks a graphic as absent from the list. Resetting the old entries first means that
    // those the walk no longer reaches stay at -1, which the raycasts reject.
    for (DrawItem& d : drawList_) {
        if (Graphic* g = d.graphic.Get()) g->depth_ = -1;
    }
    drawList_.clear();
    drawCounter_ = 0;
    SortCanvases(built_.canvases);
    // These stamps, with the sorted keys above, are what DrawListStale later compares. They are
    // taken before the walk, so a change made during it counts as new.
    built_.hierarchy = Engine::Get().hierarchyStamp();
    built_.poses = Transform::latestChangeStamp();
    built_.rects = RectTransform::latestRectStamp();
    sortingCanvases_.clear();
    for (const CanvasKey& k : built_.canvases) sortingCanvases_.push_back(k.canvas);
    for (Canvas* c : sortingCanvases_) {
        const Transform* p = c->transform()->parent();
        // Starts from the parent because Walk applies the groups on the canvas object itself. With
        // 0.5 above and 0.5 on the canvas the result is 0.25; starting at the canvas would count
        // its own group twice. Clipping starts off, so masks above a separately sorted canvas do
        // not cut it.
        float alpha = p ? CanvasGroup::EffectiveAlpha(p->gameObject()) : 1.0f;
        Walk(*c->gameObject(), c, alpha, false, Rect());
    }
}

void UISystem::SortCanvases(std::vector<CanvasKey>& out) const {
    out.clear();
    for (Canvas* c : canvases_) {
        if (!c->isActiveAndEnabled() || !(c->overrideSorting || c->isRootCanvas())) continue;
        const Canvas* root = c->rootCanvas();
        // A camera-mode canvas without a camera is sorted as an overlay.
        bool overlay = root->renderMode == RenderMode::ScreenSpaceOverlay ||
                       (root->renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera);
        float camDepth = overlay ? 0.0f : (root->eventCamera() ? root->eventCamera()->depth : 0.0f);
        out.push_back(CanvasKey{c, overlay ? 1 : 0, camDepth,
                                SortingLayer::GetLayerValueFromID(c->sortingLayerID), c->sortingOrder});
    }
    // Overlays come last and so end up on top: an overlay of order -5 still follows a camera
    // canvas of order 10. Within each kind, camera depth decides, then sorting layer, then order;
    // full ties keep registration order.
    auto key = [](const CanvasKey& k) { return std::make_tuple(k.overlay, k.cameraDepth, k.layer, k.order); };
    InsertionSort(out, [&](const CanvasKey& a, const CanvasKey& b) { return key(a) < key(b); });
}

bool UISystem::DrawListStale() {
    if (built_.hierarchy != Engine::Get().hierarchyStamp() ||
        built_.poses != Transform::latestChangeStamp() || built_.rects != RectTransform::latestRectStamp())
        return true;
    // The stamps are the cheap test. Sorting the keys again also catches canvases whose order,
    // layer, mode or enabled state changed.
    SortCanvases(scratchKeys_);
    return scratchKeys_ != built_.canvases;
}

void UISystem::Walk(GameObject& go, Canvas* sc, float alpha, bool clipped, Rect clip) {
    uint32_t present = 0;
    // The combined bits let the loops below be skipped on objects with no component of that kind.
    for (const auto& comp : go.components()) present |= UiKinds(*comp);
    if (present & kUiCanvasGroup) {
        for (const auto& comp : go.components()) {
            if (!(UiKinds(*comp) & kUiCanvasGroup)) continue;
            auto* g = static_cast<CanvasGroup*>(comp.get());
            // Ignoring parents replaces the inherited alpha instead of multiplying it: with 0.5
            // from above and 0.8 here the result is 0.8 rather than 0.4. Alpha and clip are passed
            // by value, so changes reach this subtree but not its siblings.
            if (g->enabled()) alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        }
    }
    for (const auto& comp : go.components()) {
        if (!(present & kUiMask)) break;
        Component* c = comp.get();
        if (!c->isActiveAndEnabled()) continue;
        if (UiKinds(*c) & kUiMask) {
            if (auto* rt = dynamic_cast<RectTransform*>(go.transform())) {
                Rect r = rt->worldRect();
                if (clipped) {
                    // Nested masks intersect: 0 to 100 within 50 to 150 leaves 50 to 100. As this
                    // happens before graphics are added, a graphic on the mask's own object is
                    // clipped too.
                    r = Rect::MinMaxRect(std::max(r.xMin(), clip.xMin()), std::max(r.yMin(), clip.yMin()),
                                         std::min(r.xMax(), clip.xMax()), std::min(r.yMax(), clip.yMax()));
                }
                clip = r;
                clipped = true;
            }
        }
    }
    for (const auto& comp : go.components()) {
        if (!(present & kUiGraphic)) break;
        if (!(UiKinds(*comp) & kUiGraphic)) continue;
        auto* g = static_cast<Graphic*>(comp.get());
        if (!g->isActiveAndEnabled() || g->isDestroyPending()) continue;
        // Numbering parents before children makes children draw on top. The counter runs on across
        // canvases, so depths are comparable over the whole list.
        g->depth_ = drawCounter_++;
        drawList_.push_back(DrawItem{Ref<Graphic>(g), sc, alpha, clipped, clip});
    }
    for (Transform* t : go.transform()->children()) {
        GameObject* child = t->gameObject();
        if (!child->activeInHierarchy() || child->isDestroyPending()) continue;
        auto* nested = static_cast<Canvas*>(FirstOfKind(*child, kUiCanvas));
        // Such a canvas has its own entry in sortingCanvases_ and is walked from there; descending
        // here would list its graphics twice. A nested canvas without the flag stays part of sc.
        if (nested && nested != sc && nested->isActiveAndEnabled() && nested->overrideSorting) continue;
        Walk(*child, sc, alpha, clipped, clip);
    }
}

bool UISystem::Raycast(Vec2 sp, RaycastResult& out) {
    out.Clear();
    // The last item is drawn on top, so walking backwards makes the first hit the front-most one.
    for (size_t i = drawList_.size(); i-- > 0;) {
        const DrawItem& d = drawList_[i];
        Graphic* g = d.graphic.Get();
        Canvas* sc = d.sortingCanvas;
        // The list may be older than the latest changes, so each item is checked again for being
        // alive, active and still a target.
        if (!g || !sc || g->depth_ < 0 || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
        if (!sc->isActiveAndEnabled() || !RaycasterAllows(sc)) continue;
        Camera* cam = sc->eventCamera();
        Vec3 world;
        float distance = 0.0f;
        if (!HitsRect(*g, sp, cam, world, distance) || !g->Raycast(sp, cam)) continue;
        out.gameObject = g->gameObject();
        out.depth = g->depth_;
        out.sortingOrder = sc->sortingOrder;
        out.screenPosition = sp;
        out.worldPosition = world;
        out.distance = distance;
        out.eventCamera = cam;
        return true;
    }
    return false;
}

void UISystem::RaycastAll(Vec2 sp, std::vector<RaycastResult>& out) {
    out.clear();
    // The same tests as Raycast without stopping at the first hit, so the results run from front
    // to back.
    for (size_t i = drawList_.size(); i-- > 0;) {
        const DrawItem& d = drawList_[i];
        Graphic* g = d.graphic.Get();
        Canvas* sc = d.sortingCanvas;
        if (!g || !sc || g->depth_ < 0 || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
        if (!sc->isActiveAndEnabled() || !RaycasterAllows(sc)) continue;
        Camera* cam = sc->eventCamera();
        Vec3 world;
        float distance = 0.0f;
        if (!HitsRect(*g, sp, cam, world, distance) || !g->Raycast(sp, cam)) continue;
        RaycastResult r;
        r.gameObject = g->gameObject();
        r.depth = g->depth_;
        r.sortingOrder = sc->sortingOrder;
        r.screenPosition = sp;
        r.worldPosition = world;
        r.distance = distance;
        r.eventCamera = cam;
        out.push_back(r);
    }
}

// ---- pointers --------------------------------------------------------------------------------

bool UISystem::eventsEnabled() const {
    // With no EventSystem registered, events run by default. Once one exists, at least one must be
    // active and enabled.
    if (EventSystems().empty()) return true;
    return EventSystem::current() != nullptr;
}

int UISystem::dragThreshold() const {
    EventSystem* es = EventSystem::current();
    return es ? es->pixelDragThreshold : 10;
}

PointerEventData* UISystem::FindPointer(int id) {
    for (auto& p : pointers_) {
        if (p->inUse && p->data.pointerId == id) return &p->data;
    }
    return nullptr;
}

PointerEventData& UISystem::GetPointer(int id, bool& created) {
    created = false;
    if (PointerEventData* pe = FindPointer(id)) return *pe;
    created = true;
    Pointer* slot = nullptr;
    for (auto& p : pointers_) {
        if (!p->inUse) {
            slot = p.get();
            break;
        }
    }
    if (!slot) {
        // Each record is allocated on its own, so references handed out earlier stay valid when
        // the vector grows.
        pointers_.push_back(std::make_unique<Pointer>());
        slot = pointers_.back().get();
    }
    // The hovered vector is carried over the reset to keep its capacity, so a reused slot need not
    // allocate again.
    std::vector<Ref<GameObject>> hovered = std::move(slot->data.hovered);
    hovered.clear();
    slot->data = PointerEventData();
    slot->data.hovered = std::move(hovered);
    slot->data.pointerId = id;
    slot->inUse = true;
    slot->releasedFrame = -1;
    return slot->data;
}

bool UISystem::IsPointerOverUI(int pointerId) {
    if (overUIOverride_) return *overUIOverride_;
    // Both 0 and -1 stand for the primary pointer: the first touch when there is one, otherwise
    // the left mouse button.
    if (pointerId == 0 || pointerId == -1) {
        const auto& ts = Input::touches();
        pointerId = ts.empty() ? -1 : ts.front().fingerId;
    }
    PointerEventData* pe = FindPointer(pointerId);
    return pe && pe->pointerEnter;
}

void UISystem::ProcessTouches() {
    const int64_t frame = Time::frameCount();
    const auto& touches = Input::touches();
    // Pointers of fingers that lifted in an earlier frame, or vanished, are done.
    for (auto& p : pointers_) {
        // Negative ids belong to the mouse and are left alone here.
        if (!p->inUse || p->data.pointerId < 0) continue;
        if (p->releasedFrame >= 0 && p->releasedFrame < frame) {
            p->inUse = false;
            continue;
        }
        bool present = std::any_of(touches.begin(), touches.end(),
                                   [&](const Touch& t) { return t.fingerId == p->data.pointerId; });
        // The finger disappeared without an end phase: hovered objects get their exit events, but
        // no up or click is sent.
        if (!present && p->releasedFrame < 0) {
            HandlePointerExitAndEnter(p->data, nullptr);
            p->inUse = false;
        }
    }
    for (size_t i = 0; i < touches.size(); ++i) {
        const Touch t = touches[i];
        bool created = false;
        PointerEventData& pe = GetPointer(t.fingerId, created);
        bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A finger first seen in the middle of its gesture is treated as a press, so the later
        // drag and release have a target.
        bool pressed = t.phase == TouchPhase::Began || (created && !released);
        pe.delta = created ? Vec2() : t.position - pe.position;
        pe.position = t.position;
        pe.button = PointerEventData::InputButton::Left;
        pe.scrollDelta = Vec2();
        Raycast(pe.position, pe.pointerCurrentRaycast);
        ProcessPress(pe, pressed, released, true);
        // A lifted finger skips the move step, since ProcessPress has just sent its exits and a
        // move would enter the object again.
        if (!released) {
            ProcessMove(pe);
            ProcessDrag(pe);
        } else if (PointerEventData* still = FindPointer(t.fingerId)) {
            for (auto& p : pointers_) {
                if (&p->data == still) p->releasedFrame = frame;
            }
        }
    }
}

void UISystem::ProcessMouse() {
    bool anyButton = false;
    for (int b = 0; b < 3; ++b)
        anyButton = anyButton || Input::GetMouseButton(b) || Input::GetMouseButtonDown(b) ||
                    Input::GetMouseButtonUp(b);
    // Without a mouse or button activity no pointer is created, but one that already exists keeps
    // being updated.
    if (!Input::mousePresent() && !anyButton && !FindPointer(-1)) return;
    Vec2 pos(Input::mousePosition().x, Input::mousePosition().y);
    bool created = false;
    PointerEventData& left = GetPointer(-1, created);
    left.delta = created ? Vec2() : pos - left.position;
    left.position = pos;
    left.button = PointerEventData::InputButton::Left;
    left.scrollDelta = Input::mouseScrollDelta();
    Raycast(pos, left.pointerCurrentRaycast);
    // The hit, delta and scroll are copied before any handler runs. ProcessPress zeroes the left
    // record's delta on a press, and the other buttons still need this frame's movement.
    RaycastResult current = left.pointerCurrentRaycast;
    Vec2 delta = left.delta, scroll = left.scrollDelta;

    ProcessPress(left, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false);
    ProcessMove(left);
    ProcessDrag(left);
    for (int b = 1; b < 3; ++b) {
        // The id is -1 - b, so button 1 maps to -2 and button 2 to -3. An idle button is skipped
        // unless its record already exists.
        if (!Input::GetMouseButtonDown(b) && !Input::GetMouseButton(b) && !Input::GetMouseButtonUp(b) &&
            !FindPointer(-1 - b))
            continue;
        bool c2 = false;
        PointerEventData& pe = GetPointer(-1 - b, c2);
        pe.position = pos;
        pe.delta = delta;
        pe.button = b == 1 ? PointerEventData::InputButton::Right : PointerEventData::InputButton::Middle;
        pe.pointerCurrentRaycast = current;
        ProcessPress(pe, Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b), false);
        ProcessDrag(pe);
    }
    if (scroll.SqrMagnitude() > 0.0f) {
        if (PointerEventData* pe = FindPointer(-1)) {
            GameObject* handler = ExecuteEvents::GetEventHandler<IScrollHandler>(current.gameObject.Get());
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(handler, *pe);
        }
    }
}

void UISystem::ProcessPress(PointerEventData& pe, bool pressed, bool released, bool isTouch) {
    // A handler may remove objects at once (DestroyImmediate): the hit is read through its handle
    // again after every call, never kept as a pointer across one.
    const Ref<GameObject>& over = pe.pointerCurrentRaycast.gameObject;
    if (pressed) {
        pe.eligibleForClick = true;
        pe.delta = Vec2();
        pe.dragging = false;
        pe.useDragThreshold = true;
        pe.pressPosition = pe.position;
        pe.pointerPressRaycast = pe.pointerCurrentRaycast;
        // Runs before the down event, so a selection made by the down handler is not undone by
        // this step.
        DeselectIfSelectionChanged(over.Get(), pe);
        // A touch has no hover before it lands, so its enter events are sent here, ahead of the
        // down event.
        if (isTouch && pe.pointerEnter.Get() != over.Get()) HandlePointerExitAndEnter(pe, over.Get());
        Ref<GameObject> newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over.Get(), pe);
        Ref<GameObject> newClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.Get());
        // An object that handles clicks but not presses still becomes the pressed object, which
        // lets repeated clicks on it be counted.
        if (!newPressed) newPressed = newClick;
        float now = Time::unscaledTime();
        if (newPressed && newPressed == pe.lastPress) {
            // Presses on the same object at 1.0 and 1.2 seconds give a count of 2; a third at 1.6
            // comes 0.4 seconds later and starts again at 1.
            pe.clickCount = now - pe.clickTime < 0.3f ? pe.clickCount + 1 : 1;
        } else {
            pe.clickCount = 1;
        }
        pe.clickTime = now;
        pe.pointerPress = newPressed;
        pe.rawPointerPress = over;
        pe.pointerClick = newClick;
        pe.lastPress = newPressed;
        pe.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over.Get());
        // Sent after useDragThreshold was set to true above, so a handler can clear it for this
        // press, as ColorPickerArea does.
        if (pe.pointerDrag) ExecuteEvents::Execute<IInitializePotentialDragHandler>(pe.pointerDrag.Get(), pe);
    }
    if (released) {
        ExecuteEvents::Execute<IPointerUpHandler>(pe.pointerPress.Get(), pe);
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.Get());
        // A click needs the release to resolve to the same click handler as the press, and no drag
        // may have cancelled it in between.
        if (pe.pointerClick && pe.pointerClick.Get() == clickHandler && pe.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(pe.pointerClick.Get(), pe);
        // The drop is sent while pointerDrag is still set, so the receiver can see what was
        // dragged; the end-drag event follows it.
        if (pe.pointerDrag && pe.dragging) ExecuteEvents::ExecuteHierarchy<IDropHandler>(over.Get(), pe);
        pe.eligibleForClick = false;
        pe.pointerPress.Reset();
        pe.rawPointerPress.Reset();
        pe.pointerClick.Reset();
        if (pe.pointerDrag && pe.dragging) ExecuteEvents::Execute<IEndDragHandler>(pe.pointerDrag.Get(), pe);
        pe.dragging = false;
        pe.pointerDrag.Reset();
        if (isTouch) {
            HandlePointerExitAndEnter(pe, nullptr);
        } else if (pe.pointerEnter.Get() != over.Get()) {
            // A mouse stays on screen after a release, so the old hover chain is left completely
            // and the object now under it entered.
            HandlePointerExitAndEnter(pe, nullptr);
            HandlePointerExitAndEnter(pe, over.Get());
        }
    }
}

void UISystem::ProcessMove(PointerEventData& pe) {
    HandlePointerExitAndEnter(pe, pe.pointerCurrentRaycast.gameObject.Get());
}

void UISystem::ProcessDrag(PointerEventData& pe) {
    if (!pe.isPointerMoving() || !pe.pointerDrag) return;
    if (!pe.dragging) {
        float t = static_cast<float>(dragThreshold());
        // Squared lengths avoid a root: with a threshold of 10, a move of 6 by 8 gives 100 and
        // just starts the drag.
        if (!pe.useDragThreshold || (pe.pressPosition - pe.position).SqrMagnitude() >= t * t) {
            ExecuteEvents::Execute<IBeginDragHandler>(pe.pointerDrag.Get(), pe);
            pe.dragging = true;
        }
    }
    if (pe.dragging) {
        // When the drag belongs to another object, such as a scroll area around a button, the
        // pressed object gets its up event now and loses its click. If both are the same object,
        // the click stays possible.
        if (pe.pointerPress && pe.pointerPress.Get() != pe.pointerDrag.Get()) {
            ExecuteEvents::Execute<IPointerUpHandler>(pe.pointerPress.Get(), pe);
            pe.eligibleForClick = false;
            pe.pointerPress.Reset();
            pe.rawPointerPress.Reset();
        }
        ExecuteEvents::Execute<IDragHandler>(pe.pointerDrag.Get(), pe);
    }
}

void UISystem::HandlePointerExitAndEnter(PointerEventData& pe, GameObject* target) {
    // Exit and enter handlers may remove objects at once. Removing one of a chain takes the
    // object at its end with it, so testing the target (and the old object) after every call
    // keeps the walks off freed transforms.
    Ref<GameObject> keep(target);
    // With no target or nothing entered before, there is no chain to compare, so every hovered
    // object is left.
    if (!target || !pe.pointerEnter) {
        for (size_t i = 0; i < pe.hovered.size(); ++i) {
            Ref<GameObject> h = pe.hovered[i];
            if (h) ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), pe);
        }
        pe.hovered.clear();
        if (!target || !keep) {
            pe.pointerEnter.Reset();
            return;
        }
    }
    if (pe.pointerEnter && pe.pointerEnter.Get() == target) return;
    // The nearest object above both.
    GameObject* common = nullptr;
    // Moving from C in A/B/C to D in A/D finds A as common: C and B get exit events, D gets enter,
    // and A hears nothing.
    if (GameObject* old = pe.pointerEnter.Get()) {
        for (Transform* a = old->transform(); a && !common; a = a->parent()) {
            for (Transform* b = target->transform(); b; b = b->parent()) {
                if (a == b) {
                    common = a->gameObject();
                    break;
                }
            }
        }
        Ref<GameObject> oldRef(old);
        for (Transform* t = old->transform(); t; t = t->parent()) {
            if (common && t == common->transform()) break;
            GameObject* g = t->gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(g, pe);
            std::erase_if(pe.hovered, [&](const Ref<GameObject>& h) { return h.Get() == g; });
            if (!oldRef || !keep) break;
        }
    }
    if (!keep) {
        pe.pointerEnter.Reset();
        return;
    }
    // Set before the enter handlers run, so they already see the new object in the event data.
    pe.pointerEnter = target;
    for (Transform* t = target->transform(); t; t = t->parent()) {
        if (common && t == common->transform()) break;
        pe.hovered.emplace_back(t->gameObject());
        ExecuteEvents::Execute<IPointerEnterHandler>(t->gameObject(), pe);
        if (!keep) break;
    }
}

void UISystem::DeselectIfSelectionChanged(GameObject* over, BaseEventData& data) {
    // The comparison uses the nearest object with a select handler, so pressing a child of the
    // selected object keeps the selection, while pressing empty space clears it.
    GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    if (handler != selected_.Get()) SetSelectedGameObject(nullptr, &data);
}

void UISystem::SetSelectedGameObject(GameObject* go, BaseEventData* data) {
    // Refuses a selection change made from inside a select or deselect handler, which would
    // otherwise nest within the unfinished one.
    if (selecting_) {
        Log::Error("Attempting to select " + (go ? go->name() : std::string("nothing")) +
                   " while already selecting an object.");
        return;
    }
    if (go == selected_.Get()) return;
    selecting_ = true;
    BaseEventData local;
    BaseEventData& d = data ? *data : local;
    // Deselect handlers still see the old object as selected; select handlers already see the new
    // one.
    ExecuteEvents::Execute<IDeselectHandler>(selected_.Get(), d);
    selected_ = go;
    ExecuteEvents::Execute<ISelectHandler>(go, d);
    selecting_ = false;
}

// ---- event system component --------------------------------------------------------------------

EventSystem::~EventSystem() {
    std::erase(EventSystems(), this);
}

EventSystem* EventSystem::current() {
    // Registration order breaks ties when several systems are enabled.
    for (EventSystem* e : EventSystems()) {
        if (e->isActiveAndEnabled()) return e;
    }
    return nullptr;
}

void EventSystem::OnEnable() {
    // Registers once, so disabling and enabling again keeps the place in the list instead of
    // adding a second entry.
    if (!registered_) {
        EventSystems().push_back(this);
        registered_ = true;
    }
    (void)UISystem::Get();
}

// The entry stays registered until destruction, which is how disabling the last enabled system
// makes eventsEnabled() return false.
void EventSystem::OnDisable() {}

void EventSystem::Start() {
    if (firstSelectedGameObject) SetSelectedGameObject(firstSelectedGameObject.Get());
}

GameObject* EventSystem::currentSelectedGameObject() const {
    return UISystem::Get().selectedObject();
}
void EventSystem::SetSelectedGameObject(GameObject* go) {
    UISystem::Get().SetSelectedGameObject(go);
}
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    return UISystem::Get().IsPointerOverUI(pointerId);
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& out) const {
    UISystem::Get().RaycastAll(eventData.position, out);
}

void EventSystem::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("pixelDragThreshold", pixelDragThreshold);
    r("sendNavigationEvents", sendNavigationEvents);
    r("firstSelectedGameObject", firstSelectedGameObject);
}

}  // namespace engine
