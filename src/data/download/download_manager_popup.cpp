/*
 * Drives the download popup: a bar from 0 to 1 and a label that turns it into megabytes. Open
 * resets the bar and hides the label, since the total size may not be known yet; SetTargetProgress
 * then supplies it and shows the label. Call it after Open, or the label is hidden again. The bar
 * is optional, and without it both progress methods skip the display.
 */
#include "data/download/download_manager_popup.h"

#include "engine/platform/platform.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "data/download/download_manager.h"
#include "ui/ui_manager.h"

namespace {

constexpr const char* kPopupType = "progress";

// Keeps two decimals: 12.346 becomes 1235 after scaling and rounding, then 12.35.
float RoundToHundredths(float value) { return static_cast<float>(engine::RoundToInt(value * 100.0)) / 100; }

}  // namespace

void DownloadManagerPopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("declineButton", declineButton);
    fields("acceptButton", acceptButton);
    fields("progressSlider", progressSlider, engine::optional);
    fields("downloadHeader", _header);
    fields("downloadMessage", _downloadMessage);
    fields("downloadProgressText", _downloadProgressText);
}

void DownloadManagerPopup::Init() {
    // Remembered before any opening, because SetOnTop moves the popup to another parent and Close
    // has to put it back.
    _originalParent = GetObject()->Parent();
    if (progressSlider) progressSlider->SetValue(0);
    declineButton->onClick.Subscribe(this, &DownloadManagerPopup::OnCancel);
    acceptButton->onClick.Subscribe(this, &DownloadManagerPopup::OnAccept);
    Popup::Init();
}

void DownloadManagerPopup::Open(float currentProgress, bool disableClosing, const std::string& headerText,
                                const std::string& message) {
    _header->SetText(headerText);
    _downloadMessage->SetText(message);
    // Must come before SetProgress, which writes the label only while it is active and would
    // otherwise show the total of an earlier download.
    _downloadProgressText->SetActive(false);
    // Forced, so a reopened popup can start below the point where the last one stopped.
    SetProgress(currentProgress, true);
    SetOnTop();
    Popup::Open();
    // Hiding both buttons is also what makes Escape refuse to close the popup.
    acceptButton->SetActive(!disableClosing);
    declineButton->SetActive(!disableClosing);
}

void DownloadManagerPopup::Close() {
    Popup::Close();
    GetObject()->SetParent(_originalParent);
}

void DownloadManagerPopup::Escape(bool& escapeHandled) {
    // The accept button doubles as the sign that closing is allowed. When it is hidden, the popup
    // stays open and the key is reported as not handled.
    if (acceptButton->GetObject()->IsActive()) return Popup::Escape(escapeHandled);
    escapeHandled = false;
}

void DownloadManagerPopup::SetOnTop() {
    Popup::SetOnTop();
    GetObject()->SetParent(M::UI()->tutorialLayer);
    // First among its siblings, so that it comes before the layer's other children in their order.
    GetObject()->SetAsFirstSibling();
}

void DownloadManagerPopup::SetTargetProgress(float absoluteValue) {
    // Stored even without a bar.
    _targetProgress = absoluteValue;
    if (!progressSlider) return;
    _downloadProgressText->SetActive(true);
    // Refreshes the label at once: a bar at 0.25 with a total of 80 gives 20 of 80.
    ShowMegabytes(progressSlider->Value() * absoluteValue);
}

void DownloadManagerPopup::SetProgress(float percent, bool forceValue) {
    if (!progressSlider) return;
    // Late or lower reports cannot pull the bar back: at 0.6, a report of 0.4 leaves 0.6 unless
    // forced.
    progressSlider->SetValue(forceValue ? percent : std::max(progressSlider->Value(), percent));
    if (_downloadProgressText->GetObject()->IsActiveSelf())
        ShowMegabytes(RoundToHundredths(progressSlider->Value() * _targetProgress));
}

void DownloadManagerPopup::ShowMegabytes(float downloaded) {
    const std::string text = engine::FormatFloat(downloaded) + " / " + engine::FormatFloat(_targetProgress) + " MB";
    // The separator is adapted last, on the finished text, so both numbers follow the device's
    // style.
    _downloadProgressText->SetText(engine::Platform::WithLocalDecimalSeparator(text));
}

void DownloadManagerPopup::OnAccept() {
    // The last argument tells the buttons apart: false for accepting, true for cancelling.
    M::EM()->OnDownloadPopupClosed(kPopupType, DownloadManager::ConnectionType(), false);
    Close();
}

void DownloadManagerPopup::OnCancel() {
    M::EM()->OnDownloadPopupClosed(kPopupType, DownloadManager::ConnectionType(), true);
}
