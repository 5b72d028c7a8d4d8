#pragma once

#include "engine/engine.h"

class CheckoutRegister;
class Customer;
class Item;
class ItemCooker;
class ItemMaker;
class Operative;
class OperativeTarget;
class Order;
class OrderTarget;
struct MakerRecipe;

/// Works out what the player should tap next. It only looks at the level; showing the answer is the hint manager's.
class HintSearch {
public:
    using Customers = std::vector<Handle<Customer>>;
    using Target = Handle<engine::Component>;

    // What adds to the score of a chain of stations; of an order's items, the highest score is hinted.
    static constexpr int HINT_SCORE_STEP = 1;
    static constexpr int HINT_SCORE_VIRTUAL_CONTINUATION = 100;
    static constexpr int HINT_SCORE_COOKER_DONE = 50;
    static constexpr int HINT_SCORE_COOKER_TIME_SCALER = 1;

    /// The last target found continues a compound item, so it is hinted without delay.
    bool compoundItemInAssembly = false;

    // Customers.
    /// The first of the least satisfied, among those who are not leaving.
    static Handle<Customer> GetLowestSatisfactionCustomer(const Customers& list);
    static bool CheckIfLowestSatisfactionCustomer(const Customer* customer, const Customer* lowest);
    static bool CustomerIsLeaving(const Customer* customer);
    static bool CheckIfMultipleCustomersHaveLowSatisfaction(const Customers& list);
    static bool CheckIfCustomerBelowSatisfactionThreshold(const Customer* customer, float threshold);

    /// Goes from the least to the most satisfied until one of them needs something; `blocking` receives that one.
    Target FindTarget(Customers customers, Handle<Customer>& blocking);

    // Orders.
    Target GetOperativeTargetByPriority(Order* order);
    /// The station that the order's item needs next. Adds to `priority`, and sets `topPriority` for a chain that leads
    /// through a station the player has never used or a compound in hand.
    Handle<OperativeTarget> GetOperativeTarget(Order* order, Item* item, int& priority, bool& topPriority);

    // Production chains (hint_search_recipes.cpp).
    /// Where the making of the item has to go on; none once `allowed` of it are carried or on their way.
    Handle<ItemMaker> GetFirstStepItemMaker(Item* item, int& priority, bool& topPriority, int allowed);

    // Cleaning.
    Target GetFirstStepCleaningTarget(OrderTarget* target);
    /// The service point of the first dirty spot; `item` receives what cleans it.
    static Handle<OperativeTarget> GetTargetToClean(Handle<Item>& item);

    // Operatives and stations.
    static bool CheckIfOperativeHasTargetScheduledOrWorkedOn(Operative* operative, OperativeTarget* station);
    static bool CheckIfOperativeHasVirtualItemAndWontUseIt(Operative* operative, OperativeTarget* station,
                                                           const MakerRecipe& recipe);
    static bool CheckIfOperativeIsGettingItemAndWontUseIt(Operative* operative, OperativeTarget* station,
                                                          const MakerRecipe& recipe);
    static bool CheckIfRecipeInputIsViableToContinue(Operative* operative, OperativeTarget* station,
                                                     const MakerRecipe& recipe);
    static bool RequireRestock(ItemMaker* maker);
    /// The operative of the station's role, or else the main one.
    static Handle<Operative> OperativeOf(OperativeTarget* station);

    // The tray.
    /// The first slot of the operative's tray, counted from 0, whose item the active orders can do without; -1 when
    /// they want all it carries.
    static int SpareTraySlot(const Operative& operative);
    /// The object of the main tray's slot, counted from 0, whose button throws its item away.
    static Handle<engine::Object> TraySlot(int slot);
    /// The slot, counted from 0, whose button the target is; -1 for anything else.
    static int TraySlotOf(const Target& target);
    static bool IsTraySlot(const Target& target) { return TraySlotOf(target) >= 0; }
    /// Whether the target is the button of a tray slot whose item an active order wants, as a guest who has ordered
    /// it since the slot was chosen.
    static bool ThrowsAwayAWantedItem(const Target& target);

private:
    struct Step;

    Target GetObjectToHint(Customer* customer, Handle<Customer>& blocking);
    Target HintNextCustomer(Handle<Customer>& blocking);
    Target HintCustomerWithoutSpot(Customer& customer, Handle<Customer>& blocking);
    /// Nothing when the key is not what holds the customer up; an answer, which may be none, when it is.
    std::optional<Target> HintKey(Item* key);
    Target HintQueue(Customer& customer, Handle<Customer>& blocking);
    Target FirstCleaningStep();

    Handle<ItemMaker> FirstStepOf(Item* item);
    Handle<ItemMaker> FollowStep(const Step& step, int& priority, bool& topPriority, int allowed);
    void ScoreCompound(const Step& step, int& priority, bool& topPriority);
    Handle<ItemMaker> ReadyMaker(const Step& step, int& priority, bool& topPriority);
    Handle<ItemMaker> RestockingStep(const Step& step, int& priority, bool& topPriority);
    static std::optional<Step> StepFor(Item* item);
    static bool IsCovered(const Step& step, int allowed);
    static Handle<ItemMaker> GetRestockingItemMaker(ItemMaker* empty, Item* item);
    static int GetPriority(const std::string& name, bool& topPriority);

    Customers _uncheckedCustomers;
    /// Those whose queues this search has followed, to stop at two who wait for each other.
    Customers _queuedCustomers;
    /// The items whose making is being followed, to stop at recipes that go round in a circle.
    std::vector<Handle<Item>> _chain;
};
