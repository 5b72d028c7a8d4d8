/*
 * Builds the strip of pages, decides which of them show, and tells the gamepad what it may select
 * on the page in the middle. Init() empties the strip and refills it in a fixed order: the
 * previous game, the chapters with their episodes, then placeholders. While pages are added, their
 * sibling indices are stored as page numbers, and the page-changed handler later uses these to
 * find the chapter for the header. Visibility is a separate step, worked out from the episode of
 * the player's current level. Page changes also set the arrows and rebuild the pad's selectables
 * from the strip's current page.
 */
#include "engine/animation/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/text.h"

#include "core/extensions.h"
#include "core/m.h"
#include "data/config/chapter_data.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "debug/debug_manager.h"
#include "frontend/chapters/chapter_panel.h"
#include "frontend/chapters/chapter_popup.h"
#include "frontend/chapters/episode_panel.h"
#include "frontend/chapters/episode_progress.h"
#include "frontend/chapters/previous_game_info_popup.h"
#include "frontend/chapters/previously_game_data.h"
#include "frontend/screen_helpers.h"
#include "frontend/scroll_snap/horizontal_scroll_snap.h"
#include "level/flow/level_manager.h"
#include "profile/player_profile.h"
#include "ui/input/input_manager.h"
#include "ui/input/player_controller.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/ui_manager.h"

namespace {

/// The opening chapter has no title page.
constexpr const char* kOpeningChapter = "season_0";

/// Whether no faded cover of the page, such as a lifted lock with its unlock button, holds the object.
bool IsUncovered(const engine::Object* object, const engine::Object* page) {
    // Climbs from the object towards the page and stops before the page itself, so a canvas group
    // on the page is not consulted. One group on the way that is fully transparent or lets
    // raycasts through is enough to rule the object out.
    for (; object && object != page; object = object->Parent()) {
        const auto group = object->GetComponent<engine::CanvasGroup>();
        if (group && (group->alpha <= 0 || !group->blocksRaycasts)) return false;
    }
    return true;
}

// Decides which levels count towards an episode's stars here: gameplay and tutorial levels do,
// other types add nothing to either the stars won or the maximum.
bool HasStars(const std::string& level) {
    const LevelType type = LevelManager::GetLevelType(level);
    return type == LevelType::Gameplay || type == LevelType::Tutorial;
}

}  // namespace

// Can run again and again: each run drops the old pages and the old subscription before it adds
// new ones. The order of the three Add calls is the order of the strip.
void ChapterPopup::Init() {
    Popup::Init();
    if (M::UI()->previousGameInfoPopup) M::UI()->previousGameInfoPopup->Init();
    ClearPanels();
    // The pages of the last visit were among the selectables collected.
    CollectSelectableObjectsFromChildren();
    // ClearPanels() has just removed the earlier subscription, so after a repeated Init() the
    // handler still runs once per page change.
    _horizontalScrollSnap->OnSelectionPageChangedEvent.Subscribe(this, &ChapterPopup::OnSelectionPageChangedEvent);

    const auto episodes = frontend::EpisodesInOrder();
    // The first episode has no predecessor whose crowns could open it, so its unlock counts as
    // already shown. InitEpisodePanel() relies on this when it decides whether the second episode
    // shows its crown progress.
    if (!episodes.empty()) M::PP()->AddAnimationUnlockPlayed(episodes.front()->Id());
    AddPreviousGamePage();
    for (const auto& chapter : M::CFG()->mainConfig->Chapters()) AddChapterPages(*chapter);
    AddPlaceholderPages();
    // Sets the arrows and the pad for the new strip. It has to come after the pages are added,
    // because the later arrow depends on the page count.
    OnSelectionPageChangedEvent(0);
    if (!isOpen) ToggleEpisodeAnimators(false);
}

// Unsubscribes before the strip is emptied, so a page change raised during the removal cannot
// reach the handler while the page maps still describe the old pages.
void ChapterPopup::ClearPanels() {
    _horizontalScrollSnap->OnSelectionPageChangedEvent.UnsubscribeAll(this);
    for (const Handle<engine::Object>& page : _horizontalScrollSnap->RemoveAllChildren()) {
        page->SetActive(false);
        engine::Destroy(page);
    }
    _chapterPages.clear();
    _episodePages.clear();
    _episodePanels.clear();
    _chapterPanels.clear();
    dummyPanels.clear();
    // This handle names the same panel as the last entry of dummyPanels, so the two must be reset
    // together.
    externalDummyChapterPanel = nullptr;
}

// Copies the template into the scroll content and then registers the copy with the snap. Once this
// returns, the page has its place among its siblings, which AddChapterPages() reads as the page
// number.
template <class Panel>
Handle<Panel> ChapterPopup::AddPage(const Handle<Panel>& original) {
    const Handle<Panel> panel = engine::Instantiate(original, _scrollArea->content->GetObject());
    _horizontalScrollSnap->AddChild(panel->GetObject());
    return panel;
}

void ChapterPopup::AddPreviousGamePage() {
    const Handle<EpisodePanel> panel = AddPage(_episodePanelTemplate);
    panel->GetObject()->SetName("PreviouslyOnGame");
    const std::shared_ptr<PreviouslyGameData> game = M::CFG()->mainConfig->PreviouslyOnGame();
    // Without one, the page keeps its place in the strip but is not seen.
    if (!game) return Extensions::Hide(frontend::GroupOf(panel->GetObject()));
    // No id is set, as this page belongs to no episode. Being unlocked gets its click action
    // wired, while isNormalEpisode = false keeps the lock, the progress bar and the scene preview
    // off. The panel is not put in _episodePanels, so FindPanel() and ToggleEpisodeAnimators()
    // pass it by.
    panel->Init({.displayName = "ui_chapter_previously",
                 .unlocked = true,
                 .sprite = game->Icon(),
                 .onClickCallback = {this, [this, game] { OnPreviousGameClick(*game); }},
                 .isNormalEpisode = false,
                 .disableAnimatorsOnInit = true});
}

// Page numbers come from sibling indices. If the previous game is page 0 and the opening chapter
// has two episodes, those are pages 1 and 2; the next chapter's title is page 3 and its first
// episode page 4. Both title and episode pages map to the chapter, so the header is right on
// either.
void ChapterPopup::AddChapterPages(const ChapterData& chapter) {
    Handle<ChapterPanel> titlePage;
    if (chapter.Id() != kOpeningChapter) {
        titlePage = _chapterPanels.emplace_back(AddPage(_chapterPanelTemplate));
        InitChapterPanel(titlePage, chapter);
        _chapterPages[titlePage->GetObject()->SiblingIndex()] = chapter.Id();
    }
    for (const std::shared_ptr<EpisodeData>& episode : chapter.Episodes()) {
        const Handle<EpisodePanel> panel = AddPage(_episodePanelTemplate);
        InitEpisodePanel(panel, episode);
        const int page = panel->GetObject()->SiblingIndex();
        _chapterPages[page] = chapter.Id();
        _episodePages[episode->Id()] = page;
        _episodePanels.push_back(panel);
        // The title page keeps its own list of episodes, from which ShowProperNumberOfEpisodes()
        // decides whether the title is shown.
        if (titlePage) titlePage->EpisodePanels.push_back(panel);
    }
}

void ChapterPopup::AddPlaceholderPages() {
    const std::shared_ptr<EpisodeData> placeholder = M::CFG()->mainConfig->DummyEpisodeData();
    if (!placeholder) {
        return DebugManager::LogError(
            "Can't create dummy Episode Panels - Dummy Episode Data is unassigned in main config.");
    }
    EpisodePanel::Setup setup = EpisodePanel::Setup::For(*placeholder);
    // Set whatever the config entry says: EpisodePanel::Init() then gives the page the coming-soon
    // lock skin and returns before it wires any crown buttons.
    setup.comingSoon = true;
    for (int i = 0; i < lockedEpisodesToShow; ++i)
        dummyPanels.emplace_back(AddPage(_episodePanelTemplate))->Init(setup);
    // With lockedEpisodesToShow at 0 there is no placeholder, and back() below must not be called
    // on an empty vector.
    if (dummyPanels.empty()) return;

    externalDummyChapterPanel = dummyPanels.back();
    Extensions::Hide(frontend::GroupOf(externalDummyChapterPanel->GetObject()));
    externalDummyChapterPanel->SetActive(false);
}

// A chapter counts as reached when its number is not above that of the last unlocked one: with
// chapter 3 unlocked, 3 is reached and 4 is not. An unreached chapter keeps its name but gets the
// coming-soon subtitle and the default locked picture.
void ChapterPopup::InitChapterPanel(ChapterPanel* panel, const ChapterData& chapter) {
    const bool reached = PlayerProfile::GetChapterNumberFromName(chapter.Id()) <=
                         PlayerProfile::GetChapterNumberFromName(M::PP()->GetLastUnlockedChapter());
    panel->Init(chapter.Id(), chapter.DisplayName(), reached ? chapter.Subtitle() : "ui_chapter_coming_soon_subtitle",
                reached ? chapter.Icon() : M::CFG()->mainConfig->DefaultLockedChapterSprite(), reached);
}

// Fills the page from the player's profile, then adds the crown progress if this episode is the
// next to be opened. The crowns must come after panel->Init(), which hides the crown panel and
// puts the locked button back.
void ChapterPopup::InitEpisodePanel(EpisodePanel* panel, const std::shared_ptr<EpisodeData>& episode) {
    PlayerProfile& profile = *M::PP();
    const std::string& id = episode->Id();
    panel->GetObject()->SetName(episode->DisplayName());
    EpisodePanel::Setup setup = EpisodePanel::Setup::For(*episode);
    setup.stars = frontend::CountEpisodeStars(id, HasStars);
    setup.unlocked = profile.isEpisodeUnlocked(id);
    setup.onClickCallback = {this, [this, episode] { OnEpisodeClick(episode); }};
    // The id is captured by copy, because the local reference ends with this method while the
    // action runs on a later click.
    setup.onUnlockAction = {this, [this, id] { OnEpisodeUnlocked(id); }};
    setup.disableAnimatorsOnInit = true;
    panel->Init(setup);

    const std::shared_ptr<EpisodeData> previous = PlayerProfile::GetPreviousEpisodeData(id);
    if (!previous) return;
    const auto& unlockShown = profile.GetEpisodeAnimationUnlockPlayed();
    // An unlocked episode still waits if its unlock has not been shown; a locked one waits only if
    // the episode before it is unlocked. With episodes 1 and 2 unlocked and shown, 3 waits for
    // crowns and 4 does not.
    const bool awaitsCrowns = setup.unlocked ? !unlockShown.contains(id) : profile.isEpisodeUnlocked(previous->Id());
    if (!awaitsCrowns) return;
    // The progress becomes visible only once the previous episode's own unlock has been shown. The
    // numbers below are set in either case, ready for when the panel is shown later.
    if (unlockShown.contains(previous->Id())) panel->ToggleCrownProgress(true);
    // The crowns that open an episode are those won in the one before it.
    const frontend::Tally crowns = GetCrownsStatsForEpisode(previous->Id());
    panel->SetCrownProgressPanel(crowns.current, crowns.max);
}

// With the current episode at index 4 and lockedEpisodesToShow at 3, episodes 0 to 7 are active.
// Those up to 4 get their lock icon and lock animator switched on; 5 to 7 lose them along with the
// crown progress, and only 5 carries the coming-soon label.
void ChapterPopup::ShowProperNumberOfEpisodes() {
    const std::string reachedEpisode = PlayerProfile::GetEpisodeIdFromLevelName(M::PP()->GetCurrentSingleplayerLevel());
    const int reached = engine::IndexOf(_episodePanels, FindPanel(reachedEpisode));
    const int lastShown = reached + lockedEpisodesToShow;
    for (int i = 0; i < engine::Count(_episodePanels); ++i) {
        EpisodePanel& panel = *_episodePanels[i];
        panel.SetActive(i <= lastShown);
        panel.ToggleLockIcon(i <= reached);
        if (i <= reached) continue;
        panel.HideCrownProgress();
        panel.ToggleComingSoonLabel(i == reached + 1);
    }
    int index = std::max(engine::Count(_episodePanels) - 1, 0);
    for (const Handle<EpisodePanel>& placeholder : dummyPanels) placeholder->SetActive(index++ <= lastShown);
    // Has to follow the episode loop, whose active flags it reads. A title page goes when none of
    // its episodes is active, and also when it has no episodes.
    for (const Handle<ChapterPanel>& titlePage : _chapterPanels) {
        titlePage->SetActive(std::ranges::any_of(
            titlePage->EpisodePanels, [](const EpisodePanel* panel) { return panel->GetObject()->IsActiveSelf(); }));
    }
    // Counted last, after the active state of the other pages is settled.
    if (_horizontalScrollSnap->GetActiveChildCount() % 2 == 0) frontend::SetShown(externalDummyChapterPanel, true);
}

// Returns null when no episode page has this id; title pages and placeholders are not searched.
Handle<EpisodePanel> ChapterPopup::FindPanel(const std::string& episodeId) const {
    const auto found =
        std::ranges::find(_episodePanels, episodeId, [](const EpisodePanel* panel) { return panel->GetId(); });
    return found == _episodePanels.end() ? nullptr : *found;
}

void ChapterPopup::ToggleEpisodeAnimators(bool show) {
    for (const Handle<EpisodePanel>& panel : _episodePanels) panel->ToggleAnimators(show);
}

void ChapterPopup::RefreshRewardForEpisodePanels(const std::string& episodeId) {
    for (const Handle<EpisodePanel>& panel : _episodePanels) panel->RefreshReward(episodeId);
}

bool ChapterPopup::IsNotificationOnAnyEpisode() const {
    return std::ranges::any_of(_episodePanels, [](const EpisodePanel* panel) { return panel->IsNotificationActive(); });
}

// A page without a chapter, such as the previous game's, leaves the header text as it was. With
// ten pages, the earlier arrow is shut on page 0 and the later one on page 9.
void ChapterPopup::OnSelectionPageChangedEvent(int page) {
    const auto found = _chapterPages.find(page);
    const auto chapter = found == _chapterPages.end() ? nullptr : PlayerProfile::GetChapterData(found->second);
    if (chapter) frontend::ShowTranslation(_chapterText, chapter->DisplayName());
    // An arrow that has no page beyond it is shut.
    if (_earlierButton) _earlierButton->SetInteractable(page > 0);
    if (_laterButton) _laterButton->SetInteractable(page < _horizontalScrollSnap->PageCount() - 1);
    OfferPageToGamepad();
}

// Only the page in the middle is the pad's. A push sideways that finds nothing more on it turns the strip, by its
// arrows, and the pad goes along to the page that comes to the middle.
void ChapterPopup::OfferPageToGamepad() {
    RefreshView();
    const auto& pages = _horizontalScrollSnap->ChildObjects;
    const int current = _horizontalScrollSnap->CurrentPage();
    const Handle<engine::Object> shown = current >= 0 && current < engine::Count(pages) ? pages[current] : nullptr;
    const engine::Object* strip = _scrollArea->content->GetObject();
    // Each selectable of the strip, inactive ones included, is first taken out and then put back
    // only if it belongs to the shown page and is not covered. Repeated calls therefore neither
    // pile up slots nor leave those of a page that has moved away.
    for (const Handle<SelectableObject>& each :
         strip->GetComponentsInChildren<SelectableObject>(engine::Inactive::Include)) {
        RemoveSlotFromView(each);
        if (shown && each->GetObject()->IsWithin(shown) && IsUncovered(each->GetObject(), shown)) AddSlotToView(each);
    }
    // Chosen after the slots are rebuilt, since PadStartOn() accepts only selectables that are in
    // the view.
    const Handle<SelectableObject> start = PadStartOn(shown);
    // The card beneath a lock is the lock's: the pad would pass from one to the other and back where they lie.
    const Handle<EpisodePanel> panel = shown ? shown->GetComponent<EpisodePanel>() : nullptr;
    const auto card = panel ? panel->ChapterButton()->GetComponent<SelectableObject>() : nullptr;
    if (card && start && start != card) RemoveSlotFromView(card);
    // A page with nothing to choose on it starts the pad on the way out, unless a window in front hides that: then on
    // whatever else the chapters still offer, or nowhere.
    const auto wayOut = _retrunBtn ? _retrunBtn->GetComponent<SelectableObject>() : nullptr;
    StartSlot = start                                                              ? start
                : wayOut && HasSelectableObject(wayOut) && wayOut->CanBeSelected() ? wayOut
                                                                                   : GetDefaultSelectableObject();
    // The slots and the start are prepared regardless; the selection itself moves only while a
    // controller is in use and this popup is the current view.
    if (!PlayerController::IfUseController() || M::IN()->CurrentView() != this) return;
    const auto& controllers = M::IN()->GetAllControllers();
    if (controllers.empty()) return;
    // The pad goes along with the pages: it stays only on what the page on show still offers, or on the way out
    // while that page offers nothing.
    const Handle<SelectableObject> selected = controllers.front()->CurSelectedObject();
    // If the page has a start, the selection must lie on that page to stay, so one left on the
    // page before is moved to StartSlot. If the page has none, a selection elsewhere in the view
    // may remain.
    const bool stays = selected && HasSelectableObject(selected) && selected->CanBeSelected() &&
                       (!start || selected->GetObject()->IsWithin(shown));
    if (stays) return;
    if (StartSlot) {
        M::IN()->SetSelectableObject(0, StartSlot);
    } else {
        M::IN()->DeselectSelectedObject(0);
    }
}

// Returns null for no page, for a page that is not an episode panel, such as a chapter title, and
// when none of the three buttons can be selected in this view.
Handle<SelectableObject> ChapterPopup::PadStartOn(const engine::Object* page) const {
    const Handle<EpisodePanel> panel = page ? page->GetComponent<EpisodePanel>() : nullptr;
    if (!panel) return nullptr;
    // While the lock covers the card, its unlock button, when the crowns are enough for it, or else the lock itself.
    for (const Handle<engine::Button>& button :
         {panel->UnlockButton(), panel->LockedButton(), panel->ChapterButton()}) {
        const auto selectable = button ? button->GetComponent<SelectableObject>() : nullptr;
        if (selectable && HasSelectableObject(selectable) && selectable->CanBeSelected()) return selectable;
    }
    return nullptr;
}
