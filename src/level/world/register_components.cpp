/*
 * Adds the component classes of the level's world to the engine's registry, each under a text name
 * equal to its class name. The calls stand in groups that largely follow the folders of the
 * headers above. Add takes the class as a template argument, so a new component needs both its
 * header here and a line in the function.
 */
#include "app/register_components.h"

#include "engine/engine.h"

#include "level/world/actors/actor.h"
#include "level/world/actors/material_manager.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/follower.h"
#include "level/world/customers/order_manager.h"
#include "level/world/customers/story_customer.h"
#include "level/world/items/inventory.h"
#include "level/world/items/inventory_view.h"
#include "level/world/items/item.h"
#include "level/world/items/item_input.h"
#include "level/world/items/item_view.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/mechanics/item_maker.h"
#include "level/world/mechanics/key_setter.h"
#include "level/world/mechanics/mechanics.h"
#include "level/world/mechanics/order_terminal.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/operatives/action_operative.h"
#include "level/world/operatives/action_operative_target.h"
#include "level/world/operatives/operative.h"
#include "level/world/operatives/operative_action_manager.h"
#include "level/world/paths/customer_target.h"
#include "level/world/paths/floor.h"
#include "level/world/paths/movement.h"
#include "level/world/paths/node.h"
#include "level/world/paths/node_graph.h"
#include "level/world/paths/path_target.h"
#include "level/world/paths/path_walker.h"
#include "level/world/paths/queue_target.h"
#include "level/world/paths/spawn_point.h"
#include "level/world/paths/story_grid.h"
#include "level/world/props/clickable_actor.h"
#include "level/world/props/critter.h"
#include "level/world/props/hidden_object.h"
#include "level/world/props/stageable.h"
#include "level/world/props/togglable.h"
#include "level/world/spots/chair.h"
#include "level/world/spots/order_target.h"
#include "level/world/spots/order_target_boat.h"
#include "level/world/spots/order_target_changing_room.h"
#include "level/world/spots/order_target_occupiable.h"
#include "level/world/spots/order_target_parking.h"
#include "level/world/spots/order_target_simple.h"
#include "level/world/spots/order_target_slot.h"
#include "level/world/spots/order_target_variant_switch.h"
#include "level/world/spots/ordering_condition.h"
#include "level/world/stations/checkout_register.h"
#include "level/world/stations/operative_target.h"
#include "level/world/stations/progress_point.h"
#include "level/world/stations/service_condition.h"
#include "level/world/stations/service_point.h"
#include "level/world/stations/simple_service_point.h"

// The names are plain strings that the compiler does not compare with the classes: renaming a
// class leaves its string as it was, and a wrong or repeated string still compiles.
void RegisterWorldComponents(engine::Registry& registry) {
    // Stageable::Init looks for an Actor on its own object and initialises it; a stageable without
    // one changes only its sprite and its stage object.
    registry.Add<Actor>("Actor");
    registry.Add<ActorSelfInitializer>("ActorSelfInitializer");
    registry.Add<MaterialManager>("MaterialManager");

    // OrderTarget::Interact looks for a Customer on the object of the walker that arrives; a
    // walker without one just idles.
    registry.Add<Customer>("Customer");
    registry.Add<Follower>("Follower");
    registry.Add<OrderManager>("OrderManager");
    registry.Add<StoryCustomer>("StoryCustomer");

    registry.Add<IngredientSlot>("IngredientSlot");
    registry.Add<Inventory>("Inventory");
    registry.Add<InventoryView>("InventoryView");
    // Items are told apart in two ways: order targets compare their Name() with lists of names,
    // while chairs go by their type.
    registry.Add<Item>("Item");
    registry.Add<ItemInput>("ItemInput");
    registry.Add<ItemView>("ItemView");

    registry.Add<ItemCooker>("ItemCooker");
    // FillCooker has no header of its own name above; like StockerCounter, FollowerTarget or
    // CheckoutPoint, it comes in through one of the other includes.
    registry.Add<FillCooker>("FillCooker");
    registry.Add<ItemMaker>("ItemMaker");
    registry.Add<KeySetter>("KeySetter");
    registry.Add<Mechanics>("Mechanics");
    registry.Add<OrderTerminal>("OrderTerminal");
    registry.Add<StockerCounter>("StockerCounter");
    registry.Add<Stocker>("Stocker");

    registry.Add<ActionOperative>("ActionOperative");
    registry.Add<ActionOperativeTarget>("ActionOperativeTarget");
    registry.Add<Operative>("Operative");
    registry.Add<OperativeActionManager>("OperativeActionManager");

    registry.Add<CustomerTarget>("CustomerTarget");
    registry.Add<Floor>("Floor");
    registry.Add<Movement>("Movement");
    registry.Add<Node>("Node");
    registry.Add<NodeGraph>("NodeGraph");
    registry.Add<PathTarget>("PathTarget");
    registry.Add<FollowerTarget>("FollowerTarget");
    registry.Add<PathWalker>("PathWalker");
    // OrderTarget builds on QueueTarget and calls its Reserve first, so a change to queue places
    // reaches the order targets too.
    registry.Add<QueueTarget>("QueueTarget");
    registry.Add<SpawnPoint>("SpawnPoint");
    registry.Add<TargetPoint>("TargetPoint");
    registry.Add<StoryGrid>("StoryGrid");

    registry.Add<ClickableActor>("ClickableActor");
    registry.Add<Critter>("Critter");
    registry.Add<HiddenObject>("HiddenObject");
    registry.Add<Stageable>("Stageable");
    // Needs its own entry although it derives from Stageable: its Interact hands the work to a
    // master, which a plain Stageable would not do.
    registry.Add<SlaveStageable>("SlaveStageable");
    // The three kinds share Toggle but not their needs: Togglable wants children to choose from,
    // SimpleTogglable only its own object, and ObjectTogglable a filled list.
    registry.Add<Togglable>("Togglable");
    registry.Add<SimpleTogglable>("SimpleTogglable");
    registry.Add<ObjectTogglable>("ObjectTogglable");

    registry.Add<Chair>("Chair");
    registry.Add<OrderTarget>("OrderTarget");
    registry.Add<CheckoutTarget>("CheckoutTarget");
    registry.Add<OrderTargetBoat>("OrderTargetBoat");
    registry.Add<OrderTargetChangingRoom>("OrderTargetChangingRoom");
    registry.Add<OrderTargetOccupiable>("OrderTargetOccupiable");
    registry.Add<OrderTargetTable>("OrderTargetTable");
    registry.Add<OrderTargetParking>("OrderTargetParking");
    registry.Add<OrderTargetSimple>("OrderTargetSimple");
    registry.Add<OrderTargetSlot>("OrderTargetSlot");
    registry.Add<OrderTargetVariantSwitch>("OrderTargetVariantSwitch");
    registry.Add<CustomerIsOrderingSelectableActivationCondition>("CustomerIsOrderingSelectableActivationCondition");
    // Declared in critter.h but listed here beside the other activation condition. It asks for the
    // Critter on its own object, and without one its condition is not met.
    registry.Add<CritterShownSelectableActivationCondition>("CritterShownSelectableActivationCondition");

    // OrderTarget::GetCheckoutTarget looks for an OrderTarget on the register's own object, so the
    // two components belong together there.
    registry.Add<CheckoutRegister>("CheckoutRegister");
    registry.Add<OperativeTarget>("OperativeTarget");
    registry.Add<ProgressPoint>("ProgressPoint");
    registry.Add<ServiceCondition>("ServiceCondition");
    registry.Add<ServiceConditionStocker>("ServiceConditionStocker");
    // OrderTarget::FindParts looks for a ServicePoint on its own object; Reserve passes the
    // customer on only if there is one.
    registry.Add<ServicePoint>("ServicePoint");
    registry.Add<CheckoutPoint>("CheckoutPoint");
    registry.Add<SimpleServicePoint>("SimpleServicePoint");
}
