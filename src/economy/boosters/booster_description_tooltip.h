#pragma once

#include "engine/engine.h"

#include "ui/popups/popup.h"

class BoosterObject;

/// Explains what a booster does.
class BoosterDescriptionTooltip : public Popup {
public:
    void Describe(engine::Fields& fields) override;

    using Popup::Open;
    /// The name and the description are translation keys.
    void Open(const std::string& boosterName, const std::string& boosterId, const std::string& descriptionText);

private:
    Handle<engine::Text> _descriptionLabel;
    Handle<engine::Button> _acceptButton;
    Handle<BoosterObject> _boosterIcon;
};
