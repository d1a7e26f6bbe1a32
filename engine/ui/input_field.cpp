/*
 * Holds the text of an editable field and feeds it from the keyboard while the field has focus.
 * Update applies the frame's typed characters to a copy and hands the result to Set, which filters
 * it through Checked, stores it, refreshes the label and then reports the change. Clicks and
 * submits give focus through ActivateInputField, and DeactivateInputField takes it away and fires
 * onEndEdit. The text is UTF-8, so limits, masking and deletion work on code points rather than
 * bytes.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/ui/event_system.h"

namespace engine {

namespace {
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    // The cast matters because isalpha is undefined for negative values, which bytes above 127
    // become where char is signed.
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
// Code points (UTF-8 lead bytes) in a string.
int CountChars(const std::string& s) {
    int n = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter such as é
    // counts as one.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
}  // namespace

// Judges c as the next character after t, which is why a minus sign passes only while t is empty
// and a second decimal point is refused.
bool InputField::IsValidChar(const std::string& t, char c) const {
    if (c == '\0') return false;
    if ((c == '\n' || c == '\r') && lineType == LineType::SingleLine) return false;
    switch (contentType) {
        case ContentType::IntegerNumber:
            return IsDigit(c) || (c == '-' && t.empty());
        case ContentType::DecimalNumber:
            return IsDigit(c) || (c == '-' && t.empty()) || (c == '.' && t.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsLetter(c);
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::Name:
            return IsLetter(c) || c == ' ' || c == '\'' || c == '-';
        case ContentType::EmailAddress:
            return IsDigit(c) || IsLetter(c) ||
                   std::string("@.!#$%&'*+-/=?^_`{|}~").find(c) != std::string::npos;
        default:
            return true;
    }
}

std::string InputField::Checked(const std::string& t) const {
    // The remaining content types have character rules that look at single bytes, so with them any
    // multi-byte character is dropped whole.
    bool filter = contentType != ContentType::Standard && contentType != ContentType::Autocorrected &&
                  contentType != ContentType::Password && contentType != ContentType::Custom;
    std::string out;
    int count = 0;
    size_t i = 0;
    while (i < t.size()) {
        auto lead = static_cast<unsigned char>(t[i]);
        size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // A string cut off in the middle of a character must not be read past its end.
        len = std::min(len, t.size() - i);
        std::string_view cp(t.data() + i, len);
        i += len;
        if (len == 1) {
            char ch = cp[0];
            if ((ch == '\n' || ch == '\r') && lineType == LineType::SingleLine) continue;
            // The test runs against what has been accepted so far, not against the input: for an
            // integer field "1-2a" becomes "12".
            if (filter && !IsValidChar(out, ch)) continue;
        } else if (filter) {
            continue;
        }
        // Dropped characters have not been counted, so they use up none of the limit. A limit of 0
        // or less means no limit.
        if (characterLimit > 0 && count >= characterLimit) break;
        out.append(cp);
        ++count;
    }
    return out;
}

void InputField::Set(const std::string& t, bool send) {
    std::string v = Checked(t);
    // The comparison comes after filtering, so input that filters down to the current text causes
    // no event. It also stops a listener that sets the same text again from looping.
    if (v == text_) return;
    text_ = std::move(v);
    UpdateLabel();
    if (send) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.Get()) {
        // One mask character is shown per code point, so the label does not reveal how many bytes
        // a character takes.
        label->text = contentType == ContentType::Password || contentType == ContentType::Pin
                          ? std::string(static_cast<size_t>(CountChars(text_)), asteriskChar)
                          : text_;
    }
    if (Graphic* ph = placeholder.Get()) ph->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    // A read-only field never gains focus here, and without focus Update ignores the keyboard.
    if (!isActiveAndEnabled() || !isInteractable() || readOnly) return;
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Focus is cleared before the event, so a listener that calls back in finds nothing to end.
    // The check above likewise keeps a deselect after Enter from firing onEndEdit twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Drops focus directly, so disabling the field does not fire onEndEdit.
    focused_ = false;
    Selectable::OnDisable();
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
    if (focused_)
        DeactivateInputField();
    else
        ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

void InputField::Update() {
    if (!focused_) return;
    const std::string& typed = Input::inputString();
    // Edits collect in a copy, so several keys in one frame lead to at most one onValueChanged.
    std::string t = text_;
    bool edited = false;
    bool backspaced = false;
    for (char c : typed) {
        if (c == '\b') {
            // Removes the continuation bytes first and the lead byte after them, so one backspace
            // deletes a whole character. The flag keeps the key check further down from deleting
            // another for the same press.
            backspaced = true;
            while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
            if (!t.empty()) t.pop_back();
            edited = true;
            continue;
        }
        if ((c == '\n' || c == '\r') && lineType != LineType::MultiLineNewline) {
            // Pending edits are stored first, so onValueChanged comes before onEndEdit and both
            // carry the final text. Characters after the newline are discarded.
            if (edited) Set(t, true);
            DeactivateInputField();
            return;
        }
        if (!IsValidChar(t, c)) continue;
        if (characterLimit > 0 && CountChars(t) >= characterLimit) continue;
        t.push_back(c);
        edited = true;
    }
    if (!backspaced && Input::GetKeyDown(KeyCode::Backspace) && !t.empty()) {
        while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
        if (!t.empty()) t.pop_back();
        edited = true;
    }
    // Handles a Return press that brought no newline in the typed string; with one, the loop above
    // has already dealt with it.
    if (!backspaced && Input::GetKeyDown(KeyCode::Return) && lineType != LineType::MultiLineNewline &&
        typed.find('\n') == std::string::npos && typed.find('\r') == std::string::npos) {
        if (edited) Set(t, true);
        DeactivateInputField();
        return;
    }
    if (edited) Set(t, true);
}

void InputField::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r("textComponent", textComponent);
    r("placeholder", placeholder);
    r("contentType", contentType);
    r("lineType", lineType);
    r("characterLimit", characterLimit);
    r("readOnly", readOnly);
    // Passes the stored text directly, without Checked or onValueChanged; OnEnable brings the
    // label into line with it.
    r("text", text_);
    r("onValueChanged", onValueChanged);
    r("onEndEdit", onEndEdit);
}

void InputField::RegisterMethods(MethodTable& m) {
    m.Add("SetText", &InputField::SetText);
    m.Add("ActivateInputField", &InputField::ActivateInputField);
    m.Add("DeactivateInputField", &InputField::DeactivateInputField);
}

}  // namespace engine
