#pragma once

#include "engine/engine.h"

namespace engine {
class Button;
}

class Bubble;
class BubbleSpeaker;
class ClickCallback;
class SelectableObject;
class UITutorialSequence;

/// One message of a UI tutorial sequence. It lasts until its close button or callback is tapped, or, with neither,
/// until a tap anywhere.
class UITutorialEvent {
public:
    bool showMessage = true;
    /// A translation key.
    std::string message;
    Handle<BubbleSpeaker> bubbleSpeaker;
    Handle<engine::Button> closeButton;
    Handle<ClickCallback> closeClickCallback;
    Handle<engine::Object> objectToPoint;
    float arrowRotation = 0;
    /// For an arrow at a round button whose column keeps to the screen's edge while the map keeps its middle, so that
    /// what stands beside the button changes with the shape of the screen: the turns that the arrow may take, in order
    /// of preference, each coming at the button from that side with its tip on the rim. It takes the first whose
    /// picture, all through its bob, lies least over what takes a tap or shows words there, such as a place's picture
    /// or name. Where no turn is clear at the arrow's own size, as between the round buttons of a column that stand
    /// close beside a place, it is drawn smaller. Without them the arrow stands on `objectToPoint`, turned by
    /// `arrowRotation`.
    std::vector<float> arrowTurns;
    Handle<SelectableObject> objectToSelect;
    /// The close button is made at run time: look for it by name.
    bool searchDynamiclyCreatedObject = false;
    Handle<engine::Object> transformToSearchIn;
    std::string objectNameToSearch;

    void Describe(engine::Fields& fields);

    void Play(UITutorialSequence* sequence);
    void Close(UITutorialSequence* sequence);
    bool IsOpen() const { return _open; }

    /// Looks for a close button made at run time when there is none yet.
    Handle<engine::Button> FindCloseButton();
    static Handle<engine::Button> TryGetCloseButtonFromName(engine::Object* searchArea, const std::string& objectName);

    // Keeping up with a screen that moves.
    /// Since the blocker was last shown.
    bool PointedObjectMoved() const;
    void ShowBlocker();
    void RefreshArrowPosition();
    void RefreshArrowLayout();
    /// Where its arrow's picture lies on the screen, in pixels, all through its bob; none without an arrow.
    std::optional<engine::Rect> ArrowReach() const;

private:
    void ShowBubble();
    /// Closes the level bar where the words would lie over it.
    void ClearTheBarFromTheWords(const UITutorialSequence& sequence);
    /// With neither close button nor callback, a tap anywhere passes the event.
    bool PassedByAnyTap() const;
    void ShowTapPrompt();
    void ListenTo(engine::Button* button);
    Handle<engine::Object> WatchedObject() const;

    /// Where the arrow stands: on `objectToPoint` turned by `arrowRotation`, or on the rim at the turn chosen.
    std::optional<std::pair<Vec2, float>> ArrowPlace() const;
    /// Of `arrowTurns`, the one at which the arrow lies least over what the screen shows to tap or read, and the size
    /// it is drawn at there.
    std::pair<float, float> ClearestTurn() const;

    bool _open = false;
    Handle<Bubble> _bubble;
    Handle<engine::Object> _arrowObject;
    /// The turn chosen from `arrowTurns`, the size it was chosen at, and the shape of screen it was chosen for.
    float _arrowTurn = 0;
    float _arrowSize = 1;
    Vec2 _turnChosenFor{0, 0};
    Action _closeAction;
    Handle<engine::Button> _listenedButton;
    Vec3 _closeClickCallbackOriginalPosition{0, 0, 0};
    Vec3 _watchedPosition{0, 0, 0};
};
