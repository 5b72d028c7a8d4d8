#pragma once

#include "engine/engine.h"

#include "level/flow/minigame/minigame.h"
#include "minigames/gears/gear.h"

/// Put the loose gears on the axles, then press play: it is won when the starting gear drives them all without a jam.
class MinigameGears : public Minigame {
public:
    using OnGearRotateEvent = Event<>;

    void Describe(engine::Fields& fields) override;

    void OnStart() override;
    void OnMinigameFinish(bool interrupted) override;
    /// Does nothing while the train runs or is being solved.
    void OnMinigameRestart() override;
    void OnRestartButtonMinigame() override { OnMinigameRestart(); }
    Routine AutoPlayToFinish() override;

    // Arranging. Holds and releases may come from any button, so a backdrop that is one keeps a quick drag going.
    void OnButtonDown(MinigameElementButton* button) override;
    void OnButtonHold(MinigameElementButton* button) override;
    void OnButtonUp(MinigameElementButton* button) override;
    void PlaceImportantGears();
    void ToggleGearTargetsColliders(bool enable);
    TargetPosition* GetTargetWithGear(const Gear* gear);
    bool isNearTargetPosition() { return TargetNearCurrentGear() != nullptr; }

    // Playing
    void OnPlayButtonMinigame() override;
    bool IsTurning() const { return engineStarted; }
    bool CheckIfWin() const;
    void FinishMiniGame();
    void ShowJammingAnimation();
    void RefreshGears();

    void RestartTargetPositions();
    void RestartGears();

    /// All of them, the starting and the finishing gear too.
    Gear::Gears gears;
    /// The free axles.
    std::vector<TargetPosition> gearTargetPositions;
    Handle<Gear> startingGear;
    Handle<Gear> finishingGear;
    TargetPosition startingGearTargetPosition;
    TargetPosition finishingGearTargetPosition;
    /// Degrees per second of the starting gear.
    float gearsRotationAngle = 45;
    /// The scale of a carried gear, and the factor on the starting gear's reach. At least 1.
    float scaleToIncrease = 1;
    bool ChangeObjScaleInGame = false;
    /// Raised when a play reaches every gear, jammed or not.
    OnGearRotateEvent onGearRotateEvent;

private:
    void Update() override;
    bool IsBusy() const { return engineStarted || blockPlayButton; }
    TargetPosition* TargetNearCurrentGear();
    void Place(Gear* gear, TargetPosition& target);
    void SpreadRotation();

    Handle<Gear> currentGear;
    Vec2 _grip;
    /// What the last play reached, in order and with repeats.
    Gear::Gears activeGears;
    bool engineStarted = false;
    bool blockPlayButton = false;
    bool _gearsHaveHomes = false;
};
