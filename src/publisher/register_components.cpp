#include "app/register_components.h"

#include "publisher/default_publishing_manager.h"

void RegisterPublisherComponents(engine::Registry& registry) {
    registry.Add<DefaultPublishingManager>("DefaultPublishingManager");
    registry.Add<DefaultMobilePublishingManager>("DefaultMobilePublishingManager");
}
