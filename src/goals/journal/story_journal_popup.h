#pragma once

#include "ui/popups/scrollable_popups.h"

/// Lists an episode's story scenes, to be watched again.
class StoryJournalPopup : public ScrollRectPopup {
public:
    using ScrollRectPopup::Open;
    void Open(const std::string& episodeId) {
        _episodeId = episodeId;
        Open();
    }

private:
    std::string _episodeId;
};
