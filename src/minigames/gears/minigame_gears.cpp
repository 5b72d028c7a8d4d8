/*
 * Runs the gear puzzle, from dragging gears onto axles to testing the train and turning it. A
 * press, hold and release share currentGear, which is null when nothing is carried. Pressing play
 * rebuilds the train from the starting gear into activeGears, and the outcome rests on two things:
 * isActive on every gear says that all were reached, and engineStarted still being true says that
 * nothing jammed. Update turns the train for as long as engineStarted holds.
 */
#include "minigames/gears/minigame_gears.h"

#include "engine/physics/collider.h"

#include "debug/debug_manager.h"
#include "ui/audio/sound_markers.h"
#include "ui/input/click_callback.h"

namespace {

/// On both axes.
constexpr float kSnapDistance = 0.5f;
// Seconds after each axle, so five axles take about one second.
constexpr float kAutoPlaceInterval = 0.2f;

}  // namespace

void MinigameGears::Describe(engine::Fields& fields) {
    Minigame::Describe(fields);
    fields("gears", gears);
    fields("gearTargetPositions", gearTargetPositions);
    fields("startingGear", startingGear);
    fields("finishingGear", finishingGear);
    fields("startingGearTargetPosition", startingGearTargetPosition);
    fields("finishingGearTargetPosition", finishingGearTargetPosition);
    fields("gearsRotationAngle", gearsRotationAngle);
    fields("scaleToIncrease", scaleToIncrease);
    fields("ChangeObjScaleInGame", ChangeObjScaleInGame);
    fields("onGearRotateEvent", onGearRotateEvent);
}

void MinigameGears::OnStart() {
    Minigame::OnStart();
    ToggleRestartPad(true);
    TogglePlayPad(true);
    engineStarted = false;
    blockPlayButton = false;
    // Homes are recorded on the first start alone. Recording them again later would take wherever
    // the player left the gears as their home.
    if (std::exchange(_gearsHaveHomes, true)) {
        RestartTargetPositions();
        RestartGears();
        return;
    }

    // Comes before the set-ups, so that the starting and finishing gears get their axles as home
    // and a restart puts them back there.
    PlaceImportantGears();
    const Action jam{this, &MinigameGears::ShowJammingAnimation};
    // The starting gear is measured before the loop, because the others' speeds are derived from
    // its pitch radius.
    startingGear->SetGearHighestColliderRadius();
    startingGear->SetUpAsStartingGear(gearsRotationAngle, scaleToIncrease, jam);
    for (const Handle<Gear>& gear : gears) {
        if (gear == startingGear) continue;
        gear->SetGearHighestColliderRadius();
        gear->Init(startingGear->PitchRadius(), gearsRotationAngle, scaleToIncrease, jam);
    }
}

void MinigameGears::PlaceImportantGears() {
    startingGearTargetPosition.PlaceGear(startingGear, false);
    finishingGearTargetPosition.PlaceGear(finishingGear, false);
}

// Not the whole restart: that gives back the stars, and would reward running out of time in full.
void MinigameGears::OnMinigameFinish(bool interrupted) {
    // A turning train is left as it is. Before the first start there are no homes yet, and a
    // restart would send the gears to default positions.
    if (!IsBusy() && _gearsHaveHomes) {
        RestartTargetPositions();
        RestartGears();
        onRestart.Raise();
    }
    Minigame::OnMinigameFinish(interrupted);
}

void MinigameGears::OnMinigameRestart() {
    if (IsBusy()) return;
    RestartTargetPositions();
    RestartGears();
    Minigame::OnMinigameRestart();
}

void MinigameGears::RestartTargetPositions() {
    for (TargetPosition& target : gearTargetPositions) target.RestartTargetPosition();
}

void MinigameGears::RestartGears() {
    currentGear = nullptr;
    activeGears.clear();
    for (const Handle<Gear>& gear : gears) gear->RestartGear();
}

Routine MinigameGears::AutoPlayToFinish() {
    // Keeps play and restart from cutting in while the gears are being put down.
    blockPlayButton = true;
    RestartGears();
    for (TargetPosition& target : gearTargetPositions) {
        if (target.targetGear) Place(target.targetGear, target);
        co_await engine::Seconds(kAutoPlaceInterval);
    }
    // Must be cleared before the call below, which otherwise returns at once.
    blockPlayButton = false;
    OnPlayButtonMinigame();
}

void MinigameGears::OnButtonDown(MinigameElementButton* button) {
    auto* gear = dynamic_cast<Gear*>(button);
    if (!gear) return;
    ToggleGearTargetsColliders(false);
    // For these gears currentGear stays null, so the hold and release that follow move nothing.
    if (startingGear == gear || finishingGear == gear || gear->gearIsLocked) return;

    onClickEvent.Raise(GetObject());
    PlayMinigameSound(MinigameSoundMarker::gearPlacePickup);
    currentGear = gear;
    if (ChangeObjScaleInGame) gear->ChangeObjectScale(scaleToIncrease);
    // Frees the axle, so that the gear can be dropped back onto the one it came from.
    if (TargetPosition* target = GetTargetWithGear(gear)) {
        target->RemoveGear();
        gear->isPlaced = false;
    }
    // Remembers where the gear was gripped, so that it does not jump to the pointer. With the
    // pointer at (3, 2) and the gear at (2.8, 2.1) the grip is (0.2, -0.1); a pointer at (4, 2)
    // then puts the gear at (3.8, 2.1).
    _grip = gear->clickCallback->eventPosition - gear->Position();
}

void MinigameGears::OnButtonHold(MinigameElementButton* button) {
    if (!currentGear) return DebugManager::Log("isNotGear");
    currentGear->SetPosition({Vec2(button->clickCallback->eventPosition) - _grip, 0});
    if (!ChangeObjScaleInGame) return;
    isNearTargetPosition() ? currentGear->ReturnToInitialScale() : currentGear->ChangeObjectScale(scaleToIncrease);
}

void MinigameGears::OnButtonUp(MinigameElementButton* /*button*/) {
    if (!currentGear) return;
    ToggleGearTargetsColliders(true);
    // The search reads currentGear, so it has to come before the exchange that clears it.
    TargetPosition* target = TargetNearCurrentGear();
    const Handle<Gear> gear = std::exchange(currentGear, nullptr);
    // Being near a free axle is not enough: PlaceGear can still send the gear home if it runs into
    // another's hub.
    target && !target->HasGear() ? Place(gear, *target) : gear->ReturnHome();
}

void MinigameGears::Place(Gear* gear, TargetPosition& target) {
    gear->ReturnToInitialScale();
    target.PlaceGear(gear, true);
    if (gear->isPlaced) PlayMinigameSound(MinigameSoundMarker::gearPlacePickup);
}

// Needs a carried gear. The range is a square, so a gap of 0.5 on both axes still counts, and the
// first match in list order wins, not the nearest. Depth is ignored, as a carried gear and a
// placed one differ in it.
TargetPosition* MinigameGears::TargetNearCurrentGear() {
    for (TargetPosition& target : gearTargetPositions) {
        const Vec2 gap = glm::abs(target.targetTransorm->Position() - currentGear->Position());
        if (gap.x <= kSnapDistance && gap.y <= kSnapDistance) return &target;
    }
    return nullptr;
}

// Gives null for a gear that sits on none of the free axles.
TargetPosition* MinigameGears::GetTargetWithGear(const Gear* gear) {
    for (TargetPosition& target : gearTargetPositions) {
        if (target.GetGear().Get() == gear) return &target;
    }
    return nullptr;
}

void MinigameGears::ToggleGearTargetsColliders(bool enable) {
    for (const TargetPosition& target : gearTargetPositions) {
        target.targetTransorm->GetComponent<engine::Collider>()->SetEnabled(enable);
    }
}

void MinigameGears::OnPlayButtonMinigame() {
    if (blockPlayButton) return;
    SpreadRotation();
    if (!CheckIfWin()) {
        // The swing takes its direction from rotationState, so the refresh that clears it has to
        // come second.
        ShowJammingAnimation();
        RefreshGears();
        return;
    }
    for (const Handle<Gear>& gear : activeGears) gear->ReturnToOriginalColor();
    // A jam during the spreading has already set engineStarted to false; then every gear was
    // reached, but the game is not won.
    if (engineStarted) FinishMiniGame();
    onGearRotateEvent.Raise();
    PlayMinigameSound(MinigameSoundMarker::gearRotation);
}

void MinigameGears::SpreadRotation() {
    // Covers all gears, not just those reached last time: a leftover parentGear would keep a gear
    // from being claimed and descended into.
    for (const Handle<Gear>& gear : gears) gear->Disengage();
    activeGears = startingGear->GetNeighbourGears(nullptr, true);
    // GetNeighbourGears does not list the gear it is called on, and the directions are handed on
    // from the front of the list.
    activeGears.insert(activeGears.begin(), startingGear);
    startingGear->isActive = true;
    startingGear->rotationState = RotationState::RightRotation;
    // Set before the loop, because a jam inside it calls ShowJammingAnimation, which sets this to
    // false. Setting it afterwards would hide the jam.
    engineStarted = true;
    for (const Handle<Gear>& gear : activeGears) gear->SetRotationStatesToNeighbours();
}

bool MinigameGears::CheckIfWin() const {
    // One gear left out of the train is enough to fail. Jams are not looked at here.
    return std::ranges::all_of(gears, [](const Handle<Gear>& gear) { return gear->isActive; });
}

void MinigameGears::FinishMiniGame() {
    onSuccess.Raise();
    StartRoutine(OnMinigameFinishWithDelay());
}

void MinigameGears::ShowJammingAnimation() {
    engineStarted = false;
    // Gears listed twice just begin their swing again from the same angle, and those without a
    // direction yet stay still.
    for (const Handle<Gear>& gear : activeGears) gear->JammingAnimation();
}

void MinigameGears::RefreshGears() {
    for (const Handle<Gear>& gear : activeGears) gear->RefreshGear();
}

void MinigameGears::Update() {
    if (!engineStarted) return;
    // A gear that two others drive is reached, and listed, twice; it turns once all the same.
    std::set<const Gear*> turned;
    for (const Handle<Gear>& gear : activeGears) {
        if (turned.insert(gear.Get()).second) gear->OnUpdate();
    }
}
