#pragma once

#include "engine/engine.h"

#include "ui/popups/popup.h"

class Bubble;

/// Asks before one profile is deleted or all are reset.
class AreYouSurePopup : public Popup {
public:
    enum class InfoType { Single, All };

    Handle<engine::Text> profileLabel, titleLabel;
    Handle<engine::Button> yesButton, noButton;

    void Describe(engine::Fields& fields) override;

    using Popup::Open;
    void Open(InfoType type, int slotIndex);
    void OnClickYes();
    void OnClickNo();

private:
    void Start() override;

    int _slotIndex = 0;
    InfoType _type = InfoType::Single;
};

/// The prompt to tap on during a story or a tutorial.
class ContinuePopup : public Popup {
public:
    void Describe(engine::Fields& fields) override;

    void Open() override;
    using Popup::Close;
    void Close() override;
    /// Keeps the prompt on the bubble's upper edge while the bubble grows and settles, so that it covers neither the
    /// text nor the speaker. Where that edge is too near the top of the screen, the prompt stands beside the bubble;
    /// it never leaves the screen at the sides.
    void StandAbove(Bubble* bubble);
    Handle<Bubble> StandsBy() const { return _bubble; }
    /// Where the line's letters are, in screen pixels.
    engine::Rect ShownLine() const;

private:
    void LateUpdate() override;

    Handle<engine::Text> _text;
    Handle<engine::Object> _switchContinueGO;
    Handle<Bubble> _bubble;
};

/// Announces a level's last customer.
class LastCustomerPopup : public Popup {
public:
    void Describe(engine::Fields& fields) override;
    void PlayLastCustomerSound();
};

/// A line of narration.
class StoryTextPopup : public Popup {
public:
    using Popup::Open;
    void Open(const std::string& text);
};

/// The short-lived label over a new location or item.
class NewItemPopup : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void OnShowAnimationEnd() { engine::Destroy(GetObject()); }
};
