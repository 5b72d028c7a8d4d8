/*
 * Passes one registry to the function of each folder in turn; a folder whose call is left out here
 * would have components that scene files cannot name.
 */
#include "app/register_components.h"

void RegisterGameComponents(engine::Registry& registry) {
    RegisterCoreComponents(registry);
    RegisterDataComponents(registry);
    RegisterProfileComponents(registry);
    RegisterUIComponents(registry);
    RegisterEconomyComponents(registry);
    RegisterWorldComponents(registry);
    RegisterFlowComponents(registry);
    RegisterPresentationComponents(registry);
    RegisterMinigameComponents(registry);
    RegisterTutorialComponents(registry);
    RegisterFrontendComponents(registry);
    RegisterGoalComponents(registry);
    RegisterPublisherComponents(registry);
    RegisterDebugComponents(registry);
}
