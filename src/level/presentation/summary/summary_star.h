#pragma once

#include "engine/engine.h"

#include "frontend/briefing/briefing_star.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// A star on the summary, or the critter or the side objective shown like one, with the slot of its reward.
class SummaryStar : public BriefingStar {
public:
    void Describe(engine::Fields& fields) override;

    Handle<engine::Image> GetIcon() const { return icon; }
    Handle<engine::Image> GetLockedIcon() const { return lockIcon; }
    Handle<engine::Object> GetTransformForMP() const { return placeOnMultiplayer; }
    Handle<engine::Object> DiamonMarker() const { return _diamondMarker; }
    /// Shown when the reward is held.
    Handle<engine::Image> DiamonMarkerIcon() const { return _diamondMarkerIcon; }
    Handle<engine::Text> TresholdText() const { return _tresholdText; }

private:
    Handle<engine::Object> _diamondMarker;
    Handle<engine::Image> _diamondMarkerIcon;
    Handle<engine::Text> _tresholdText;
};
