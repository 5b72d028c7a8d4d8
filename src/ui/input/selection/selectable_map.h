#pragma once

#include "engine/engine.h"

#include "core/content_type.h"
#include "ui/input/input_types.h"

namespace engine {
class Button;
}

class SelectableMap;
class SelectableSlot;

/// A way to find the slot that a map's selection starts from.
class ISelectableSlotGetter {
public:
    virtual ~ISelectableSlotGetter() = default;
    virtual Handle<SelectableSlot> GetSlot(SelectableMap* map) = 0;
};

/// Starts from wherever the selection was.
class CurrentSelectableSlotGetter : public ISelectableSlotGetter {
public:
    Handle<SelectableSlot> GetSlot(SelectableMap* map) override;
};

/// Picks a map's starting slot; subclasses supply another getter.
class SelectableSlotSelector : public engine::Component {
public:
    virtual Handle<SelectableSlot> GetSlotFromMap(SelectableMap* map);

protected:
    /// Sets `slotGetter`.
    virtual void GetSlotGetter();

    std::unique_ptr<ISelectableSlotGetter> slotGetter;
};

/// The slots of a screen. It forwards button questions to the current one; navigation is the player controller's.
class SelectableMap : public engine::Component {
public:
    enum class OnCloseAction { None, CloseParentPopup, PlayContent, PressOnCloseButton };

    Handle<SelectableSlot> initialSlot;
    Handle<SelectableSlot> currentSlot;
    bool gameplayMap = false;
    bool mainGameplayMap = false;
    std::vector<Handle<SelectableSlot>> slots;
    OnCloseAction onCloseAction = OnCloseAction::None;
    Handle<engine::Button> onCloseButton;
    ContentType onCloseTargetContentType = ContentType::None;

    void Describe(engine::Fields& fields) override;

    bool Initialized() const { return _initialized; }
    bool AllowSelectionOutsideMap() const { return _allowSelectionOutsideMap; }
    bool IsActive() const { return _isActive; }

    Handle<engine::Object> GetInteractionGameObject(ActionButtonType buttonType) const;
    void HandleButtonEvent(ActionButtonType buttonType, ActionButtonEventType eventType);

    // Hooks without behaviour.
    void Init() {}
    void Refresh() {}
    void HandleDirection(Vec2) {}
    void SelectSlotByDirection(Vec2) {}
    void CloseMap() {}
    void Activate() {}
    void Deactivate() {}

private:
    bool _initialized = false;
    bool _allowSelectionOutsideMap = true;
    bool _isActive = false;
};
