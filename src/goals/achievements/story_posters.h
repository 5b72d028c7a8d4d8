#pragma once

#include "engine/engine.h"

#include "ui/menu.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class StoryAchievement;

/// The poster of one story achievement, which counts as seen once it has hung there for a moment.
class StoryAchievementDisplay : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    Routine SetAchievementAsSeen(Handle<StoryAchievement> storyAchievement);

    /// Also the translation key of the label.
    std::string achievementTitle;
    Handle<engine::Object> label, lockedIcon, unlockedIcon;
    Handle<engine::Text> labelText;

private:
    void Start() override;
};

/// Leads from the collectibles room to the posters when its object is tapped.
class StoryAchievementsButton : public engine::Component {
private:
    void Start() override;
};

/// The menu over the posters. It shows the collectibles menu with it.
class StoryAchievementsMenu : public Menu {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;

    void OnBackButtonClicked();

    Handle<engine::Button> backButton;
};
