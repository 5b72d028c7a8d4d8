/*
 * Shows an alert and runs its callbacks from the frame update: a request is only noted, Update
 * shows it, and the answer comes back through two atomic flags.
 */
#include "publisher/android_dialog.h"

#include "services/platform/android.h"

void AndroidDialog::ShowAndroidDialog(std::string title, std::string message, std::string acceptButtonString,
                                      std::string declineButtonString, Action onYesButtonPressed,
                                      Action onNoButtonPressed, bool cancelable, bool closable) {
    mTitle = std::move(title);
    mMessage = std::move(message);
    mYesButton = std::move(acceptButtonString);
    mNoButton = std::move(declineButtonString);
    onYesButtonPressAction = std::move(onYesButtonPressed);
    onNoButtonPressAction = std::move(onNoButtonPressed);
    mCancelable = cancelable;
    mClosable = closable;
    _requested = true;
}

void AndroidDialog::Update() {
    if (std::exchange(_requested, false)) {
        _answering = services::Android::ShowAlert({mTitle, mMessage, mYesButton, mNoButton, mCancelable},
                                                  [this](bool yes) { (yes ? mYesPressed : mNoPressed) = true; });
    }
    // Reading and clearing are one step, so an answer set meanwhile by the other thread is kept
    // for the next frame.
    const bool yes = mYesPressed.exchange(false), no = mNoPressed.exchange(false);
    if (yes) onYesButtonPressAction();
    if (no) onNoButtonPressAction();
    // Asks again with the same stored texts and actions, in the next frame.
    if ((yes || no) && !mClosable) _requested = true;
}
