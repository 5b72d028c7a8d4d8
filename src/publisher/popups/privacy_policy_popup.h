#pragma once

#include "publisher/publishing_manager.h"
#include "ui/popups/popup.h"

/// Asks the player to accept the privacy policy before play. Only accepting closes it.
class PrivacyPolicyPopup : public Popup {
public:
    using LinkButtonParams = ::LinkButtonParams;
    using Popup::Open;

    void Describe(engine::Fields& fields) override;
    void Open(const std::vector<LinkButtonParams>& buttonParams);
    void OnAcceptButtonClicked();

    void OnAnimationFinish() override;
    void Escape(bool& escapeHandled) override { escapeHandled = false; }

private:
    void Start() override;

    Handle<engine::Object> _linkButtonTemplate, _linkButtonsParent;
    Handle<engine::Button> _acceptButton;
    std::vector<Handle<engine::Object>> spawnedLinkButtons;
};
