#pragma once

#include "ui/popups/popup.h"

class Achievement;
class AchievementsPopupRow;

/// Tells of one unlocked achievement at a time and closes by itself. It neither pauses nor dims the game.
class AchievementsMessagePopup : public Popup {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;

    /// Sets the heading of the messages to come.
    void InitRowMessage(const std::string& rowPopupTitle) { _currentRowPopupTitle = rowPopupTitle; }
    /// Shows the next of `achievements`, unless one is showing.
    void Open() override;
    void Open(bool showOnTop);
    using Popup::Close;
    void Close() override;

    void OnOpenAnimationFinish() override { Close(); }
    void OnAnimationFinish() override;
    void OnPopupClosed() override {}

    /// Those that wait for their turn.
    std::deque<Handle<Achievement>> achievements;
    Handle<AchievementsPopupRow> achievementRow;

private:
    /// A popup that opens while the message shows, such as the summary after a level, may grow under it.
    void LateUpdate() override;
    /// At the top, unless it would hide the title or a button of a popup under it; then at the bottom.
    void PlaceClearOfOpenPopups();
    /// Whether it hides a title or a button of the popups open under it, where it stands now.
    bool HidesPartOfOpenPopups() const;
    /// Hides it at once, its achievement back at the front of the queue, to come again once nothing is in the way.
    void MakeWayAtOnce();

    std::string _currentRowPopupTitle;
    bool _showOnTop = true;
    /// It stands in its last place, from which it moves no more.
    bool _atLastPlace = false;
    /// It was to open while something it must not cover was up, and opens once that has gone.
    bool _waiting = false;
    /// The achievement it shows, which goes back to the front of the queue when the message makes way early.
    Handle<Achievement> _shown;
};
