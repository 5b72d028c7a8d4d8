/*
 * Adds the publisher's components to the engine's registry, each under a string equal to its class
 * name.
 */
#include "app/register_components.h"

#include "publisher/android_dialog.h"
#include "publisher/default_publishing_manager.h"
#include "publisher/larkspire/larkspire_publishing_manager.h"
#include "publisher/popups/code_popup.h"
#include "publisher/popups/privacy_policy_popup.h"
#include "publisher/popups/rate_us_popup.h"
#include "publisher/service_overlay.h"

void RegisterPublisherComponents(engine::Registry& registry) {
    registry.Add<DefaultPublishingManager>("DefaultPublishingManager");
    registry.Add<DefaultMobilePublishingManager>("DefaultMobilePublishingManager");
    // The class comes from the popups folder's header included above, the one with an accept
    // button and spawned link buttons.
    registry.Add<PrivacyPolicyPopup>("PrivacyPolicyPopup");
    registry.Add<LarkspirePublishingManager>("LarkspirePublishingManager");
    registry.Add<RateUsPopup>("RateUsPopup");
    registry.Add<CodePopup>("CodePopup");
    registry.Add<AndroidDialog>("AndroidDialog");
    registry.Add<ServiceOverlay>("ServiceOverlay");
}
