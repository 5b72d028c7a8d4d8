#pragma once

#include "engine/engine.h"
#include "engine/input/controls.h"
#include "engine/widgets/selectable.h"

namespace engine {

class Input;
class Text;

/// One line of text that the player edits while it is selected.
class InputField : public Selectable {
public:
    /// Also when code changes the text.
    Event<const std::string&> onValueChanged;
    /// When it loses the focus, by Return too.
    Event<const std::string&> onEndEdit;
    /// In characters; 0 is no limit.
    int characterLimit = 0;
    Handle<Text> textComponent;
    /// Shown while the text is empty.
    Handle<Graphic> placeholder;

    void Describe(Fields& fields) override;

    const std::string& GetText() const { return _text; }
    void SetText(const std::string& text) { Set(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }

    bool IsFocused() const { return _focused; }
    /// Selects it and gives it the focus, with all its text marked so that typing replaces it.
    void ActivateInputField();
    void DeactivateInputField();
    /// Puts the caret after the last character, with nothing marked.
    void MoveTextEnd() { MoveCaret(CharacterCount(_text)); }
    /// Its alpha is the blink's.
    void SetCaretColor(Color color);

    void OnPointerDown(PointerEvent& pointer) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Focus();
    bool IsOnShownCanvas() const;
    void Set(const std::string& text, bool notify);
    void Edit(const Input& input);
    void Strike(Key key);
    void HandleShortcut(Key key);
    /// Replaces characters, or everything while all is marked, and leaves the caret after the new ones.
    void Replace(int from, int to, const std::string& text);
    void MoveCaret(int position);
    void ShowText();
    void ShowCaret();

    std::string _text;
    /// A child of the text, which blinks while the field has the focus. Without a mark, it marks the text instead while
    /// all of it is selected.
    Handle<Graphic> _caret;
    /// A child of the text, shown over all of it while all of it is selected, so that typing replaces it.
    Handle<Graphic> _mark;
    /// In characters.
    int _caretPosition = 0;
    double _caretMovedAt = 0;
    bool _allMarked = false;
    bool _focused = false;
};

}  // namespace engine
