#include "level/presentation/bubbles/bubble_canvas.h"

#include <limits>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame_popup.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_alignment.h"
#include "level/presentation/bubbles/bubble_component.h"
#include "level/presentation/bubbles/bubble_component_hearts.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/labels/score_label_canvas.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/customer.h"
#include "level/world/mechanics/item_maker.h"
#include "level/world/operatives/operative.h"
#include "level/world/stations/operative_target.h"
#include "tutorials/hints/hint_pointer.h"
#include "tutorials/sequences/ui_tutorial_sequence.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/camera/camera_manager.h"
#include "ui/camera/drawn_rect.h"
#include "ui/input/input_manager.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kResizeSettleSeconds = 0.1f;
/// How much of a guest's bubble still shows while Odile's face is behind it, and how fast it fades, per second.
constexpr float kSeeThroughAlpha = 0.35f;
constexpr float kSeeThroughSpeed = 4;
/// The share of her face that a bubble must hide to fade.
constexpr float kHiddenFaceShare = 0.25f;

float Area(const engine::Rect& rect) { return std::max(0.f, rect.Width()) * std::max(0.f, rect.Height()); }

/// How much of `face` the body of the bubble and its hearts hide between them, on the screen.
float HiddenOf(const Bubble& bubble, const engine::Rect& face) {
    const engine::Rect body = bubble.BackgroundsRT()->ScreenBounds().Intersection(face);
    float hidden = Area(body);
    const auto hearts = bubble.bubbleComponent.As<BubbleComponentHearts>();
    const Handle<engine::RectTransform> row = hearts ? hearts->Row() : nullptr;
    if (!row || !row->GetObject()->IsActive()) return hidden;
    bool anyShown = false;
    engine::Rect shown{};
    for (const auto& heart : hearts->heartContainers) {
        if (!heart || !heart->GetObject()->IsActive()) continue;
        const engine::Rect reach = engine::RectTransform::Of(heart->GetObject())->ScreenBounds();
        shown = anyShown ? engine::Rect{glm::min(shown.min, reach.min), glm::max(shown.max, reach.max)} : reach;
        anyShown = true;
    }
    if (!anyShown) return hidden;
    const engine::Rect byHearts = shown.Intersection(face);
    // What both hide counts once.
    return hidden + Area(byHearts) - Area(byHearts.Intersection(body));
}

/// Shared by all canvases.
struct BubbleNumbers {
    int bubbleNumber = 0;
};

void Fill(Bubble& bubble, const BubbleContent& content, bool flipH, bool flipV) {
    if (const auto* text = std::get_if<std::string>(&content)) {
        bubble.RefreshTextContainer();
        bubble.SetText(*text);
    } else if (const auto* sprites = std::get_if<BubbleSprites>(&content)) {
        bubble.SetSprites(*sprites);
    } else if (const auto* sprite = std::get_if<Asset<engine::Sprite>>(&content); sprite && *sprite) {
        bubble.SetSprites({*sprite});
    } else {
        return;
    }
    if (flipH) bubble.FlipH();
    if (flipV) bubble.FlipV();
}

}  // namespace

void BubbleCanvas::Describe(engine::Fields& fields) {
    fields("bubbleTemplate", _bubbleTemplate);
    fields("questionShade", _questionShade, engine::optional);
}

void BubbleCanvas::Start() {
    RefreshCanvas();
    M::EM()->ScreenSizeChange.Subscribe(this, &BubbleCanvas::OnScreenSizeChange);
    // A canvas that starts as the screen takes its size reads the rectangle still laid out for the old one, and the
    // camera, which takes the new shape in the same frame, tells of no change: the area is taken again once the layout
    // has settled.
    OnScreenSizeChange();
}

void BubbleCanvas::RefreshCanvas() { _canvasR = engine::RectTransform::Of(GetObject())->GetRect(); }

Routine BubbleCanvas::RefreshBubbleCanvas() {
    co_await engine::Seconds(kResizeSettleSeconds);
    RefreshCanvas();
    AlignBubbles(false, false);
}

Handle<Bubble> BubbleCanvas::ShowBubble(BubbleSpeaker* bs, const BubbleContent& arg, BubbleType type,
                                        BubbleTipType tipType, bool flipH, bool flipV,
                                        Action openAnimationFinishCallback, bool tryTakeFromPool,
                                        bool isCheckoutBubble) {
    if (bs && bs->bubble) bs->bubble->Remove();
    if (type == BubbleType::Mind) tipType = BubbleTipType::Mind;

    const Handle<Bubble> bubble = TakeBubbleFromPool(type, tipType, tryTakeFromPool);
    // Only what is active is laid out, and the bubble takes its size from the layout of its content.
    bubble->SetActive(true);
    bubble->InitBubble(isCheckoutBubble);
    bubble->OpenAnimationFinishCallback = std::move(openAnimationFinishCallback);
    bubble->GetObject()->SetLocalScale({1, 1});
    bubble->MoveWithBubbleSpeaker(type != BubbleType::Compound);
    bubble->TakeTextLayoutOf(bs);
    Fill(*bubble, arg, flipH, flipV);

    bubble->SetSpeaker(bs);
    if (bs) bs->bubble = bubble;
    bubble->SetTipType(tipType);
    const Vec3 anchor = AnchorOf(bs);
    bubble->SetPositions(anchor, anchor, true);
    bubble->SetType(type);
    if (bubble->bubbleComponent) bubble->bubbleComponent->SubscribeToEvents();
    bubble->Activate();

    if (!engine::Contains(bubbles, bubble)) bubbles.push_back(bubble);
    std::erase(bubbleSpekers, nullptr);
    if (bs && !engine::Contains(bubbleSpekers, bs)) bubbleSpekers.push_back(bs);
    AlignBubbles(false, false);
    return bubble;
}

Handle<Bubble> BubbleCanvas::TakeBubbleFromPool(BubbleType bubbleType, BubbleTipType tipType, bool tryTakeFromPool) {
    const auto pooled = std::ranges::find_if(bubbles, [&](const Bubble* each) {
        return tryTakeFromPool && each && !each->IsActive() && !each->IsHiding() &&
               each->GetBubbleType() == bubbleType && each->GetTipType() == tipType;
    });
    const Handle<Bubble> bubble = pooled != bubbles.end() ? *pooled : engine::Instantiate(_bubbleTemplate, GetObject());
    bubble->GetObject()->SetName(fmt::format("Bubble_{}", ++engine::Service<BubbleNumbers>().bubbleNumber));
    return bubble;
}

Handle<Bubble> BubbleCanvas::ShowStoryBubble(BubbleSpeaker* bs, const BubbleContent& arg, BubbleType type,
                                             BubbleTipType tipType, bool flipH, bool flipV) {
    M::LM()->storyBubble = true;
    M::IN()->NoteStoryLineShown();
    const Handle<UIManager> ui = M::UI();
    if (!ui->minigamePopup1024x768 || !ui->minigamePopup1024x768->isOpen) ui->clickToContinuePopup->Open();
    return ShowBubble(bs, arg, type, tipType, flipH, flipV);
}

Handle<Bubble> BubbleCanvas::ShowTutorialBubble(BubbleSpeaker* bs, const BubbleContent& arg, BubbleType bubbleType,
                                                Action onAnimationFinish) {
    return ShowBubble(bs, arg, bubbleType, BubbleTipType::Simple, false, false, std::move(onAnimationFinish));
}

Handle<Bubble> BubbleCanvas::ShowTutorialQuestion(const BubbleContent& arg, Action yes, Action no,
                                                  BubbleSpeaker* bubbleSpeaker, BubbleType bubbleType) {
    _tutorialYes = std::move(yes);
    _tutorialNo = std::move(no);
    return ShowBubble(bubbleSpeaker, arg, bubbleType);
}

void BubbleCanvas::Answer(Action answer) {
    _tutorialYes = _tutorialNo = nullptr;
    answer();
}

void BubbleCanvas::LateUpdate() {
    if (std::exchange(_mustAlign, false)) AlignBubbles(false, false);
    ShadeForQuestion();
    SeeOdileThroughBubbles();
}

// The bubbles stand over the room, and in a crowd a guest's order can stand over Odile as she passes behind the guest:
// the player, who steers her, would lose sight of her. Such a bubble fades while its body hides a good part of her
// face, and comes back as she goes. Words, a story's or a lesson's, are for reading, and stay.
void BubbleCanvas::SeeOdileThroughBubbles() {
    const Handle<LevelManager> level = M::LM();
    const Handle<Operative> odile = level ? level->GetMainOperative() : nullptr;
    const Handle<engine::Camera> camera = M::CM() ? M::CM()->gameplayCamera : nullptr;
    // Her face as drawn: the top of her figure takes in her hat, and a bubble over it alone hides nothing of her.
    std::optional<engine::Rect> face = odile && camera ? DrawnFaceInTheWorld(*odile) : std::nullopt;
    if (face) {
        const Vec2 a = DrawnPoint(*odile->GetObject(), {face->min, 0});
        const Vec2 b = DrawnPoint(*odile->GetObject(), {face->max, 0});
        face = engine::Rect{glm::min(a, b), glm::max(a, b)};
        if (!(Area(*face) > 0)) face.reset();
    }
    const float step = kSeeThroughSpeed * engine::Time::RealDelta();
    for (const Handle<Bubble>& bubble : bubbles) {
        const Handle<engine::CanvasGroup> group = bubble ? bubble->GetComponent<engine::CanvasGroup>() : nullptr;
        if (!group) continue;
        // One put back in the pool comes out whole for whoever shows it next.
        if (!bubble->GetObject()->IsActive()) {
            group->alpha = 1;
            continue;
        }
        const Handle<BubbleSpeaker> speaker = bubble->GetCharacter();
        const bool guests = speaker && speaker->GetComponentInParent<Customer>();
        const bool words =
            bubble->TextT() && bubble->TextT()->GetObject()->IsActive() && !bubble->TextT()->GetText().empty();
        // What is drawn of it is its body and the row of hearts along its top: its box reaches below that, over the
        // tip and the room around the tip, and would brush the top of her hat as she passes under a bubble. Where she
        // stands close behind a guest, as at the dining car's till, the body comes up to her chin and the hearts lie
        // across her mouth.
        const bool covers = face && guests && !words && bubble->IsActive() && bubble->BackgroundsRT() &&
                            HiddenOf(*bubble, *face) >= kHiddenFaceShare * Area(*face);
        const float target = covers ? kSeeThroughAlpha : 1;
        group->alpha =
            group->alpha < target ? std::min(target, group->alpha + step) : std::max(target, group->alpha - step);
    }
}

// A question stands out from the shift behind it, which goes on under the shade, and a tap beside its answers
// reaches nothing of the level.
void BubbleCanvas::ShadeForQuestion() {
    if (!_questionShade) return;
    const bool asking = Asking();
    if (_questionShade->IsActiveSelf() == asking) return;
    _questionShade->SetActive(asking);
    if (asking) _questionShade->SetAsFirstSibling();
}

bool BubbleCanvas::Asking() const {
    return std::ranges::any_of(bubbles, [](const Handle<Bubble>& bubble) {
        const BubbleType type = bubble ? bubble->GetBubbleType() : BubbleType::Simple;
        return bubble && bubble->IsActive() && !bubble->IsHiding() &&
               (type == BubbleType::TutorialQuestion || type == BubbleType::TutorialQuestionNoTip);
    });
}

namespace {

/// How far, on the canvas, a lesson's words keep from a worker's face.
constexpr float kFaceRoom = 8;
/// How far, on the canvas, words whose tail turns to one side may rise or fall to keep off a face: further, the tail
/// would leave what it points at beside them.
constexpr float kTailReach = 64;

/// How far in from the ends of a bubble's top the base of a tail that has gone along it stands at the least.
constexpr float kTailFromTheEnds = 10;
/// The smallest that the letters of words set aside in narrower lines grow, of their own size.
constexpr float kSmallestLetters = 0.7f;

/// A lesson's words said from a point of the room, which no character's bubble hangs from: without a tail, or with
/// one turned to the side, to what the lesson explains beside the point, which a small rise or fall still reaches.
bool SaidFromAPoint(const Bubble& bubble) {
    const Handle<BubbleSpeaker> speaker = bubble.GetCharacter();
    const BubbleType type = bubble.GetBubbleType();
    const bool tailToTheSide = type == BubbleType::Simple && bubble.tipPlace != Bubble::TipPlace::Down;
    return speaker && (type == BubbleType::SimpleNoTip || tailToTheSide) &&
           !speaker->GetComponentInParent<Customer>() && !speaker->GetComponentInParent<Operative>() &&
           !speaker->GetComponentInParent<Actor>();
}

/// The least move that takes the body off every face and keeps it in the room, within `reach`: a rise or a fall, the
/// nearest, for words whose tail must stay on what they explain; for words without a tail, which point at nothing, a
/// move to either side
/// as well, and of those the nearest that leaves the other bubbles on show in sight (a guest's order and her hearts),
/// else the nearest. None when it covers no face, or when no such way stays in the room.
Vec2 MoveClearOf(const engine::Rect& body, const std::vector<engine::Rect>& faces,
                 const std::vector<engine::Rect>& others, const engine::Rect& room, bool tailless, float reach) {
    const auto moved = [&](Vec2 by) { return engine::Rect{body.min + by, body.max + by}; };
    const auto covers = [&](Vec2 by) {
        return std::ranges::any_of(faces, [&](const engine::Rect& face) { return moved(by).Overlaps(face); });
    };
    if (!covers({})) return {};
    std::vector<float> rises = {0}, shifts = {0};
    for (const engine::Rect& face : faces) {
        rises.push_back(face.max.y + kFaceRoom - body.min.y);
        rises.push_back(face.min.y - kFaceRoom - body.max.y);
        if (!tailless) continue;
        shifts.push_back(face.max.x + kFaceRoom - body.min.x);
        shifts.push_back(face.min.x - kFaceRoom - body.max.x);
    }
    std::optional<Vec2> best;
    bool bestHidesOthers = true;
    for (const float rise : rises) {
        for (const float shift : shifts) {
            const Vec2 by(shift, rise);
            const engine::Rect there = moved(by);
            const bool inTheRoom = there.min.x >= room.min.x && there.max.x <= room.max.x &&
                                   there.min.y >= room.min.y && there.max.y <= room.max.y;
            if (!inTheRoom || covers(by) || glm::length(by) > reach) continue;
            const bool hidesOthers = tailless && std::ranges::any_of(others, [&](const engine::Rect& other) {
                                         return Area(there.Intersection(other)) > 0;
                                     });
            if (best && (hidesOthers > bestHidesOthers ||
                         (hidesOthers == bestHidesOthers && glm::length(by) >= glm::length(*best))))
                continue;
            best = by;
            bestHidesOthers = hidesOthers;
        }
    }
    return best.value_or(Vec2{});
}

/// The move to either side, within `slide`, that leaves most of the stations in sight and lays the body over nothing
/// of `kept`, the nearest of those; none where nothing does better than where it is. It goes neither up nor down,
/// which would take its tail off what it points at.
Vec2 LeastOverStations(const engine::Rect& body, const std::vector<engine::Rect>& kept,
                       const std::vector<engine::Rect>& stations, const engine::Rect& room, float slide) {
    const auto hidden = [&](Vec2 by) {
        const engine::Rect there{body.min + by, body.max + by};
        float area = 0;
        for (const engine::Rect& station : stations) area += Area(there.Intersection(station));
        return area;
    };
    std::vector<float> shifts = {0};
    for (const engine::Rect& station : stations) {
        shifts.push_back(station.max.x + kFaceRoom - body.min.x);
        shifts.push_back(station.min.x - kFaceRoom - body.max.x);
    }
    float best = 0;
    float least = hidden({});
    for (const float shift : shifts) {
        const engine::Rect there{body.min + Vec2(shift, 0), body.max + Vec2(shift, 0)};
        if (there.min.x < room.min.x || there.max.x > room.max.x || std::abs(shift) > slide) continue;
        if (std::ranges::any_of(kept, [&](const engine::Rect& rect) { return there.Overlaps(rect); })) continue;
        const float area = hidden({shift, 0});
        if (area < least - 1 || (std::abs(area - least) <= 1 && std::abs(shift) < std::abs(best))) {
            best = shift;
            least = area;
        }
    }
    return {best, 0};
}

/// Where the pivot of a bubble goes for the place that the alignment gives it, which is that of its body.
Vec2 PivotAt(const Bubble& bubble, Vec2 place) { return place - Vec2(bubble.BodyShift(), bubble.BodyRise()); }

/// The box of a bubble whose pivot stands at `pivotAt`, which lies over its body wherever its tip is: above the pivot
/// for a tail that hangs down, beside it for one turned to a side.
engine::Rect BoxAt(const Bubble& bubble, Vec2 pivotAt) {
    const Vec2 size = bubble.GetSize();
    const Vec2 pivot = bubble.BubbleRT()->Pivot();
    return {pivotAt - pivot * size, pivotAt + (Vec2(1) - pivot) * size};
}

/// Where a part of a bubble whose pivot stands at `pivotAt` is drawn, on the canvas, once the bubble has opened: its
/// body, or its tail, which stands on the pivot.
engine::Rect PartAt(const engine::RectTransform& part, Vec2 pivotAt) {
    const engine::Rect own = part.GetRect();
    const Vec2 at = pivotAt + Vec2(part.GetObject()->LocalPosition());
    return {at + own.min, at + own.max};
}

bool OverlapsAny(const engine::Rect& body, const std::vector<engine::Rect>& rects) {
    return std::ranges::any_of(rects, [&](const engine::Rect& rect) { return body.Overlaps(rect); });
}

/// Where the hand of the lesson that says these words stands on the top of what takes the tap, on the canvas: the
/// words keep off it, where they can, so that the hand can point from there rather than from beside the thing, where
/// it would lie on a guest's face or order.
std::optional<engine::Rect> LessonHandOnTop(const Bubble& bubble, const engine::RectTransform& canvas) {
    const Handle<TutorialManager> lessons = M::TutorialManager();
    const Handle<Tutorial> step = lessons ? lessons->CurrentTutorial() : nullptr;
    if (!step || step->ShownBubble() != &bubble) return std::nullopt;
    const Handle<engine::Object> target = step->HandTarget();
    if (!target) return std::nullopt;
    const engine::Rect hand = HintPointer::HandBounds(HintPointer::OnTopOf(*target));
    const float depth = target->Position().z;
    const Vec2 a = canvas.ScreenToLocal(DrawnPoint(*target, {hand.min, depth}));
    const Vec2 b = canvas.ScreenToLocal(DrawnPoint(*target, {hand.max, depth}));
    return engine::Rect{glm::min(a, b), glm::max(a, b)};
}

}  // namespace

// The workers are steered by the player, who must see them: a lesson said from a point of the room, whose bubble
// could come to stand over a worker who passes near the point, goes up or down just enough to leave her face in sight,
// or aside where its words have no tail.
// A speaker that asks for it has its words keep off what the room marks as kept in sight as well: one on the
// interface, which keeps to the screen's edge while the room is centred, may find the room's wall beside it on any
// shape of screen. The others keep their places, for moving a bubble moves its tail off what it explains.
std::vector<engine::Rect> BubbleCanvas::WhatLessonsKeepOff(bool withTheMarked) const {
    std::vector<engine::Rect> faces;
    const Handle<LevelManager> level = M::LM();
    if (!level) return faces;
    const Handle<engine::RectTransform> canvas = engine::RectTransform::Of(GetObject());
    for (const Handle<Operative>& worker : level->operatives) {
        const std::optional<engine::Rect> face = worker ? FaceAndHatInTheWorld(*worker) : std::nullopt;
        if (!face) continue;
        const engine::Object& figure = *worker->GetObject();
        const Vec2 a = canvas->ScreenToLocal(DrawnPoint(figure, {face->min, 0}));
        const Vec2 b = canvas->ScreenToLocal(DrawnPoint(figure, {face->max, 0}));
        faces.push_back({glm::min(a, b), glm::max(a, b)});
    }
    if (!withTheMarked) return faces;
    for (const Handle<KeptInSight>& kept : engine::FindAllOfType<KeptInSight>()) {
        const engine::Object& thing = *kept->GetObject();
        const Vec2 at(thing.Position());
        const Vec2 a = canvas->ScreenToLocal(DrawnPoint(thing, {at - kept->size / 2.f, thing.Position().z}));
        const Vec2 b = canvas->ScreenToLocal(DrawnPoint(thing, {at + kept->size / 2.f, thing.Position().z}));
        faces.push_back({glm::min(a, b), glm::max(a, b)});
    }
    return faces;
}

// The room's stations and stands as the canvas shows them: what their pictures show, for one that the shift leaves
// out, as the first shift does the sandwiches, may keep a picture of nothing in its place.
std::vector<engine::Rect> BubbleCanvas::StationsOnTheCanvas() const {
    std::vector<engine::Object*> things;
    for (const Handle<OperativeTarget>& station : engine::FindAllOfType<OperativeTarget>()) {
        things.push_back(station->GetObject());
    }
    for (const Handle<ItemMaker>& stand : engine::FindAllOfType<ItemMaker>()) things.push_back(stand->GetObject());
    std::vector<engine::Rect> stations;
    const Handle<engine::RectTransform> canvas = engine::RectTransform::Of(GetObject());
    for (engine::Object* thing : things) {
        std::optional<engine::Rect> shown;
        for (const Handle<engine::SpriteRenderer>& picture : thing->GetComponentsInChildren<engine::SpriteRenderer>()) {
            if (!picture->IsActiveAndEnabled() || !picture->sprite || picture->color.a <= 0.01f) continue;
            const engine::Rect bounds = picture->Bounds();
            shown = shown ? engine::Rect{glm::min(shown->min, bounds.min), glm::max(shown->max, bounds.max)} : bounds;
        }
        if (!shown) continue;
        const float depth = thing->Position().z;
        const Vec2 a = canvas->ScreenToLocal(DrawnPoint(*thing, {shown->min, depth}));
        const Vec2 b = canvas->ScreenToLocal(DrawnPoint(*thing, {shown->max, depth}));
        stations.push_back({glm::min(a, b), glm::max(a, b)});
    }
    return stations;
}

// Where the bodies stand on the screen once they have opened and glided to their places: a worker sent out of the way
// as a lesson comes is not to go and stand under its words.
std::vector<engine::Rect> BubbleCanvas::BodiesAtTheirPlaces() const {
    std::vector<engine::Rect> bodies;
    for (const Handle<Bubble>& bubble : bubbles) {
        if (const auto body = bubble ? BodyAtItsPlace(*bubble) : std::nullopt) bodies.push_back(*body);
    }
    return bodies;
}

std::optional<engine::Rect> BubbleCanvas::BodyAtItsPlace(const Bubble& bubble) const {
    if (!bubble.GetObject()->IsActive() || bubble.IsHiding()) return std::nullopt;
    const Handle<engine::RectTransform> canvas = engine::RectTransform::Of(GetObject());
    const Vec2 origin = canvas->ScreenToLocal(Vec2(0));
    const Vec2 unit = canvas->ScreenToLocal(Vec2(1)) - origin;
    if (unit.x == 0 || unit.y == 0) return std::nullopt;
    const Vec2 size = bubble.GetSize();
    // A body that hangs from a tip on its upper edge stands below its point.
    const Vec2 foot = Vec2(bubble.TargetLocalPosition()) +
                      Vec2(bubble.BodyShift(), bubble.BodyRise() - (bubble.BodyRise() < 0 ? size.y / 2 : 0));
    const Vec2 a = (foot - Vec2(size.x / 2, 0) - origin) / unit;
    const Vec2 b = (foot + Vec2(size.x / 2, size.y) - origin) / unit;
    return engine::Rect{glm::min(a, b), glm::max(a, b)};
}

void BubbleCanvas::AlignBubbles(bool onLateUpdate, bool forceChangePosition) {
    if (onLateUpdate) {
        _mustAlign = true;
        return;
    }
    BubbleAlignment alignment(RoomForBubbles());
    std::vector<std::pair<Bubble*, Vec3>> anchored;
    for (Bubble* bubble : bubbles) {
        if (!bubble || !bubble->GetObject()->IsActive() || bubble->IsHiding()) continue;
        // Words set aside in narrower lines are arranged again as they hang.
        bubble->WidenLines();
        bubble->SetTipAlong(std::nullopt);
        const Vec3 anchor =
            bubble->CanMoveWithBubbleSpeaker() ? AnchorOf(bubble->speaker) : bubble->GetObject()->LocalPosition();
        anchored.emplace_back(bubble, anchor);
        alignment.Add(GetLocalRectByLocalPoint(bubble, anchor));
    }
    const std::vector<Vec2> places = alignment.Resolve();
    std::optional<std::vector<engine::Rect>> faces, facesAndKept;
    for (size_t i = 0; i < places.size(); ++i) {
        Bubble& bubble = *anchored[i].first;
        Vec3 place(PivotAt(bubble, places[i]), 0);
        if (SaidFromAPoint(bubble)) {
            const bool withTheMarked = bubble.GetCharacter()->keepsMarkedInSight;
            std::optional<std::vector<engine::Rect>>& keptOff = withTheMarked ? facesAndKept : faces;
            if (!keptOff) keptOff = WhatLessonsKeepOff(withTheMarked);
            std::vector<engine::Rect> others;
            for (size_t j = 0; j < places.size(); ++j) {
                if (j != i) others.push_back(BoxAt(*anchored[j].first, PivotAt(*anchored[j].first, places[j])));
            }
            const engine::Rect body = BoxAt(bubble, place);
            const bool tailless = bubble.GetBubbleType() == BubbleType::SimpleNoTip;
            const bool tailToTheSide =
                bubble.tipPlace == Bubble::TipPlace::Left || bubble.tipPlace == Bubble::TipPlace::Right;
            const float reach = tailToTheSide ? kTailReach : std::numeric_limits<float>::infinity();
            Vec2 move = MoveClearOf(body, *keptOff, others, RoomForBubbles(), tailless, reach);
            // Words hung under what they explain may go aside, tail and all, to leave the room's stations in sight,
            // as the first goal's leave the urn and the pot under it; where that takes them further than their tail
            // reaches, they hang as the rest allows.
            const float slide = bubble.GetCharacter()->slideReach;
            if (withTheMarked && slide > 0 && bubble.tipPlace == Bubble::TipPlace::Up) {
                const engine::Rect there{body.min + move, body.max + move};
                move += LeastOverStations(there, *keptOff, StationsOnTheCanvas(), RoomForBubbles(), slide);
                // Where no slide within reach leaves the stations in sight, the words stand beside them in narrower
                // lines, their tail under what it points at from its new place along their top. They open there
                // rather than glide from where they would hang, over what they are to leave in sight.
                if (const auto aside = AsideUnder(bubble, Vec2(place), Vec2(place) + move, *keptOff, others)) {
                    const Vec3 tail(aside->x, anchored[i].second.y, 0);
                    bubble.SetPositions(Vec3(*aside, 0), tail, true);
                    continue;
                }
            }
            if (const auto hand = LessonHandOnTop(bubble, *engine::RectTransform::Of(GetObject()))) {
                std::vector<engine::Rect> withTheHand = *keptOff;
                withTheHand.push_back(*hand);
                const Vec2 clear = MoveClearOf(body, withTheHand, others, RoomForBubbles(), tailless, reach);
                if (!OverlapsAny({body.min + clear, body.max + clear}, withTheHand)) move = clear;
            }
            place += Vec3(move, 0);
        }
        bubble.SetPositions(place, anchored[i].second, forceChangePosition);
    }
}

// On a screen more than twice as wide as high, the café's counter's end, with the urn and the pot that the first goal
// is about, stands under the whole goal: no slide that the goal's tail follows leaves them in sight. The words then
// stand beside them, against them on the side where the tail still finds room under the goal, in lines as narrow as
// that room asks, though never so narrow that a word is cut; the tail goes along their top to stay under the goal, off
// the medal's arrow, and they go down just far enough to keep off that arrow and what they keep off anyway. On the
// squarer screens the slide leaves the urn and the pot in sight, and the words keep their lines, though they may
// still lie over a corner of a stand beside them.
std::optional<Vec2> BubbleCanvas::AsideUnder(Bubble& bubble, Vec2 point, Vec2 hangsAt,
                                             const std::vector<engine::Rect>& keptOff,
                                             const std::vector<engine::Rect>& others) {
    const Vec2 screen = engine::Screen::Size();
    if (screen.x <= 2 * screen.y) return std::nullopt;
    const Handle<BubbleSpeaker> speaker = bubble.GetCharacter();
    const Handle<engine::RectTransform> under =
        speaker && speaker->tailUnder ? engine::RectTransform::Of(speaker->tailUnder.Get()) : nullptr;
    if (!under || !under->GetObject()->IsActive()) return std::nullopt;
    const std::vector<engine::Rect> stations = StationsOnTheCanvas();
    const auto hidden = [&](const engine::Rect& box) {
        float area = 0;
        for (const engine::Rect& station : stations) area += Area(box.Intersection(station));
        return area;
    };
    const engine::Rect hanging = BoxAt(bubble, hangsAt);
    const float hiddenHanging = hidden(hanging);
    if (hiddenHanging <= 1) return std::nullopt;

    const Handle<engine::RectTransform> canvas = engine::RectTransform::Of(GetObject());
    const Vec2 a = canvas->ScreenToLocal(under->ScreenBounds().min),
               b = canvas->ScreenToLocal(under->ScreenBounds().max);
    const engine::Rect goal{glm::min(a, b), glm::max(a, b)};
    // Faces and the rest with a little room around them; an arrow's picture holds its own margin.
    std::vector<engine::Rect> avoid;
    for (const std::vector<engine::Rect>* kept : {&keptOff, &others}) {
        for (const engine::Rect& rect : *kept)
            avoid.push_back({rect.min - Vec2(kFaceRoom), rect.max + Vec2(kFaceRoom)});
    }
    std::ranges::copy(LessonArrows(), std::back_inserter(avoid));
    const engine::Rect room = RoomForBubbles();
    float coveredFrom = std::numeric_limits<float>::infinity(), coveredTo = -coveredFrom;
    for (const engine::Rect& station : stations) {
        if (Area(hanging.Intersection(station)) <= 0) continue;
        coveredFrom = std::min(coveredFrom, station.min.x);
        coveredTo = std::max(coveredTo, station.max.x);
    }
    const Vec2 tip = bubble.TipRT()->Size();
    // How far from the ends of the top the middle of the tail stands at the least: its base a little way in from them.
    const float fromTheEnds = tip.x / 2 + kTailFromTheEnds;
    const float slide = speaker->slideReach;
    const int ownSize = bubble.TextT()->FontSize();

    struct Choice {
        float widest;
        int size;
        float along;
        Vec2 pivot;
        float hides;
        float drop;
        float shift;
        /// Hiding less of the stations, in larger letters, nearer where it would hang.
        bool Before(const Choice& other) const {
            if (std::abs(hides - other.hides) > 1) return hides < other.hides;
            if (size != other.size) return size > other.size;
            return std::abs(drop - other.drop) > 1 ? drop < other.drop : shift < other.shift;
        }
    };
    // Where the words stand best in lines no wider than `widest`, in letters of `size`, against the stations from
    // `side`, if anywhere.
    const auto standing = [&](float side, float from, float to, float widest, int size) -> std::optional<Choice> {
        if (!bubble.NarrowLines(widest, size)) return std::nullopt;
        const Vec2 box = bubble.GetSize();
        const float body = bubble.BackgroundsRT()->Width();
        // Against the stations, as near the point as it goes; the tail under the goal, on the body's top.
        const float boxFrom = side < 0 ? to - box.x : from;
        const float tailFrom = std::max(goal.min.x + tip.x / 2, boxFrom + fromTheEnds);
        const float tailTo = std::min(goal.max.x - tip.x / 2, boxFrom + box.x - fromTheEnds);
        // Right under the point, or else just beside what the tail keeps off, as the medal's arrow.
        std::vector<float> tails;
        if (tailFrom <= tailTo) tails.push_back(std::clamp(point.x, tailFrom, tailTo));
        for (const engine::Rect& kept : avoid) {
            for (const float x : {kept.max.x + 1 + tip.x / 2, kept.min.x - 1 - tip.x / 2}) {
                if (x >= tailFrom && x <= tailTo) tails.push_back(x);
            }
        }
        std::optional<Choice> best;
        for (const float tail : tails) {
            const float along = 0.5f + (tail - (boxFrom + box.x / 2)) / body;
            bubble.SetTipAlong(along);
            const engine::Rect words = PartAt(*bubble.BackgroundsRT(), {tail, point.y});
            // The tail stands right on the pivot once the words are there, whichever way it leans on their way.
            const engine::Rect tipAt = PartAt(*bubble.TipRT(), {tail, point.y});
            const engine::Rect tailAt{{tail - tip.x / 2, tipAt.min.y}, {tail + tip.x / 2, tipAt.max.y}};
            // Down just far enough to keep off what the words keep off, as far as the tail still reaches from there;
            // what only touches counts as overlapping.
            std::vector<float> drops = {0};
            for (const engine::Rect& kept : avoid) {
                drops.push_back(kept.min.y - words.max.y - 1);
                drops.push_back(kept.min.y - tailAt.max.y - 1);
            }
            for (const float drop : drops) {
                const Vec2 by(0, drop);
                const engine::Rect there{words.min + by, words.max + by};
                if (drop > 0 || -drop > slide || there.min.y < room.min.y || OverlapsAny(there, avoid) ||
                    OverlapsAny({tailAt.min + by, tailAt.max + by}, avoid)) {
                    continue;
                }
                const Choice found{
                    widest, size, along, {tail, point.y + drop}, hidden(there), -drop, std::abs(tail - point.x)};
                if (!best || found.Before(*best)) best = found;
            }
        }
        bubble.WidenLines();
        bubble.SetTipAlong(std::nullopt);
        return best;
    };

    std::optional<Choice> best;
    for (const float side : {-1.f, 1.f}) {
        // The drawn body reaches a little past the box that the words are arranged by.
        const float edge = (bubble.BackgroundsRT()->Width() - bubble.GetSize().x) / 2;
        const float from = side < 0 ? room.min.x : coveredTo + kFaceRoom + edge;
        const float to = side < 0 ? coveredFrom - kFaceRoom - edge : room.max.x;
        if (std::max(goal.min.x, from) + tip.x / 2 > std::min(goal.max.x, to) - tip.x / 2) continue;
        const float widest = to - from - (bubble.GetSize().x - bubble.TextRT()->Width());
        // A language whose words run long, or whose words take more lines, has smaller letters there, though never
        // much smaller than the others.
        for (int size = ownSize; float(size) >= kSmallestLetters * float(ownSize); --size) {
            const std::optional<Choice> choice = standing(side, from, to, widest, size);
            if (!choice) continue;
            if (choice->hides < hiddenHanging - 1 && (!best || choice->Before(*best))) best = choice;
            break;
        }
    }
    if (!best) return std::nullopt;
    bubble.NarrowLines(best->widest, best->size);
    bubble.SetTipAlong(best->along);
    return best->pivot;
}

// The menus' lessons point with an arrow, which their words keep off where they stand aside from their place.
std::vector<engine::Rect> BubbleCanvas::LessonArrows() const {
    std::vector<engine::Rect> arrows;
    const Handle<engine::RectTransform> canvas = engine::RectTransform::Of(GetObject());
    for (const Handle<UITutorialSequence>& sequence : engine::FindAllOfType<UITutorialSequence>()) {
        const std::optional<engine::Rect> arrow = sequence->ArrowReach();
        if (!arrow) continue;
        const Vec2 a = canvas->ScreenToLocal(arrow->min), b = canvas->ScreenToLocal(arrow->max);
        arrows.push_back({glm::min(a, b), glm::max(a, b)});
    }
    return arrows;
}

// A bubble that is closing still shows, as the one that ticks off a served order does while its bonus comes up, and so
// does the row of hearts over a bubble, which stands above its body; the heart that a whole order earns swells well
// beyond the row.
std::vector<engine::Rect> BubbleCanvas::ShownBubbleBounds() const {
    std::vector<engine::Rect> shown;
    for (const Handle<Bubble>& bubble : bubbles) {
        if (!bubble || !bubble->GetObject()->IsActive() || !bubble->IsActive()) continue;
        engine::Rect bounds = bubble->BubbleRT()->ScreenBounds();
        if (const auto hearts = bubble->bubbleComponent.As<BubbleComponentHearts>()) {
            for (const auto& heart : hearts->heartContainers) {
                if (!heart || !heart->GetObject()->IsActive()) continue;
                const engine::Rect reach = hearts->ScreenReach(*heart);
                bounds = {glm::min(bounds.min, reach.min), glm::max(bounds.max, reach.max)};
            }
        }
        shown.push_back(bounds);
    }
    return shown;
}

void BubbleCanvas::HideAllBubbles() {
    for (const Handle<BubbleSpeaker>& speaker : engine::Snapshot(bubbleSpekers)) {
        if (speaker && speaker->bubble) speaker->bubble->Deactivate();
    }
    for (const Handle<Operative>& operative : M::LM()->operatives) {
        if (operative) operative->CurrentCompound().HideCompoundBubble();
    }
    for (const Handle<Bubble>& bubble : engine::Snapshot(bubbles)) {
        if (bubble) bubble->Deactivate();
    }
}

void BubbleCanvas::DestroyAllBubbles() {
    for (const Handle<Bubble>& bubble : std::exchange(bubbles, {})) {
        if (bubble) engine::Destroy(bubble->GetObject());
    }
}

void BubbleCanvas::ShowAllBubbles() {
    for (const Handle<Bubble>& bubble : engine::Snapshot(bubbles)) {
        if (bubble) bubble->ShowBubble();
    }
}

void BubbleCanvas::RefreshBubbles() {
    for (BubbleSpeaker* speaker : bubbleSpekers) {
        if (speaker) speaker->UpdateBubblePosition(true, false);
    }
}

// A level's HUD that stands in a column along the screen's left edge keeps the bubbles to its right, so that one over
// somebody near that edge, such as the first shift's waiter at the urn, leaves the level, the score and the tray in
// sight. One along the bottom is left to the speakers, which stand above it.
engine::Rect BubbleCanvas::RoomForBubbles() const {
    // A bubble pushed to the screen's side keeps a little way off its edge, which would otherwise cut into its rim.
    constexpr float kEdgeRoom = 12;
    engine::Rect room{_canvasR.min + Vec2(kEdgeRoom, 0), _canvasR.max - Vec2(kEdgeRoom, 0)};
    const Handle<UIManager> ui = M::UI();
    const Handle<IngameMenu> menu = ui ? ui->gamePlayMenu.GetHandle() : nullptr;
    const Handle<HUD> hud = menu && menu->GetObject()->IsActive() ? menu->currentHUD : nullptr;
    if (!hud || !hud->GetObject()->IsActive()) return room;
    const engine::Rect column = engine::RectTransform::Of(hud->GetObject())->ScreenBounds();
    if (column.min.x > 1 || column.Height() <= column.Width()) return room;
    const float edge = engine::RectTransform::Of(GetObject())->ScreenToLocal({column.max.x, column.Center().y}).x;
    room.min.x = std::clamp(edge, room.min.x, room.max.x);
    return room;
}

Vec3 BubbleCanvas::AnchorOf(BubbleSpeaker* speaker) const {
    if (!speaker) return GetLocalPointByWorldPoint(Vec3());
    return {engine::RectTransform::Of(GetObject())
                ->ScreenToLocal(DrawnPoint(*speaker->GetObject(), speaker->BubblePoint())),
            0};
}

Vec3 BubbleCanvas::GetLocalPointByWorldPoint(Vec3 point) const {
    return {engine::RectTransform::Of(GetObject())->ScreenToLocal(M::CM()->MainCamera()->WorldToScreenPoint(point)), 0};
}

engine::Rect BubbleCanvas::GetLocalRectByLocalPoint(const Bubble* b, Vec3 localPoint) {
    // A body drawn beside the speaker's point is arranged where it is drawn.
    return engine::Rect::FromCenter(Vec2(localPoint) + Vec2(b->BodyShift(), b->BodyRise()), b->GetSize());
}
