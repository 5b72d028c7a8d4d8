/*
 * Declares the one function that start-up calls and the functions of the folders that it calls in
 * turn. A new folder needs its declaration here, a definition of its own and a call in
 * RegisterGameComponents.
 */
#pragma once

namespace engine {
// Named only, as a reference needs no more, which spares those who include this the engine's
// headers.
class Registry;
}

/// Makes every component of the game known to scene files.
void RegisterGameComponents(engine::Registry& registry);

// Each folder lists its own, in its register_components.cpp.
void RegisterCoreComponents(engine::Registry& registry);
void RegisterDataComponents(engine::Registry& registry);
void RegisterProfileComponents(engine::Registry& registry);
void RegisterUIComponents(engine::Registry& registry);
void RegisterEconomyComponents(engine::Registry& registry);
void RegisterWorldComponents(engine::Registry& registry);
void RegisterFlowComponents(engine::Registry& registry);
void RegisterPresentationComponents(engine::Registry& registry);
void RegisterMinigameComponents(engine::Registry& registry);
void RegisterTutorialComponents(engine::Registry& registry);
void RegisterFrontendComponents(engine::Registry& registry);
void RegisterGoalComponents(engine::Registry& registry);
void RegisterPublisherComponents(engine::Registry& registry);
void RegisterDebugComponents(engine::Registry& registry);
