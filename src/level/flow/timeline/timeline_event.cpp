/*
 * Carries an event from start to finish: Play announces the start, while ForceFinish merely sets
 * the flag, so a skipped event satisfies Block::AllStarted without being announced.
 */
#include "level/flow/timeline/timeline_event.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "level/presentation/hud/ingame_menu.h"
#include "ui/popups/popup.h"
#include "ui/ui_manager.h"

void TimelineEvent::Play() {
    started = true;
    M::EM()->OnTimelineEventStarted(this);
}

void TimelineEvent::ForceFinish() {
    started = true;
    Finish();
}

void TimelineEventDummy::Play() {
    TimelineEvent::Play();
    // Through this virtual call an InstantTimelineEvent runs its Apply.
    Skip();
}

void TimelineEventENDLEVEL::Play() {
    TimelineEventDummy::Play();
    if (const auto popup = M::UI()->gamePlayMenu->dayEndPopup) popup->Open();
}

void InstantTimelineEvent::Skip() {
    Apply();
    ForceFinish();
}

void AnnouncedTimelineEvent::Play() {
    TimelineEvent::Play();
    Apply();
    Finish();
}
