/*
 * Runs a puzzle whose pieces start at random multiples of one step and are solved when all of them
 * stand upright. A press remembers the piece and the pointer's direction from it, holding turns
 * the piece in whole steps as the pointer circles it, and a release without a drag starts an
 * animated single step. Both ways of turning end in CheckWin. _allowRotation is the lock they
 * share: it is off while a tap is animated and once the puzzle is solved.
 */
#include "minigames/rotate_puzzle/minigame_rotate_puzzle.h"

#include <numeric>

#include "debug/debug_manager.h"
#include "level/flow/minigame/minigame_element.h"
#include "ui/audio/sound_markers.h"
#include "ui/input/click_callback.h"

namespace {

constexpr float kFullTurn = 360;
constexpr float kSolvedPause = 1;

/// Positive anticlockwise.
float SignedAngle(Vec2 from, Vec2 to) {
    return std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to)) * engine::kRadToDeg;
}

// The two buttons differ during a drag, when the pointer's position comes from one button and the
// piece being turned is another.
Vec2 PointerOffset(const MinigameElementButton& pointedAt, const MinigameElementButton& piece) {
    return pointedAt.clickCallback->eventPosition - piece.Position();
}

}  // namespace

void MinigameRotatePuzzle::Describe(engine::Fields& fields) {
    Minigame::Describe(fields);
    fields("elementButtons", elementButtons);
    fields("rotationIncrement", rotationIncrement);
    fields("rotationTime", rotationTime);
    fields("allowedRotationRepetitions", allowedRotationRepetitions);
    fields("rotationTolerance", _rotationTolerance);
}

void MinigameRotatePuzzle::OnStart() {
    Minigame::OnStart();
    SetInitRotation();
    _allowRotation = true;
    _activeButton = nullptr;
}

void MinigameRotatePuzzle::SetInitRotation() {
    // Both no steps and a full turn stand for upright.
    std::vector<int> available(static_cast<size_t>(kFullTurn / rotationIncrement) + 1);
    std::iota(available.begin(), available.end(), 0);
    std::vector<int> uses(available.size());
    for (const auto& piece : elementButtons) RandomizeRotation(piece->GetObject(), uses, available);
}

void MinigameRotatePuzzle::RandomizeRotation(engine::Object* tr, std::vector<int>& randomizedPositionsCount,
                                             std::vector<int>& availablePositions) const {
    const int steps = availablePositions[engine::Random::Range(0, engine::Count(availablePositions))];
    SetRotation(tr, static_cast<float>(steps) * rotationIncrement);
    // The uses are indexed by the number of steps, not by its place in the shrinking list, so the
    // counts stay right after a removal.
    if (++randomizedPositionsCount[steps] < allowedRotationRepetitions) return;
    // The last number is kept even when it is used up, because the next draw needs at least one
    // entry.
    if (availablePositions.size() > 1) {
        engine::RemoveFirst(availablePositions, steps);
    } else {
        DebugManager::PromptWarning(Name() + " : too many elements to solve random rotation with given parameters");
    }
}

void MinigameRotatePuzzle::OnButtonDown(MinigameElementButton* button) {
    _wasDragged = false;
    if (!button) return;
    _activeButton = button;
    touchVector = PointerOffset(*button, *button);
}

void MinigameRotatePuzzle::OnButtonHold(MinigameElementButton* button) {
    if (!_allowRotation || !_activeButton) return;
    const Vec2 pointer = PointerOffset(*button, *_activeButton);
    // Truncation makes both directions behave alike: 70 degrees at a step of 30 gives 2 steps, and
    // -50 gives -1.
    const float steps = std::trunc(SignedAngle(touchVector, pointer) / rotationIncrement);
    if (steps == 0) return;

    engine::Object* piece = _activeButton->GetObject();
    SetRotation(piece, piece->Rotation() + steps * rotationIncrement);
    PlayMinigameSound(MinigameSoundMarker::pipeRotation);
    touchVector = pointer;
    _wasDragged = true;
    CheckWin();
}

void MinigameRotatePuzzle::OnButtonUp(MinigameElementButton* button) {
    _activeButton = nullptr;
    // A drag has already turned the piece, so its release must not count as a tap too.
    if (!button || _wasDragged || !_allowRotation) return;
    _rotationSign = PointerOffset(*button, *button).x >= 0 ? -1 : 1;
    StartRoutine(RotateButton(button));
}

Routine MinigameRotatePuzzle::RotateButton(Handle<MinigameElementButton> button) {
    const Handle<engine::Object> piece = button->GetObject();
    const float start = piece->Rotation();
    const float end = start + rotationIncrement * static_cast<float>(_rotationSign);
    _allowRotation = false;
    PlayMinigameSound(MinigameSoundMarker::pipeRotation);
    // With a rotationTime of 0 the loop is skipped, which also avoids the division, and the piece
    // goes straight to its end angle.
    for (float elapsed = 0; elapsed < rotationTime;) {
        elapsed += engine::Time::Delta();
        SetRotation(piece, engine::Lerp(start, end, elapsed / rotationTime));
        co_await engine::NextFrame();
    }
    // Unlocked before CheckWin, since doing it afterwards could undo the lock that FinishMinigame
    // takes.
    _allowRotation = true;
    SetRotation(piece, end);
    CheckWin();
}

bool MinigameRotatePuzzle::IsUpright(const MinigameElementButton& piece) const {
    // The remainder lies between -180 and 180, so whole turns drop out and 359.5 counts as half a
    // degree off.
    return std::abs(std::remainder(piece.GetObject()->Rotation(), kFullTurn)) <= _rotationTolerance;
}

void MinigameRotatePuzzle::CheckWin() {
    const auto isUpright = [this](const Handle<MinigameElementButton>& piece) { return IsUpright(*piece); };
    if (std::ranges::all_of(elementButtons, isUpright)) StartRoutine(FinishMinigame());
}

Routine MinigameRotatePuzzle::FinishMinigame() {
    _allowRotation = false;
    PlayMinigameSound(MinigameSoundMarker::objectComplete);
    co_await engine::Seconds(kSolvedPause);
    OnMinigameFinish(false);
}
