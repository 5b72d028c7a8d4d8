/*
 * Adds the component types of the level flow to the engine's registry, each paired with a string
 * name. All the work is done by one function, a flat run of calls with no conditions and no state
 * of its own: level management first, then minigames, then objectives. The caller passes the
 * registry by reference and keeps ownership of it. A new component type in this part of the game
 * needs its header among the includes and a call of its own in the matching group.
 */
#include "app/register_components.h"

#include "engine/engine.h"

#include "level/flow/level_manager.h"
#include "level/flow/location_root.h"
#include "level/flow/minigame/minigame_element.h"
#include "level/flow/minigame/minigame_launcher.h"
#include "level/flow/minigame/minigame_manager.h"
#include "level/flow/minigame/minigame_popup.h"
#include "level/flow/minigame/minigame_reward_popups.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/objectives/objective_set.h"
#include "level/flow/objectives/operative_objectives.h"
#include "level/flow/objectives/prop_objectives.h"
#include "level/flow/objectives/service_objectives.h"
#include "level/flow/objectives/station_objectives.h"

// The registry is changed in place and nothing is returned. The template argument is checked when
// the code is built, but the string is plain data: a misspelt name still builds, so type and
// string have to be changed together when a component is renamed.
void RegisterFlowComponents(engine::Registry& registry) {
    registry.Add<LevelManager>("LevelManager");
    registry.Add<MinigameTimeManagement>("MinigameTimeManagement");
    // The string joins scope and type with a dot, not with the double colon of C++. The other
    // names here are bare type names.
    registry.Add<Root::Root>("Root.Root");

    registry.Add<MinigameManager>("MinigameManager");
    registry.Add<Minigame>("Minigame");
    registry.Add<MinigameLauncher>("MinigameLauncher");
    registry.Add<MinigamePopup>("MinigamePopup");
    registry.Add<MinigameGameplayRewardPopup>("MinigameGameplayRewardPopup");
    registry.Add<MinigameCompletePopup>("MinigameCompletePopup");
    registry.Add<MinigameElement>("MinigameElement");
    registry.Add<MinigameElementButton>("MinigameElementButton");
    registry.Add<MinigameElementSlider>("MinigameElementSlider");
    registry.Add<RadialSliderHandle>("RadialSliderHandle");

    registry.Add<ObjectiveSet>("ObjectiveSet");
    registry.Add<SideObjectiveServeNItems>("SideObjectiveServeNItems");
    registry.Add<SideObjectiveServeCharacterNTimes>("SideObjectiveServeCharacterNTimes");
    registry.Add<SideObjectiveServeNSimpleServices>("SideObjectiveServeNSimpleServices");
    registry.Add<SideObjectiveServeWithSatisfaction>("SideObjectiveServeWithSatisfaction");
    registry.Add<SideObjectiveServeOrderBeforeTimeout>("SideObjectiveServeOrderBeforeTimeout");
    // Not every objective begins with SideObjective: some, like this one, carry it at the end, and
    // one below has it in the plural. The strings follow the types exactly, so search for each
    // form.
    registry.Add<DontFailOrderSideObjective>("DontFailOrderSideObjective");
    registry.Add<DontServeCustomersSideObjective>("DontServeCustomersSideObjective");
    registry.Add<SideObjectiveFullOrdersOnly>("SideObjectiveFullOrdersOnly");
    registry.Add<SideObjectiveDontGetLessThanNHearts>("SideObjectiveDontGetLessThanNHearts");
    registry.Add<SideObjectiveDontCheckoutWithLessThanNHearts>("SideObjectiveDontCheckoutWithLessThanNHearts");
    registry.Add<SideObjectivePickUpNItems>("SideObjectivePickUpNItems");
    registry.Add<SideObjectiveDontWasteItems>("SideObjectiveDontWasteItems");
    registry.Add<SideObjectiveDontBurnItems>("SideObjectiveDontBurnItems");
    registry.Add<SideObjectiveRestockNStockers>("SideObjectiveRestockNStockers");
    registry.Add<SideObjectiveMaximumStockerValue>("SideObjectiveMaximumStockerValue");
    registry.Add<SideObjectiveMinimumStockerValue>("SideObjectiveMinimumStockerValue");
    registry.Add<SideObjectiveCleanNOrderTargets>("SideObjectiveCleanNOrderTargets");
    registry.Add<SideObjectiveCleanTableBeforeTimeout>("SideObjectiveCleanTableBeforeTimeout");
    registry.Add<SideObjectiveFillNProgressBars>("SideObjectiveFillNProgressBars");
    registry.Add<SideObjectiveDoNInteractionsInARow>("SideObjectiveDoNInteractionsInARow");
    registry.Add<SideObjectivesEarnNBonusesOfType>("SideObjectivesEarnNBonusesOfType");
    registry.Add<SideObjectiveReachTarget>("SideObjectiveReachTarget");
    registry.Add<SideObjectiveUseCharacterNTimes>("SideObjectiveUseCharacterNTimes");
    registry.Add<SideObjectiveMoveBeforeTimeout>("SideObjectiveMoveBeforeTimeout");
    registry.Add<StandStillSideObjective>("StandStillSideObjective");
    registry.Add<SideObjectiveHOPA>("SideObjectiveHOPA");
    registry.Add<SideObjectiveStopActorFromReachingTarget>("SideObjectiveStopActorFromReachingTarget");
    registry.Add<SideObjectiveChangeStageBeforeTimeout>("SideObjectiveChangeStageBeforeTimeout");
}
