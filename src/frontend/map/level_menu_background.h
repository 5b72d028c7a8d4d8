#pragma once

#include "frontend/menus/menu_background.h"

/// The background that holds the world map.
class LevelMenuBackground : public MenuBackground {
public:
    void Init(ContentType sourceContent) override;
};
