#pragma once

#include "engine/engine.h"

class Menu;
enum class ContentType;

/// Knows whether the device is online, holds play while it must be and is not, and reports failed downloads.
class DownloadManager : public engine::Component {
public:
    enum class ErrorType { None, Download, Save, NoSpace, NoConnection };

    void Describe(engine::Fields& fields) override { fields("bundlesDirUrl", bundlesDirUrl); }
    Routine Init();

    // Asked of the platform at each call
    static bool NoConnectionDetected();
    static bool IsDataConnection();
    static bool IsCableOrWifiConnection();
    /// "wifi", "mobile" or "none".
    static std::string ConnectionType();

    /// From now on, showing a menu or regaining focus while offline opens the no-connection popup.
    void SetupOfflineNotifications();
    void BlockPlayingByOfflinePopupIfNoConnection(const std::string& levelName = {}, bool forceShow = false);
    void ConnectionRestoredAfterOfflinePopup() { OnConnectionRestoredAfterOfflinePopup.Raise(); }
    void HandleError(ErrorType errorType, Action onConfirm = {}, bool forceShow = false);

    Event<> OnConnectionRestoredAfterOfflinePopup;
    std::string bundlesDirUrl;

private:
    void OnFocus(bool focused) override { OnDownloadManagerFocus.Raise(focused); }

    void ShowOfflinePopupIfNoConnectionOnMenuShown(Menu* menu, ContentType contentType);
    void ShowOfflinePopupIfNoConnectionOnFocus(bool isFocused);
    void ReloadScene();
    void FadeAndReload();
    static Routine ComeBackToMapMenu();

    Event<bool> OnDownloadManagerFocus;
    bool _connectedOnLastCheck = true;
};
