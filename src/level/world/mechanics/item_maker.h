#pragma once

#include "engine/engine.h"

#include "level/world/mechanics/mechanics.h"

namespace engine {
class Sprite;
}

class BubbleSpeaker;
class Customer;
class Item;
class ItemCooker;
class MinigameLauncher;
class OperativeTarget;
class Stocker;

/// Turns an input, or nothing, into an output.
struct MakerRecipe {
    void Describe(engine::Fields& fields);

    Handle<Item> input;
    Handle<Item> output;
};

/// Makes items by recipes. The output decides what happens: a real item goes on the tray, a virtual one into a
/// compound or a cooker, an auto-serve item to its customer, and another station's item restocks that station.
class ItemMaker : public Mechanics {
public:
    using Recipe = MakerRecipe;

    void Describe(engine::Fields& fields) override;
    void Init();
    bool IsStocker() const { return thisIsStocker; }

    // The work. Actions are prepared at its start and carried out at its end.
    void OnActionStart(Operative* operative, Action onSuccess, Action onFailure) override;
    bool PredictSuccess() override { return !_makerActions.empty(); }
    void OnActionEnd(Operative* operative) override;
    /// Prepares the given pair, or with no items every recipe that the operative can use.
    void SetActions(Operative* operative, Item* inputItem, Item* outputItem);
    void PerformMakerActions();

    // Choosing recipes.
    /// What a visit scheduled now will make, or none. Claims the input.
    virtual const Recipe* GetScheduledRecipe(Operative* operative);
    virtual bool OperativeHasInputItem(Operative* operative, Item* item);
    std::vector<Recipe> GetCurrentRecipes(Operative* operative) const;
    bool HasRecipeWithInput(Item* item) const;
    /// Empty when the recipe can do nothing now.
    Action GetActionForItems(Item* inputItem, Item* outputItem);
    /// The end of the chain of one-recipe makers that starts at the item.
    static Handle<Item> GetOutputOfItem(Item* currentItem);

    // The actions.
    void AddItemToInventory(Item* outputItem, Item* inputItem);
    void StartCompound(Item* currentItem, Item* outputItem);
    void AddCompound(Item* currentItem, Item* outputItem, bool closeAfterCombine);
    void FinishCompound(Item* currentItem, Item* inputItem, Item* outputItem, Customer* targetCustomer);
    void StartCooker(ItemCooker* cooker, Item* item);
    void FinishCooking(Item* currentItem, Item* inputItem, Item* outputItem, Customer* targetCustomer);
    void SendAutoServeItem(Item* item, Customer* customer);
    void OnFlyServeActionCallback(Customer* customer, Item* item);
    void RestockStocker(Stocker* target, Item* item);

    // Restocking by minigame.
    void SetItemMakerAsMinigameRestock();
    void SetMinigameValueToIncrementStocker(int value) { minigameIncrementValue = value; }

    /// Points out the stations that would refill this one.
    void PlayAnimationForEmptyStocker();
    static void HideBubble(BubbleSpeaker* speaker);
    static void Pulse(engine::Object* target, float time);

    /// In order of priority.
    std::vector<Recipe> recipes;
    Handle<OperativeTarget> operativeTarget;
    Handle<MinigameLauncher> minigameLauncher;
    Handle<Stocker> stocker;
    bool thisIsStocker = false;
    bool thisISMinigameStocker = false;
    /// The stock is an ingredient, taken only when its compound is finished.
    bool isStockerInCompound = false;
    int minigameIncrementValue = 0;
    bool getLastOutputOfOutput = false;

protected:
    void Start() override { Init(); }

    Handle<Operative> _operative;

private:
    void Prepare(Item* inputItem, Item* outputItem);
    Action CookingAction(Handle<ItemCooker> cooker, Handle<Item> input, Handle<Item> output);
    Action RestockAction(Handle<Stocker> target, Handle<Item> output);
    Action CompoundAction(Handle<Item> input, Handle<Item> output);
    Action AutoServeAction(Handle<Item> input, Handle<Item> output);
    Action TrayAction(Handle<Item> input, Handle<Item> output);
    Asset<engine::Sprite> IngredientSprite() const;
    void Deliver(Item* outputItem, Item* inputItem, Customer* targetCustomer);
    Routine FlyRestockedItems(Handle<Stocker> target, Handle<Item> item, int count);
    Routine BlinkBriefly(Handle<OperativeTarget> station);

    std::vector<Action> _makerActions;
    /// Tray slots that the prepared actions will fill.
    int _slotsPromised = 0;
    /// The ingredient that this station stands for.
    Handle<Item> _item;
};
