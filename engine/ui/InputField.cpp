/*
 * Every change to the text goes through Set, which filters the whole string, stores and shows it
 * only if it differs, and then tells the listeners if asked to. Focus is one weak reference shared
 * by all fields, so activating a field first ends the edit in the field that held it. While
 * focused, a field listens for presses on the event system and drops that listener when the edit
 * ends.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFields.h"

namespace engine {

namespace {

Weak<InputField>& FocusedField() {
    static Weak<InputField> field;
    return field;
}

// Splits UTF-8 into code points (a broken byte stands for itself).
std::vector<std::string> CodePoints(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so that character has two
        // bytes. A stray continuation byte matches none of the patterns and counts as one.
        size_t n = c < 0x80           ? 1
                   : (c >> 5) == 0x6  ? 2
                   : (c >> 4) == 0xE  ? 3
                   : (c >> 3) == 0x1E ? 4
                                      : 1;
        // A sequence cut off by the end of the string is taken one byte at a time, so no piece
        // reaches past the end.
        if (i + n > s.size()) n = 1;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

bool IsDigit(const std::string& cp) {
    return cp.size() == 1 && cp[0] >= '0' && cp[0] <= '9';
}

}  // namespace

InputField* InputField::Focused() {
    return FocusedField().Get();
}

// Only kept characters count toward the limit: with IntegerNumber and a limit of 2, "a1b23" gives
// "12".
std::string InputField::Filter(const std::string& s) const {
    std::string out;
    int count = 0;
    bool dot = false;
    for (const std::string& cp : CodePoints(s)) {
        if (limit_ > 0 && count >= limit_) break;
        unsigned char c = static_cast<unsigned char>(cp[0]);
        bool keep = false;
        switch (type_) {
            case ContentType::Standard:
                // Drops ASCII control characters such as tab and newline; anything longer than one
                // byte passes.
                keep = !(cp.size() == 1 && (c < 0x20 || c == 0x7F));
                break;
            case ContentType::IntegerNumber:
                keep = IsDigit(cp) || (cp == "-" && out.empty());
                break;
            case ContentType::DecimalNumber:
                // A minus is kept only while nothing precedes it in the output, and only the first
                // dot is kept, so "-1.2-.3" becomes "-1.23".
                keep = IsDigit(cp) || (cp == "-" && out.empty()) || (cp == "." && !dot);
                dot = dot || cp == ".";
                break;
            case ContentType::Alphanumeric:
                // Setting bit 0x20 folds ASCII capitals onto small letters ('A' 0x41 becomes 'a'
                // 0x61), so one range test covers both cases.
                keep = IsDigit(cp) || (cp.size() == 1 && ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'));
                break;
        }
        if (!keep) continue;
        out += cp;
        ++count;
    }
    return out;
}

void InputField::SetText(std::string s) {
    Set(std::move(s), true);
}
void InputField::SetTextWithoutNotify(std::string s) {
    Set(std::move(s), false);
}

void InputField::Set(std::string s, bool notify) {
    s = Filter(s);
    if (s == text_) return;
    text_ = std::move(s);
    Show();
    if (notify) onValueChanged_.Invoke(text_);
}

void InputField::SetCharacterLimit(int n) {
    limit_ = n < 0 ? 0 : n;
    // Runs the present text through the new limit; listeners hear of it only if something was cut.
    SetText(text_);
}

void InputField::SetContentType(ContentType t) {
    type_ = t;
    SetText(text_);
}

void InputField::SetTextComponent(Text* t) {
    text_view_ = t;
    Show();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    Show();
}

void InputField::Show() {
    if (Text* t = text_view_.Get()) t->SetText(text_);
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || isFocused()) return;
    // The other field must finish while it still holds the focus, since DeactivateInputField does
    // nothing for an unfocused field.
    if (InputField* other = Focused()) other->DeactivateInputField();
    FocusedField() = this;
    if (EventSystem* es = EventSystem::Current()) {
        pressListener_ = es->onPress().AddListener(this, [this](SceneObject* hit) {
            // A press on this object or below it keeps the edit going; a press on nothing ends it.
            if (!hit || !Object()->IsAncestorOf(hit)) DeactivateInputField();
        });
    }
}

void InputField::DeactivateInputField() {
    if (!isFocused()) return;
    // Focus is cleared before the listeners run, so one that calls DeactivateInputField again
    // returns at once and the end is reported once.
    FocusedField() = nullptr;
    if (EventSystem* es = EventSystem::Current()) es->onPress().RemoveListener(pressListener_);
    pressListener_ = 0;
    onEndEdit_.Invoke(text_);
}

void InputField::InsertText(const std::string& utf8) {
    if (isFocused()) SetText(text_ + utf8);
}

void InputField::Backspace() {
    if (!isFocused() || text_.empty()) return;
    auto cps = CodePoints(text_);
    // Cuts off the bytes of the last code point: "aé" is three bytes and its last piece two, which
    // leaves "a".
    std::string s = text_.substr(0, text_.size() - cps.back().size());
    SetText(std::move(s));
}

void InputField::Submit() {
    DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnDestroy() {
    // Gives up the focus without running the end-edit listeners.
    if (isFocused()) FocusedField() = nullptr;
}

void InputField::ReadFields(const TemplateFields& f) {
    Selectable::ReadFields(f);
    limit_ = std::max(0, f.Get("characterLimit", limit_));
    ReadEnum(f, "contentType", type_,
             std::array<std::string_view, 4>{"Standard", "IntegerNumber", "DecimalNumber",
                                             "Alphanumeric"});
    if (f.Has("textComponent")) text_view_ = f.Component<Text>("textComponent");
    if (f.Has("placeholder")) placeholder_ = f.Component<Graphic>("placeholder");
    SetTextWithoutNotify(f.Get("text", text_));
    // Set returns early when the text is unchanged, so a newly read text component or placeholder
    // needs this call to be brought up to date.
    Show();
}

}  // namespace engine
