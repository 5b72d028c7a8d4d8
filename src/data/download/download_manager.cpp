/*
 * Asks the platform about the network and turns failures into popups. Once
 * SetupOfflineNotifications has subscribed, a shown menu or regained focus leads to a connection
 * check and, when offline, to a popup whose confirmation runs ReloadScene. That goes back through
 * the main menu, and on to the map menu if the privacy policy is accepted, behind a fade.
 */
#include "data/download/download_manager.h"

#include "engine/platform/platform.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

using engine::NetworkReachability;

namespace {

constexpr float kFadeSeconds = 0.5f;

// Null, as for None, means there is nothing to report, and HandleError then opens no popup.
const char* MessageKey(DownloadManager::ErrorType errorType) {
    switch (errorType) {
        case DownloadManager::ErrorType::Download: return "ui_download_error_download";
        case DownloadManager::ErrorType::Save: return "ui_download_error_save";
        case DownloadManager::ErrorType::NoSpace: return "ui_download_error_nospace";
        case DownloadManager::ErrorType::NoConnection: return "ui_download_error_noconnection";
        default: return nullptr;
    }
}

Routine WaitForSwitch() {
    // Ends once no scene is loading.
    co_await engine::While([] { return M::MM()->IsLoadingScene(); });
}

}  // namespace

Routine DownloadManager::Init() { co_await engine::NextFrame(); }

bool DownloadManager::NoConnectionDetected() { return !engine::Platform::IsNetworkReachable(); }
bool DownloadManager::IsDataConnection() {
    return engine::Platform::Reachability() == NetworkReachability::ReachableViaCarrierDataNetwork;
}
bool DownloadManager::IsCableOrWifiConnection() {
    return engine::Platform::Reachability() == NetworkReachability::ReachableViaLocalAreaNetwork;
}

std::string DownloadManager::ConnectionType() {
    if (IsCableOrWifiConnection()) return "wifi";
    // "none" also covers any state that is neither local network nor carrier data.
    return IsDataConnection() ? "mobile" : "none";
}

void DownloadManager::SetupOfflineNotifications() {
    M::EM()->MenuShown.Subscribe(this, &DownloadManager::ShowOfflinePopupIfNoConnectionOnMenuShown);
    OnDownloadManagerFocus.Subscribe(this, &DownloadManager::ShowOfflinePopupIfNoConnectionOnFocus);
}

void DownloadManager::ShowOfflinePopupIfNoConnectionOnMenuShown(Menu*, ContentType contentType) {
    // Other menus pass without a check, as do all menus when free-to-play is off.
    const bool isFrontMenu = contentType == ContentType::MainMenu || contentType == ContentType::MapMenu;
    if (C::IF_ENABLE_FREE_TO_PLAY && isFrontMenu) BlockPlayingByOfflinePopupIfNoConnection();
}

void DownloadManager::ShowOfflinePopupIfNoConnectionOnFocus(bool isFocused) {
    // Losing focus is ignored, and so is regaining it during a level, so play under way is not
    // interrupted.
    if (isFocused && M::MM()->GetContentType() != ContentType::GamePlay) BlockPlayingByOfflinePopupIfNoConnection();
}

void DownloadManager::BlockPlayingByOfflinePopupIfNoConnection(const std::string&, bool forceShow) {
    if (!NoConnectionDetected()) return;
    // Remembers the outage so that ReloadScene can announce the recovery.
    _connectedOnLastCheck = false;
    M::UI()->popupDim->SetActive(false);
    HandleError(ErrorType::NoConnection, {this, &DownloadManager::ReloadScene}, forceShow);
}

void DownloadManager::HandleError(ErrorType errorType, Action onConfirm, bool) {
    // A download that failed for lack of a network is reported as a missing connection. The
    // repeated call has another error type, so it cannot recurse further.
    if (errorType == ErrorType::Download && NoConnectionDetected()) return HandleError(ErrorType::NoConnection);
    const char* messageKey = MessageKey(errorType);
    if (!messageKey) return;
    const Handle<LangManager> texts = M::LANG();
    M::UI()->confirmationPopup->Open(onConfirm, texts->Item("ui_download_error_header"), texts->Item(messageKey),
                                     texts->Item("ui_ok"), nullptr, true, false);
}

void DownloadManager::ReloadScene() {
    // Still offline: nothing reloads, and the outage stays remembered for the next attempt.
    if (NoConnectionDetected()) return;
    // The exchange reads the old flag and sets it in one step. After an outage it yields false, so
    // the event is raised once; a further reload finds true and raises nothing.
    if (!std::exchange(_connectedOnLastCheck, true)) ConnectionRestoredAfterOfflinePopup();
    // The dim stays behind a privacy popup that still waits for its answer.
    if (C::PRIVACY_POLICY_ACCEPTED()) M::UI()->popupDim->SetActive(false);
    FadeAndReload();
}

void DownloadManager::FadeAndReload() {
    M::UI()->FadeOut(kFadeSeconds, 1);
    const Handle<MainManager> main = M::MM();
    // Already being on the main menu needs no switch, and the routine below then goes straight on
    // to its next step.
    if (main->GetContentType() != ContentType::MainMenu)
        main->PlayContent(ContentType::MainMenu, main->GetContentType(), false);
    main->StartRoutine(ComeBackToMapMenu());
}

Routine DownloadManager::ComeBackToMapMenu() {
    // The switch to the main menu must end before the map menu is requested.
    co_await WaitForSwitch();
    // Going on to the map would close the privacy popup and let play start without consent.
    if (C::PRIVACY_POLICY_ACCEPTED()) {
        M::MM()->PlayContent(ContentType::MapMenu, M::MM()->GetContentType(), false);
        co_await WaitForSwitch();
    }
    // Runs on both paths, so the screen also comes back when the main menu stays up for the
    // privacy answer.
    M::UI()->FadeIn(kFadeSeconds);
}
