#pragma once

#include "engine/engine.h"

#include "ui/popups/popup.h"

namespace engine {
class Slider;
}

/// Shows how far a download of content has come, in megabytes.
class DownloadManagerPopup : public Popup {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;

    using Popup::Close;
    using Popup::Open;
    void Open(float currentProgress, bool disableClosing, const std::string& header, const std::string& message);
    void Close() override;
    void Escape(bool& escapeHandled) override;
    void SetOnTop() override;

    /// The size of the whole download, in megabytes.
    void SetTargetProgress(float absoluteValue);
    /// From 0 to 1. The bar only moves back when forced.
    void SetProgress(float percent, bool forceValue = false);

    void OnAccept();
    void OnCancel();

    Handle<engine::Button> declineButton, acceptButton;
    Handle<engine::Slider> progressSlider;

private:
    void ShowMegabytes(float downloaded);

    Handle<engine::Text> _header, _downloadMessage, _downloadProgressText;
    Handle<engine::Object> _originalParent;
    float _targetProgress = 0;
};
