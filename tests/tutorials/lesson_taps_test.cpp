#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

#include "core/event_manager.h"
#include "frontend/briefing/briefing_popup.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/customers/order_manager.h"
#include "level/world/items/inventory_view.h"
#include "level/world/items/item_view.h"
#include "level/world/operatives/operative.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/checkout_register.h"
#include "level/world/stations/operative_target.h"
#include "profile/player_profile.h"
#include "support/game/bare_screens.h"
#include "support/game/bubble_saying.h"
#include "support/game/game.h"
#include "support/game/map_visit.h"
#include "support/game/minigames/minigame_player.h"
#include "support/game/player/level_player.h"
#include "support/named_case.h"
#include "tutorials/hints/hint_pointer.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/camera/camera_manager.h"
#include "ui/input/click_callback.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

/// The step whose bubble and light are up; empty while one waits to show.
std::string LessonOnShow() {
    const auto step = M::TutorialManager()->CurrentTutorial();
    return step && step->OnShow() ? step->uniqueId : "";
}

/// A hand that points at the thing from where the hints' hand would, on its top.
bool HandAt(engine::Object& thing) {
    const Vec2 tip = Vec2(HintPointer::TipOn(thing));
    return std::ranges::any_of(engine::FindAllOfType<HintPointer>(), [&](const Handle<HintPointer>& hand) {
        return hand->GetObject()->IsActive() && glm::distance(Vec2(hand->GetObject()->Position()), tip) < 0.01f;
    });
}

bool LessonRecorded(const std::string& id) { return engine::Contains(M::PP()->GetSeenUITutorials(), id); }

/// The first café shift, whose lesson on the combo comes as the first guests pay together, and the sandwiches that a
/// tap made meanwhile would send Odile for.
struct ComboShift {
    Game game;
    Handle<Operative> odile;
    Handle<OperativeTarget> sandwiches;
    bool alreadyOnHerWay = false;

    ComboShift() {
        game.RunUntilContent(ContentType::MainMenu);
        game.StartLevel("1_1");
    }
    /// Notes, as the lesson comes up, whether Odile is on her way to the sandwiches already.
    void LessonCameUp() {
        odile = M::LM()->GetMainOperative();
        sandwiches = game.Find("Sandwich")->GetComponent<OperativeTarget>();
        alreadyOnHerWay = SentForSandwiches();
    }
    bool SentForSandwiches() const { return odile->HasTargetInSchedule(sandwiches); }
    Vec2 AtSandwiches() const { return Game::ScreenPointOf(sandwiches->GetObject()); }
};

/// How the tap that the player had already aimed at the sandwiches reaches the game once the lesson is up.
struct RushTap : NamedCase {
    /// The seconds of one slow frame that drew the lesson, before the tap is read.
    float slowFrame;
};

class ComboLessonInTheRush : public testing::TestWithParam<RushTap> {};
INSTANTIATE_TEST_SUITE_P(, ComboLessonInTheRush,
                         testing::Values(RushTap{{"AtOnce"}, 0}, RushTap{{"AfterASlowFrame"}, 0.6f}), ByCaseName);

// A newcomer taps on through the shift as the first combo is paid, and the tap she has aimed at the sandwiches reaches
// the game as the lesson on the combo comes up, at once or after a slow frame that drew it. That tap goes to the
// sandwiches, and the lesson stays until a tap made once it could be read, and only then is it recorded.
TEST_P(ComboLessonInTheRush, KeepsTheTapForTheSandwichesAndStaysUntilRead) {
    ComboShift shift;
    Game& game = shift.game;
    bool tapped = false;
    game.afterEachFrame = [&] {
        engine::Input& input = engine::Service<engine::Input>();
        if (tapped || LessonOnShow() != "cafe_combo" || input.Mouse().held) return;
        tapped = true;
        shift.LessonCameUp();
        input.Post(engine::input::PointerMove{shift.AtSandwiches()});
        input.Post(engine::input::PointerButton{true});
        input.Post(engine::input::PointerButton{false});
        if (GetParam().slowFrame > 0) game.TakeNextFrameSlowly(GetParam().slowFrame);
    };
    LevelPlayer player(game, Pace::Newcomer);
    player.PlayUntil([&] { return tapped; }, 600);
    game.afterEachFrame = nullptr;
    ASSERT_FALSE(shift.alreadyOnHerWay) << "the sandwiches were on her way already";

    game.RunSeconds(0.1f);
    EXPECT_EQ(LessonOnShow(), "cafe_combo") << "passed by a tap made before it could be read";
    EXPECT_FALSE(LessonRecorded("cafe_combo"));
    EXPECT_TRUE(shift.SentForSandwiches()) << "the tap on the sandwiches was lost";

    game.RunSeconds(1.5f);
    game.TapAt(Game::ScreenPointOf(game.Find("Register")));
    game.RunSeconds(0.2f);
    EXPECT_EQ(LessonOnShow(), "");
    EXPECT_TRUE(LessonRecorded("cafe_combo"));
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

/// When a player who taps on at a steady pace, without waiting for the words, first taps after the lesson came up, and
/// whether that tap, made before the lesson can have been seen, reaches the sandwiches.
struct SteadyTaps : NamedCase {
    float first;
    bool reachesTheRoom;
};

class ComboLessonAtASteadyPace : public testing::TestWithParam<SteadyTaps> {};
INSTANTIATE_TEST_SUITE_P(, ComboLessonAtASteadyPace,
                         testing::Values(SteadyTaps{{"AtOnce"}, 0.05f, true}, SteadyTaps{{"AsItOpens"}, 0.35f, true},
                                         SteadyTaps{{"OnceItHasOpened"}, 0.8f, false}),
                         ByCaseName);

// A player taps at the sandwiches every 0.85 s, as she did through the shift, while the lesson on the combo comes up.
// A tap made while its bubble is still opening goes to the sandwiches; those made with the lesson in sight are its
// own, and reach nothing in the room, but the lesson stays on the screen long enough to be read before one passes it.
TEST_P(ComboLessonAtASteadyPace, StaysToBeReadAndLetsOnlyTheTapsBeforeItWasSeenWork) {
    constexpr double kPace = 0.85;
    ComboShift shift;
    Game& game = shift.game;
    double cameUp = -1, stood = -1, nextTap = GetParam().first;
    bool releaseDue = false, sentForSandwiches = false;
    int taps = 0;
    // Her fingers keep their own time from the moment the lesson shows, a press in one frame and its release in the
    // next, whatever the rest of the game is doing.
    game.afterEachFrame = [&] {
        engine::Input& input = engine::Service<engine::Input>();
        const double now = engine::Time::RealNow();
        if (cameUp < 0) {
            if (LessonOnShow() != "cafe_combo" || input.Mouse().held) return;
            cameUp = now;
            shift.LessonCameUp();
        }
        sentForSandwiches = sentForSandwiches || shift.SentForSandwiches();
        if (stood < 0 && LessonOnShow() != "cafe_combo") stood = now - cameUp;
        if (std::exchange(releaseDue, false)) return input.Post(engine::input::PointerButton{false});
        if (stood >= 0 || now - cameUp < nextTap) return;
        input.Post(engine::input::PointerMove{shift.AtSandwiches()});
        input.Post(engine::input::PointerButton{true});
        releaseDue = true;
        nextTap += kPace;
        ++taps;
    };
    LevelPlayer player(game, Pace::Newcomer);
    player.PlayUntil([&] { return cameUp >= 0; }, 600);
    ASSERT_FALSE(shift.alreadyOnHerWay) << "the sandwiches were on her way already";
    game.RunUntil([&] { return stood >= 0; }, 10, "a tap to pass the lesson");
    game.RunFrames(2);
    game.afterEachFrame = nullptr;
    EXPECT_TRUE(LessonRecorded("cafe_combo"));
    EXPECT_GE(stood, 1.4) << "passed by tap " << taps << " before its words could be read";
    EXPECT_EQ(sentForSandwiches, GetParam().reachesTheRoom)
        << (GetParam().reachesTheRoom ? "the tap made as the lesson came up was lost"
                                      : "a tap made on the lesson reached the room");
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

/// What the tray shows: the items in its slots.
int ItemsShownOnTheTray() {
    const Handle<InventoryView> tray = M::UI()->gamePlayMenu->currentHUD->inventory;
    return static_cast<int>(std::ranges::count_if(
        tray->itemViews, [](const Handle<ItemView>& slot) { return slot && slot->CurrentItem() != nullptr; }));
}

/// How a tap on a waiting guest's table meets the lesson on the combo.
struct TableTap : NamedCase {
    /// Seconds after the lesson came up.
    float at;
};

class ComboLessonAndATableTap : public testing::TestWithParam<TableTap> {};
INSTANTIATE_TEST_SUITE_P(, ComboLessonAndATableTap,
                         testing::Values(TableTap{{"AsItComes"}, 0.05f}, TableTap{{"WhileItShows"}, 1.6f},
                                         TableTap{{"AfterIt"}, 2.5f}),
                         ByCaseName);

// The lesson on the combo comes with things on the tray, and the player taps the table of a guest who waits: as it
// comes up, on it, or once it has been passed. Whatever leaves the tray reaches a guest or is thrown away, and the tray
// shows what Odile carries; the lesson passes and nothing is lost by the tap.
TEST_P(ComboLessonAndATableTap, LosesNothingOfTheTray) {
    ComboShift shift;
    Game& game = shift.game;
    int picked = 0, served = 0, wasted = 0;
    M::EM()->ItemPicked.Subscribe(&game,
                                  [&](Operative* worker, Item*) { picked += worker == M::LM()->GetMainOperative(); });
    M::EM()->OrderService.Subscribe(&game, [&](Operative*, Order*, const std::vector<Handle<Item>>& items) {
        served += static_cast<int>(items.size());
    });
    M::EM()->ItemWasted.Subscribe(&game, [&](Item*) { ++wasted; });
    // She plays on until two guests wait to pay while she carries things for one still to be served, and then takes
    // their money in one go on her way, which brings the lesson with the tray full.
    const auto twoPayAsSheCarriesForLater = [] {
        const Handle<Operative> odile = M::LM()->GetMainOperative();
        const Handle<CheckoutRegister> till = M::LM()->CheckoutRegister();
        if (!odile || !till || till->GetCustomersToCheckout().size() < 2 || odile->InventoryCount() < 1) return false;
        const bool onHerWayToServe = std::ranges::any_of(M::OM()->orderPoints, [&](const Handle<OrderTarget>& spot) {
            return spot && spot->servicePoint && odile->HasTargetInSchedule(spot->servicePoint.Get());
        });
        return !onHerWayToServe && !odile->HasTargetInSchedule(till.Get());
    };
    LevelPlayer player(game, Pace::Newcomer);
    player.PlayUntil(twoPayAsSheCarriesForLater, 600);
    ASSERT_EQ(LessonOnShow(), "") << "the lesson came before two guests waited to pay";
    game.TapAt(Game::ScreenPointOf(M::LM()->CheckoutRegister()->GetObject()));
    game.RunUntil([] { return LessonOnShow() == "cafe_combo"; }, 30, "the lesson on the combo");
    shift.LessonCameUp();
    const int carried = shift.odile->InventoryCount();
    ASSERT_GE(carried, 1) << "the tray was empty as the lesson came";
    Handle<engine::Object> table;
    for (const Handle<Customer>& guest : M::OM()->customers) {
        if (guest && guest->orderTarget() && guest->CurrentAction() == Customer::Action::Order) {
            table = guest->orderTarget()->GetObject();
        }
    }
    ASSERT_TRUE(table) << "no guest waits at a table";
    const Vec2 atTheTable = Game::ScreenPointOf(table.Get());
    constexpr float kReadable = 1.6f;
    if (GetParam().at > kReadable) {
        game.RunSeconds(kReadable);
        game.TapAt(Game::ScreenPointOf(game.Find("Register").Get()));
        game.RunSeconds(GetParam().at - kReadable);
    } else {
        game.RunSeconds(GetParam().at);
    }
    game.TapAt(atTheTable);
    game.RunSeconds(0.3f);
    if (LessonOnShow() == "cafe_combo") game.TapAt(atTheTable);
    game.RunSeconds(0.3f);
    // Taps made before it could be read leave it up, and the player passes it once it has been read.
    if (const float since = GetParam().at + 0.6f; LessonOnShow() == "cafe_combo") {
        game.RunSeconds(std::max(0.f, kReadable - since) + 0.1f);
        game.TapAt(Game::ScreenPointOf(game.Find("Register").Get()));
        game.RunSeconds(0.2f);
    }
    // Once the lesson has gone, the table is tapped once more, as a player who saw nothing happen would.
    game.TapAt(atTheTable);
    game.RunSeconds(4);
    game.Screenshot(std::string("combo_table_tap_") + GetParam().name);
    SCOPED_TRACE(fmt::format("{} carried as the lesson came", carried));
    EXPECT_EQ(LessonOnShow(), "");
    EXPECT_EQ(shift.odile->InventoryCount(), picked - served - wasted) << "items left the tray for nowhere";
    EXPECT_EQ(ItemsShownOnTheTray(), shift.odile->InventoryCount()) << "the tray shows other than she carries";
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

// The same tap aimed at a thing of the room that answers taps itself, such as lost property to pick up, is that
// thing's: the lesson, which lets no such tap through, is not passed by it either.
TEST(ComboLessonTappedEarly, OnAThingWithTapsOfItsOwnDoesNotPassIt) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_1");
    const Vec2 at = engine::Screen::Size() * Vec2(0.5f, 0.8f);
    const Handle<engine::Object> thing = engine::Object::Create("Thing");
    thing->AddComponent<engine::BoxCollider>();
    bool reached = false;
    thing->AddComponent<ClickCallback>()->AddAction(ActionButtonEventType::ButtonDown,
                                                    {&game, [&] { reached = true; }});
    bool tapped = false;
    game.afterEachFrame = [&] {
        engine::Input& input = engine::Service<engine::Input>();
        if (tapped || LessonOnShow() != "cafe_combo" || input.Mouse().held) return;
        tapped = true;
        thing->SetPosition({Vec2(M::CM()->MainCamera()->ScreenToWorldPoint(at)), 0});
        input.Post(engine::input::PointerMove{at});
        input.Post(engine::input::PointerButton{true});
        input.Post(engine::input::PointerButton{false});
    };
    LevelPlayer player(game, Pace::Newcomer);
    player.PlayUntil([&] { return tapped; }, 600);
    game.afterEachFrame = nullptr;
    game.RunSeconds(0.1f);
    EXPECT_TRUE(reached) << "the tap did not reach the thing";
    EXPECT_EQ(LessonOnShow(), "cafe_combo") << "passed by a tap made before it could be read";
    EXPECT_FALSE(LessonRecorded("cafe_combo"));
}

}  // namespace

namespace {

/// A place on the station bell, in the minigame's world, from the bell's own position.
struct BellSpot : NamedCase {
    Vec2 fromBell;
};

class BellLessonTap : public testing::TestWithParam<BellSpot> {};
INSTANTIATE_TEST_SUITE_P(, BellLessonTap,
                         testing::Values(BellSpot{{"Dome"}, {0, -1.5f}}, BellSpot{{"Rope"}, {0, -3.4f}},
                                         BellSpot{{"Tassel"}, {0, -4.6f}}),
                         ByCaseName);

// "One tap will do": the one tap on the lit bell, wherever it takes the bell, both passes the lesson and rings it.
TEST_P(BellLessonTap, OneTapOnTheBellPassesTheLessonAndRingsIt) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_4", 0, TimelineType::Intro);
    LevelPlayer player(game);
    player.PlayUntil([] { return LessonOnShow() == "cafe_bell"; }, 300);
    const Handle<Minigame> minigame = MinigamePlayer::Current();
    ASSERT_TRUE(minigame);
    bool rung = false;
    M::EM()->MinigameFinished.Subscribe(&game, [&](Minigame* finished) { rung = rung || finished == minigame.Get(); });
    game.RunSeconds(1);

    const Handle<engine::Object> bell = minigame->GetObject()->FindDescendant("Bell");
    game.TapAt(MinigamePlayer::ScreenPointOf(Vec2(bell->Position()) + GetParam().fromBell));
    game.RunSeconds(1);
    EXPECT_EQ(LessonOnShow(), "");
    EXPECT_TRUE(LessonRecorded("cafe_bell"));
    EXPECT_TRUE(rung) << "the tap passed the lesson but the bell did not ring";
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

}  // namespace

namespace {

// The back key during the oven lesson asks whether to leave: the question and its dim stand over the lesson's light,
// bubble and prompt, so that the question is whole and bright, and its no brings the lesson back as it was.
TEST(OvenLesson, TheBackKeysQuestionStandsOverItAndNoBringsItBack) {
    Game game({.edition = Edition::FreeToPlay});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_2");
    LevelPlayer player(game);
    player.PlayUntil([] { return LessonOnShow() == "cafe_oven"; }, 300);
    const Handle<engine::Object> light = M::TutorialManager()->SpotLight;
    const Handle<Bubble> bubble = BubbleSaying(M::LANG()->Item("tut_cafe_oven"));
    ASSERT_TRUE(light->IsActive());
    ASSERT_TRUE(bubble);
    const Handle<engine::Object> oven = game.Find("Oven");
    EXPECT_TRUE(HandAt(*oven)) << "the lesson asks for a tap on the oven and does not point at it";

    game.PressKey(engine::Key::Escape);
    game.RunSeconds(1);
    const Handle<ConfirmationPopup> question = M::UI()->confirmationPopup;
    ASSERT_TRUE(question->isOpen);
    game.Screenshot("oven_lesson_under_the_question");
    const engine::Object& layer = *question->GetObject()->Parent();
    // Later children of the layer are drawn over earlier ones.
    const auto drawnOver = [&](const engine::Object& under, const engine::Object& over) {
        const engine::Object* child = &under;
        while (child && child->Parent().Get() != &layer) child = child->Parent().Get();
        return child && child->SiblingIndex() < over.SiblingIndex();
    };
    EXPECT_TRUE(drawnOver(*light, *M::UI()->popupDim)) << "the lesson's light falls on the question";
    EXPECT_TRUE(drawnOver(*bubble->GetObject(), *M::UI()->popupDim)) << "the lesson's bubble covers the question";
    EXPECT_LT(M::UI()->popupDim->SiblingIndex(), question->GetObject()->SiblingIndex());
    EXPECT_EQ(Harness::WhyUntappable(question->declineButton->GetObject()), "");

    game.Tap(question->declineButton->GetObject());
    game.RunSeconds(1);
    EXPECT_FALSE(question->isOpen);
    EXPECT_EQ(LessonOnShow(), "cafe_oven");
    EXPECT_TRUE(light->IsActive());
    EXPECT_TRUE(bubble && bubble->GetObject()->IsActive());
    game.Screenshot("oven_lesson_after_no");
    EXPECT_TRUE(HandAt(*oven));

    game.Tap(oven);
    game.RunSeconds(0.5f);
    EXPECT_NE(LessonOnShow(), "cafe_oven");
    EXPECT_FALSE(HandAt(*oven)) << "the hand stayed after the tap it asked for";
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

}  // namespace

namespace {

/// When a tap anywhere comes after the briefing's lesson on the goal came up, and whether it passes the lesson.
struct BriefingTap : NamedCase {
    float after;
    bool passes;
};

class GoalLessonOnTheBriefing : public testing::TestWithParam<BriefingTap> {};
INSTANTIATE_TEST_SUITE_P(, GoalLessonOnTheBriefing,
                         testing::Values(BriefingTap{{"AsItOpens"}, 0.2f, false},
                                         BriefingTap{{"OnceSeen"}, 0.8f, true}),
                         ByCaseName);

// Away from a shift nobody taps on at the work's pace: the briefing's lesson, which any tap passes, lets the taps of
// its first moments by and takes the first tap made once it is in sight, as the map's lessons do.
TEST_P(GoalLessonOnTheBriefing, IsPassedByATapOnceInSight) {
    constexpr const char* kLesson = "briefing_no_waste";
    MapVisit game(Edition::FreeToPlay, "1_4b", {}, UseBareLevelScreens);
    game.TapAndSettle("CafeMarker/Sign");
    double cameUp = -1;
    game.afterEachFrame = [&] {
        if (cameUp < 0 && LessonOnShow() == kLesson) cameUp = engine::Time::RealNow();
    };
    game.Tap(Game::Find("1_4b"));
    game.RunUntil([&] { return cameUp >= 0; }, 30, "the goal's lesson");
    game.afterEachFrame = nullptr;
    game.RunSeconds(GetParam().after - static_cast<float>(engine::Time::RealNow() - cameUp));
    game.TapAt(engine::Screen::Size() * Vec2(0.5f, 0.1f));
    game.RunSeconds(0.1f);
    EXPECT_EQ(LessonOnShow(), GetParam().passes ? "" : kLesson);
    EXPECT_EQ(LessonRecorded(kLesson), GetParam().passes);
    EXPECT_TRUE(M::UI()->briefingPopup->isOpen) << "the tap reached the briefing";
}

}  // namespace

namespace {

/// The words of a level's script that any tap passes, and when a tap anywhere comes after they showed.
struct HintTap : NamedCase {
    float after;
    bool passes;
};

class HeartsHintTap : public testing::TestWithParam<HintTap> {};
INSTANTIATE_TEST_SUITE_P(, HeartsHintTap,
                         testing::Values(HintTap{{"OnceInSight"}, 0.8f, false}, HintTap{{"OnceRead"}, 1.6f, true}),
                         ByCaseName);

// The dining car's script speaks of the hearts of the first order in the middle of the shift, as a lesson of the
// table would, and any tap passes it: it stands a second and a half, as those lessons do, before a tap passes it.
TEST_P(HeartsHintTap, StandsUntilItsWordsCanHaveBeenRead) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("9_1");
    const std::string text = M::LANG()->Item("tutorial_9_1_hearts");
    LevelPlayer(game, Pace::Slow).PlayUntil([&] { return bool(BubbleSaying(text)); }, 600);
    const double cameUp = engine::Time::RealNow();
    game.RunSeconds(GetParam().after - static_cast<float>(engine::Time::RealNow() - cameUp));
    game.TapAt(engine::Screen::Size() * Vec2(0.5f, 0.9f));
    game.RunSeconds(0.2f);
    EXPECT_EQ(!BubbleSaying(text), GetParam().passes)
        << (GetParam().passes ? "a tap once it was read left it standing" : "passed before it could be read");
}

}  // namespace

namespace {

/// A lesson of a shift that any tap passes, what a busy player taps in turn as it comes up, and how long each frame
/// takes on her machine.
struct LessonAmidTaps : NamedCase {
    const char* level;
    const char* lesson;
    std::vector<const char*> stations;
    float frameSeconds;
};

constexpr float kBusyMachineFrame = 1.f / 15;

class TapsAtASteadyPace : public testing::TestWithParam<LessonAmidTaps> {};
INSTANTIATE_TEST_SUITE_P(
    , TapsAtASteadyPace,
    testing::Values(
        LessonAmidTaps{{"InnEgg"}, "3_1", "inn_egg", {"Towel", "Tea", "Egg"}, engine::HeadlessHost::kFrameSeconds},
        LessonAmidTaps{{"InnEggOnABusyMachine"}, "3_1", "inn_egg", {"Towel", "Tea", "Egg"}, kBusyMachineFrame},
        LessonAmidTaps{{"CafeStars"}, "1_1", "cafe_stars", {"Register"}, engine::HeadlessHost::kFrameSeconds}),
    ByCaseName);

// A player taps one station after another every half second, as a clicking script does, press and release at once, as
// the lesson comes up, and goes on tapping. The lesson is drawn and stands long enough to be read: the taps made with
// it in sight are its own and pass nothing. Each tap made before it came up goes where it was aimed: Odile is sent
// there. A busy machine, whose frames come slowly, changes none of it.
TEST_P(TapsAtASteadyPace, TheLessonIsReadAndTheTapsBeforeItGoWhereTheyWereAimed) {
    constexpr double kPace = 0.5;
    const LessonAmidTaps& shift = GetParam();
    const double lessonAt =
        WhenTheLessonComesUp(shift.level, Pace::Newcomer, [&] { return LessonOnShow() == shift.lesson; }).seconds;
    // As many taps before the lesson as there are stations, each on another one.
    const double firstTapAt = lessonAt - kPace * static_cast<double>(shift.stations.size()) + 0.1;
    ASSERT_GT(firstTapAt, 1);

    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel(shift.level);
    const double start = engine::Time::RealNow();

    struct Tap {
        Handle<OperativeTarget> station;
        double at;
        bool sent = false;
    };
    std::vector<Tap> taps;
    Handle<Operative> odile;
    double cameUp = -1, stood = -1, nextTap = -1;
    bool upBeforeTheTaps = false, drawn = false;
    game.afterEachFrame = [&] {
        engine::Input& input = engine::Service<engine::Input>();
        const double now = engine::Time::RealNow();
        const bool onShow = LessonOnShow() == shift.lesson;
        if (nextTap < 0) {
            if (now - start < firstTapAt) return;
            upBeforeTheTaps = onShow;
            odile = M::LM()->GetMainOperative();
            nextTap = now;
        }
        game.TakeNextFrameSlowly(shift.frameSeconds);
        if (cameUp < 0 && onShow) cameUp = now;
        if (onShow && !M::UI()->UITutorialBubbleCanvas->ShownBubbleBounds().empty()) drawn = true;
        if (cameUp >= 0 && stood < 0 && !onShow) stood = now - cameUp;
        for (Tap& tap : taps) tap.sent = tap.sent || odile->HasTargetInSchedule(tap.station);
        if (stood >= 0 || now < nextTap) return;
        const auto station = Game::Find<OperativeTarget>(shift.stations[taps.size() % shift.stations.size()]);
        taps.push_back({station, now});
        input.Post(engine::input::PointerMove{Game::ScreenPointOf(station->GetObject())});
        input.Post(engine::input::PointerButton{true});
        input.Post(engine::input::PointerButton{false});
        nextTap += kPace;
    };
    LevelPlayer(game, Pace::Newcomer).PlayUntil([&] { return !taps.empty(); }, 300);
    ASSERT_FALSE(upBeforeTheTaps) << "the lesson came up before the taps";
    game.RunUntil([&] { return stood >= 0; }, 20, "a tap to pass the lesson");
    game.RunFrames(2);
    game.afterEachFrame = nullptr;

    EXPECT_TRUE(drawn) << "the lesson was never drawn";
    EXPECT_GE(stood, 1.5) << "passed before its words could be read";
    EXPECT_TRUE(LessonRecorded(shift.lesson));
    for (const Tap& tap : taps) {
        // Those of its first moments go to the room too, but whether one falls in them depends on the frame.
        if (tap.at >= cameUp) continue;
        EXPECT_TRUE(tap.sent) << tap.station->Name() << ", tapped " << cameUp - tap.at
                              << " s before the lesson came up, never reached Odile";
    }
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

}  // namespace
