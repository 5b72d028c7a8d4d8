/*
 * Turns game events into sound markers and hands them to the manager's `OnPlay...SoundDelegate`
 * methods. Where the marker is fixed, `PlayOn` makes the subscription and drops the event's
 * arguments; where the marker or the object depends on those arguments, a lambda reads them first.
 * The helpers at the top choose a marker from an item type or a cooker state, and an empty result
 * means that the event stays silent. Clips are not chosen here, so a new event needs a marker and
 * a subscription, and its clip comes from the configurations.
 */
#include "engine/animation/skeleton_player.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "level/flow/level_types.h"
#include "level/world/customers/customer.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/spots/order_target.h"
#include "ui/audio/audio_manager.h"
#include "ui/popups/popup.h"
#include "ui/ui_manager.h"
#include "ui/widgets/widgets.h"

namespace {

using enum GameSoundMarker;

struct CookerSounds {
    GameSoundMarker cooking, done, burned;
};

// Item types without a case of their own share the default set, so a new type is audible before it
// gets its own markers.
CookerSounds CookerSoundsFor(Item::Type output) {
    switch (output) {
        case Item::Type::Food: return {cookerCookingFood, cookerDoneFood, cookerBurnedFood};
        case Item::Type::Drink: return {cookerCookingDrink, cookerDoneDrink, cookerBurnedDrink};
        case Item::Type::Text: return {cookerCookingText, cookerDoneText, cookerBurnedText};
        case Item::Type::Virtual: return {cookerCookingVirtual, cookerDoneVirtual, cookerBurnedVirtual};
        default: return {cookerCookingDefault, cookerDoneDefault, cookerBurndedDefault};
    }
}

std::optional<GameSoundMarker> CookerSound(CookerState state, const CookerRecipe* recipe) {
    // A cooker can change state without a recipe, or with one that has no output; both count as
    // the default type. Cooking with a null `recipe` thus gives `cookerCookingDefault`.
    const CookerSounds sounds = CookerSoundsFor(recipe && recipe->output ? recipe->output->type : Item::Type::Default);
    switch (state) {
        case CookerState::Cooking: return sounds.cooking;
        case CookerState::Done: return sounds.done;
        case CookerState::Burned: return sounds.burned;
        default: return std::nullopt;
    }
}

// `first` tells the ingredient that starts a compound from those added later: Food gives
// `compoundStartFood`, then `compoundAddFood`. Types without such a pair give no marker.
std::optional<GameSoundMarker> CompoundSound(Item::Type ingredient, bool first) {
    switch (ingredient) {
        case Item::Type::Drink: return first ? compoundStartDrink : compoundAddDrink;
        case Item::Type::Food: return first ? compoundStartFood : compoundAddFood;
        case Item::Type::Text: return first ? compoundStartText : compoundAddText;
        default: return std::nullopt;
    }
}

// Lets handlers pass on a component that may be null; the sound then plays without an object of
// its own.
engine::Object* ObjectOf(const engine::Component* component) { return component ? component->GetObject() : nullptr; }

}  // namespace

// The template is defined in this source file, so calls to it belong here too; a call from another
// file would not find its definition when linking.
template <class... Args>
void AudioManager::PlayOn(Event<Args...>& event, GameSoundMarker marker, engine::Object* gameObject) {
    // Marker and object are fixed at the time of subscription. An event whose sound belongs to a
    // different object each time needs its own lambda instead.
    event.Subscribe(this, [this, marker, object = Handle(gameObject)] { OnPlayGameSoundDelegate(marker, object); });
}

void AudioManager::SubscribeToInterfaceEvents() {
    EventManager& events = *M::EM();
    events.ButtonClick.Subscribe(
        this, [this](Root::Button* button) { OnPlayUISoundDelegate(UISoundMarker::buttonClick, ObjectOf(button)); });
    events.PopupShow.Subscribe(this, [this](Popup* popup) {
        if (popup->playGenericPopupSound) OnPlayUISoundDelegate(UISoundMarker::popupShow, popup->GetObject());
        // Independent of the check above: a summary popup with the generic sound switched on asks
        // for both sounds.
        if (popup->GetObject() == M::UI()->summaryPopup.object) OnPlayGameSoundDelegate(gameFinished);
    });
    events.PopupHide.Subscribe(this, [this](Popup* popup) {
        if (popup->playGenericPopupSound) OnPlayUISoundDelegate(UISoundMarker::popupHide, popup->GetObject());
    });
}

void AudioManager::SubscribeToCustomerEvents() {
    EventManager& events = *M::EM();
    PlayOn(events.CustomerOrder, customerOrder);
    PlayOn(events.CustomerCheckout, customerCheckout);
    events.CustomerConsume.Subscribe(this, [this](Customer* customer) {
        // The object passed is the customer's order target, not the customer, so clips set on the
        // target are the ones that count.
        OnPlayGameSoundDelegate(customerConsume, ObjectOf(customer->orderTarget()));
    });
    events.OrderComplete.Subscribe(
        this, [this](Order*, bool success) { OnPlayGameSoundDelegate(success ? orderComplete : orderFail); });
    // Started and missing animations go to the same method by name, so an animation that an actor
    // lacks can still have a sound.
    events.AnimationStarted.Subscribe(this, [this](Actor* actor, const engine::TrackEntry& track) {
        OnPlayAnimationSoundDelegate(track.Name(), actor);
    });
    events.AnimationMissing.Subscribe(
        this, [this](Actor* actor, const std::string& name) { OnPlayAnimationSoundDelegate(name, actor); });
}

void AudioManager::SubscribeToStationEvents() {
    EventManager& events = *M::EM();
    PlayOn(events.OperativeTargetAdded, targetAdded);
    PlayOn(events.OrderTargetSpawned, orderTargetSpawn);
    PlayOn(events.ServicePointDespawned, orderTargetDespawn);
    // `GetObject()` is the manager's own object, not the one being cleaned.
    PlayOn(events.CleanStarted, cleanTable, GetObject());
    events.ItemPicked.Subscribe(this,
                                [this](Operative*, Item* item) { OnPlayGameSoundDelegate(itemPick, ObjectOf(item)); });
    events.CookerChangeState.Subscribe(this, [this](ItemCooker* cooker, CookerState state, const CookerRecipe* recipe) {
        if (const auto marker = CookerSound(state, recipe)) OnPlayGameSoundDelegate(*marker, ObjectOf(cooker));
    });
    events.CompoundIgredientAdded.Subscribe(this, [this](Item* item, bool first) {
        if (const auto marker = CompoundSound(item->type, first)) OnPlayGameSoundDelegate(*marker);
    });
}

void AudioManager::SubscribeToProgressEvents() {
    EventManager& events = *M::EM();
    PlayOn(events.CritterShowed, critterFound);
    PlayOn(events.CritterFound, critterFound);
    PlayOn(events.ScoreAdded, customerServe);
    PlayOn(events.ProgressPointComplete, progressBarFullProgress, GetObject());
    PlayOn(events.HiddenObjectFound, hiddenObjectFound, GetObject());
    PlayOn(events.LevelFailed, levelFailed, GetObject());
    events.BonusEarned.Subscribe(this, [this](BonusType type, int, int) {
        if (type == BonusType::FullOrder) OnPlayGameSoundDelegate(customerServeFull);
    });
    events.StarReached.Subscribe(this, [this](int star) {
        constexpr std::array kStarSounds{star1Reached, star2Reached, star3Reached};
        // Stars count from 1 and the array from 0: star 3 reads index 2, `star3Reached`. Star 0 or
        // 4 would give -1 or 3, which the check keeps from being read.
        if (engine::IsIndexOf(kStarSounds, star - 1)) OnPlayGameSoundDelegate(kStarSounds[star - 1]);
    });
    events.SideObjectiveComplete.Subscribe(this, [this](SideObjective*, bool success) {
        OnPlayGameSoundDelegate(success ? sideObjectiveSuccess : sideObjectiveFail, GetObject());
    });
    // The ambient source loops, so it would go on after the timeline if it were not stopped.
    events.TimelineFinished.Subscribe(this, [this] { ambient->Stop(); });
}
