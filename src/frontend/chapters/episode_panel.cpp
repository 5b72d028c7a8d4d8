/*
 * Runs a single episode page: it fills in the picture, title, location, stars and lock, and
 * answers clicks on the reward, the lock and the unlock button. Init() stores the given state and
 * sets up the display from it; later calls change single parts, such as the crown progress or the
 * reward. The chapter popup supplies the data and the click actions, while a panel placed by a
 * scene fills itself when enabled. Which unlocks were shown and which rewards were claimed is kept
 * in the player profile, so those checks ask the profile rather than the panel.
 */
#include "frontend/chapters/episode_panel.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "data/config/chapter_data.h"
#include "debug/debug_manager.h"
#include "frontend/chapters/chapter_popup.h"
#include "frontend/chapters/episode_progress.h"
#include "frontend/level_bar/navbar_popup.h"
#include "frontend/map/location_marker.h"
#include "frontend/map/map_manager.h"
#include "frontend/screen_helpers.h"
#include "goals/journal/story_journal_popup.h"
#include "level/flow/level_manager.h"
#include "profile/player_profile.h"
#include "ui/overlays/notices.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"

using frontend::SetClickAction;
using frontend::SetShown;

namespace {

// A factor on the page's own start scale, whereas bigScale is used as the final scale itself.
constexpr float kSelectedScale = 1.1f;

bool WasUnlockShown(const std::string& episode) { return M::PP()->GetEpisodeAnimationUnlockPlayed().contains(episode); }

// Accepts a null animator, so callers can pass optional ones, or a lock that has none, without a
// check of their own.
void Fire(engine::Animator* animator, const std::string& trigger) {
    if (animator) animator->SetTrigger(trigger);
}

void Enable(engine::Animator* animator, bool enabled) {
    if (animator) animator->SetEnabled(enabled);
}

}  // namespace

// Copies only what the config knows. The stars, the unlocked state and the actions keep their
// defaults, so a caller that wants an open page has to set them afterwards.
EpisodePanel::Setup EpisodePanel::Setup::For(const EpisodeData& episode) {
    return {.id = episode.Id(),
            .displayName = episode.DisplayName(),
            .comingSoon = episode.ComingSoon(),
            .sprite = episode.Icon()};
}

// Fields marked optional may be unset and are tested before use. The others, such as the lock and
// the buttons, are used without a test, so a layout has to supply them.
void EpisodePanel::Describe(engine::Fields& fields) {
    fields("main", _main);
    fields("title", _title);
    fields("titleContainer", _titleContainer, engine::optional);
    fields("locationNameLabel", _locationNameLabel, engine::optional);
    fields("locationImage", _locationImage, engine::optional);
    fields("progressBar", _progressBar);
    fields("progressBarContainer", _progressBarContainer);
    fields("progressBarText", _progressBarText);
    fields("complete", _complete);
    fields("coomingSoonLabel", _coomingSoonLabel);
    fields("lock", _lock);
    fields("iconLock", _iconLock, engine::optional);
    fields("chapterButton", _chapterButton);
    fields("rewardButton", _rewardButton);
    fields("scenePreviewButton", _scenePreviewButton, engine::optional);
    fields("crownRibbon", _crownRibbon, engine::optional);
    fields("crownProgressPanel", _crownProgressPanel, engine::optional);
    fields("sideProgressCountText", _sideProgressCountText);
    fields("lockedButton", _lockedButton);
    fields("unlockButton", _unlockButton);
    fields("crownAnimator", _crownAnimator, engine::optional);
    fields("crownProgressAnimator", _crownProgressAnimator, engine::optional);
    fields("initOnActivate", _initOnActivate);
    fields("episodeIdOnActivate", _episodeIdOnActivate);
    fields("unlockedOnActivate", _unlockedOnActivate);
    fields("overTime", overTime);
    fields("bigScale", bigScale);
    // Bound by its text name, so the string has to stay as it is even if the method is renamed, or
    // whatever calls it by that name no longer finds it.
    fields.Method("OnUnlock", this, &EpisodePanel::OnUnlock);
}

// Init() returns the page to this scale through Deselect(), so it has to be recorded before the
// first Init().
void EpisodePanel::OnCreate() { _startScale = GetObject()->LocalScale(); }

// Only a panel with initOnActivate set fills itself here, and it does so each time it is enabled.
// An id that yields no episode leaves it as it is.
void EpisodePanel::OnEnable() {
    // The interface is created before the tables are there.
    if (!_initOnActivate || !M::IsPPInitialized()) return;
    const std::shared_ptr<EpisodeData> episode = PlayerProfile::GetEpisodeData(_episodeIdOnActivate);
    if (!episode) return;
    // Set before Init(), because ShowUnlocked() reads it when it chooses which tally to display.
    animatedPicture = true;
    Setup setup = Setup::For(*episode);
    // Only gameplay levels count here, while the chapter popup counts tutorial levels as well.
    setup.stars = frontend::CountEpisodeStars(
        setup.id, [](const std::string& level) { return LevelManager::GetLevelType(level) == LevelType::Gameplay; });
    setup.unlocked = _unlockedOnActivate;
    Init(setup);
    // Follows Init(), which activates the lock object that carries this animator.
    if (_unlockedOnActivate) Fire(LockAnimator(), "alreadyUnlocked");
}

Handle<engine::Animator> EpisodePanel::LockAnimator() const { return _lock->GetComponent<engine::Animator>(); }

// May be called again on the same panel. The state is stored first because the calls below read
// the fields, not only the setup: ShowLocation() needs _id, the reward check needs _stars, and
// isFirstComingSoon() looks at _comingSoon.
void EpisodePanel::Init(const Setup& setup) {
    Deselect();
    _id = setup.id;
    _stars = setup.stars;
    _isUnlocked = setup.unlocked;
    _comingSoon = setup.comingSoon;
    frontend::ShowTranslation(_title, setup.displayName);
    _main->sprite = setup.sprite;
    _main->SetEnabled(setup.sprite != nullptr);
    ShowLocation();
    ToggleComingSoonLabel(_comingSoon && isFirstComingSoon());
    ToggleCrownProgress(false);

    // Coming soon outweighs unlocked: an episode with both flags is shown locked, without progress
    // bar, preview or ribbon.
    const bool playable = _isUnlocked && !_comingSoon;
    _progressBarContainer->SetActive(playable && setup.isNormalEpisode);
    SetShown(_scenePreviewButton, playable && setup.isNormalEpisode);
    SetShown(_crownRibbon, playable && _stars.IsComplete());
    // Cleared before ShowUnlocked(), which turns it on again if the reward has been claimed.
    _complete->SetActive(false);
    // The lock object stays active on an unlocked episode too, since its animator is what opens
    // it, through "unlock" or "alreadyUnlocked".
    _lock->SetActive(setup.isNormalEpisode);
    if (playable) {
        ShowUnlocked(setup);
    } else {
        ShowLockSkin(_comingSoon);
    }
    // A coming-soon page ends here, so disableAnimatorsOnInit has no effect on it and its crown
    // buttons are not wired.
    if (_comingSoon) return;
    if (setup.disableAnimatorsOnInit) ToggleAnimators(false);
    if (_crownProgressPanel) InitCrownPanel(setup.onUnlockAction);
}

// An empty id gives an empty location name. When there is no map manager, no marker or no preview
// sprite, the image keeps the sprite it had, and it is switched off only if it has none.
void EpisodePanel::ShowLocation() {
    const std::string location = _id.empty() ? "" : PlayerProfile::GetLocationNameByEpisodeID(_id);
    if (_locationNameLabel) frontend::ShowTranslation(_locationNameLabel, location);
    if (!_locationImage) return;
    const LocationMarker* marker =
        M::UI()->mapManager ? M::UI()->mapManager->GetLocationMarkerByLocationName(location) : nullptr;
    if (marker && marker->locationPreviewSprite) _locationImage->sprite = marker->locationPreviewSprite;
    _locationImage->SetEnabled(_locationImage->sprite != nullptr);
}

void EpisodePanel::ShowUnlocked(const Setup& setup) {
    // A panel that filled itself in OnEnable() displays the tally of "episode_0" with every level
    // counted. Its own _stars still decide the ribbon and the reward.
    const frontend::Tally shown =
        animatedPicture ? frontend::CountEpisodeStars("episode_0", [](const std::string&) { return true; }) : _stars;
    UpdateProgressBar(frontend::ProgressFraction(shown.current, shown.max));
    _progressBarText->SetText(frontend::FormatProgress(shown.current, shown.max));
    ShowCompleted(setup.isNormalEpisode && M::PP()->IsEpisodeAlreadyRewarded(_id));
    // The reward button gets its action only while a reward is due, that is, when the stars are
    // complete and the profile has no claim for this episode yet.
    if (IsRewardDue()) {
        frontend::FireTrigger(_rewardButton, "unlock");
        SetClickAction(_rewardButton, this, &EpisodePanel::OnRewardClickAnimation);
    }
    SetClickAction(_chapterButton, this, setup.onClickCallback);
    // Reads _id at the moment of the click, so it follows a later Init().
    SetClickAction(_scenePreviewButton, this, [this] { M::UI()->storyJournalPopup->Open(_id); });
}

// Changes the lock's background between the coming-soon and the locked skin. A lock without a "Bg"
// child, or one whose "Bg" has no skinable image, is left alone. The type is set before
// UIGameSkin() so that the call works with the new one.
void EpisodePanel::ShowLockSkin(bool comingSoon) {
    const Handle<engine::Object> background = _lock->FindDescendant("Bg");
    const auto image = background ? background->GetComponent<Root::SkinableImage>() : nullptr;
    if (!image) return;
    image->imageSkinType =
        comingSoon ? Root::ImageSkinType::F2PComingSoonEpisode : Root::ImageSkinType::F2PLockedEpisode;
    image->UIGameSkin();
}

// Starts from the locked state, with the unlock button hidden until SetCrownProgressPanel() finds
// enough crowns.
void EpisodePanel::InitCrownPanel(Action onUnlockAction) {
    _lockedButton->SetActive(true);
    SetClickAction(_lockedButton, this, &EpisodePanel::OnLockedEpisodeClick);
    _unlockButton->SetActive(false);
    SetClickAction(_unlockButton, this, [this, onUnlockAction] {
        // Removed before the action runs, so a second press does not unlock twice. The button
        // works again only after another Init().
        _unlockButton->onClick.UnsubscribeAll(this);
        onUnlockAction();
    });
}

// Compares identity, not ids, against the first coming-soon panel in the popup's list.
// Placeholders are not in that list, and with no such panel the answer is false.
bool EpisodePanel::isFirstComingSoon() const {
    const auto& panels = M::UI()->chapterPopup->EpisodePanels();
    const auto first = std::ranges::find_if(panels, [](const EpisodePanel* panel) { return panel->_comingSoon; });
    return first != panels.end() && *first == this;
}

void EpisodePanel::Select() { GetObject()->SetLocalScale(_startScale * kSelectedScale); }

void EpisodePanel::Deselect() { GetObject()->SetLocalScale(_startScale); }

// Only the x of the start scale is passed on and then applied to both axes, so a page with unequal
// x and y would lose its proportions.
void EpisodePanel::AnimateSelect() { AnimateScale(_startScale.x, bigScale, {}); }

void EpisodePanel::AnimateDeselect(Action callback) { AnimateScale(bigScale, _startScale.x, std::move(callback)); }

void EpisodePanel::AnimateScale(float from, float to, Action callback) {
    // Stops a running scale change first, so that growing and shrinking do not both write the
    // scale. The new one begins at the given value, not at the scale reached so far.
    engine::Tween::Stop(GetObject(), engine::Tween::Kind::Value);
    engine::Tween::Value(this, from, to, overTime, [this](float scale) { GetObject()->SetLocalScale(Vec2(scale)); })
        .InRealTime()
        .OnComplete(std::move(callback));
}

// Plays once per profile: the id is recorded straight after the trigger, and later calls return at
// the first line. The notification on the title starts with it.
void EpisodePanel::Unlock() {
    if (WasUnlockShown(_id)) return;
    Fire(LockAnimator(), "unlock");
    M::PP()->AddAnimationUnlockPlayed(_id);
    HandleEpisodeNotification(true);
}

void EpisodePanel::OnUnlock() { DebugManager::Log("OnUnlockAnimationEnd"); }

// Puts the lock straight into its opened state. An episode that is unlocked but whose unlock was
// not shown is skipped, so its lock stays shut until Unlock() plays the opening.
void EpisodePanel::CheckIfAlreadyUnlocked() {
    if (_isUnlocked && WasUnlockShown(_id)) Fire(LockAnimator(), "alreadyUnlocked");
}

void EpisodePanel::OnLockedEpisodeClick() {
    M::UI()->confirmationPopup->Open(Action(), "ui_episode_locked_header", "ui_episode_locked", "ui_ok", nullptr, true);
}

// Switches the lock's animator together with the icon, so false also keeps the lock from
// animating.
void EpisodePanel::ToggleLockIcon(bool toggle) {
    Enable(LockAnimator(), toggle);
    SetShown(_iconLock, toggle);
}

void EpisodePanel::ToggleComingSoonLabel(bool shown) { _coomingSoonLabel->SetActive(shown); }

// With 3 of 5 the 3 is red and the locked button stays; with 5 of 5 the text is plain and the
// unlock button takes its place. Nothing here swaps them back, which is left to InitCrownPanel().
void EpisodePanel::SetCrownProgressPanel(int currCrowns, int maxCrowns) {
    _sideProgressCountText->SetText(currCrowns < maxCrowns
                                        ? fmt::format("<color=red>{}</color>/{}", currCrowns, maxCrowns)
                                        : frontend::FormatProgress(currCrowns, maxCrowns));
    if (currCrowns != maxCrowns) return;
    _lockedButton->SetActive(false);
    _unlockButton->SetActive(true);
    Fire(_crownAnimator, "wiggle");
}

void EpisodePanel::ToggleCrownProgress(bool enable) { SetShown(_crownProgressPanel, enable); }

// The panel is switched on before the trigger, and HideCrownProgress() sets its trigger before
// switching off, so neither trigger is left for a panel already hidden by the same call.
void EpisodePanel::ShowCrownProgress() {
    ToggleCrownProgress(true);
    Fire(_crownProgressAnimator, "showProgress");
}

void EpisodePanel::HideCrownProgress() {
    Fire(_crownProgressAnimator, "hideProgress");
    ToggleCrownProgress(false);
}

bool EpisodePanel::IsRewardDue() const { return _stars.IsComplete() && !M::PP()->IsEpisodeAlreadyRewarded(_id); }

// The bar and the completed mark exclude each other: exactly one of the two is active after this
// call.
void EpisodePanel::ShowCompleted(bool completed) {
    _progressBar->SetActive(!completed);
    _complete->SetActive(completed);
}

// Works from the stars stored by the last Init(), so stars won since then do not count until the
// panel is filled again. It wires no click; ShowUnlocked() does that.
void EpisodePanel::CheckReward() {
    if (!IsRewardDue()) return;
    _progressBarContainer->SetActive(true);
    frontend::FireTrigger(_rewardButton, "unlock");
}

// The popup passes the id to each episode panel, and only the one that matches reacts, provided
// the profile already holds the claim.
void EpisodePanel::RefreshReward(const std::string& episodeId) {
    if (episodeId == _id && M::PP()->IsEpisodeAlreadyRewarded(_id)) ShowCompleted(true);
}

// The click is unsubscribed before the press animation starts, so pressing again while it plays
// cannot claim a second time. The claim itself waits until that animation is over.
void EpisodePanel::OnRewardClickAnimation() {
    _rewardButton->onClick.UnsubscribeAll(this);
    CallAfter(frontend::PressRewardButton(_rewardButton), [this] { OnRewardClick(_id); });
}

// The reward is claimed before the navbar is refreshed and the completed mark shown, so both
// follow the claim.
void EpisodePanel::OnRewardClick(const std::string& episodeId) {
    frontend::ClaimEpisodeReward(episodeId, false);
    M::UI()->navbarPopup->RefreshLocationInfoButtonReward(episodeId,
                                                          PlayerProfile::GetLocationNameByEpisodeID(episodeId));
    ShowCompleted(true);
}

void EpisodePanel::UpdateProgressBar(float progress) { _progressBar->SetValue(progress); }

// Covers the lock and the reward button only; the two crown animators are not touched.
void EpisodePanel::ToggleAnimators(bool show) {
    Enable(LockAnimator(), show);
    Enable(_rewardButton->GetComponent<engine::Animator>(), show);
}

// Null when the layout has no title container or the container carries no notification; the
// callers treat that as nothing to start, stop or report.
Handle<Notification> EpisodePanel::GetNotification() const {
    return _titleContainer ? _titleContainer->GetComponent<Notification>() : nullptr;
}

void EpisodePanel::HandleEpisodeNotification(bool toggle) {
    if (const Handle<Notification> notification = GetNotification()) {
        toggle ? notification->StartNotification() : notification->StopNotification();
    }
}

bool EpisodePanel::IsNotificationActive() const {
    const Handle<Notification> notification = GetNotification();
    return notification && notification->labelGameObject && notification->labelGameObject->IsActiveSelf();
}
