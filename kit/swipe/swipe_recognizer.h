// Turns presses of the primary pointer (mouse button 0, or the first touch) into swipe progress and
// swipe end notifications with a direction.
//
// The frame of the press records the start; every later frame of the press, the release frame
// included, gives one progress step; the end comes one frame after the release. It runs after every
// other per-frame update (LateUpdate, late in the order), so it sees what they did to the input.
// Subscribers bound to a component (Add(owner, fn) or Add(obj, &T::Method)) are skipped once it
// is destroyed.
#pragma once

#include "engine/core/core.h"
#include "kit/swipe/direction.h"

namespace kit {

class SwipeRecognizer : public engine::Component {
    ENGINE_COMPONENT(SwipeRecognizer, "Kit.SwipeRecognizer")
  public:
    static constexpr int kExecutionOrder = 9000;
    // The inch scale: the full screen height counts this much.
    static constexpr float kInchScale = 24.5f;
    // On tall screens presses this close to the top or bottom edge give no progress.
    static constexpr float kTopMarginInches = 0.5f;
    static constexpr float kBottomMarginInches = 0.25f;

    enum class SwipeState { Prepared = 0, Performed = 1, Released = 2 };

    SwipeState swipeState = SwipeState::Released;
    engine::Vec2 fingerStart;
    engine::Vec2 fingerEnd;

    // (delta in pixels, direction) and (delta on the inch scale, direction).
    engine::Event<engine::Vec2, EDirection> OnSwipeDotsContinue;
    engine::Event<engine::Vec2, EDirection> OnSwipeInchesContinue;
    engine::Event<EDirection> OnSwipeEnded;

    EDirection SwipeDirection() const { return swipeDirection_; }
    // Back to idle without an end notification; a press still held starts a new swipe next frame.
    void Reset() { swipeState = SwipeState::Released; }

    // Horizontal only when strictly longer; ties and a zero delta go vertical (zero gives Down).
    static EDirection GetSwipeDirection(engine::Vec2 delta);
    static float DeviceDiagonalSizeInInches();
    bool SelectInitialSwipeDirection();
    engine::Vec2 NormalizeMouseDelta(engine::Vec2 delta) const { return delta; }

    // Whether a pointer position lies in a tall screen's dead margins.
    static bool SwipesDisabledAt(engine::Vec2 position);

  protected:
    void LateUpdate() override;

  private:
    // The first touch while there is one, else the mouse; after a touch lifts its last position
    // stays the pointer until the mouse is used, so the end of a touch swipe is measured where the
    // finger left.
    engine::Vec2 ReadPointer();
    // Pointer minus start; stores the pointer as the end point.
    engine::Vec2 CurrentDelta();
    void ProgressStep();

    EDirection swipeDirection_ = EDirection::Up;
    engine::Vec2 pointer_;
    bool touchPointer_ = false;
};

}  // namespace kit
