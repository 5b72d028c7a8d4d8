/*
 * Runs a sliding puzzle: a push sends the piece along a line until something stops it, and
 * reaching the target wins. OnStart builds the target and obstacles on the grid, then places the
 * piece. A push goes through OnDirectionEvent, where a ray decides between the target, an obstacle
 * and a loss. SlideTo then stores the destination, and Update moves the piece, reports crushes and
 * notices the arrival. `tmpObjectToCrush` carries the obstacle from the push to that report.
 * SayRolledOff and ShowInstruction share the saved key of the instruction.
 */
#include "minigames/slider/minigame_slider.h"

#include "engine/physics/physics.h"
#include "engine/render/world_text.h"
#include "engine/routine/waits.h"

#include "core/m.h"
#include "minigames/slider/grid_builder.h"
#include "ui/audio/audio_manager.h"
#include "ui/input/player_controller.h"
#include "ui/localisation/translator.h"

namespace {

constexpr float kAutoPlaySpeed = 10;
constexpr Vec3 kStraightAhead{1, 0, 0};
constexpr Vec3 kInFrontOfBoard{0, 0, -1};

}  // namespace

void MinigameSlider::Describe(engine::Fields& fields) {
    Minigame::Describe(fields);
    fields("onSliderMove", onSliderMove);
    fields("onSliderBump", onSliderBump);
    fields("onCrushableCrush", onCrushableCrush);
    fields("slider", slider);
    fields("speed", speed);
    fields("TargetPrefab", TargetPrefab);
    fields("CrushableObsticlePrefab", CrushableObsticlePrefab, engine::optional);
    fields("PlayerSpawnPositionIndex", PlayerSpawnPositionIndex);
    fields("TargetPositionIndex", TargetPositionIndex);
    fields("CrushableObsticlePositionIndexes", CrushableObsticlePositionIndexes);
    fields("invisibleWallsIndexes", invisibleWallsIndexes);
    fields("enableWalls", enableWalls);
    fields("rolledOffLine", rolledOffLine, engine::optional);
    fields("rolledOffSeconds", rolledOffSeconds, engine::optional);
    fields.Method("CrushActiveObject", this, &MinigameSlider::CrushActiveObject);
    fields.Method("ResetAllCrushableObjects", this, &MinigameSlider::ResetAllCrushableObjects);
    fields.Method("OnFinish", this, &MinigameSlider::OnFinish);
}

void MinigameSlider::OnStart() {
    ShowInstruction();
    ClearLastRun();
    Minigame::OnStart();
    if (finished) return;
    ToggleRestartPad(true);
    TogglePads(true);
    blockInput = false;

    _grid = GetComponent<GridBuilder>();
    _grid->SetNumbersActive(false);
    target = engine::Instantiate(TargetPrefab, _grid->GetElementPosition(TargetPositionIndex), GetObject());
    BuildObstacles();
    PlacePiece();
    // Finishing hides the piece as well, which must not restart the game and give back its stars.
    const Action onLost{this, [this] {
                            if (finished) return;
                            OnMinigameRestart();
                            SayRolledOff();
                        }};
    slider->Init(speed, onLost, {this, [this](engine::Object* piece) { onSliderBump.Raise(piece); }},
                 target->Position());
    // Update does nothing until this is set, so it comes after everything that Update reads.
    minigameStarted = true;
}

void MinigameSlider::ClearLastRun() {
    std::vector<Handle<engine::Object>> made = std::exchange(CrushableObsticles, {});
    // The list mixes the grid's own walls with the obstacles made by BuildObstacles. Only those
    // with a CrushableObject go on to be destroyed; a plain wall belongs to the board and must
    // survive for the next run.
    std::erase_if(made, [](const auto& obstacle) { return !obstacle->template GetComponent<CrushableObject>(); });
    if (target) made.push_back(target);
    for (const Handle<engine::Object>& object : made) engine::Destroy(object);
}

void MinigameSlider::BuildObstacles() {
    CrushableObsticles = _grid->GetObjectsWithColliders();
    // Only the collider is switched: the list above goes by `hasCollider`, so the cell stays in it
    // either way.
    for (const int index : invisibleWallsIndexes) _grid->GetGridElement(index).ShowCollider(enableWalls);
    for (const int index : CrushableObsticlePositionIndexes) {
        const auto obstacle =
            engine::Instantiate(CrushableObsticlePrefab, _grid->GetElementPosition(index), GetObject());
        obstacle->Init(crushesCanTake);
        CrushableObsticles.emplace_back(obstacle->GetObject());
    }
}

void MinigameSlider::PlacePiece() {
    slider->Moving = slider->Lost = false;
    tmpObjectToCrush = nullptr;
    slider->SetPosition(_grid->GetElementPosition(PlayerSpawnPositionIndex) + kInFrontOfBoard);
}

void MinigameSlider::OnMinigameRestart() {
    // Keeps a restart from cutting off AutoPlayToFinish, which sets this flag; OnStart clears it.
    if (blockInput) return;
    PlacePiece();
    Minigame::OnMinigameRestart();
}

// The line stands on the instruction's sign in place of the instruction, which comes back after a while.
void MinigameSlider::SayRolledOff() {
    const Handle<engine::Object> sign = GetObject()->FindDescendant("Instruction");
    const Handle<Translator> translator = sign ? sign->GetComponent<Translator>() : nullptr;
    const Handle<engine::WorldText> text = sign ? sign->GetComponent<engine::WorldText>() : nullptr;
    if (rolledOffLine.empty() || !translator || !text) return;
    // While the line is showing, the key saved earlier is kept, so a second loss in a row can't
    // save the line in place of the instruction.
    if (!_sayingRolledOff.IsRunning()) _instructionKey = translator->Key();
    // Without this, the first wait would end the new line early.
    _sayingRolledOff.Stop();
    text->SetText(rolledOffLine);
    translator->Refresh();
    _sayingRolledOff = StartRoutine(ShowInstructionLater(rolledOffSeconds));
}

Routine MinigameSlider::ShowInstructionLater(float seconds) {
    co_await engine::RealSeconds(seconds);
    ShowInstruction();
}

void MinigameSlider::ShowInstruction() {
    _sayingRolledOff.Stop();
    const Handle<engine::Object> sign = GetObject()->FindDescendant("Instruction");
    const Handle<engine::WorldText> text = sign ? sign->GetComponent<engine::WorldText>() : nullptr;
    if (_instructionKey.empty() || !text) return;
    // The key is taken out as it is used, so a second call leaves the sign alone.
    text->SetText(std::exchange(_instructionKey, ""));
    if (const Handle<Translator> translator = sign->GetComponent<Translator>()) translator->Refresh();
}

Routine MinigameSlider::AutoPlayToFinish() {
    blockInput = true;
    slider->Lost = false;
    slider->ChangeSpeed(kAutoPlaySpeed);
    onClickEvent.Raise(GetObject());
    // Heads for the target without casting a ray, so obstacles play no part in choosing the
    // destination. Update notices the arrival as in normal play.
    SlideTo(target->Position());
    co_await engine::NextFrame();
}

void MinigameSlider::OnFinish() {
    ShowInstruction();
    // Stops Update, so the same arrival isn't counted again in the next frame.
    minigameStarted = false;
    StartRoutine(OnMinigameFinishWithDelay());
}

void MinigameSlider::Push(SliderDirection direction) {
    // A push during a slide is dropped, not queued.
    if (!slider->Moving && !blockInput) OnDirectionEvent(direction);
}

void MinigameSlider::OnDirectionEvent(SliderDirection direction) {
    slider->SetAnimationDirection(direction);
    _sliderDirection = direction;
    const engine::RayHit hit = engine::Physics::Raycast(slider->Position(), GetVectorDirection(direction),
                                                        std::numeric_limits<float>::infinity(),
                                                        engine::Layers::Mask(PlayerController::MINIGAME_MASK));
    // The ray has no length limit, so no hit means that nothing in the masked layer stands
    // anywhere on that line, and the piece is lost.
    if (!hit) {
        slider->Lost = true;
        SlideTo(kStraightAhead);
    } else {
        engine::Object* struck = hit.collider->GetObject();
        // The collider may belong to a child of the target, hence IsWithin; an obstacle must be
        // the struck object itself.
        if (struck->IsWithin(target)) {
            SlideTo(target->Position());
        } else if (engine::Contains(CrushableObsticles, struck)) {
            SlideAgainst(struck, direction);
        }
        M::AM()->PlaySound(MinigameSoundMarker::sliderSlide);
    }
    if (slider->Moving) onSliderMove.Raise(slider->GetObject());
    onClickEvent.Raise(GetObject());
}

void MinigameSlider::SlideTo(Vec3 place) {
    destination = place;
    tmpObjectToCrush = nullptr;
    slider->Moving = true;
}

void MinigameSlider::SlideAgainst(engine::Object* obstacle, SliderDirection direction) {
    const int obstacleIndex = _grid->GetElementIndexByPosition(obstacle->Position());
    const Vec3 stop =
        _grid->GetElementPosition(getPositionIndexByDirectionAndTargetElementPosition(direction, obstacleIndex));
    // The piece is already next to the obstacle: Moving stays false, so onSliderMove isn't raised.
    if (slider->IsAt(stop)) return;
    SlideTo(stop);
    // Must follow SlideTo, which clears it. It is null for a plain wall, which then stops the
    // piece with nothing to crush.
    tmpObjectToCrush = obstacle->GetComponent<CrushableObject>();
}

Vec2 MinigameSlider::GetVectorDirection(SliderDirection direction) {
    switch (direction) {
        case SliderDirection::Up: return {0, 1};
        case SliderDirection::Down: return {0, -1};
        case SliderDirection::Left: return {-1, 0};
        case SliderDirection::Right: return {1, 0};
    }
    return {};
}

int MinigameSlider::getPositionIndexByDirectionAndTargetElementPosition(SliderDirection direction,
                                                                        int obstacleIndex) const {
    const glm::ivec2 step = GetVectorDirection(direction);
    // Steps back one cell from the obstacle. With Y = 5 and an obstacle at 17 (column 3, row 2),
    // Right gives 12 and Up gives 16.
    return step == glm::ivec2(0) ? 0 : obstacleIndex - step.x * _grid->Y - step.y;
}

void MinigameSlider::Update() {
    if (!minigameStarted) return;
    if (slider->Moving) slider->OnUpdate(destination, _sliderDirection);
    // The flag is used up even with nothing to crush. The obstacle is cleared only after the
    // event, so that CrushActiveObject, when called by a listener, still finds it.
    if (std::exchange(slider->CanCrush, false) && tmpObjectToCrush) {
        onCrushableCrush.Raise(tmpObjectToCrush->GetObject());
        tmpObjectToCrush = nullptr;
    }
    if (slider->IsAt(target->Position())) {
        PlayMinigameSound(MinigameSoundMarker::sliderTargetHit);
        OnFinish();
    }
}

void MinigameSlider::CrushActiveObject() {
    if (tmpObjectToCrush) tmpObjectToCrush->Crush();
}

void MinigameSlider::ResetAllCrushableObjects() {
    for (const Handle<engine::Object>& obstacle : CrushableObsticles) {
        // Plain walls are in the list too, and are passed over here.
        if (const auto crushable = obstacle->GetComponent<CrushableObject>()) crushable->ResetObject();
    }
}
