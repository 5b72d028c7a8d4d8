#include "support/game/player/level_player.h"

#include "engine/render/screen.h"
#include "engine/widgets/button.h"

#include "core/event_manager.h"
#include "economy/payment/payment_popup.h"
#include "economy/shop/shop_popup.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/objectives/side_objective.h"
#include "level/flow/timeline/timeline.h"
#include "level/flow/timeline/timeline_event.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/bubbles/bubble_component.h"
#include "level/presentation/summary/summary_popup.h"
#include "level/world/customers/customer.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/operatives/action_operative_target.h"
#include "level/world/props/clickable_actor.h"
#include "level/world/props/critter.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/service_point.h"
#include "support/game/player/planner.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/input/input_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kBriskTapSeconds = 1.f / 3;
constexpr float kSlowTapSeconds = 1.5f;
constexpr float kNewcomerTapSeconds = 3.5f;
/// A newcomer takes this long to see a new job...
constexpr float kNoticeSeconds = 3;
/// ...and keeps one in mind this long after it was last in the list of what to do.
constexpr float kOutOfMindSeconds = 5;
/// ...and this long after the oven's item is done, as their eyes are on the till...
constexpr float kLooksAwaySeconds = 9;
/// ...and this long after a stand has run empty, unless a guest asks for what it holds.
constexpr float kEmptyStandSeconds = 12;
/// Seconds after each peek of a critter, in turn, before a newcomer sees it.
constexpr std::array kCritterSightingSeconds = {7.f, 5.f, 10.f, 6.f, 9.f, 8.f};
/// One tap at work in this many misses and lands on bare floor.
constexpr int kTapsPerSlip = 7;
/// Taps at the critter after which a newcomer stops trying for it.
constexpr int kCritterTries = 6;
constexpr float kReadingSeconds = 1;
constexpr float kOneStep = 0.05f;
/// An actor that has been sent home is given this long to turn round.
constexpr float kShooSeconds = 2;

bool IsInLevel() {
    const ContentType content = M::MM()->GetContentType();
    return !M::MM()->IsLoadingScene() && content != ContentType::MapMenu && content != ContentType::MainMenu;
}

bool IsDefeatShown() {
    return M::UI()->confirmationPopup->isOpen || (M::UI()->paymentPopup && M::UI()->paymentPopup->isOpen);
}

/// The sibling indices from the root down: the later of two such paths is drawn in front, even across layers, as the
/// settings popup moves above the blocker.
std::vector<int> DrawingOrder(const engine::Object* object) {
    std::vector<int> order;
    for (; object; object = object->Parent().Get()) order.insert(order.begin(), object->SiblingIndex());
    return order;
}

/// The guest whom a tap on this object sends the picked helper to, if a helper is picked and the object is such a spot.
Handle<Customer> GuestToCheer(engine::Object* object) {
    const auto spot = object->GetComponent<OrderTarget>();
    if (!spot || !object->GetComponent<ActionOperativeTarget>() || !M::LM()->ActionOperativeTargeted()) return nullptr;
    return spot->customer;
}

float SecondsPerTap(Pace pace) {
    switch (pace) {
        case Pace::Slow: return kSlowTapSeconds;
        case Pace::Newcomer: return kNewcomerTapSeconds;
        default: return kBriskTapSeconds;
    }
}

}  // namespace

Handle<Popup> FrontPopup(const std::function<bool(const Popup&)>& skip) {
    Handle<Popup> front;
    for (const Handle<Popup>& popup : M::UI()->openPopups) {
        if (!popup || (skip && skip(*popup))) continue;
        if (!front || DrawingOrder(popup->GetObject()) >= DrawingOrder(front->GetObject())) front = popup;
    }
    return front;
}

LevelPlayer::LevelPlayer(Game& game, Pace pace)
    : _game(game), _pace(pace), _finger(game, SecondsPerTap(pace), pace == Pace::Newcomer) {
    M::EM()->OrderComplete.Subscribe({this, [this](Order*, bool success) { _result.lostOrders += !success; }});
}

LevelPlayer::LevelPlayer(Game& game, Hand& hand) : LevelPlayer(game) { _pad = &hand; }

void LevelPlayer::Step() {
    if (!ObeyTutorial() && !AnswerQuestion() && !PlayMinigame() && !DismissPopup() && !Work()) TheHand().Hover();
    if (onStep) onStep();
}

void LevelPlayer::PlayUntil(const std::function<bool()>& condition, float timeoutSeconds) {
    const double deadline = engine::Time::RealNow() + timeoutSeconds;
    while (!condition()) {
        if (engine::Time::RealNow() > deadline) {
            throw std::runtime_error(fmt::format("the player is stuck in {}; see {}", M::LM()->LevelID(),
                                                 _game.Screenshot("stuck_" + M::LM()->LevelID())));
        }
        Step();
    }
}

LevelResult LevelPlayer::PlayToResult() {
    const double start = engine::Time::RealNow();
    const std::string level = M::LM()->LevelID();
    PlayUntil([&] {
        if (!IsInLevel() || M::LM()->LevelID() != level) return true;
        NoteResult();
        return IsOver();
    });
    _result.won = !IsDefeatShown();
    _result.taps = TheHand().Taps();
    _result.seconds = static_cast<float>(engine::Time::RealNow() - start);
    return _result;
}

bool LevelPlayer::IsOver() const { return M::UI()->summaryPopup->isOpen || IsDefeatShown(); }

void LevelPlayer::NoteResult() {
    const Handle<MinigameTimeManagement> gameplay = M::LM()->MainGameplay();
    if (!M::LM()->gameplayStarted) return;
    _result.score = gameplay->score();
    _result.stars = gameplay->starsReached;
    _result.critter = !gameplay->HasCritter() || gameplay->CritterFound();
    if (const Handle<SideObjective> objective = gameplay->currentSideObjective) {
        _result.objective = objective->Success();
        _result.objectiveCount = objective->Count();
    }
}

void LevelPlayer::LeaveSummary() {
    constexpr float kLongestSummary = 60;
    PlayUntil([] { return !M::UI()->summaryPopup->isOpen; }, kLongestSummary);
    _game.RunUntil([] { return !IsInLevel(); }, kLongestSummary, "the level to end");
    _game.RunUntil([] { return !M::MM()->IsLoadingScene(); }, kLongestSummary, "what follows the level");
}

bool LevelPlayer::Tap(engine::Object* object) {
    if (!TheHand().CanTap(object)) return false;
    if (const Handle<Customer> guest = GuestToCheer(object)) _cheered.push_back(guest);
    if (onTap) onTap(*object);
    _lastTapped = object;
    _lastTapTime = engine::Time::RealNow();
    return TheHand().Tap(object);
}

void LevelPlayer::Read() {
    _game.RunSeconds(kReadingSeconds);
    // A lesson that any tap passes has been read only once its bubble has settled and its words stood a moment: a tap
    // before then goes on into the room. A lesson taken down unread stays unread, so this waits a while at most.
    for (float waited = 0; M::IN()->LessonStillUnread() && waited < kReadingSeconds; waited += kOneStep) {
        _game.RunSeconds(kOneStep);
    }
    if (onStep) onStep();
}

bool LevelPlayer::ObeyTutorial() {
    Handle<TimelineEvent> hint;
    Handle<engine::Object> awaited;
    M::IN()->GetTutorialBlocker(hint, awaited);
    const Handle<ButtonBlocker> blocker = M::UI()->buttonBlocker;
    if (blocker->blockerShown && blocker->GetExceptionButton()) {
        TheHand().TapException(blocker->GetExceptionButton()->GetObject());
        return true;
    }
    // A panel shown over the map, or a menu's lesson that points at no button, waits for a tap anywhere, as the blocker
    // lets nothing through.
    const Handle<Tutorial> step = M::TutorialManager()->CurrentTutorial();
    const bool onMenus = M::MM()->GetContentType() != ContentType::GamePlay;
    const bool menuLesson = !M::IN()->UITutorialSequences.empty();
    if (blocker->blockerShown && (menuLesson || (onMenus && step && step->PreparedForActivation()))) {
        Read();
        TheHand().TapAnywhere();
        return true;
    }
    if (awaited && awaited != M::TutorialManager()->DummyObject()) {
        Read();
        if (!Tap(awaited)) TheHand().Hover();
        return true;
    }
    if (!hint && !M::LM()->storyBubble && !M::UI()->clickToContinueTutorialPopup->isOpen) return false;
    Read();
    TheHand().TapAnywhere();
    return true;
}

int LevelPlayer::FollowTutorials(float timeoutSeconds) {
    // A chained step starts a moment after the one before it ends.
    constexpr float kBetweenSteps = 1;
    const double deadline = engine::Time::RealNow() + timeoutSeconds;
    int answered = 0;
    for (; ObeyTutorial(); ++answered) {
        if (engine::Time::RealNow() > deadline) {
            throw std::runtime_error(fmt::format("a lesson holds the player; see {}", _game.Screenshot("held")));
        }
        _game.RunSeconds(kBetweenSteps);
    }
    return answered;
}

bool LevelPlayer::AnswerQuestion() {
    const auto question = M::UI()->bubbleCanvas->GetComponentInChildren<BubbleComponentTutorialQuestion>();
    if (!question) return false;
    Read();
    return Tap(question->GetObject()->FindDescendant(takesTutorials ? "Yes" : "No"));
}

bool LevelPlayer::PlayMinigame() {
    const Handle<Minigame> minigame = MinigamePlayer::Current();
    if (!minigame || !minigame->closeOnClick) return _minigames.Step();
    Read();
    TheHand().TapAnywhere();
    return true;
}

bool LevelPlayer::DismissPopup() {
    if (IsDefeatShown()) return false;
    const Handle<Popup> popup = FrontPopup();
    if (!popup || !popup->isOpen) return false;
    auto buttons = popup->closeButton;
    if (const auto summary = popup.As<SummaryPopupBase>()) {
        buttons = {summary->buttonSuccContinue};
    } else if (const auto shop = popup.As<ShopPopup>()) {
        // The page for a single booster or a life closes by a button of its own, which the shop does not list.
        if (const Handle<ShopPanel> single = shop->GetPanel(ShopPanel::Type::SingleItem))
            buttons.push_back(*single->FindField("closeButton").As<Handle<engine::Button>>());
    } else if (buttons.empty()) {
        buttons = popup->GetComponentsInChildren<engine::Button>();
    }
    // A greyed button, such as a gift already taken, answers no tap.
    return std::ranges::any_of(
        buttons, [this](const auto& button) { return button && button->IsInteractable() && Tap(button->GetObject()); });
}

bool LevelPlayer::Work() {
    const Handle<Timeline> script = M::LM()->currentTimeline;
    const bool isOpen = script && script->type == TimelineType::Gameplay && M::IN()->controlAllowed;
    const bool isBeingTaught = M::IN()->TutorialBlockActive() || M::IN()->operativeTutorialBlocker;
    if (_pace == Pace::Idle || !isOpen || isBeingTaught || IsOver()) return false;

    const auto lastSpot = _lastTapped ? _lastTapped->GetComponent<ServicePoint>() : nullptr;
    Planner::StockWatch seesLowStock;
    Planner::CheerWatch wouldCheer;
    if (_pace == Pace::Newcomer) {
        seesLowStock = [this](const Stocker& stand) { return HasSeenEmpty(stand); };
        // A guest cheered once is not the one in mind again, or a newcomer could keep a guest whose order never comes
        // waiting for ever.
        wouldCheer = [this](const Customer& guest) {
            return std::ranges::none_of(_cheered,
                                        [&](const Handle<Customer>& cheered) { return cheered.Get() == &guest; });
        };
    }
    const Planner planner(lastSpot && lastSpot->interactionType == InteractionType::Service, seesLowStock, wouldCheer);
    if (_pace == Pace::Newcomer) {
        // Each job is in sight from the moment it is there, and not only once the jobs before it are done. The list
        // goes blank while the worker is on the way or a guest is being served, but the jobs are still there: only
        // one that has been off the list for a while is forgotten, and is new when it comes back.
        const double now = engine::Time::RealNow();
        for (const auto& tap : planner.Taps())
            _seenSince.try_emplace(tap.Get(), Sighting{now, now}).first->second.listed = now;
        std::erase_if(_seenSince, [&](const auto& seen) { return now > seen.second.listed + kOutOfMindSeconds; });
        // An oven counts as left alone from the moment its item is done, whatever else is on the list.
        std::erase_if(_readySince, [](const auto& since) { return !since.first || !since.first->HasCookedItem(); });
        for (const auto& cooker : M::LM()->itemCookers) {
            const bool known =
                std::ranges::any_of(_readySince, [&](const auto& since) { return since.first == cooker; });
            if (cooker && cooker->HasCookedItem() && !known) _readySince.emplace_back(cooker, now);
        }
    }
    return std::ranges::any_of(planner.Taps(), [this](engine::Object* object) {
        const bool justShooed = object == _lastTapped && object->GetComponent<ClickableActor>() &&
                                engine::Time::RealNow() < _lastTapTime + kShooSeconds;
        if (justShooed || !HasNoticed(object) || !TheHand().CanTap(object)) return false;
        if (_pace == Pace::Newcomer && ++_workTaps % kTapsPerSlip == 0) {
            _finger.Miss();
            return true;
        }
        if (object->GetComponent<Critter>()) ++_critterTaps;
        return Tap(object);
    });
}

bool LevelPlayer::HasSeenEmpty(const Stocker& stand) {
    const double now = engine::Time::Now();
    auto empty = std::ranges::find(_emptySince, &stand, [](const auto& since) { return since.first.Get(); });
    if (stand.Count() > 0) {
        if (empty != _emptySince.end()) _emptySince.erase(empty);
        return false;
    }
    if (empty == _emptySince.end()) empty = _emptySince.insert(empty, {const_cast<Stocker*>(&stand), now});
    return now >= empty->second + kEmptyStandSeconds;
}

bool LevelPlayer::HasNoticed(engine::Object* object) {
    if (const auto critter = object->GetComponent<Critter>()) {
        std::erase_if(_critterOutSince, [](const auto& since) { return !since.first || !since.first->visible; });
        auto out =
            std::ranges::find(_critterOutSince, critter.Get(), [](const auto& since) { return since.first.Get(); });
        if (out == _critterOutSince.end()) {
            out = _critterOutSince.insert(out, {critter, engine::Time::Now()});
            ++_critterPeeks;
        }
        float notice = critterNoticeSeconds;
        if (_pace == Pace::Newcomer) {
            notice = std::max(notice, kCritterSightingSeconds.at((_critterPeeks - 1) % kCritterSightingSeconds.size()));
        }
        if (engine::Time::Now() < out->second + notice) return false;
    }
    if (_pace != Pace::Newcomer) return true;
    // A helper is picked for a guest already in mind: the tap that names that guest's spot follows at once, rather than
    // after a look round in which any other tap would send the helper home unused.
    if (GuestToCheer(object)) return true;
    // Eyes stay on the floor, the counter and the guests: a critter up on the wall goes unseen unless a lesson points
    // it out.
    if (object->GetComponent<Critter>()) {
        const std::optional<Vec2> at = Finger::AimAt(object, true);
        if (_critterTaps >= kCritterTries || !at || at->y > engine::Screen::Size().y / 2) return false;
    }
    const double now = engine::Time::RealNow();
    const auto cooker = object->GetComponent<ItemCooker>();
    if (cooker && cooker->HasCookedItem()) {
        auto ready = std::ranges::find(_readySince, cooker.Get(), [](const auto& since) { return since.first.Get(); });
        if (ready == _readySince.end()) ready = _readySince.insert(ready, {cooker, now});
        return now >= ready->second + kLooksAwaySeconds;
    }
    return now >= _seenSince.try_emplace(object, Sighting{now, now}).first->second.since + kNoticeSeconds;
}

LessonMoment WhenTheLessonComesUp(const std::string& level, Pace pace, const std::function<bool()>& lessonUp,
                                  float timeoutSeconds) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel(level);
    const int startFrame = engine::Time::Frame();
    const double start = engine::Time::RealNow();
    LessonMoment moment;
    game.afterEachFrame = [&] {
        if (moment.frame < 0 && lessonUp())
            moment = {engine::Time::Frame() - startFrame, engine::Time::RealNow() - start};
    };
    LevelPlayer(game, pace).PlayUntil([&] { return moment.frame >= 0; }, timeoutSeconds);
    game.afterEachFrame = nullptr;
    return moment;
}
