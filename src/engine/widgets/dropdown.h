#pragma once

#include "engine/engine.h"
#include "engine/widgets/selectable.h"

namespace engine {

class Button;
class Text;

/// One choice out of a list of texts, which unfolds on a click.
class Dropdown : public Selectable {
public:
    Event<int> onValueChanged;

    void Describe(Fields& fields) override;

    const std::vector<std::string>& Options() const { return _options; }
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();

    /// The chosen option's index.
    int Value() const { return _value; }
    void SetValue(int value);
    /// Empty when there are no options.
    std::string SelectedText() const;

    void Show();
    void Hide();

    void OnPointerClick(PointerEvent&) override { Show(); }
    void OnSubmit() override { Show(); }

protected:
    void OnEnable() override;

private:
    void ShowCaption();

    std::vector<std::string> _options;
    int _value = 0;
    Handle<Text> _captionText;
    /// Active while unfolded.
    Handle<Object> _list;
    Handle<Object> _itemsParent;
    Handle<Button> _itemTemplate;
};

}  // namespace engine
