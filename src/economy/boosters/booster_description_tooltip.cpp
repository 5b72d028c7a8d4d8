/*
 * Fills and shows the popup that explains one booster, and closes it again through the accept
 * button.
 */
#include "economy/boosters/booster_description_tooltip.h"

#include "engine/widgets/button.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "economy/boosters/booster_object.h"
#include "ui/localisation/lang_manager.h"

void BoosterDescriptionTooltip::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("descriptionLabel", _descriptionLabel);
    fields("acceptButton", _acceptButton);
    fields("boosterIcon", _boosterIcon);
}

// The two texts are looked up as translations, while the id goes to the icon unchanged. The inner
// Open without arguments is the one inherited from Popup.
void BoosterDescriptionTooltip::Open(const std::string& boosterName, const std::string& boosterId,
                                     const std::string& descriptionText) {
    SetOnTop();
    Open();
    header->SetText(M::LANG()->Item(boosterName));
    _descriptionLabel->SetText(M::LANG()->Item(descriptionText));
    _boosterIcon->Init(boosterId, {}, false, false, false);
    _acceptButton->SetOnClick({this, [this] { Close(); }});
}
