#pragma once
// A plain one-line text entry. A tap focuses it; typed text arrives through
// InsertText (the platform forwards its text-input events to Focused()),
// Backspace removes the last character, Submit or a press elsewhere ends the
// edit. The text shows in its Text, and the placeholder while it is empty.

#include <string>

#include "engine/core/Lifetime.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public Selectable, public PointerClickHandler {
public:
    // What may be typed.
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

    // The field being typed into, or null.
    static InputField* Focused();

    const std::string& text() const { return text_; }
    // Sets the text (filtered and cut to the limit); listeners run when it changed.
    void SetText(std::string s);
    void SetTextWithoutNotify(std::string s);

    // The most characters (code points) the field takes; 0 = no limit.
    int characterLimit() const { return limit_; }
    void SetCharacterLimit(int n);
    ContentType contentType() const { return type_; }
    void SetContentType(ContentType t);

    // Where the text shows, and what shows while it is empty.
    Text* textComponent() const { return text_view_.Get(); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* g);

    bool isFocused() const { return Focused() == this; }
    void ActivateInputField();
    void DeactivateInputField();

    // Typing, while focused (UTF-8).
    void InsertText(const std::string& utf8);
    void Backspace();
    // Ends the edit (the Enter key).
    void Submit();

    UiEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UiEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    void OnPointerClick(const PointerEventData& e) override;

    // Takes the fields a template gives this component.
    void ReadFields(const TemplateFields& f) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(std::string s, bool notify);
    // Keeps the characters the content type allows, up to the limit.
    std::string Filter(const std::string& s) const;
    void Show();

    std::string text_;
    int limit_ = 0;
    ContentType type_ = ContentType::Standard;
    Weak<Text> text_view_;
    Weak<Graphic> placeholder_;
    int pressListener_ = 0;
    UiEvent<const std::string&> onValueChanged_;
    UiEvent<const std::string&> onEndEdit_;
};

}  // namespace engine
