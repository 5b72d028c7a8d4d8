/*
 * Holds the story achievements found as components on one object and answers questions about them
 * as a group. Init has to run first, since it fills the list that loading, searching and the
 * completeness check go through. An unlock is announced by title through the event manager.
 */
#include "goals/achievements/story_achievement.h"

#include "engine/render/sprite.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "ui/localisation/lang_manager.h"

void StoryAchievement::Describe(engine::Fields& fields) {
    Achievement::Describe(fields);
    fields("lockedIcon", lockedIcon);
}

std::string StoryAchievement::MessageTitle() const { return M::LANG()->Item("storyPoster_update"); }

void StoryAchievement::SendUnlockEvent() { M::EM()->OnStoryAchievementUnlocked(title); }

void StoryAchievementsConfig::Init() {
    storyAchievements = GetComponents<StoryAchievement>();
    for (const auto& achievement : storyAchievements) achievement->Init();
    _initialized = true;
}

void StoryAchievementsConfig::LoadAchievements() {
    for (const auto& achievement : storyAchievements) achievement->LoadFromProfile();
}

// An empty list gives true, which is also the answer before Init has filled it.
bool StoryAchievementsConfig::AllStoryAchievementsUnlocked() const {
    return std::ranges::all_of(storyAchievements, [](const auto& achievement) { return achievement->Complete(); });
}

Handle<StoryAchievement> StoryAchievementsConfig::Find(const std::string& title) const {
    const auto found = std::ranges::find_if(storyAchievements, [&](const auto& each) { return each->title == title; });
    return found == storyAchievements.end() ? nullptr : *found;
}
