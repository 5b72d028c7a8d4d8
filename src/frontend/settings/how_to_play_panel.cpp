/*
 * Builds the hint list of the settings popup by copying a template row for each configured hint.
 * Init is meant to run once, since every call adds the rows again, and it leaves the panel hidden.
 */
#include "frontend/settings/how_to_play_panel.h"

#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"

void HowToPlayPanel::Describe(engine::Fields& fields) {
    fields("hintTemplate", _hintTemplate);
    fields("hintsParent", _hintsParent);
}

void HowToPlayPanel::Init() {
    for (const HowToPlayHint& hint : M::CFG()->mainConfig->howToPlayHints) AddRow(hint);
    SetActive(false);
}

void HowToPlayPanel::AddRow(const HowToPlayHint& hint) {
    const Handle<engine::Object> row = engine::Instantiate(_hintTemplate, _hintsParent);
    const auto text = row->GetComponentInChildren<engine::Text>();
    text->SetText(hint.text);
    // A hint may lack its text or its picture; the widget for it is then switched off.
    text->SetEnabled(!hint.text.empty());

    const Handle<engine::Object> picture = row->FindDescendant("Image");
    const auto image = (picture ? picture : row)->GetComponentInChildren<engine::Image>();
    image->sprite = hint.sprite;
    image->preserveAspect = true;
    image->SetEnabled(hint.sprite != nullptr);
}
