/*
 * Tracks one press at a time in LateUpdate: the first frame moves Released to Prepared, later
 * frames go through ProgressStep, and the first quiet frame reports the end and returns to
 * Released. Progress and end are both measured from fingerStart to pointer_, so ReadPointer has to
 * run before either.
 */
#include "kit/swipe/swipe_recognizer.h"

#include <cmath>

#include "kit/device/device_helper.h"

namespace kit {

namespace {
// The comma expression sets the order during static initialisation; true just gives the constant a
// value.
const bool kLateOrder =
    (engine::TypeRegistry::SetExecutionOrder<SwipeRecognizer>(SwipeRecognizer::kExecutionOrder), true);
}  // namespace

// For (-50, 40) the x part is longer and negative, giving Left; (30, -40) gives Down.
EDirection SwipeRecognizer::GetSwipeDirection(engine::Vec2 delta) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) return delta.x > 0 ? EDirection::Right : EDirection::Left;
    return delta.y > 0 ? EDirection::Up : EDirection::Down;
}

float SwipeRecognizer::DeviceDiagonalSizeInInches() {
    float dpi = engine::Screen::dpi();
    float w = static_cast<float>(engine::Screen::width()) / dpi;
    float h = static_cast<float>(engine::Screen::height()) / dpi;
    return std::sqrt(w * w + h * h);
}

bool SwipeRecognizer::SelectInitialSwipeDirection() {
    swipeDirection_ = GetSwipeDirection(CurrentDelta());
    return true;
}

// y grows upwards from the bottom edge. At 400 dpi and a height of 2400, positions above 2200 or
// below 100 are in the margins.
bool SwipeRecognizer::SwipesDisabledAt(engine::Vec2 position) {
    if (!DeviceHelper::IsIPhoneX()) return false;
    float dpi = engine::Screen::dpi();
    float height = static_cast<float>(engine::Screen::height());
    return (height - position.y) / dpi < kTopMarginInches || position.y / dpi < kBottomMarginInches;
}

engine::Vec2 SwipeRecognizer::ReadPointer() {
    using engine::Input;
    if (Input::touchCount() > 0) {
        touchPointer_ = true;
        pointer_ = Input::touches()[0].position;
    } else if (!touchPointer_ || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)) {
        touchPointer_ = false;
        pointer_ = Input::PrimaryPosition();
    }
    return pointer_;
}

engine::Vec2 SwipeRecognizer::CurrentDelta() {
    fingerEnd = pointer_;
    return fingerEnd - fingerStart;
}

void SwipeRecognizer::ProgressStep() {
    // Inside a margin no event is sent and swipeDirection_ keeps its last value.
    if (SwipesDisabledAt(pointer_)) return;
    engine::Vec2 delta = CurrentDelta();
    swipeDirection_ = GetSwipeDirection(delta);
    OnSwipeDotsContinue.Invoke(delta, swipeDirection_);
    float height = static_cast<float>(engine::Screen::height());
    // Dividing by the height removes the resolution: 240 pixels of 2400 become 2.45.
    OnSwipeInchesContinue.Invoke(delta / height * kInchScale, swipeDirection_);
}

void SwipeRecognizer::LateUpdate() {
    const bool down = engine::Input::PrimaryDown();
    const bool held = engine::Input::PrimaryHeld();
    const bool up = engine::Input::PrimaryUp();
    ReadPointer();
    if (swipeState == SwipeState::Released) {
        if (down || held) {
            fingerStart = fingerEnd = pointer_;
            swipeState = SwipeState::Prepared;
        }
    } else if (swipeState == SwipeState::Prepared) {
        if (held || up) ProgressStep();
    }
    if (down || held || up || swipeState == SwipeState::Released) return;

    // The first frame without button activity after a press.
    ProgressStep();
    // Computed afresh because ProgressStep may have returned early in a margin. The state is still
    // Prepared while subscribers run.
    OnSwipeEnded.Invoke(GetSwipeDirection(CurrentDelta()));
    swipeState = SwipeState::Released;
    fingerStart = fingerEnd = engine::Vec2::Zero();
}

}  // namespace kit
