/*
 * Swaps the key found in the object's text for its translation and remembers both. A shown text
 * that differs from the last result is taken for a new key. Enabling, the late update and a change
 * of language all lead to Translate, which alone stores the pair.
 */
#include "ui/localisation/translator.h"

#include "engine/render/world_text.h"
#include "engine/widgets/text.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "ui/localisation/lang_manager.h"
#include "ui/ui_manager.h"

namespace {

bool AreTextsReady() {
    const Handle<UIManager> ui = M::UI();
    return ui && ui->Initialized();
}

}  // namespace

void Translator::Describe(engine::Fields& fields) {
    fields("type", type);
    fields.Method("Refresh", this, &Translator::Refresh);
}

void Translator::OnEnable() {
    SetUp();
    if (type == Type::Dynamic && AreTextsReady()) Refresh();
}

void Translator::LateUpdate() {
    // A static one stops after its first translation; a dynamic one keeps comparing, and its own
    // result does not count as a new key.
    const bool isDone = type == Type::Static && _staticTranslated;
    if (!isDone && CurrentText() != _lastTranslationResult && AreTextsReady()) Refresh();
}

void Translator::SetUp() {
    // Runs its body once, so enabling the object again does not subscribe twice.
    if (std::exchange(_initialized, true)) return;
    _textObject = GetComponent<engine::Text>();
    _worldText = GetComponent<engine::WorldText>();
    if (const auto events = M::EM()) events->LanguageChanged.Subscribe(this, &Translator::OnLanguageChanged);
}

// While the text is this translator's own result, the key behind it still holds.
void Translator::Refresh() {
    SetUp();
    Translate(CurrentText() == _lastTranslationResult ? _lastTranslatedText : CurrentText());
}

void Translator::OnLanguageChanged(SupportedLanguages oldLanguage, SupportedLanguages newLanguage) {
    // With nothing translated yet there is nothing to redo; LateUpdate does the first translation.
    if (oldLanguage == newLanguage || !_staticTranslated) return;
    type == Type::Static ? Translate(_lastTranslatedText) : Refresh();
}

// Taken by value, because callers pass members that are overwritten here.
void Translator::Translate(std::string key) {
    _staticTranslated = true;
    _lastTranslationResult = M::LANG()->Item(key);
    _lastTranslatedText = std::move(key);
    if (_lastTranslatedText.empty()) return;
    if (_textObject) {
        _textObject->SetText(_lastTranslationResult);
    } else if (_worldText) {
        _worldText->SetText(_lastTranslationResult);
    }
}

const std::string& Translator::CurrentText() const {
    if (_textObject) return _textObject->GetText();
    // With no text component this equals the last result, so LateUpdate stays idle.
    return _worldText ? _worldText->text : _lastTranslationResult;
}
