#pragma once

#include "engine/engine.h"

namespace engine {
class Image;
}  // namespace engine

/// A goal in the briefing: the critter, the objective, the score or the unlocker.
class BriefingBonus : public engine::Component {
public:
    Handle<engine::Object> placeForUnlockerIndicator;

    void Describe(engine::Fields& fields) override;
    /// Shown once the goal has been reached.
    Handle<engine::Image> BonusIcon() const { return _icon; }
    Handle<engine::Image> LockedImage() const { return _lockedImage; }
    void SetUnlockerIndicator(engine::Object* indicator) const;

private:
    Handle<engine::Image> _icon, _lockedImage;
};

/// The star of one difficulty, with the slots in which that difficulty's goals are shown.
class BriefingStar : public engine::Component {
public:
    Handle<engine::Image> icon, lockIcon;
    Handle<engine::Object> goalPanel, placeOnMultiplayer, placeForUnlockerIndicator;
    /// The slots.
    std::vector<Handle<engine::Object>> bonusesOccupied;
    std::vector<Handle<engine::Object>> currentGoals;

    void Describe(engine::Fields& fields) override;
    /// Puts it back as the scene had it.
    void Init();
    void RefreshBonusesOccupied();

    void SetLock(bool locked);
    void SetCompleted(bool completed, int difficulty);
    void SetUnlockerIndicator(engine::Object* indicator) const;
    void MoveToMultiplayerPlace();
    /// Its slots stand where that star's stand, as the goals of every star share one tray under the stars.
    void PlaceSlotsLike(const BriefingStar& other);
    /// Takes a few frames, as the slots must be laid out before the goals can be put on them.
    Routine SetGoalPanel(bool panelVisible, std::vector<Handle<engine::Object>> goals);

protected:
    void Start() override { RememberStart(); }

private:
    void RememberStart();
    engine::Object* SlotRow() const;

    std::optional<Vec2> _startPosition, _slotsStart;
    Vec2 _startScale{1, 1};
};
