#pragma once

#include <atomic>
#include <thread>

#include "engine/engine.h"

/// A yes-or-no alert of the phone's own. Its answer arrives on another thread and is acted on in the next frame.
class AndroidDialog : public engine::Component {
public:
    /// One that is not closable comes back after every answer.
    void ShowAndroidDialog(std::string title, std::string message, std::string acceptButtonString,
                           std::string declineButtonString, Action onYesButtonPressed, Action onNoButtonPressed,
                           bool cancelable, bool closable);

private:
    void Update() override;

    std::string mTitle = "Update Available";
    std::string mMessage = "App Update Available";
    std::string mYesButton = "Yes";
    std::string mNoButton = "No";
    bool mCancelable = true;
    bool mClosable = true;
    Action onYesButtonPressAction, onNoButtonPressAction;
    bool _requested = false;
    std::atomic<bool> mYesPressed = false, mNoPressed = false;
    std::jthread _answering;
};

class IOSCanOpenURL {
public:
    static bool CheckUrl(const std::string& /*url*/) { return false; }
};
