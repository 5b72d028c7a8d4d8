/*
 * Runs the title screen: which controls show, what the buttons open and where the play button
 * leads. Init sets the controls from the privacy answer and the free-to-play switch; Enable then
 * opens the popup that is still needed, for the privacy question or for a name. Playing goes to
 * the next content, straight into a level, or through an animated transition, whose routine ends
 * by switching the content type and showing the map's menu and background.
 */
#include "frontend/menus/main_menu.h"

#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/render/camera.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/config/config_manager.h"
#include "frontend/map/map_manager.h"
#include "frontend/menus/menu_background.h"
#include "frontend/screen_helpers.h"
#include "frontend/settings/settings_popup.h"
#include "level/flow/level_manager.h"
#include "profile/player_profile.h"
#include "profile/popups/new_profile_popup.h"
#include "publisher/popups/privacy_policy_popup.h"
#include "publisher/publishing_manager.h"
#include "ui/input/player_controller_applet.h"
#include "ui/localisation/lang_manager.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"

using frontend::SetClickAction;
using frontend::SetShown;

namespace {

// The stage is looked up by this name, so renaming the object in the scene makes PlayTransition go
// to the map at once, with no animation.
constexpr const char* kTransitionObject = "MainMenuAnimation";
constexpr const char* kTransitionAnimation = "signToCity";

IPublishingManager& Publisher() { return *M::CFG()->publishingManager; }

}  // namespace

void MainMenu::Describe(engine::Fields& fields) {
    Menu::Describe(fields);
    fields("welcomeText", welcomeText, engine::optional);
    fields("playerName", playerName);
    fields("logo", logo);
    fields("logoPic", logoPic, engine::optional);
    fields("plusMinusSwitchIcon", plusMinusSwitchIcon, engine::optional);
    fields("changeProfileButton", changeProfileButton);
    fields("playButton", playButton);
    fields("cloudSaveButton", cloudSaveButton, engine::optional);
    fields("settingsButton", settingsButton);
    fields("multiplayerButton", multiplayerButton, engine::optional);
    fields("languageButton", languageButton);
    fields("publisherServicesButton", publisherServicesButton, engine::optional);
    fields("otherGamesButton", otherGamesButton, engine::optional);
    fields("profileRect", profileRect);
    fields("FirstLevelEpisodeZero", FirstLevelEpisodeZero);
    fields.Method("OnClickOpenProfile", this, &MainMenu::OnClickOpenProfile);
    fields.Method("OnClickNewProfile", this, &MainMenu::OnClickNewProfile);
    fields.Method("OnClickOpenSettings", this, &MainMenu::OnClickOpenSettings);
    fields.Method("OnClickMultiplayer", this, &MainMenu::OnClickMultiplayer);
}

void MainMenu::Start() {
    // Nothing else in this class shows this button again.
    SetShown(cloudSaveButton, false);
    SetClickAction(changeProfileButton, this, &MainMenu::OnClickOpenProfile);
    SetClickAction(settingsButton, this, &MainMenu::OnClickOpenSettings);
    SetClickAction(publisherServicesButton, this, [] { Publisher().HandleServicesButtonClick(); });
    SetClickAction(languageButton, this, [] { M::UI()->languagePopup->Open(); });
    // The greeting is written by code, so no translator brings it into a new language.
    M::EM()->LanguageChanged.Subscribe(this, [this] { UpdateProfile(); });
}

void MainMenu::Init() {
    Menu::Init();
    UpdateProfile();

    const bool accepted = C::PRIVACY_POLICY_ACCEPTED();
    // Until the privacy question is answered there is no profile to show, and an empty panel would stand there.
    SetShown(profileRect, !C::IF_ENABLE_FREE_TO_PLAY && accepted);
    // Until the privacy question is answered there is no play button either. Within this class
    // only another Init brings these controls back, so it has to run again after the answer.
    ShowProfileControls(accepted);
    SetShown(languageButton, Publisher().AllowLanguageButton());
    // The question takes every tap until it is answered, so the corner buttons look as dimmed as they are.
    for (const Handle<engine::Button>& button : {languageButton, settingsButton})
        if (button) button->SetInteractable(accepted);
    SetShown(publisherServicesButton, accepted && Publisher().ShowServicesButton());
    SetShown(otherGamesButton, true);
    if (plusMinusSwitchIcon) {
        SetShown(plusMinusSwitchIcon, false);
        SetShown(multiplayerButton, false);
    }
    ShowLogo();
    SetClickAction(playButton, this, &MainMenu::OnPlayButton);
}

// The question opens once the menu has taken the input, which then goes to the question.
void MainMenu::Enable() {
    Menu::Enable();
    if (!C::PRIVACY_POLICY_ACCEPTED()) M::UI()->privacyPolicyPopup->Open(Publisher().GetPrivacyPolicyPopupParams());
    // A profile counts as unnamed while it bears the default name, so the prompt returns at each
    // Enable until the name is changed. It also waits for the privacy answer, which keeps the two
    // popups from opening over each other.
    const bool needsName = !C::IF_ENABLE_FREE_TO_PLAY && M::PP()->GetCurrentName() == C::DEFAULT_PLAYER_NAME;
    if (needsName && C::PRIVACY_POLICY_ACCEPTED()) M::UI()->newProfilePopup->Open(true);
}

void MainMenu::UpdateProfile() {
    const std::string name = PlayerProfile::ShownName(M::PP()->GetCurrentName());
    // The translated text carries a marker that the name replaces, so each language can place the
    // name where its sentence needs it.
    playerName->SetText(M::LANG()->ReplaceInTranslation("ui_name", LangManager::MARKER_PROFILE, name));
}

void MainMenu::ShowProfileControls(bool shown) {
    SetShown(playButton, shown);
    SetShown(changeProfileButton, shown);
    SetShown(welcomeText, shown);
    SetShown(playerName, shown);
}

void MainMenu::ShowLogo() {
    logo->SetActive(true);
    if (!logoPic) return;
    logoPic->imageSkinType =
        C::IF_ENABLE_FREE_TO_PLAY ? Root::ImageSkinType::ObsoleteLogoBig : Root::ImageSkinType::PremiumLogo;
    logoPic->UIGameSkin();
}

// Nothing here is undone when the transition ends: the next Init decides afresh what to show.
void MainMenu::HideControls() {
    ShowProfileControls(false);
    SetShown(logo, false);
    SetShown(languageButton, false);
    SetShown(publisherServicesButton, false);
    SetShown(otherGamesButton, false);
}

void MainMenu::OnClickOpenProfile() { M::UI()->changeProfilePopup->Open(); }

void MainMenu::OnClickNewProfile() { M::UI()->newProfilePopup->Open(); }

void MainMenu::OnClickOpenSettings() { M::UI()->settingsPopup->Open(); }

bool MainMenu::IsOpeningDone() const {
    // A disabled intro counts as watched, but the first level must still be completed; if either
    // part is lacking, the play button leads to PlayNextContent.
    const bool introDone = M::PP()->GetSelectedSlot()->introIsWatched != 0 || !M::PP()->IsIntroEnabled();
    return introDone && M::PP()->IsLevelCompleted(FirstLevelEpisodeZero);
}

// Decided at the click, as the profile may have been changed since the menu was enabled.
void MainMenu::OnPlayButton() {
    const std::string level = M::PP()->GetCurrentSingleplayerLevel();
    if (!IsOpeningDone()) {
        M::MM()->PlayNextContent();
    } else if (M::PP()->IsLevelWithoutMap(level)) {
        MapManager::OnPlayClick(level, 0, TimelineType::Intro, false);
    } else {
        OnClickPlay();
    }
}

void MainMenu::OnClickPlay() {
    // The exchange sets the new mode and yields the old one in a single step, so the applet is
    // called only on the way out of multiplayer. The mode is set before the transition starts, so
    // the map opens under the new one.
    if (std::exchange(M::MM()->GameplayType, GameplayType::Singleplayer) == GameplayType::Multiplayer) {
        PlayerControllerApplet::CallApplet(0, 1);
    }
    StartRoutine(PlayTransition());
}

void MainMenu::OnClickMultiplayer() {
    M::MM()->GameplayType = GameplayType::Multiplayer;
    // Called on each click, even if the mode was multiplayer already, unlike in OnClickPlay.
    PlayerControllerApplet::CallApplet(2, 2);
    StartRoutine(PlayTransition());
}

void MainMenu::ReportBrokenFields() const {
    // The stage of the transition is in the scene of the menus, which need not be awake.
    for (const Handle<engine::Scene>& scene : engine::Scenes::All()) {
        for (engine::Object* root : scene->RootsView()) {
            // The root's own name is compared first, since the search that follows covers what
            // lies beneath it.
            const Handle<engine::Object> stage = root->Name() == kTransitionObject
                                                     ? Handle<engine::Object>(root)
                                                     : root->FindDescendant(kTransitionObject);
            // Only a stage that lacks its skeleton is reported. A scene with no stage passes, as
            // the transition can do without one.
            if (stage && !stage->GetComponent<engine::SkeletonAnimation>())
                engine::ReportBrokenField(*this, kTransitionObject, "has no SkeletonAnimation to play");
        }
    }
}

Routine MainMenu::PlayTransition() {
    if (const Handle<engine::Object> stage = engine::FindByName(kTransitionObject)) {
        const Handle<engine::SkeletonAnimation> skeleton = stage->GetComponent<engine::SkeletonAnimation>();
        if (!skeleton) engine::ReportBrokenField(*this, kTransitionObject, "has no SkeletonAnimation to play");
        const engine::TrackEntry* entry = skeleton ? skeleton->SetAnimation(kTransitionAnimation, false) : nullptr;
        // With no skeleton or no track entry the wait is 0, so a broken stage costs the player the
        // animation but not the way to the map.
        const float duration = entry ? entry->Duration() : 0;
        HideControls();
        const Handle<MenuBackground> background = engine::FindOfType<MenuBackground>();
        if (background && background->transitionAnimator)
            background->transitionAnimator->SetTrigger("transition_trigger");
        // The wait lasts as long as the stage's animation. The background's transition is not
        // measured, so a longer one would still be running when the map is shown.
        co_await engine::Seconds(duration);
    }
    // The content type changes before the menu and background are shown, so whatever reads it
    // while they open already finds the map.
    M::MM()->SetContentType(ContentType::MapMenu);
    M::LM()->ToggleSkipInteractableEvent(false);  // a replay of the closing scene ends on the title
    M::UI()->ShowMenu(ContentType::MapMenu, ContentType::MainMenu);
    M::UI()->ShowBackground(ContentType::MapMenu, ContentType::MainMenu);
}

// The main camera is taken once, at the start; if another becomes the main one later, this canvas
// keeps the first.
void MainMenuCanvasSetter::Start() { GetComponent<engine::Canvas>()->worldCamera = engine::Camera::Main(); }
