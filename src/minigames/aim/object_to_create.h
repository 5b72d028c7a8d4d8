#pragma once

#include "engine/animation/tween.h"
#include "engine/engine.h"

namespace engine {
class WorldText;
}

class ObjCell;

/// A recipe card: the items that a holder must be filled with, and how many more times.
class ObjectToCreate : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// The action runs when the recipe has been made often enough.
    void Init(Action action);
    /// Whether these are its ingredients, in any order.
    bool IsCorrect(const std::vector<Handle<ObjCell>>& cells) const;
    int CurrentIngredientsCount() const { return _currentIngredientsCount; }
    void DeacreaseCounter();

    // Its look
    void ShowCurrentIngredientsCount(int ingredientsCount);
    void ShowSearchedObjects();
    void SetInitialState(engine::Object* gameObject);
    static void SetMaterialAlpha(engine::Object* gameObject, float alpha);
    engine::Tween AnimateMaterialAlpha(Handle<engine::Object> gameObject, float alpha, float overtime);

    int IngredientsCount = 1;
    Handle<engine::WorldText> IngredientsCountText;
    std::vector<Handle<ObjCell>> itemToCreate;
    /// One slot per ingredient.
    std::vector<Handle<ObjCell>> itemHolders;

private:
    int _currentIngredientsCount = 0;
    Action onGoalCompleteAction;
    engine::Tween currentCoroutine;
    std::vector<Handle<engine::Object>> _placeHolders;
};

/// A tray that shows missed items until there are too many.
class WastedObjectCollector : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("wastedObjects", wastedObjects); }

    void Init(Action onWarning, int missesAllowed);
    void AddWastedObject(engine::Object* obj);

    /// Each has an ObjCell.
    std::vector<Handle<engine::Object>> wastedObjects;
    int warningCount = 0;
    int allowedMisses = 0;

private:
    Action _warningAction;
};

using OnMissEvent = Event<>;
