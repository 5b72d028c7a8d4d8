#pragma once

#include "publisher/publishing_manager.h"
#include "ui/popups/popup.h"

/// Asks the player to accept the privacy policy, which it links to.
class PrivacyPolicyPopup : public Popup {
public:
    using LinkButtonParams = ::LinkButtonParams;

    using Popup::Open;
    void Open(std::vector<LinkButtonParams> buttonParams) {
        _buttonParams = std::move(buttonParams);
        Open();
    }

private:
    std::vector<LinkButtonParams> _buttonParams;
};
