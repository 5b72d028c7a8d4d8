/*
 * Shows the privacy policy links, records acceptance and then lets play continue. Open builds one
 * button per link and shows the popup. The accept button sets the flag, starts the publishing
 * services and closes; the next content is played from OnAnimationFinish, and only once the flag
 * is set.
 */
#include "publisher/popups/privacy_policy_popup.h"

#include "engine/platform/platform.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/config/config_manager.h"
#include "debug/debug_manager.h"

void PrivacyPolicyPopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("linkButtonTemplate", _linkButtonTemplate);
    fields("linkButtonsParent", _linkButtonsParent);
    fields("acceptButton", _acceptButton, engine::optional);
}

void PrivacyPolicyPopup::Start() {
    Popup::Start();
    if (!_acceptButton) return DebugManager::LogError("Accept button for Privacy Policy Popup is not set");
    _acceptButton->onClick.Subscribe(this, &PrivacyPolicyPopup::OnAcceptButtonClicked);
}

void PrivacyPolicyPopup::Open(const std::vector<LinkButtonParams>& buttonParams) {
    // Buttons of an earlier opening go first, so that opening twice does not show each link twice.
    for (const Handle<engine::Object>& old : std::exchange(spawnedLinkButtons, {})) engine::Destroy(old);
    for (const LinkButtonParams& params : buttonParams) {
        const Handle<engine::Object> link =
            spawnedLinkButtons.emplace_back(engine::Instantiate(_linkButtonTemplate, _linkButtonsParent));
        if (const auto text = link->GetComponentInChildren<engine::Text>()) text->SetText(params.Text());
        if (const auto button = link->GetComponent<engine::Button>()) {
            // The lambda copies the link, as params belongs to the caller's list and may be gone
            // by the click.
            button->onClick.Subscribe(this, [address = params.Link()] { engine::Platform::OpenUrl(address); });
        }
    }
    Open();
}

void PrivacyPolicyPopup::OnAcceptButtonClicked() {
    // The flag must be set before Init, which expects a required policy to be accepted already.
    C::SetPrivacyPolicyAccepted(true);
    M::CFG()->publishingManager->Init();
    Close();
}

void PrivacyPolicyPopup::OnAnimationFinish() {
    Popup::OnAnimationFinish();
    if (C::PRIVACY_POLICY_ACCEPTED()) M::MM()->PlayNextContent();
}
