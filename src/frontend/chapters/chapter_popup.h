#pragma once

#include "frontend/chapters/episode_progress.h"
#include "ui/popups/popup.h"

namespace engine {
class Button;
class ScrollRect;
}  // namespace engine

class ChapterData;
class ChapterPanel;
class EpisodePanel;
class HorizontalScrollSnap;
class PreviouslyGameData;
class SelectableObject;

/// The strip of chapters and episodes, in which the player chooses an episode and unlocks the next with crowns.
class ChapterPopup : public Popup {
public:
    /// How many pages show beyond the episode of the current level.
    int lockedEpisodesToShow = 3;
    bool isCollectingRewardForCrowns = false;

    void Describe(engine::Fields& fields) override;

    // Pages (chapter_popup_pages.cpp)
    /// Builds them all anew.
    void Init() override;
    void ClearPanels();
    const std::vector<Handle<EpisodePanel>>& EpisodePanels() const { return _episodePanels; }
    Handle<EpisodePanel> FindPanel(const std::string& episodeId) const;
    Handle<::HorizontalScrollSnap> HorizontalScrollSnap() const { return _horizontalScrollSnap; }
    void RefreshRewardForEpisodePanels(const std::string& episodeId);
    bool IsNotificationOnAnyEpisode() const;
    void OnSelectionPageChangedEvent(int page);

    // Opening and closing
    void Open() override;
    void OnOpenAnimationFinish() override;
    void OnPopupShow() override;
    void OnPopupClosed() override;
    void OnClose() override;

    // Where it opens. A tutorial's wish wins over an episode that waits to be unlocked, and that over the other wish.
    void SetEpisodeToMaximizeFor(std::string episodeId) { _episodeIDToMaximizeFor = std::move(episodeId); }
    void SetEpisodeToMaximizeForFromTutorials(std::string episodeId) {
        _episodeIDFromTutorialsToMaximizeFor = std::move(episodeId);
    }
    Routine FocusOnEpisode();
    Routine FocusOnEpisodeByName(std::string episodeId, Action callback);
    void ActivateNextEpisode();
    void ReturnToLastEpisode();

    // Choosing and unlocking
    void OnEpisodeClick(const std::shared_ptr<EpisodeData>& episodeData);
    void OnEpisodeChanged(std::string episodeId);
    void OnEpisodeUnlocked(const std::string& episodeId);
    void OnPreviousGameClick(const PreviouslyGameData& game);
    static frontend::Tally GetCrownsStatsForEpisode(const std::string& episodeId);

    /// The pad walks the page on show: its selectables are the view's, and it starts on its card.
    void OfferPageToGamepad();

    /// The first with an unlocked level that has not been unlocked here; empty when there is none.
    static std::string TryGetEpisodeIdToUnlock();

private:
    template <class Panel>
    Handle<Panel> AddPage(const Handle<Panel>& original);
    void AddPreviousGamePage();
    void AddChapterPages(const ChapterData& chapter);
    void AddPlaceholderPages();
    void InitChapterPanel(ChapterPanel* panel, const ChapterData& chapter);
    void InitEpisodePanel(EpisodePanel* panel, const std::shared_ptr<EpisodeData>& episode);
    void ShowProperNumberOfEpisodes();
    void ToggleEpisodeAnimators(bool show);
    Handle<EpisodePanel> PanelAfter(const EpisodePanel* panel) const;
    void GoToEpisode(const std::string& episodeId);
    Handle<SelectableObject> PadStartOn(const engine::Object* page) const;

    void Set();
    Routine SettleAfterReward(Handle<EpisodePanel> toShrink);
    Routine GiveCrownReward(std::string episodeId);
    Routine ShowCompletedBanner();
    Routine ShowReward(std::vector<std::string> content);
    Routine DownloadAndChange(std::string episodeId);

    Handle<EpisodePanel> _episodePanelTemplate;
    Handle<ChapterPanel> _chapterPanelTemplate;
    Handle<engine::ScrollRect> _scrollArea;
    Handle<engine::Text> _chapterText;
    Handle<engine::Object> _headerObject, _episodeCompletedPanel;
    Handle<::HorizontalScrollSnap> _horizontalScrollSnap;
    Handle<engine::Button> _earlierButton, _laterButton;

    std::map<int, std::string> _chapterPages;
    std::map<std::string, int> _episodePages;
    std::vector<Handle<EpisodePanel>> _episodePanels;
    std::vector<Handle<ChapterPanel>> _chapterPanels;
    std::vector<Handle<EpisodePanel>> dummyPanels;
    /// The last placeholder: it cannot be seen, and only makes the number of pages odd.
    Handle<EpisodePanel> externalDummyChapterPanel;

    std::string currentEpisodeOnChange;
    std::string _episodeIDToMaximizeFor, _episodeIDFromTutorialsToMaximizeFor;
    Action OnNextOpenAnimationFinish;
};
