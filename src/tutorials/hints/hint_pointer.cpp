#include "tutorials/hints/hint_pointer.h"

#include <algorithm>

#include "engine/animation/skeleton_animation.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/lookup.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_transform.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "debug/debug_manager.h"
#include "economy/boosters/booster_object.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/hud/objectives_ui.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/follower.h"
#include "level/world/customers/order_manager.h"
#include "level/world/mechanics/item_maker.h"
#include "level/world/operatives/action_operative.h"
#include "level/world/operatives/operative.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/operative_target.h"
#include "level/world/stations/service_point.h"
#include "tutorials/hints/arrow_place.h"
#include "tutorials/hints/hint_manager.h"
#include "ui/ui_manager.h"

namespace {

/// How far the pointer's tip keeps from its target, in world units.
constexpr float kGap = 0.25f;
constexpr float kSidewaysTurn = 90;
/// In front of the interface.
constexpr float kArrowDepth = -9;
/// How far the hand bobs away from its tip.
constexpr float kBob = 0.25f;
/// Of the picture: it points straight down at its origin.
constexpr engine::Rect kHandAtRest{{-0.47f, 0}, {0.6f, 1.4f}};
/// Heads sway and nod: the hand keeps this far from a face as it stood.
constexpr float kFaceMargin = 0.2f;
constexpr float kPointingLeft = -90;
constexpr float kPointingRight = 90;

/// The guest served at the place that the object is, or whose station it is.
Handle<Customer> GuestAt(engine::Object& target) {
    if (const auto guest = target.GetComponent<Customer>()) return guest;
    const auto spot = target.GetComponent<OrderTarget>();
    const auto station = target.GetComponent<ServicePoint>();
    if ((!spot && !station) || !M::OM()) return nullptr;
    for (const Handle<Customer>& guest : M::OM()->customers) {
        const Handle<OrderTarget> place = guest ? guest->orderTarget() : nullptr;
        if (place && (place == spot || (station && place->servicePoint == station))) return guest;
    }
    return spot ? spot->customer : nullptr;
}

std::optional<engine::Rect> HeadOf(const engine::Object& figure) {
    const auto skeleton = figure.GetComponent<engine::SkeletonAnimation>();
    if (!skeleton || !figure.IsActive()) return std::nullopt;
    const std::optional<engine::Rect> head = skeleton->PoseBoundsUnder("head");
    return head ? std::optional(figure.LocalToWorld().Bounds(*head)) : std::nullopt;
}

/// The faces of everybody in the room: who works there, who visits it and who follows a visitor.
std::vector<engine::Rect> FacesInTheRoom() {
    std::vector<engine::Rect> faces;
    for (const Handle<Operative>& worker : engine::FindAllOfType<Operative>()) {
        if (const auto head = HeadOf(*worker->GetObject())) faces.push_back(*head);
    }
    for (const Handle<ActionOperative>& worker : engine::FindAllOfType<ActionOperative>()) {
        if (const auto head = HeadOf(*worker->GetObject())) faces.push_back(*head);
    }
    if (!M::OM()) return faces;
    for (const Handle<Customer>& guest : M::OM()->customers) {
        if (!guest) continue;
        if (const auto head = HeadOf(*guest->GetObject())) faces.push_back(*head);
        for (const Handle<Follower>& follower : guest->followers) {
            if (!follower) continue;
            if (const auto head = HeadOf(*follower->GetObject())) faces.push_back(*head);
        }
    }
    return faces;
}

float Area(const engine::Rect& rect) {
    const Vec2 size = glm::max(rect.Size(), Vec2(0));
    return size.x * size.y;
}

/// How much of the rectangle the main camera leaves out.
float OffScreen(const engine::Rect& rect) {
    const Handle<engine::Camera> camera = engine::Camera::Main();
    if (!camera) return 0;
    const Vec2 a = Vec2(camera->ViewportToWorldPoint(Vec2(0, 0)));
    const Vec2 b = Vec2(camera->ViewportToWorldPoint(Vec2(1, 1)));
    return Area(rect) - Area(rect.Intersection({glm::min(a, b), glm::max(a, b)}));
}

/// What the object and its children draw, if anything.
std::optional<engine::Rect> DrawnBy(engine::Object& object) {
    std::optional<engine::Rect> drawn;
    for (const auto& picture : object.GetComponentsInChildren<engine::Renderer>()) {
        if (!picture->IsActiveAndEnabled()) continue;
        const engine::Rect bounds = picture->Bounds();
        drawn = drawn ? engine::Rect{glm::min(drawn->min, bounds.min), glm::max(drawn->max, bounds.max)} : bounds;
    }
    return drawn;
}

/// What the hand points at on the object: the mess of a place that waits to be tidied, such as the clothes left in a
/// fitting booth, else all that it draws.
std::optional<engine::Rect> MessOf(const engine::Object& object) {
    const auto spot = object.GetComponent<OrderTarget>();
    const Handle<engine::SpriteRenderer> mess = spot && spot->NeedsCleaning() ? spot->dirtySpriteRenderer : nullptr;
    return mess && mess->IsActiveAndEnabled() ? std::optional(mess->Bounds()) : std::nullopt;
}

std::optional<engine::Rect> PointedPart(engine::Object& object) {
    if (const std::optional<engine::Rect> mess = MessOf(object)) return mess;
    return DrawnBy(object);
}

/// How much of the faces, with their room to sway, the hand would cover, placed so.
float OnFaces(const HintPointer::Place& place, const std::vector<engine::Rect>& faces, float margin = kFaceMargin) {
    const engine::Rect hand = HintPointer::HandBounds(place);
    float covered = 0;
    for (const engine::Rect& face : faces) {
        covered += Area(hand.Intersection({face.min - Vec2(margin), face.max + Vec2(margin)}));
    }
    return covered;
}

bool OfOneAnother(const engine::Object& a, const engine::Object& b) { return a.IsWithin(&b) || b.IsWithin(&a); }

/// The places, stations and stands of the room but the one pointed at and the guest's own: a hand on another table
/// reads as a tap on that table, and one on the yarn basket beside the measuring stand hides the basket. Each thing is
/// counted once with all that it draws, however many of these parts it and its pieces carry, as a fitting booth that
/// is both a guest's place and the station where she is served.
std::vector<engine::Rect> OthersInTheRoom(const engine::Object& target, const Customer* guest) {
    std::vector<const engine::Object*> own{&target};
    if (const Handle<OrderTarget> place = guest ? guest->orderTarget() : nullptr) {
        own.push_back(place->GetObject());
        if (place->servicePoint) own.push_back(place->servicePoint->GetObject());
    }
    std::vector<engine::Object*> things;
    const auto add = [&](engine::Object* thing) {
        if (!thing->IsActive() || std::ranges::find(things, thing) != things.end()) return;
        if (std::ranges::any_of(own, [&](const engine::Object* mine) { return OfOneAnother(*thing, *mine); })) return;
        things.push_back(thing);
    };
    for (const Handle<OrderTarget>& place : engine::FindAllOfType<OrderTarget>()) add(place->GetObject());
    for (const Handle<OperativeTarget>& station : engine::FindAllOfType<OperativeTarget>()) add(station->GetObject());
    for (const Handle<ItemMaker>& stand : engine::FindAllOfType<ItemMaker>()) add(stand->GetObject());
    std::vector<engine::Rect> drawn;
    for (engine::Object* thing : things) {
        const auto heldBy = [&](const engine::Object* other) { return other != thing && thing->IsWithin(other); };
        if (std::ranges::any_of(things, heldBy)) continue;  // drawn with the thing that holds it
        if (const auto rect = DrawnBy(*thing)) drawn.push_back(*rect);
    }
    return drawn;
}

/// Where the main camera shows what is drawn at a rectangle of the screen.
engine::Rect WorldRectOfScreen(const engine::Camera& camera, const engine::Rect& shown) {
    const Vec2 a = Vec2(camera.ScreenToWorldPoint(shown.min));
    const Vec2 b = Vec2(camera.ScreenToWorldPoint(shown.max));
    return engine::Rect{glm::min(a, b), glm::max(a, b)};
}

/// What lies over the room and must stay in sight, in world units: the guests' orders with their hearts, the "!" of a
/// station that rings and the lesson's own words, which the hand would hide or lie under; and the HUD's board with its
/// counters, the goal's medal with its words when they are unfolded, and the level's buttons (pause, skip, and the
/// booster's slot with the word under it, which stands over the back wall's stations on the common screens), which
/// the hand would hide, or lie under, where the interface is drawn over the room.
std::vector<engine::Rect> KeptInSightOverTheRoom() {
    std::vector<engine::Rect> kept;
    const Handle<engine::Camera> camera = engine::Camera::Main();
    if (!camera || !M::UI()) return kept;
    const auto keep = [&](const engine::Rect& shown) { kept.push_back(WorldRectOfScreen(*camera, shown)); };
    for (const Handle<BubbleCanvas>& canvas :
         {M::UI()->bubbleCanvas.GetHandle(), M::UI()->UITutorialBubbleCanvas.GetHandle()}) {
        if (!canvas) continue;
        for (const engine::Rect& shown : canvas->ShownBubbleBounds()) keep(shown);
    }
    const Handle<IngameMenu> menu = M::UI()->gamePlayMenu.GetHandle();
    if (!menu || !menu->GetObject()->IsActive()) return kept;
    const auto keepShown = [&](const Handle<engine::Object>& part) {
        if (!part || !part->IsActive()) return;
        if (const auto rect = part->GetComponent<engine::RectTransform>()) keep(rect->ScreenBounds());
    };
    if (menu->currentHUD) keepShown(menu->currentHUD->GetObject());
    for (const Handle<engine::Button>& button : {menu->menuButton, menu->skipButton}) {
        if (button) keepShown(button->GetObject());
    }
    if (const Handle<BoosterObject> booster = menu->BoosterObject()) {
        keepShown(booster->GetObject());
        keepShown(booster->GetObject()->Find("Label"));
    }
    if (const Handle<ObjectivesUI> goal = menu->objectives) {
        keepShown(goal->GetObject()->FindDescendant("Medal"));
        keepShown(goal->descriptionFrame);
    }
    return kept;
}

/// How badly the hand lies, placed so: on a face, on another place or station, on a bubble or the HUD, or off the
/// screen.
float Misplaced(const HintPointer::Place& place, const std::vector<engine::Rect>& faces,
                const std::vector<engine::Rect>& others = {}, const std::vector<engine::Rect>& bubbles = {}) {
    const engine::Rect hand = HintPointer::HandBounds(place);
    float covered = 4 * OffScreen(hand) + OnFaces(place, faces);
    // A bubble or a counter hidden hides what the guest wants, the words of the lesson or how the shift goes: worse
    // than the edge of a station.
    for (const engine::Rect& bubble : bubbles) covered += 4 * Area(hand.Intersection(bubble));
    for (const engine::Rect& other : others) covered += Area(hand.Intersection(other));
    return covered;
}

/// Pointing at what is drawn from beside it: across from the side towards the middle of the room first, then from
/// the other side, then up at it from under it, each with its tip level with the thing's middle; then across again
/// from lower and higher along its sides, where the middle of a side lies on something else, as the left of the
/// measuring stand on the foot of the fitting booth beside it.
std::vector<HintPointer::Place> Around(const engine::Rect& drawn, float depth) {
    const float middle = engine::Camera::Main() ? engine::Camera::Main()->ViewportToWorldPoint(Vec2(0.5f)).x : 0;
    const bool rightFirst = drawn.Center().x < middle;
    std::vector<HintPointer::Place> around;
    for (const float level : {0.5f, 0.25f, 0.75f}) {
        const float across = drawn.min.y + level * drawn.Size().y;
        const HintPointer::Place right{{drawn.max.x + kGap, across, depth}, kPointingLeft};
        const HintPointer::Place left{{drawn.min.x - kGap, across, depth}, kPointingRight};
        around.push_back(rightFirst ? right : left);
        around.push_back(rightFirst ? left : right);
        if (level == 0.5f) around.push_back({{drawn.Center().x, drawn.min.y - kGap, depth}, 180});
    }
    return around;
}

/// Of the places, the first of those that lie least badly.
HintPointer::Place LeastMisplaced(const std::vector<HintPointer::Place>& places, const std::vector<engine::Rect>& faces,
                                  const std::vector<engine::Rect>& others, const std::vector<engine::Rect>& bubbles) {
    HintPointer::Place best = places.front();
    float least = std::numeric_limits<float>::infinity();
    for (const HintPointer::Place& place : places) {
        if (const float covered = Misplaced(place, faces, others, bubbles); covered < least - 1e-4f) {
            best = place;
            least = covered;
        }
    }
    return best;
}

/// At a guest's place: the hand on the place's top, where it points at her table or her spot, unless it would lie
/// on a face; else beside the place's own pictures, pointing at her table across or up from under it, so that it
/// reads as a tap on that table and on no other; else beside her body, on the side towards the middle of the room
/// first, or over her head.
HintPointer::Place BesideTheGuest(const HintPointer::Place& onTop, engine::Object& target, const Customer& guest) {
    const std::optional<engine::Rect> head = HeadOf(*guest.GetObject());
    if (!head) return onTop;
    std::vector<HintPointer::Place> candidates{onTop};
    if (const std::optional<engine::Rect> drawn = PointedPart(target)) {
        std::ranges::move(Around(*drawn, onTop.tip.z), std::back_inserter(candidates));
    }
    const float middle = engine::Camera::Main() ? engine::Camera::Main()->ViewportToWorldPoint(Vec2(0.5f)).x : 0;
    const float chest = head->min.y - 0.15f;
    const bool rightFirst = head->Center().x < middle;
    const HintPointer::Place right{{head->max.x + kFaceMargin, chest, onTop.tip.z}, kPointingLeft};
    const HintPointer::Place left{{head->min.x - kFaceMargin, chest, onTop.tip.z}, kPointingRight};
    candidates.push_back(rightFirst ? right : left);
    candidates.push_back(rightFirst ? left : right);
    candidates.push_back({{head->Center().x, head->max.y + kFaceMargin, onTop.tip.z}, 0});
    return LeastMisplaced(candidates, FacesInTheRoom(), OthersInTheRoom(target, &guest), KeptInSightOverTheRoom());
}

/// At a station or a worker: the hand on its top, unless it would lie on a face, as on that of the worker who stands
/// at the station, on another station or on a bubble, as on the "!" over the ledger, or off the screen, as over the
/// tall fitting booths; else beside the thing's pictures, on the side
/// towards the middle of the room first, pointing at it across, or under it, pointing up.
HintPointer::Place ClearOfFaces(const HintPointer::Place& onTop, engine::Object& target,
                                std::optional<HintPointer::Place> preferred = std::nullopt) {
    const std::vector<engine::Rect> faces = FacesInTheRoom();
    const std::vector<engine::Rect> bubbles = KeptInSightOverTheRoom();
    // A hint point is left only for a face that lies under it, not one that merely sways near, or for a bubble, as
    // the order of the guests seated beside the paper rack, whose hearts and wishes it would hide.
    if (preferred && OnFaces(*preferred, faces, 0) <= 0 && Misplaced(*preferred, {}, {}, bubbles) <= 0) {
        return *preferred;
    }
    const std::vector<engine::Rect> others = OthersInTheRoom(target, nullptr);
    if (Misplaced(onTop, faces, others, bubbles) <= 0) return onTop;
    // A place that draws nothing of its own, as the home where a worker stands, is pointed at from beside where it
    // is tapped, which holds the worker, level with his middle, well under his face.
    std::optional<engine::Rect> drawn = PointedPart(target);
    if (const auto tapped = target.GetComponent<engine::Collider>(); !drawn && tapped) drawn = tapped->Bounds();
    if (!drawn) return preferred.value_or(onTop);
    // A hint point stands where the top would not do, such as under what stands above the thing.
    std::vector<HintPointer::Place> candidates{preferred.value_or(onTop)};
    if (preferred) candidates.push_back(onTop);
    std::ranges::move(Around(*drawn, onTop.tip.z), std::back_inserter(candidates));
    return LeastMisplaced(candidates, faces, others, bubbles);
}
}  // namespace

void HintPointer::DisplayHint(engine::Component* target, Customer* forCustomer, bool show) {
    currentHintTarget = target;
    customer = forCustomer;
    if (target && show) Show();
    if (M::DM()->autoplay) Autoplay();
}

void HintPointer::Show() {
    if (!_restRotation) _restRotation = GetObject()->Rotation();
    SetActive(true);
    TakeArrowAway();

    // The booster's slot, at the screen's top, is an element of the interface too: the hand turned to it from the
    // slot's pivot stood above it, cut by the screen's edge and under the interface.
    const auto point = M::HM()->GetHintPoint(currentHintTarget);
    const auto element = point ? nullptr : currentHintTarget->GetComponent<engine::RectTransform>();
    if (element && ShowArrowBeside(*element)) return;
    const bool sideways = !point && currentHintTarget->GetComponentInParent<BoosterObject>();
    ShowHand(true);
    const Place place = sideways ? Place{currentHintTarget->Position() + Vec3(-kGap, 0, 0), kSidewaysTurn}
                                 : PlaceOn(*currentHintTarget->GetObject());
    SetPosition(place.tip);
    GetObject()->SetRotation(*_restRotation + place.turn);
}

HintPointer::Place HintPointer::OnTopOf(engine::Object& target) {
    Place onTop{target.Position() + Vec3(0, kGap, 0)};
    if (const std::optional<engine::Rect> mess = MessOf(target)) {
        onTop.tip = {mess->Center().x, mess->max.y, onTop.tip.z};
    } else {
        for (const auto& picture : target.GetComponentsInChildren<engine::SpriteRenderer>()) {
            if (picture->IsActiveAndEnabled()) onTop.tip.y = std::max(onTop.tip.y, picture->Bounds().max.y);
        }
    }
    return onTop;
}

HintPointer::Place HintPointer::PlaceOn(engine::Object& target) {
    const Place onTop = OnTopOf(target);
    std::optional<Place> point;
    if (const auto hintPoint = M::HM()->GetHintPoint(target)) point = Place{hintPoint->Position(), hintPoint->Turn()};
    if (const Handle<Customer> guest = GuestAt(target)) return BesideTheGuest(point.value_or(onTop), target, *guest);
    // A hint point is chosen for its room and its screen, but a worker may come to stand where it brings the hand, as
    // Odile does under the counter's pots: the hand then goes where it would without the point.
    return ClearOfFaces(onTop, target, point);
}

engine::Rect HintPointer::HandBounds(const Place& place) {
    const engine::Rect bobbing{kHandAtRest.min, kHandAtRest.max + Vec2(0, kBob)};
    return engine::Affine::From(Vec2(place.tip), place.turn, Vec2(1)).Bounds(bobbing);
}

// The hand is drawn with the level, under the interface, so that on a slot of the tray nobody would see it: an element
// of the interface gets the arrow of the lessons instead, drawn over the interface beside it.
bool HintPointer::ShowArrowBeside(const engine::RectTransform& element) {
    const Handle<engine::Object> arrow = M::HM()->arrowTemplate;
    if (!arrow) return false;
    const hints::ArrowPlace place = hints::BesideElement(element);
    ShowHand(false);
    SetPosition({place.tip, kArrowDepth});
    GetObject()->SetRotation(*_restRotation);
    _arrow = engine::Instantiate(arrow.Get(), Vec3(place.tip, kArrowDepth));
    _arrow->SetRotation(place.rotation);
    _arrow->SetActive(true);
    return true;
}

void HintPointer::ShowHand(bool shown) {
    for (const auto& renderer : GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include)) {
        renderer->SetEnabled(shown);
    }
}

void HintPointer::Hide() {
    SetActive(false);
    TakeArrowAway();
    currentHintTarget = nullptr;
    customer = nullptr;
}

void HintPointer::TakeArrowAway() {
    if (_arrow) engine::Destroy(std::exchange(_arrow, nullptr).Get());
}

void HintPointer::OnDestroy() { TakeArrowAway(); }

void HintPointer::Autoplay() {
    if (const auto button = currentHintTarget.As<engine::Button>()) {
        button->onClick.Raise();
    } else if (currentHintTarget) {
        M::EM()->OnAutoplayTargetFound(currentHintTarget->GetObject());
    }
}

void HintPoint::Describe(engine::Fields& fields) {
    fields("target", _target, engine::optional);
    fields("isRegistered", _isRegistered);
    fields("turn", _turn, engine::optional);
}

// A scene can run without the level's managers, as when its content is checked.
void HintPoint::Update() {
    const auto hints = M::HM();
    if (!_isRegistered && hints && hints->Initialized()) Register();
}

void HintPoint::Register() {
    if (!_target) return DebugManager::PromptWarning("Hint Point: " + Name() + " target is not set");
    M::HM()->RegisterHintPoint(_target, this);
}
