#include "tutorials/sequences/ui_tutorial_event.h"

#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"

#include "core/m.h"
#include "core/main_manager.h"
#include "frontend/briefing/briefing_popup.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "tutorials/hints/hint_manager.h"
#include "tutorials/sequences/ui_tutorial_sequence.h"
#include "tutorials/tutorial_point.h"
#include "ui/input/click_callback.h"
#include "ui/input/input_manager.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/localisation/lang_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/popups/message_popups.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kArrowDepth = -9;
constexpr int kArrowSortingOrder = 100;
constexpr float kGapToBlocker = 0.1f;

}  // namespace

void UITutorialEvent::Describe(engine::Fields& fields) {
    fields("showMessage", showMessage);
    fields("message", message);
    fields("bubbleSpeaker", bubbleSpeaker, engine::optional);
    fields("closeButton", closeButton, engine::optional);
    fields("closeClickCallback", closeClickCallback, engine::optional);
    fields("objectToPoint", objectToPoint, engine::optional);
    fields("arrowRotation", arrowRotation);
    fields("objectToSelect", objectToSelect, engine::optional);
    fields("searchDynamiclyCreatedObject", searchDynamiclyCreatedObject);
    fields("transformToSearchIn", transformToSearchIn, engine::optional);
    fields("objectNameToSearch", objectNameToSearch);
}

void UITutorialEvent::Play(UITutorialSequence* sequence) {
    ShowBubble();
    if (objectToPoint) {
        _arrowObject = engine::Instantiate(M::HM()->arrowTemplate);
        RefreshArrowPosition();
        RefreshArrowLayout();
        _arrowObject->SetActive(true);
    }

    _closeAction = {sequence, [sequence] { sequence->CloseCurrentEvent(false); }};
    if (closeClickCallback) {
        closeClickCallback->AddAction(ActionButtonEventType::ButtonUp, _closeAction);
        _closeClickCallbackOriginalPosition = closeClickCallback->Position();
        const float depth = M::UI()->buttonBlocker->Position().z - kGapToBlocker;
        closeClickCallback->SetPosition({Vec2(_closeClickCallbackOriginalPosition), depth});
    }
    ShowBlocker();
    if (PassedByAnyTap()) ShowTapPrompt();
    if (sequence->blockTimeline) M::MM()->TimeScaleTutorial(true);
    _open = true;
}

bool UITutorialEvent::PassedByAnyTap() const {
    return !closeButton && !closeClickCallback && !searchDynamiclyCreatedObject;
}

// An event that any tap passes says so, as a step of the tutorials table does, beside its bubble and clear of what
// its arrow points at, and of an open briefing's Play, which the prompt written over it would seem to name.
void UITutorialEvent::ShowTapPrompt() {
    M::IN()->NoteLessonPassedByAnyTap();
    const auto prompt = M::UI()->clickToContinueTutorialPopup.GetHandle().As<ContinuePopup>();
    if (!prompt) return;
    prompt->Open();
    std::vector<Handle<engine::Object>> inSight;
    if (objectToPoint) inSight.push_back(objectToPoint);
    const Handle<BriefingPopup> briefing = M::UI()->briefingPopup;
    if (briefing && briefing->isOpen && briefing->playButton) inSight.push_back(briefing->playButton->GetObject());
    if (_bubble) prompt->StandBy(_bubble, std::move(inSight));
}

void UITutorialEvent::ShowBubble() {
    if (!showMessage || !bubbleSpeaker) return;
    BubbleCanvas& canvas = *M::UI()->UITutorialBubbleCanvas;
    // A point whose tail is turned to one side speaks beside what it explains, and turns its tail to that: the goal's
    // lesson to the medal's description on its left.
    _bubble = canvas.ShowTutorialBubble(bubbleSpeaker, M::LANG()->Item(message), LessonBubbleType(*bubbleSpeaker));
    canvas.AlignBubbles(false, false);
}

void UITutorialEvent::Close(UITutorialSequence* sequence) {
    if (!std::exchange(_open, false)) return;
    if (sequence->blockTimeline) M::MM()->TimeScaleTutorial(false);
    if (const auto bubble = std::exchange(_bubble, nullptr)) bubble->Remove();
    engine::Destroy(std::exchange(_arrowObject, nullptr));
    M::UI()->buttonBlocker->Hide();
    if (PassedByAnyTap()) M::UI()->clickToContinueTutorialPopup->Close();
    ListenTo(nullptr);
    if (closeClickCallback) {
        closeClickCallback->RemoveAction(ActionButtonEventType::ButtonUp, _closeAction);
        closeClickCallback->SetPosition(_closeClickCallbackOriginalPosition);
    }
}

Handle<engine::Button> UITutorialEvent::FindCloseButton() {
    if (!closeButton && searchDynamiclyCreatedObject) {
        closeButton = TryGetCloseButtonFromName(transformToSearchIn, objectNameToSearch);
    }
    return closeButton;
}

Handle<engine::Button> UITutorialEvent::TryGetCloseButtonFromName(engine::Object* searchArea,
                                                                  const std::string& objectName) {
    const auto object = searchArea ? searchArea->FindDescendant(objectName) : nullptr;
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

void UITutorialEvent::ShowBlocker() {
    ButtonBlocker& blocker = *M::UI()->buttonBlocker;
    const auto button = FindCloseButton();
    if (closeClickCallback) {
        blocker.Show(closeClickCallback.Get());
    } else {
        ListenTo(button ? button : blocker.Button());
        blocker.Show(button.Get());
    }
    if (const auto watched = WatchedObject()) _watchedPosition = watched->Position();
}

void UITutorialEvent::ListenTo(engine::Button* button) {
    if (_listenedButton) _listenedButton->onClick.Unsubscribe(_closeAction);
    _listenedButton = button;
    if (button) button->onClick.Subscribe(_closeAction);
}

Handle<engine::Object> UITutorialEvent::WatchedObject() const {
    if (objectToPoint) return objectToPoint;
    if (closeButton) return closeButton->GetObject();
    return closeClickCallback ? closeClickCallback->GetObject() : nullptr;
}

bool UITutorialEvent::PointedObjectMoved() const {
    const auto watched = WatchedObject();
    return watched && watched->Position() != _watchedPosition;
}

void UITutorialEvent::RefreshArrowPosition() {
    if (_arrowObject && objectToPoint) _arrowObject->SetPosition({Vec2(objectToPoint->Position()), kArrowDepth});
}

void UITutorialEvent::RefreshArrowLayout() {
    if (!_arrowObject) return;
    _arrowObject->SetRotation(arrowRotation);
    if (const auto canvas = _arrowObject->GetComponentInChildren<engine::Canvas>()) {
        canvas->sortingOrder = kArrowSortingOrder;
    }
}
