#pragma once

#include "engine/engine.h"

#include "level/world/operatives/operative_role.h"
#include "level/world/paths/path_walker.h"

class Bubble;
class BubbleSpeaker;
class FlyingObject;
class Item;
class OperativeTarget;
class ServicePoint;

/// A worker of the player. Every tap adds a visit to its schedule, and it works through them in order. Beside the
/// items that it carries it keeps ghost items: what its scheduled visits are going to bring.
class Operative : public PathWalker {
public:
    using Role = OperativeRole;
    using Items = std::vector<Handle<Item>>;

    /// A carried item or a ghost. A ghost's record becomes the carried one when its item is made.
    struct InventoryItem {
        Handle<Item> item;
        /// Claimed as the input of a scheduled recipe.
        bool used = false;
        /// Already matched to an ordered item in the current check.
        bool temporaryBusy = false;
        /// What the remaining steps of a compound recipe will give.
        Items receipeSteps;
        Handle<FlyingObject> flyingItem;
        bool isUnderRemove = false;
        float timeLeftToRemove = 0;
    };

    /// One scheduled visit. The visits of one compound recipe share their ghost.
    struct Event {
        Handle<OperativeTarget> operativeTarget;
        std::shared_ptr<InventoryItem> ghostItem;
    };

    /// The compound recipe being put together, and the bubble that shows it.
    struct Compound {
        void StartCompound();
        void AddIngredient(Item* item);
        void DecrementStockers();
        bool IsBubbleShown() const;
        void HideCompoundBubble();
        void HideBubbleAndClearSelection();
        void ClearBubbleSelection();

        Items compoundIngredients;
        bool compoundInProcess = false;
        Handle<Bubble> currentBubble;
        Handle<BubbleSpeaker> currentBubbleSpeaker;
        bool shouldBubbleBeClosed = false;
    };

    void Init();

    // The schedule. The defaults are those of a tap.
    void AddTarget(OperativeTarget* target, bool addAsFirst = false, bool breakLock = false, bool ignoreLock = false,
                   bool insertGhostItem = false, bool checkTargets = true);
    /// Sets off for the next visit, or idles when there is none.
    void CheckTargets(bool breakLock = false, bool ignoreLock = false, bool removeGhostItem = true);
    void EventSucceded();
    /// Gives up every prediction.
    void EventFailed(bool shouldHideCompound);
    void DeleteTargetFromSchedule(OperativeTarget* operativeTarget);
    void OnTargetServicePointDespawn(ServicePoint* servicePoint);
    void Halt() override;

    // What it is about to do.
    bool IsBusy() const { return _isBusy; }
    /// On its way out of the way of what a lesson shows.
    bool SteppingAside() const { return _steppingAside; }
    /// Scheduled, or being walked to.
    bool HasTargetInSchedule(OperativeTarget* ot) const;
    bool HasyAnyTargetInSchedule() const { return !_schedule.empty(); }
    /// Whether visits waiting in the schedule, beside the one under way, go to that station, or to any other.
    bool HasVisitLinedUp(const OperativeTarget* ot) const;
    bool HasVisitLinedUpElsewhere(const OperativeTarget* ot) const;
    /// The station of the current visit, or of the last one.
    Handle<OperativeTarget> GetInitTarget() const { return _currentEvent.operativeTarget; }
    static bool TargetUsesStorySpeed(PathTarget* pathTarget);
    bool IsGettingItem(Item* item) const;
    bool IsGonnaUseItemElsewhere(Item* item, OperativeTarget* checkTarget) const;

    // Standing about.
    void Idle() override;
    /// With nothing to do, walks to `spot` out of the way of what the player is being shown, even while the shift's
    /// time stands still for it, and stands there. A visit scheduled meanwhile is taken up on arrival.
    void StepAside(PathTarget* spot);
    Routine IdleCoroutine();
    /// The gesture that says that there is nothing to do here.
    Routine NoCoroutine();
    void HideBubble();

    // The tray.
    /// Whose tray this operative uses: the main operative's.
    Operative& Carrier();
    void SetInventorySize(int size);
    int InventorySize() const { return _inventorySize; }
    int InventoryCount() const { return static_cast<int>(_inventory.size()); }
    void AddInventoryItem(Item* it);
    /// Removes the first such item, or with a `removePosition` the entry there if it is being thrown away.
    void RemoveInventoryItem(Item* item, int removePosition = -1);
    /// With `checkDuplicats` each carried entry answers only once, until `RefreshBusyItems`.
    bool HasInventoryItem(Item* item, bool checkDuplicats = false);
    void RefreshBusyItems();
    /// Carried or expected.
    bool HasItemFromList(const Items& items);
    int GetItemIndexInInventory(Item* item);
    int GetItemCount(Item* item);
    Handle<Item> GetFirstInventoryItemNotInList(const Items& itemList) const;
    int GetFirstIndexOfInventoryItemNotInList(const Items& itemList);
    void SetVirtualItem(Item* it);
    Compound& CurrentCompound() { return _compound; }

    // What the inventory bar shows.
    Handle<Item> GetItemData(int i, bool& isGhost, bool& isUnderRemove, float& timeLeftToRemove) const;
    void SetItemOnUnderRemove(int slotNumber);
    void SetItemRemovableTimeLeft(int slotNumber, float timeLeftToRemove);
    void SetFlyingItem(Item* it, FlyingObject* fo);
    void ResetFlyingItem(Item* it);

    // Ghost items.
    void AddGhostItem(Item* item);
    bool HasInventoryGhostItem(Item* item) const;
    Handle<Item> GetLastGhost() const;
    /// Claims a carried or expected item as the input of a scheduled recipe.
    bool TryUseGhostItem(Item* item);

    Role role = Role::Main;
    /// An intermediate result held between two stations. It takes no room on the tray.
    Handle<Item> virtualItem;
    Handle<OperativeTarget> currentInteractiontarget;
    Handle<BubbleSpeaker> bubbleSpeaker;
    /// Keeps the operative from leaving for its next visit.
    bool targetLock = false;
    bool ignoreIdleAnimation = false;
    /// The next idle keeps the current pose.
    bool ignoreNextAmbient = false;

private:
    using Entry = std::shared_ptr<InventoryItem>;

    Handle<OperativeTarget> RedirectToRegister(OperativeTarget* target);
    bool AnotherOperativeWalksTo(OperativeTarget* target) const;
    Entry PredictVisit(OperativeTarget& station, bool insertGhostItem);
    void CloseCompoundBubble();
    void SetOffTo(Handle<OperativeTarget> station);
    void OnVisitFinished();
    void OnWalkFailed();
    bool IdleAtHome();
    /// On its way out of the way, in real time.
    void SetSteppingAside(bool on);
    InventoryItem* CarriedAt(int slotNumber) const;

    int _inventorySize = 0;
    std::vector<Entry> _inventory;
    std::vector<Entry> _inventoryGhosts;
    std::deque<std::shared_ptr<Event>> _schedule;
    Event _currentEvent;
    engine::RoutineHandle _idleCoroutine;
    float _idleMinTreshold = 0;
    float _idleMaxTreshold = 0;
    bool _isBusy = false;
    bool _steppingAside = false;
    Compound _compound;
};
