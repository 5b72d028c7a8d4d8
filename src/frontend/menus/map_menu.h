#pragma once

#include "ui/menu.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class LevelMenuEnvironment;
class Notification;

/// The buttons around the world map, with their badges, and the title of the current episode.
class MapMenu : public Menu {
public:
    /// The name of the object of the map's present environment.
    std::string currentEnviroName;
    Handle<engine::Button> achievementsButton, mainMenuButton, collectiblesButton;
    Handle<engine::Object> multiplayerAdds, plusMinusSwitchIcon;
    Handle<engine::Text> episodeTitleText, episodeSubtitleText;

    void Describe(engine::Fields& fields) override;
    void Init() override;
    void Enable() override;
    void Disable(Action onFinish = {}) override;

    // Badges
    void HandleNotifications();
    void HandleAchievementNotification();
    void HandleEpisodesNotification();
    /// Stops the given badge, or else the one on the button.
    void StopNotification(engine::Button* button, Notification* notification);

    // The current episode
    void UpdateEpisodeLabels();
    /// Makes it the episode of the level to play next.
    void RefreshCurrentEpisode();

    // The pad
    /// Frames the place of the next level for a pad: its button while the level bar offers it, else its marker. A
    /// selection that is still on the screen stays, but the bar, once open, takes it.
    void OfferStartToGamepad();

    Handle<engine::Object> ButtonsGroup() const { return _buttonsGroup; }
    Handle<engine::Button> ChaptersButton() const { return _chaptersButton; }
    Handle<Notification> ChapterNotification() const { return _chapterNotification; }
    Handle<engine::Button> DailyTasksButton() const { return _dailyTasksButton; }
    Handle<engine::Object> TutorialObjectsParent() const { return _tutorialObjectsParent; }
    Handle<LevelMenuEnvironment> GetCurrentEnviro() const;

private:
    void Start() override;
    void BindFreeToPlayButtons();
    void ShowButtons();
    void HandleCollectiblesNotification();
    void OnAchievementsClick();
    void OnCollectiblesClick();
    Routine OfferStartOnNextFrame();

    Handle<engine::Button> _chaptersButton, _backButton, _mainShopButton, _storyJournalButton;
    Handle<engine::Button> _chapterTitlePanelButton, _dailyTasksButton;
    engine::RoutineHandle _offerStart;
    /// Open the list of every level, for playing one again, and the pictures of the story scenes seen.
    Handle<engine::Button> _levelListButton, _scenePreviewButton;
    Handle<engine::Object> _buttonsGroup, _tutorialObjectsParent;
    Handle<Notification> _achievementsNotification, _collectiblesNotification, _chapterNotification;
};
