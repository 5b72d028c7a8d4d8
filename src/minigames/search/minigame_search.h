#pragma once

#include "minigames/search/minigame_search_differences.h"

/// Each run shows a random few of the spots, none over another, and only those are to be found.
class MinigameSearch : public MinigameSearchDifferences {
public:
    void Describe(engine::Fields& fields) override;
    void OnStart() override;

    void HideAllDifferences();
    /// Shows fewer than `shownDifferencesCount` when no more fit.
    void RandomizeDifferencesToBeHidden();
    /// Shows the spot, and tells whether it overlaps another that is shown.
    bool IsColliding(HiddenDifference* spot);

    int shownDifferencesCount = 0;
};
