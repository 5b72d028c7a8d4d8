#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/extensions.h"
#include "data/balance/balance_manager.h"
#include "debug/debug_manager.h"
#include "economy/boosters/booster_manager.h"
#include "economy/boosters/booster_object.h"
#include "economy/boosters/boosters_popup.h"
#include "frontend/briefing/briefing_popup.h"
#include "frontend/level_bar/navbar_popup.h"
#include "level/flow/events/tutorial_events.h"
#include "level/flow/level_manager.h"
#include "level/flow/level_types.h"
#include "level/flow/minigame/minigame.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/objectives/objective_set.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/bubbles/bubble_component.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/hud/objectives_ui.h"
#include "level/presentation/labels/score_label_canvas.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/customers/order_manager.h"
#include "level/world/items/item.h"
#include "level/world/items/item_view.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/operatives/action_operative.h"
#include "level/world/operatives/operative.h"
#include "level/world/props/clickable_actor.h"
#include "level/world/props/critter.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/operative_target.h"
#include "level/world/stations/service_point.h"
#include "level/world/surroundings.h"
#include "minigames/simple/minigame_pump.h"
#include "profile/player_profile.h"
#include "support/game/bare_screens.h"
#include "support/game/briefing_host.h"
#include "support/game/bubble_saying.h"
#include "support/game/game.h"
#include "support/game/map_visit.h"
#include "support/game/minigames/minigame_player.h"
#include "support/game/player/level_player.h"
#include "tutorials/hints/hint_manager.h"
#include "tutorials/hints/hint_pointer.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/workers_aside.h"
#include "ui/camera/camera_manager.h"
#include "ui/camera/drawn_rect.h"
#include "ui/input/input_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/message_popups.h"
#include "ui/ui_manager.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The lessons recorded, without the hints met and the new things lit that the seen list keeps beside them.
std::vector<std::string> SeenLessons() {
    std::vector<std::string> lessons = M::PP()->GetSeenUITutorials();
    std::erase_if(lessons, [](const std::string& id) { return !PlayerProfile::IsLesson(id); });
    return lessons;
}

std::string Shown() {
    const auto step = M::TutorialManager()->CurrentTutorial();
    return step && step->PreparedForActivation() ? step->uniqueId : "";
}

/// What Odile carries, in tray order; with `inHand`, without what she is still on her way to fetch.
std::string Tray(bool inHand = false) {
    const auto odile = M::LM()->GetMainOperative();
    std::vector<std::string> names;
    bool isGhost = false, isUnderRemove = false;
    float timeLeft = 0;
    for (int slot = 0; const auto item = odile->GetItemData(slot, isGhost, isUnderRemove, timeLeft); ++slot) {
        if (!(inHand && isGhost)) names.push_back(item->Name());
    }
    return engine::Join(names, " ");
}

/// Where a rectangle of the café is drawn on the screen.
engine::Rect OnScreen(const engine::Rect& world) {
    const auto point = [](Vec2 at) { return Vec2(M::CM()->MainCamera()->WorldToScreenPoint({at, 0})); };
    const Vec2 corner = point(world.min), opposite = point(world.max);
    return {glm::min(corner, opposite), glm::max(corner, opposite)};
}

/// The middle of the one light that a lesson on show casts, on the screen.
Vec2 LitMiddle() {
    std::vector<Vec2> middles;
    for (const Handle<engine::Object>& spot : M::TutorialManager()->GetAvailableSpotLights()) {
        if (spot->IsActive()) middles.push_back(engine::RectTransform::Of(spot)->ScreenBounds().Center());
    }
    EXPECT_EQ(middles.size(), 1u);
    return middles.empty() ? Vec2() : middles.front();
}

/// The screen drawn with a lesson's dimming and without it, with the lesson's bubbles put away in both, so that what
/// the dimming does to each pixel shows.
class Dimming {
public:
    explicit Dimming(Game& game) {
        const Handle<engine::Object> overlay = M::TutorialManager()->SpotLight;
        std::vector<Handle<engine::Object>> putAway;
        for (engine::Object* beside : overlay->Parent()->ChildrenView()) {
            if (beside != overlay.Get() && beside->IsActiveSelf()) putAway.emplace_back(beside);
        }
        for (const Handle<engine::Object>& shown : putAway) shown->SetActive(false);
        _dimmed = game.Draw();
        overlay->SetActive(false);
        _bare = game.Draw();
        overlay->SetActive(true);
        for (const Handle<engine::Object>& shown : putAway) shown->SetActive(true);
    }

    /// Of the pixels between two distances from a point on the screen (from its lower left), the share that the
    /// dimming leaves as bright as they are; pixels off the screen, or too dark to tell, do not count.
    float LitShare(Vec2 centre, float from, float to) const {
        constexpr int kDarkest = 90;
        int lit = 0, counted = 0;
        for (float y = centre.y - to; y <= centre.y + to; y += 2) {
            for (float x = centre.x - to; x <= centre.x + to; x += 2) {
                const float distance = glm::distance(Vec2(x, y), centre);
                const int column = static_cast<int>(x), row = _bare.height - 1 - static_cast<int>(y);
                if (distance < from || distance > to || column < 0 || row < 0 || column >= _bare.width ||
                    row >= _bare.height) {
                    continue;
                }
                const int bare = Brightness(_bare.At(column, row));
                if (bare < kDarkest) continue;
                ++counted;
                lit += Brightness(_dimmed.At(column, row)) >= 0.95f * bare;
            }
        }
        EXPECT_GT(counted, 0) << "nothing to tell by around " << centre.x << "," << centre.y;
        return counted ? static_cast<float>(lit) / counted : 0;
    }

private:
    static int Brightness(uint32_t pixel) { return (pixel & 0xff) + (pixel >> 8 & 0xff) + (pixel >> 16 & 0xff); }

    engine::Bitmap _dimmed, _bare;
};

/// The dimming leaves a hole where each light is: its middle is lit, and what lies just beyond its edge is not.
void ExpectHolesOnTheLights(const Dimming& dimming) {
    for (const engine::Rect& light : Game::LessonLights()) {
        SCOPED_TRACE(fmt::format("the light at {:.0f},{:.0f}", light.Center().x, light.Center().y));
        const float half = light.Width() / 2;
        EXPECT_GT(dimming.LitShare(light.Center(), 0, 0.6f * half), 0.95f);
        EXPECT_LT(dimming.LitShare(light.Center(), 1.1f * half, 1.4f * half), 0.05f);
    }
}

/// What the step on show lets a tap through to.
Handle<engine::Object> Awaited() {
    Handle<TimelineEvent> hint;
    Handle<engine::Object> awaited;
    M::IN()->GetTutorialBlocker(hint, awaited);
    return awaited;
}

/// The hand or arrow that the lesson on show points with, both made from the hint manager's pointer; the level's own
/// hint has one too.
Handle<engine::Animator> LessonPointer() {
    const auto controller = M::HM()->pointerTemplate->GetComponent<engine::Animator>()->Controller();
    for (const Handle<engine::Animator>& animator : engine::FindAllOfType<engine::Animator>()) {
        const bool levelHint = animator->GetObject() == M::HM()->Pointer()->GetObject();
        if (animator->GetObject()->IsActive() && animator->Controller() == controller && !levelHint) return animator;
    }
    return nullptr;
}

/// Whether a light of the lesson on show beats, as it does for a tap that the lesson refused.
bool LightBeats() {
    return std::ranges::any_of(M::TutorialManager()->GetAvailableSpotLights(), [](const Handle<engine::Object>& spot) {
        return spot->IsActive() && spot->LocalScale() != Vec2(1);
    });
}

class ShippedTutorials : public EditionTest {
protected:
    void RunUntilShown(Game& game, const std::string& id) {
        game.RunUntil([&] { return Shown() == id; }, 60, "the step " + id);
        game.RunSeconds(0.5f);
    }
    /// The first café shift opens with the star bar; any tap passes it.
    void PassTheStarBar(Game& game) {
        RunUntilShown(game, "cafe_stars");
        EXPECT_EQ(engine::Time::Scale(), 0);
        // The lights are on the stars of the star bar at the left edge, not on a star of a popup that waits hidden,
        // and leave the tray beside the bar in the dark.
        const auto bar = engine::RectTransform::Of(game.Find("Bar"))->ScreenBounds();
        const auto tray = engine::RectTransform::Of(game.Find("Tray"))->ScreenBounds();
        int lights = 0;
        for (const Handle<engine::Object>& spot : M::TutorialManager()->GetAvailableSpotLights()) {
            if (!spot->IsActive()) continue;
            ++lights;
            const engine::Rect light = engine::RectTransform::Of(spot)->ScreenBounds();
            EXPECT_TRUE(bar.Contains(light.Center())) << "light at " << light.Center().x << "," << light.Center().y;
            const Vec2 overTray = glm::max(light.Intersection(tray).Size(), Vec2(0));
            EXPECT_LT(overTray.x * overTray.y, 0.1f * tray.Width() * tray.Height())
                << "light at " << light.Center().x << "," << light.Center().y << " over the tray";
        }
        EXPECT_GT(lights, 0);
        game.RunSeconds(1);  // read
        game.TapAt(game.ScreenPointOf(game.Find("Sandwich")));
        EXPECT_EQ(Shown(), "");
        EXPECT_EQ(Tray(), "") << "the tap that passes a lesson does not reach the level";
    }
    /// The goal of the first café shift, and whether its lesson is up: that lesson lets only its medal through.
    static ObjectivesUI& Goal() { return *M::UI()->gamePlayMenu->objectives; }
    static bool TeachesTheGoal() {
        const Handle<ButtonBlocker> blocker = M::UI()->buttonBlocker;
        return blocker->blockerShown && blocker->GetExceptionButton() == Goal().arrow;
    }
    static void StartTheGoalsShift(Game& game) {
        game.RunUntilContent(ContentType::MainMenu);
        game.StartLevel("1_1");
        game.RunUntil(TeachesTheGoal, 10, "the goal's lesson");
    }
    /// The blocker takes the tap and hands it to the medal.
    static void TapTheMedal(Game& game) { game.TapAt(Game::ScreenPointOf(Goal().arrow->GetObject())); }
    /// The snail first hides in the second café shift, which also teaches the oven: that lesson is taken as seen.
    static void StartTheSnailsShift(Game& game) {
        for (const char* step : {"cafe_oven", "cafe_oven_done", "cafe_oven_serve"}) M::PP()->SetSeenUITutorial(step);
        game.StartLevel("1_2");
    }
    /// Plays the snail's shift until the snail first peeks out.
    static void RunUntilTheSnailIsOut(Game& game) {
        StartTheSnailsShift(game);
        // The subscription outlives this call: the flag is shared with it.
        const auto snailOut = std::make_shared<bool>(false);
        M::EM()->CritterShowed.Subscribe(&game, [snailOut](Critter*) { *snailOut = true; });
        game.RunUntil([&] { return *snailOut; }, 120, "the snail");
    }
};
INSTANTIATE_TEST_SUITE_P(, ShippedTutorials, kBothEditions, testing::PrintToStringParamName());

TEST_P(ShippedTutorials, TheOvenIsTaughtInAChainThatIsRecordedWholeAndOnce) {
    Game game({.edition = GetParam()});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_2");

    RunUntilShown(game, "cafe_oven");
    game.Screenshot("tutorial_oven");
    EXPECT_EQ(engine::Time::Scale(), 0);
    EXPECT_FALSE(Goal().IsOpen()) << "the oven's light and hand lie under the goal's description";
    const Handle<Bubble> words = BubbleSaying(M::LANG()->Item("tut_cafe_oven"));
    ASSERT_TRUE(words);
    const float wordsAt = words->GetObject()->LocalPosition().x;
    game.Tap("Sandwich");
    EXPECT_TRUE(LightBeats()) << "the refused tap gave no sign";
    game.RunSeconds(0.1f);
    EXPECT_GT(std::abs(words->GetObject()->LocalPosition().x - wordsAt), 2) << "the lesson's words did not shake";
    game.Screenshot("tutorial_oven_refused");
    game.RunSeconds(1);
    EXPECT_FALSE(LightBeats()) << "the light did not come back to its size";
    EXPECT_NEAR(words->GetObject()->LocalPosition().x, wordsAt, 1) << "the words did not come back to their place";
    EXPECT_EQ(Shown(), "cafe_oven") << "only the lit oven takes a tap";
    EXPECT_EQ(Tray(), "");
    game.Tap("Oven");
    EXPECT_EQ(engine::Time::Scale(), 1);

    RunUntilShown(game, "cafe_oven_done");
    EXPECT_EQ(engine::Time::Scale(), 0);
    game.Screenshot("tutorial_oven_done");
    // Odile waits at the oven, in front of its foot: the light falls on the oven above her, and a tap there takes the
    // buns out.
    const Vec2 lit = LitMiddle();
    EXPECT_FALSE(OnScreen(M::LM()->GetMainOperative()->GetComponent<engine::Renderer>()->Bounds()).Contains(lit))
        << "the light falls on Odile";
    game.TapAt(lit);
    RunUntilShown(game, "cafe_oven_serve");
    EXPECT_EQ(Tray(), "Bun");
    EXPECT_THAT(SeenLessons(), IsEmpty()) << "a chain is recorded only at its end";
    ASSERT_TRUE(Awaited());
    game.Tap(Awaited());
    EXPECT_EQ(Shown(), "");
    EXPECT_THAT(SeenLessons(), ElementsAre("cafe_oven", "cafe_oven_done", "cafe_oven_serve"));

    game.Restart();
    game.RunUntilContent(ContentType::MainMenu);
    M::PP()->SetSeenUITutorial("cafe_critter");  // the snail's lesson of this shift is not the one asked about
    game.StartLevel("1_2");
    game.RunSeconds(20);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(engine::Time::Scale(), 1);
}

/// The oven's lesson lets the shift's time run, so that the snail may peek out and its lesson fall due under it.
void TheOvensLessonLetsTimeRun() {
    const std::string path = "GameSheets/MainDocument/Tutorials.json";
    std::string sheet = engine::Files::Read(path).value();
    const std::string_view stopsTime = "tut_PointOnElement(blockTimeline,startTutorialChain)";
    const size_t cell = sheet.find(stopsTime);
    ASSERT_NE(cell, std::string::npos);
    sheet.replace(cell, stopsTime.size(), "tut_PointOnElement(startTutorialChain)");
    engine::Files::Override(path, sheet);
}

// The snail peeks out while the oven's lesson, the first of a chain, stands with Odile idle: the snail's lesson, which
// waits for idle workers, falls due and waits on behind the oven's rather than pushing it out, which would leave the
// chain to start over and teach the oven twice. It comes once the oven's lesson is answered, and the chain is seen
// once, whole.
TEST_P(ShippedTutorials, TheSnailsLessonWaitsBehindTheOvensLessonAndTheChainIsSeenOnce) {
    Game game({.edition = GetParam(), .beforeBoot = TheOvensLessonLetsTimeRun});
    game.RunUntilContent(ContentType::MainMenu);
    M::PP()->SetSeenUITutorial("cafe_booster");  // which would come with the chain's end, ahead of the snail's
    game.StartLevel("1_2");
    RunUntilShown(game, "cafe_oven");
    const Handle<Critter> snail = Harness::Find<Critter>("SnailShelf");
    snail->Show(true, true, true);
    game.RunSeconds(1);
    EXPECT_EQ(Shown(), "cafe_oven") << "the snail's lesson pushed out the oven's";
    // Each lesson as it comes is answered with the tap it asks for.
    std::vector<std::string> taught;
    while (taught.size() < 6) {
        game.RunUntil([] { return Shown() != "" && M::TutorialManager()->CurrentTutorial()->OnShow(); }, 60,
                      "the next lesson");
        game.RunSeconds(0.5f);
        taught.push_back(Shown());
        if (taught.back() == "cafe_critter") ASSERT_TRUE(snail->TakesTaps()) << "the snail went back in";
        if (taught.back() == "cafe_oven_done") {
            game.TapAt(LitMiddle());
        } else {
            ASSERT_TRUE(Awaited()) << taught.back();
            game.Tap(Awaited());
        }
        if (engine::Contains(M::PP()->GetSeenUITutorials(), std::string("cafe_critter")) &&
            engine::Contains(M::PP()->GetSeenUITutorials(), std::string("cafe_oven_serve")))
            break;
    }
    EXPECT_THAT(taught,
                testing::UnorderedElementsAre("cafe_critter", "cafe_oven", "cafe_oven_done", "cafe_oven_serve"));
    EXPECT_TRUE(M::LM()->MainGameplay()->CritterFound());
    EXPECT_THAT(SeenLessons(), testing::UnorderedElementsAre("cafe_booster", "cafe_critter", "cafe_oven",
                                                             "cafe_oven_done", "cafe_oven_serve"));
    game.RunSeconds(20);
    EXPECT_EQ(Shown(), "") << "a lesson came again";
}

// Bram's lessons in the third inn shift promise a heart: they wait, the shift going on, until a bather has lost one,
// speak while Bram is at home to be picked, and then light the bath of that bather, who is drawn whole in it.
Handle<Customer> WaitingBather() {
    for (const Handle<Customer>& guest : M::OM()->customers) {
        if (guest && guest->IsOrdering() && guest->orderTarget() && guest->orderTarget()->Name().starts_with("Bath"))
            return guest;
    }
    return nullptr;
}

TEST(BramsLessons, WaitForABatherWithAHeartToWinAndLightHerBath) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("3_3");
    const auto bather = WaitingBather;
    const std::string pickBram = M::LANG()->Item("hint_inn_bram");
    game.RunUntil([&] { return bather() && bather()->Hearts() == 5; }, 30, "a bather with all her hearts");
    game.RunUntil([&] { return bool(BubbleSaying(pickBram)); }, 90, "the lesson on picking Bram");
    const Handle<Customer> guest = bather();
    ASSERT_TRUE(guest);
    EXPECT_LE(guest->Hearts(), 4) << "the lesson came while the bather's hearts were full";
    EXPECT_GT(engine::Time::Now(), 15) << "the lesson did not wait for the bather to lose a heart";
    EXPECT_EQ(M::LM()->GetMainActionOperative()->CurrentState(), ActionOperative::State::Idle);
    game.RunSeconds(0.5f);
    game.Tap("BramsHome");
    game.RunUntil([] { return bool(BubbleSaying(M::LANG()->Item("hint_inn_bath"))); }, 5, "the lesson on the bath");
    game.RunSeconds(0.5f);
    game.Screenshot("bram_bath_lesson");
    const Handle<engine::Object> bath = guest->orderTarget()->GetObject();
    EXPECT_EQ(M::TutorialManager()->HintedInSight(), bath);
    for (const Handle<engine::Renderer>& part : guest->GetObject()->GetComponentsInChildren<engine::Renderer>()) {
        EXPECT_EQ(part->color.a, 1) << "the bather is drawn see-through";
    }
    const int hearts = guest->Hearts();
    game.Tap(bath);
    game.RunUntil([&] { return guest->Hearts() > hearts; }, 20, "the heart from Bram's chat");
}

// One lesson at a time: Bram's waits while a question of the script, or another hint that waits for its tap, stands
// when his bather has lost a heart, and comes once that has gone.
TEST(BramsLessons, WaitWhileAQuestionOrAnotherHintStands) {
    using TakeDown = std::function<void()>;
    const std::pair<const char*, std::function<TakeDown()>> others[] = {
        {"a question",
         [] {
             const Handle<Bubble> question = M::UI()->bubbleCanvas->ShowTutorialQuestion(
                 std::string("Stay a while?"), Action(), Action(), nullptr, BubbleType::TutorialQuestion);
             return [question] { question->Hide(); };
         }},
        {"another hint",
         [] {
             const Handle<TimelineEvent> hint = engine::Object::Create("OtherHint")->AddComponent<TimelineEventDummy>();
             M::IN()->SetTutorialBlocker(hint.Get(), nullptr);
             return [] { M::IN()->SetTutorialBlocker(static_cast<TimelineEvent*>(nullptr), nullptr); };
         }},
    };
    for (const auto& [name, putUp] : others) {
        SCOPED_TRACE(name);
        Game game;
        game.RunUntilContent(ContentType::MainMenu);
        game.StartLevel("3_3");
        const std::string pickBram = M::LANG()->Item("hint_inn_bram");
        game.RunUntil([] { return WaitingBather() && WaitingBather()->Hearts() == 5; }, 30, "a bather");
        const TakeDown takeDown = putUp();
        game.RunUntil([] { return WaitingBather() && WaitingBather()->Hearts() <= 4; }, 90, "a heart to win");
        game.RunSeconds(3);
        ASSERT_EQ(M::LM()->GetMainActionOperative()->CurrentState(), ActionOperative::State::Idle);
        EXPECT_FALSE(BubbleSaying(pickBram)) << "Bram's lesson stands beside " << name;
        takeDown();
        game.RunUntil([&] { return bool(BubbleSaying(pickBram)); }, 5, "Bram's lesson once it has gone");
    }
}

// The first jam bun is taught from its order: the guest's wish and the oven are lit, and only the oven takes the tap,
// once the goal's description has folded itself away. As the bun is baked the oven is taught again, with the shift's
// time held so that the bun cannot burn while the newcomer waits for words; with the bun on the tray, the jam is
// taught.
TEST_P(ShippedTutorials, TheFirstJamBunIsTaughtFromItsOrderThroughTheOvenToTheJam) {
    Game game({.edition = GetParam()});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_5");
    game.RunUntil([] { return M::OM()->GetActiveOrders().size() == 1; }, 30, "the first order");
    EXPECT_TRUE(Goal().IsOpen()) << "the first guest ordered after the goal folded: nothing to wait for";
    RunUntilShown(game, "cafe_jam_order");
    EXPECT_FALSE(Goal().IsOpen()) << "the lesson came under the goal's description";
    EXPECT_EQ(engine::Time::Scale(), 0);
    game.Screenshot("tutorial_jam_order");
    game.Tap("Jam");
    game.RunSeconds(0.5f);
    game.Tap("Sandwich");
    game.RunSeconds(0.5f);
    EXPECT_EQ(Shown(), "cafe_jam_order") << "a tap beside the oven passed the lesson";
    EXPECT_EQ(Tray(), "");
    const Handle<ItemCooker> oven = Harness::Find<ItemCooker>("Oven");
    game.Tap(oven);
    EXPECT_EQ(Shown(), "");
    game.RunUntil([&] { return oven->currentSate == CookerState::Cooking; }, 5, "the bun in the oven");
    RunUntilShown(game, "cafe_jam_baked");
    EXPECT_TRUE(oven->HasCookedItem());
    EXPECT_EQ(engine::Time::Scale(), 0);
    game.Screenshot("tutorial_jam_baked");
    game.RunSeconds(30);
    EXPECT_EQ(oven->currentSate, CookerState::Done) << "the bun burned under the lesson";
    game.Tap("Jam");
    game.RunSeconds(0.5f);
    EXPECT_EQ(Shown(), "cafe_jam_baked") << "a tap beside the oven passed the lesson";
    game.Tap(oven);
    RunUntilShown(game, "cafe_jam");
    EXPECT_EQ(Tray(), "Bun");
    EXPECT_EQ(engine::Time::Scale(), 0);
    game.Screenshot("tutorial_jam");
    game.Tap("Jam");
    game.RunUntil([] { return Tray() == "JamBun"; }, 10, "the jam on the bun");
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::IsSupersetOf({"cafe_jam_order", "cafe_jam_baked", "cafe_jam"}));
}

// The first café shift opens with its goal, which stays unfolded while it is explained, and then the star bar.
TEST_P(ShippedTutorials, TheFirstCafeShiftTeachesItsGoalAndThenTheStarBar) {
    Game game({.edition = GetParam()});
    StartTheGoalsShift(game);
    const ObjectivesUI& goal = Goal();
    EXPECT_TRUE(goal.IsOpen());
    game.RunSeconds(0.5f);
    game.Screenshot("tutorial_goal_" + std::string(engine::EnumName(GetParam())));
    game.RunSeconds(goal.autocloseDelay + 1);
    EXPECT_TRUE(goal.IsOpen()) << "the goal folded away under its lesson";
    EXPECT_EQ(engine::Time::Scale(), 0);
    EXPECT_EQ(Shown(), "") << "the star bar's lesson came over the goal's";
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), IsEmpty());

    // A tap on the room is refused, and the arrow on the medal pokes at it.
    game.TapAt(game.ScreenPointOf(game.Find("Guide")));
    EXPECT_TRUE(TeachesTheGoal());
    const Handle<engine::Animator> arrow = LessonPointer();
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->CurrentState().name, "Nudge") << "the refused tap gave no sign";
    game.RunSeconds(0.15f);
    game.Screenshot("tutorial_goal_nudge_" + std::string(engine::EnumName(GetParam())));

    TapTheMedal(game);
    EXPECT_FALSE(TeachesTheGoal());
    EXPECT_FALSE(goal.IsOpen()) << "the tap that ends the lesson folds the goal away";
    EXPECT_EQ(engine::Time::Scale(), 1);
    PassTheStarBar(game);
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), ElementsAre("level_goal", "cafe_stars"));
    game.Tap(goal.arrow);
    EXPECT_TRUE(goal.IsOpen()) << "the medal unfolds it again";
}

// After the first shift's talk Bram walks out of the door: the goal's lesson, which stops time, waits until he is
// through, so that it holds nobody mid-stride.
TEST_P(ShippedTutorials, TheGoalsLessonWaitsForBramToLeaveAfterTheTalk) {
    Game game({.edition = GetParam()});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_1", 0, TimelineType::Intro);
    LevelPlayer(game).PlayUntil(TeachesTheGoal, 120);
    ASSERT_TRUE(TeachesTheGoal());
    EXPECT_TRUE(RoomAtRest()) << "the lesson stopped time on somebody mid-walk";
    EXPECT_TRUE(Goal().IsOpen());
}

// The back key during the goal's lesson asks whether to leave the shift, and the question takes the taps; answered
// no, the lesson is back, and the medal still ends it.
TEST_P(ShippedTutorials, TheGoalsLessonGivesWayToTheBackKeysQuestionAndComesBackAfterIt) {
    Game game({.edition = GetParam()});
    StartTheGoalsShift(game);
    game.PressKey(engine::Key::Escape);
    const Handle<ConfirmationPopup> question = M::UI()->confirmationPopup;
    game.RunUntil([&] { return question->isOpen; }, 2, "the question");
    game.RunSeconds(0.5f);
    EXPECT_FALSE(M::UI()->buttonBlocker->blockerShown) << "the lesson holds the question's buttons";
    game.Tap(question->declineButton);
    game.RunUntil(TeachesTheGoal, 3, "the goal's lesson again");
    game.RunSeconds(1);
    EXPECT_EQ(engine::Time::Scale(), 0);
    TapTheMedal(game);
    EXPECT_FALSE(M::UI()->buttonBlocker->blockerShown);
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::Contains("level_goal"));
}

TEST_P(ShippedTutorials, TheCritterIsPointedOutAndTheTapFindsIt) {
    Game game({.edition = GetParam()});
    game.SetScreenSize(1280, 720);
    game.RunUntilContent(ContentType::MainMenu);
    StartTheSnailsShift(game);
    RunUntilShown(game, "cafe_critter");
    game.Screenshot("tutorial_critter");
    EXPECT_EQ(engine::Time::Scale(), 0) << "the guests wait while the snail is pointed out";
    const Handle<Critter> snail = Awaited()->GetComponent<Critter>();
    ASSERT_TRUE(snail);
    const engine::Rect drawn = OnScreen(snail->critter->Find("Picture")->GetComponent<engine::Renderer>()->Bounds());
    const Vec2 lit = LitMiddle();
    EXPECT_TRUE(drawn.Contains(lit)) << "the light at " << lit.x << "," << lit.y << " is beside the snail at "
                                     << drawn.Center().x << "," << drawn.Center().y;
    game.Tap("Tea");
    game.RunSeconds(0.5f);
    EXPECT_EQ(Shown(), "cafe_critter") << "only the snail takes a tap";
    EXPECT_EQ(Tray(), "");
    game.Tap(Awaited());
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_TRUE(M::LM()->MainGameplay()->CritterFound());
    EXPECT_EQ(M::PP()->GetSeenUITutorials().back(), "cafe_critter");
}

// The bonus for the snail rises and fades in the player's own time: what stops the shift as soon as the snail is
// caught, the booster slot's lesson that may follow or the pause menu, does not hold the words over the room.
TEST(SnailLesson, TheSnailsBonusFadesWhileTheShiftStandsStill) {
    Game game({.edition = Edition::FreeToPlay});
    game.RunUntilContent(ContentType::MainMenu);
    for (const char* step : {"cafe_oven", "cafe_oven_done", "cafe_oven_serve"}) M::PP()->SetSeenUITutorial(step);
    game.StartLevel("1_2");
    game.RunUntil([] { return Shown() == "cafe_critter"; }, 120, "the snail's lesson");
    game.Tap(Awaited());
    const Handle<ScoreLabelCanvas> labels = M::UI()->scoreLabelCanvas.GetHandle();
    ASSERT_EQ(labels->scoreLabels.size(), 1u) << "no bonus for the snail";
    game.Tap(M::UI()->gamePlayMenu->currentHUD->menuButton);
    game.RunSeconds(2);
    ASSERT_EQ(engine::Time::Scale(), 0) << "the pause menu let the shift run";
    EXPECT_TRUE(labels->scoreLabels.empty()) << "the snail's bonus stands frozen on the screen";
}

// The dimming of the snail's lesson is lit on the snail, in a window of any shape, and the light is the snail's size:
// the shelf beside it stays in the dark, so that the light is not read as falling on the jars there.
TEST(SnailLesson, LightsTheSnailAndLeavesTheShelfBesideItDark) {
    for (const Vec2& window : {Vec2(1280, 720), Vec2(1024, 768), Vec2(1920, 800)}) {
        SCOPED_TRACE(fmt::format("a window of {}x{}", window.x, window.y));
        Game game;
        game.SetScreenSize(static_cast<int>(window.x), static_cast<int>(window.y));
        game.RunUntilContent(ContentType::MainMenu);
        for (const char* step : {"cafe_oven", "cafe_oven_done", "cafe_oven_serve"}) M::PP()->SetSeenUITutorial(step);
        game.StartLevel("1_2");
        game.RunUntil([] { return Shown() == "cafe_critter"; }, 60, "the snail's lesson");
        game.RunSeconds(0.5f);
        const Handle<Critter> snail = Awaited()->GetComponent<Critter>();
        ASSERT_TRUE(snail);
        const engine::Rect drawn =
            OnScreen(snail->critter->Find("Picture")->GetComponent<engine::Renderer>()->Bounds());
        const Dimming dimming(game);
        ExpectHolesOnTheLights(dimming);
        const float size = std::max(drawn.Width(), drawn.Height());
        EXPECT_GT(dimming.LitShare(drawn.Center(), 0, size / 2), 0.95f) << "the snail is in the dark";
        EXPECT_LT(dimming.LitShare(drawn.Center(), 1.6f * size, 2.2f * size), 0.05f) << "the shelf beside it is lit";
    }
}

// The basket's lesson lights the basket and the empty stand, each where its light is, in a wide window too.
TEST(BasketLesson, LightsTheBasketAndTheEmptyStandWhereTheirLightsAre) {
    Game game;
    game.SetScreenSize(1920, 800);
    game.RunUntilContent(ContentType::MainMenu);
    M::PP()->SetSeenUITutorial("cafe_tart");
    game.StartLevel("1_3");
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
    for (int tart = Harness::Find<Stocker>("Tart")->Count(); tart > 0; --tart) game.Tap("Tart");
    game.RunUntil([] { return Shown() == "cafe_basket"; }, 30, "the basket's lesson");
    game.RunSeconds(0.6f);
    ASSERT_EQ(Game::LessonLights().size(), 2u);
    ExpectHolesOnTheLights(Dimming(game));
}

// The snail caught just as the buns come out of the oven: the prize flies to its place in the HUD while the guests go
// on, and only then does the oven's lesson come and stop time, rather than holding the prize over the room beside it.
TEST(SnailLesson, APrizeFliesToItsPlaceBeforeTheLessonThatComesWithIt) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    for (const char* step : {"cafe_oven", "cafe_critter"}) M::PP()->SetSeenUITutorial(step);
    game.StartLevel("1_2");
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
    const Handle<Critter> snail = Harness::Find<Critter>("SnailShelf");
    const Handle<ItemCooker> oven = Harness::Find<ItemCooker>("Oven");
    game.RunUntil([&] { return snail->visible; }, 120, "the snail");
    game.Tap(oven);
    game.RunUntil([&] { return oven->currentSate == CookerState::Cooking; }, 10, "the buns in the oven");
    game.RunSeconds(oven->rawTime - 0.5f);
    game.Tap(snail->GetObject());
    ASSERT_TRUE(M::LM()->MainGameplay()->CritterFound());

    const Handle<engine::Object> prize = M::UI()->gamePlayMenu->CritterSet->GetObject();
    game.RunUntil([&] { return oven->HasCookedItem(); }, 5, "the buns baked");
    game.RunSeconds(0.3f);
    EXPECT_TRUE(prize->IsActive());
    EXPECT_EQ(Shown(), "") << "the lesson came with the prize over the room";
    EXPECT_EQ(engine::Time::Scale(), 1);
    game.RunUntil([&] { return !prize->IsActive(); }, 5, "the prize in its place");
    game.RunUntil([] { return Shown() == "cafe_oven_done"; }, 2, "the oven's lesson after the prize");
    EXPECT_EQ(engine::Time::Scale(), 0);
    game.RunSeconds(0.6f);
    game.Screenshot("lesson_after_the_prize");
}

// The snail caught as the buns bake: its prize flies to the HUD as they come out, and the oven's lesson on them waits
// for it. Meanwhile the player takes the buns out, which is what sets off the chain's last lesson, on the guest who
// waits for a bun, before the lesson that it follows has come. That one, which would ask for buns already taken, goes
// by unseen; the last one comes all the same, and the chain is recorded whole, followed by the booster slot's lesson.
TEST_P(ShippedTutorials, AChainKeepsItsLastStepWhenTheBunsAreTakenOutWhileTheOvensLessonWaits) {
    Game game({.edition = GetParam()});
    game.RunUntilContent(ContentType::MainMenu);
    M::PP()->SetSeenUITutorial("cafe_critter");  // the snail's own lesson would come as it peeks out
    game.StartLevel("1_2");
    game.RunUntil([] { return Shown() == "cafe_oven"; }, 60, "the oven's lesson");
    game.RunSeconds(0.5f);
    const Handle<ItemCooker> oven = Harness::Find<ItemCooker>("Oven");
    game.Tap(oven);
    game.RunUntil([&] { return oven->currentSate == CookerState::Cooking; }, 10, "the buns in the oven");
    game.RunSeconds(oven->rawTime - 0.8f);
    const Handle<Critter> snail = Harness::Find<Critter>("SnailShelf");
    snail->Show(true, true, true);
    game.RunSeconds(0.3f);
    game.Tap(snail->GetObject());
    ASSERT_TRUE(M::LM()->MainGameplay()->CritterFound());

    bool doneShown = false;
    game.afterEachFrame = [&] {
        const auto step = M::TutorialManager()->CurrentTutorial();
        if (step && step->uniqueId == "cafe_oven_done" && step->OnShow()) doneShown = true;
    };
    const Handle<engine::Object> prize = M::UI()->gamePlayMenu->CritterSet->GetObject();
    game.RunUntil([&] { return oven->HasCookedItem(); }, 5, "the buns baked");
    game.Tap(oven);
    game.RunUntil([] { return Tray(true) == "Bun"; }, 5, "the buns taken out");
    ASSERT_TRUE(prize->IsActive()) << "the prize had flown before the buns were taken out";
    EXPECT_EQ(Shown(), "");

    game.RunUntil([] { return Shown() == "cafe_oven_serve"; }, 10, "the lesson on the guest who waits for a bun");
    game.afterEachFrame = nullptr;
    EXPECT_FALSE(doneShown) << "the lesson on the buns done asked for a tap on the emptied oven";
    EXPECT_FALSE(prize->IsActive());
    game.RunSeconds(0.5f);
    EXPECT_EQ(engine::Time::Scale(), 0);
    ASSERT_TRUE(Awaited()) << "the lesson lights no guest's order";
    game.Tap(Awaited());
    EXPECT_EQ(Shown(), "");
    EXPECT_THAT(SeenLessons(), testing::IsSupersetOf({"cafe_oven", "cafe_oven_done", "cafe_oven_serve"}));
    // Only the free-to-play edition offers a booster in this shift.
    if (GetParam() == Edition::FreeToPlay)
        game.RunUntil([] { return Shown() == "cafe_booster"; }, 20, "the booster slot's lesson after the chain");
}

/// Whether the lesson of that id has been set off and waits to show.
bool OnItsWay(const std::string& id) {
    const auto& steps = M::TutorialManager()->Tutorials();
    const auto step = std::ranges::find(steps, id, &Tutorial::uniqueId);
    return step != steps.end() && (*step)->PreparedForActivation() && !(*step)->OnShow();
}

/// Odile has a hat on her tray, which may still be on its way there from the hat box.
bool CarriesAHat() {
    return M::LM()->GetMainOperative()->HasInventoryItem(M::LM()->availableItems.ValueOr("Hat", nullptr).Get());
}

/// Keeps Odile at work until `done`, as a player who taps on while the hat box's lesson waits for her to stand idle:
/// she fetches wool, and the booth's lesson on tidying is answered when it comes.
void KeepOdileAtWorkUntil(Game& game, const std::function<bool()>& done, const std::string& what) {
    const Handle<Operative> odile = M::LM()->GetMainOperative();
    for (int frame = 0; !done(); ++frame) {
        if (frame > 90 * 60) throw std::runtime_error("Odile worked on and on, waiting for " + what);
        game.RunFrames(1);
        if (Shown() == "tailor_tidy") {
            game.RunSeconds(0.6f);
            game.Tap(Awaited());
        } else if (!odile->IsBusy() && !odile->HasyAnyTargetInSchedule() && !odile->GetCurrentTarget()) {
            game.Tap("Wool");
        }
    }
}

/// What becomes of the hat that Odile picks while the hat box's lesson waits for her to finish her work, and with it
/// the booth's lesson on taking the hat to the guest, which waits for the hat box's lesson.
enum class TheHat { ServedToItsGuest, ThrownAway, KeptAsItsGuestLeaves };
void PrintTo(TheHat hat, std::ostream* out) { *out << engine::EnumName(hat); }

class BoothLessonKeptForTheHatLesson : public testing::TestWithParam<TheHat> {};
INSTANTIATE_TEST_SUITE_P(, BoothLessonKeptForTheHatLesson,
                         testing::Values(TheHat::ServedToItsGuest, TheHat::ThrownAway, TheHat::KeptAsItsGuestLeaves),
                         testing::PrintToStringParamName());

// The booth's lesson, set off by the hat that Odile picks while the hat box's lesson waits for her, comes once that
// lesson is answered, and only ever with a hat in her hands: a hat served meanwhile to the guest it was picked for has
// taught what the lesson says, and it goes by unseen, rather than light a later guest who waits for a hat; one thrown
// away leaves the lesson for the next hat picked. A guest who leaves unserved costs the player nothing: the lesson
// comes with the next hat that a guest waits for.
TEST_P(BoothLessonKeptForTheHatLesson, ComesOnlyWithAHatInHand) {
    const TheHat hat = GetParam();
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("2_1");
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
    const auto hatLessonOnItsWay = [] { return OnItsWay("tailor_hat"); };
    KeepOdileAtWorkUntil(game, hatLessonOnItsWay, "the first guest to ask for a hat");
    const auto orders = M::OM()->GetActiveOrders();
    const auto firstWish =
        std::ranges::find_if(orders, [](const auto& order) { return order->ContainsItemName("Hat"); });
    ASSERT_NE(firstWish, orders.end());
    const Handle<Customer> guest = (*firstWish)->customer;
    const auto othersWaitForAHat = [&] {
        return std::ranges::any_of(M::OM()->GetActiveOrders(), [&](const auto& order) {
            return order->customer != guest && order->customer && order->customer->Bubble() &&
                   engine::Contains(order->itemsLeft, M::LM()->availableItems.ValueOr("Hat", nullptr));
        });
    };
    for (const char* job : {"Hat", "Wool"}) game.Tap(job);
    game.RunUntil(CarriesAHat, 10, "the hat picked");
    ASSERT_TRUE(OnItsWay("tailor_hat"));

    std::string litWithoutAHat;
    game.afterEachFrame = [&] {
        if (Shown() == "tailor_booth" && !CarriesAHat() && litWithoutAHat.empty())
            litWithoutAHat = Tray(true).empty() ? "nothing" : Tray(true);
    };
    switch (hat) {
        case TheHat::ServedToItsGuest:
            game.Tap(guest->orderTarget());
            // The hat box's lesson comes once a later guest waits for a hat.
            KeepOdileAtWorkUntil(game, othersWaitForAHat, "a later guest who wants a hat");
            break;
        case TheHat::ThrownAway: {
            const auto hatSlot = [] {
                for (const Handle<ItemView>& slot : engine::FindAllOfType<ItemView>()) {
                    if (slot->CurrentItem() && slot->CurrentItem()->Name() == "Hat" && !slot->IsGhost()) return slot;
                }
                return Handle<ItemView>();
            };
            game.RunUntil([&] { return bool(hatSlot()); }, 5, "the hat in its slot");
            game.Tap(hatSlot());
            KeepOdileAtWorkUntil(game, std::not_fn(CarriesAHat), "the hat thrown away");
            break;
        }
        case TheHat::KeptAsItsGuestLeaves: {
            guest->SetSatisfaction(0);  // her patience runs out
            const auto gone = [wish = *firstWish] { return !wish->Active(); };
            KeepOdileAtWorkUntil(game, gone, "the guest to leave");
            break;
        }
    }
    game.RunUntil([] { return Shown() == "tailor_hat"; }, 30, "the hat box's lesson");
    game.RunSeconds(0.6f);
    game.Tap(Awaited());
    game.RunSeconds(1);

    const bool taught = engine::Contains(M::PP()->GetSeenUITutorials(), std::string("tailor_booth"));
    switch (hat) {
        case TheHat::ServedToItsGuest: EXPECT_TRUE(taught) << "the hat served meanwhile did not count"; break;
        case TheHat::ThrownAway:
            game.RunUntil([] { return Shown() == "tailor_booth"; }, 10, "the booth's lesson with the next hat");
            EXPECT_EQ(Awaited(), guest->orderTarget()->GetObject());
            break;
        case TheHat::KeptAsItsGuestLeaves:
            EXPECT_FALSE(taught) << "the guest who left unserved cost the player the lesson";
            EXPECT_EQ(Shown(), "");
            KeepOdileAtWorkUntil(game, othersWaitForAHat, "another guest who wants a hat");
            game.Tap("Hat");
            game.RunUntil([] { return Shown() == "tailor_booth"; }, 10, "the booth's lesson with the next hat");
            break;
    }
    game.afterEachFrame = nullptr;
    EXPECT_EQ(litWithoutAHat, "") << "the booth's lesson lit a guest while Odile carried " << litWithoutAHat;
    if (Shown() == "tailor_booth") {
        game.RunSeconds(0.6f);
        game.Screenshot(fmt::format("booth_lesson_kept_{}", engine::EnumName(hat)));
        game.Tap(Awaited());
        EXPECT_TRUE(engine::Contains(M::PP()->GetSeenUITutorials(), std::string("tailor_booth")));
    }
}

/// The snail peeks out for two seconds at a time, less than Odile takes to fetch two things.
void ShortenTheSnailsPeeks() {
    const std::string path = "GameSheets/MainDocument/Balance.json";
    std::string sheet = engine::Files::Read(path).value();
    const size_t row = sheet.find(R"(["critterShowTime")");
    ASSERT_NE(row, std::string::npos);
    sheet.replace(row, sheet.find(']', row) + 1 - row, R"(["critterShowTime","2","2","2","2"])");
    engine::Files::Override(path, sheet);
}

// The snail peeks out while Odile is sent for two things: its lesson, which stops time, waits until she has brought
// them, so that she is never held mid-walk or mid-job, and the snail stays out for it however long that takes. Once
// she stands with nothing to do the lesson comes, and the tap that it asks for catches the snail.
TEST_P(ShippedTutorials, TheSnailsLessonWaitsForOdileToFinishHerJobsAndTheSnailWaitsWithIt) {
    Game game({.edition = GetParam(), .beforeBoot = ShortenTheSnailsPeeks});
    game.RunUntilContent(ContentType::MainMenu);
    RunUntilTheSnailIsOut(game);
    const Handle<Critter> snail = Harness::Find<Critter>("SnailShelf");
    game.RunSeconds(0.3f);  // of the step's delay of 0.6 s
    for (const char* job : {"Tea", "Sandwich"}) game.Tap(job);
    const Handle<Operative> odile = M::LM()->GetMainOperative();
    float waited = 0;
    while (Shown() != "cafe_critter" && waited < 30) {
        ASSERT_TRUE(snail->TakesTaps()) << "the snail went back in while its lesson waited, after " << waited << " s";
        game.RunFrames(1);
        waited += engine::Time::Delta();
    }
    ASSERT_EQ(Shown(), "cafe_critter");
    EXPECT_GT(waited, M::BM()->CritterShowTime()) << "the jobs were done before the snail would have gone back in";
    EXPECT_FALSE(odile->IsBusy() || odile->HasyAnyTargetInSchedule() || odile->GetCurrentTarget())
        << "the lesson came before Odile had done what she was sent for";
    EXPECT_EQ(engine::Time::Scale(), 0);
    game.RunSeconds(0.6f);
    EXPECT_EQ(Tray(true), "Tea Sandwich");
    // What catching it brings: a bonus, or in the free edition the shift itself, which is not won without it.
    const bool free = GetParam() == Edition::FreeToPlay;
    EXPECT_TRUE(BubbleSaying(M::LANG()->Item(free ? "tut_cafe_critter_free" : "tut_cafe_critter_premium")));
    EXPECT_FALSE(BubbleSaying(M::LANG()->Item(free ? "tut_cafe_critter_premium" : "tut_cafe_critter_free")));
    game.Screenshot("tutorial_critter_after_work");
    game.Tap(Awaited());
    EXPECT_TRUE(M::LM()->MainGameplay()->CritterFound());
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(engine::Time::Scale(), 1);
}

// The fourth café shift's talk ends with the bell, and its lesson comes up at once. A player who hurries through the
// talk taps on for a moment: those taps neither pass the lesson nor ring the bell, and the next tap on the bell does.
TEST_P(ShippedTutorials, TapsHurriedThroughTheTalkLeaveTheLessonAfterItStanding) {
    Game game({.edition = GetParam()});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_4", 0, TimelineType::Intro);
    const auto hurry = [&] {
        game.TapAt(Vec2(engine::Screen::Size()) / 2.f);
        game.RunSeconds(0.25f);
    };
    for (int tap = 0; tap < 200 && Shown() != "cafe_bell"; ++tap) hurry();
    ASSERT_EQ(Shown(), "cafe_bell");
    const Handle<Minigame> bell = M::LM()->CurrGameplay();
    ASSERT_NE(bell, M::LM()->MainGameplay());
    hurry();
    hurry();
    EXPECT_EQ(Shown(), "cafe_bell") << "a tap meant for the talk passed the lesson";
    EXPECT_EQ(M::LM()->CurrGameplay(), bell) << "a tap meant for the talk rang the bell";
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), IsEmpty());

    game.RunSeconds(1);
    game.TapAt(Vec2(engine::Screen::Size()) / 2.f);
    game.RunSeconds(1);
    EXPECT_EQ(Shown(), "");
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), ElementsAre("cafe_bell"));
}

// A player busy with the shift taps the urn on and on as the paper's lesson comes up. None of those taps, the one in
// the very frame it opens included, passes it or is lost on it while the player has not seen it: only the tap on the
// rack that its words ask for passes it. A blind tap of a player who has not looked up passes no lesson.
TEST_P(ShippedTutorials, TapsOfTheShiftGoingOnLeaveALessonJustShownStanding) {
    Game game({.edition = GetParam()});
    game.RunUntilContent(ContentType::MainMenu);
    M::PP()->SetSeenUITutorial("cafe_bell");
    game.StartLevel("1_4");
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
    // Where the urn is drawn, whatever lies over it.
    const auto tapTheUrn = [&] { game.TapAt(game.ScreenPointOf(game.Find("Tea"))); };
    const auto paperOnShow = [] {
        const auto step = M::TutorialManager()->CurrentTutorial();
        return step && step->uniqueId == "cafe_paper" && step->OnShow();
    };
    // A tap every 0.4 s, and the lesson met by the first tap after it opens, in the very frame at the latest.
    for (int tap = 0; tap < 600 && !paperOnShow(); ++tap) {
        tapTheUrn();
        for (int frame = 0; frame < 24 && !paperOnShow(); ++frame) game.RunFrames(1);
    }
    ASSERT_TRUE(paperOnShow());
    tapTheUrn();
    game.RunSeconds(0.35f);
    tapTheUrn();
    EXPECT_EQ(Shown(), "cafe_paper") << "a tap of the shift passed the lesson as it opened";
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::Not(testing::Contains("cafe_paper")));

    game.RunSeconds(1);
    tapTheUrn();
    EXPECT_EQ(Shown(), "cafe_paper") << "a tap on the urn passed the lesson that asks for the rack";
    game.TapAt(game.ScreenPointOf(game.Find("Newspaper")));
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(M::PP()->GetSeenUITutorials().back(), "cafe_paper");
}

// A player in a rush taps faster than the game takes the taps, so that some made before the first lamp's lesson comes
// up reach the game only after it. They go where they were aimed, the floor and then the urn, and none of them passes
// the lesson, which stays for a tap made once it is in sight.
TEST_P(ShippedTutorials, TapsMadeBeforeALessonShowsGoWhereTheyWereAimed) {
    Game game({.edition = GetParam()});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("3_8");
    bool lampOn = false;
    M::EM()->TogglableEnabled.Subscribe(&game, [&](engine::Object*) { lampOn = true; });
    LevelPlayer(game).PlayUntil([&] { return lampOn; }, 300);
    ASSERT_EQ(Shown(), "") << "the lesson waits half a second after the lamp";
    game.RunUntil([] { return !engine::Service<engine::Input>().Mouse().held; });

    // A second and a half of taps, queued at once: those on the floor outlast the lesson's wait, and the last, on the
    // urn, come well after it.
    const Vec2 floor = Vec2(engine::Screen::Size()) * Vec2(0.5f, 0.08f);
    const Vec2 urn = game.ScreenPointOf(game.Find("Tea"));
    auto& input = engine::Service<engine::Input>();
    for (int tap = 0; tap < 45; ++tap) {
        input.Post(engine::input::PointerMove{tap < 43 ? floor : urn});
        input.Post(engine::input::PointerButton{true});
        input.Post(engine::input::PointerButton{false});
    }
    int jobsUnderTheLesson = 0;
    M::EM()->OperativeTargetAdded.Subscribe(&game, [&](OperativeTarget*, Operative*) {
        if (Shown() == "inn_lamp") ++jobsUnderTheLesson;
    });
    game.RunUntil([&] { return !input.HasPendingReports(); }, 10, "the queued taps");
    game.RunFrames(2);
    EXPECT_EQ(Shown(), "inn_lamp") << "a tap made before the lesson passed it";
    EXPECT_GT(jobsUnderTheLesson, 0) << "the taps on the urn were lost";
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::Not(testing::Contains("inn_lamp")));

    game.RunSeconds(1);
    game.TapAt(floor);
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(engine::Contains(M::PP()->GetSeenUITutorials(), std::string("inn_lamp")));
}

// The hand that hints at the oven gives way to the lesson on the tart stand that comes up meanwhile: the player has
// one pointer to follow, the lesson's.
TEST_P(ShippedTutorials, TheHintHandGivesWayWhileALessonLightsSomethingElse) {
    Game game({.edition = GetParam()});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_3");
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
    M::HM()->ShowHint(game.Find<OperativeTarget>("Oven"), nullptr, true);
    ASSERT_TRUE(M::HM()->Pointer()->IsActive());
    RunUntilShown(game, "cafe_tart");
    EXPECT_FALSE(M::HM()->Pointer()->IsActive()) << "the hint hand stays on the oven beside the lesson";
    game.Tap(Awaited());
    EXPECT_EQ(Shown(), "");
}

// The step waits a moment for the snail to come out; a player quicker than that has nothing left to be shown.
TEST_P(ShippedTutorials, ASnailFoundBeforeItIsPointedOutStopsNothing) {
    Game game({.edition = GetParam()});
    game.RunUntilContent(ContentType::MainMenu);
    StartTheSnailsShift(game);
    Handle<Critter> snail;
    M::EM()->CritterShowed.Subscribe(&game, [&](Critter* critter) { snail = critter; });
    game.RunUntil([&] { return snail && snail->TakesTaps(); }, 120, "the snail");
    game.Tap(snail->GetObject());
    ASSERT_TRUE(M::LM()->MainGameplay()->CritterFound());
    game.RunSeconds(3);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(engine::Time::Scale(), 1) << "a step for a snail that is gone would stop time for good";
    EXPECT_FALSE(M::IN()->TutorialBlockActive());
}

// Jobs tapped ahead are kept while a lesson comes up and stops the shift, and Odile does them once it is answered: the
// oven's lesson comes with the first guest's order once the goal's words have folded, and she is sent for two things
// as that order shows, while the lesson still waits.
TEST_P(ShippedTutorials, TheJobsTappedAheadOfALessonAreDoneAfterIt) {
    Game game({.edition = GetParam()});
    game.RunUntilContent(ContentType::MainMenu);
    M::PP()->SetSeenUITutorial("cafe_critter");
    game.StartLevel("1_2");
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
    bool ordered = false;
    M::EM()->OrderShown.Subscribe(&game, [&](Order*, Bubble*) { ordered = true; });
    game.RunUntil([&] { return ordered; }, 60, "the first order");
    M::EM()->OrderShown.UnsubscribeAll(&game);
    ASSERT_EQ(Shown(), "") << "the lesson came with the order, before jobs could be tapped ahead of it";
    game.Tap("Cocoa");
    game.Tap("Sandwich");
    RunUntilShown(game, "cafe_oven");
    EXPECT_EQ(engine::Time::Scale(), 0);
    EXPECT_NE(Tray(true), "Cocoa Sandwich") << "the lesson came after the jobs were done";
    ASSERT_TRUE(Awaited());
    game.Tap(Awaited());
    game.RunUntil([] { return Tray(true) == "Cocoa Sandwich"; }, 20, "the cocoa and the sandwich tapped ahead");
}

// Skipping the story as its minigame opens skips that minigame's lesson too: nothing of it stays over the shift, which
// goes on to its own lesson, and the bell is taught at the next showing.
TEST_P(ShippedTutorials, AMinigameSkippedAsItOpensTakesItsLessonWithIt) {
    Game game({.edition = GetParam()});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_4", 0, TimelineType::Intro);
    game.RunUntil([] { return Harness::WhyUntappable(engine::FindByName("SkipButton")).empty(); }, 30, "the skip");
    game.Tap("SkipButton");
    RunUntilShown(game, "cafe_paper");
    const std::string bell = M::LANG()->Item("tut_cafe_bell");
    for (const Handle<Bubble>& bubble : M::UI()->UITutorialBubbleCanvas->bubbles) {
        EXPECT_FALSE(bubble && bubble->IsActive() && bubble->TextT()->GetText() == bell) << "the bell's lesson stayed";
    }
    game.TapAt(game.ScreenPointOf(Awaited()));  // the paper's lesson waits for the rack
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_FALSE(M::UI()->buttonBlocker->blockerShown);
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::Not(testing::Contains("cafe_bell")));
}

// A minigame played in the room itself, not in a frame, goes as well when the story is skipped as it opens, and its
// lesson with it: nothing of the lesson stays over the room, and it comes at the next showing. The signal box's story
// passes over three minigames in the moment of the skip, each bringing up its lesson.
struct RoomMinigame {
    const char* level;
    const char* step;
    const char* minigame;
    /// The lessons of the story's other minigames, which the skip passes over too.
    std::vector<const char*> others = {};
};
void PrintTo(const RoomMinigame& lesson, std::ostream* out) { *out << lesson.step; }
class SkippedRoomMinigame : public testing::TestWithParam<RoomMinigame> {};
INSTANTIATE_TEST_SUITE_P(, SkippedRoomMinigame,
                         testing::Values(RoomMinigame{"3_1", "inn_spring", "Spring"},
                                         RoomMinigame{"4_1", "goods_crows", "HackNSlash", {"goods_track"}},
                                         RoomMinigame{"5_1", "signal_look", "GoTo", {"signal_gears", "signal_lamps"}}),
                         [](const auto& info) { return std::string(info.param.step); });

TEST_P(SkippedRoomMinigame, TakesItsLessonWithIt) {
    const RoomMinigame lesson = GetParam();
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel(lesson.level, 0, TimelineType::Intro);
    bool opened = false;
    M::EM()->MinigameStarted.Subscribe(
        &game, [&](Minigame* minigame) { opened = opened || minigame->GetObject()->Name() == lesson.minigame; });
    game.RunUntil([] { return Harness::WhyUntappable(engine::FindByName("SkipButton")).empty(); }, 30, "the skip");
    game.Tap("SkipButton");
    std::vector<std::string> steps = {lesson.step};
    steps.insert(steps.end(), lesson.others.begin(), lesson.others.end());
    for (int frame = 0; frame < 180; ++frame) {
        game.RunFrames();
        ASSERT_THAT(steps, testing::Not(testing::Contains(Shown())))
            << "the lesson of a minigame that was skipped shows";
    }
    for (const std::string& step : steps) {
        const std::string text = M::LANG()->Item("tut_" + step);
        for (const Handle<Bubble>& bubble : M::UI()->UITutorialBubbleCanvas->bubbles) {
            EXPECT_FALSE(bubble && bubble->IsActive() && bubble->TextT()->GetText() == text)
                << "the bubble of " << step << " stayed";
        }
        EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::Not(testing::Contains(step)));
    }
    EXPECT_TRUE(opened) << "the skipped story passed over its minigame without opening it";
    EXPECT_THAT(game.TakeProblems(), IsEmpty());
}

// A level played again passes over its story, whose minigame opens and closes at once. The lesson of that minigame,
// which lights nothing of it, goes with it, even while the shift's own lesson is on its way, waiting out its delay:
// that one comes, and the levers are explained at the next showing.
TEST(FreeCafeStory, PassedOverLeavesNoLessonOfItsLeversAndTheReplaysLessonComes) {
    Game game({.edition = Edition::FreeToPlay});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_8");
    game.RunUntil([] { return Shown() == "cafe_replay"; }, 30, "the replay's lesson");
    const std::string levers = M::LANG()->Item("tut_cafe_levers");
    for (const Handle<Bubble>& bubble : M::UI()->UITutorialBubbleCanvas->bubbles) {
        EXPECT_FALSE(bubble && bubble->IsActive() && bubble->TextT()->GetText() == levers)
            << "the levers' lesson stayed";
    }
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::Not(testing::Contains("cafe_levers")));
}

// Autoplay follows hints only: it takes a teaching step down unfinished, and the level plays on.
TEST_P(ShippedTutorials, AutoplayGetsPastAStepThatWaitsForTheOven) {
    Game game({.edition = GetParam()});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_2");
    RunUntilShown(game, "cafe_oven");
    M::DM()->autoplay = true;
    game.RunUntil([] { return M::LM()->MainGameplay()->score() > 0; }, 90, "a guest served by autoplay");
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_THAT(SeenLessons(), IsEmpty());
}

}  // namespace

namespace {

class FirstBriefing : public ShippedTutorials {
protected:
    /// The free-to-play edition comes to the map only after the second level of the café.
    std::string FirstOnTheMap() const { return GetParam() == Edition::Premium ? "1_1" : "1_2"; }
};
INSTANTIATE_TEST_SUITE_P(, FirstBriefing, kBothEditions, testing::PrintToStringParamName());

TEST_P(FirstBriefing, PointsAtPlayAndLetsOnlyThatThroughOnce) {
    MapVisit game(GetParam(), FirstOnTheMap());
    game.TapAndSettle("CafeMarker/Sign");
    game.TapAndSettle(FirstOnTheMap());
    // The free-to-play edition first explains its padlocked stars, as the test below shows.
    if (GetParam() == Edition::FreeToPlay) game.TapAt(Game::ScreenPointOf(Game::Find("BriefingPopup")));
    game.RunSeconds(0.5f);
    game.Screenshot("tutorial_briefing");
    const Handle<ButtonBlocker> blocker = M::UI()->buttonBlocker;
    ASSERT_TRUE(blocker->blockerShown);
    EXPECT_EQ(blocker->GetExceptionButton()->GetObject(), Game::Find("Start"));
    EXPECT_NE(Game::WhyUntappable(Game::Find("BriefingPopup/Body/Window/Return")), "");
    game.TapAt(Game::ScreenPointOf(Game::Find("Start")));  // through the blocker, which passes it on
    game.RunUntilContent(ContentType::GamePlay);
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::Contains("briefing_play"));

    game.GoTo(ContentType::MapMenu);
    game.TapAndSettle("CafeMarker/Sign");
    game.TapAndSettle(FirstOnTheMap());
    EXPECT_TRUE(M::UI()->briefingPopup->isOpen);
    EXPECT_FALSE(blocker->blockerShown);
}

// Two of the free-to-play stars are padlocked until the level is won; the briefing says why before it points at Play.
TEST(FirstFreeBriefing, ExplainsThePadlockedStarsAndThenPointsAtPlay) {
    MapVisit game(Edition::FreeToPlay, "1_2");
    game.TapAndSettle("CafeMarker/Sign");
    game.TapAndSettle("1_2");
    const Handle<ButtonBlocker> blocker = M::UI()->buttonBlocker;
    const Handle<engine::Object> lock = Game::Find("BriefingPopup/Body/Window/Page/Stars/Medium/Lock");
    ASSERT_TRUE(lock && lock->IsActive());
    ASSERT_TRUE(blocker->blockerShown);
    EXPECT_FALSE(blocker->GetExceptionButton()) << "a tap anywhere passes the padlocks";
    // It says so, as the goals' lessons of later briefings do, beside its bubble and clear of the padlock.
    const auto prompt = M::UI()->clickToContinueTutorialPopup.GetHandle().As<ContinuePopup>();
    ASSERT_TRUE(prompt->isOpen) << "no \"Tap to continue\" beside the padlocks' lesson";
    ASSERT_TRUE(prompt->StandsBy());
    const engine::Rect line = prompt->ShownLine();
    EXPECT_FALSE(line.Overlaps(prompt->StandsBy()->BackgroundsRT()->ScreenBounds())) << "the line covers its bubble";
    EXPECT_FALSE(line.Overlaps(engine::RectTransform::Of(lock)->ScreenBounds())) << "the line covers the padlock";
    EXPECT_EQ(line.Intersection({{}, engine::Screen::Size()}), line) << "the line leaves the screen";
    game.Screenshot("tutorial_briefing_stars");
    EXPECT_NE(Game::WhyUntappable(Game::Find("Start")), "") << "Play waits until the padlocks are read";

    game.TapAt(Game::ScreenPointOf(Game::Find("BriefingPopup")));
    game.RunSeconds(0.5f);
    EXPECT_FALSE(prompt->isOpen) << "the prompt outlives the padlocks' lesson";
    ASSERT_TRUE(blocker->blockerShown);
    ASSERT_TRUE(blocker->GetExceptionButton());
    EXPECT_EQ(blocker->GetExceptionButton()->GetObject(), Game::Find("Start"));
    EXPECT_TRUE(M::UI()->briefingPopup->isOpen) << "the tap that read the padlocks started nothing";
    game.TapAt(Game::ScreenPointOf(Game::Find("Start")));
    game.RunUntilContent(ContentType::GamePlay);
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::ElementsAre("briefing_stars", "briefing_play"));
}

TEST(FirstFreeBriefing, LeftByTheBackKeyWhileThePadlocksAreExplainedLeavesTheMapFree) {
    MapVisit game(Edition::FreeToPlay, "1_2");
    game.TapAndSettle("CafeMarker/Sign");
    game.TapAndSettle("1_2");
    ASSERT_TRUE(M::UI()->buttonBlocker->blockerShown);
    game.PressKey(engine::Key::Escape);
    game.RunSeconds(1);
    EXPECT_FALSE(M::UI()->briefingPopup->isOpen);
    EXPECT_FALSE(M::UI()->buttonBlocker->blockerShown) << "every lesson of the popup went down with it";
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::IsEmpty());
    game.TapAndSettle("1_2");
    EXPECT_TRUE(M::UI()->buttonBlocker->blockerShown) << "not yet read, so the padlocks are explained again";
    EXPECT_FALSE(M::UI()->buttonBlocker->GetExceptionButton());
}

// The premium briefing offers no boosters, so its lesson waits there unseen, as the lesson-sight tests show.
TEST(FirstFreeBriefing, OfTheFirstLevelWithABoosterPointsAtIt) {
    MapVisit game(Edition::FreeToPlay, "1_3", {}, UseBareLevelScreens);  // the shipped lessons stay
    game.TapAndSettle("CafeMarker/Sign");
    game.TapAndSettle("1_3");
    game.RunUntil([] { return Shown() == "briefing_boosters"; }, 30, "the booster lesson");
    game.Screenshot("tutorial_briefing_boosters");
    // The popup was still opening when the light came on: the light stays on the booster.
    const Handle<engine::Object> light = M::TutorialManager()->GetAvailableSpotLights()[0];
    const Vec2 lit = engine::RectTransform::Of(light)->ScreenBounds().Center();
    EXPECT_LT(glm::distance(lit, game.ScreenPointOf(game.Find("Booster1"))), 2.f);
    const Handle<engine::Button> booster = M::UI()->buttonBlocker->GetExceptionButton();
    ASSERT_TRUE(booster);
    EXPECT_EQ(booster->GetObject()->Name(), "Booster1");
    game.TapAt(Game::ScreenPointOf(Game::Find("Start")));
    game.RunSeconds(0.5f);
    EXPECT_EQ(Shown(), "briefing_boosters") << "only the booster takes a tap";
    EXPECT_TRUE(M::UI()->briefingPopup->isOpen);
    game.TapAt(Game::ScreenPointOf(booster->GetObject()));
    game.RunSeconds(0.5f);
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(M::UI()->briefingPopup->isOpen);
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::Contains("briefing_boosters"));
}

// The briefing of a shift whose goal a newcomer may lose unawares says the goal in words, with the light on its medal,
// before the shift begins; a tap goes on to the briefing.
TEST(GoalBriefing, OfTheNoWasteAndTheOneGoShiftsNamesTheGoal) {
    const struct {
        Edition edition;
        const char *level, *step;
    } cases[] = {{Edition::FreeToPlay, "1_4b", "briefing_no_waste"},
                 {Edition::FreeToPlay, "1_5", "briefing_one_go"},
                 {Edition::Premium, "1_5", "briefing_one_go"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.level);
        MapVisit game(each.edition, each.level, {}, UseBareLevelScreens);
        game.TapAndSettle("CafeMarker/Sign");
        game.TapAndSettle(each.level);
        game.RunUntil([&] { return Shown() == each.step; }, 30, "the goal lesson");
        game.RunSeconds(0.6f);
        game.Screenshot(std::string("lesson_") + each.step + "_" + std::string(engine::EnumName(each.edition)));
        // The words stand over the host's portrait, below her face, leaving her face, the goals, the stars, the story
        // or the boosters with their counts, and Play in sight; their prompt stays inside the popup, off her face.
        const Handle<engine::Object> page = Game::Find("BriefingPopup/Body/Window/Page");
        const Handle<ContinuePopup> prompt = M::UI()->clickToContinueTutorialPopup.GetHandle().As<ContinuePopup>();
        ASSERT_TRUE(prompt->isOpen && prompt->StandsBy());
        const engine::Rect body = prompt->StandsBy()->BackgroundsRT()->ScreenBounds();
        for (const char* kept :
             {"GoalRow", "Stars", "Start", each.edition == Edition::Premium ? "Story" : "Boosters"}) {
            const engine::Rect drawn = engine::RectTransform::Of(page->FindDescendant(kept))->ScreenBounds();
            EXPECT_FALSE(body.Overlaps(drawn)) << "the bubble covers " << kept;
        }
        // The premium edition's best score stands below the portrait: the bubble keeps a clear gap above it.
        if (each.edition == Edition::Premium) {
            const engine::Rect best = engine::RectTransform::Of(page->FindDescendant("Best"))->ScreenBounds();
            EXPECT_GE(body.min.y - best.max.y, 6)
                << "the bubble " << body.min.y << " touches the best score " << best.max.y;
        }
        const engine::Rect window = engine::RectTransform::Of(page->Parent())->ScreenBounds();
        EXPECT_EQ(body.Intersection(window), body) << "the bubble hangs off the popup";
        EXPECT_EQ(prompt->ShownLine().Intersection(window), prompt->ShownLine()) << "the prompt crosses the frame";
        // Its tail is drawn as the other bubbles' tails are, turned to the goal beside it.
        const Handle<engine::RectTransform> tail = prompt->StandsBy()->TipRT();
        ASSERT_TRUE(tail && tail->GetObject()->IsActive()) << "the bubble has no tail";
        const Handle<engine::Image> tailDrawn = tail->GetComponent<engine::Image>();
        ASSERT_TRUE(tailDrawn && tailDrawn->sprite);
        EXPECT_EQ(tailDrawn->sprite->Name(), "tip") << "the tail is drawn as " << tailDrawn->sprite->Name();
        EXPECT_GT(tail->ScreenBounds().max.x, body.max.x) << "the tail does not stand out of the bubble's right side";
        const engine::Rect face = BriefingHostsFace();
        EXPECT_FALSE(body.Overlaps(face)) << "the bubble covers the host's face";
        EXPECT_FALSE(prompt->ShownLine().Overlaps(face)) << "the prompt covers the host's face";
        const Handle<engine::Object> goal = Game::Find("BriefingPopup")->FindDescendant("Objective");
        const Handle<engine::Object> light = M::TutorialManager()->GetAvailableSpotLights()[0];
        ASSERT_TRUE(light->IsActive());
        EXPECT_LT(glm::distance(engine::RectTransform::Of(light)->ScreenBounds().Center(), game.ScreenPointOf(goal)),
                  2.f);
        game.TapAt(Game::ScreenPointOf(goal));
        game.RunSeconds(0.5f);
        EXPECT_EQ(Shown(), "");
        EXPECT_TRUE(M::UI()->briefingPopup->isOpen);
        EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::Contains(each.step));
    }
}

// With the gift that came with the map in hand, opens 1_3 from the map, takes the gift where the briefing's lesson
// points, and starts the shift.
/// A lesson on the booster slot stops time only once Odile stands with nothing to do, and speaks from beside the slot,
/// its tail turned to it.
void ExpectTheSlotLessonAtAQuietMoment(const char* message) {
    const Handle<Operative> odile = M::LM()->GetMainOperative();
    ASSERT_TRUE(odile);
    EXPECT_FALSE(odile->IsBusy() || odile->HasyAnyTargetInSchedule() || odile->GetCurrentTarget())
        << "the lesson holds Odile in the middle of a job";
    const Handle<Bubble> bubble = BubbleSaying(M::LANG()->Item(message));
    ASSERT_TRUE(bubble) << message;
    const Handle<engine::RectTransform> tail = bubble->TipRT();
    ASSERT_TRUE(tail && tail->GetObject()->IsActive()) << "the slot's lesson has no tail";
    const engine::Rect tip = tail->ScreenBounds();
    const engine::Rect body = bubble->BackgroundsRT()->ScreenBounds();
    const std::optional<engine::Rect> drawn = DrawnRect(*Game::Find("GamePlayMenu/Booster"));
    ASSERT_TRUE(drawn);
    EXPECT_GT(tip.max.x, body.max.x) << "the tail does not stand out of the bubble's right side";
    EXPECT_LT(std::abs(drawn->min.x - tip.max.x), 0.5f * drawn->Width()) << "the tail stops away from the slot";
    EXPECT_TRUE(tip.max.y >= drawn->min.y && tip.min.y <= drawn->max.y) << "the tail points beside the slot";
    EXPECT_LE(body.max.x, drawn->min.x) << "the bubble lies over the slot";
}

void TakeTheGiftAtTheFirstBoosterBriefing(MapVisit& game) {
    M::PP()->AddBooster("frost", 1);
    game.TapAndSettle("CafeMarker/Sign");
    game.TapAndSettle("1_3");
    game.RunUntil([] { return Shown() == "briefing_boosters"; }, 30, "the booster lesson");
    game.RunSeconds(0.5f);
    game.TapAt(Game::ScreenPointOf(Game::Find("Booster1")));
    game.RunSeconds(0.5f);
    game.TapAt(Game::ScreenPointOf(Game::Find("Start")));
    game.RunUntilContent(ContentType::GamePlay);
}

// The booster taken from the first booster briefing waits in its slot until it is worth spending: the lesson on it
// comes once three guests are kept waiting, each showing at least a quarter heart lost, and lets only the slot take the
// tap, which sets it going.
TEST(FirstFreeBriefing, OfTheFirstLevelWithABoosterLeadsToALessonOnTheBoosterTaken) {
    MapVisit game(Edition::FreeToPlay, "1_3", {}, UseBareLevelScreens);
    TakeTheGiftAtTheFirstBoosterBriefing(game);
    LevelPlayer player(game);
    player.PlayUntil([] { return Shown() == "cafe_booster_use"; }, 200);
    const auto waiting = std::ranges::count_if(M::OM()->GetHintableCustomers(), [](const auto& customer) {
        const Customer::Action action = customer->CurrentAction();
        return customer->satisfaction > 0 && customer->satisfaction <= 4.75f &&
               (action == Customer::Action::Order || action == Customer::Action::Checkout);
    });
    EXPECT_GE(waiting, 3) << "the lesson came before three guests had lost a quarter heart each";
    game.RunSeconds(0.6f);
    ExpectTheSlotLessonAtAQuietMoment("tut_cafe_booster_use");
    game.Screenshot("lesson_cafe_booster_use");
    const Handle<engine::Button> slot = M::UI()->buttonBlocker->GetExceptionButton();
    ASSERT_TRUE(slot);
    EXPECT_TRUE(slot->GetObject()->IsWithin(Game::Find("GamePlayMenu/Booster")));
    EXPECT_EQ(engine::Time::Scale(), 0);
    EXPECT_FALSE(M::BoosterManager()->BoosterActivated);
    game.TapAt(Game::ScreenPointOf(slot->GetObject()));
    game.RunSeconds(0.5f);
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(M::BoosterManager()->BoosterActivated);
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::Not(testing::Contains("cafe_booster"))) << "no slot to fill";
}

// A player who spends the booster before three guests are kept waiting has nothing left to be told to tap: once it has
// run out, guests kept waiting bring no lesson on it, and the slot, which now offers the choice of boosters, is not
// lit.
TEST(FirstFreeBriefing, ABoosterSpentEarlyBringsNoLessonOnItLater) {
    MapVisit game(Edition::FreeToPlay, "1_3", {}, UseBareLevelScreens);
    TakeTheGiftAtTheFirstBoosterBriefing(game);

    LevelPlayer player(game);
    const auto slot = [] { return M::UI()->gamePlayMenu->BoosterObject()->GetComponentInChildren<engine::Button>(); };
    player.PlayUntil([&] { return M::LM()->gameplayStarted && slot()->Interactable() && Shown().empty(); }, 60);
    game.TapAt(Game::ScreenPointOf(slot()->GetObject()));
    game.RunSeconds(0.5f);
    ASSERT_TRUE(M::BoosterManager()->BoosterActivated) << "the frost is spent";

    const auto keptWaiting = [] {
        return std::ranges::count_if(M::OM()->GetHintableCustomers(), [](const auto& customer) {
                   return customer->satisfaction > 0 && customer->satisfaction < 5;
               }) >= 3;
    };
    const auto lessonOnShow = [] {
        const auto step = M::TutorialManager()->CurrentTutorial();
        return step && step->uniqueId == "cafe_booster_use" && step->OnShow();
    };
    LevelPlayer idle(game, Pace::Idle);
    idle.PlayUntil([&] { return !M::BoosterManager()->CurrentBooster && keptWaiting(); }, 200);
    ASSERT_THAT(M::PP()->GetSeenUITutorials(), testing::Contains("cafe_tart")) << "the lesson that it follows";
    game.RunSeconds(8);
    game.Screenshot("lesson_cafe_booster_use_after_it_is_spent");
    EXPECT_FALSE(lessonOnShow()) << "the lesson tells the player to tap a booster spent already";
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::Not(testing::Contains("cafe_booster_use")));
}

// The player who took the gift's booster at the first booster briefing and spent it meets the slot empty at the next
// shift, where it shows a lightning bolt that offers the boosters: a lesson says so once, after the shift's first one,
// and only the slot takes the tap, which opens the choice, explained anew: what a booster chosen there does, not the
// first booster shift's words again. A player told of the empty slot already is not told again.
TEST(FirstFreeBriefing, AnEmptySlotAfterTheBoosterSpentIsExplainedAtTheNextShift) {
    for (const bool toldOfTheBooster : {true, false}) {
        SCOPED_TRACE(toldOfTheBooster ? "after the lesson on the booster taken" : "after the lesson on the slot");
        MapVisit game(Edition::FreeToPlay, "1_4", {}, UseBareLevelScreens);
        M::PP()->AddBooster("frost", 1);
        M::PP()->SetSeenUITutorial(toldOfTheBooster ? "cafe_booster_use" : "cafe_booster");
        game.TapAndSettle("CafeMarker/Sign");
        game.TapAndSettle("1_4");
        game.TapAt(Game::ScreenPointOf(Game::Find("Start")));
        game.RunUntilContent(ContentType::GamePlay);
        LevelPlayer player(game);
        if (!toldOfTheBooster) {
            player.PlayToResult();
            EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::Not(testing::Contains("cafe_booster_empty")));
            continue;
        }
        player.PlayUntil([] { return Shown() == "cafe_booster_empty"; }, 200);
        ASSERT_EQ(Shown(), "cafe_booster_empty");
        // The lesson stops time, and waits for Odile to finish what the player has set her to rather than hold her
        // halfway through it.
        const Handle<Operative> odile = M::LM()->GetMainOperative();
        EXPECT_FALSE(odile->IsBusy() || odile->HasyAnyTargetInSchedule() || odile->GetCurrentTarget())
            << "the lesson holds Odile in the middle of a job";
        EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::Contains("cafe_paper")) << "it comes after the first one";
        game.RunSeconds(0.6f);
        game.Screenshot("lesson_cafe_booster_empty");
        const Handle<engine::Button> slot = M::UI()->buttonBlocker->GetExceptionButton();
        ASSERT_TRUE(slot);
        EXPECT_TRUE(slot->GetObject()->IsWithin(Game::Find("GamePlayMenu/Booster")));
        game.TapAt(Game::ScreenPointOf(slot->GetObject()));
        game.RunSeconds(0.5f);
        EXPECT_TRUE(M::UI()->boostersPopup->isOpen) << "the slot's tap offers the boosters";
        EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::Contains("cafe_booster_empty"));
        // The choice is explained in new words, and the cross goes back to the shift.
        EXPECT_EQ(Shown(), "booster_choice_empty");
        game.RunSeconds(0.6f);
        EXPECT_TRUE(BubbleSaying(M::LANG()->Item("tut_booster_choice_empty")));
        EXPECT_FALSE(BubbleSaying(M::LANG()->Item("tut_booster_choice"))) << "the first booster shift's words again";
        game.Screenshot("lesson_booster_choice_empty");
        game.TapAt(Game::ScreenPointOf(M::UI()->boostersPopup->GetObject()->FindDescendant("Return")));
        game.RunSeconds(1);
        EXPECT_EQ(Shown(), "");
        EXPECT_FALSE(M::UI()->boostersPopup->isOpen);
        player.PlayToResult();
    }
}

// With a frost in hand and none taken at the briefing, plays the free edition's 1_2, the first shift that shows the
// booster slot, up to the slot's lesson and taps the slot, the one thing it lets through, which opens the choice of
// boosters.
void OpenTheChoiceThroughTheSlotLesson(Game& game) {
    game.RunUntilContent(ContentType::MainMenu);
    M::PP()->AddBooster("frost", 1);
    game.StartLevel("1_2");
    LevelPlayer(game).PlayUntil([] { return Shown() == "cafe_booster"; }, 120);
    game.RunSeconds(0.6f);
    ExpectTheSlotLessonAtAQuietMoment("tut_cafe_booster_slot");
    game.Screenshot("lesson_cafe_booster_slot");
    const Handle<engine::Button> slot = M::UI()->buttonBlocker->GetExceptionButton();
    ASSERT_TRUE(slot) << "only the slot goes on";
    game.TapAt(Game::ScreenPointOf(slot->GetObject()));
    game.RunSeconds(0.6f);
    ASSERT_EQ(Shown(), "booster_choice");
}

// With no booster taken at the briefing, the lesson on the slot opens the choice of boosters and says what it holds,
// lit, with the cross that goes back to the shift: the cross alone ends it, and the shift goes on with the booster
// kept.
TEST(FreeCafe, TheBoosterSlotLessonShowsTheChoiceAndClosesIt) {
    Game game({.edition = Edition::FreeToPlay});
    ASSERT_NO_FATAL_FAILURE(OpenTheChoiceThroughTheSlotLesson(game));
    const Handle<Popup> choice = M::UI()->boostersPopup.GetHandle();
    EXPECT_TRUE(choice->isOpen);
    const Handle<engine::Object> cross = choice->GetObject()->FindDescendant("Return");
    EXPECT_EQ(M::UI()->buttonBlocker->GetExceptionButton(), cross->GetComponent<engine::Button>())
        << "the cross does not end the lesson";
    EXPECT_FALSE(M::UI()->clickToContinueTutorialPopup->isOpen) << "the lesson waits for the cross, not any tap";
    game.Screenshot("lesson_booster_choice");
    game.TapAt(Game::ScreenPointOf(Game::Find("ChoiceGuide")));
    game.RunSeconds(0.6f);
    EXPECT_EQ(Shown(), "booster_choice") << "a tap beside the cross passed the lesson";
    game.TapAt(Game::ScreenPointOf(cross));
    game.RunSeconds(0.6f);
    EXPECT_FALSE(M::UI()->boostersPopup->isOpen) << "the lesson closes what it showed";
    LevelPlayer(game).FollowTutorials();  // the snail's, which may peek out meanwhile
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_FALSE(M::BoosterManager()->CurrentBooster) << "no booster is spent";
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::IsSupersetOf({"booster_choice", "booster_choice_close"}));
    EXPECT_EQ(M::PP()->GetBoosters().ValueOr("frost", 0), 1);
}

// The back key closes the choice of boosters that the lesson on the slot is showing: the lesson goes down with it, and
// the shift is open to taps again. A second press asks whether to leave, with no lesson over the question.
TEST(FreeCafe, TheBackKeyTakesTheChoiceLessonDownWithTheChoice) {
    Game game({.edition = Edition::FreeToPlay});
    ASSERT_NO_FATAL_FAILURE(OpenTheChoiceThroughTheSlotLesson(game));

    game.PressKey(engine::Key::Escape);
    game.RunSeconds(0.6f);
    game.Screenshot("lesson_booster_choice_escaped");
    EXPECT_FALSE(M::UI()->boostersPopup->isOpen);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(M::UI()->buttonBlocker->blockerShown);
    EXPECT_FALSE(M::TutorialManager()->SpotLight->IsActive());
    EXPECT_EQ(engine::Time::Scale(), 1);
    game.Tap("Tea");
    game.RunUntil([] { return M::LM()->GetMainOperative()->IsBusy(); }, 2, "Odile to go for the tea");

    game.PressKey(engine::Key::Escape);
    game.RunSeconds(0.6f);
    EXPECT_TRUE(M::UI()->confirmationPopup->isOpen);
    EXPECT_EQ(Shown(), "");
    game.PressKey(engine::Key::Escape);
    game.RunSeconds(0.6f);
    EXPECT_FALSE(M::UI()->confirmationPopup->isOpen);
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_EQ(M::MM()->GetContentType(), ContentType::GamePlay);
    EXPECT_THAT(game.TakeProblems(), IsEmpty());
}

// While the café's tea upgrade is not bought, a tea order of the seventh café shift says where to buy it; once it is
// bought, the shift says nothing of it.
TEST(FreeCafe, PointsAtATeaOrderToSellTheTeaUpgradeOnlyWhileItIsNotBought) {
    for (const bool bought : {false, true}) {
        SCOPED_TRACE(bought ? "bought" : "not bought");
        Game game({.edition = Edition::FreeToPlay});
        game.RunUntilContent(ContentType::MainMenu);
        M::PP()->SetSeenUITutorial("briefing_stars");
        if (bought) M::PP()->BuyUpgrade("cafe_tea");
        game.StartLevel("1_7");
        LevelPlayer player(game);
        bool pictured = false;
        player.onStep = [&] {
            if (pictured || Shown() != "cafe_tea_tips") return;
            pictured = true;
            game.RunSeconds(0.6f);
            game.Screenshot("lesson_cafe_tea_tips");
            EXPECT_TRUE(M::TutorialManager()->SpotLight->IsActive());
            EXPECT_EQ(engine::Time::Scale(), 0);
        };
        player.PlayToResult();
        EXPECT_EQ(pictured, !bought);
        EXPECT_EQ(engine::Contains(M::PP()->GetSeenUITutorials(), "cafe_tea_tips"), !bought);
        EXPECT_THAT(game.TakeProblems(), IsEmpty());
    }
}

// Back from the goods yard, the map takes no tap until it has pointed out the tailor's marker. In the premium edition,
// whose sign of the episode takes no tap, the level bar that the marker's tap brings up then speaks of the shift that
// the story goes on with, the tailor's first, after the marker's lesson: the two never speak at once. Its tap is the
// one on that shift, which opens the shift's briefing.
TEST(MapAfterTheGoodsYard, HoldsItsButtonsUntilTheTailorsMarkerAndThenPointsAtTheStorysNextShift) {
    MapVisit game(Edition::Premium, "4_1", {}, UseBareLevelScreens);
    const Handle<ButtonBlocker> blocker = M::UI()->buttonBlocker;
    const auto awaited = [&]() -> Handle<engine::Object> {
        if (!blocker->blockerShown || !blocker->GetExceptionButton()) return nullptr;
        return blocker->GetExceptionButton()->GetObject();
    };
    game.WinCurrentLevel();
    game.RunUntil([&] { return engine::Contains(M::PP()->GetSeenUITutorials(), "map_tailor_wait"); }, 10, "the hold");
    EXPECT_TRUE(blocker->blockerShown);
    game.RunUntil([&] { return Shown() == "map_tailor"; }, 10, "the tailor's marker");
    game.RunSeconds(1);
    ASSERT_TRUE(awaited()) << "the marker lesson lets its marker through the hold";
    EXPECT_EQ(awaited(), Game::Find("TailorMarker/Sign"));
    EXPECT_THAT(M::IN()->UITutorialSequences, testing::IsEmpty()) << "the story's lesson waits";
    game.TapAt(Game::ScreenPointOf(awaited()));
    game.RunSeconds(1.5f);
    ASSERT_TRUE(awaited());
    EXPECT_EQ(awaited()->Name(), "2_1");
    const Handle<Bubble> words = BubbleSaying(M::LANG()->Item("tut_levelbar_story"));
    ASSERT_TRUE(words) << "the lesson says nothing";
    game.Screenshot("tutorial_levelbar_story");
    // Its tail reaches, level with it, to the shift that it speaks of.
    const engine::Rect shift = engine::RectTransform::Of(awaited())->ScreenBounds();
    const Handle<engine::RectTransform> tail = words->TipRT();
    ASSERT_TRUE(tail && tail->GetObject()->IsActive()) << "the bubble has no tail";
    const engine::Rect tip = tail->ScreenBounds();
    EXPECT_GT(tip.Center().y, shift.min.y) << "the tail stands below the shift";
    EXPECT_LT(tip.Center().y, shift.max.y) << "the tail stands above the shift";
    EXPECT_LT(std::min(std::abs(tip.min.x - shift.max.x), std::abs(shift.min.x - tip.max.x)), shift.Width() / 4)
        << "the tail stops away from the shift";
    const Vec2 body = words->BackgroundsRT()->ScreenBounds().Center();
    EXPECT_LT(glm::distance(tip.Center(), shift.Center()), glm::distance(body, shift.Center()))
        << "the tail turns away from the shift";
    game.TapAt(Game::ScreenPointOf(awaited()));
    game.RunSeconds(0.5f);
    EXPECT_TRUE(M::UI()->briefingPopup->isOpen) << "the tap on the shift did not reach it";
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::IsSupersetOf({"map_tailor", "levelbar_story"}));
}

// The third café shift, whose goal is to refill the tart stand, teaches the tart basket as the stand runs out, never
// while tarts are left, with the empty stand and the basket lit: at every pace and in both editions, as the stand opens
// with one tart and its guests ask for tarts from the first order on. A player who refills the stand before it is
// empty meets the lesson only when it does run out; one at a slow pace burns no buns.
struct TartBasketCase {
    Edition edition;
    Pace pace;
};
void PrintTo(const TartBasketCase& lesson, std::ostream* out) {
    *out << engine::EnumName(lesson.edition) << "_" << engine::EnumName(lesson.pace);
}
class TartBasketLesson : public testing::TestWithParam<TartBasketCase> {};
INSTANTIATE_TEST_SUITE_P(, TartBasketLesson,
                         testing::Values(TartBasketCase{Edition::Premium, Pace::Slow},
                                         TartBasketCase{Edition::Premium, Pace::Newcomer},
                                         TartBasketCase{Edition::FreeToPlay, Pace::Brisk},
                                         TartBasketCase{Edition::FreeToPlay, Pace::Newcomer}),
                         testing::PrintToStringParamName());

TEST_P(TartBasketLesson, ComesAsTheStandRunsOut) {
    const TartBasketCase lesson = GetParam();
    Game game({.edition = lesson.edition});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_3", 0, TimelineType::Intro);
    int burnt = 0;
    M::EM()->CookerChangeState.Subscribe(M::LM(), [&](ItemCooker*, CookerState state, const CookerRecipe*) {
        if (state == CookerState::Burned) ++burnt;
    });
    const auto tarts = [] { return Harness::Find("Tart")->GetComponent<Stocker>()->Count(); };
    LevelPlayer player(game, lesson.pace);
    int shows = 0;
    bool up = false;
    player.onStep = [&] {
        const bool wasUp = std::exchange(up, Shown() == "cafe_basket");
        if (!up || wasUp) return;
        ++shows;
        EXPECT_EQ(tarts(), 0) << "the stand still has tarts";
        EXPECT_EQ(engine::Time::Scale(), 0);
        const std::vector<Handle<engine::Object>>& lit = M::TutorialManager()->CurrentTutorial()->ObjectsToSelect();
        ASSERT_EQ(lit.size(), 2u);
        EXPECT_EQ(lit[0], Harness::Find("Tart")->Find("Tarts0"));
        EXPECT_EQ(lit[1], Harness::Find("Basket"));
        game.RunSeconds(0.6f);
        game.Screenshot(
            fmt::format("lesson_cafe_basket_{}_{}", engine::EnumName(lesson.edition), engine::EnumName(lesson.pace)));
    };
    player.PlayToResult();
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(engine::Contains(M::PP()->GetSeenUITutorials(), "cafe_basket"));
    if (lesson.pace == Pace::Slow) EXPECT_EQ(burnt, 0) << "buns burnt";
    EXPECT_THAT(game.TakeProblems(), IsEmpty());
}

// The basket's lesson comes with a bun in the oven, and holds the game however long it is read: the oven stands still
// meanwhile, a tap on the oven does not pass it, the tap on the basket that ends it sends Odile to the basket, and the
// bun comes out of the oven unburnt.
TEST(BasketLesson, HoldsTheOvenWithTheBunInIt) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    M::PP()->SetSeenUITutorial("cafe_tart");
    game.StartLevel("1_3");
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
    int burnt = 0;
    M::EM()->CookerChangeState.Subscribe(M::LM(), [&](ItemCooker*, CookerState state, const CookerRecipe*) {
        if (state == CookerState::Burned) ++burnt;
    });
    const Handle<ItemCooker> oven = Harness::Find<ItemCooker>("Oven");
    const Handle<Stocker> stand = Harness::Find<Stocker>("Tart");
    game.Tap(oven);
    for (int tart = stand->Count(); tart > 0; --tart) game.Tap("Tart");
    game.RunUntil([] { return Shown() == "cafe_basket"; }, 30, "the basket's lesson");
    const CookerState baking = oven->currentSate;
    ASSERT_NE(baking, CookerState::Idle) << "the bun is not in the oven";
    game.RunSeconds(30);
    EXPECT_EQ(oven->currentSate, baking);

    game.TapAt(game.ScreenPointOf(oven->GetObject()));
    EXPECT_EQ(Shown(), "cafe_basket") << "a tap on the oven passed the lesson";
    game.TapAt(game.ScreenPointOf(game.Find("Basket")));
    EXPECT_EQ(Shown(), "");
    game.RunSeconds(0.5f);
    EXPECT_EQ(oven->currentSate, baking) << "a tap during the lesson reached the oven";
    game.RunUntil([&] { return stand->Count() > 0; }, 20, "the stand refilled");
    game.RunUntil([&] { return oven->HasCookedItem(); }, 30, "the bun baked");
    game.Tap(oven);
    game.RunUntil([] { return Tray(true).ends_with("Bun"); }, 10, "the bun on the tray");
    EXPECT_EQ(burnt, 0);
}

// Odile sent for the last tarts and then to the oven: the basket's lesson, which stops time, waits until she has put
// the bun in, rather than holding her on her way there.
TEST(BasketLesson, WaitsForOdileToDoWhatSheWasSentFor) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    M::PP()->SetSeenUITutorial("cafe_tart");
    game.StartLevel("1_3");
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
    const Handle<ItemCooker> oven = Harness::Find<ItemCooker>("Oven");
    for (int tart = Harness::Find<Stocker>("Tart")->Count(); tart > 0; --tart) game.Tap("Tart");
    game.Tap(oven);
    game.RunUntil([] { return M::TutorialManager()->LessonOnShow(); }, 30, "the basket's lesson");
    ASSERT_EQ(Shown(), "cafe_basket");
    const Handle<Operative> odile = M::LM()->GetMainOperative();
    EXPECT_FALSE(odile->HasyAnyTargetInSchedule()) << "the lesson held Odile with work to do";
    EXPECT_NE(oven->currentSate, CookerState::Idle) << "the lesson came before the bun was in the oven";
    EXPECT_EQ(engine::Time::Scale(), 0);
}

// Lessons of the room, and how their words and their taps agree. The scales' lesson asks for a tap on the scales: it
// comes as a guest waits there, waits for that tap with the hand on the scales, refuses one beside them, and lets the
// tap go on to the scales; so do the lesson on the windows to clean, which are no wares, the ledger's, which comes as
// it rings for a guest and lights her desk beside it, the fitting's, whose hand points at the guest it lights, the
// basket's, which lights the empty stand beside the basket that refills it, and the paper's, which lights the guest's
// wish beside the rack. Of several things lit, the last one takes the tap. The owl's, the lantern's and the egg bowl's
// lessons light what they speak of and take a tap anywhere, so their words ask for no tap on a thing, and the tap that
// passes them, even on what they light, reaches nothing in the room: the bowl's, which comes as the first guest asks
// for an egg, fills no tray that holds another guest's towel.
struct RoomLessonCase {
    const char* step;
    const char* level;
    std::vector<const char*> seen;
    const char* lit;     // what the light falls on, or the guest's wish whose bubble it falls on
    const char* beside;  // a station nearby, whose tap would give Odile a job
    bool waitsForIt;
    bool comesWithTheGuest = false;  // a guest already waits at what is lit, or it rings for her
};
void PrintTo(const RoomLessonCase& lesson, std::ostream* out) { *out << lesson.step; }

class RoomLessons : public testing::TestWithParam<RoomLessonCase> {};
INSTANTIATE_TEST_SUITE_P(
    , RoomLessons,
    testing::Values(RoomLessonCase{"cafe_basket", "1_3", {"cafe_tart"}, "Tarts0", "Tea", true},
                    RoomLessonCase{"cafe_paper", "1_4", {"cafe_bell"}, "Newspaper", "Tea", true},
                    RoomLessonCase{"tailor_scales", "2_3", {}, "Scales", "Satin", true, true},
                    RoomLessonCase{"tailor_measure", "2_2", {}, "Measure", "Satin", true},
                    RoomLessonCase{"tailor_ledger", "2_4", {}, "Ledger", "Satin", true, true},
                    RoomLessonCase{"tailor_owl", "2_4", {"tailor_ledger"}, "Owl", "Satin", false},
                    RoomLessonCase{"cafe_windows", "1_7", {}, "Window1", "Tea", true},
                    RoomLessonCase{"inn_towel", "3_1", {}, "Towel", "Egg", true},
                    RoomLessonCase{"inn_egg", "3_1", {"inn_towel"}, "Egg", "Egg", false},
                    RoomLessonCase{"inn_flowers", "3_6", {}, "Flowers", "Tea", true},
                    RoomLessonCase{"inn_lantern", "3_6", {"inn_flowers", "inn_crow"}, "Lantern", "Tea", false}),
    [](const auto& info) { return std::string(info.param.step); });

TEST_P(RoomLessons, DoWhatTheirWordsSay) {
    const RoomLessonCase& lesson = GetParam();
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    for (const char* step : lesson.seen) M::PP()->SetSeenUITutorial(step);
    game.StartLevel(lesson.level);
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
    if (std::string(lesson.step) == "cafe_basket") {
        for (int tart = Harness::Find<Stocker>("Tart")->Count(); tart > 0; --tart) game.Tap("Tart");
    }
    // In a room left untended the first guests to want an egg, the third to come, find a bath only as others give up.
    game.RunUntil([&] { return Shown() == lesson.step; }, 120, lesson.step);
    game.RunSeconds(1.5f);  // read
    game.Screenshot(fmt::format("lesson_{}", lesson.step));
    const Handle<Tutorial> step = M::TutorialManager()->CurrentTutorial();
    ASSERT_FALSE(step->ObjectsToSelect().empty());
    const Handle<engine::Object> lit = step->ObjectsToSelect().front();
    if (lit->GetComponent<Bubble>()) {
        const auto orders = M::OM()->GetActiveOrders();
        const auto litOrder = std::ranges::find_if(orders, [&](const auto& order) {
            return order->customer && order->customer->Bubble() && order->customer->Bubble()->GetObject() == lit;
        });
        ASSERT_NE(litOrder, orders.end()) << "the light is on no guest's order";
        EXPECT_TRUE((*litOrder)->ContainsItemName(lesson.lit)) << "the light is on a guest who wants something else";
    } else if (lit->GetComponent<Customer>()) {
        EXPECT_TRUE(lit->Name().starts_with(lesson.lit)) << "the light is on " << lit->Name();
    } else {
        // A guest's place may be lit before it, as her desk before the ledger that rings for her.
        EXPECT_TRUE(engine::Contains(step->ObjectsToSelect(), Harness::Find(lesson.lit)))
            << "the light is not on " << lesson.lit << " but on " << lit->Name();
    }
    const std::string words = M::LANG()->Item(step->Settings().message.front());
    EXPECT_EQ(words.find("Tap") != std::string::npos, lesson.waitsForIt) << words;
    if (lesson.comesWithTheGuest) {
        const Handle<OrderTarget> spot = lit->GetComponent<OrderTarget>();
        const Handle<BubbleSpeaker> ringer = lit->GetComponent<BubbleSpeaker>();
        EXPECT_TRUE(spot ? spot->customer != nullptr : ringer && ringer->bubble && ringer->bubble->IsActive())
            << "nobody waits at what the lesson lights";
    }
    if (lesson.waitsForIt) {
        // The hand points at what takes the tap: its tip stands over what a tap there reaches, on it or just short of
        // it, on its top, which the hand leaves in sight, or beside it where its top is off the screen, as over the
        // windows. At a guest's place it points at the guest who stands there, from beside her body, clear of her
        // face. The hand stays whole on the screen.
        const Handle<engine::Animator> hand = LessonPointer();
        ASSERT_TRUE(hand) << "the lesson asks for a tap and shows no hand";
        const Handle<engine::Collider> tapped = Awaited()->GetComponent<engine::Collider>();
        ASSERT_TRUE(tapped);
        engine::Rect reach = tapped->Bounds();
        const Handle<OrderTarget> place = Awaited()->GetComponent<OrderTarget>();
        if (const Handle<Customer> guest = place ? place->customer : nullptr) {
            for (const Handle<engine::Renderer>& figure : guest->GetComponentsInChildren<engine::Renderer>()) {
                if (!figure->IsActiveAndEnabled()) continue;
                const engine::Rect drawn = figure->Bounds();
                reach = {glm::min(reach.min, drawn.min - Vec2(0.6f)), glm::max(reach.max, drawn.max + Vec2(0.6f))};
            }
        }
        const Vec2 tip(hand->GetObject()->Position());
        // At rest the hand points straight down; it is turned from there.
        const float turn = (hand->GetObject()->Rotation() - M::HM()->pointerTemplate->Rotation()) * engine::kDegToRad;
        const Vec2 pointing(std::sin(turn), -std::cos(turn));
        bool reaches = false;
        for (float ahead = 0; ahead <= 1.5f && !reaches; ahead += 0.05f) {
            const Vec2 at = tip + pointing * ahead;
            reaches = at.x >= reach.min.x && at.x <= reach.max.x && at.y >= reach.min.y && at.y <= reach.max.y;
        }
        EXPECT_TRUE(reaches) << "the hand points beside " << Awaited()->Name() << " from " << tip.x << ", " << tip.y
                             << " towards " << pointing.x << ", " << pointing.y;
        const std::optional<engine::Rect> handDrawn = DrawnRect(*hand->GetObject());
        ASSERT_TRUE(handDrawn);
        const engine::Rect screen{{}, Vec2(engine::Screen::Size())};
        EXPECT_EQ(handDrawn->Intersection(screen), *handDrawn)
            << "the hand leaves the screen: " << handDrawn->min.x << ", " << handDrawn->min.y << " to "
            << handDrawn->max.x << ", " << handDrawn->max.y;
    }

    int jobs = 0;
    M::EM()->OperativeTargetAdded.Subscribe(&game, [&](OperativeTarget*, Operative*) { ++jobs; });
    game.TapAt(game.ScreenPointOf(game.Find(lesson.beside)));
    EXPECT_EQ(Shown(), lesson.waitsForIt ? lesson.step : "") << "a tap beside what the lesson asks for";
    EXPECT_EQ(jobs, 0);
    if (lesson.waitsForIt) {
        EXPECT_TRUE(LightBeats()) << "the refused tap gave no sign";
        // So does a tap on the dimmed room far from what is lit, on its floor or its wall.
        game.RunSeconds(1);
        ASSERT_FALSE(LightBeats());
        const Vec2 litAt = game.ScreenPointOf(lit);
        const Vec2 faraway = Vec2(engine::Screen::Size()) *
                             (litAt.y < engine::Screen::Size().y / 2.f ? Vec2(0.5f, 0.8f) : Vec2(0.5f, 0.1f));
        game.TapAt(faraway);
        EXPECT_TRUE(LightBeats()) << "the tap on the floor gave no sign";
        EXPECT_EQ(Shown(), lesson.step);
        // Of several things lit, the last one takes the tap; a guest's order is answered at her place.
        const Handle<engine::Object> last = step->ObjectsToSelect().back();
        const Handle<OrderTarget> guestsPlace =
            last->GetComponent<Bubble>() ? Tutorial::GetBubbleOrderTarget(last->GetComponent<Bubble>()) : nullptr;
        EXPECT_EQ(Awaited(), guestsPlace ? Handle<engine::Object>(guestsPlace->GetObject()) : last);
        game.TapAt(game.ScreenPointOf(last));
        EXPECT_EQ(Shown(), "");
        EXPECT_EQ(jobs, 1) << "the tap that passed the lesson did not reach what it lit";
    }
    EXPECT_TRUE(engine::Contains(M::PP()->GetSeenUITutorials(), lesson.step));
    game.RunSeconds(1);
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_FALSE(M::UI()->buttonBlocker->blockerShown);
}

// The hold leaves the map free whichever way it ends: by the back key, which goes to the title and leaves the marker
// lesson behind with the map, or with lessons switched off, when there is no hold at all.
TEST(MapAfterTheGoodsYard, LeavesTheMapFreeAfterTheBackKeyAndHoldsNothingWithLessonsOff) {
    for (const bool lessonsOn : {true, false}) {
        SCOPED_TRACE(lessonsOn ? "lessons on" : "lessons off");
        MapVisit game(Edition::Premium, "4_1", {}, UseBareLevelScreens);
        M::TutorialManager()->ToggleTutorials(lessonsOn);
        game.WinCurrentLevel();
        game.RunSeconds(1);
        const auto& seen = M::PP()->GetSeenUITutorials();
        EXPECT_EQ(engine::Contains(seen, "map_tailor_wait"), lessonsOn);
        if (lessonsOn) {
            EXPECT_TRUE(M::UI()->buttonBlocker->blockerShown);
            game.PressKey(engine::Key::Escape);
            game.RunUntilContent(ContentType::MainMenu);
            game.RunSeconds(2);
            EXPECT_EQ(Shown(), "") << "the marker lesson stays with the map";
            EXPECT_FALSE(M::TutorialManager()->SpotLight->IsActive());
            game.Tap("Play");
            game.RunUntilContent(ContentType::MapMenu);
        } else {
            EXPECT_FALSE(M::UI()->buttonBlocker->blockerShown);
        }
        // The marker is still unlocking; once it has, its lesson, if any, lets the tap on it through.
        game.RunSeconds(3);
        game.TapAt(Game::ScreenPointOf(Game::Find("TailorMarker/Sign")));
        game.RunSeconds(1.5f);
        EXPECT_TRUE(M::UI()->navbarPopup->isOpen) << "the map takes taps";
    }
}

TEST_P(FirstBriefing, OfTheFirstLevelWithABoosterLeavesItAloneWithLessonsOff) {
    MapVisit game(GetParam(), "1_3", {}, UseBareLevelScreens);
    M::TutorialManager()->ToggleTutorials(false);
    game.TapAndSettle("CafeMarker/Sign");
    game.TapAndSettle("1_3");
    game.RunSeconds(1);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(M::UI()->buttonBlocker->blockerShown);
    game.TapAt(Game::ScreenPointOf(Game::Find("Start")));
    game.RunUntilContent(ContentType::GamePlay);
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::Not(testing::Contains("briefing_boosters")));
}

// Lessons switched off while one is on its way: the scales' lesson counts down its delay at the start of the shift,
// and the premium briefing's booster lesson waits for its faded-out panel. Neither shows afterwards.
TEST(LessonsSwitchedOff, TakeDownALessonThatIsStillOnItsWay) {
    const auto preparedStep = [](const std::string& id) {
        const auto& steps = M::TutorialManager()->Tutorials();
        const auto found = std::ranges::find(steps, id, [](const auto& step) { return step->uniqueId; });
        return found != steps.end() && (*found)->PreparedForActivation();
    };
    {
        SCOPED_TRACE("a delay");
        Game game;
        game.RunUntilContent(ContentType::MainMenu);
        game.StartLevel("2_3");
        game.RunUntil([&] { return preparedStep("tailor_scales"); }, 30, "the scales' lesson on its way");
        M::TutorialManager()->ToggleTutorials(false);
        game.RunSeconds(12);
        EXPECT_EQ(Shown(), "");
        EXPECT_FALSE(M::TutorialManager()->SpotLight->IsActive());
        EXPECT_EQ(engine::Time::Scale(), 1);
    }
    {
        SCOPED_TRACE("a hidden light");
        MapVisit game(Edition::Premium, "1_3", {}, UseBareLevelScreens);
        game.TapAndSettle("CafeMarker/Sign");
        game.TapAndSettle("1_3");
        game.RunSeconds(1);
        ASSERT_TRUE(preparedStep("briefing_boosters"));
        M::TutorialManager()->ToggleTutorials(false);
        Extensions::Show(Harness::Find("Booster1")->GetComponentInParent<engine::CanvasGroup>());
        game.RunSeconds(1);
        EXPECT_EQ(Shown(), "");
        EXPECT_FALSE(M::TutorialManager()->SpotLight->IsActive());
        EXPECT_FALSE(M::UI()->buttonBlocker->blockerShown);
    }
}

// Lessons switched off after the oven's chain has begun: the rest of the chain never shows, so the chain ends there and
// keeps what it has taught, and the tray throws things away again at once, not only after the shift. Switched on
// again, the rest of the chain stays with its own shift: a later one, whose oven bakes the buns that its own lessons
// are about, plays without it.
TEST(LessonsSwitchedOff, MidChainEndTheChainAndFreeTheTray) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    M::PP()->SetSeenUITutorial("cafe_critter");
    game.StartLevel("1_2");
    game.RunUntil([] { return Shown() == "cafe_oven"; }, 60, "the oven's lesson");
    game.RunSeconds(0.5f);
    game.Tap("Oven");
    ASSERT_TRUE(M::TutorialManager()->TutorialChainActive);

    M::TutorialManager()->ToggleTutorials(false);
    EXPECT_FALSE(M::TutorialManager()->TutorialChainActive);
    EXPECT_TRUE(engine::Contains(M::PP()->GetSeenUITutorials(), "cafe_oven"));
    game.Tap("Sandwich");
    game.RunUntil([] { return Tray(true) == "Sandwich"; }, 10, "the sandwich in hand");
    game.Tap("Slot_01");
    game.RunUntil([] { return Tray().empty(); }, 5, "the sandwich thrown away");
    game.RunSeconds(15);
    EXPECT_EQ(Shown(), "") << "the rest of the chain stays away";
    EXPECT_EQ(engine::Time::Scale(), 1);

    game.Restart();
    game.RunUntilContent(ContentType::MainMenu);
    ASSERT_TRUE(M::TutorialManager()->AllowTutorials);
    game.StartLevel("1_5");
    std::set<std::string> shown;
    LevelPlayer player(game);
    player.onStep = [&] {
        if (!Shown().empty()) shown.insert(Shown());
    };
    player.PlayToResult();
    EXPECT_TRUE(shown.contains("cafe_jam")) << "the shift's own lesson on its buns";
    EXPECT_FALSE(shown.contains("cafe_oven_done"));
    EXPECT_FALSE(shown.contains("cafe_oven_serve"));
}

TEST_P(FirstBriefing, LeftByTheBackKeyLeavesTheMapFree) {
    MapVisit game(GetParam(), FirstOnTheMap());
    game.TapAndSettle("CafeMarker/Sign");
    game.TapAndSettle(FirstOnTheMap());
    ASSERT_TRUE(M::UI()->buttonBlocker->blockerShown);
    game.PressKey(engine::Key::Escape);
    game.RunSeconds(1);
    EXPECT_FALSE(M::UI()->briefingPopup->isOpen);
    EXPECT_FALSE(M::UI()->buttonBlocker->blockerShown);
    game.TapAndSettle(FirstOnTheMap());
    EXPECT_TRUE(M::UI()->briefingPopup->isOpen);
    EXPECT_TRUE(M::UI()->buttonBlocker->blockerShown) << "not yet taught, so it points at Play again";
}

}  // namespace

namespace {

struct Lesson {
    const char* level;
    const char* step;
    TimelineType from = TimelineType::Gameplay;
    /// A bookkeeping step shows nothing.
    bool shows = true;
    /// Met in this edition only, and never in the other.
    std::optional<Edition> only;
    Pace pace = Pace::Brisk;
};
void PrintTo(const Lesson& lesson, std::ostream* out) { *out << lesson.step; }

/// A lesson's "tap to continue" line, when it has one, stands whole on the screen and clear of its bubble, of the HUD
/// and of the in-level menu's buttons, the pause button and the free-to-play edition's booster slot.
void ExpectThePromptInSight() {
    const auto prompt = M::UI()->clickToContinueTutorialPopup.GetHandle().As<ContinuePopup>();
    if (!prompt->isOpen) return;
    ASSERT_TRUE(prompt->StandsBy());
    const engine::Rect line = prompt->ShownLine();
    const engine::Rect body = prompt->StandsBy()->BackgroundsRT()->ScreenBounds();
    const engine::Rect screen{{}, engine::Screen::Size()};
    EXPECT_EQ(line.Intersection(screen), line) << "the line leaves the screen";
    EXPECT_FALSE(line.Overlaps(body)) << "the line covers its bubble";
    const Handle<IngameMenu> menu = M::UI()->gamePlayMenu;
    const Handle<engine::Object> bar[] = {menu->currentHUD ? menu->currentHUD->GetObject() : nullptr,
                                          menu->menuButton->GetObject(), menu->BoosterObject()->GetObject()};
    for (const Handle<engine::Object>& part : bar) {
        if (!part || !part->IsActive()) continue;
        const engine::Rect covered = line.Intersection(engine::RectTransform::Of(part)->ScreenBounds());
        EXPECT_FALSE(covered.Width() > 0 && covered.Height() > 0) << "the line covers " << part->Path();
    }
}

/// One speaker at a time: no guest or worker goes on saying a line of the room's talk under a lesson.
void ExpectTheRoomHushed() {
    for (const Handle<Bubble>& bubble : M::UI()->bubbleCanvas->bubbles) {
        if (!bubble || !bubble->IsActive() || bubble->IsHiding() || !bubble->GetSprites().empty()) continue;
        const Handle<BubbleSpeaker> speaker = bubble->GetCharacter();
        if (!speaker) continue;
        EXPECT_FALSE(speaker->GetComponentInParent<Customer>() || speaker->GetComponentInParent<Operative>())
            << speaker->GetObject()->Path() << " goes on saying \"" << bubble->TextT()->GetText() << "\"";
    }
}

// Points just earned stand still with the shift's time under a lesson that stops it, as the owl's, which comes while
// guests pay: the lesson's "Tap to continue" goes where it leaves them in sight, not over them.
TEST(LessonPrompt, LeavesThePointsJustEarnedInSight) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    M::PP()->SetSeenUITutorial("tailor_ledger");
    game.StartLevel("2_4");
    game.RunUntil([] { return Shown() == "tailor_owl"; }, 90, "the owl's lesson");
    game.RunSeconds(1);
    const auto prompt = M::UI()->clickToContinueTutorialPopup.GetHandle().As<ContinuePopup>();
    ASSERT_TRUE(prompt->isOpen);
    const engine::Rect where = prompt->ShownLine();

    const Handle<ScoreLabelCanvas> labels = M::UI()->scoreLabelCanvas.GetHandle();
    labels->ShowScoreLabel(M::CM()->gameplayCamera->ScreenToWorldPoint(where.Center()), 37);
    game.RunSeconds(0.2f);
    ASSERT_FALSE(labels->scoreLabels.empty());
    const std::optional<engine::Rect> points = DrawnRect(*labels->scoreLabels.front()->GetObject());
    ASSERT_TRUE(points && points->Overlaps(where)) << "the points stand elsewhere";
    EXPECT_EQ(Shown(), "tailor_owl");
    EXPECT_FALSE(prompt->ShownLine().Overlaps(*points)) << "the line covers the points";
    ExpectThePromptInSight();
}

// Each lesson that a level brings is met by a player who plays that level from its start as a person would, follows
// the lesson and goes on playing to the level's end.
class LevelLessons : public testing::TestWithParam<std::tuple<Edition, Lesson>> {};

TEST_P(LevelLessons, APlayerMeetsTheLessonFollowsItAndPlaysToTheEnd) {
    const Edition edition = std::get<0>(GetParam());
    const Lesson lesson = std::get<1>(GetParam());
    const bool met = !lesson.only || *lesson.only == edition;
    Game game({.edition = edition});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel(lesson.level, 0, lesson.from);
    LevelPlayer player(game, lesson.pace);
    const std::string id = lesson.step;
    bool pictured = false;
    // A lesson is over once it has been followed: a later guest with the same wish, say, does not bring it back.
    int shows = 0;
    bool up = false;
    player.onStep = [&] {
        const bool wasUp = std::exchange(up, Shown() == id);
        if (up && !wasUp) ++shows;
        if (pictured || !up) return;
        game.RunSeconds(0.6f);
        game.Screenshot("lesson_" + id + "_" + std::string(engine::EnumName(edition)));
        pictured = true;
        ExpectThePromptInSight();
        ExpectTheRoomHushed();
    };
    const auto& seen = M::PP()->GetSeenUITutorials();
    player.PlayToResult();
    EXPECT_EQ(std::ranges::find(seen, id) != seen.end(), met) << engine::Join(seen, " ");
    EXPECT_EQ(pictured, met && lesson.shows);
    EXPECT_EQ(shows, met && lesson.shows ? 1 : 0);
    EXPECT_FALSE(M::TutorialManager()->TutorialChainActive);
    EXPECT_THAT(game.TakeProblems(), IsEmpty());
}

const Lesson kLessons[] = {
    {.level = "1_2", .step = "cafe_booster", .only = Edition::FreeToPlay},
    {.level = "1_2", .step = "booster_choice", .only = Edition::FreeToPlay},
    {.level = "1_2", .step = "booster_choice_close", .shows = false, .only = Edition::FreeToPlay},
    {.level = "1_4", .step = "cafe_bell", .from = TimelineType::Intro},
    {.level = "1_1", .step = "cafe_combo", .pace = Pace::Newcomer},
    {.level = "1_5", .step = "cafe_pump", .from = TimelineType::Intro},
    {.level = "1_7", .step = "cafe_wipe", .from = TimelineType::Intro},
    {.level = "1_8", .step = "cafe_levers", .from = TimelineType::Intro},
    // Five guests of the shift want a jam bun, and a newcomer is still on the first when the second comes in.
    {.level = "1_5", .step = "cafe_jam_order", .pace = Pace::Newcomer},
    {.level = "1_5", .step = "cafe_jam_baked", .pace = Pace::Newcomer},
    {.level = "1_5", .step = "cafe_jam", .pace = Pace::Newcomer},
    {.level = "1_6", .step = "cafe_trunk"},
    {.level = "1_6", .step = "cafe_search"},
    {.level = "2_1", .step = "tailor_door", .from = TimelineType::Intro},
    // The tailor's first shift: the hat box and the booth at the first fitting, the booth left untidy as its guest
    // goes, and the wool once a newcomer has let the rail run out.
    {.level = "2_1", .step = "tailor_hat", .pace = Pace::Newcomer},
    {.level = "2_1", .step = "tailor_booth", .pace = Pace::Newcomer},
    {.level = "2_1", .step = "tailor_tidy", .pace = Pace::Newcomer},
    {.level = "2_1", .step = "tailor_rail", .pace = Pace::Newcomer},
    {.level = "2_2", .step = "tailor_box", .from = TimelineType::Intro},
    // The fitting's talk is still going on as the satin is taught.
    {.level = "2_2", .step = "tailor_measure"},
    {.level = "2_2", .step = "tailor_satin"},
    {.level = "2_3", .step = "tailor_scales"},
    {.level = "2_4", .step = "tailor_ledger"},
    // The owl, whom the shift's goal is about, is pointed out as he first comes in.
    {.level = "2_4", .step = "tailor_owl"},
    // What a desk guest wants, taken from the stack and brought to her desk, and the owl's own blue parcel.
    {.level = "2_4", .step = "tailor_parcel"},
    {.level = "2_4", .step = "tailor_desk"},
    {.level = "2_4", .step = "tailor_blue_parcel"},
    {.level = "2_4", .step = "tailor_sorting", .from = TimelineType::Intro},
    // A player who taps what she sees at once finds the umbrella as the room comes out of the dark, before its lesson
    // is due, and is shown the trunk straight away; one who is still looking round is shown the umbrella.
    {.level = "1_6", .step = "cafe_lost", .pace = Pace::Newcomer},
    {.level = "1_7", .step = "cafe_windows"},
    // Only a player who lets the rail run down to its last scarf needs telling how to fill it.
    {.level = "2_5", .step = "tailor_wool", .pace = Pace::Newcomer},
    {.level = "2_5", .step = "tailor_stamp"},
    {.level = "2_5", .step = "tailor_crates"},
    {.level = "2_5", .step = "tailor_storeroom"},
    {.level = "2_6", .step = "tailor_tweed"},
    {.level = "2_6", .step = "tailor_coat_end", .shows = false},
    {.level = "2_7", .step = "tailor_lost_parcel"},
    {.level = "2_7", .step = "tailor_parcels"},
    {.level = "3_1", .step = "inn_towel"},
    {.level = "3_1", .step = "inn_egg"},
    {.level = "3_1", .step = "inn_bath_dirty"},
    {.level = "3_2", .step = "inn_linen"},
    {.level = "3_3", .step = "inn_dial"},
    {.level = "3_4", .step = "inn_aim", .from = TimelineType::Intro},
    {.level = "3_8", .step = "inn_lamp"},
    {.level = "3_6", .step = "inn_flowers"},
    {.level = "3_6", .step = "inn_lantern"},
    {.level = "3_7", .step = "inn_inspector"},
};
INSTANTIATE_TEST_SUITE_P(, LevelLessons, testing::Combine(kBothEditions, testing::ValuesIn(kLessons)),
                         [](const auto& info) {
                             return std::string(std::get<1>(info.param).step) + "_" +
                                    std::string(engine::EnumName(std::get<0>(info.param)));
                         });

struct MinigameLesson {
    const char* level;
    const char* step;
    /// The minigame of the story that the lesson explains.
    const char* minigame;
    /// The story that opens it: the level's intro, or the outro that follows the shift.
    TimelineType from = TimelineType::Intro;
};
void PrintTo(const MinigameLesson& lesson, std::ostream* out) { *out << lesson.step; }

// The story's first minigame of each kind is explained as it opens, in either edition: the lesson stands over that
// minigame, with the game's time held, and the player then wins it. With lessons off the same
// minigame opens and is won without a word.
class MinigameLessons : public testing::TestWithParam<std::tuple<Edition, MinigameLesson, bool>> {};

TEST_P(MinigameLessons, ComeAsTheirMinigameOpensAndNeverWithLessonsOff) {
    const auto [edition, lesson, lessonsOn] = GetParam();
    Game game({.edition = edition});
    game.RunUntilContent(ContentType::MainMenu);
    if (!lessonsOn) M::TutorialManager()->ToggleTutorials(false);
    game.StartLevel(lesson.level, 0, lesson.from);
    std::string openedWith;  // the minigame on the board as the lesson came
    bool won = false;
    M::EM()->MinigameFinished.Subscribe(&game, [&](Minigame* minigame) {
        won = won || (minigame->GetObject()->Name() == lesson.minigame && !minigame->Interrupted());
    });
    LevelPlayer player(game);
    player.onStep = [&] {
        if (Shown() != lesson.step || !openedWith.empty()) return;
        const Handle<Minigame> current = MinigamePlayer::Current();
        openedWith = current ? current->GetObject()->Name() : "nothing";
        EXPECT_EQ(engine::Time::Scale(), 0) << "the minigame runs on under its lesson";
    };
    player.PlayUntil([&] { return won; }, 300);
    const auto& seen = M::PP()->GetSeenUITutorials();
    EXPECT_EQ(std::ranges::find(seen, std::string(lesson.step)) != seen.end(), lessonsOn) << engine::Join(seen, " ");
    EXPECT_EQ(openedWith, lessonsOn ? lesson.minigame : "");
    EXPECT_EQ(Shown(), "");
    EXPECT_THAT(game.TakeProblems(), IsEmpty());
}

const MinigameLesson kMinigameLessons[] = {
    {"1_4", "cafe_bell", "ClickButton"},
    {"1_5", "cafe_pump", "Pump"},
    {"1_7", "cafe_wipe", "Slide"},
    {"1_8", "cafe_levers", "ButtonSequence"},
    {"2_1", "tailor_door", "StuckDoor"},
    {"2_2", "tailor_box", "SewingBox"},
    {"2_4", "tailor_sorting", "Sorting"},
    {"3_4", "inn_aim", "Aim"},
    // The crows are fought in the yard itself, and the look round the signal box is taken in its room.
    {"4_1", "goods_crows", "HackNSlash"},
    {"4_1", "goods_track", "BuildPath"},
    {"5_1", "signal_look", "GoTo"},
    {"5_1", "signal_gears", "Gears"},
    {"5_1", "signal_lamps", "ColourOrder"},
    {"3_1", "inn_spring", "Spring"},
    {"2_6", "tailor_coats", "TwoCoats", TimelineType::Outro},
    {"3_5", "inn_map", "Map", TimelineType::Gameplay},
};
INSTANTIATE_TEST_SUITE_P(, MinigameLessons,
                         testing::Combine(kBothEditions, testing::ValuesIn(kMinigameLessons), testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<1>(info.param).step) + "_" +
                                    std::string(engine::EnumName(std::get<0>(info.param))) +
                                    (std::get<2>(info.param) ? "" : "_LessonsOff");
                         });

struct InnLesson {
    const char* level;
    const char* step;
    /// Whether the first thing that the lesson lights is what it speaks of, at the moment it speaks of it.
    bool (*isLitRightly)(engine::Object& lit);
    /// The station lit beside it; none for a lesson that lights one thing alone.
    const char* beside = nullptr;
};
void PrintTo(const InnLesson& lesson, std::ostream* out) { *out << lesson.step; }

bool IsADirtyBath(engine::Object& lit) {
    const auto spot = lit.GetComponent<OrderTarget>();
    return spot && spot->isDirty && lit.Name().starts_with("Bath");
}
bool IsAnUnmadeRoom(engine::Object& lit) {
    const auto spot = lit.GetComponent<OrderTarget>();
    return spot && spot->isDirty && spot->cleaningItem && spot->cleaningItem->Name() == "Towel";
}
// The first wish for an egg, as the guest makes it: she has not waited for it yet, and no egg has left the bowl.
bool IsAWishForAnEgg(engine::Object& lit) {
    const auto wish = lit.GetComponent<Bubble>();
    const auto spot = wish ? Tutorial::GetBubbleOrderTarget(wish.Get()) : nullptr;
    const auto guest = spot ? spot->customer : nullptr;
    const Handle<Stocker> bowl = Harness::Find<Stocker>("Egg");
    return guest && guest->order && guest->order->Active() && guest->order->ContainsItemName("Egg") &&
           guest->order->timer == 0 && bowl && bowl->Count() == bowl->MaxCount();
}
bool IsOnTheFirstMatch(engine::Object& lit) {
    const Handle<engine::Object> match = lit.Parent();
    return match && match->Name() == "Lamp1" && match->IsActive();
}

bool IsTheInspectorAskingForSomething(engine::Object& lit) {
    const auto inspector = lit.GetComponent<Customer>();
    return inspector && lit.Name() == "Vesper" && inspector->order && inspector->order->Active() &&
           inspector->Bubble() && inspector->Bubble()->IsActive();
}

bool IsTheCrowSettingOff(engine::Object& lit) {
    const auto crow = lit.GetComponent<ClickableActor>();
    return crow && lit.Name() == "Crow" && crow->walks && crow->currentTargetIndex == 0;
}

// The inn's first used bath is pointed out as it gets dirty, the first room left unmade as it asks for linen, the first
// lamp's match as it comes out, the crow as he first sets off for the eggs, not the snail that peeks out in the same
// shift, and the Inspector once she asks for her first thing at the stone, in either edition, each lit alone; the first
// wish for an egg is lit as it is made, with the bowl that it sends Odile to. With lessons off the shift plays through
// without a word of them.
class InnLessons : public testing::TestWithParam<std::tuple<Edition, InnLesson, bool>> {};

TEST_P(InnLessons, ComeAtTheirMomentLitAloneAndNeverWithLessonsOff) {
    const auto [edition, lesson, lessonsOn] = GetParam();
    Game game({.edition = edition});
    game.RunUntilContent(ContentType::MainMenu);
    if (!lessonsOn) M::TutorialManager()->ToggleTutorials(false);
    game.StartLevel(lesson.level);
    LevelPlayer player(game);
    bool came = false;
    player.onStep = [&] {
        if (came || Shown() != lesson.step) return;
        came = true;
        const auto& lit = M::TutorialManager()->CurrentTutorial()->ObjectsToSelect();
        ASSERT_EQ(lit.size(), lesson.beside ? 2u : 1u);
        EXPECT_TRUE(lit.front() && lesson.isLitRightly(*lit.front())) << (lit.front() ? lit.front()->Path() : "");
        if (lesson.beside) EXPECT_EQ(lit.back(), Harness::Find(lesson.beside));
        EXPECT_EQ(Game::LessonLights().size(), lit.size());
    };
    player.PlayToResult();
    EXPECT_EQ(came, lessonsOn);
    EXPECT_EQ(engine::Contains(M::PP()->GetSeenUITutorials(), std::string(lesson.step)), lessonsOn);
    EXPECT_THAT(game.TakeProblems(), IsEmpty());
}

const InnLesson kInnLessons[] = {
    {"3_1", "inn_bath_dirty", IsADirtyBath},  {"3_1", "inn_egg", IsAWishForAnEgg, "Egg"},
    {"3_2", "inn_unmade", IsAnUnmadeRoom},    {"3_8", "inn_lamp", IsOnTheFirstMatch},
    {"3_6", "inn_crow", IsTheCrowSettingOff}, {"3_7", "inn_inspector", IsTheInspectorAskingForSomething}};
INSTANTIATE_TEST_SUITE_P(, InnLessons, testing::Combine(kBothEditions, testing::ValuesIn(kInnLessons), testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<1>(info.param).step) + "_" +
                                    std::string(engine::EnumName(std::get<0>(info.param))) +
                                    (std::get<2>(info.param) ? "" : "_LessonsOff");
                         });

}  // namespace

namespace {

/// What the script's hint on show waits for: a tap on an object, or, with none, anywhere.
std::optional<Handle<engine::Object>> Hint() {
    Handle<TimelineEvent> hint;
    Handle<engine::Object> awaited;
    M::IN()->GetTutorialBlocker(hint, awaited);
    if (!hint) return std::nullopt;
    return awaited;
}

// The hints of a level's script that wait for something the player does, and the hint points of the scenes.
class ScriptedHints : public testing::Test {
protected:
    void Start(const std::string& level) {
        game.RunUntilContent(ContentType::MainMenu);
        game.StartLevel(level);
        game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
    }
    void RunUntilHint() {
        game.RunUntil([] { return Hint().has_value(); }, 60, "a hint");
    }
    void TapAnywhere() { game.TapAt(game.ScreenPointOf(game.Find("Guide"))); }

    Game game;
};

// The hint waits for the slot it points at; a tap on another slot is refused, and that is explained in turn.
TEST_F(ScriptedHints, AFullTrayIsMetWithAPointerOnASlotThatThrowsItsItemAway) {
    Start("1_3");
    // The tart's lesson, and the basket's as the stand's one tart goes.
    for (const char* lesson : {"cafe_tart", "cafe_basket"}) {
        game.RunUntil([&] { return Shown() == lesson; }, 30, lesson);
        LevelPlayer(game).FollowTutorials();
    }
    for (const char* station : {"Tea", "Cocoa", "Sandwich", "Tea"}) game.Tap(station);
    RunUntilHint();
    const Handle<engine::Object> slot = *Hint();
    ASSERT_TRUE(slot);
    const std::vector<std::string> carried = engine::Split(Tray(), ' ');
    const int pointed = slot->Name().back() - '1';
    ASSERT_LT(pointed, static_cast<int>(carried.size()));
    for (const auto& order : M::OM()->orders) {
        if (!order->Active()) continue;
        for (const auto& wanted : order->itemsLeft) {
            EXPECT_NE(wanted->Name(), carried[pointed]) << "the lesson would throw away what a guest waits for";
        }
    }
    EXPECT_EQ(engine::Time::Scale(), 0);
    game.RunSeconds(0.6f);
    EXPECT_FALSE(M::HM()->Pointer()->IsActive()) << "the lesson's arrow is the only pointer";
    game.Screenshot("hint_tray_full");
    const std::string full = Tray();

    game.Tap(slot->Parent()->Find(slot->Name() == "Slot_01" ? "Slot_02" : "Slot_01"));
    ASSERT_TRUE(Hint());
    EXPECT_EQ(*Hint(), nullptr) << "the refusal is explained, and any tap goes on once it can have been read";
    game.RunSeconds(1.6f);
    game.Screenshot("hint_tray_delete");
    TapAnywhere();
    ASSERT_TRUE(Hint());
    EXPECT_EQ(*Hint(), slot) << "the hint that was up comes back";
    EXPECT_EQ(Tray(), full);

    game.Tap(slot);
    EXPECT_FALSE(Hint());
    EXPECT_EQ(engine::Time::Scale(), 1);
    game.RunSeconds(2);
    EXPECT_NE(Tray(), full) << "the slot pointed at throws its item away";
    game.Tap("Cocoa");
    game.RunSeconds(3);
    EXPECT_FALSE(Hint()) << "once is enough";
}

// The tray that a newcomer filled on the third shift of the free edition: cocoa, a tart and tea, while the guest at
// the table waits for tea and a tart. The lesson points at the cocoa, the one thing nobody waits for; the hand that
// pointed at the table steps aside, and no "My paws are full!" floats over the lesson's bubble.
TEST(FullTray, ANewcomersTrayIsToldToSpareTheCocoaThatNobodyWants) {
    Game game({.edition = Edition::FreeToPlay});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_3");
    // The tart's lesson, and the basket's, which the pick that empties the stand brings.
    for (const char* lesson : {"cafe_tart", "cafe_basket"}) {
        game.RunUntil([&] { return Shown() == lesson; }, 30, lesson);
        LevelPlayer(game).FollowTutorials();
    }
    const auto waiting = [] {
        std::vector<std::string> orders;
        for (const auto& order : M::OM()->orders) {
            if (!order || !order->Active()) continue;
            std::vector<std::string> items;
            for (const auto& item : order->itemsLeft) items.push_back(item->Name());
            orders.push_back(engine::Join(items, " "));
        }
        return orders;
    };
    // The first guest has the tart that the lesson took; the second sits down to wait for tea and a tart.
    const Handle<Customer> first = M::OM()->orders.front()->customer;
    game.Tap(first->orderTarget()->GetObject());
    game.RunUntil([&] { return waiting() == std::vector<std::string>{"Tea Tart"}; }, 40, "the tea and tart");
    game.RunUntil([] { return Tray().empty(); }, 10, "the first guest served");
    const Handle<Customer> second = M::OM()->orders.back()->customer;
    M::HM()->ShowHint(second->orderTarget().Get(), second.Get(), true);  // the hand the newcomer saw on the table
    ASSERT_TRUE(M::HM()->Pointer()->IsActive());

    // The stand took its one tart to the lesson: the berries from the basket fill it again, and become the tray's tart
    // there. The sandwich is one too many, and Odile finds the tray full when she comes to it.
    for (const char* station : {"Cocoa", "Basket", "Tart", "Tea", "Sandwich"}) game.Tap(station);
    game.RunUntil([] { return Hint().has_value(); }, 20, "the full tray's lesson");
    game.RunSeconds(0.6f);
    game.Screenshot("tray_full_newcomer");
    ASSERT_EQ(Tray(true), "Cocoa Tart Tea");
    ASSERT_EQ(waiting(), std::vector<std::string>{"Tea Tart"});
    ASSERT_TRUE(*Hint());
    EXPECT_EQ((*Hint())->Name(), "Slot_01") << "the lesson would throw away what the guest waits for";
    EXPECT_FALSE(M::HM()->Pointer()->IsActive()) << "the lesson's arrow is the only pointer";
    const std::string full = M::LANG()->Item("inventory_full");
    for (const Handle<engine::Text>& text : engine::FindAllOfType<engine::Text>()) {
        EXPECT_FALSE(text->IsActiveAndEnabled() && text->GetText() == full) << text->GetObject()->Path();
    }
}

// The first café shift says how to clear a table once a guest has left one dirty, and not before; it says so once,
// and the shift, whose orders share the hint's block, comes to its end. A newcomer hears it at the difficulty that the
// edition gives a first shift: the one of the settings, medium, or easy in the free edition.
class FirstCafeShift : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(, FirstCafeShift, kBothEditions, testing::PrintToStringParamName());

void StartFirstCafeShiftAsANewcomer(Game& game, Edition edition) {
    game.RunUntilContent(ContentType::MainMenu);
    const int newcomers = edition == Edition::Premium ? M::PP()->GetCurrentDifficulty() : C::EASY_DIFFICULTY;
    game.StartLevel("1_1", newcomers);
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
}

std::vector<Handle<OrderTarget>> DirtyTables() {
    std::vector<Handle<OrderTarget>> dirty;
    for (const Handle<OrderTarget>& target : engine::FindAllOfType<OrderTarget>()) {
        if (target->NeedsCleaning()) dirty.push_back(target);
    }
    return dirty;
}

/// Plays the first café shift as a newcomer until the lesson on its one dirty table, and returns that table.
Handle<OrderTarget> PlayToTheDirtyTableLesson(Game& game, Edition edition) {
    StartFirstCafeShiftAsANewcomer(game, edition);
    LevelPlayer player(game);
    player.PlayUntil([] { return Hint().has_value(); }, 300);
    const std::vector<Handle<OrderTarget>> dirty = DirtyTables();
    EXPECT_EQ(dirty.size(), 1u);
    return dirty.size() == 1 ? dirty.front() : nullptr;
}

TEST_P(FirstCafeShift, ExplainsOnceToANewcomerHowToClearATableLeftDirty) {
    Game game({.edition = GetParam()});
    StartFirstCafeShiftAsANewcomer(game, GetParam());
    LevelPlayer player(game);
    int shown = 0;
    bool wasUp = false;
    player.onStep = [&] {
        const bool up = Hint().has_value() && Shown().empty();
        if (up && !wasUp) {
            ++shown;
            EXPECT_FALSE(DirtyTables().empty());
            EXPECT_EQ(engine::Time::Scale(), 0);
            game.RunSeconds(0.6f);
            game.Screenshot("hint_dirty_table_" + std::string(engine::EnumName(GetParam())));
        }
        wasUp = up;
    };
    player.PlayToResult();
    EXPECT_EQ(shown, 1);
    EXPECT_THAT(game.TakeProblems(), IsEmpty());
}

// Lessons switched off in the middle of the shift, after the script's hint on a dirty table has begun to wait for
// one: the table left dirty goes untaught and time runs on, as the settings' switch promises of every hint.
TEST_P(FirstCafeShift, TheLessonOnADirtyTableGoesByOnceLessonsAreSwitchedOff) {
    Game game({.edition = GetParam()});
    StartFirstCafeShiftAsANewcomer(game, GetParam());
    const auto hints = engine::FindAllOfType<TimelineEventTUTORIALHINT>(engine::Inactive::Include);
    ASSERT_FALSE(hints.empty());
    LevelPlayer player(game);
    bool off = false, dirtied = false;
    int shown = 0;
    player.onStep = [&] {
        if (!off && std::ranges::any_of(hints, [](const auto& hint) { return hint && hint->started; })) {
            M::TutorialManager()->ToggleTutorials(false);
            off = true;
        }
        dirtied = dirtied || (off && !DirtyTables().empty());
        if (Hint().has_value()) ++shown;
    };
    const LevelResult result = player.PlayToResult();
    EXPECT_TRUE(off) << "the hint never began to wait";
    EXPECT_TRUE(dirtied) << "no table was left dirty, so nothing was put to the test";
    EXPECT_EQ(shown, 0) << "the hint came with lessons switched off";
    EXPECT_GT(result.score, 0);
    // Unshown, it has taught nothing: with lessons on again it comes in a later play.
    for (const std::string& seen : M::PP()->GetSeenUITutorials()) {
        EXPECT_FALSE(seen.starts_with(PlayerProfile::kMetHintPrefix)) << seen;
    }
}

// The lesson says to tap the table, and so it waits for that table, with no "Tap to continue": a tap on the floor is
// refused, with a nudge of the lesson's hand towards the table, and the tap on the table passes the lesson and clears
// the table, as it would outside the lesson.
TEST_P(FirstCafeShift, TheLessonOnADirtyTableWaitsForThatTableAndItsTapClearsIt) {
    Game game({.edition = GetParam()});
    const Handle<OrderTarget> dirty = PlayToTheDirtyTableLesson(game, GetParam());
    ASSERT_TRUE(dirty);
    const Handle<engine::Object> table = dirty->GetObject();
    EXPECT_EQ(*Hint(), table) << "a tap anywhere passes a lesson that says to tap the table";
    EXPECT_FALSE(M::UI()->clickToContinueTutorialPopup->isOpen);
    EXPECT_EQ(engine::Time::Scale(), 0);
    game.RunSeconds(0.6f);

    game.TapAt(game.ScreenPointOf(game.Find("Guide")));
    game.RunFrames(2);
    EXPECT_EQ(Hint().value_or(nullptr), table) << "a tap on the floor passed the lesson";
    const Handle<engine::Animator> hand = LessonPointer();
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->CurrentState().name, "Nudge") << "the refused tap gave no sign";
    game.Screenshot("dirty_table_lesson_refuses_the_floor");
    game.RunSeconds(1);
    EXPECT_EQ(hand->CurrentState().name, "Bob");

    game.Tap(table);
    EXPECT_FALSE(Hint().has_value());
    game.RunUntil([&] { return !dirty->NeedsCleaning(); }, 15, "the table cleared by the lesson's tap");
}

// The lesson stops time once the guest who got up from the table has walked clear of it, rather than hold her frozen
// over it with the hand on her: nobody walks on or comes in while it shows, the waiter, who has nothing to do, steps
// aside off the table, and whoever stands in front of it is drawn see-through, so the table stays in sight.
TEST_P(FirstCafeShift, TheDirtyTableStaysInSightWhileItsLessonHoldsTime) {
    Game game({.edition = GetParam()});
    const Handle<OrderTarget> dirty = PlayToTheDirtyTableLesson(game, GetParam());
    ASSERT_TRUE(dirty);
    const Handle<engine::Object> table = dirty->GetObject();
    const auto whereGuestsAre = [] {
        std::map<std::string, Vec2> places;
        for (const Handle<Customer>& guest : M::OM()->customers) {
            if (guest) places[guest->Name()] = Vec2(guest->Position());
        }
        return places;
    };
    const auto guests = whereGuestsAre();
    const double shownAt = engine::Time::Now();
    game.RunSeconds(2);
    game.Screenshot("dirty_table_in_sight_" + std::string(engine::EnumName(GetParam())));

    ASSERT_EQ(Hint().value_or(nullptr), table);
    EXPECT_EQ(engine::Time::Now(), shownAt);
    EXPECT_EQ(whereGuestsAre(), guests) << "a guest walked on or came in while time stood still";
    const std::optional<engine::Rect> lit = DrawnRect(*table);
    ASSERT_TRUE(lit);
    const auto seeThrough = [](engine::Object& figure) {
        const auto renderers = figure.GetComponentsInChildren<engine::Renderer>();
        return !renderers.empty() && std::ranges::all_of(renderers, [](const Handle<engine::Renderer>& renderer) {
            return !renderer->IsEnabled() || renderer->color.a < 0.5f;
        });
    };
    // An idle waiter steps aside; a busy one is drawn see-through in front of the table, and left as she is behind it.
    for (const Handle<Operative>& worker : M::LM()->operatives) {
        if (!worker) continue;
        const std::optional<engine::Rect> figure = DrawnRect(*worker->GetObject());
        const bool idle = !(worker->IsBusy() || worker->HasyAnyTargetInSchedule() || worker->GetCurrentTarget());
        const bool inFront = worker->Position().y < table->Position().y;
        EXPECT_FALSE(figure && figure->Overlaps(*lit) && !seeThrough(*worker->GetObject()) && (idle || inFront))
            << worker->Name();
    }
    for (const Handle<Customer>& guest : M::OM()->customers) {
        if (!guest) continue;
        const std::optional<engine::Rect> figure = DrawnRect(*guest->GetObject());
        const bool inFront = figure && figure->Overlaps(*lit) && guest->Position().y < table->Position().y;
        EXPECT_FALSE(inFront && !seeThrough(*guest->GetObject())) << guest->Name() << " stands whole before the table";
    }
    for (const Handle<engine::Object>& leaving : M::LM()->customersGoingToDespawn) {
        const std::optional<engine::Rect> figure = leaving ? DrawnRect(*leaving) : std::nullopt;
        EXPECT_FALSE(figure && figure->Overlaps(*lit)) << leaving->Name() << " is held leaving through the table";
    }
    for (const Handle<Customer>& guest : M::OM()->customers) {
        const bool gotUp = guest && (guest->CurrentAction() == Customer::Action::ProceedToCheckout ||
                                     guest->CurrentAction() == Customer::Action::Checkout);
        const std::optional<engine::Rect> figure = gotUp ? DrawnRect(*guest->GetObject()) : std::nullopt;
        EXPECT_FALSE(figure && figure->Overlaps(*lit)) << guest->Name() << " is held getting up at the table";
    }

    // Once the table is cleared, everyone is drawn whole again.
    game.Tap(table);
    game.RunFrames(2);
    for (const Handle<engine::Renderer>& renderer : engine::FindAllOfType<engine::Renderer>()) {
        const Handle<Actor> actor = renderer->GetComponentInParent<Actor>();
        EXPECT_FALSE(actor && renderer->IsEnabled() && renderer->color.a < 0.5f) << renderer->GetObject()->Path();
    }
}

// A tapped table darkens and brightens while Odile is on her way to it, and only then: once nobody is bound for it
// it is drawn in its own colour again, through the rest of the shift and the story and the results after it. A tap on
// a table while the closing story runs, as to read on, sends nobody there and lights nothing.
TEST_P(FirstCafeShift, ATappedTableIsHighlightedOnlyWhileOdileIsOnHerWay) {
    Game game({.edition = GetParam()});
    StartFirstCafeShiftAsANewcomer(game, GetParam());
    struct Looks {
        Handle<ServicePoint> table;
        Handle<engine::SpriteRenderer> top;
        Color own;
        int darkUnbound = 0;
    };
    std::vector<Looks> tables;
    for (const Handle<OrderTarget>& spot : M::LM()->orderTargetsOnScene) {
        const Handle<ServicePoint> table = spot ? spot->GetComponent<ServicePoint>() : nullptr;
        const Handle<engine::Object> top = spot ? spot->GetObject()->Find("Top") : nullptr;
        const Handle<engine::SpriteRenderer> sprite = top ? top->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (table && sprite) tables.push_back({table, sprite, sprite->color});
    }
    ASSERT_FALSE(tables.empty());
    const auto bound = [](ServicePoint* table) {
        return std::ranges::any_of(M::LM()->operatives, [&](const Handle<Operative>& worker) {
            return worker && worker->HasTargetInSchedule(table);
        });
    };
    int tapped = 0;
    LevelPlayer player(game);
    player.onStep = [&] {
        for (Looks& looks : tables) {
            const bool dark = looks.top->color.r < looks.own.r - 0.02f;
            if (dark && bound(looks.table.Get())) ++tapped;
            looks.darkUnbound = dark && !bound(looks.table.Get()) ? looks.darkUnbound + 1 : 0;
            EXPECT_LT(looks.darkUnbound, 3) << looks.table->Name() << " stays dark with nobody bound for it";
        }
    };
    // Taps on the tables as the shift ends, and again as its story runs.
    const auto tapTheTables = [&](const char* when) {
        for (const Looks& looks : tables) game.TapAt(Game::ScreenPointOf(looks.table->GetObject()));
        game.RunSeconds(1);
        for (const Looks& looks : tables) {
            EXPECT_FALSE(bound(looks.table.Get())) << looks.table->Name() << " tapped " << when << " sends Odile there";
            EXPECT_EQ(looks.top->color, looks.own) << looks.table->Name() << " is not in its own colour " << when;
        }
    };
    player.PlayUntil([] { return world::ShiftIsOver(); });
    EXPECT_GT(tapped, 0) << "no table was ever highlighted";
    player.onStep = nullptr;
    tapTheTables("as the shift ends");
    player.PlayUntil([] { return M::LM()->currentTimeline && M::LM()->currentTimeline->type == TimelineType::Outro; });
    tapTheTables("in the story");
    player.PlayToResult();
    for (const Looks& looks : tables) {
        EXPECT_EQ(looks.top->color, looks.own) << looks.table->Name() << " is not in its own colour at the results";
    }
}

TEST_F(ScriptedHints, TheGardenHintPointsAtThePailAndKeepsOffTheFaceOfTheGuestBehindIt) {
    // A player who has had the pail's lesson before, and now stands idle while a guest wants flowers.
    game.RunUntilContent(ContentType::MainMenu);
    M::PP()->SetSeenUITutorial("inn_flowers");
    M::PP()->SetSeenUITutorial("inn_lantern");
    Start("3_6");
    LevelPlayer idle(game, Pace::Idle);
    const auto pointer = [] { return M::HM()->Pointer(); };
    idle.PlayUntil(
        [&] {
            return pointer() && pointer()->IsActive() && pointer()->currentHintTarget &&
                   pointer()->currentHintTarget->Name() == "Flowers";
        },
        300);
    game.Screenshot("hint_flowers");
    // The pail's hint point brings the hand down onto it from above, where the guest who waits behind the pail has her
    // head: the hand points at the pail across from beside it instead, level with it and just clear of it.
    std::optional<engine::Rect> pail;
    for (const auto& picture : game.Find("Flowers")->GetComponentsInChildren<engine::Renderer>()) {
        if (!picture->IsActiveAndEnabled()) continue;
        const engine::Rect bounds = picture->Bounds();
        pail = pail ? engine::Rect{glm::min(pail->min, bounds.min), glm::max(pail->max, bounds.max)} : bounds;
    }
    ASSERT_TRUE(pail);
    const Vec2 tip = Vec2(pointer()->Position());
    EXPECT_NE(tip, Vec2(game.Find("FlowersHint")->Position()));
    EXPECT_NEAR(tip.y, pail->Center().y, 1e-3f) << "it does not point level with the pail's middle";
    const float fromPail = std::min(std::abs(tip.x - pail->min.x), std::abs(tip.x - pail->max.x));
    EXPECT_NEAR(fromPail, 0.25f, 1e-3f) << "tip at " << tip.x << ", pail from " << pail->min.x << " to " << pail->max.x;
    const float turn = std::remainder(pointer()->GetObject()->Rotation(), 360.f);
    EXPECT_NEAR(turn, tip.x < pail->min.x ? 90 : -90, 1e-3f) << "it does not point across at the pail";
    const engine::Rect hand = HintPointer::HandBounds({pointer()->Position(), turn});
    bool someoneBehind = false;
    for (const Handle<Customer>& guest : M::OM()->customers) {
        const auto skeleton = guest ? guest->GetComponent<engine::SkeletonAnimation>() : nullptr;
        const auto head = skeleton ? skeleton->PoseBoundsUnder("head") : std::nullopt;
        if (!head) continue;
        const engine::Rect face = guest->GetObject()->LocalToWorld().Bounds(*head);
        const Vec2 over = glm::max(hand.Intersection(face).Size(), Vec2(0));
        EXPECT_EQ(over.x * over.y, 0) << "the hand lies on " << guest->Name() << "'s face";
        someoneBehind |= face.min.x < pail->max.x && face.max.x > pail->min.x && face.min.y >= pail->min.y;
    }
    EXPECT_TRUE(someoneBehind) << "nobody stands behind the pail, so its hint point should have been kept";
}

// A guest who wants a room or a boat asks for its key or oars in a bubble at the queue, long before any order of hers
// shows. The lesson on them comes with that bubble, its hand on what to tap, and the shift's lesson counts as finished
// only once it has been followed.
struct WantLesson {
    const char* level;
    const char* want;
    const char* message;
    /// Where the hand's tip stands, when not on the thing itself.
    const char* point = nullptr;
    /// Whether the shift asks first whether to show how it is done.
    bool asked = false;
};
void PrintTo(const WantLesson& lesson, std::ostream* out) { *out << lesson.level; }
class WantLessons : public testing::TestWithParam<WantLesson> {};
INSTANTIATE_TEST_SUITE_P(, WantLessons,
                         testing::Values(WantLesson{"3_2", "Key", "hint_inn_key", nullptr, true},
                                         WantLesson{"3_4", "Oars", "hint_inn_oars", "OarsHint"}));

TEST_P(WantLessons, ComeAsTheGuestAsksAndFinishTheLessonOnlyOnceFollowed) {
    const WantLesson lesson = GetParam();
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel(lesson.level);
    std::optional<double> askedAt;
    M::EM()->WantShown.Subscribe(&game, [&](Customer*, Item* want, Bubble*) {
        if (!askedAt && want->GetObject()->Name() == lesson.want) askedAt = engine::Time::Now();
    });
    int lessonsFinished = 0, lessonsDeclined = 0;
    M::EM()->TutorialFinished.Subscribe(&game, [&](bool skipped) { ++(skipped ? lessonsDeclined : lessonsFinished); });
    const std::string text = M::LANG()->Item(lesson.message);
    LevelPlayer(game, Pace::Idle).PlayUntil([&] { return BubbleSaying(text); }, 120);

    ASSERT_TRUE(askedAt) << "the lesson came before any guest asked for the " << lesson.want;
    EXPECT_LT(engine::Time::Now() - *askedAt, 0.1) << "the guest waited with no word";
    EXPECT_EQ(engine::Time::Scale(), 0);
    ASSERT_EQ(Hint(), game.Find(lesson.want)) << "the lesson waits for the tap on the " << lesson.want;
    const Handle<engine::Object> tip = game.Find(lesson.point ? lesson.point : lesson.want);
    const Vec2 hand = Vec2(LessonPointer()->GetObject()->Position());
    if (lesson.point) {
        EXPECT_EQ(hand, Vec2(tip->Position()));
    } else {
        // Its tip stands over the thing, leaving it in sight beneath the hand.
        EXPECT_FLOAT_EQ(hand.x, tip->Position().x);
        EXPECT_GE(hand.y, tip->Position().y + 0.25f);
    }
    EXPECT_EQ(lessonsFinished, 0) << "the shift's lesson counted as finished before it was shown";
    // The room is dimmed around the thing, as under the lessons of the table.
    EXPECT_TRUE(M::TutorialManager()->SpotLight->IsActive());
    const Vec2 wantAt = game.ScreenPointOf(game.Find(lesson.want));
    EXPECT_TRUE(
        std::ranges::any_of(Game::LessonLights(), [&](const engine::Rect& light) { return light.Contains(wantAt); }))
        << "no light on the " << lesson.want;
    EXPECT_TRUE(engine::Contains(M::UI()->UITutorialBubbleCanvas->bubbles, BubbleSaying(text)))
        << "the hint's words lie under the dimming";
    game.Screenshot(std::string("want_") + lesson.want);

    const Handle<Stocker> stock = game.Find<Stocker>(lesson.want);
    const int before = stock->Count();
    game.Tap(*Hint());
    EXPECT_FALSE(BubbleSaying(text));
    EXPECT_FALSE(M::TutorialManager()->SpotLight->IsActive()) << "the room stays dimmed after the hint";
    game.RunUntil([&] { return stock->Count() < before; }, 15, "the tap on the lesson's object handing it out");
    EXPECT_EQ(lessonsFinished, lesson.asked ? 1 : 0);
    EXPECT_EQ(lessonsDeclined, 0);
}

}  // namespace

namespace {

// The map's welcome panel is a step of its own kind: forced off by the back key, it goes with the step.
TEST(MapWelcome, LeftByTheBackKeyTakesItsPanelAlongAndIsShownAgainNextTime) {
    MapVisit game(Edition::Premium, "1_1", {}, UseBareLevelScreens);
    game.RunUntil([] { return Shown() == "map_welcome"; }, 10, "the welcome");
    game.RunSeconds(1);
    const Handle<engine::Object> panel = Game::Find("Welcome");
    ASSERT_TRUE(panel && panel->IsActive());
    game.PressKey(engine::Key::Escape);
    game.RunUntilContent(ContentType::MainMenu);
    game.RunSeconds(1);
    EXPECT_FALSE(panel->IsActiveSelf()) << "not left to stand over the map for the next visit";
    EXPECT_FALSE(M::UI()->buttonBlocker->blockerShown);
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::Not(testing::Contains("map_welcome")));
    game.TapAndSettle("Play");
    game.RunUntil([] { return Shown() == "map_welcome"; }, 10, "the welcome again");
}

// A tap as the map comes up, in the very frame the welcome shows, was aimed at the map: the welcome stays for a tap
// once it can be read.
TEST(MapWelcome, StaysForATapGivenAsItShows) {
    MapVisit game(Edition::Premium, "1_1", {}, UseBareLevelScreens);
    game.RunUntil([] { return Shown() == "map_welcome"; }, 10, "the welcome");
    game.PressKey(engine::Key::Escape);
    game.RunUntilContent(ContentType::MainMenu);
    game.Tap("Play");
    for (int frame = 0; frame < 1200 && Shown() != "map_welcome"; ++frame) game.RunFrames(1);
    ASSERT_EQ(Shown(), "map_welcome");
    const Vec2 onTheWelcome = Game::ScreenPointOf(Game::Find("Welcome"));
    game.TapAt(onTheWelcome);
    game.RunSeconds(0.2f);
    game.TapAt(onTheWelcome);
    game.RunSeconds(0.5f);
    EXPECT_EQ(Shown(), "map_welcome") << "a tap of its first moments passed it";
    game.TapAt(onTheWelcome);
    game.RunSeconds(0.5f);
    EXPECT_EQ(Shown(), "map_cafe");
}

}  // namespace

namespace {

/// Queues taps at one point of the screen, all at once, as a player in a rush makes them: they reach the game one after
/// another, a frame for each press and each release.
void QueueTaps(const Vec2& at, int count) {
    auto& input = engine::Service<engine::Input>();
    input.Post(engine::input::PointerMove{at});
    for (int tap = 0; tap < count; ++tap) {
        input.Post(engine::input::PointerButton{true});
        input.Post(engine::input::PointerButton{false});
    }
}

// The first lost property is pointed out two seconds into its shift. A player who finds it sooner has done what that
// lesson would ask: it goes by unseen, and the lesson on the trunk, where found property goes, follows as it would
// have. None waits for a tap on what has gone, holding the shift's time, and the chain of these lessons ends with the
// trunk's, so that the player may leave or restart the shift.
TEST_P(ShippedTutorials, LostPropertyFoundBeforeItsLessonLeadsStraightToTheTrunk) {
    Game game({.edition = GetParam()});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_6");
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); }, 10, "the curtain to lift");
    ASSERT_TRUE(M::TutorialManager()->TutorialChainActive) << "the lost property's lesson is not on its way";
    const Handle<engine::Object> umbrella = game.Find("LostUmbrella");
    ASSERT_TRUE(umbrella && umbrella->IsActive());
    game.Tap(umbrella);
    ASSERT_FALSE(umbrella->IsActive()) << "the umbrella was not found";
    EXPECT_EQ(Shown(), "") << "the lesson came before the test could find the umbrella";
    bool umbrellaShown = false;
    game.RunUntil(
        [&] {
            umbrellaShown |= Shown() == "cafe_lost";
            return Shown() == "cafe_trunk";
        },
        5, "the trunk's lesson");
    EXPECT_FALSE(umbrellaShown) << "the lesson on the umbrella came after it was found";
    game.RunSeconds(0.6f);
    game.Tap(Awaited());
    game.RunSeconds(0.5f);
    EXPECT_NE(Shown(), "cafe_trunk");
    EXPECT_FALSE(M::TutorialManager()->TutorialChainActive) << "the chain of the lost property's lessons runs on";
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::IsSupersetOf({"cafe_lost", "cafe_trunk"}));
}

// A tap made on the snail just before its lesson shows, which reaches the game only after it, catches the snail: the
// lesson, which asks for just that, goes with it rather than holding the shift's time for a tap on a snail that is
// gone.
TEST_P(ShippedTutorials, ASnailCaughtByATapMadeBeforeItsLessonTakesTheLessonWithIt) {
    Game game({.edition = GetParam()});
    game.RunUntilContent(ContentType::MainMenu);
    RunUntilTheSnailIsOut(game);
    const Handle<Critter> snail = Harness::Find<Critter>("SnailShelf");
    game.RunUntil([] { return !engine::Service<engine::Input>().Mouse().held; });
    // Taps on the wall, which give Odile nothing to do, fill the lesson's wait, and the one on the snail follows them.
    QueueTaps(Vec2(engine::Screen::Size()) * Vec2(0.5f, 0.75f), 24);
    QueueTaps(game.ScreenPointOf(snail->GetObject()), 1);
    bool shownWithTheTapQueued = false;
    game.RunUntil(
        [&] {
            shownWithTheTapQueued |= Shown() == "cafe_critter" && snail->TakesTaps();
            return !engine::Service<engine::Input>().HasPendingReports();
        },
        10, "the queued taps");
    game.RunFrames(2);
    ASSERT_TRUE(shownWithTheTapQueued) << "the lesson came after the tap on the snail";
    EXPECT_TRUE(M::LM()->MainGameplay()->CritterFound()) << "the tap made before the lesson was lost";
    EXPECT_EQ(Shown(), "") << "the lesson waits for a tap on a snail that is gone";
    EXPECT_EQ(engine::Time::Scale(), 1);
}

// In a minigame, as in the room, taps made before the lesson came up that reach the game only after it go where they
// were aimed: the handcar's lever, pumped as the popup opens, is pumped on under its lesson, which stays for a tap made
// once it is in sight.
TEST_P(ShippedTutorials, TapsMadeBeforeAMinigamesLessonGoIntoTheMinigame) {
    Game game({.edition = GetParam()});
    game.RunUntilContent(ContentType::MainMenu);
    const auto pumpStarted = [](bool& flag) {
        return [&flag](Minigame* minigame) { flag = flag || minigame->GetObject()->Name() == "Pump"; };
    };
    // Where the lever stands once the popup is open, found with the lessons off.
    M::TutorialManager()->ToggleTutorials(false);
    game.StartLevel("1_5", 0, TimelineType::Intro);
    bool started = false;
    M::EM()->MinigameStarted.Subscribe(&game, pumpStarted(started));
    LevelPlayer(game).PlayUntil([&] { return started; }, 300);
    game.RunSeconds(1.5f);
    const Vec2 lever = game.ScreenPointOf(Game::Find("Pump")->FindDescendant("Lever"));
    M::EM()->MinigameStarted.UnsubscribeAll(&game);

    // The player hurries through the talk with bursts of taps, made faster than the game takes them, where the lever
    // comes: the talk ends, the handcar comes up with its lesson, and the rest of the burst, made before it, follows.
    M::TutorialManager()->ToggleTutorials(true);
    game.StartLevel("1_5", 0, TimelineType::Intro);
    bool again = false;
    M::EM()->MinigameStarted.Subscribe(&game,
                                       [&](Minigame* minigame) { again |= minigame->GetObject()->Name() == "Pump"; });
    auto& input = engine::Service<engine::Input>();
    for (int burst = 0; burst < 200 && !again; ++burst) {
        game.RunSeconds(0.3f);
        QueueTaps(lever, 4);
        for (int frame = 0; frame < 8 && !again; ++frame) game.RunFrames(1);
    }
    ASSERT_TRUE(again) << "the handcar never came";
    ASSERT_EQ(Shown(), "cafe_pump");
    ASSERT_TRUE(input.HasPendingReports()) << "the burst was over before the lesson came";
    const Handle<MinigamePUMP> pump = Harness::Find<MinigamePUMP>("Pump");
    const auto fill = [&] { return pump->fillGameObject->LocalScale().x; };
    const float fillAtTheLesson = fill();
    game.RunUntil([&] { return !input.HasPendingReports(); }, 10, "the queued taps");
    game.RunFrames(2);
    EXPECT_GT(fill(), fillAtTheLesson) << "the taps made before the lesson were lost";
    EXPECT_EQ(Shown(), "cafe_pump") << "a tap made before the lesson passed it";
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::Not(testing::Contains("cafe_pump")));

    game.RunSeconds(0.5f);
    game.TapAt(lever);
    game.RunSeconds(0.5f);
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(engine::Contains(M::PP()->GetSeenUITutorials(), std::string("cafe_pump")));
}

}  // namespace

namespace {

// The steamer's dial is explained as the first dumplings go in, and any tap passes the lesson. Every tap made on it
// reaches nothing in the room: the one made with the lesson in sight but before its words can have been read leaves it
// standing, and the one made once it has been read passes it and nothing more. The stand they land on gives Odile no
// errand, so she stays to take the dumplings out in time.
TEST_P(ShippedTutorials, TheTapThatPassesTheDialsLessonSendsOdileNowhere) {
    Game game({.edition = GetParam()});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("3_3");
    LevelPlayer player(game);
    player.PlayUntil([] { return Shown() == "inn_dial"; }, 300);
    ASSERT_EQ(Shown(), "inn_dial");
    std::vector<std::string> sent;
    M::EM()->OperativeTargetAdded.Subscribe(
        &game, [&](OperativeTarget* station, Operative*) { sent.push_back(station->GetObject()->Name()); });
    const Vec2 tea = game.ScreenPointOf(game.Find("Tea"));
    game.RunSeconds(1);  // its bubble has opened, and she taps on without reading it
    game.TapAt(tea);
    game.RunSeconds(0.1f);
    EXPECT_EQ(Shown(), "inn_dial") << "a tap passed the lesson before it could be read";
    EXPECT_THAT(sent, IsEmpty()) << "the tap on the lesson sent Odile on";
    game.RunSeconds(0.6f);  // read
    game.TapAt(tea);
    game.RunSeconds(0.5f);
    EXPECT_NE(Shown(), "inn_dial") << "the tap did not pass the lesson";
    EXPECT_THAT(sent, IsEmpty()) << "the tap that passed the lesson sent Odile on";
    game.TapAt(tea);
    game.RunSeconds(0.5f);
    EXPECT_THAT(sent, ElementsAre("Tea")) << "the next tap is the room's again";
}

}  // namespace

namespace {

// The inn's second shift asks, as it begins, whether to teach the keys. The question has the screen to itself: the
// shift's start banner, which would play on dimmed behind it, gives way to it as it does to a lesson.
TEST_P(ShippedTutorials, TheShiftsStartBannerGivesWayToTheKeysQuestion) {
    Game game({.edition = GetParam()});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("3_2");
    game.RunUntil([] { return M::UI()->bubbleCanvas->Asking(); }, 20, "the keys' question");
    IngameMenu& menu = *M::UI()->gamePlayMenu;
    const Handle<engine::Object> banner = menu.GetObject()->FindDescendant("StartBanner");
    ASSERT_TRUE(banner);
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); }, 10, "the curtain to lift");
    for (int frame = 0; frame < 180 && M::UI()->bubbleCanvas->Asking(); ++frame) {
        game.RunFrames();
        ASSERT_FALSE(banner->IsActive() && menu.StartBannerShowing()) << "the banner plays behind the question";
        if (frame == 60) game.Screenshot("keys_question");
    }
    EXPECT_TRUE(M::UI()->bubbleCanvas->Asking()) << "the question went unanswered";
}

}  // namespace
