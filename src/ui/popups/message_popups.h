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
    /// Keeps the prompt beside the bubble's panel while the bubble grows and settles: under it, else to its right or
    /// its left, else above it, wherever it stays on the screen, off the faces beside the bubble (the speaker's, a
    /// portrait in the speaker's window, or anybody's in the room), and covers least of what the lesson shows
    /// (`inSight`). A lesson said within a frame keeps its prompt inside the frame's rim.
    void StandBy(Bubble* bubble, std::vector<Handle<engine::Object>> inSight = {});
    Handle<Bubble> StandsBy() const { return _bubble; }
    /// Where the line's letters are, in screen pixels.
    engine::Rect ShownLine() const;

private:
    void LateUpdate() override;
    /// A story's line, which stands by no bubble, keeps to the screen's foot, where it hides least of the room's
    /// stations.
    void KeepAlongTheFoot();
    /// Folds the line into two of this width, in units of its rectangle; `Unfold` gives it back its one, and its
    /// letters their size.
    void Fold(float width);
    void Unfold();

    Handle<engine::Text> _text;
    Handle<engine::Object> _switchContinueGO;
    Handle<Bubble> _bubble;
    std::vector<Handle<engine::Object>> _inSight;
    /// The rectangle of the line in one, while it stands folded.
    std::optional<Vec2> _oneLine;
    /// The size of the line's letters, while they stand smaller.
    std::optional<int> _fullSize;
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
    /// Takes down every label that lies over what a lesson lights: the lesson stops time, which would hold the label
    /// across the very thing the player is asked to tap, and the lesson says more of it than the label does. What the
    /// lesson lights, and what the labels taken down stood for, is taught once the lesson is answered: the lesson
    /// hands the names back to `Learn` then. One taken down unanswered, as by the back key, has taught nothing, and
    /// the tag comes again with it.
    static std::vector<std::string> ClearOff(engine::Object& lit);
    /// Records the items as taught in this profile: their tag does not come back.
    static void Learn(const std::vector<std::string>& items);
    /// Whether a lesson has taught the item, in this profile.
    static bool Known(const std::string& item);

    /// The items that the label over a station stands for; empty for a new location.
    std::vector<std::string> items;

private:
    /// A label is there to be seen: in a shift, while the curtain, a question, a lesson that holds time or the goal's
    /// description unfolded at the start stands over the room, it waits out of sight at the start of its show, which
    /// it then plays whole once the room is in view.
    void Update() override;
};
