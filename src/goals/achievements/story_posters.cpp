/*
 * Shows story achievements as posters and moves between them and the collectibles room. When a
 * poster starts, it looks its achievement up by title, picks the locked or unlocked icon, and
 * starts a routine that later records the achievement as seen in the profile. The button and the
 * menu's back action call PlayContent with the same two content types in opposite order, the
 * destination first.
 */
#include "goals/achievements/story_posters.h"

#include "engine/widgets/button.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "core/main_manager.h"
#include "data/config/config_manager.h"
#include "frontend/screen_helpers.h"
#include "goals/achievements/story_achievement.h"
#include "goals/collectibles/collectibles_menu.h"
#include "profile/player_profile.h"
#include "ui/input/click_callback.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kSecondsUntilSeen = 1;

}  // namespace

void StoryAchievementDisplay::Describe(engine::Fields& fields) {
    fields("achievementTitle", achievementTitle);
    fields("label", label, engine::optional);
    fields("labelText", labelText, engine::optional);
    fields("lockedIcon", lockedIcon);
    fields("unlockedIcon", unlockedIcon);
}

// A title that no achievement has leaves the poster locked: the icons are still set, but the
// label's visibility is not touched and nothing will be marked as seen.
void StoryAchievementDisplay::Start() {
    if (labelText) labelText->SetText(frontend::Translate(achievementTitle));
    const Handle<StoryAchievement> achievement = M::CFG()->storyAchievementsConfig->Find(achievementTitle);
    const bool complete = achievement && achievement->Complete();
    lockedIcon->SetActive(!complete);
    unlockedIcon->SetActive(complete);
    if (!achievement) return;
    frontend::SetShown(label, complete);
    StartRoutine(SetAchievementAsSeen(achievement));
}

// Completion is tested after the wait, so a poster that is still locked then is not marked. The
// lookup in the seen set keeps an achievement from being reported again at each visit.
Routine StoryAchievementDisplay::SetAchievementAsSeen(Handle<StoryAchievement> storyAchievement) {
    co_await engine::Seconds(kSecondsUntilSeen);
    const std::string& key = storyAchievement->Type();
    if (storyAchievement->Complete() && !M::PP()->GetSeenAchievements(true).contains(key))
        M::PP()->OnAchievementSeen(key);
}

void StoryAchievementsButton::Start() {
    GetComponent<ClickCallback>()->AddAction(
        ActionButtonEventType::ButtonUp,
        {this, [] { M::MM()->PlayContent(ContentType::StoryAchievements, ContentType::Collectibles); }});
}

void StoryAchievementsMenu::Describe(engine::Fields& fields) {
    Menu::Describe(fields);
    fields("backButton", backButton);
}

void StoryAchievementsMenu::Init() {
    Menu::Init();
    frontend::SetClickAction(backButton, this, &StoryAchievementsMenu::OnBackButtonClicked);
    // The collectibles menu is enabled along with this one, which also makes it gather the
    // selectable objects of the room again.
    M::UI()->collectiblesMenu->Enable();
}

void StoryAchievementsMenu::OnBackButtonClicked() {
    M::MM()->PlayContent(ContentType::Collectibles, ContentType::StoryAchievements);
}
