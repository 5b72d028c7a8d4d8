#include "engine/widgets/input_field.h"

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/text.h"

namespace engine {
namespace {

constexpr float kCaretWidth = 3;
constexpr float kBlinkSeconds = 1;
constexpr float kMarkAlpha = 0.3f;

bool IsControlCharacter(char32_t character) { return character < U' ' || character == U'\x7f'; }

}  // namespace

void InputField::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields("text", _text);
    fields("characterLimit", characterLimit);
    fields("textComponent", textComponent);
    fields("placeholder", placeholder, optional);
    fields("caret", _caret, optional);
    fields("mark", _mark, optional);
    fields("onValueChanged", onValueChanged);
    fields("onEndEdit", onEndEdit);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    ShowText();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::ActivateInputField() {
    if (!AcceptsInput()) return;
    Select();
    Focus();
}

void InputField::Focus() {
    if (_focused || !AcceptsInput()) return;
    _focused = true;
    Service<Input>().SetTextEntry(true);
    MoveCaret(CharacterCount(_text));
    _allMarked = !_text.empty();
}

void InputField::DeactivateInputField() {
    if (!std::exchange(_focused, false)) return;
    Service<Input>().SetTextEntry(false);
    ShowCaret();
    onEndEdit.Raise(std::string(_text));
}

void InputField::OnPointerDown(PointerEvent& pointer) {
    Selectable::OnPointerDown(pointer);
    if (!_focused) return ActivateInputField();
    const int offset = textComponent->OffsetAt(textComponent->GetRectTransform()->ScreenToLocal(pointer.position));
    MoveCaret(CharacterCount(std::string_view(_text).substr(0, offset)));
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    Focus();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::Update() {
    if (!_focused) return;
    if (!IsInteractable() || !IsOnShownCanvas()) return DeactivateInputField();
    Edit(Service<Input>());
    ShowCaret();
}

bool InputField::IsOnShownCanvas() const {
    const Handle<Canvas> canvas = GetComponentInParent<Canvas>();
    return canvas && canvas->IsEnabled();
}

void InputField::Edit(const Input& input) {
    for (const Input::Stroke& stroke : input.Strokes()) {
        if (!_focused) return;  // the field was left, and what follows is not for it
        if (!stroke.key) {
            Replace(_caretPosition, _caretPosition, stroke.text);
            continue;
        }
        if (stroke.control) HandleShortcut(*stroke.key);
        Strike(*stroke.key);
    }
}

void InputField::Strike(Key key) {
    switch (key) {
        case Key::Backspace: return Replace(_caretPosition - 1, _caretPosition, "");
        case Key::Delete: return Replace(_caretPosition, _caretPosition + 1, "");
        case Key::Left: return MoveCaret(_allMarked ? 0 : _caretPosition - 1);
        case Key::Right: return MoveCaret(_caretPosition + 1);
        case Key::Home: return MoveCaret(0);
        case Key::End: return MoveCaret(CharacterCount(_text));
        case Key::Return:
        case Key::Escape: return DeactivateInputField();
        default: return;
    }
}

void InputField::HandleShortcut(Key key) {
    if (key == Key::A) _allMarked = true;
    if (key == Key::V) Replace(_caretPosition, _caretPosition, Clipboard::Text());
    if (_allMarked && (key == Key::C || key == Key::X)) Clipboard::SetText(_text);
    if (_allMarked && key == Key::X) Replace(0, 0, "");
}

void InputField::Replace(int from, int to, const std::string& text) {
    std::u32string characters = ToCodePoints(_text);
    from = _allMarked ? 0 : std::max(from, 0);
    to = _allMarked ? Count(characters) : std::min(to, Count(characters));
    characters.erase(from, to - from);

    std::u32string added = ToCodePoints(text);
    std::erase_if(added, IsControlCharacter);
    if (characterLimit > 0) added.resize(Clamp(characterLimit - Count(characters), 0, Count(added)));
    characters.insert(from, added);

    _caretPosition = from + Count(added);
    _allMarked = false;
    SetText(ToUtf8(characters));
}

void InputField::Set(const std::string& text, bool notify) {
    std::u32string characters = ToCodePoints(text);
    if (characterLimit > 0 && Count(characters) > characterLimit) characters.resize(characterLimit);
    const std::string accepted = ToUtf8(characters);
    if (std::exchange(_text, accepted) == accepted) return;
    MoveCaret(_caretPosition);
    ShowText();
    if (notify) onValueChanged.Raise(accepted);
}

void InputField::MoveCaret(int position) {
    _caretPosition = Clamp(position, 0, CharacterCount(_text));
    _caretMovedAt = Time::RealNow();
    _allMarked = false;
}

void InputField::ShowText() {
    if (textComponent) textComponent->SetText(_text);
    if (placeholder) placeholder->SetEnabled(_text.empty());
    ShowCaret();
}

void InputField::SetCaretColor(Color color) {
    if (!_caret) return;
    color.a = _caret->color.a;
    _caret->color = color;
}

void InputField::ShowCaret() {
    if (_mark) _mark->SetEnabled(_focused && _allMarked);
    if (_caret) _caret->SetEnabled(_focused);
    if (!_focused) return;

    const int offset = Count(ToUtf8(ToCodePoints(_text).substr(0, _caretPosition)));
    const Rect at = textComponent->CaretAt(_allMarked ? Count(_text) : offset);
    const Rect all = at.Including(textComponent->CaretAt(0).min);
    const auto place = [](Graphic& graphic, const Rect& area) {
        graphic.GetRectTransform()->SetSize(area.Size() + Vec2(kCaretWidth, 0));
        graphic.GetObject()->SetLocalPositionXY(area.Center());
    };
    if (_mark && _allMarked) place(*_mark, all);
    if (!_caret) return;
    const bool caretMarks = _allMarked && !_mark;
    const bool isLit = Repeat(static_cast<float>(Time::RealNow() - _caretMovedAt), kBlinkSeconds) < kBlinkSeconds / 2;
    _caret->SetAlpha(caretMarks ? kMarkAlpha : isLit ? 1 : 0);
    place(*_caret, caretMarks ? all : at);
}

}  // namespace engine
