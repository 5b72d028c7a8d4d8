#include "app/register_components.h"

#include "publisher/default_publishing_manager.h"
#include "publisher/privacy_policy_popup.h"

void RegisterPublisherComponents(engine::Registry& registry) {
    registry.Add<DefaultPublishingManager>("DefaultPublishingManager");
    registry.Add<DefaultMobilePublishingManager>("DefaultMobilePublishingManager");
    registry.Add<PrivacyPolicyPopup>("PrivacyPolicyPopup");
}
