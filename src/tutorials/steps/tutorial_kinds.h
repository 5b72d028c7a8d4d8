#pragma once

#include "tutorials/steps/tutorial.h"

class TutorialDynamicObject;

/// A new step of the kind that the table calls `kind`, such as "tut_ShowOnPopup"; null for an unknown one.
std::shared_ptr<Tutorial> CreateTutorial(std::string_view kind);

/// Points at elements of the popup that the parameter names.
class TutorialShowOnPopup : public Tutorial {
public:
    void Init(TutorialSettings stepSettings, Action onActivationTrigger) override;
    void HandleAction() override;
    void Activate() override;
    bool ItsPopupIsOpen() const override;
    /// It has a popup to show on, and that popup is open.
    bool OnAnOpenPopup() const;
    std::vector<Handle<engine::Object>> KeptInSight() const override;

protected:
    void OnPopupShow(Popup* popup) override;

    Handle<Popup> targetPopup;

private:
    void CollectObjects();
};

/// Closes the popup that the parameter names, and finishes.
class ClosePopupTriggerAction : public TutorialShowOnPopup {
public:
    void Activate() override;
};

/// Points at interface elements found by name. Besides its trigger, it tries again whenever a screen has changed.
class TutorialShowUIElement : public Tutorial {
public:
    void Init(TutorialSettings stepSettings, Action onActivationTrigger) override;
    void HandleAction() override;

protected:
    bool FindsWhatItLightsByName() const override { return true; }

private:
    Handle<engine::Object> FindByName(const std::string& name) const override { return engine::FindByName(name); }
};

/// Points at objects of the level found by name.
class TutorialPointOnElement : public Tutorial {
public:
    void HandleAction() override;
    void Activate() override;

protected:
    bool FindsWhatItLightsByName() const override { return true; }
    virtual void FindObjects() { HoldObjectsFoundByName(); }
};

/// Points at an object found under the one that the parameter names.
class TutorialPointOnExactElement : public TutorialPointOnElement {
public:
    void Activate() override;

private:
    void FindObjects() override;
};

/// Points at the bubble of the customer whose order needs an item.
class TutorialShowElementOnOrder : public Tutorial {
private:
    /// An order that the step points at and the item of it that the step is about.
    struct Wish {
        std::shared_ptr<Order> order;
        Handle<Item> item;
        /// How many of the item the order was still waiting for.
        int wanted = 0;

        /// The order has been handed the item since.
        bool Granted() const;
    };

    void OnOrderShown(Order* order, Bubble* orderBubble) override;
    void OnOrderComplete(Order* order, bool success) override;
    void OnItemPicked(Operative* operative, Item* item) override;
    void RetakeKeptTrigger(const std::vector<Handle<engine::Object>>& held) override;
    void KeepWhatTheTriggerGave() override { _keptWish = _pointedWish; }
    void LetGoOfWhatTheTriggerGave() override { _keptWish = {}; }
    /// False when no order waits for such an item.
    bool PointAtFirstOrderWaitingFor(const std::function<bool(const Item&)>& isWanted);
    void PointAt(Order& order, Item* item, const Bubble& bubble);
    /// The step speaks of an item that has just been picked, which is to be carried to the guest.
    bool TeachesWhatIsCarried() const { return settings.triggerEvent == "ItemPicked"; }

    /// What the trigger being handled points at.
    Wish _pointedWish;
    /// What the kept trigger pointed at.
    Wish _keptWish;
};

/// Points at a location's marker on the map.
class TutorialLocationMarker : public Tutorial {
public:
    void HandleAction() override;

protected:
    bool FindsWhatItLightsByName() const override { return true; }

private:
    void OnLocationMarkerShown(LocationMarker* marker) override;
    void HoldLocationButton(LocationMarker* marker);
};

/// Points at an element of the minigame that the parameter names.
class TutorialMinigame : public Tutorial {
public:
    void Activate() override;
    void CloseTutorial() override;

private:
    void OnMinigameStarted(Minigame* minigame) override;
    /// The minigame is still on: a story skipped as it opens closes it, and the lesson, which may light nothing of
    /// it, goes with it.
    bool ItsPopupIsOpen() const override;
    std::vector<Handle<engine::Object>> KeptInSight() const override;
    /// The minigame's own pointing hands step aside while the lesson shows, so that one guide shows at a time.
    void CoverTheMinigamesHands(bool covered);

    Handle<Minigame> _minigame;
};

/// Shows a prepared panel over the map until the next tap.
class TutorialShowSceneObject : public Tutorial {
public:
    void Init(TutorialSettings stepSettings, Action onActivationTrigger) override;
    void Activate() override;
    void CloseTutorial() override;

private:
    Handle<engine::Object> objectToShow;
    Handle<TutorialDynamicObject> dynamicObject;
    bool _isShown = false;
};

/// Blocks every button after a return from a level, until something else takes the blocker down.
class TutorialButtonBlocker : public Tutorial {
public:
    void Activate() override;

private:
    void OnContentLoaded(ContentType type, ContentType sourceType, const std::string& levelID) override;
};

/// Shows nothing and finishes at once: it opens or closes a chain, or starts the steps that wait for it.
class TutorialDummy : public Tutorial {
public:
    void Activate() override { FinishCurrentEvent(); }
};
