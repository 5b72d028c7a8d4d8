#include <random>

#include "engine/render/screen.h"
#include "engine/widgets/selectable.h"

#include "core/m.h"
#include "debug/debug_manager.h"
#include "economy/shop/shop_popup.h"
#include "robustness/soak.h"
#include "support/game/player/newcomer.h"
#include "support/game/player/trial.h"
#include "support/virtual_pad.h"
#include "ui/ui_manager.h"

namespace {

/// Acts at random, a few frames apart, for so many seconds; a quit starts the game again.
class Cat {
public:
    Cat(Game& game, unsigned seed) : _game(game), _dice(seed) {}
    virtual ~Cat() = default;

    void PlayFor(float seconds) {
        for (double played = 0; played < seconds;) {
            const double start = engine::Time::RealNow();
            Act();
            _game.RunFrames(Below(20));
            played += engine::Time::RealNow() - start;
            if (engine::Runtime::IsQuitRequested()) Restart();
        }
    }

    int Below(int limit) { return static_cast<int>(_dice() % limit); }

protected:
    virtual void Act() = 0;
    virtual void Restart() { _game.Restart(); }

    Game& _game;
    std::mt19937 _dice;
};

/// Does whatever a cat on the desk would, with a liking for buttons.
class Monkey : public Cat {
public:
    using Cat::Cat;

private:
    void Act() override {
        const int roll = Below(100);
        if (roll < 40) return _game.TapAt(Anywhere());
        if (roll < 78) return TapAControl();
        if (roll < 86) return _game.Drag(Anywhere(), Anywhere(), 0.2f);
        if (roll < 91) return _game.PressKey(engine::Key::Escape);
        if (roll < 95) return _game.Type("Mo" + std::to_string(Below(1000)));
        if (roll < 97) return LoseAndRegainFocus();
        constexpr std::pair<int, int> kSizes[] = {{1024, 768}, {1280, 720}, {2560, 1080}, {1440, 900}};
        const auto [width, height] = kSizes[Below(std::size(kSizes))];
        _game.SetScreenSize(width, height);
    }

    Vec2 Anywhere() { return Vec2(Below(engine::Screen::Width()), Below(engine::Screen::Height())); }

    void TapAControl() {
        std::vector<Handle<engine::Selectable>> controls = engine::FindAllOfType<engine::Selectable>();
        std::shuffle(controls.begin(), controls.end(), _dice);
        for (const auto& control : controls) {
            if (Harness::WhyUntappable(control->GetObject()).empty())
                return _game.TapAt(Harness::ScreenPointOf(control->GetObject()));
        }
    }

    void LoseAndRegainFocus() {
        _game.Host().GetRuntime().NotifyFocus(false);
        _game.RunFrames(Below(30));
        _game.Host().GetRuntime().NotifyFocus(true);
    }
};

/// The same cat with a gamepad in its paws: every button, the stick, the cursor's bumper held, and now and then the pad
/// pulled out and plugged in again.
class PadMonkey : public Cat {
public:
    PadMonkey(Game& game, VirtualPad& pad, unsigned seed) : Cat(game, seed), _pad(pad) {}

private:
    void Act() override {
        const int roll = Below(100);
        if (!_pad.IsPlugged()) return _pad.Plug();
        if (roll < 60) return _pad.Press(static_cast<engine::PadButton>(Below(int(engine::PadButton::Count))));
        if (roll < 85) return _pad.Push(AnyWay());
        if (roll < 97) return HoldTheCursorAndWander();
        _pad.Unplug();
    }

    Vec2 AnyWay() { return engine::Normalized(Vec2(Below(201) - 100, Below(201) - 100) + Vec2(0.5f)); }

    void HoldTheCursorAndWander() {
        _pad.Hold(engine::PadButton::RightBumper, true);
        _pad.Tilt(AnyWay());
        _game.RunFrames(Below(60));
        _pad.Tilt({0, 0});
        if (Below(2)) _pad.Press(engine::PadButton::East);
        _pad.Hold(engine::PadButton::RightBumper, false);
    }

    // A new start forgets the pads plugged in before it.
    void Restart() override {
        _pad.Unplug();
        _game.Restart();
        _pad.Plug();
    }

    VirtualPad& _pad;
};

/// A bout from wherever the game is, one on the map and one in a level that is further on, each followed by a way
/// back to the map. The levels are read before the game starts, since reading them runs a game of their own.
void PlayThreeBouts(Game& game, Cat& cat, float boutSeconds, const std::vector<ShippedLevel>& levels) {
    cat.PlayFor(boutSeconds);
    fprintf(stderr, "after bout: EM %d quit %d\n", int(bool(M::EM())), int(engine::Runtime::IsQuitRequested()));
    Newcomer(game).PlayUntil(Newcomer::IsOnMap);

    const ShippedLevel* level = nullptr;
    while (!level || level->isFreeToPlayOnly || level->id.starts_with("0_"))
        level = &levels[cat.Below(engine::Count(levels))];
    SCOPED_TRACE(level->id);
    M::DM()->CompleteLevels(level->id);
    M::DM()->IncreaseCoinsByValue(5000);
    game.GoTo(ContentType::MapMenu);
    cat.PlayFor(boutSeconds);
    Newcomer(game).PlayUntil(Newcomer::IsOnMap);

    game.StartLevel(level->id, 0, cat.Below(2) ? TimelineType::Intro : TimelineType::Gameplay);
    cat.PlayFor(boutSeconds);
    Newcomer(game).PlayUntil(Newcomer::IsOnMap);
}

class RandomInput : public testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(, RandomInput, testing::Range(0, 6 * SoakFactor()), testing::PrintToStringParamName());

// Each seed plays five minutes: a new game, then the map and a level of one that is further on.
TEST_P(RandomInput, CausesNoFaultAndLeavesAWayToTheMap) {
    const std::vector<ShippedLevel> levels = ShippedLevel::All();
    Game game({.edition = GetParam() % 2 ? Edition::FreeToPlay : Edition::Premium, .askConsent = true});
    Monkey monkey(game, GetParam());
    PlayThreeBouts(game, monkey, 100, levels);
}

class RandomPadInput : public testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(, RandomPadInput, testing::Range(0, 4 * SoakFactor()), testing::PrintToStringParamName());

// Each seed plays by pad alone for three minutes: from the first start, on the map and in a level.
TEST_P(RandomPadInput, CausesNoFaultAndLeavesAWayToTheMap) {
    const std::vector<ShippedLevel> levels = ShippedLevel::All();
    Game game({.edition = GetParam() % 2 ? Edition::FreeToPlay : Edition::Premium,
               .config = R"("useController": true)",
               .askConsent = true});
    VirtualPad pad(game);
    PadMonkey monkey(game, pad, GetParam());
    PlayThreeBouts(game, monkey, 60, levels);
}

// Where random taps may leave a player that the game does not lead on: the collectibles room and its posters.
TEST(Stranded, FindsTheWayBackToTheMapFromEachRoom) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    for (const ContentType room : {ContentType::Collectibles, ContentType::StoryAchievements}) {
        SCOPED_TRACE(engine::EnumName(room));
        game.GoTo(room);
        ASSERT_EQ(M::MM()->GetContentType(), room);
        Newcomer(game).PlayUntil(Newcomer::IsOnMap);
    }
}

// The lives counter opens the shop's page for a life over anything, a shift too: its own close button leads on.
TEST(Stranded, FindsTheWayOutOfTheLifePageOverAShift) {
    Game game({.edition = Edition::FreeToPlay});
    game.StartLevel("1_3");
    M::UI()->shopPopup->OpenLifesShop();
    game.RunSeconds(1);
    ASSERT_TRUE(M::UI()->shopPopup->isOpen);
    Newcomer(game).PlayUntil(Newcomer::IsOnMap);
}

}  // namespace
