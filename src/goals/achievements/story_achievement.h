#pragma once

#include "engine/engine.h"

#include "goals/achievements/achievement.h"

/// A moment of the story, unlocked by a level's script.
class StoryAchievement : public Achievement {
public:
    /// What tells their keys from those of the other achievements.
    static constexpr std::string_view kKeyPrefix = "StoryAchievement";

    void Describe(engine::Fields& fields) override;
    std::string GetAchievementType() const override { return std::string(kKeyPrefix) + title; }
    std::string MessageTitle() const override;

    Asset<engine::Sprite> lockedIcon;

protected:
    void SendUnlockEvent() override;
    void ShowMessagePopup() override { QueueMessage(MessageTitle(), false); }
};

/// The story achievements, which are the components of its own object.
class StoryAchievementsConfig : public engine::Component {
public:
    void Init();
    bool Initialized() const { return _initialized; }
    /// Takes their progress from the selected profile.
    void LoadAchievements();
    bool AllStoryAchievementsUnlocked() const;
    /// The first with that title, or null.
    Handle<StoryAchievement> Find(const std::string& title) const;

    std::vector<Handle<StoryAchievement>> storyAchievements;

private:
    bool _initialized = false;
};
