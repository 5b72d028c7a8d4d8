/*
 * Runs a puzzle in which tiles are turned until each faces a correct way. OnStart draws a
 * direction for each tile and keeps it as the one that a restart returns to. Each click on a tile
 * turns it and then tests for the win, while AutoPlayToFinish solves the board tile by tile. Both
 * ways end in InitiateVictoryEnding, and _minigameComplete then shuts out clicks and restarts.
 */
#include "minigames/build_path/minigame_build_path.h"

#include "engine/render/sprite.h"
#include "engine/render/world_text.h"

#include "level/flow/minigame/minigame_element.h"
#include "ui/audio/sound_markers.h"

namespace {

constexpr int kMaxCorrectAtStart = 5;
constexpr float kSecondsBetweenTurns = 0.2f;

}  // namespace

void MinigameBuildPath::Describe(engine::Fields& fields) {
    Minigame::Describe(fields);
    fields("elements", elements);
    fields("availableSprites", availableSprites);
    fields("availableAngles", availableAngles);
    fields("availableCorrectAngles", availableCorrectAngles);
}

void MinigameBuildPath::Init(TimelineEvent* te, const std::vector<std::string>& actors, const std::string& animaName,
                             const std::string& txt, bool closable, Action onFail, Action onWin,
                             RewardMinigameType /*rewardMinigameType*/) {
    // The caller's reward type is ignored: the base always gets storyBasedMinigame.
    Minigame::Init(te, actors, animaName, txt, closable, std::move(onFail), std::move(onWin),
                   RewardMinigameType::storyBasedMinigame);
}

void MinigameBuildPath::OnStart() {
    Minigame::OnStart();
    _minigameComplete = false;
    ToggleRestartPad(true);
    RundomizeRotation();
}

void MinigameBuildPath::RundomizeRotation() {
    for (BuildPathElement& tile : elements) {
        if (const auto label = tile.Tr->GetComponentInChildren<engine::WorldText>()) label->SetActive(false);
        DrawDirection(tile);
        if (CheckCorectness(tile)) continue;
        // Counting from 0, the first five tiles drawn correctly stay as they are. Later ones are
        // drawn once more, and that second result stands whatever it is.
        if (availableCorrectAngles < kMaxCorrectAtStart) {
            ++availableCorrectAngles;
        } else {
            DrawDirection(tile);
        }
    }
}

void MinigameBuildPath::DrawDirection(BuildPathElement& tile) {
    // A direction listed twice in availableAngles is drawn more often. An empty list makes at()
    // throw.
    tile.initialDirection = availableAngles.at(engine::Random::Range(0, engine::Count(availableAngles)));
    tile.RestartElement();
}

// True while the tile is turned the wrong way. A tile without correct directions is never wrong.
bool MinigameBuildPath::CheckCorectness(const BuildPathElement& tile) {
    const bool eitherWayRound = tile.CorrectDirections.size() > 1;
    const auto opposite = BuildPathElement::GetElementOppositeDirection(tile.currentDirection);
    return !std::ranges::all_of(tile.CorrectDirections, [&](BuildPathElement::Direction correct) {
        // A straight piece lists both ends, North and South say. Facing South, it meets South
        // directly and North as the opposite, so it passes; a tile with a single direction must
        // match it exactly.
        return correct == tile.currentDirection || (eitherWayRound && correct == opposite);
    });
}

void MinigameBuildPath::OnButtonUp(MinigameElementButton* button) {
    if (!button || _minigameComplete) return;
    const auto tile = std::ranges::find_if(elements, [&](const auto& e) { return e.Tr == button->GetObject(); });
    if (tile == elements.end()) return;
    tile->Rotate();
    onClickEvent.Raise(GetObject());
    PlayMinigameSound(MinigameSoundMarker::pipeRotation);
    if (CheckIfWin()) InitiateVictoryEnding();
}

void MinigameBuildPath::InitiateVictoryEnding() {
    onSuccess.Raise();
    PlayMinigameSound(MinigameSoundMarker::pipeWaterFlow);
    _minigameComplete = true;
    StartRoutine(OnMinigameFinishWithDelay());
}

void MinigameBuildPath::OnMinigameRestart() {
    // A restart during the closing delay or the automatic play would undo the solved tiles.
    if (_minigameComplete) return;
    for (BuildPathElement& tile : elements) tile.RestartElement();
    Minigame::OnMinigameRestart();
}

Routine MinigameBuildPath::AutoPlayToFinish() {
    // Set before the first turn, since clicks between the timed steps could otherwise spoil tiles
    // already solved.
    _minigameComplete = true;
    for (BuildPathElement& tile : elements) {
        if (!CheckCorectness(tile)) continue;
        // front() is fine here, because a tile found wrong has at least one correct direction.
        // Tiles that are right already cost no sound or pause.
        tile.SetStableRotation(tile.CorrectDirections.front());
        PlayMinigameSound(MinigameSoundMarker::pipeRotation);
        co_await engine::Seconds(kSecondsBetweenTurns);
    }
    InitiateVictoryEnding();
}

// Throws for an index outside the list; BuildPathElement::GetSpriteIndex gives 0 to 4, so five
// sprites cover all kinds.
Asset<engine::Sprite> MinigameBuildPath::GetSpriteByIndex(int index) const { return availableSprites.at(index); }
