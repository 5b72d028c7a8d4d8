#pragma once

#include "engine/engine.h"

#include "level/world/mechanics/item_maker.h"

namespace engine {
class Animator;
class Collider;
class Slider;
class SpriteRenderer;
}  // namespace engine

enum class CookerState { Idle, Cooking, Done, Burned, BeforeBurned };

/// A recipe with the items that show how far it has come.
struct CookerRecipe : MakerRecipe {
    void Describe(engine::Fields& fields);

    Handle<Item> raw;
    std::vector<Handle<Item>> stages;
    Handle<Item> burned;
};

/// A maker that takes time: one visit puts the input in, a later one takes the item out before it burns. The
/// cooked item's own maker decides where it goes.
class ItemCooker : public ItemMaker {
public:
    using State = CookerState;
    using CookerRecipe = ::CookerRecipe;

    void Describe(engine::Fields& fields) override;
    void SetTimesFromMasterValues();

    // The work.
    void OnActionStart(Operative* operative, Action onSuccess, Action onFailure) override;
    bool PredictSuccess() override;
    void OnActionEnd(Operative* operative) override { OnActionEnd(operative, nullptr); }
    /// `trigger` is the sprite of the station that handed the item in.
    void OnActionEnd(Operative* operative, engine::SpriteRenderer* trigger);

    // Choosing recipes.
    const Recipe* GetScheduledRecipe(Operative* operative) override;
    bool OperativeHasInputItem(Operative* operative, Item* item) override;
    const CookerRecipe* GetCurrentCookerRecipe(const std::vector<CookerRecipe>& recipeList, Operative* operative) const;

    // The cycle.
    Routine Cook(Handle<Operative> operative, const CookerRecipe* recipe);
    /// Stops the clock, so that the item stays as it is.
    void StopCooker();
    const CookerRecipe* CurrentCookerRecipe() const { return _currentCookerRecipe; }
    bool HasCookedItem() const { return currentSate == State::Done || currentSate == State::BeforeBurned; }
    Handle<Item> GetCookedItem() const;
    Handle<::OperativeTarget> OperativeTarget() const { return operativeTarget; }

    // Looks.
    void ShowItem(Item* item);
    void ShowDisplay(bool show);
    static void SwitchStateOfCollider(engine::Collider* collider);

    /// In order of priority.
    std::vector<CookerRecipe> cookerRecipes;
    float rawTime = 3;
    float doneTime = 6;
    float burnedTime = 3;
    float beforeBurnedTime = 3;
    bool unburnable = false;
    /// The operative waits here until the item is done.
    bool holdOperativeForCooking = false;
    bool useItemGhostWhileCooking = false;

    /// The first child is a dial, and its first child the arrow.
    bool useTimerDisplay = true;
    bool showRawItem = true;
    bool hideTriggerOnCook = false;
    Handle<engine::Slider> timeSlider;
    /// The items placed on the cooker, of which only the current one shows.
    std::vector<Handle<Item>> items;
    bool useColliderSwap = false;
    Handle<engine::Collider> colliderOfCooker;
    Handle<engine::Collider> colliderOfTrigger;

    State currentSate = State::Idle;
    bool stopped = false;
    /// The virtual item that a maker has handed over, and that maker's object.
    Handle<Item> receivedItem;
    Handle<engine::Object> TriggerOfCurrentCooker;

private:
    void Start() override;
    void Update() override;

    void PutIn(Operative& operative, engine::SpriteRenderer* trigger);
    void TakeOut(Operative& operative);
    Handle<Operative> OperativeInCharge() const;

    /// False when it was in that state already.
    bool EnterState(State state);
    void ShowCooking(const CookerRecipe& recipe, float fraction);
    void StayDone(Operative* operative, const CookerRecipe& recipe);
    void SendHeldOperativeOn(Operative& operative, bool takeItemOutFirst);
    void RepeatDoneSound();
    void Empty();

    void TurnArrow(float degrees);
    void SwapColliders();
    void FadeTriggerOut();
    void FadeTriggerIn();
    Routine RunTimeSlider(float seconds);
    void KeepReadoutsOutOfTheStory();

    const CookerRecipe* _currentCookerRecipe = nullptr;
    engine::RoutineHandle _cycle;
    float _doneSoundTimer = 0;
    Handle<engine::SpriteRenderer> _triggerSR;
    float _triggerAlfa = 1;
    Handle<engine::Object> _timerDisplay;
    Handle<engine::Object> _timerDisplayArrow;
    Handle<engine::Animator> _animator;
    bool _timeSliderRuns = false;
};

/// A cooker that fills something up, such as a pot under a tap.
class FillCooker : public ItemCooker {};
