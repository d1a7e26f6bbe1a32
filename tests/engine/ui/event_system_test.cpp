// Pointer events through the UI: hit order, canvas groups, filters, handlers, drags, triggers,
// "over UI" and the automation helpers.
#include <functional>
#include <optional>

#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using ui_test::PointerLog;
using ui_test::UITest;

namespace {
// Runs a change at the end of the frame, after the render phase built its draw list.
class AtFrameEnd : public Component {
    ENGINE_COMPONENT(AtFrameEnd, "Tests.AtFrameEnd")
  public:
    // Returns at once. The function runs later, when the routine resumes at the end of the frame.
    void Do(std::function<void()> fn) { StartRoutine(Run(std::move(fn))); }

  private:
    // The callable is taken by value because a coroutine keeps its parameters in its own frame, so
    // it outlives the call that started it. Anything the callable captured by reference must still
    // be alive when the frame ends.
    Routine Run(std::function<void()> fn) {
        co_await WaitForEndOfFrame{};
        fn();
    }
};

// Counts clicks on whichever buttons it is hooked to. The listener holds this counter's address,
// so the counter must not be moved or go out of scope while a hooked button can still be clicked.
struct Counter {
    int clicks = 0;
    void Hook(Button* b) {
        b->onClick.AddListener([this] { ++clicks; });
    }
};
}  // namespace

TEST_F(UITest, TapOnOverlappingButtonsReachesOnlyTheFrontOne) {
    // Back covers 100 to 500 on both axes and Front 200 to 600, so (300, 300) lies in both while
    // (150, 150) lies in Back alone.
    Button* back = MakeButton("Back", Rect(100, 100, 400, 400));
    Button* front = MakeButton("Front", Rect(200, 200, 400, 400));  // later sibling: drawn on top
    Counter b, f;
    b.Hook(back);
    f.Hook(front);

    Tap({300, 300});  // inside both
    EXPECT_EQ(f.clicks, 1);
    EXPECT_EQ(b.clicks, 0);

    Tap({150, 150});  // only the back one
    EXPECT_EQ(b.clicks, 1);
    EXPECT_EQ(f.clicks, 1);

    back->transform()->SetAsLastSibling();  // draw order follows sibling order
    // The same point as the first tap now goes to Back: its count rises from 1 to 2 and Front
    // stays at 1.
    Tap({300, 300});
    EXPECT_EQ(b.clicks, 2);
    EXPECT_EQ(f.clicks, 1);
}

TEST_F(UITest, CanvasGroupsGateHitsAndInteraction) {
    Button* button = MakeButton("Button", Rect(100, 100, 300, 300));
    Counter c;
    c.Hook(button);
    // A full-screen panel in front, hidden by its group.
    GameObject* cover = Panel("Cover", Rect(0, 0, 1080, 1920));
    cover->AddComponent<Image>();
    auto* group = cover->AddComponent<CanvasGroup>();
    // Zero alpha alone is not what lets the tap through. The step after next keeps alpha at 0 and
    // still blocks.
    group->alpha = 0.0f;
    group->blocksRaycasts = false;
    group->interactable = false;

    Tap({200, 200});
    EXPECT_EQ(c.clicks, 1) << "a hidden canvas group blocks nothing";

    // Only this flag changes, so the count staying at 1 shows that blocking depends on
    // blocksRaycasts and not on visibility.
    group->blocksRaycasts = true;  // invisible but still catching pointers
    Tap({200, 200});
    EXPECT_EQ(c.clicks, 1);

    // The cover lets pointers through again, although its image is explicitly a raycast target. A
    // missing click below can then only come from the button's own group.
    group->blocksRaycasts = false;
    cover->GetComponent<Image>()->raycastTarget = true;
    auto* buttonGroup = button->gameObject()->AddComponent<CanvasGroup>();
    buttonGroup->interactable = false;
    // The button itself was not switched off; it takes the state of the group on its object.
    EXPECT_FALSE(button->isInteractable());
    Tap({200, 200});
    EXPECT_EQ(c.clicks, 1) << "a non-interactable group makes the button inert";

    buttonGroup->interactable = true;
    cover->GetComponent<Image>()->raycastTarget = false;
    // A group does not catch pointers by itself. It only lets the graphics under it do so, and the
    // cover's one graphic has just stopped being a target, so the tap reaches the button.
    group->blocksRaycasts = true;  // the cover no longer has a raycast target itself
    Tap({200, 200});
    EXPECT_EQ(c.clicks, 2);
}

TEST_F(UITest, HandlersGetEventsInOrderAndClickNeedsReleaseOnTheSameObject) {
    GameObject* panel = Panel("Panel", Rect(100, 100, 200, 200));
    panel->AddComponent<Image>();
    auto* plog = panel->AddComponent<PointerLog>();

    Tap({150, 150});
    // A finger has no hover, so its enter comes with the press and its exit follows the release,
    // after the click.
    EXPECT_EQ(plog->events, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));

    plog->events.clear();
    Input::InjectTouchDown(0, {150, 150});
    Frames(1);
    // The panel spans 100 to 300, so this single move both leaves it and passes the drag
    // threshold. That is why exit, begindrag and drag all arrive from one step.
    Input::InjectTouchMove(0, {700, 700});  // released far away: no click
    Frames(1);
    Input::InjectTouchUp(0, {700, 700});
    Frames(1);
    // The pressed panel keeps receiving the drag, the up and the enddrag although the finger is
    // now elsewhere. Only the click needs the release to be over it.
    EXPECT_EQ(plog->events,
              (std::vector<std::string>{"enter", "down", "exit", "begindrag", "drag", "up", "enddrag"}));
}

TEST_F(UITest, DragStartsPastTheThresholdAndFollowsTheFinger) {
    GameObject* panel = Panel("Panel", Rect(0, 0, 1000, 1000));
    panel->AddComponent<Image>();
    auto* plog = panel->AddComponent<PointerLog>();
    Input::InjectTouchDown(0, {100, 100});
    Frames(1);
    Input::InjectTouchMove(0, {105, 100});  // below the 10 px threshold
    Frames(1);
    EXPECT_EQ(std::count(plog->events.begin(), plog->events.end(), "begindrag"), 0);
    // 30 px from the press, so the drag begins here, and the first drag event comes in the same
    // frame as begindrag.
    Input::InjectTouchMove(0, {130, 100});
    Frames(1);
    Input::InjectTouchMove(0, {160, 100});
    Frames(1);
    EXPECT_EQ(std::count(plog->events.begin(), plog->events.end(), "begindrag"), 1);
    // One drag for the move to 130 and one for the move to 160. The 5 px move to 105 gave none.
    EXPECT_EQ(std::count(plog->events.begin(), plog->events.end(), "drag"), 2);
    Input::InjectTouchUp(0, {160, 100});
    Frames(1);
    // The lifted finger leaves the panel last, after up, click and enddrag.
    EXPECT_EQ(plog->events.back(), "exit");
    // Having dragged does not cancel the click, since the finger never left the panel it pressed.
    EXPECT_EQ(std::count(plog->events.begin(), plog->events.end(), "click"), 1)
        << "released over the same object";
    EXPECT_EQ(std::count(plog->events.begin(), plog->events.end(), "enddrag"), 1);
}

TEST_F(UITest, EventsBubbleToTheFirstHandlerAbove) {
    GameObject* parent = Panel("Parent", Rect(0, 0, 500, 500));
    // The test gives the parent no graphic, so the events can reach this log only by way of the
    // child that was hit.
    auto* plog = parent->AddComponent<PointerLog>();
    GameObject* child = Panel("Child", Rect(0, 0, 100, 100), parent->transform());
    child->AddComponent<Image>();  // the hit object has no handler of its own
    Tap({50, 50});
    EXPECT_EQ(std::count(plog->events.begin(), plog->events.end(), "down"), 1);
    // The click bubbles as the press does: press and release are both matched to the parent's
    // handler, not to the bare child.
    EXPECT_EQ(std::count(plog->events.begin(), plog->events.end(), "click"), 1);
}

TEST_F(UITest, RaycastFiltersAndMasks) {
    Button* button = MakeButton("Button", Rect(0, 0, 400, 400));
    Counter c;
    c.Hook(button);
    GameObject* glass = Panel("Glass", Rect(0, 0, 400, 400));
    glass->AddComponent<Image>()->raycastTarget = false;  // draws, but pointers pass through
    Tap({100, 100});
    EXPECT_EQ(c.clicks, 1);

    // A button scrolled out of its masked viewport takes no taps.
    GameObject* view = Panel("View", Rect(500, 500, 200, 200));
    view->AddComponent<Image>()->raycastTarget = false;
    view->AddComponent<RectMask2D>();
    // The view spans 500 to 700 on both axes. An offset of 250 puts the button at 750 to 950
    // vertically, so (600, 800) is inside the button but outside the mask.
    Button* inner = MakeButton("Inner", Rect(0, 250, 200, 200), view->transform());  // above the view
    Counter i;
    i.Hook(inner);
    Tap({600, 800});
    EXPECT_EQ(i.clicks, 0);
    // At offset zero the button lies exactly over the view, so (600, 600) is inside both the
    // button and the mask.
    static_cast<RectTransform*>(inner->transform())->SetAnchoredPosition({0, 0});
    Tap({600, 600});
    EXPECT_EQ(i.clicks, 1);
}

TEST_F(UITest, EventTriggerEntriesAddedAtRunTime) {
    GameObject* full = Panel("TapCatcher", Rect(0, 0, 1080, 1920));
    full->AddComponent<Image>();
    auto* trigger = full->AddComponent<EventTrigger>();
    int downs = 0, ups = 0;
    trigger->AddEntry(EventTriggerType::PointerDown).AddListener([&](BaseEventData*) { ++downs; });
    trigger->AddEntry(EventTriggerType::PointerUp).AddListener([&](BaseEventData* e) {
        ++ups;
        // Listeners are handed the base type. For pointer entries the object behind it must be a
        // PointerEventData, so that a listener can cast down to read the pointer's details.
        EXPECT_NE(dynamic_cast<PointerEventData*>(e), nullptr);
    });
    Input::InjectTouchDown(0, {540, 960});
    Frames(1);
    EXPECT_EQ(downs, 1);
    // The finger is still held, so an entry for one event type must not run for the other.
    EXPECT_EQ(ups, 0);
    Input::InjectTouchUp(0, {540, 960});
    Frames(1);
    EXPECT_EQ(ups, 1);
}

TEST_F(UITest, PointerOverUiFollowsTheHitTestOrTheOverride) {
    Panel("Bar", Rect(0, 0, 1080, 200))->AddComponent<Image>();
    auto& ui = UISystem::Get();
    Input::InjectTouchDown(0, {500, 100});
    Frames(1);
    EXPECT_TRUE(ui.IsPointerOverUI(0));
    // The bar ends at y = 200, so the finger has left it while still being down.
    Input::InjectTouchMove(0, {500, 1000});
    Frames(1);
    EXPECT_FALSE(ui.IsPointerOverUI(0));
    SetPointerOverUIOverride(true);
    // No frame has run since the override was set, so it is consulted at the call itself. It wins
    // over the hit test, which has just answered false for this finger.
    EXPECT_TRUE(ui.IsPointerOverUI(0));
    // An empty optional hands the answer back to the hit test. Without this the checks below would
    // pass whatever the mouse was over.
    SetPointerOverUIOverride(std::nullopt);
    Input::InjectTouchUp(0, {500, 1000});
    Frames(1);
    // The mouse is the primary pointer when no finger is down.
    Input::InjectMousePosition({10, 10});
    Frames(1);
    // The touch has ended, so id 0 gives the mouse's answer just as id -1 does.
    EXPECT_TRUE(ui.IsPointerOverUI(-1));
    EXPECT_TRUE(ui.IsPointerOverUI(0));
}

TEST_F(UITest, MouseClicksAndTouchesDoNotMix) {
    Button* button = MakeButton("Button", Rect(0, 0, 200, 200));
    Counter c;
    c.Hook(button);
    MouseClickAt({100, 100});
    Frames(2);
    EXPECT_EQ(c.clicks, 1);
    // While a finger is down the mouse is not processed.
    Input::InjectTouchDown(3, {900, 1500});
    Frames(1);
    MouseClickAt({100, 100});
    Frames(2);
    // The same mouse click that counted before is ignored while finger 3 is held.
    EXPECT_EQ(c.clicks, 1);
}

TEST_F(UITest, ClickByPathAndTapReachTheSameHandler) {
    GameObject* panel = Panel("Panel", Rect(0, 0, 1080, 1920));
    Button* play = MakeButton("Play", Rect(400, 800, 280, 120), panel->transform());
    int clicks = 0;
    play->onClick.AddListener([&] { ++clicks; });
    auto* plog = play->gameObject()->AddComponent<PointerLog>();

    // The path starts at the canvas object's name and goes down by child names. The handlers have
    // run by the time the call returns, so the test needs no frame of its own before checking.
    EXPECT_TRUE(ClickButtonByPath("Canvas/Panel/Play"));
    EXPECT_EQ(clicks, 1);
    std::vector<std::string> byPath = plog->events;

    plog->events.clear();
    // The centre is (400 + 140, 800 + 60) = (540, 860).
    Tap(ScreenCenterOf(static_cast<RectTransform*>(play->transform())));
    EXPECT_EQ(clicks, 2);
    // Equal logs mean the scripted click sends the same events in the same order as a real tap,
    // not just the onClick call.
    EXPECT_EQ(plog->events, byPath);

    play->SetInteractable(false);
    EXPECT_FALSE(ClickButtonByPath("Canvas/Panel/Play"));
    EXPECT_TRUE(log.Contains("ClickButtonByPath: the button at 'Canvas/Panel/Play' is not interactable"));
    play->SetInteractable(true);
    // Three more ways to fail follow: a button under an inactive parent, a path that leads
    // nowhere, and an object that exists but has no button. Each returns false and leaves the
    // count at 2.
    panel->SetActive(false);
    EXPECT_FALSE(ClickButtonByPath("Canvas/Panel/Play"));
    EXPECT_FALSE(ClickButtonByPath("Canvas/Nope"));
    EXPECT_FALSE(ClickButtonByPath("Canvas/Panel"));
    EXPECT_EQ(clicks, 2);
}

TEST_F(UITest, DisabledEventSystemStopsPointerEvents) {
    Button* button = MakeButton("Button", Rect(0, 0, 200, 200));
    Counter c;
    c.Hook(button);
    auto* es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    // The new component is the current one as soon as it is added, before a frame runs.
    EXPECT_EQ(EventSystem::current(), es);
    Tap({100, 100});
    EXPECT_EQ(c.clicks, 1);
    EXPECT_EQ(es->currentSelectedGameObject(), button->gameObject()) << "a pressed button is selected";
    // Disabling stops both routes: the tap no longer counts, and the click by path returns false
    // although the button itself is still active and interactable.
    es->SetEnabled(false);
    Tap({100, 100});
    EXPECT_EQ(c.clicks, 1);
    EXPECT_FALSE(ClickButtonByPath("Canvas/Button"));
}

TEST_F(UITest, CanvasSortOrderDecidesBetweenCanvases) {
    Button* low = MakeButton("Low", Rect(0, 0, 300, 300));
    auto* topGo = GameObject::CreateWith<RectTransform>("Top");
    auto* top = topGo->AddComponent<Canvas>();
    top->sortingOrder = 5;
    // Both buttons cover the same rect, so only the order of their canvases can decide who gets
    // the tap.
    Button* high = MakeButton("High", Rect(0, 0, 300, 300), topGo->transform());
    Counter l, h;
    l.Hook(low);
    h.Hook(high);
    Tap({100, 100});
    EXPECT_EQ(h.clicks, 1);
    EXPECT_EQ(l.clicks, 0);
    // Going from 5 to -5 puts the whole canvas behind the fixture's one, so the same point now
    // reaches Low.
    top->sortingOrder = -5;
    Tap({100, 100});
    EXPECT_EQ(l.clicks, 1);
}

TEST_F(UITest, CameraAndWorldCanvasesAreHitThroughTheirCamera) {
    auto* camGo = GameObject::Create("Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographic = true;
    // The orthographic size is half the view's height: 19.2 units over 1920 pixels gives 100
    // pixels per unit.
    cam->orthographicSize = 9.6f;
    camGo->transform()->SetPosition({0, 0, -10});

    // A world-space canvas: a 2 x 2 unit button at the origin is 200 x 200 pixels at the centre.
    auto* worldGo = GameObject::CreateWith<RectTransform>("World");
    auto* world = worldGo->AddComponent<Canvas>();
    world->renderMode = RenderMode::WorldSpace;
    // It was sized for the screen while still an overlay; place it in the world.
    static_cast<RectTransform*>(worldGo->transform())->SetSizeDelta({0, 0});
    worldGo->transform()->SetPosition({0, 0, 0});
    worldGo->transform()->SetLocalScale({1, 1, 1});
    Button* b = MakeButton("InWorld", Rect(-1, -1, 2, 2), worldGo->transform());
    Counter c;
    c.Hook(b);
    // The fixture's own canvas is switched off so that nothing on it can take part in the hits.
    canvasGo->SetActive(false);
    Tap({540, 960});
    EXPECT_EQ(c.clicks, 1);
    // The button spans 440 to 640 pixels across, so x = 690 is just past its right edge.
    Tap({540 + 150, 960});
    EXPECT_EQ(c.clicks, 1);
    // Moving the camera away moves the picture, and the hits with it.
    camGo->transform()->SetPosition({0, 10000, -800});
    Tap({540, 960});
    EXPECT_EQ(c.clicks, 1);

    // A camera canvas fills the view wherever the camera is.
    auto* camCanvasGo = GameObject::CreateWith<RectTransform>("CamCanvas");
    auto* camCanvas = camCanvasGo->AddComponent<Canvas>();
    camCanvas->renderMode = RenderMode::ScreenSpaceCamera;
    camCanvas->worldCamera = cam;
    camCanvas->planeDistance = 5;
    Button* cb = MakeButton("Corner", Rect(0, 0, 100, 100), camCanvasGo->transform());
    Counter cc;
    cc.Hook(cb);
    // No frame has run since the canvas was set up, so its rects must be brought up to date before
    // the direct query below.
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(
        static_cast<RectTransform*>(cb->transform()), {50, 50}, cam));
    Tap({50, 50});
    EXPECT_EQ(cc.clicks, 1);
}

namespace {
// Removes its own object at once from inside one pointer handler.
class RemoveSelfOnEvent : public Component,
                          public IPointerDownHandler,
                          public IPointerUpHandler,
                          public IPointerClickHandler {
    ENGINE_COMPONENT(RemoveSelfOnEvent, "Tests.RemoveSelfOnEvent")
  public:
    // Names the one event, "down", "up" or "click", that triggers the removal. The other two do
    // nothing.
    std::string when;
    void OnPointerDown(PointerEventData&) override { Maybe("down"); }
    void OnPointerUp(PointerEventData&) override { Maybe("up"); }
    void OnPointerClick(PointerEventData&) override { Maybe("click"); }

  private:
    void Maybe(const char* event) {
        // This destroys the component too while its handler is still running, so nothing after
        // this call may touch its members.
        if (when == event) DestroyImmediate(gameObject());
    }
};
}  // namespace

TEST_F(UITest, HandlerRemovingItsObjectAtOnceIsSafe) {
    for (const char* when : {"down", "up", "click"}) {
        // Mouse and touch are both tried with each event, six rounds in all.
        for (bool mouse : {false, true}) {
            SCOPED_TRACE(std::string(when) + (mouse ? " mouse" : " touch"));
            GameObject* panel = Panel("Doomed", Rect(100, 100, 200, 200));
            panel->AddComponent<Image>();
            panel->AddComponent<RemoveSelfOnEvent>()->when = when;
            // Taken while the object is alive. After the removal the raw panel pointer dangles,
            // and only this reference can be asked whether the object is gone.
            Ref<GameObject> ref(panel);
            if (mouse) {
                MouseClickAt({150, 150});
                Frames(3);
            } else {
                Tap({150, 150});
            }
            EXPECT_FALSE(ref);
            // The pointers carry on: a button in the same place still gets its click.
            Button* b = MakeButton("After", Rect(100, 100, 200, 200));
            Counter c;
            c.Hook(b);
            if (mouse) {
                MouseClickAt({150, 150});
                Frames(3);
            } else {
                Tap({150, 150});
            }
            EXPECT_EQ(c.clicks, 1);
            // Clears the spot, so that buttons do not pile up there from round to round.
            DestroyImmediate(b->gameObject());
            EXPECT_EQ(this->log.Errors(), 0) << this->log.Dump();
        }
    }
    // An event trigger whose entry removes the object stops there.
    {
        GameObject* panel = Panel("Triggered", Rect(100, 100, 200, 200));
        panel->AddComponent<Image>();
        auto* trigger = panel->AddComponent<EventTrigger>();
        int later = 0;
        trigger->AddEntry(EventTriggerType::PointerClick).AddListener([panel](BaseEventData*) {
            DestroyImmediate(panel);
        });
        // A second entry for the same event on the same trigger. It must be skipped once the first
        // has destroyed the object, so its count stays at 0.
        trigger->AddEntry(EventTriggerType::PointerClick).AddListener([&later](BaseEventData*) { ++later; });
        Ref<GameObject> ref(panel);
        Tap({150, 150});
        EXPECT_FALSE(ref);
        EXPECT_EQ(later, 0);
    }
    // The automation's click goes through the same handlers.
    for (const char* when : {"down", "up", "click"}) {
        SCOPED_TRACE(std::string(when) + " by path");
        Button* b = MakeButton("Scripted", Rect(100, 100, 200, 200));
        b->gameObject()->AddComponent<RemoveSelfOnEvent>()->when = when;
        Ref<GameObject> ref(b->gameObject());
        // The return value is left unchecked; what matters here is that the object is gone and no
        // error was logged.
        ClickButtonByPath("Canvas/Scripted");
        EXPECT_FALSE(ref);
    }
    EXPECT_EQ(this->log.Errors(), 0) << this->log.Dump();
}

// The input phase reuses the render phase's draw list only while nothing it derives from changed:
// objects made, rects resized (without moving) and canvases re-sorted at the end of a frame
// reach the next frame's tap.
TEST_F(UITest, ChangesAfterTheDrawListWasBuiltReachTheNextTap) {
    auto* later = GameObject::Create("later")->AddComponent<AtFrameEnd>();
    // Runs one frame and makes the change at its end. On return the change is in place, but no
    // render phase has run since.
    auto atFrameEnd = [&](std::function<void()> fn) {
        later->Do(std::move(fn));
        Frames(1);
    };

    Button* under = MakeButton("Under", Rect(100, 100, 300, 300));
    Counter u, cover;
    u.Hook(under);
    // The last list built holds only Under. If it were reused, the tap would go to Under instead
    // of the new button over it.
    atFrameEnd([&] { cover.Hook(MakeButton("Cover", Rect(100, 100, 300, 300))); });
    Tap({200, 200});
    EXPECT_EQ(cover.clicks, 1);
    EXPECT_EQ(u.clicks, 0);

    Button* small = MakeButton("Small", Rect(600, 600, 50, 50));
    Counter s;
    s.Hook(small);
    // The button grows from 600..650 to 600..900 with its lower-left corner fixed, so (800, 800)
    // is inside only at the new size.
    atFrameEnd([&] { static_cast<RectTransform*>(small->transform())->SetSizeDelta({300, 300}); });
    Tap({800, 800});
    EXPECT_EQ(s.clicks, 1);

    GameObject* second = GameObject::CreateWith<RectTransform>("Second");
    second->AddComponent<Canvas>();
    Canvas::ForceUpdateCanvases();
    Counter onFirst, onSecond;
    onFirst.Hook(MakeButton("OnFirst", Rect(100, 1000, 300, 300)));
    onSecond.Hook(MakeButton("OnSecond", Rect(100, 1000, 300, 300), second->transform()));
    Tap({200, 1100});
    EXPECT_EQ(onSecond.clicks, 1) << "enabled later: on top";
    // Neither button is touched. The new order alone lifts the first canvas over the second, which
    // had won as the later one.
    atFrameEnd([&] { canvas->sortingOrder = 5; });
    Tap({200, 1100});
    EXPECT_EQ(onFirst.clicks, 1);
    EXPECT_EQ(onSecond.clicks, 1);
}
