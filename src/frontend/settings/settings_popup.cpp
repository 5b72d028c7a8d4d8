/*
 * Runs the pause page and its two sub-screens, the settings and the how-to-play hints. Open serves
 * both stages: the first call shows the pause page and raises isHalfOpen, the next, made by
 * OpenSubScreen, shows a sub-screen and raises isOpen too. Opening also holds the level, moves the
 * popup to another parent and registers it with the UI manager and the input; Close undoes this.
 * Init has to come first, as it records the parent to return to and binds the buttons.
 */
#include "frontend/settings/settings_popup.h"

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/screen.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/config/build_info.h"
#include "data/config/config_manager.h"
#include "economy/shop/shop_popup.h"
#include "frontend/menus/currency_canvas.h"
#include "frontend/screen_helpers.h"
#include "frontend/settings/how_to_play_panel.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/objectives/side_objective.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/hud/objectives_ui.h"
#include "profile/player_profile.h"
#include "publisher/publishing_manager.h"
#include "ui/input/cursor/controller_cursor.h"
#include "ui/input/input_manager.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/overlays/button_blocker.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

using frontend::SetClickAction;
using frontend::SetShown;
using frontend::ShowTranslation;

namespace {

IPublishingManager& Publisher() { return *M::CFG()->publishingManager; }

/// How long the copy button says that it has copied, in real seconds: the popup holds the game still.
constexpr float kCopiedSignSeconds = 1.5f;

bool IsEscapePressed() { return engine::Service<engine::Input>().Keyboard(C::escapeKeyCode).pressed; }

// Refuses while a scene loads and during the intro, the outro and the credits.
bool MayOpen() {
    const ContentType content = M::MM()->GetContentType();
    return !M::MM()->IsLoadingScene() && content != ContentType::CutsceneCredits &&
           content != ContentType::CutsceneIntro && content != ContentType::CutsceneOutro;
}

void SwitchTo(ContentType content) { M::MM()->PlayContent(content, M::MM()->GetContentType()); }

// Takes null for a widget that the scene lacks, and gives null for one without a SelectableObject.
Handle<SelectableObject> SelectableOf(const engine::Component* widget) {
    return widget ? widget->GetComponent<SelectableObject>() : nullptr;
}

bool IsActive(const ObjectivesUI* panel) { return panel && panel->GetObject()->IsActive(); }

// Opens the level's own panels along with the popup. The objectives panel also needs a side
// objective that is not complete, while the briefing only has to be active. Without a gameplay
// menu nothing happens.
void OpenLevelPanels() {
    const IngameMenu* menu = M::UI()->gamePlayMenu;
    if (!menu) return;
    if (IsActive(menu->objectives)) {
        const auto gameplay = M::LM()->MainGameplay();
        const SideObjective* objective = gameplay ? gameplay->currentSideObjective.Get() : nullptr;
        if (objective && !objective->IsComplete()) menu->objectives->Open(false);
    }
    if (IsActive(menu->ingameBriefing)) menu->ingameBriefing->Open(false);
}

void CloseLevelPanels() {
    const IngameMenu* menu = M::UI()->gamePlayMenu;
    if (!menu) return;
    if (IsActive(menu->objectives)) menu->objectives->Close();
    if (IsActive(menu->ingameBriefing)) menu->ingameBriefing->Close();
}

}  // namespace

void SettingsPopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("musicSlider", musicSlider);
    fields("soundSlider", soundSlider);
    fields("howToPlaySlider", howToPlaySlider, engine::optional);
    fields("fullscreenToggle", fullscreenToggle, engine::optional);
    fields("showHintToggle", showHintToggle);
    fields("showTutorialsToggle", showTutorialsToggle);
    fields("notificationsToggle", notificationsToggle);
    fields("musicToggle", musicToggle);
    fields("soundToggle", soundToggle);
    fields("hintToggleF2P", hintToggleF2P);
    fields("difficultyToggles", difficultyToggles);
    fields("continueButton", continueButton);
    fields("mapButton", mapButton);
    fields("mainMenuButton", mainMenuButton);
    fields("restartButton", restartButton);
    fields("howToPlayButton", howToPlayButton);
    fields("settingsButton", settingsButton);
    fields("languageButton", languageButton, engine::optional);
    fields("supportButton", supportButton, engine::optional);
    fields("creditsButton", creditsButton);
    fields("facebookPageButton", facebookPageButton, engine::optional);
    fields("quitButton", quitButton);
    fields("moreStoriesButton", moreStoriesButton, engine::optional);
    fields("cloudButton", cloudButton, engine::optional);
    fields("saveButton", saveButton, engine::optional);
    fields("copyUserIdButton", copyUserIdButton, engine::optional);
    fields("userIdText", userIdText, engine::optional);
    fields("cloudInfoText", cloudInfoText, engine::optional);
    fields("PremiumSettingsObject", PremiumSettingsObject);
    fields("F2PSettingsObject", F2PSettingsObject);
    fields("isLanguageButtonAllowed", isLanguageButtonAllowed);
    fields("difficultyContent", _difficultyContent);
    fields("versionLabel", _versionLabel, engine::optional);
    fields("versionLabelOnPopup", _versionLabelOnPopup, engine::optional);
    fields("settingsContent", _settingsContent);
    fields("pauseContent", _pauseContent);
    fields("buttonBlocker", _buttonBlocker, engine::optional);
    fields("howToPlayPanel", _howToPlayPanel);
    fields.Method("OnClose", this, &SettingsPopup::OnClose);
    fields.Method("OnFullScreenChanged", this, &SettingsPopup::OnFullScreenChanged);
    fields.Method("OnQuitTouchEnd", this, &SettingsPopup::OnQuitTouchEnd);
    fields.Method("SaveGame", this, &SettingsPopup::SaveGame);
    fields.Method("ManageCloudInfo", this, &SettingsPopup::ManageCloudInfo);
    fields.Method("OpenLanguagePopup", this, &SettingsPopup::OpenLanguagePopup);
}

void SettingsPopup::Init() {
    InitCloseButtons();
    isHalfOpen = false;
    // Open moves the popup elsewhere; Close brings it back here.
    _originalParent = GetObject()->Parent();
    _howToPlayPanel->Init();

    const Handle<BuildInfo> build = BuildInfo::Load();
    // Without build info the label is blank.
    if (_versionLabel) _versionLabel->SetText(build ? build->BuildVersion() : "");
    if (_versionLabelOnPopup) _versionLabelOnPopup->SetText(engine::Platform::ApplicationVersion());
    InitOptions();
    Popup::Init();
    BindButtons();
}

// SetClickAction replaces what this popup had bound before, so a second call does not make a click
// act twice.
void SettingsPopup::BindButtons() {
    SetClickAction(mapButton, this, &SettingsPopup::OnMapButtonClick);
    SetClickAction(mainMenuButton, this, [] { SwitchTo(ContentType::MainMenu); });
    SetClickAction(restartButton, this, &SettingsPopup::OnRestartButtonClick);
    SetClickAction(howToPlayButton, this, [this] { OpenSubScreen(true); });
    SetClickAction(settingsButton, this, [this] { OpenSubScreen(false); });
    SetClickAction(supportButton, this, [] { Publisher().OpenSupport(); });
    SetClickAction(creditsButton, this, [] { SwitchTo(ContentType::CutsceneCredits); });
    SetClickAction(facebookPageButton, this, [] { Publisher().OpenFacebook(); });
    SetClickAction(copyUserIdButton, this, &SettingsPopup::CopyUserId);
    SetClickAction(quitButton, this, &SettingsPopup::OnQuitButtonClick);

    SetShown(facebookPageButton, Publisher().ShowFacebookButton());
    // Of these, ShowPageButtons shows the credits button again outside a level.
    for (const auto& button : {creditsButton, moreStoriesButton, cloudButton, saveButton}) SetShown(button, false);
}

// Late, so that the back key's own handling has had the press first and does not take it for a second one. While a
// page of the publisher's covers the game and holds its input, the press is that page's.
void SettingsPopup::LateUpdate() {
    if (isHalfOpen && IsEscapePressed() && M::IN()->IsEnabled()) Close();
}

void SettingsPopup::Open() {
    if (!MayOpen()) return;
    // An Open that comes with escape pressed while the popup is up turns into a Close, so the same
    // key opens and closes it.
    if (isHalfOpen && IsEscapePressed()) return Close();

    const Handle<UIManager> ui = M::UI();
    if (!C::IF_ENABLE_FREE_TO_PLAY) ShowStoredDifficulty();
    // Reads isHalfOpen before it is raised below: false shows the pause page, true a sub-screen.
    ShowPage(isHalfOpen);
    if (!isHalfOpen || !isOpen) {
        ShowStoredSwitches();
        // It takes two calls to raise both flags: the first leaves isHalfOpen true and isOpen
        // false, the second makes isOpen true as well. A third call skips this block, so the entry
        // animation is not triggered again.
        isOpen = std::exchange(isHalfOpen, true);
        OpenLevelPanels();
        Show();
        if (Animator) {
            Animator->SetEnabled(true);
            Animator->SetTrigger("InState");
        }
    }

    // While the shop is open, the currency canvas is left as it is.
    if (C::IF_ENABLE_FREE_TO_PLAY && M::MM()->GetContentType() == ContentType::MapMenu &&
        !(ui->shopPopup && ui->shopPopup->isOpen)) {
        ui->currencyCanvas->Show(true, false);
    }
    if (M::IN()->controllerCursor) M::IN()->controllerCursor->SetActive(false);
    GetObject()->SetParent(ui->buttonsAboveButtonBlockerParent->Parent());
    ui->RegisterOpenPopup(this);
    if (showPopupDim) ShowPopupDim();
    // False holds the level; Close passes true to let it run on.
    M::LM()->PauseGame(false);
    SetShown(_versionLabel, true);
    ShowPageButtons();
    ShowUserId();
    M::IN()->SetView(this);
}

// The sub-screens are switched before Open, because ShowPage reads which of them is active to
// choose the title and the slots. The popup has to be at least half open: from closed, Open would
// show the pause page and hide both.
void SettingsPopup::OpenSubScreen(bool howToPlay) {
    if (howToPlay) {
        HideSettings();
        ShowHowToPlay();
    } else {
        HideHowToPlay();
        ShowSettings();
    }
    Open();
    if (howToPlay) M::EM()->OnHowToPlayClicked();
}

void SettingsPopup::ShowPage(bool subScreen) {
    _pauseContent->SetActive(!subScreen);
    // The title names the page that shows.
    if (header) {
        const bool howToPlay = subScreen && _howToPlayPanel->GetObject()->IsActiveSelf();
        ShowTranslation(header, !subScreen ? "ui_menu" : howToPlay ? "ui_how_to_play" : "ui_settings");
    }
    // The slots are gathered afresh for each page, so that none of the page just left stays in the
    // view.
    ClearView();
    if (!subScreen) {
        HideSettings();
        HideHowToPlay();
        AddSelectables(_pauseContent);
    }
    if (const auto returnButton = SelectableOf(_retrunBtn)) AddSlotToView(returnButton);

    if (!subScreen) {
        const ContentType content = M::MM()->GetContentType();
        // The start slot has to be a button that shows: ShowPageButtons gives the main menu button
        // only to the map and the continue button only to a level, so anywhere else the
        // how-to-play button takes the part.
        StartSlot = SelectableOf(content == ContentType::MapMenu    ? mainMenuButton
                                 : content == ContentType::GamePlay ? continueButton
                                                                    : howToPlayButton);
    } else if (_howToPlayPanel->GetObject()->IsActiveSelf()) {
        AddSelectables(_howToPlayPanel->GetObject());
        if (const auto scrollBar = SelectableOf(howToPlaySlider)) M::IN()->SetSelectableObject(scrollBar);
    } else {
        AddSelectables(_settingsContent);
    }
}

// Inactive ones are included because Open calls ShowPageButtons only after ShowPage: a button
// still hidden from the last time would otherwise get no slot.
void SettingsPopup::AddSelectables(const engine::Object* content) {
    AddSlotsToView(content->GetComponentsInChildren<SelectableObject>(engine::Inactive::Include));
}

// In a level the popup offers continue, map and restart; elsewhere it offers credits, and support
// and language where they are allowed. The main menu button is for the map alone, and quit shows
// everywhere. It runs on each Open that goes through, as the content may have changed since the
// last one.
void SettingsPopup::ShowPageButtons() {
    const ContentType content = M::MM()->GetContentType();
    const bool inLevel = content == ContentType::GamePlay;
    for (const auto& button : {continueButton, mapButton, restartButton}) SetShown(button, inLevel);
    SetShown(mainMenuButton, content == ContentType::MapMenu);
    SetShown(creditsButton, !inLevel);
    SetShown(supportButton, !inLevel && Publisher().ShowSupportButton());
    SetShown(languageButton, !inLevel && isLanguageButtonAllowed);
    SetShown(quitButton, true);
}

// The id comes from the publisher's services once they have started; until then there is nothing to copy.
void SettingsPopup::ShowUserId() {
    if (!userIdText) return;
    const std::string id = Publisher().UserId();
    userIdText->SetText(id);
    SetShown(userIdText, !id.empty());
    SetShown(copyUserIdButton, !id.empty());
    // A routine from an earlier click may still be waiting; once stopped, it cannot change the
    // caption later.
    _copiedSign.Stop();
    ShowCopyCaption("ui_copy");
}

// The id is read off the label, so userIdText has to be there.
void SettingsPopup::CopyUserId() {
    engine::Clipboard::SetText(userIdText->GetText());
    // Without the stop, a second click 1 s after the first would lose its message after another
    // 0.5 s, when the first routine ends, instead of 1.5 s.
    _copiedSign.Stop();
    _copiedSign = StartRoutine(SignCopied());
}

// The caption says so for a moment, then offers the copy again.
Routine SettingsPopup::SignCopied() {
    ShowCopyCaption("ui_copied");
    co_await engine::RealSeconds(kCopiedSignSeconds);
    ShowCopyCaption("ui_copy");
}

void SettingsPopup::ShowCopyCaption(std::string_view key) {
    if (const auto caption = copyUserIdButton ? copyUserIdButton->GetComponentInChildren<engine::Text>() : nullptr) {
        ShowTranslation(caption, key);
    }
}

// Saving the profile and leaving the screen happen only for a popup that is up; the steps after
// that block run on every call. With an animator, Close only starts the leaving animation and the
// hiding is left to OnClose, which relies on both flags being down by then.
void SettingsPopup::Close() {
    if (isOpen || isHalfOpen) {
        M::PP()->Save();
        isOpen = isHalfOpen = false;
        CloseLevelPanels();
        if (Animator) {
            Animator->SetTrigger("OutState");
        } else {
            Hide();
        }
    }
    SetShown(_versionLabel, false);
    if (GetObject()->Parent() != _originalParent) GetObject()->SetParent(_originalParent);
    if (_buttonBlocker) _buttonBlocker->Hide();
    RemoveFromOpenPopups();
    // A question that is already closing still reads as open, but it will not resume the level again.
    const Popup* question = M::UI()->confirmationPopup;
    if (!engine::Contains(M::UI()->openPopups, question)) M::LM()->PauseGame(true);
    GiveUpInput();
    M::UI()->UpdatePopupDim();
}

// If the popup has been opened again while it was still leaving, isHalfOpen is up once more and a
// late call must not hide it.
void SettingsPopup::OnClose() {
    if (!isOpen && !isHalfOpen) Hide();
}

// ShowPage tells the sub-screens apart by the how-to-play panel's own flag, so OpenSubScreen has
// to hide one whenever it shows the other.
void SettingsPopup::ShowSettings() { _settingsContent->SetActive(true); }

void SettingsPopup::HideSettings() { _settingsContent->SetActive(false); }

void SettingsPopup::ShowHowToPlay() { _howToPlayPanel->SetActive(true); }

void SettingsPopup::HideHowToPlay() { _howToPlayPanel->SetActive(false); }
