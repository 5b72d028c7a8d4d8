#pragma once

#include "engine/engine.h"

#include "core/c.h"
#include "level/flow/timeline/timeline_event.h"

// The events that tell the player what to do in a story, and reward it.

/// Shows the scene's objective on the briefing panel, or hides it.
class TimelineEventOBJECTIVE : public AnnouncedTimelineEvent {
public:
    void Init(const std::string& txt, const std::string& arg);

private:
    void Apply() override;

    std::string _text;
    TimelineParams _params;
};

/// Shows what the player has been given, until the popup is closed.
class TimelineEventAWARD : public TimelineEvent {
public:
    void Init(std::vector<std::string> itemObtained, const std::string& obtainedItemName);
    void Play() override;

private:
    std::vector<std::string> _items;
    std::string _label;
};

/// Unlocks a story achievement, also when its cutscene is skipped.
class TimelineEventSTORYACHIEVEMENT : public AnnouncedTimelineEvent {
public:
    void Init(const std::string& achievementTitle);

private:
    void Apply() override;

    std::string _achievementTitle;
    bool _showPopup = false;
};
