#pragma once

#include "engine/engine.h"

/// Gives each of its children a depth equal to its height, as walkers have, so that characters pass behind and in
/// front of them correctly. The z that a child was authored with is added to that.
class Floor : public engine::Component {
private:
    void OnCreate() override {
        for (const auto& child : GetObject()->Children()) {
            child->SetPosition(child->Position() + Vec3(0, 0, child->Position().y));
        }
    }
};
