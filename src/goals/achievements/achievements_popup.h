#pragma once

#include "ui/popups/scrollable_popups.h"

/// Lists the achievements with their progress and rewards.
class AchievementsPopup : public ScrollableListPopup {};
