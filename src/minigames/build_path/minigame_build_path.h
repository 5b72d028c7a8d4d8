#pragma once

#include "level/flow/minigame/minigame.h"
#include "minigames/build_path/build_path_element.h"

/// Tiles start out turned at random, and a tap turns one; won when they all form the path. It earns no reward.
class MinigameBuildPath : public Minigame {
public:
    void Describe(engine::Fields& fields) override;
    void Init(TimelineEvent* te, const std::vector<std::string>& actors, const std::string& animaName,
              const std::string& txt, bool closable, Action onFail, Action onWin,
              RewardMinigameType rewardMinigameType) override;
    void OnStart() override;
    void OnButtonUp(MinigameElementButton* button) override;
    void OnMinigameRestart() override;
    Routine AutoPlayToFinish() override;

    void RundomizeRotation();
    /// True when the tile still needs turning.
    static bool CheckCorectness(const BuildPathElement& tile);
    bool CheckIfWin() const { return std::ranges::none_of(elements, CheckCorectness); }
    void InitiateVictoryEnding();
    Asset<engine::Sprite> GetSpriteByIndex(int index) const;

    std::vector<BuildPathElement> elements;
    std::vector<Asset<engine::Sprite>> availableSprites;
    std::vector<BuildPathElement::Direction> availableAngles = {
        BuildPathElement::Direction::West, BuildPathElement::Direction::East, BuildPathElement::Direction::South,
        BuildPathElement::Direction::North};
    /// How many tiles have been allowed to start out correct, over all runs.
    int availableCorrectAngles = 0;

private:
    void DrawDirection(BuildPathElement& tile);

    /// Solved, or solving itself.
    bool _minigameComplete = false;
};
