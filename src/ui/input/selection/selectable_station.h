#pragma once

#include "ui/input/selection/selectable_object.h"

namespace engine {
class SpriteRenderer;
}

/// Implemented by components that keep the station on their object from being selected at times.
class ISelectableActivationCondition {
public:
    virtual ~ISelectableActivationCondition() = default;
    virtual bool ConditionIsMet() = 0;
};

/// A station of the level with up to four interactions, each an object that a face button acts on.
class SelectableStation : public SelectableObject {
public:
    enum class ObjectType { None, Interaction1, Interaction2, Interaction3, Interaction4 };

    class Interaction {
    public:
        Handle<engine::Object> interactionObject;
        Handle<engine::Object> controllerHintPlaceTransform;
        ActionButtonType interactionButton = ActionButtonType::None;
        ActionButtonType customInteractionButton = ActionButtonType::None;

        void Describe(engine::Fields& fields);
        bool IsActive() const;
        void SetHintPoistion(engine::Object* hint, engine::Object* target);
        /// The hint's offset from the interaction's object.
        Vec2 GetBottomRightCorner();

    private:
        std::optional<Vec2> _bottomRightCorner;
    };

    /// The interaction whose object must be active for the station to be selectable.
    ObjectType keyObjectType = ObjectType::None;
    Interaction interaction1, interaction2, interaction3, interaction4;
    Handle<engine::SpriteRenderer> spriteRenderer;
    bool useOverrideGameObject = false;
    Handle<engine::Object> overrideGameObject;
    Handle<engine::Object> overrideControllerHintPlaceTransform;
    /// Keeps the station active until it is next deselected.
    bool toDeselectFlag = false;

    void Describe(engine::Fields& fields) override;

    // Whether it can be selected.
    bool CheckIfActive() override;
    bool AnyObjectActive() const;
    bool KeyObjectActive() const;
    bool AllConditionsAreMet() const;
    Handle<engine::Object> GetKeyObject() const;

    // What the face buttons act on.
    void AssignButtons();
    static ActionButtonType GetDefaultActionButton(int index);
    Handle<engine::Object> GetInteractionGameObject(ActionButtonType buttonType) override;
    /// Makes every button act on `target`, for as long as an actor stands in for the station.
    void SetOverrideGameObject(engine::Object* target);
    void ResetOverrideGameObject();

    // Controller hints.
    void Select(int playerId) override;
    void OnDeselect(int playerId) override;
    void DisplayControllerHint(int playerId, Interaction* interaction, engine::Object* target, ActionButtonType button);
    static Handle<engine::RectTransform> GetGlobalControllerHint(ActionButtonType button, int playerId);
    static void HideControllerHints(int playerId);

private:
    void Start() override;

    /// Those of the four that have an object.
    std::vector<Interaction*> _interactions;
    bool _interactOnAnyButton = false;
};
