/*
 * Opens the publisher's pages by firing promotion triggers, keeps the promotion buttons on the map
 * and asks for a store review. Pages for buttons use levels of a reserved chapter, while real
 * level ends use the player's own episode and level. Each time the map loads, buttons are created
 * if none are left, shown, then hidden again by their conditions. A button is tied to its game
 * only by the game's name inside the button's name. Without a connection, button clicks end in an
 * offline notice.
 */
#include "engine/platform/key_value_store.h"

#include "core/m.h"
#include "core/main_manager.h"
#include "data/download/download_manager.h"
#include "data/tables/level_sheet.h"
#include "debug/debug_manager.h"
#include "frontend/menus/map_menu.h"
#include "frontend/settings/settings_popup.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "publisher/default_publishing_manager.h"
#include "publisher/larkspire/larkspire_publishing_manager.h"
#include "publisher/sdk/larkspire_sdk.h"
#include "publisher/store_review.h"
#include "services/platform/android.h"
#include "services/platform/reporting.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"

namespace {

using lssdk::Promotion;
using lssdk::PromotionEvent;

/// The publisher's pages for buttons hang on levels of a chapter that no game has.
constexpr int kPagesChapter = 50;
// One level serves two pages: OpenLSHUBPage reports it as won and OpenSupport as lost, so the
// outcome picks the page.
constexpr lssdk::Level kServicesLevel{kPagesChapter, 50, lssdk::LevelType::kLevelBonus};
constexpr int kStartInNewTask = 0x10000000;

// Text that is no number, such as the empty text of an unknown level, counts as 0.
int NumberIn(std::string_view text) { return engine::ParseInt(text).value_or(0); }

}  // namespace

void LarkspirePublishingManager::OnContentLoaded(ContentType content, ContentType sourceContent,
                                                 const std::string& levelID) {
    if (content == ContentType::MainMenu) Promotion::enforce(PromotionEvent::MainMenu());
    if (content != ContentType::MapMenu) return;

    // Buttons destroyed since the last visit leave null handles. They have to go first, or the
    // list would never look empty and no new buttons would be made.
    std::erase(crosspromotionButtons, nullptr);
    if (crosspromotionButtons.empty()) CreateCrosspromotionButtons();
    // All buttons are shown before the conditions hide some, so one that was hidden earlier comes
    // back when its conditions hold again.
    ToggleCrosspromotionButton(true);
    CheckCrosspromotionButtonsConditions();
    // A review is considered only on the way back from a level, not when the map is opened from
    // elsewhere.
    if (sourceContent == ContentType::GamePlay) RequestReviewAfter(levelID);
}

void LarkspirePublishingManager::RequestReviewAfter(const std::string& levelID) {
    const LevelSheetData* row = M::MM()->LevelSheet()->Find(levelID);
    // The saved count is shared with the default manager, so one request made under either rules
    // out another here.
    if (!row || engine::Store().GetInt(DefaultPublishingManager::SAVED_RATE_US_COUNT) != 0) return;
    const std::string number = GetLevelNumber(*row);
    if (number != firstRateLevel && number != secondRateLevel) return;
    // Saved before the review starts, so a request that fails or is cut short is not repeated.
    engine::Store().SetInt(DefaultPublishingManager::SAVED_RATE_US_COUNT, 1);
    StartRoutine(Review());
}

Routine LarkspirePublishingManager::Review() {
    if (M::DWM()->NoConnectionDetected()) co_await engine::NextFrame();
    co_await RequestStoreReview();
}

void LarkspirePublishingManager::OnCreditsStarted(bool gameEndCredits) {
    // Credits opened from elsewhere fire no trigger, and leave the flag unset so that their finish
    // fires none either.
    if (!gameEndCredits) return;
    completeGameOutro = true;
    Promotion::enforce(PromotionEvent::GameEndPreCredits());
}

void LarkspirePublishingManager::OnCreditsFinished() {
    // Reads and clears the flag in one step, so one run of the end credits fires the closing
    // trigger once.
    if (std::exchange(completeGameOutro, false)) Promotion::enforce(PromotionEvent::GameEndPostCredits());
}

// Tells the SDK the level's place within its episode, with the outcome from the current gameplay,
// and returns whether a page was shown.
bool LarkspirePublishingManager::SendNormalLevelFinishTriggerpoint(const std::string& episode,
                                                                   const std::string& levelNumber) const {
    // With 12 levels per episode, level 25 gives remainder 1 and is sent as level 1 of its
    // episode. Level 24 gives 0 and is sent as 12, since places count from 1. The lower bound of 1
    // keeps the remainder from dividing by zero.
    const int remainder = NumberIn(levelNumber) % std::max(levelsPerEpisode, 1);
    const lssdk::Level level{NumberIn(episode), remainder == 0 ? levelsPerEpisode : remainder,
                             lssdk::LevelType::kLevelStory};
    const bool won = M::LM()->MainGameplay()->starsReached > 0;
    return Promotion::enforce(won ? PromotionEvent::LevelEndWon(level) : PromotionEvent::LevelEndLost(level));
}

void LarkspirePublishingManager::SendCutsceneLevelFinishTriggerpoint(const std::string& episode,
                                                                     const std::string& levelNumber) {
    // Cuts off the prefix, so \"ML2\" becomes 2. The text must have at least those two characters,
    // or substr throws; GetLevelNumber puts the prefix on every ML row.
    const int number = NumberIn(levelNumber.substr(std::string_view("ML").size()));
    Promotion::enforce(PromotionEvent::LevelEndWon({NumberIn(episode), number, lssdk::LevelType::kLevelChallenge}));
}

// Despite its name it fires the trigger, and a page may open during the call. True means that one
// was shown, and OnSummaryPopupClosed then skips the interstitial.
bool LarkspirePublishingManager::CheckCrosspromotionPageIsAvailableAfterLevel(const std::string& levelID) const {
    const Parameters level = EpisodeAndLevel(levelID);
    return SendNormalLevelFinishTriggerpoint(level.at("episode"), level.at("level"));
}

void LarkspirePublishingManager::ReportBrokenFields() const {
    if (!_crosspromotionButtonTemplate) {
        if (!crosspromotionDatas.empty())
            engine::ReportBrokenField(*this, "crosspromotionButtonTemplate", "is not set, but games are promoted");
        // Without a template the button's parts cannot be looked at; with no promoted games that
        // is a valid set-up.
        return;
    }
    const Handle<Root::SkinableButton> skin = _crosspromotionButtonTemplate->GetComponent<Root::SkinableButton>();
    if (!skin)
        engine::ReportBrokenField(*this, "crosspromotionButtonTemplate", "has no SkinableButton for the icon");
    else if (!skin->icon)
        engine::ReportBrokenField(*skin, "icon", "is not set, so the button shows no game");
}

void LarkspirePublishingManager::CreateCrosspromotionButtons() {
    // Stops before the loop, since there would be nothing to copy for the first game.
    if (!_crosspromotionButtonTemplate && !crosspromotionDatas.empty())
        return engine::ReportBrokenField(*this, "crosspromotionButtonTemplate", "is not set, but games are promoted");
    for (const CrosspromotionData& data : crosspromotionDatas) {
        const Handle<engine::Button> button =
            engine::Instantiate(_crosspromotionButtonTemplate, M::UI()->mapMenu->ButtonsGroup());
        // The name is the link back to the data: VQZ1 gives \"CrosspromotionVQZ1_Button\", which
        // both lookups search for the enum's name. Renaming the object would cut the button off
        // from its game.
        button->GetObject()->SetName(
            fmt::format("Crosspromotion{0}_Button", engine::EnumName(data.CrosspromotionGameName)));
        const Handle<Root::SkinableButton> skin = button->GetComponent<Root::SkinableButton>();
        if (!skin)
            engine::ReportBrokenField(*this, "crosspromotionButtonTemplate", "has no SkinableButton for the icon");
        else if (!skin->icon)
            engine::ReportBrokenField(*skin, "icon", "is not set, so the button shows no game");
        else
            skin->icon->sprite = data.CrosspromotionButtonIcon;
        // The button is created and clickable even when its icon could not be set.
        button->onClick.Subscribe(this, [this, button] { OnCrosspromotionClicked(button); });
        crosspromotionButtons.push_back(button);
    }
}

void LarkspirePublishingManager::ToggleCrosspromotionButton(bool visible) {
    for (const Handle<engine::Button>& button : crosspromotionButtons) button->SetActive(visible);
}

void LarkspirePublishingManager::CheckCrosspromotionButtonsConditions() {
    for (const CrosspromotionData& data : crosspromotionDatas) {
        const auto holds = [&](ButtonShowCondition condition) {
            return condition == ButtonShowCondition::GameNotInstalled &&
                   !IsCrosspromotedGameInstalled(data.PackageName, data.OpenURL);
        };
        // Leaves the button visible for a game not yet released, or when all conditions hold,
        // which is also true of an empty list. A released game that is already installed loses its
        // button if the list asks for GameNotInstalled.
        if (!data.GameReleased || std::ranges::all_of(data.ButtonShowConditions, holds)) continue;
        if (const auto button = GetCrosspromotionButton(data.CrosspromotionGameName)) button->SetActive(false);
    }
}

// A package counts as installed when the platform has a launch intent for it. A lookup that throws
// is logged and counts as not installed.
bool LarkspirePublishingManager::IsCrosspromotedGameInstalled(const std::string& packageName, const std::string&) {
    std::optional<std::string> intent;
    try {
        intent = services::Android::GetLaunchIntent(packageName);
    } catch (const std::runtime_error& error) {
        DebugManager::Log(std::string("Exception ") + error.what());
    }
    DebugManager::Log("IsCrosspromotedGameInstalled result " + intent.value_or("") + " " + packageName);
    return intent.has_value();
}

Handle<engine::Button> LarkspirePublishingManager::GetCrosspromotionButton(CrosspromotionGameName gameName) const {
    const std::string name = engine::EnumName(gameName);
    for (const Handle<engine::Button>& button : crosspromotionButtons) {
        // Handles can be null here, because the list is cleaned only when the map loads.
        if (button && engine::HasText(button->Name(), name)) return button;
    }
    DebugManager::Log("Can't find crosspromotion button for this gameName - " + name + ". Return null");
    return nullptr;
}

const CrosspromotionData* LarkspirePublishingManager::GetCrosspromotionDataByButtonName(
    const std::string& buttonName) const {
    for (const CrosspromotionData& data : crosspromotionDatas) {
        // The first entry whose name occurs in the button's name wins, so the order of the list
        // decides if two would match.
        if (engine::HasText(buttonName, engine::EnumName(data.CrosspromotionGameName))) return &data;
    }
    DebugManager::Log("Can't find button in mapMenu.CrosspromotionButtons for this gameName - " + buttonName +
                      ".Check is added or have correct name. CrosspromotionData return null");
    return nullptr;
}

void LarkspirePublishingManager::OnCrosspromotionClicked(engine::Button* button) {
    if (M::DWM()->NoConnectionDetected()) return OpenOfflineNotice(true);
    const CrosspromotionData* data = GetCrosspromotionDataByButtonName(button->Name());
    if (!data) return;
    // The game's trigger number picks a level of the reserved chapter, which keeps button pages
    // apart from real level ends.
    const lssdk::Level level{kPagesChapter, data->CrosspromotionLevelTriggerpoint, lssdk::LevelType::kLevelBonus};
    const auto OnCloseCrosspromotion = [shared = _shared] { shared->Enqueue([] {}); };
    int errorCode = -1;
    const bool shown = Promotion::enforce(PromotionEvent::LevelEndWon(level), OnCloseCrosspromotion, errorCode);
    DebugManager::Log(fmt::format(
        "Displayed crosspromotion window - result: {} error code: {} level triggerpoint: {} clicked button: {}",
        shown ? "True" : "False", errorCode, level.number, button->Name()));
}

void LarkspirePublishingManager::HandleServicesButtonClick() {
    // Before Init has run with consent the button does nothing, not even the offline notice.
    if (!_started) return;
    if (M::DWM()->NoConnectionDetected()) return OpenOfflineNotice(false);
    StartRoutine(TryOpenLSHUBApp());
    services::Attribution::SendEvent("lshub_app_clicked");
}

// Tries to start the companion app and falls back to the publisher's page. The outcome goes
// through a member flag, and the page is opened after the try block, because C++ does not allow
// co_await inside a catch handler.
Routine LarkspirePublishingManager::TryOpenLSHUBApp() {
    try {
        const std::optional<std::string> intent = services::Android::GetLaunchIntent(_companionAppPackage);
        if (intent) services::Android::StartActivity(*intent, kStartInNewTask);
        // No intent means that the app is not installed, which leads to the page just as a thrown
        // error does.
        _LSHUBAppOpened = intent.has_value();
    } catch (const std::runtime_error&) {
        _LSHUBAppOpened = false;
    }
    co_await engine::NextFrame();
    if (!_LSHUBAppOpened) OpenLSHUBPage();
}

void LarkspirePublishingManager::OpenLSHUBPage() { Promotion::enforce(PromotionEvent::LevelEndWon(kServicesLevel)); }

void LarkspirePublishingManager::OpenSupport() {
    if (M::DWM()->NoConnectionDetected()) {
        // The settings popup is closed first, so the notice does not open on top of it.
        M::UI()->settingsPopup->Close();
        OpenOfflineNotice(false);
    } else if (_started) {
        // The lost outcome is what separates the support page from the services page on the same
        // level.
        Promotion::enforce(PromotionEvent::LevelEndLost(kServicesLevel));
    }
}

// The notice has only an OK text and an empty action. The map's promotion buttons ask for it as
// the last popup, the services and support buttons do not.
void LarkspirePublishingManager::OpenOfflineNotice(bool asLastPopup) {
    LangManager& texts = *M::LANG();
    M::UI()->confirmationPopup->Open(Action(), texts.Item("ui_download_error_header"),
                                     texts.Item("ui_download_error_noconnection"), texts.Item("ui_ok"), nullptr, true,
                                     asLastPopup);
}
