/*
 * Runs a shooting round: holding the pointer aims, releasing it fires, and full holders are
 * compared with the recipe cards. InitializeMinigame sets up the gun, cards, holders and queue,
 * and runs again on a restart. OnUpdate then drives the gun and turns the pointer state into Aim
 * or ShootGun, with readyToShoot carrying the aim over to the release. Holders call
 * CheckIfReachesTheGoal when full, finished cards call OnGotGoalEvent, and spent shots lead to
 * CheckCurrentShotCount. Setting completed, by a win or by running out of shots, stops the
 * updates.
 */
#include "minigames/aim/minigame_aim.h"

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"

#include "core/m.h"
#include "minigames/aim/gun_script.h"
#include "minigames/aim/object_holder.h"
#include "minigames/aim/object_to_create.h"
#include "ui/audio/audio_manager.h"
#include "ui/input/click_callback.h"
#include "ui/input/input_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

// GetRandomBullet draws an index below this and reads it with at(), so a shorter objectsToShoot
// would throw.
constexpr int kItemKinds = 3;
constexpr int kQueueLength = 3;
/// Keeps the tap that began a round from firing its first shot.
constexpr float kStartDelay = 1;

}  // namespace

void MinigameAim::Describe(engine::Fields& fields) {
    Minigame::Describe(fields);
    fields("objectsToShoot", objectsToShoot);
    fields("whatToCreateObjects", whatToCreateObjects);
    fields("slotsHolders", slotsHolders);
    fields("gunScript", gunScript);
    fields("speedOfBullets", speedOfBullets);
    fields("gunShotEvent", gunShotEvent);
    fields("baseCircle", baseCircle);
    fields("baseCirclePrefab", baseCirclePrefab);
    fields("angleToIncreas", angleToIncreas);
    fields("rotateBaseCircle", rotateBaseCircle);
    fields("rotateObjectHolders", rotateObjectHolders);
    fields("showRecipe", showRecipe);
    fields("limitedShots", limitedShots);
    fields("availableShotsCount", availableShotsCount);
    fields("shotsLeftObject", shotsLeftObject);
    fields("title", title);
    fields("description", description);
}

void MinigameAim::OnStart() {
    Minigame::OnStart();
    InitializeMinigame();
}

void MinigameAim::OnMinigameRestart() {
    // Undoes the StopSlider of OutOfBulletsEvent when the restart comes from the retry question.
    ResumeSlider();
    Minigame::OnMinigameRestart();
    InitializeMinigame();
}

void MinigameAim::OnCloseMiniGameByX() {
    gunScript->KillAllTheBullets();
    OnMinigameFinish(true);
}

void MinigameAim::ReportBrokenFields() const {
    // The gun is loaded with one of the first kinds, and takes an item for the kind whose sprite it has.
    if (engine::Count(objectsToShoot) < kItemKinds) {
        engine::ReportBrokenField(*this, "objectsToShoot",
                                  fmt::format("holds {} items, not {}", objectsToShoot.size(), kItemKinds));
    }
    // Holds the distinct sprites met so far, so of two items with one sprite it is the later that
    // gets reported.
    std::vector<const engine::Sprite*> sprites;
    for (const Handle<engine::Object>& item : objectsToShoot) {
        const Handle<engine::SpriteRenderer> renderer = item ? item->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!renderer || !renderer->sprite) {
            engine::ReportBrokenField(*this, "objectsToShoot", "holds an item without a sprite");
        } else if (engine::Contains(sprites, renderer->sprite.get())) {
            engine::ReportBrokenField(*this, "objectsToShoot", "holds two items with the same sprite");
        } else {
            sprites.push_back(renderer->sprite.get());
        }
    }
}

void MinigameAim::InitializeMinigame() {
    shotsLeftObject->SetActive(limitedShots);
    if (limitedShots) {
        // The text is looked up only under a shot limit, so SetShotsLeft may be called only when
        // limitedShots is set.
        shotsLeftText = shotsLeftObject->GetComponentInChildren<engine::WorldText>();
        SetShotsLeft(availableShotsCount);
    }
    completed = false;
    afterRestartDelay = kStartDelay;

    const Action checkShots{this, &MinigameAim::CheckCurrentShotCount};
    gunScript->Init(static_cast<float>(speedOfBullets), checkShots);
    gunScript->SpawnObjects(objectsToShoot);
    for (const auto& card : whatToCreateObjects) card->Init({this, &MinigameAim::OnGotGoalEvent});
    // Counts cards, not the times each must be made: a card reports once, when its own counter
    // reaches zero.
    objsToMakeCounter = engine::Count(whatToCreateObjects);
    for (const auto& holder : slotsHolders) {
        holder->Init({this, &MinigameAim::CheckIfReachesTheGoal}, gunScript, showRecipe, checkShots);
    }

    clickOnMinigameButton = false;
    started = true;
    FillBulletsQueue();
    gunScript->SetBullet(GetBulletFromQueue());
}

void MinigameAim::OnUpdate(float deltaTime) {
    Minigame::OnUpdate(deltaTime);
    if (!started || completed || finished) return;

    gunScript->OnUpdate();
    // A failed Shoot leaves the gun loaded, so the queue moves on only after an item has really
    // left.
    if (gunScript->currentBulletIsEmpty()) gunScript->SetBullet(GetBulletFromQueue());
    if (rotateBaseCircle) baseCircle->OnUpdate(rotateObjectHolders);

    if (M::IN()->PointerHeld()) {
        Aim();
    } else if (afterRestartDelay <= 0) {
        ShootGun();
    } else {
        // The delay runs down only while the pointer is up. A release during it drops the aim, and
        // the colliders that Aim switched off stay off until the next ShootGun.
        afterRestartDelay -= engine::Time::Delta();
        readyToShoot = false;
    }
}

// Runs on every frame of a hold, so the shot goes where the pointer was last seen. It only arms
// the shot; ShootGun fires it and switches the holders' colliders back on.
void MinigameAim::Aim() {
    gunScript->FaceMouse(GetComponent<ClickCallback>()->eventPosition);
    DisactivateHoldersColliders();
    readyToShoot = true;
}

// Drops the aim taken so far without firing: the flag blocks Fire inside ShootGun, which then
// clears both the flag and readyToShoot.
void MinigameAim::OnButtonDown(MinigameElementButton* /*button*/) {
    clickOnMinigameButton = true;
    ShootGun();
}

void MinigameAim::FillBulletsQueue() {
    bulletsQueue.clear();
    while (engine::Count(bulletsQueue) < kQueueLength) bulletsQueue.push_back(GetRandomBullet());
}

// Takes one item and adds one, so the queue keeps its length of three. FillBulletsQueue must have
// run before, since front() on an empty deque is undefined.
Handle<engine::Object> MinigameAim::GetBulletFromQueue() {
    const Handle<engine::Object> next = bulletsQueue.front();
    bulletsQueue.pop_front();
    bulletsQueue.push_back(GetRandomBullet());
    return next;
}

Handle<engine::Object> MinigameAim::GetRandomBullet() const {
    return objectsToShoot.at(engine::Random::Range(0, kItemKinds));
}

// Called on every idle frame too. Clearing readyToShoot is what limits one hold to one shot.
void MinigameAim::ShootGun() {
    if (readyToShoot && !gunScript->currentBulletIsEmpty() && !clickOnMinigameButton) Fire();
    readyToShoot = false;
    clickOnMinigameButton = false;
    ActivateHoldersColliders();
}

void MinigameAim::Fire() {
    if (!limitedShots) {
        if (!gunScript->Shoot()) return;
    } else if (currentShotCount > 0) {
        // The gun gets the count from before this shot: with 5 left it is passed 5, and the
        // display then shows 4. When no item is free, the return comes first and no shot is spent.
        if (!gunScript->Shoot(currentShotCount)) return;
        SetShotsLeft(currentShotCount - 1);
    }
    gunShotEvent.Raise();
    M::AM()->PlaySound(MinigameSoundMarker::aimGunShot, gunScript->GetObject());
}

void MinigameAim::SetShotsLeft(int count) {
    currentShotCount = count;
    shotsLeftText->SetText(std::to_string(count));
}

void MinigameAim::CheckIfReachesTheGoal(ObjectHolder* objectHolder) {
    // The first unfinished card that matches wins, so of two cards with the same recipe only the
    // earlier one counts down until it is done. The search must come before ClearCells, which
    // empties objCells.
    const auto card = std::ranges::find_if(whatToCreateObjects, [&](const Handle<ObjectToCreate>& recipe) {
        return recipe->CurrentIngredientsCount() > 0 && recipe->IsCorrect(objectHolder->objCells);
    });
    objectHolder->ClearCells();
    if (card != whatToCreateObjects.end()) (*card)->DeacreaseCounter();
    // Must follow DeacreaseCounter. If the last shot finishes the last card, completed is set by
    // then and the retry question is not asked. The circle speeds up below for a wrong mix as
    // well.
    CheckCurrentShotCount();
    baseCirclePrefab->IncreaseAngle(angleToIncreas);
}

void MinigameAim::OnGotGoalEvent() {
    PlayMinigameSound(MinigameSoundMarker::objectComplete);
    // With three cards, the first two reports stop here and the third brings the counter to 0 and
    // ends the round.
    if (--objsToMakeCounter > 0) return;
    DisableAllLeftObjectsItems();
    completed = true;
    StartRoutine(OnMinigameFinishWithDelay());
}

void MinigameAim::CheckCurrentShotCount() {
    // Finishing hides a shot in flight, which then reports that it is out of view.
    if (completed || finished || !GetObject()->IsActive()) return;
    // A shot still flying could fill a holder and win, so the question waits until it has landed
    // or left the view.
    if (limitedShots && currentShotCount <= 0 && !gunScript->HasShotInFlight()) OutOfBulletsEvent();
}

void MinigameAim::OutOfBulletsEvent() {
    // Set first, so that OnUpdate stops and later calls of CheckCurrentShotCount can't open a
    // second question.
    completed = true;
    StopSlider();
    DisableAllLeftObjectsItems();
    const LangManager& texts = *M::LANG();
    M::UI()->confirmationPopup->Open(
        {this, [this] { OnRetryAnswered(true); }}, {this, [this] { OnRetryAnswered(false); }}, texts.Item(title),
        texts.Item(description), texts.Item("ui_yes"), texts.Item("ui_no"), nullptr, nullptr,
        Root::ButtonSkinType::confirmation, Root::ButtonSkinType::cancel, true, false);
}

void MinigameAim::OnRetryAnswered(bool retry) {
    // The question still has the input, and a minigame can only hand back what it holds.
    M::UI()->confirmationPopup->ReturnToPreviousView();
    retry ? OnMinigameRestart() : OnMinigameFinish(true);
}

void MinigameAim::DisableAllLeftObjectsItems() {
    for (const auto& holder : slotsHolders) holder->ClearCells();
}

void MinigameAim::EnableHoldersColliders(bool enable) {
    for (const auto& holder : slotsHolders) holder->GetComponent<engine::Collider>()->SetEnabled(enable);
}
