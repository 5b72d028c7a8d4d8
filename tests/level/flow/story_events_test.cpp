#include "engine/platform/key_value_store.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/hud/objectives_ui.h"
#include "level/world/actors/actor_state_manager.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/customers/order_manager.h"
#include "level/world/items/item.h"
#include "level/world/operatives/operative.h"
#include "level/world/spots/order_target.h"
#include "profile/player_profile.h"
#include "scripted_level.h"
#include "tutorials/hints/hint_manager.h"
#include "tutorials/hints/hint_pointer.h"
#include "ui/audio/audio_manager.h"
#include "ui/camera/camera_manager.h"
#include "ui/input/input_manager.h"
#include "ui/popups/message_popups.h"
#include "ui/popups/timeline_reward_popup.h"
#include "ui/ui_manager.h"

namespace {

using StoryEventsTest = ScriptedLevel;

TEST_F(StoryEventsTest, EachAwardWaitsForItsOwnPopupToClose) {
    Start({.intro = {"AWARD", "AWARD|1", "STOCKER", kLongWait}});
    game->RunSeconds(3);
    EXPECT_EQ(startedRows, std::vector{0});
    game->Tap(M::UI()->timelineRewardPopup.object->FindDescendant("Collect"));
    game->RunSeconds(3);
    EXPECT_EQ(startedRows, (std::vector{0, 1}));
    game->PressKey(engine::Key::Escape);
    game->RunSeconds(1);
    EXPECT_EQ(startedRows, (std::vector{0, 1, 2}));
}

TEST_F(StoryEventsTest, AVideoGivesTheSceneAndTheMusicBackHoweverItEnds) {
    const std::function<void()> endings[] = {[this] { game->RunUntil([this] { return startedRows.size() > 1; }); },
                                             [] { M::LM()->SkipCurrentTimeline(); }, [] { M::LM()->Clear(); }};
    for (const auto& end : endings) {
        Start({.intro = {"VIDEO|6|||flash", "STOCKER", "BREAK", kLongWait}});
        const Handle<engine::Camera> camera = M::CM()->gameplayCamera;
        const uint32_t layers = camera->cullingMask;
        M::AM()->SetMusicVolume(0.7f);
        game->RunUntil([this] { return !startedRows.empty(); });
        EXPECT_FALSE(camera->SeesLayer(0));
        EXPECT_EQ(M::AM()->GetFadeoutMusicVolume(), 0);
        EXPECT_EQ(engine::Store().GetFloat(C::MUSIC_VOLUME_KEY), 0.7f);

        end();
        EXPECT_EQ(camera->cullingMask, layers);
        EXPECT_EQ(M::AM()->GetFadeoutMusicVolume(), 0.7f);
    }
}

TEST_F(StoryEventsTest, AHintStopsTimeUntilItsObjectIsTapped) {
    Start({.gameplay = {"SPAWN||Odile|Lookout", "INIT_PC||Odile", "TUTORIAL_HINT|1|Odile|Table3(rot=90)||Here",
                        "TUTORIAL_HINT||Odile||orderTargetDirty(obj=Table1)|Dirty", "STOCKER", kLongWait}});
    game->RunSeconds(2);
    EXPECT_EQ(engine::Time::Scale(), 0);
    game->Tap("Table1");
    EXPECT_EQ(startedRows.back(), 2);
    game->Tap("Table3");
    game->RunSeconds(1);
    EXPECT_EQ(startedRows.back(), 4) << "the hint on a dirty table waits without holding the script";

    Find<OrderTarget>("Table3")->SetDirty(true);
    game->RunFrames(2);
    EXPECT_EQ(engine::Time::Scale(), 1);
    Find<OrderTarget>("Table1")->SetDirty(true);
    game->RunSeconds(1);
    EXPECT_EQ(engine::Time::Scale(), 0);
    // About the table that got dirty, which it points at, said by the script's speaker rather than from the middle of
    // the room.
    const Handle<BubbleSpeaker> speaker = Find<BubbleSpeaker>("Odile");
    ASSERT_TRUE(speaker->bubble && speaker->bubble->IsActive());
    EXPECT_EQ(speaker->bubble->TextT()->GetText(), "Dirty");
    // Of the level's kind, or the menus' arrow for a table that is laid out as part of the interface.
    Handle<engine::Object> pointer = engine::FindByName(M::HM()->pointerTemplate->Name() + "(Clone)");
    if (!pointer) pointer = engine::FindByName(M::HM()->arrowTemplate->Name() + "(Clone)");
    ASSERT_TRUE(pointer);
    // It stands where a hint's would. Over the table's top the hand would lie on the oven that stands behind it, and
    // read as a tap on the oven: it points at the table's mess across from beside it, level with it and just clear
    // of it.
    const auto drawn = [](const char* name) {
        std::optional<engine::Rect> all;
        for (const auto& picture : Harness::Find(name)->GetComponentsInChildren<engine::Renderer>()) {
            if (!picture->IsActiveAndEnabled()) continue;
            const engine::Rect bounds = picture->Bounds();
            all = all ? engine::Rect{glm::min(all->min, bounds.min), glm::max(all->max, bounds.max)} : bounds;
        }
        return all.value_or(engine::Rect{});
    };
    const engine::Rect table = Find<OrderTarget>("Table1")->dirtySpriteRenderer->Bounds();
    const Vec2 tip = Vec2(pointer->Position());
    EXPECT_NEAR(tip.y, table.Center().y, 1e-3f) << "it does not point level with the table's middle";
    const float fromTable = std::min(std::abs(tip.x - table.min.x), std::abs(tip.x - table.max.x));
    EXPECT_NEAR(fromTable, 0.25f, 1e-3f) << "tip at " << tip.x << ", table from " << table.min.x << " to "
                                         << table.max.x;
    const float turn = std::remainder(pointer->Rotation(), 360.f);
    EXPECT_NEAR(turn, tip.x < table.min.x ? 90 : -90, 1e-3f) << "it does not point across at the table";
    const engine::Rect oven = drawn("Oven");
    const engine::Rect overTop = HintPointer::HandBounds({{table.Center().x, table.max.y, 0}});
    const Vec2 ovenBehind = overTop.Intersection(oven).Size();
    EXPECT_TRUE(ovenBehind.x > 0 && ovenBehind.y > 0) << "the oven no longer stands behind the table";
    const Vec2 onOven =
        glm::max(HintPointer::HandBounds({pointer->Position(), turn}).Intersection(oven).Size(), Vec2(0));
    EXPECT_EQ(onOven.x * onOven.y, 0) << "the hand lies on the oven";
    game->TapAt({640, 100});
    game->RunSeconds(1);
    EXPECT_EQ(engine::Time::Scale(), 0) << "it says to tap the table, and waits for that tap";
    game->Tap("Table1");
    game->RunSeconds(1);
    EXPECT_EQ(engine::Time::Scale(), 1);
    Find<OrderTarget>("Table1")->SetDirty(true);
    game->RunSeconds(1);
    EXPECT_EQ(engine::Time::Scale(), 1) << "once is enough";
}

// A hint on a thing of the room stands where the thing's hint point puts the hints' hand, here on the table's foot
// rather than over its top, turned as the point turns it, unless the script turns the hand itself.
TEST_F(StoryEventsTest, AHintOnAThingStandsAndTurnsAsItsHintPointSays) {
    for (const auto& [place, turn] : {std::pair{"Table1", -90.f}, std::pair{"Table1(rot=45)", 45.f}}) {
        SCOPED_TRACE(place);
        Start({.gameplay = {"SPAWN||Odile|Lookout", "INIT_PC||Odile",
                            fmt::format("TUTORIAL_HINT|1|Odile|{}||Here", place), "STOCKER", kLongWait},
               .overrides = R"("#Table1": {"components": {"HintPoint": {"target": "#Table1", "turn": -90}}})"});
        game->RunSeconds(2);
        ASSERT_EQ(engine::Time::Scale(), 0);
        const Handle<engine::Object> pointer = engine::FindByName(M::HM()->pointerTemplate->Name() + "(Clone)");
        ASSERT_TRUE(pointer && pointer->IsActive());
        EXPECT_EQ(Vec2(pointer->Position()), Vec2(game->Find("Table1")->Position()));
        EXPECT_NEAR(std::remainder(pointer->Rotation() - turn, 360.f), 0, 1e-3) << pointer->Rotation();
        game->Tap("Table1");
        game->RunSeconds(1);
        EXPECT_EQ(engine::Time::Scale(), 1);
    }
}

TEST_F(StoryEventsTest, InstantRowsDressTheScreenWithoutHoldingTheScript) {
    Start(
        {.intro = {"TEXT|||||Meanwhile", "OBJECTIVE||||(pgf=3)|Find it", "CREDITS_LINE|||||The End",
                   "STATE||guests||hat", "THEME", "SOUND||||rain(amb)", "ACHIEVEMENT||||Unknown", "FADEOUT", kLongWait},
         .objects = R"({"name": "Roll", "tag": "CreditsParent", "rect": {}})"});
    game->RunSeconds(1);
    EXPECT_EQ(Running()->CurrentBlockIndex(), 8);
    EXPECT_TRUE(M::UI()->storyTextPopup->isOpen);
    EXPECT_EQ(M::UI()->gamePlayMenu->ingameBriefing->body->GetText(), "Find it");
    EXPECT_EQ(Harness::Find("Roll")->GetComponentInChildren<engine::Text>()->GetText(), "The End");
    EXPECT_EQ(M::ActorStateManager()->GetActorsAnimationAttachment("Otter"), "hat");
}

// A hint that waits for its moment in the shift does not come over another lesson: when its moment comes while
// another hint stands, it waits for that to go, and then comes, about what it was waiting for. When what it was about
// has passed meanwhile, as a full tray emptied, it does not come, is not taught, and waits for the next such moment.
TEST_F(StoryEventsTest, AHintWhoseMomentComesWhileAnotherStandsWaitsForItToGo) {
    const auto otter = [] {
        for (const Handle<Customer>& guest : M::OM()->customers) {
            if (guest && guest->IsOrdering() && guest->Bubble() && guest->Bubble()->IsActive()) return guest;
        }
        return Handle<Customer>();
    };
    const auto fillTheTray = [] {
        const Handle<Operative> odile = M::LM()->GetMainOperative();
        while (odile->InventoryCount() < odile->InventorySize()) odile->AddInventoryItem(Find<Item>("Tea").Get());
        M::EM()->OnInventoryFull();
    };
    struct Moment {
        const char* trigger;
        std::function<void()> come;
        /// Takes away what the hint was to speak of while the other stands.
        std::function<void()> pass = {};
    };
    const Moment moments[] = {
        {"inventoryFull", fillTheTray},
        {"inventoryFull", fillTheTray,
         [] {
             const Handle<Operative> odile = M::LM()->GetMainOperative();
             odile->RemoveInventoryItem(Find<Item>("Tea").Get());
         }},
        {"orderTargetDirty(obj=Table3)", [] { Find<OrderTarget>("Table3")->SetDirty(true); }},
        {"orderShown", [] {}},  // the guest's order showed while the other hint stood
        {"wantShown",
         [&] {
             const Handle<Customer> guest = otter();
             M::EM()->OnWantShown(guest.Get(), guest->order->itemsLeft.front().Get(), guest->Bubble().Get());
         }},
    };
    for (const auto& [trigger, come, pass] : moments) {
        SCOPED_TRACE(fmt::format("{}{}", trigger, pass ? ", passed meanwhile" : ""));
        Start({.gameplay = {"SPAWN||Odile|Lookout", "INIT_PC||Odile", "INVENTORY||Odile||2",
                            fmt::format("TUTORIAL_HINT||Odile||{}|Meanwhile", trigger), "ORDER||Otter|Table1|Tea",
                            kLongWait}});
        game->RunFrames(2);
        const Handle<TimelineEvent> other = engine::Object::Create("OtherHint")->AddComponent<TimelineEventDummy>();
        M::IN()->SetTutorialBlocker(other.Get(), nullptr);
        game->RunUntil([&] { return bool(otter()); }, 30, "the guest's order");
        come();
        game->RunSeconds(1);
        const Handle<BubbleSpeaker> speaker = Find<BubbleSpeaker>("Odile");
        const auto saying = [&] {
            return speaker->bubble && speaker->bubble->IsActive() && speaker->bubble->TextT()->GetText() == "Meanwhile";
        };
        EXPECT_FALSE(saying()) << "the hint came over the other";
        EXPECT_EQ(engine::Time::Scale(), 1);
        if (pass) pass();

        M::IN()->SetTutorialBlocker(static_cast<TimelineEvent*>(nullptr), nullptr);
        game->RunSeconds(1);
        if (!pass) {
            EXPECT_TRUE(saying()) << "the hint did not come once the other had gone";
            EXPECT_EQ(engine::Time::Scale(), 0);
            continue;
        }
        EXPECT_FALSE(saying()) << "the hint spoke of what had passed";
        EXPECT_EQ(engine::Time::Scale(), 1);
        EXPECT_FALSE(
            engine::Contains(M::PP()->GetSeenUITutorials(), std::string(PlayerProfile::kMetHintPrefix) + "Meanwhile"))
            << "a hint that never showed counts as taught";
        come();
        game->RunSeconds(1);
        EXPECT_TRUE(saying()) << "the hint did not come at the next such moment";
    }
}

// Once shown and passed, a hint that waits for its moment is kept under its words alone, so that no shift that carries
// it says it again; an entry of an older save, kept under the shift that taught it, counts as well, and one kept for
// other words does not.
TEST_F(StoryEventsTest, AHintTaughtInAnyShiftIsKeptUnderItsWordsAlone) {
    const std::pair<const char*, bool> saves[] = {{"", true},
                                                  {"met_hint:Meanwhile", false},
                                                  {"met_hint:3_2:Meanwhile", false},
                                                  {"met_hint:3_2:NotMeanwhile", true}};
    for (const auto& [met, comes] : saves) {
        SCOPED_TRACE(met);
        Start({.gameplay = {"SPAWN||Odile|Lookout", "INIT_PC||Odile", "INVENTORY||Odile||2",
                            "TUTORIAL_HINT||Odile||inventoryFull|Meanwhile", "ORDER||Otter|Table1|Tea", kLongWait}});
        std::vector<std::string>& seen = M::PP()->GetSeenUITutorials();
        seen.clear();
        if (*met) seen.emplace_back(met);
        game->RunUntil([this] { return startedRows.size() > 3; }, 10, "the hint");
        const Handle<Operative> odile = M::LM()->GetMainOperative();
        while (odile->InventoryCount() < odile->InventorySize()) odile->AddInventoryItem(Find<Item>("Tea").Get());
        M::EM()->OnInventoryFull();
        game->RunSeconds(1);
        const Handle<BubbleSpeaker> speaker = Find<BubbleSpeaker>("Odile");
        const bool said =
            speaker->bubble && speaker->bubble->IsActive() && speaker->bubble->TextT()->GetText() == "Meanwhile";
        EXPECT_EQ(said, comes);
        if (!said) continue;
        game->RunSeconds(0.6f);  // its words stand a second and a half before a tap passes them
        game->TapAt({640, 100});
        game->RunSeconds(0.5f);
        EXPECT_EQ(engine::Time::Scale(), 1) << "the hint was not passed";
        EXPECT_EQ(seen.back(), "met_hint:Meanwhile");
    }
}

}  // namespace
