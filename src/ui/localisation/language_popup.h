#pragma once

#include "engine/engine.h"

#include "core/c.h"
#include "ui/popups/popup.h"

namespace engine {
class Scrollbar;
}

/// The list in which the player picks a language. It closes by itself once the new texts are in.
class LanguagePopup : public Popup {
public:
    Handle<engine::Button> languageButtonPrefab;
    Handle<engine::Scrollbar> selectableSlider;

    void Describe(engine::Fields& fields) override;
    void ReportBrokenFields() const override;
    void Init() override;

    void Open() override;
    using Popup::Close;
    void Close() override;

private:
    void AddButton(SupportedLanguages language, int index);
    /// Ticks the button of the language the game speaks, and only that one.
    void MarkChosen();
    void Choose(SupportedLanguages language);
    Routine ChangeLanguage(SupportedLanguages language);
    Routine CoolDown();

    Handle<engine::Object> _languageButtonsParent;
    std::vector<std::pair<SupportedLanguages, Handle<engine::Button>>> _buttons;
    int _languageCount = 0;
    /// It refuses to open while this is set, and to close while the next is.
    bool _isClosedPopup = false;
    bool _isChangedLanguage = false;
};
