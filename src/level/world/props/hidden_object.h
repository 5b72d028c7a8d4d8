#pragma once

#include "engine/engine.h"

/// Something to spot in the scene. It disappears when tapped; its object needs a click callback.
class HiddenObject : public engine::Component {
public:
    void OnFindObject();

private:
    void Start() override;
};
