#pragma once

#include "ui/menu.h"

/// A menu with no behaviour of its own.
class LevelMenu : public Menu {};
