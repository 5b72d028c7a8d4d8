#pragma once

#include "engine/engine.h"

namespace engine {
class Image;
}

/// The mark of a level's goal: its icon with a tick or a cross.
class ContentBonus : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// It never shows in the premium edition.
    void ToggleBonus(bool active);

    Handle<engine::Image> BonusIcon() const { return _icon; }
    Handle<engine::Object> BonusTickObject() const { return _tickObject; }
    Handle<engine::Object> BonusCrossObject() const { return _crossObject; }

private:
    Handle<engine::Image> _icon;
    Handle<engine::Object> _tickObject, _crossObject;
};
