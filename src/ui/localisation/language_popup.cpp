/*
 * Builds a button for each offered language and switches the game to the one picked, then waits
 * some frames and closes. Init fills the button list that MarkChosen walks at every opening, so it
 * must run first. Two flags guard the flow: one turns Open away from the moment of a choice or
 * close until the cool-down ends, the other turns Close and further choices away while a change is
 * running.
 */
#include "ui/localisation/language_popup.h"

#include "engine/animation/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "data/config/config_manager.h"
#include "ui/input/input_manager.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/localisation/lang_manager.h"
#include "ui/localisation/language_config.h"

namespace {

/// Long enough for the player to see the popup itself change its language.
constexpr int kFramesBeforeClosing = 32;
constexpr float kCoolDownSeconds = 0.3f;

// Keeps the configured order but drops repeats, as each entry becomes a button: A, B, A gives A,
// B. An empty configuration falls back to the values of the enum.
std::vector<SupportedLanguages> OfferedLanguages() {
    std::vector<SupportedLanguages> languages;
    for (const SupportedLanguages language : M::CFG()->languageConfig->SupportedLanguages()) {
        if (!engine::Contains(languages, language)) languages.push_back(language);
    }
    return languages.empty() ? engine::EnumValues<SupportedLanguages>() : languages;
}

}  // namespace

void LanguagePopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("languageButtonPrefab", languageButtonPrefab);
    fields("languageButtonsParent", _languageButtonsParent);
    fields("selectableSlider", selectableSlider, engine::optional);
}

void LanguagePopup::ReportBrokenFields() const {
    // Looked for as AddButton does: a text below a child that is switched off is not found there.
    if (languageButtonPrefab && !languageButtonPrefab->GetComponentInChildren<engine::Text>())
        engine::ReportBrokenField(*this, "languageButtonPrefab", "has no Text for the language's name");
}

void LanguagePopup::Init() {
    const std::vector<SupportedLanguages> languages = OfferedLanguages();
    // The hover handlers made in AddButton read this count later, to place the slider.
    _languageCount = engine::Count(languages);
    for (int index = 0; index < _languageCount; ++index) AddButton(languages[index], index);
    Popup::Init();
}

void LanguagePopup::AddButton(SupportedLanguages language, int index) {
    const Handle<engine::Button> button = engine::Instantiate(languageButtonPrefab, _languageButtonsParent);
    button->GetObject()->SetName("lng_" + engine::EnumName(language));
    if (const Handle<engine::Text> label = button->GetComponentInChildren<engine::Text>())
        label->SetText(button->Name());
    else
        engine::ReportBrokenField(*this, "languageButtonPrefab", "has no Text for the language's name");
    button->onClick.Subscribe(this, [this, language] { Choose(language); });
    _buttons.emplace_back(language, button);

    const auto selectable = button->GetComponent<SelectableObject>();
    // Without a SelectableObject the button still takes clicks, but it neither moves the slider
    // nor serves as start slot.
    if (!selectable) return;
    if (index == 0) OverrideStartSlot(selectable);
    selectable->onHover.Subscribe(this, [this, index] {
        // The first button gives 1 and the last 0: with five languages, index 1 gives 1 - 0.25 =
        // 0.75.
        if (selectableSlider) selectableSlider->SetValue(1 - engine::InverseLerp(0, _languageCount - 1, index));
    });
}

void LanguagePopup::Open() {
    if (M::LANG()->isReloadingLanguage || _isClosedPopup) return;
    Popup::Open();
    MarkChosen();
    // 1 is the slider's place for the first button, where the selection starts.
    if (selectableSlider) selectableSlider->SetValue(1);
    M::IN()->SetView(this);
}

void LanguagePopup::MarkChosen() {
    for (const auto& [language, button] : _buttons) {
        if (const auto tick = button->GetObject()->FindDescendant("Chosen")) tick->SetActive(language == C::LANGUAGE);
    }
}

void LanguagePopup::Close() {
    if (_isChangedLanguage) return;
    _isClosedPopup = true;
    Popup::Close();
    ReturnToPreviousView();
    StartRoutine(CoolDown());
}

void LanguagePopup::Choose(SupportedLanguages language) {
    _isClosedPopup = true;
    // Picking the current language starts no change and leaves the popup open; a second pick
    // during a change is dropped.
    if (language != C::LANGUAGE && !_isChangedLanguage) StartRoutine(ChangeLanguage(language));
}

Routine LanguagePopup::ChangeLanguage(SupportedLanguages language) {
    C::SetLanguage(language);
    // MarkChosen compares with C::LANGUAGE, so it has to follow the call that sets the language.
    MarkChosen();
    _isChangedLanguage = true;
    // Counted in frames, so the wait follows the frame rate: about half a second at 60 frames per
    // second.
    for (int frame = 0; frame < kFramesBeforeClosing; ++frame) co_await engine::NextFrame();
    // Must be cleared before Close, which returns at once while it is set.
    _isChangedLanguage = false;
    Close();
}

Routine LanguagePopup::CoolDown() {
    co_await engine::Seconds(kCoolDownSeconds);
    _isClosedPopup = false;
    // Calls the base version, since this class's own Close would start another cool-down.
    Popup::Close();
    if (Animator) Animator->SetTrigger("OutState");
}
