// Single- or multi-line text entry. A tap focuses the field; while focused, the frame's typed text
// (Input::inputString, '\b' deletes) edits it; Return ends a single-line edit, as does losing the
// selection. Typed and set text is checked against the content type and the character limit.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    ENGINE_COMPONENT(InputField, "Engine.InputField")
  public:
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin,
        Custom
    };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    // 0: no limit.
    int characterLimit = 0;
    bool readOnly = false;
    char asteriskChar = '*';
    SceneEvent<std::string> onValueChanged;
    SceneEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Raises onValueChanged when the (checked) text differs.
    void SetText(const std::string& t) { Set(t, true); }
    void SetTextWithoutNotify(const std::string& t) { Set(t, false); }
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Whether the character may be added after `text` under the content type.
    bool IsValidChar(const std::string& text, char c) const;

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void Reflect(Reflector& r) override;
    static void RegisterMethods(MethodTable& m);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Set(const std::string& t, bool send);
    std::string Checked(const std::string& t) const;
    void UpdateLabel();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
