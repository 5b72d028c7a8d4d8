/*
 * Fills the panel for one location and handles the claim of its episode reward. Init sets the
 * name, picture, bar and reward state anew, and stores the location name that RefreshReward and
 * OpenChapters use later. ShowReward picks one of three states: locked, ready to claim, or
 * claimed. A press on a ready button goes through OnRewardClickAnimation, waits for the press
 * animation, and ends in OnRewardClick, which claims and swaps the button for the completed label.
 */
#include "frontend/level_bar/location_info_panel.h"

#include "engine/animation/animator.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/m.h"
#include "frontend/chapters/chapter_popup.h"
#include "frontend/chapters/episode_panel.h"
#include "frontend/chapters/episode_progress.h"
#include "frontend/menus/map_menu.h"
#include "frontend/screen_helpers.h"
#include "profile/player_profile.h"
#include "ui/ui_manager.h"

void LocationInfoPanel::Describe(engine::Fields& fields) {
    fields("locationNameLabel", _locationNameLabel);
    fields("locationNamePremiumLabel", _locationNamePremiumLabel);
    fields("mysteryLocationNameLabel", _mysteryLocationNameLabel);
    fields("locationImage", _locationImage);
    fields("progressFill", _progressFill);
    fields("progressText", _progressText);
    fields("progressPanel", _progressPanel);
    fields("rewardButton", _rewardButton);
    fields("completedLabel", _completedLabel);
    fields("lockedLocationObjects", _lockedLocationObjects, engine::optional);
    fields("chaptersButton", _chaptersButton, engine::optional);
}

void LocationInfoPanel::Init(int locationNumber, const std::string& locationName, const std::string& episodeName,
                             const Asset<engine::Sprite>& sprite, int curStars, int maxStars, bool mlLocation,
                             bool locationUnlocked) {
    currentLocationNumber = locationNumber;
    currentLocationName = locationName;
    frontend::SetClickAction(_chaptersButton, this, &LocationInfoPanel::OpenChapters);
    _locationImage->sprite = sprite;
    // Without a sprite the image is switched off, so no picture of an earlier location stays on
    // show.
    _locationImage->SetEnabled(sprite != nullptr);
    ShowName(locationName, mlLocation);

    // The group follows the game mode and the kind of location, while the object's active state
    // follows the lock. Both must allow it for the progress to be seen.
    frontend::SetGroupShown(_progressPanel, C::IF_ENABLE_FREE_TO_PLAY && !mlLocation);
    _progressPanel->SetActive(locationUnlocked);
    _progressText->SetText(frontend::FormatProgress(curStars, maxStars));
    SetBar(frontend::ProgressFraction(curStars, maxStars));
    ShowReward(episodeName, !mlLocation && frontend::Tally{curStars, maxStars}.IsComplete());

    // This has to come after ShowReward, which turns the label on for a claimed reward; a locked
    // location must not show it.
    if (!locationUnlocked) _completedLabel->SetActive(false);
    frontend::SetShown(_lockedLocationObjects, !locationUnlocked);
}

void LocationInfoPanel::ShowName(const std::string& locationName, bool mlLocation) {
    // All three labels receive the text, but the conditions below exclude one another, so exactly
    // one is enabled.
    const auto show = [&](engine::Text* label, bool shown) {
        frontend::ShowTranslation(label, locationName);
        label->SetEnabled(shown);
    };
    show(_locationNameLabel, !mlLocation && C::IF_ENABLE_FREE_TO_PLAY);
    show(_locationNamePremiumLabel, !mlLocation && !C::IF_ENABLE_FREE_TO_PLAY);
    show(_mysteryLocationNameLabel, mlLocation);
}

void LocationInfoPanel::ShowReward(const std::string& episodeName, bool earned) {
    // Init may run again for another episode. Dropping the old handler keeps a button now shown as
    // locked from claiming the earlier reward.
    _rewardButton->onClick.UnsubscribeAll(this);
    const bool claimed = earned && M::PP()->IsEpisodeAlreadyRewarded(episodeName);
    ShowCompleted(claimed);
    if (claimed) return;

    if (const auto animator = _rewardButton->GetComponent<engine::Animator>()) {
        // The opposite trigger is cleared first, so that a request left from an earlier call does
        // not compete with the new one.
        animator->ResetTrigger(earned ? "lock" : "unlock");
        animator->SetTrigger(earned ? "unlock" : "lock");
    }
    if (earned)
        frontend::SetClickAction(_rewardButton, this, [this, episodeName] { OnRewardClickAnimation(episodeName); });
}

void LocationInfoPanel::ShowCompleted(bool completed) {
    _rewardButton->SetActive(!completed);
    _progressFill->SetActive(!completed);
    _completedLabel->SetActive(completed);
}

void LocationInfoPanel::OpenChapters() {
    const Handle<UIManager> ui = M::UI();
    ui->chapterPopup->SetEpisodeToMaximizeFor(M::PP()->GetEarliestUnfinishedEpisodeOnLocation(currentLocationName));
    ui->chapterPopup->Open();
    ui->mapMenu->StopNotification(ui->mapMenu->ChaptersButton(), ui->mapMenu->ChapterNotification());
}

void LocationInfoPanel::RefreshReward(const std::string& episodeId, const std::string& locationName) {
    // The panel may be showing another location by now, so both the name and the profile must
    // agree. This only turns the completed look on, never off.
    if (locationName == currentLocationName && M::PP()->IsEpisodeAlreadyRewarded(episodeId)) ShowCompleted(true);
}

void LocationInfoPanel::OnRewardClickAnimation(const std::string& episodeName) {
    // Unsubscribing before the wait keeps a second press during the animation from queuing a
    // second claim.
    _rewardButton->onClick.UnsubscribeAll(this);
    CallAfter(frontend::PressRewardButton(_rewardButton), [this, episodeName] { OnRewardClick(episodeName); });
}

void LocationInfoPanel::OnRewardClick(const std::string& episodeName) {
    // An empty name claims nothing and leaves the look as it is.
    if (episodeName.empty()) return;
    _rewardButton->onClick.UnsubscribeAll(this);
    frontend::ClaimEpisodeReward(episodeName, true);
    // The claim comes first, so that the chapter popup's panels refresh from a profile that
    // already holds it.
    M::UI()->chapterPopup->RefreshRewardForEpisodePanels(episodeName);
    ShowCompleted(true);
}

void LocationInfoPanel::ShowProgressPanel() { frontend::SetGroupShown(_progressPanel, true); }

void LocationInfoPanel::HideProgressPanel() { frontend::SetGroupShown(_progressPanel, false); }

void LocationInfoPanel::SetBar(float progress) { _progressFill->SetValue(progress); }
