#include "tutorials/sequences/ui_tutorial_event.h"

#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"

#include "core/extensions.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "frontend/briefing/briefing_popup.h"
#include "frontend/level_bar/navbar_popup.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "tutorials/hints/arrow_place.h"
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
/// How far the arrow's bob lifts its picture from its tip, in world units.
constexpr float kArrowBob = 0.25f;
/// How much more it weighs that the arrow lies over words than over a picture or a button.
constexpr float kWordsWeight = 4;
/// The sizes that an arrow taking its side as it shows may be drawn at, largest first: a smaller one is taken only
/// where it hides less, by more than half a hundredth of a thing.
constexpr std::array kArrowSizes = {1.f, 0.85f, 0.7f};
constexpr float kWorthShrinking = 0.005f;
/// An arrow that leaves the screen counts as hiding this many things whole.
constexpr float kOffTheScreen = 100;

}  // namespace

void UITutorialEvent::Describe(engine::Fields& fields) {
    fields("showMessage", showMessage);
    fields("message", message);
    fields("bubbleSpeaker", bubbleSpeaker, engine::optional);
    fields("closeButton", closeButton, engine::optional);
    fields("closeClickCallback", closeClickCallback, engine::optional);
    fields("objectToPoint", objectToPoint, engine::optional);
    fields("arrowRotation", arrowRotation);
    fields("arrowTurns", arrowTurns);
    fields("objectToSelect", objectToSelect, engine::optional);
    fields("searchDynamiclyCreatedObject", searchDynamiclyCreatedObject);
    fields("transformToSearchIn", transformToSearchIn, engine::optional);
    fields("objectNameToSearch", objectNameToSearch);
}

void UITutorialEvent::Play(UITutorialSequence* sequence) {
    ShowBubble();
    ClearTheBarFromTheWords(*sequence);
    if (objectToPoint) {
        _arrowObject = engine::Instantiate(M::HM()->arrowTemplate);
        RefreshArrowPosition();
        RefreshArrowLayout();
        _arrowObject->SetActive(true);
    }
    _open = true;
    // The words that stand aside from their place keep off the arrow, which comes after them.
    if (_bubble && _arrowObject) M::UI()->UITutorialBubbleCanvas->AlignBubbles(false, false);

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
}

// The level bar stands along the map's foot, and the words of a lesson on the map's buttons, said from over the lake,
// would lie over its shifts and the place's name: the bar goes down as they come, and only then. A lesson of a popup,
// the bar's own or the briefing's, speaks over that popup and leaves the bar as it is.
void UITutorialEvent::ClearTheBarFromTheWords(const UITutorialSequence& sequence) {
    const Handle<NavbarPopup> bar = M::UI()->navbarPopup;
    if (!_bubble || !bar || !bar->isOpen || sequence.GetComponentInParent<Popup>()) return;
    const std::optional<engine::Rect> body = M::UI()->UITutorialBubbleCanvas->BodyAtItsPlace(*_bubble);
    if (body && bar->Covers(*body)) bar->Close();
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
    _turnChosenFor = {0, 0};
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
    if (!_arrowObject) return;
    const Vec2 screen = engine::Screen::Size();
    if (!arrowTurns.empty() && screen != _turnChosenFor) {
        std::tie(_arrowTurn, _arrowSize) = ClearestTurn();
        _turnChosenFor = screen;
        _arrowObject->SetRotation(_arrowTurn);
    }
    // A lesson played again has a new arrow, drawn at the size chosen for this screen.
    if (!arrowTurns.empty()) _arrowObject->SetLocalScale(Vec3(_arrowSize, _arrowSize, 1));
    if (const auto place = ArrowPlace()) _arrowObject->SetPosition({place->first, kArrowDepth});
}

void UITutorialEvent::RefreshArrowLayout() {
    if (!_arrowObject) return;
    if (const auto place = ArrowPlace()) _arrowObject->SetRotation(place->second);
    if (const auto canvas = _arrowObject->GetComponentInChildren<engine::Canvas>()) {
        canvas->sortingOrder = kArrowSortingOrder;
    }
}

// The box of the arrow's picture as it is turned, from its tip, all through its bob: what words beside it keep off.
std::optional<engine::Rect> UITutorialEvent::ArrowReach() const {
    const Handle<engine::SpriteRenderer> picture =
        _arrowObject ? _arrowObject->GetComponentInChildren<engine::SpriteRenderer>() : nullptr;
    const Handle<engine::Canvas> canvas = objectToPoint ? engine::Canvas::RootOf(objectToPoint.Get()) : nullptr;
    const auto place = ArrowPlace();
    if (!picture || !picture->sprite || !canvas || !place) return std::nullopt;
    const engine::Rect box = picture->sprite->Bounds();
    const float size = arrowTurns.empty() ? 1.f : _arrowSize;
    const engine::Affine toWorld = engine::Affine::From(place->first, place->second, Vec2(size));
    std::optional<engine::Rect> reach;
    for (const float lift : {0.f, kArrowBob}) {
        for (const Vec2& corner : {box.min, box.max, Vec2(box.min.x, box.max.y), Vec2(box.max.x, box.min.y)}) {
            const Vec2 drawn = canvas->WorldToScreen(toWorld.Point(corner + Vec2(0, lift)));
            reach = reach ? engine::Rect{glm::min(reach->min, drawn), glm::max(reach->max, drawn)}
                          : engine::Rect{drawn, drawn};
        }
    }
    return reach;
}

std::optional<std::pair<Vec2, float>> UITutorialEvent::ArrowPlace() const {
    if (!objectToPoint) return std::nullopt;
    const Handle<engine::RectTransform> rim = engine::RectTransform::Of(objectToPoint.Get());
    if (arrowTurns.empty() || !rim) return std::pair{Vec2(objectToPoint->Position()), arrowRotation};
    const hints::ArrowPlace place = hints::OnTheRim(*rim, _arrowTurn);
    return std::pair{place.tip, place.rotation};
}

// What the arrow must leave in sight: whatever takes a tap or shows words, such as the places of the map, their names
// and the other buttons, and the lesson's own bubble; not the button that it points at, nor the blocker that covers
// the screen meanwhile. Where every turn lies over something, the one that hides least of it wins, drawn smaller where
// that hides less still, and leaving the screen counts as hiding a great deal.
std::pair<float, float> UITutorialEvent::ClearestTurn() const {
    const Handle<engine::RectTransform> button = engine::RectTransform::Of(objectToPoint.Get());
    const Handle<engine::Canvas> canvas = button ? engine::Canvas::RootOf(objectToPoint.Get()) : nullptr;
    const Handle<engine::SpriteRenderer> picture =
        _arrowObject ? _arrowObject->GetComponentInChildren<engine::SpriteRenderer>() : nullptr;
    if (!canvas || !picture || !picture->sprite) return {arrowTurns.front(), 1.f};

    // Each with its weight: a name that the arrow crosses is the worst, as it is read across.
    std::vector<std::pair<engine::Rect, float>> kept;
    const Handle<engine::Object> blocker = M::UI()->buttonBlocker->GetObject();
    const auto keep = [&](engine::Object& shown, float weight) {
        if (shown.IsWithin(objectToPoint) || shown.IsWithin(blocker) || shown.IsWithin(_arrowObject)) return;
        if (!Extensions::IsShown(&shown)) return;
        if (const Handle<engine::RectTransform> rect = engine::RectTransform::Of(&shown)) {
            kept.emplace_back(rect->ScreenBounds(), weight);
        }
    };
    for (const Handle<engine::Button>& tapped : engine::FindAllOfType<engine::Button>()) keep(*tapped->GetObject(), 1);
    // Words count with the plate that they stand on, such as a place's name on its pill.
    for (const Handle<engine::Text>& words : engine::FindAllOfType<engine::Text>()) {
        if (words->GetText().empty()) continue;
        engine::Object* const plate = words->GetObject()->Parent();
        keep(plate && plate->GetComponent<engine::Image>() ? *plate : *words->GetObject(), kWordsWeight);
    }
    if (_bubble) kept.emplace_back(_bubble->BackgroundsRT()->ScreenBounds(), kWordsWeight);
    // What counts is how much of each thing the arrow hides: a corner of a place's picture, whose box holds clear
    // margins, hides less of it than as much of a small button would. A square button is a round one, whose box
    // holds clear corners.
    const auto hiddenShare = [](const std::vector<Vec2>& part, const engine::Rect& thing) {
        const float area = thing.Width() * thing.Height();
        if (area <= 0) return 0.f;
        const bool round = std::abs(thing.Width() - thing.Height()) < 0.02f * thing.Width();
        const float hidden = round ? hints::CoveredRoundArea(part, thing) : hints::CoveredArea(part, thing);
        return hidden / (round ? area * engine::kPi / 4 : area);
    };

    // The picture's box as drawn unturned, its tip at the origin.
    engine::Rect box = picture->sprite->OpaqueBounds();
    const Vec2 flip(picture->flipX ? -1 : 1, picture->flipY ? -1 : 1);
    box = {glm::min(box.min * flip, box.max * flip), glm::max(box.min * flip, box.max * flip)};
    const engine::Rect screen{{}, engine::Screen::Size()};
    const auto toScreen = [&](Vec2 world) { return canvas->WorldToScreen(world); };
    std::pair<float, float> clearest{arrowTurns.front(), 1.f};
    float least = std::numeric_limits<float>::infinity();
    for (const float size : kArrowSizes) {
        for (const float turn : arrowTurns) {
            hints::ArrowPlace place = hints::OnTheRim(*button, turn);
            place.size = size;
            float covered = 0;
            for (const std::vector<Vec2>& part : hints::DrawnArrow(box, kArrowBob, place, toScreen)) {
                for (const auto& [thing, weight] : kept) covered += weight * hiddenShare(part, thing);
                if (hints::AreaOf(part) - hints::CoveredArea(part, screen) > 1) covered += kOffTheScreen;
            }
            if (covered < least - (size < clearest.second ? kWorthShrinking : 0)) {
                least = covered;
                clearest = {turn, size};
            }
        }
    }
    return clearest;
}
