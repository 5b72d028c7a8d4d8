/*
 * Keeps a list of texts and a chosen index, and builds a button for each option whenever it
 * unfolds. Hide destroys those buttons, so options added while it is open appear at the next Show.
 * Of these methods only SetValue raises onValueChanged; ClearOptions resets the index silently.
 */
#include "engine/widgets/dropdown.h"

#include "engine/widgets/button.h"
#include "engine/widgets/text.h"

namespace engine {

void Dropdown::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields("options", _options);
    fields("value", _value);
    fields("captionText", _captionText);
    fields("list", _list);
    fields("itemsParent", _itemsParent);
    fields("itemTemplate", _itemTemplate);
    fields("onValueChanged", onValueChanged);
    fields.Method("Hide", this, &Dropdown::Hide);
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    ShowCaption();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    ShowCaption();
}

void Dropdown::ClearOptions() {
    _options.clear();
    _value = 0;
    ShowCaption();
}

void Dropdown::SetValue(int value) {
    // With no options the range shrinks to 0 alone. With three options and value 2, SetValue(7)
    // clamps to 2 and raises nothing.
    value = Clamp(value, 0, std::max(Count(_options) - 1, 0));
    if (std::exchange(_value, value) == value) return;
    ShowCaption();
    onValueChanged.Raise(value);
}

std::string Dropdown::SelectedText() const { return IsIndexOf(_options, _value) ? _options[_value] : std::string(); }

void Dropdown::Show() {
    // Building again while unfolded would double the items.
    if (!AcceptsInput() || _list->IsActiveSelf()) return;
    _list->SetActive(true);
    for (int index = 0; index < Count(_options); ++index) {
        const Handle<Button> item = Instantiate(_itemTemplate, _itemsParent);
        item->GetComponentInChildren<Text>()->SetText(_options[index]);
        item->onClick.Subscribe(this, [this, index] {
            // Folding first means that listeners of the new value find the list closed.
            Hide();
            SetValue(index);
        });
    }
}

void Dropdown::Hide() {
    // Everything under the items parent is destroyed, so the template must not be kept there.
    for (const Handle<Object>& item : _itemsParent->Children()) Destroy(item);
    _list->SetActive(false);
}

void Dropdown::ShowCaption() {
    if (_captionText) _captionText->SetText(SelectedText());
}

}  // namespace engine
