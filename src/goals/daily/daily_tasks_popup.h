#pragma once

#include "ui/popups/popup.h"

/// Shows the day's three tasks and their rewards.
class DailyTasksPopup : public Popup {};
