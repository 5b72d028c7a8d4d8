// Who wait to pay stand where the player still sees the till, the worker who takes the money there and the cashier,
// and each of them with what it pays: in the dining car, the café, the tailor's and the inn, on every shape of screen,
// in both editions.

#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"

#include "data/tables/chance_sheet.h"
#include "level/flow/events/stage.h"
#include "level/flow/level_manager.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/presentation/labels/score_label_canvas.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/follower.h"
#include "level/world/operatives/operative.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/checkout_register.h"
#include "level/world/surroundings.h"
#include "support/game/crowding.h"
#include "support/game/game.h"
#include "support/game/play_area.h"
#include "support/game/sheet_text.h"
#include "ui/camera/drawn_rect.h"
#include "ui/ui_manager.h"

namespace {

using engine::Rect;

/// 24:10, 16:9, 16:10 and 4:3.
constexpr std::pair<int, int> kShapes[] = {{2880, 1200}, {1920, 1080}, {1280, 800}, {1024, 768}};

/// The most of the smaller of two coin bubbles that the other may cover.
constexpr float kBubblesShare = 0.15f;

float AreaOf(const Rect& rect) { return std::max(0.f, rect.Width()) * std::max(0.f, rect.Height()); }

bool Meet(const Rect& a, const Rect& b) { return AreaOf(a.Intersection(b)) > 0; }

std::string Corners(const Rect& rect) {
    return fmt::format("{:.0f},{:.0f}-{:.0f},{:.0f}", rect.min.x, rect.min.y, rect.max.x, rect.max.y);
}

/// Where a figure's face and hat are drawn on the screen.
std::optional<Rect> DrawnFaceAndHat(const engine::Component& figure) {
    const std::optional<Rect> face = FaceAndHatInTheWorld(figure);
    if (!face) return std::nullopt;
    const Vec2 a = DrawnPoint(*figure.GetObject(), {face->min, 0});
    const Vec2 b = DrawnPoint(*figure.GetObject(), {face->max, 0});
    return Rect{glm::min(a, b), glm::max(a, b)};
}

/// The places of the till's line: its own spots, then those who wait for them, front first.
std::vector<Handle<QueueTarget>> LineOf(const CheckoutRegister& till) {
    std::vector<Handle<QueueTarget>> line;
    for (const auto& spot : till.GetComponent<OrderTarget>()->queueTargets) line.push_back(spot);
    for (size_t i = 0; i < line.size(); ++i) {
        for (const auto& behind : line[i]->queueTargets) {
            if (behind && !engine::Contains(line, behind)) line.push_back(behind);
        }
    }
    return line;
}

/// Every kind of guest that the shift can send in.
std::vector<std::string> Looks() {
    const auto& sheet = M::MM()->CustomerSheet();
    std::set<std::string> looks;
    for (const auto& [group, chances] : sheet->macros) {
        for (const std::string& kind : sheet->GetAll(group)) {
            if (M::LM()->GetActorTemplate(kind)) looks.insert(kind);
        }
    }
    return {looks.begin(), looks.end()};
}

/// Says no when the shift opens with the question whether to show the player round.
void DeclineTheTour(Game& game) {
    Handle<engine::Object> no;
    const double asked = engine::Time::Now() + 5;
    game.RunUntil(
        [&] {
            for (const Handle<Bubble>& bubble : M::UI()->bubbleCanvas->bubbles) {
                if (bubble && bubble->IsActive() && bubble->GetBubbleType() == BubbleType::TutorialQuestion)
                    no = bubble->GetObject()->FindDescendant("No");
            }
            return no || engine::Time::Now() > asked;
        },
        10, "the question or the work to come");
    if (!no) return;
    game.RunSeconds(1.5f);  // a question takes no tap before it has stood a moment
    game.Tap(no.Get());
    game.RunSeconds(0.5f);
}

/// Sends away whoever the shift has brought in meanwhile, with what they say, so that nothing moves the coins.
void EmptyTheRoom() {
    for (const Handle<Customer>& guest : engine::FindAllOfType<Customer>()) engine::Destroy(guest->GetObject());
    for (const Handle<Follower>& guest : engine::FindAllOfType<Follower>()) engine::Destroy(guest->GetObject());
    M::UI()->bubbleCanvas->HideAllBubbles();
}

struct Room {
    std::string level, name;
    Edition edition;
};
void PrintTo(const Room& room, std::ostream* out) { *out << room.name << "_" << engine::EnumName(room.edition); }

class TillLine : public testing::TestWithParam<Room> {};
INSTANTIATE_TEST_SUITE_P(
    , TillLine,
    testing::Values(Room{"9_1", "DiningCar", Edition::Premium}, Room{"9_1", "DiningCar", Edition::FreeToPlay},
                    Room{"1_2", "Cafe", Edition::Premium}, Room{"1_2", "Cafe", Edition::FreeToPlay},
                    Room{"2_8", "Tailor", Edition::Premium}, Room{"2_8", "Tailor", Edition::FreeToPlay},
                    Room{"3_8", "Inn", Edition::Premium}, Room{"3_8", "Inn", Edition::FreeToPlay}),
    testing::PrintToStringParamName());

// Every kind of guest takes its turn on every place of the line, beside the others, while Odile stands at the till to
// take the money: no guest stands over the till, her face or the cashier's, none hides another's face, every one
// stands whole in the room in play, and the coins that those on the till's own spots show stand apart.
TEST_P(TillLine, LeavesTheTillAndWhoWorkItInSightAndShowsEachWhoWaitsAndWhatItPays) {
    Game game({.edition = GetParam().edition, .beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }});
    game.StartLevel(GetParam().level);
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
    DeclineTheTour(game);
    const Handle<CheckoutRegister> till = M::LM()->CheckoutRegister();
    const Handle<Operative> odile = M::LM()->GetMainOperative();
    ASSERT_TRUE(till && odile);
    Stage::PutOnNode(*odile, till->node);
    odile->Actor->PlayFacing(till->workDirection, "idle");
    const Handle<Actor> cashier = till->GetComponent<Actor>();
    const std::vector<Handle<QueueTarget>> line = LineOf(*till);
    const std::vector<std::string> looks = Looks();
    ASSERT_GE(line.size(), 2u);
    ASSERT_GE(looks.size(), 2u);
    const auto coin = M::UI()->paymentSprites().back();

    for (const auto& [width, height] : kShapes) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        engine::Screen::SetResolution(width, height, false);
        engine::Screen::SetFullScreen(true);
        game.RunSeconds(1.2f);
        const Rect play = PlayArea();
        const Rect tillDrawn = *DrawnRect(*till->GetObject());
        std::vector<std::pair<std::string, Rect>> kept = {{"the till", tillDrawn}};
        if (const auto face = DrawnFaceAndHat(*odile)) kept.emplace_back("Odile's face", *face);
        if (cashier) {
            kept.emplace_back("the cashier's face", *DrawnFaceAndHat(*cashier));
            // Odile stands at the till beside the cashier, not before him.
            EXPECT_LT(crowding::CoveredShare(*DrawnRect(*odile->GetObject()), kept.back().second), 0.1f)
                << "Odile stands over the cashier's face";
        }

        EmptyTheRoom();
        game.RunFrames();
        // Each coin as it stands when nobody else shows one, which is where it points at its guest.
        std::vector<std::pair<std::string, Rect>> coins;
        for (const Handle<QueueTarget>& spot : line) {
            const Handle<BubbleSpeaker> pays = spot->GetComponent<BubbleSpeaker>();
            if (!pays || !spot.As<OrderTarget>()) continue;
            const Handle<Bubble> shown =
                world::ShowBubble(pays, {coin}, {.type = BubbleType::Hearts, .isCheckout = true});
            game.RunSeconds(1);
            coins.emplace_back(spot->Name(), shown->BackgroundsRT()->ScreenBounds());
            shown->Remove();
        }
        for (size_t i = 0; i < coins.size(); ++i) {
            for (size_t j = i + 1; j < coins.size(); ++j) {
                const Rect& a = coins[i].second;
                const Rect& b = coins[j].second;
                EXPECT_LE(AreaOf(a.Intersection(b)), kBubblesShare * std::min(AreaOf(a), AreaOf(b)))
                    << "the coins at " << coins[i].first << " " << Corners(a) << " and " << coins[j].first << " "
                    << Corners(b);
            }
        }

        for (size_t turn = 0; turn < looks.size(); ++turn) {
            std::vector<Handle<engine::Object>> guests;
            for (size_t i = 0; i < line.size(); ++i) {
                const std::string& look = looks[(i + turn) % looks.size()];
                const Handle<engine::Object> guest = Stage::CreateActor(look);
                ASSERT_TRUE(guest) << look;
                guest->GetComponent<Actor>()->Init("", look);
                Stage::PutOnNode(*Stage::EnsureWalker(guest), line[i]->node);
                guest->GetComponent<Actor>()->PlayFacing(line[i]->workDirection, "idle");
                guests.push_back(guest);
            }
            game.RunFrames(2);
            if (turn == 0)
                game.Screenshot(fmt::format("till_line_{}_{}_{}x{}", GetParam().name,
                                            engine::EnumName(GetParam().edition), width, height));

            std::vector<Rect> figures;
            std::vector<std::string> names;
            for (size_t i = 0; i < guests.size(); ++i) {
                const Rect figure = *DrawnRect(*guests[i]);
                const std::string who = fmt::format("{} at {}", guests[i]->Name(), line[i]->Name());
                figures.push_back(figure);
                names.push_back(who);
                EXPECT_TRUE(play.Contains(figure.min) && play.Contains(figure.max))
                    << who << " " << Corners(figure) << " stands out of the room in play " << Corners(play);
                for (const auto& [what, box] : kept) {
                    EXPECT_FALSE(Meet(crowding::Body(figure), box))
                        << who << " " << Corners(figure) << " stands over " << what << " " << Corners(box);
                }
            }
            EXPECT_THAT(crowding::HiddenFaces(figures, names), testing::IsEmpty());
            for (const Handle<engine::Object>& guest : guests) engine::Destroy(guest.Get());
            game.RunFrames();
        }
    }
}

}  // namespace
