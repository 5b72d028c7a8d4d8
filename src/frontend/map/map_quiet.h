#pragma once

#include <functional>

/// A lesson is under way, of the tutorials table or of a menu: what opens now would open under its dimming, beneath
/// the blocker that lets only the lesson's own tap through.
bool LessonUnderWayOnScreen();

/// On the map, with no lesson under way or on show, and no dimmed popup over it.
bool MapStandsQuiet();

/// What the map gives, such as the booster that the first shifts earn or a new day's gift, opens at once while no
/// lesson is under way; else once the map has stood quiet for a moment, long enough for the lessons that the markers
/// bring to have begun. A player who leaves the map first is given it on the way back. The wait runs on the lessons'
/// manager, which outlives the map's screens.
void OpenOnceTheMapIsQuiet(std::function<void()> open);
