#pragma once

#include "engine/animation/tween.h"
#include "engine/engine.h"

#include "level/flow/minigame/minigame_element.h"

namespace engine {
class Collider;
}

class GunScript;
class ObjCell;

/// Catches fired items with its trigger, and has them judged once it is full.
class ObjectHolder : public MinigameElement {
public:
    static constexpr int kCapacity = 3;

    void Describe(engine::Fields& fields) override;
    void ReportBrokenFields() const override;

    using MinigameElement::Init;
    /// `onFail` runs when a counted shot lands without filling the holder.
    void Init(Callback<ObjectHolder*> ChecktheGoalsAction, GunScript* gunScript, bool showHolderChildren,
              Action onFail);
    void PlaceObject(engine::Object* obj);
    void ClearCells();
    void AddItemToCells(engine::Object* obj, int index);
    /// Shows the starting items and nothing else.
    void SetCells();
    /// Fades out the pile of items.
    void DisableRezultCells();
    void StopCoroutines();
    void ToggleHolderChildren(bool show);

    /// What it holds, in order of arrival. The scene's entries are its starting items.
    std::vector<Handle<ObjCell>> objCells;
    /// One marker per place, showing the item on its first child.
    std::vector<Handle<engine::Object>> holdersChildren;

private:
    void OnCreate() override;
    void OnTriggerEntered(engine::Collider* other);

    Handle<GunScript> gun;
    std::vector<Handle<engine::Object>> rezultCells;
    std::vector<Handle<ObjCell>> initialObjCells;
    std::vector<engine::Tween> currentCoroutines;
    Callback<ObjectHolder*> delegateResult;
    Action OnFailEvent;
    int filledCellsCounter = 0;
    bool cellsCleared = false;
    bool initialized = false;
};

/// Turns the circle that carries the holders.
class ObjectClockWiseRotator : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("ToRotate", ToRotate); }

    /// The holders stay upright, or with `rotateChild` spin backwards under upright markers.
    void OnUpdate(bool rotateChild);
    void IncreaseAngle(float angle) { ToRotate += angle; }

    /// Degrees per second.
    float ToRotate = 0;
};
