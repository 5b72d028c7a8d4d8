#include <array>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/extensions.h"
#include "core/main_manager.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "economy/boosters/booster_object.h"
#include "economy/rewards/reward_popup.h"
#include "economy/shop/shop_popup.h"
#include "frontend/briefing/briefing_popup.h"
#include "frontend/level_bar/navbar_popup.h"
#include "frontend/map/location_marker.h"
#include "frontend/settings/settings_popup.h"
#include "goals/achievements/achievement.h"
#include "goals/achievements/achievements_config.h"
#include "level/flow/level_manager.h"
#include "level/flow/level_types.h"
#include "level/flow/minigame/minigame.h"
#include "level/flow/minigame/minigame_popup.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/bubbles/bubble_component_hearts.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/labels/score_label_canvas.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/follower.h"
#include "level/world/customers/order_manager.h"
#include "level/world/mechanics/item_maker.h"
#include "level/world/operatives/operative.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/operative_target.h"
#include "profile/player_profile.h"
#include "support/game/bare_screens.h"
#include "support/game/briefing_host.h"
#include "support/game/bubble_saying.h"
#include "support/game/game.h"
#include "support/game/map_visit.h"
#include "support/game/player/level_player.h"
#include "support/game/player/newcomer.h"
#include "support/game/wrapped_words.h"
#include "tutorials/hints/hint_manager.h"
#include "tutorials/hints/hint_pointer.h"
#include "tutorials/sequences/ui_tutorial_sequence.h"
#include "tutorials/spotlight_overlay.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/tutorials_sheet.h"
#include "ui/input/input_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/localisation/language_config.h"
#include "ui/localisation/language_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/message_popups.h"
#include "ui/ui_manager.h"

namespace {

using testing::IsEmpty;

/// A lesson of a level, known by its text: a step of the tutorials table or a hint of the level's script.
// What the coin search must leave in sight: the clock and the counter beside it, and every coin to be found.
const std::vector<const char*> kCoinSearchInSight = {
    "TimeBar",      "Counter",      "Search/Coin1", "Search/Coin2", "Search/Coin3",  "Search/Coin4",  "Search/Coin5",
    "Search/Coin6", "Search/Coin7", "Search/Coin8", "Search/Coin9", "Search/Coin10", "Search/Coin11", "Search/Coin12"};

struct Sight {
    const char* level;
    const char* message;
    TimelineType from = TimelineType::Gameplay;
    /// Met in this edition only.
    std::optional<Edition> only;
    /// The idle player leaves the snail for the lesson to find.
    Pace pace = Pace::Slow;
    /// What else the bubble leaves in sight: what the next step teaches, or what the lesson speaks of.
    std::vector<const char*> clear = {};
    /// The light stands whole on the screen: the thing lit stands by the screen's edge.
    bool lightWhole = false;
    /// What the lights hold whole, each in one of them.
    std::vector<const char*> lit = {};
    /// Who says it, from under the bubble's tail, as the other lessons of the shift are said.
    const char* speaker = nullptr;
    /// The bubble leaves the wishes of the guests in the room in sight, and their hearts.
    bool ordersClear = false;
    /// The guests waiting at the places that the lesson lights, whom it is about, stand in its light.
    bool waitingGuestsLit = false;
    /// No guest stands over what the lesson teaches: waiting beside it, each leaves it whole in sight.
    bool guestsClear = false;
    /// Said over a minigame from a point of its own: the bubble stands inside the frame's rim, none of it over the
    /// frame's border or the room around it.
    bool inTheFrame = false;
    /// Said from beside the guest whose wish it lights, the bubble's tail reaching out to her.
    bool tailToTheGuest = false;
};
void PrintTo(const Sight& sight, std::ostream* out) { *out << sight.message; }

float Area(const engine::Rect& rect) {
    const Vec2 size = glm::max(rect.Size(), Vec2(0));
    return size.x * size.y;
}

std::string Text(const engine::Rect& rect) {
    return fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f})", rect.min.x, rect.min.y, rect.max.x, rect.max.y);
}

/// The bubble hangs from the speaker by its tail, rather than floating over the floor.
void ExpectSaidBy(const Bubble& bubble, const char* speaker) {
    const Handle<BubbleSpeaker> character = bubble.GetCharacter();
    ASSERT_TRUE(character) << "nobody says it";
    EXPECT_EQ(character->GetObject()->Name(), speaker);
    const Handle<engine::RectTransform> tail = bubble.TipRT();
    EXPECT_TRUE(tail && tail->GetObject()->IsActive()) << "the bubble has no tail";
}

/// How far apart two rectangles stand on the screen: 0 where they touch or overlap.
float Gap(const engine::Rect& a, const engine::Rect& b) {
    return glm::length(glm::max(glm::max(a.min - b.max, b.min - a.max), Vec2(0)));
}

/// The hint hand points at what it is drawn beside: within a finger's breadth of it.
void ExpectHandBeside(const engine::Rect& hand, const engine::Rect& drawn, const std::string& what) {
    EXPECT_LT(Gap(hand, drawn), 24) << "the hand " << Text(hand) << " stands off " << what << " " << Text(drawn);
}

/// The bubble's tail reaches out towards what the lesson names, within `reach` pixels of it.
void ExpectTailAt(const Bubble& bubble, const engine::Rect& named, float reach) {
    const Handle<engine::RectTransform> tail = bubble.TipRT();
    ASSERT_TRUE(tail && tail->GetObject()->IsActive()) << "the bubble has no tail";
    const engine::Rect tip = tail->ScreenBounds();
    EXPECT_LT(Gap(tip, named), reach) << "the tail " << Text(tip) << " stops away from " << Text(named);
    const Vec2 fromBody = tip.Center() - bubble.BackgroundsRT()->ScreenBounds().Center();
    EXPECT_GT(glm::dot(fromBody, named.Center() - tip.Center()), 0) << "the tail turns away from " << Text(named);
}

/// Where a rectangle of the world is drawn, through the camera that shows its layer: the main one, or that of a
/// minigame's frame.
std::optional<engine::Rect> ScreenRectOfWorld(const engine::Rect& world, int layer) {
    std::vector<engine::Camera*> cameras = engine::Service<engine::RenderSystem>().Cameras();
    if (const Handle<engine::Camera> main = engine::Camera::Main()) cameras.insert(cameras.begin(), main.Get());
    for (const engine::Camera* camera : cameras) {
        if (!camera->SeesLayer(layer)) continue;
        engine::Rect shown{{}, engine::Screen::Size()};
        if (camera->targetTexture) {
            const auto images = engine::FindAllOfType<engine::RawImage>();
            const auto image =
                std::ranges::find_if(images, [&](const auto& i) { return i->texture == camera->targetTexture; });
            if (image == images.end()) continue;
            shown = (*image)->GetRectTransform()->ScreenBounds();
        }
        const Vec2 a = shown.min + shown.Size() * Vec2(camera->WorldToViewportPoint({world.min, 0}));
        const Vec2 b = shown.min + shown.Size() * Vec2(camera->WorldToViewportPoint({world.max, 0}));
        return engine::Rect{glm::min(a, b), glm::max(a, b)};
    }
    return std::nullopt;
}

/// Where the renderers of a thing of the world draw it, in the world.
std::optional<engine::Rect> WorldRectOfDrawn(engine::Object& object) {
    std::optional<engine::Rect> drawn;
    for (const Handle<engine::Renderer>& renderer : object.GetComponentsInChildren<engine::Renderer>()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        const engine::Rect bounds = renderer->Bounds();
        drawn = drawn ? engine::Rect{glm::min(drawn->min, bounds.min), glm::max(drawn->max, bounds.max)} : bounds;
    }
    return drawn;
}

/// Where the renderers of a thing of the world draw it, in screen pixels, even when it stands on a canvas.
std::optional<engine::Rect> ScreenRectOfDrawn(engine::Object& object) {
    const std::optional<engine::Rect> drawn = WorldRectOfDrawn(object);
    return drawn ? ScreenRectOfWorld(*drawn, object.Layer()) : std::nullopt;
}

/// Where the thing taught is drawn, in screen pixels.
engine::Rect ScreenRectOf(engine::Object& object) {
    if (const auto rect = engine::RectTransform::Of(&object); rect && engine::Canvas::RootOf(&object)) {
        return rect->ScreenBounds();
    }
    if (const auto screen = ScreenRectOfDrawn(object)) return *screen;
    return engine::Rect::FromCenter(Harness::ScreenPointOf(&object), Vec2(48));
}

/// Where a sliced frame is open within its rim, in screen pixels.
engine::Rect WithinTheRim(engine::Object& frame) {
    const engine::Image& image = *frame.GetComponent<engine::Image>();
    const engine::RectTransform& rect = *image.GetRectTransform();
    const engine::Rect shown = rect.ScreenBounds();
    const Vec2 perUnit = shown.Size() / rect.GetRect().Size();
    const engine::Border& rim = image.ShownSprite()->PixelBorder();
    return {shown.min + Vec2(rim.left, rim.bottom) * image.borderScale * perUnit,
            shown.max - Vec2(rim.right, rim.top) * image.borderScale * perUnit};
}

/// What the lesson on show teaches: the first object that the step lights, else the one that the hint waits for.
Handle<engine::Object> Taught() {
    const auto step = M::TutorialManager()->CurrentTutorial();
    if (step && step->PreparedForActivation()) {
        for (const Handle<engine::Object>& object : step->ObjectsToSelect()) {
            if (object) return object;
        }
        return nullptr;
    }
    Handle<TimelineEvent> hint;
    Handle<engine::Object> awaited;
    M::IN()->GetTutorialBlocker(hint, awaited);
    return awaited;
}

/// The light of the step on show, if it has one.
std::optional<engine::Rect> Light() {
    const auto& spots = M::TutorialManager()->GetAvailableSpotLights();
    if (spots.empty() || !spots.front()->IsActive()) return std::nullopt;
    return engine::RectTransform::Of(spots.front())->ScreenBounds();
}
/// Below the first name, a path reaches what has yet to show, such as the spots where a coin may lie.
Handle<engine::Object> FindShown(const std::string& name) {
    const size_t slash = name.find('/');
    if (slash == std::string::npos) return Game::Find(name);
    const Handle<engine::Object> first = Game::Find(name.substr(0, slash));
    return first ? first->Find(name.substr(slash + 1)) : nullptr;
}
std::optional<Vec2> Lit() {
    if (const std::optional<engine::Rect> light = Light()) return light->Center();
    return std::nullopt;
}

/// Whatever its depth, a guest whose figure overlaps the thing taught crowds it: the figure of each guest and
/// companion in the room covers under a twentieth of it.
void ExpectNoGuestOver(engine::Object& taught) {
    const std::optional<engine::Rect> what = WorldRectOfDrawn(taught);
    ASSERT_TRUE(what) << taught.Path() << " draws nothing";
    std::vector<Handle<PathWalker>> guests;
    for (const auto& customer : engine::FindAllOfType<Customer>()) guests.emplace_back(customer.Get());
    for (const auto& follower : engine::FindAllOfType<Follower>()) guests.emplace_back(follower.Get());
    int seen = 0;
    for (const Handle<PathWalker>& guest : guests) {
        const auto body = guest->GetComponentInChildren<engine::SkeletonRenderer>();
        if (!body || !body->IsActiveAndEnabled()) continue;
        ++seen;
        const engine::Rect figure = body->Bounds();
        EXPECT_LT(Area(figure.Intersection(*what)), 0.05f * Area(*what))
            << guest->Name() << " at " << guest->Position().x << "," << guest->Position().y << " stands over "
            << taught.Path();
    }
    EXPECT_GT(seen, 0) << "no guest was in the room";
}

/// The game in the language given, for as long as this lives: back to English before the game goes, whichever way the
/// checks end.
struct InLanguage {
    InLanguage(Game& game, std::optional<SupportedLanguages> language) : set(language.has_value()) {
        if (!language) return;
        C::SetLanguage(*language);
        game.RunFrames(5);  // the language's font comes
    }
    ~InLanguage() {
        if (set) C::SetLanguage(SupportedLanguages::en);
    }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;
    bool set;
};

/// Plays the level from its start until the lesson's bubble has opened and glided to its place, and pictures it. The
/// paths of the things that the level lays out with rectangles of their own, before it plays, go to `laidOut`.
Handle<Bubble> PlayToTheLesson(Game& game, Edition edition, const Sight& sight,
                               std::optional<SupportedLanguages> language,
                               std::optional<std::pair<int, int>> screenSize,
                               std::set<std::string>* laidOut = nullptr) {
    game.StartLevel(sight.level, 0, sight.from);
    if (laidOut) {
        for (const auto& rect : engine::FindAllOfType<engine::RectTransform>(engine::Inactive::Include)) {
            if (!engine::Canvas::RootOf(rect->GetObject())) laidOut->insert(rect->GetObject()->Path());
        }
    }
    const std::string text = M::LANG()->Item(sight.message);
    LevelPlayer player(game, sight.pace);
    player.PlayUntil([&] { return BubbleSaying(text); }, 600);
    game.RunSeconds(0.8f);  // the bubble opens and glides to its place
    std::string in = language ? "_" + C::GetLanguageName(*language) : "";
    if (screenSize) in += fmt::format("_{}x{}", screenSize->first, screenSize->second);
    game.Screenshot("sight_" + std::string(sight.message) + "_" + std::string(engine::EnumName(edition)) + in);
    return BubbleSaying(text);
}

// Every lesson that a level brings is met by a player who plays the level from its start; once it is up, its bubble
// stands whole on the screen and clear of what it teaches, and the light, when there is one, is on that.
/// Plays the level to the lesson, in the language given or else in English, and checks it there.
void ExpectTheLessonInSight(Edition edition, const Sight& sight, std::optional<SupportedLanguages> language = {},
                            std::optional<std::pair<int, int>> screenSize = {}) {
    Game game({.edition = edition});
    if (screenSize) game.SetScreenSize(screenSize->first, screenSize->second);
    game.RunUntilContent(ContentType::MainMenu);
    const InLanguage inLanguage(game, language);
    // A few minigames of the room lay out their parts with rectangles of their own.
    std::set<std::string> laidOut;
    const Handle<Bubble> bubble = PlayToTheLesson(game, edition, sight, language, screenSize, &laidOut);
    ASSERT_TRUE(bubble) << "the lesson went by on its own";
    // Nothing of the shift's start stands over a lesson: neither its banner nor the buttons lifted over a minigame,
    // which lie under the lesson's dim.
    IngameMenu& menu = *M::UI()->gamePlayMenu;
    const Handle<engine::Object> banner = menu.GetObject()->FindDescendant("StartBanner");
    EXPECT_FALSE(banner && banner->IsActive() && menu.StartBannerShowing()) << "the banner is on show";
    const Handle<engine::Object> spotlight = M::UI()->tutorialLayer->FindDescendant("SpotLight");
    for (const engine::Object* button : {menu.BoosterObject()->GetObject(), menu.menuButton->GetObject()}) {
        if (spotlight && spotlight->IsActive() && button->Parent() == spotlight->Parent())
            EXPECT_LT(button->SiblingIndex(), spotlight->SiblingIndex()) << button->Path() << " stands over the dim";
    }
    // One guide at a time: over a minigame, the minigame's own pointing hand steps aside while the lesson shows.
    if (M::LM()->CurrGameplay() != M::LM()->MainGameplay()) {
        const Handle<engine::Object> minigame = M::LM()->CurrGameplay()->GetObject();
        for (const Handle<engine::Image>& image : minigame->GetComponentsInChildren<engine::Image>()) {
            const bool hand = image->sprite && image->sprite->Name() == "hand";
            EXPECT_FALSE(hand && image->IsActiveAndEnabled())
                << image->GetObject()->Path() << " points beside the lesson";
        }
        for (const Handle<engine::SpriteRenderer>& picture :
             minigame->GetComponentsInChildren<engine::SpriteRenderer>()) {
            const bool hand = picture->sprite && picture->sprite->Name() == "hand";
            EXPECT_FALSE(hand && picture->IsActiveAndEnabled())
                << picture->GetObject()->Path() << " points beside the lesson";
        }
    }
    // Measuring where a speaker or a lit thing is drawn leaves it a thing of the world.
    for (const Handle<engine::RectTransform>& rect : engine::FindAllOfType<engine::RectTransform>()) {
        EXPECT_TRUE(engine::Canvas::RootOf(rect->GetObject()) || laidOut.contains(rect->GetObject()->Path()))
            << rect->GetObject()->Path() << " was given a rectangle";
    }
    const engine::Rect body = bubble->BackgroundsRT()->ScreenBounds();
    const engine::Rect screen{{}, engine::Screen::Size()};
    EXPECT_EQ(body.Intersection(screen), body) << "the bubble leaves the screen";
    if (const Handle<HUD> hud = M::UI()->gamePlayMenu->currentHUD; hud && hud->GetObject()->IsActive()) {
        const engine::Rect column = ScreenRectOf(*hud->GetObject());
        EXPECT_LE(Area(body.Intersection(column)), 0)
            << "the bubble " << Text(body) << " covers the HUD " << Text(column);
    }
    if (sight.speaker) ExpectSaidBy(*bubble, sight.speaker);
    if (sight.inTheFrame) {
        const engine::Rect rim = WithinTheRim(*FindShown("MinigamePopup1024x768/Body/Frame"));
        EXPECT_EQ(body.Intersection(rim), body)
            << "the bubble " << Text(body) << " stands over the frame's rim " << Text(rim);
    }
    // The player steers the workers and must see them: the lesson's words never stand over a worker's face, wherever
    // she stood as the lesson came or stepped aside to as it showed. A worker who says it has it over her head.
    if (M::LM()->CurrGameplay() == M::LM()->MainGameplay()) {
        const Handle<BubbleSpeaker> says = bubble->GetCharacter();
        for (const Handle<Operative>& worker : M::LM()->operatives) {
            if (says && says->GetComponentInParent<Operative>() == worker) continue;
            const std::optional<engine::Rect> face = worker ? FaceInTheWorld(*worker) : std::nullopt;
            const std::optional<engine::Rect> drawn =
                face ? ScreenRectOfWorld(*face, worker->GetObject()->Layer()) : std::nullopt;
            if (!drawn) continue;
            EXPECT_LE(Area(body.Intersection(*drawn)), 0.02f * Area(*drawn))
                << "the bubble " << Text(body) << " covers the face of " << worker->GetObject()->Path() << " "
                << Text(*drawn);
        }
    }
    for (const std::string name : sight.clear) {
        const Handle<engine::Object> shown = FindShown(name);
        ASSERT_TRUE(shown) << name;
        const engine::Rect drawn = ScreenRectOf(*shown);
        EXPECT_LT(Area(body.Intersection(drawn)), 0.02f * Area(drawn))
            << "the bubble " << Text(body) << " covers " << shown->Path() << " " << Text(drawn);
    }
    if (sight.ordersClear) {
        for (const Handle<Customer>& guest : M::OM()->customers) {
            const Handle<Bubble> wish = guest ? guest->Bubble() : nullptr;
            if (!wish || wish == bubble || !wish->GetObject()->IsActive()) continue;
            const engine::Rect drawn = wish->BackgroundsRT()->ScreenBounds();
            EXPECT_LT(Area(body.Intersection(drawn)), 0.02f * Area(drawn))
                << "the bubble " << Text(body) << " covers the wish of " << guest->GetObject()->Path() << " "
                << Text(drawn);
        }
    }
    const std::optional<engine::Rect> light = Light();
    if (light && sight.lightWhole) {
        EXPECT_GT(Area(light->Intersection(screen)), 0.85f * Area(*light))
            << "the light " << Text(*light) << " is cut off by the screen's edge";
    }
    const std::vector<engine::Rect> lights = Game::LessonLights();
    std::vector<std::string> lightTexts;
    for (const engine::Rect& each : lights) lightTexts.push_back(Text(each));
    if (sight.waitingGuestsLit) {
        int waiting = 0;
        for (const Handle<engine::Object>& held : M::TutorialManager()->CurrentTutorial()->ObjectsToSelect()) {
            const Handle<OrderTarget> place = held ? held->GetComponent<OrderTarget>() : nullptr;
            if (!place || !place->customer) continue;
            ++waiting;
            const engine::Rect guest = ScreenRectOf(*place->customer->GetObject());
            const auto holds = [&](const engine::Rect& each) {
                return engine::Rect::FromCenter(each.Center(), each.Size() * SpotlightOverlay::kLitShare)
                    .Contains(guest.Center());
            };
            EXPECT_TRUE(std::ranges::any_of(lights, holds))
                << place->customer->Name() << " waits in the dark at " << Text(guest)
                << "; the lights: " << engine::Join(lightTexts, " ");
        }
        EXPECT_GT(waiting, 0) << "the lesson lights the place of no guest";
    }
    for (const std::string name : sight.lit) {
        const Handle<engine::Object> shown = FindShown(name);
        ASSERT_TRUE(shown) << name;
        const engine::Rect drawn = ScreenRectOf(*shown);
        EXPECT_TRUE(std::ranges::any_of(lights, [&](const engine::Rect& l) { return l.Intersection(drawn) == drawn; }))
            << "no light holds " << shown->Path() << " " << Text(drawn)
            << " whole; the lights: " << engine::Join(lightTexts, " ");
    }

    const Handle<engine::Object> taught = Taught();
    if (!taught) return;  // a lesson about the whole room
    if (sight.guestsClear) ExpectNoGuestOver(*taught);
    const engine::Rect target = ScreenRectOf(*taught);
    if (sight.tailToTheGuest) {
        const auto guests = M::OM()->customers;
        const auto hers = std::ranges::find_if(guests, [&](const Handle<Customer>& guest) {
            return guest && guest->Bubble() && taught->IsWithin(guest->Bubble()->GetObject());
        });
        ASSERT_NE(hers, guests.end()) << "the lesson lights no guest's wish";
        const engine::Rect guest = ScreenRectOf(*(*hers)->GetObject());
        ExpectTailAt(*bubble, guest, 0.25f * guest.Height());
    }
    const engine::Rect covered = body.Intersection(target);
    EXPECT_LT(Area(covered), 0.15f * Area(target))
        << "the bubble " << Text(body) << " covers " << taught->Path() << " " << Text(target);
    if (light) {
        const engine::Rect near{target.min - Vec2(48), target.max + Vec2(48)};
        const Vec2 lit = light->Center();
        EXPECT_TRUE(near.Contains(lit)) << "the light is at " << lit.x << "," << lit.y << ", " << taught->Path()
                                        << " at " << Text(target);
        // A guest's wish is lit whole, though the bubble was still springing open as the lesson came, and so is an
        // element of the interface that a round light falls on, wherever its pivot stands; a light in the element's
        // own shape is fitted to it, rim and all.
        const bool round = std::abs(light->Width() - light->Height()) < 1;
        if (engine::Canvas::RootOf(taught.Get()) && round) {
            const engine::Rect fullyLit = engine::Rect::FromCenter(lit, light->Size() * SpotlightOverlay::kLitShare);
            EXPECT_EQ(fullyLit.Intersection(target), target) << "the light " << Text(*light) << " leaves part of "
                                                             << taught->Path() << " " << Text(target) << " dark";
        }
    }
}

class LessonsInSight : public testing::TestWithParam<std::tuple<Edition, Sight>> {};

TEST_P(LessonsInSight, TheBubbleLeavesWhatItTeachesInSightAndTheLightIsOnIt) {
    ExpectTheLessonInSight(std::get<0>(GetParam()), std::get<1>(GetParam()));
}

const Sight kSights[] = {
    {.level = "9_1", .message = "tutorial_9_1_fetch", .speaker = "Odile"},
    // The waiter stands at the urn: her bubble rises on a long tail over the counter around her, which shows all but
    // the knobs of the urn's and the pot's lids, and keeps to the right of the HUD beside it.
    {.level = "9_1", .message = "tutorial_9_1_serve", .clear = {"Sandwich"}, .speaker = "Odile"},
    {.level = "9_1", .message = "tutorial_9_1_pay", .speaker = "Odile"},
    // The bar stands along the screen's edge, and its stars stand out of it.
    {.level = "1_1", .message = "tutorial_stars", .lightWhole = true, .lit = {"Bar/Star1", "Bar/Star2", "Bar/Star3"}},
    // The first combo: a newcomer lets two guests wait to pay, and the lesson speaks of it from over the windows,
    // clear of who pays in the file that rises from the till and of what each pays.
    {.level = "1_1", .message = "tut_combo", .pace = Pace::Newcomer, .ordersClear = true},
    // The dirty table's hint speaks from the floor beside the counter, where the waiter passes to and fro.
    {.level = "1_1", .message = "tutorial_clean"},
    {.level = "1_2", .message = "tut_cafe_oven"},
    {.level = "1_2", .message = "tut_cafe_oven_done"},
    {.level = "1_2", .message = "tut_cafe_oven_serve"},
    {.level = "1_2", .message = "tut_cafe_critter", .pace = Pace::Idle},
    {.level = "1_3", .message = "tut_cafe_tart"},
    {.level = "1_2", .message = "tut_cafe_booster_slot", .only = Edition::FreeToPlay},
    {.level = "1_2", .message = "tut_booster_choice", .only = Edition::FreeToPlay},
    // From over the sky right of the bell and of the station, inside the frame, under the instruction.
    {.level = "1_4",
     .message = "tut_cafe_bell",
     .from = TimelineType::Intro,
     .clear = {"ClickButton/Sign", "ClickButton/Bell"},
     .inTheFrame = true},
    // The waiter at the counter and the rack that the words send her to stay in sight, and the rack is lit whole.
    {.level = "1_4", .message = "tut_cafe_paper", .clear = {"Odile", "Newspaper"}, .lit = {"Newspaper"}},
    // The lesson comes only once the stand has run out, as the shift's guests see to at any pace.
    {.level = "1_3", .message = "tutorial_stock", .from = TimelineType::Intro},
    // The guest in a hurry waits by the till: the words on her come from beside her, the tail turned to her.
    {.level = "1_4b",
     .message = "tut_cafe_till",
     .only = Edition::FreeToPlay,
     .clear = {"Register", "Tart"},
     .tailToTheGuest = true},
    {.level = "1_5",
     .message = "tut_cafe_pump",
     .from = TimelineType::Intro,
     .clear = {"Pump/Sign", "Pump/Lever"},
     .inTheFrame = true},
    {.level = "1_5", .message = "tutorial_jam_wanted", .clear = {"Jam", "Tart"}},
    {.level = "1_5", .message = "tutorial_jam_baked"},
    {.level = "1_5", .message = "tutorial_jam"},
    // The lost things still to find stay in sight, for a player still looking round when the lesson comes.
    {.level = "1_6",
     .message = "tut_cafe_lost",
     .pace = Pace::Newcomer,
     .clear = {"LostWatch", "LostTicket", "LostMitten"}},
    {.level = "1_6", .message = "tut_cafe_trunk", .clear = {"Jam", "Tart"}, .lightWhole = true},
    {.level = "1_6", .message = "tut_cafe_search", .clear = kCoinSearchInSight},
    {.level = "1_7",
     .message = "tut_cafe_wipe",
     .from = TimelineType::Intro,
     .clear = {"Slide/Screen/Pane/Reach/Sponge", "Slide/Screen/Strokes"}},
    {.level = "1_7", .message = "tut_cafe_windows", .clear = {"Window2"}},
    {.level = "1_8", .message = "tut_cafe_levers", .from = TimelineType::Intro},
    {.level = "1_8", .message = "tut_cafe_replay"},
    // Pip, drawn into the door's backdrop, says it from beside him, under the door's grip and its arrow.
    {.level = "2_1",
     .message = "tut_tailor_door",
     .from = TimelineType::Intro,
     .clear = {"StuckDoor/Runner/Track/Handle/Door/Arrow"},
     .speaker = "PipGuide"},
    // Odile's word on the stands, as the first shift opens, leaves the hats, the rail and the wool that it names in
    // sight.
    {.level = "2_1", .message = "story_2_1_e", .from = TimelineType::Intro, .clear = {"Hat", "Scarf", "Wool"}},
    // The guest's wish and the hat box that it sends Odile to; then the booth, the one left untidy, and the wool that
    // fills the empty rail, with the rail beside it.
    {.level = "2_1", .message = "tut_tailor_hat", .pace = Pace::Newcomer, .clear = {"Hat"}, .lit = {"Hat"}},
    {.level = "2_1", .message = "tut_tailor_booth", .pace = Pace::Newcomer},
    {.level = "2_1", .message = "tut_tailor_tidy", .pace = Pace::Newcomer},
    {.level = "2_1", .message = "tut_tailor_rail", .pace = Pace::Newcomer, .clear = {"Wool", "Scarf"}, .lit = {"Wool"}},
    // Inside the frame, over the box's lid, the tail pointing down at the hollows.
    {.level = "2_2",
     .message = "tut_tailor_box",
     .from = TimelineType::Intro,
     .clear = {"ScissorsSlot", "SpoolSlot", "CushionSlot", "TapeSlot", "ThimbleSlot", "ButtonSlot", "Spool", "Tape"},
     .speaker = "BoxGuide"},
    {.level = "2_2", .message = "tutorial_measure"},
    {.level = "2_2", .message = "tutorial_satin"},
    {.level = "2_2", .message = "tutorial_machine"},
    // The guest waiting at the scales and the guests on the rug keep their wishes in sight.
    {.level = "2_3", .message = "tutorial_scales", .ordersClear = true},
    // Inside the frame, on the wall between the parcels on the shelf and their places on the cart.
    {.level = "2_4",
     .message = "tut_tailor_sorting",
     .from = TimelineType::Intro,
     .clear = {"Parcel1", "Parcel2", "Parcel3", "Parcel4", "Parcel5", "Slot1", "Slot2", "Slot3", "Slot4", "Slot5"},
     .speaker = "ShelfGuide"},
    // The guest waiting at a desk, lit beside the ledger that rings for her.
    {.level = "2_4", .message = "tutorial_ledger", .lit = {"Ledger"}, .waitingGuestsLit = true},
    // The parcel stack that the guest's wish sends Odile to, then the guest at the desk, whose wish stays in sight.
    {.level = "2_4", .message = "tut_tailor_parcel", .clear = {"Parcel"}, .lit = {"Parcel"}},
    {.level = "2_4", .message = "tut_tailor_desk", .ordersClear = true},
    {.level = "2_4", .message = "tut_tailor_blue_parcel", .clear = {"OldParcel"}, .lit = {"OldParcel"}},
    // The stamps that the guest's wish sends Odile to stay in sight beside it.
    {.level = "2_5", .message = "tut_tailor_stamp", .clear = {"Stamp"}, .lit = {"Stamp"}},
    {.level = "2_5", .message = "tut_tailor_crates", .clear = {"ButtonJar"}, .ordersClear = true},
    // The rail runs down only for a player who leaves it; the wool that fills it and the other wares stay in sight.
    {.level = "2_5", .message = "tut_tailor_wool", .pace = Pace::Newcomer, .clear = {"Wool", "Hat", "Machine"}},
    // The trolley's floor fills the frame, and the frame's clock stands above it: the bubble leaves the whole floor,
    // the instruction and the clock in sight.
    {.level = "2_5", .message = "tut_tailor_storeroom", .clear = {"TimeBar", "Storeroom/Sign", "Storeroom/Cells"}},
    {.level = "2_6", .message = "tut_tailor_coat"},
    {.level = "2_6", .message = "tut_tailor_tweed"},
    {.level = "2_7", .message = "tutorial_sacks"},
    {.level = "2_7", .message = "tut_tailor_lost_parcel"},
    {.level = "2_7", .message = "tut_tailor_parcels"},
    {.level = "3_1", .message = "tut_inn_towel"},
    // The wish for an egg and the bowl beside the kettle that the words send Odile to, lit whole.
    {.level = "3_1", .message = "tut_inn_egg", .clear = {"Egg"}, .lit = {"Egg"}},
    {.level = "3_1", .message = "hint_inn_dirty"},
    {.level = "3_2", .message = "hint_inn_key"},
    {.level = "3_2", .message = "tut_inn_unmade"},
    {.level = "3_2", .message = "tut_inn_linen"},
    // Bram's lessons wait for a bather with a heart to win, whom a newcomer keeps waiting.
    {.level = "3_3", .message = "hint_inn_bram", .pace = Pace::Newcomer},
    {.level = "3_3", .message = "hint_inn_bath", .pace = Pace::Newcomer},
    {.level = "3_3", .message = "tut_inn_dial"},
    // The guest who waits for the oars stands beside their barrel.
    {.level = "3_4", .message = "hint_inn_oars", .guestsClear = true},
    // The light holds the boats to toss into, all three of them, and the bubble leaves the cards that tell what goes
    // into one in sight.
    {.level = "3_4",
     .message = "tut_inn_aim",
     .from = TimelineType::Intro,
     .clear = {"Aim/Lunch", "Aim/Picnic"},
     .lit = {"Aim/Current/RedBoat", "Aim/Current/GoldBoat", "Aim/Current/PlumBoat"}},
    {.level = "3_5", .message = "tutorial_stove"},
    // The waiter warns of the crow as he sets off from the pier for the eggs.
    {.level = "3_6", .message = "tut_inn_crow", .speaker = "Odile"},
    {.level = "3_6", .message = "tut_inn_flowers", .clear = {"Stone1"}},
    // The bench that the words name stays in sight, lit whole beside the guest's wish.
    {.level = "3_6", .message = "tut_inn_lantern", .clear = {"Lantern"}, .lit = {"Lantern"}},
    {.level = "3_7", .message = "tut_inn_inspector", .clear = {"Vesper", "Flowers"}},
    {.level = "2_6", .message = "tut_tailor_coats", .from = TimelineType::Outro, .clear = {"TwoCoats/Sign", "Counter"}},
    {.level = "3_1",
     .message = "tut_inn_spring",
     .from = TimelineType::Intro,
     .clear = {"Spring/Screen/Sign", "Spring/Screen/Panel", "Odile"}},
    {.level = "3_5", .message = "tut_inn_map", .clear = {"Map/Sign"}},
    {.level = "4_1",
     .message = "tut_goods_crows",
     .from = TimelineType::Intro,
     .clear = {"HackNSlash/Screen/Sign", "HackNSlash/Screen/Health", "Odile"}},
    {.level = "4_1", .message = "tut_goods_track", .from = TimelineType::Intro, .clear = {"BuildPath/Sign"}},
    {.level = "5_1",
     .message = "tut_signal_look",
     .from = TimelineType::Intro,
     .clear = {"GoTo/Screen/Sign", "LogbookPlace/Pin", "LeversPlace/Pin", "LampsPlace/Pin", "Odile"}},
    {.level = "5_1", .message = "tut_signal_gears", .from = TimelineType::Intro, .clear = {"Gears/Sign", "Play"}},
    {.level = "5_1", .message = "tut_signal_lamps", .from = TimelineType::Intro, .clear = {"ColourOrder/Sign"}},
    // The match stands on its post by the screen's edge.
    {.level = "3_8", .message = "tut_inn_lamp", .lightWhole = true, .lit = {"Lamp1"}},
};
/// Each lesson in each edition that meets it.
std::vector<std::tuple<Edition, Sight>> SightsByEdition() {
    std::vector<std::tuple<Edition, Sight>> cases;
    for (const Edition edition : {Edition::Premium, Edition::FreeToPlay}) {
        for (const Sight& sight : kSights) {
            if (!sight.only || *sight.only == edition) cases.emplace_back(edition, sight);
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(, LessonsInSight, testing::ValuesIn(SightsByEdition()), [](const auto& info) {
    return std::string(std::get<1>(info.param).message) + "_" + std::string(engine::EnumName(std::get<0>(info.param)));
});

// The player steers the workers and must see them: wherever a lesson of the room is said from, and however many lines
// its words take, its bubble leaves the faces of the workers in sight as they are drawn, from the chin up, on the
// common shapes of screen, in English and in the languages whose words run longest. A worker who says it has it over
// her head. Over a minigame in its frame the room lies out of sight under the frame.
using Shape = std::pair<int, int>;
class LessonWordsOffTheWorkersFaces : public testing::TestWithParam<std::tuple<Sight, Shape>> {};

/// Plays a new game on a screen of the size given in English, and again in each of the languages whose words run
/// longest.
void InEnglishGermanAndRussian(Edition edition, std::pair<int, int> size,
                               const std::function<void(Game&, SupportedLanguages)>& play) {
    for (const SupportedLanguages language : {SupportedLanguages::en, SupportedLanguages::de, SupportedLanguages::ru}) {
        SCOPED_TRACE(C::GetLanguageName(language));
        Game game({.edition = edition});
        game.SetScreenSize(size.first, size.second);
        game.RunUntilContent(ContentType::MainMenu);
        const InLanguage inLanguage(game, language);
        play(game, language);
    }
}

TEST_P(LessonWordsOffTheWorkersFaces, InEnglishGermanAndRussian) {
    const auto& [sight, size] = GetParam();
    const Edition edition = sight.only.value_or(Edition::Premium);
    InEnglishGermanAndRussian(edition, size, [&](Game& game, SupportedLanguages language) {
        const Handle<Bubble> bubble = PlayToTheLesson(game, edition, sight, language, size);
        ASSERT_TRUE(bubble) << "the lesson went by on its own";
        const Handle<MinigamePopup> frame = M::UI()->minigamePopup1024x768;
        if (frame && frame->isOpen) return;
        const engine::Rect body = bubble->BackgroundsRT()->ScreenBounds();
        const Handle<BubbleSpeaker> says = bubble->GetCharacter();
        int faces = 0;
        for (const Handle<Operative>& worker : M::LM()->operatives) {
            if (!worker || (says && says->GetComponentInParent<Operative>() == worker)) continue;
            const std::optional<engine::Rect> face = DrawnFaceInTheWorld(*worker);
            const std::optional<engine::Rect> drawn =
                face ? ScreenRectOfWorld(*face, worker->GetObject()->Layer()) : std::nullopt;
            if (!drawn) continue;
            ++faces;
            EXPECT_LE(Area(body.Intersection(*drawn)), 0.02f * Area(*drawn))
                << "the bubble " << Text(body) << " covers the face of " << worker->GetObject()->Path() << " "
                << Text(*drawn);
        }
        if (faces == 0 && !says) ADD_FAILURE() << "no worker was drawn in the room";
    });
}

std::string FacesCaseName(const testing::TestParamInfo<LessonWordsOffTheWorkersFaces::ParamType>& info) {
    const auto& [sight, size] = info.param;
    return fmt::format("{}_{}x{}", sight.message, size.first, size.second);
}
INSTANTIATE_TEST_SUITE_P(, LessonWordsOffTheWorkersFaces,
                         testing::Combine(testing::ValuesIn(kSights),
                                          testing::Values(std::pair(1280, 720), std::pair(1024, 768))),
                         FacesCaseName);

// The trolley's lesson on every shape of screen: the frame and its clock fill the height of a wide one, and a
// narrow one leaves room above and below them.
class StoreroomLessonOnEveryScreen : public testing::TestWithParam<std::pair<int, int>> {};
INSTANTIATE_TEST_SUITE_P(, StoreroomLessonOnEveryScreen,
                         testing::Values(std::pair(1280, 720), std::pair(1600, 900), std::pair(1024, 768),
                                         std::pair(2560, 1080), std::pair(900, 1200)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.first, info.param.second); });

TEST_P(StoreroomLessonOnEveryScreen, LeavesTheFloorAndTheClockInSight) {
    const auto sight = std::ranges::find_if(
        kSights, [](const Sight& s) { return std::string_view(s.message) == "tut_tailor_storeroom"; });
    ASSERT_NE(sight, std::end(kSights));
    ExpectTheLessonInSight(Edition::Premium, *sight, {}, GetParam());
}

// The café's bell and handcar lessons speak from inside their frames on every shape of screen.
class CafeMinigameLessonsOnEveryScreen
    : public testing::TestWithParam<std::tuple<std::string_view, std::pair<int, int>>> {};
INSTANTIATE_TEST_SUITE_P(, CafeMinigameLessonsOnEveryScreen,
                         testing::Combine(testing::Values("tut_cafe_bell", "tut_cafe_pump"),
                                          testing::Values(std::pair(1280, 720), std::pair(1024, 768),
                                                          std::pair(2560, 1080))),
                         [](const auto& info) {
                             const auto size = std::get<1>(info.param);
                             return fmt::format("{}_{}x{}", std::get<0>(info.param), size.first, size.second);
                         });

TEST_P(CafeMinigameLessonsOnEveryScreen, StandInsideTheFrame) {
    const std::string_view message = std::get<0>(GetParam());
    const auto sight = std::ranges::find_if(kSights, [&](const Sight& s) { return s.message == message; });
    ASSERT_NE(sight, std::end(kSights));
    ASSERT_TRUE(sight->inTheFrame);
    ExpectTheLessonInSight(Edition::Premium, *sight, {}, std::get<1>(GetParam()));
}

// The tailor's lessons on its stands, its booths, its stamps and its parcels, the narrow one beside the trolley's
// floor, and the inn's on its egg bowl, stand in sight in every language, whose words run longer or shorter than
// English ones.
std::vector<Sight> StandsAndBooths() {
    const std::set<std::string_view> messages = {
        "tut_tailor_hat",    "tut_tailor_booth", "tut_tailor_tidy",        "tut_tailor_rail",      "tut_tailor_stamp",
        "tut_tailor_parcel", "tut_tailor_desk",  "tut_tailor_blue_parcel", "tut_tailor_storeroom", "tut_inn_egg"};
    std::vector<Sight> sights;
    for (const Sight& sight : kSights) {
        if (messages.contains(sight.message)) sights.push_back(sight);
    }
    return sights;
}

class StandLessonsInEveryLanguage : public testing::TestWithParam<Sight> {};
INSTANTIATE_TEST_SUITE_P(, StandLessonsInEveryLanguage, testing::ValuesIn(StandsAndBooths()),
                         [](const auto& info) { return std::string(info.param.message); });

TEST_P(StandLessonsInEveryLanguage, LeaveWhatTheyTeachInSight) {
    for (int language = 0; language <= int(SupportedLanguages::tr); ++language) {
        SCOPED_TRACE(C::GetLanguageName(SupportedLanguages(language)));
        ExpectTheLessonInSight(Edition::Premium, GetParam(), SupportedLanguages(language));
    }
}

// The booster slot's lesson, and the one on the choice of boosters that its tap opens, which lights the boosters and
// the cross that goes back to the shift, stand whole on the screen and clear of what they light in every language.
std::vector<Sight> BoosterChoiceLessons() {
    std::vector<Sight> sights;
    for (const Sight& sight : kSights) {
        const std::string_view message = sight.message;
        if (message == "tut_cafe_booster_slot" || message == "tut_booster_choice") sights.push_back(sight);
    }
    return sights;
}

class BoosterLessonsInEveryLanguage : public testing::TestWithParam<Sight> {};
INSTANTIATE_TEST_SUITE_P(, BoosterLessonsInEveryLanguage, testing::ValuesIn(BoosterChoiceLessons()),
                         [](const auto& info) { return std::string(info.param.message); });

TEST_P(BoosterLessonsInEveryLanguage, LeaveWhatTheyTeachInSight) {
    for (int language = 0; language <= int(SupportedLanguages::tr); ++language) {
        SCOPED_TRACE(C::GetLanguageName(SupportedLanguages(language)));
        ExpectTheLessonInSight(Edition::FreeToPlay, GetParam(), SupportedLanguages(language));
    }
}

// The lessons on the first room left unmade, which point at the room and then at the linen that makes it up, stand
// whole on the screen in every language, off the HUD and clear of what they light: words that run to more lines would
// lay the bubble over the room or the press.
TEST(UnmadeRoomLessonWords, LeaveTheRoomAndTheLinenInSightInEveryLanguage) {
    for (int language = 0; language <= int(SupportedLanguages::tr); ++language) {
        const std::string name = C::GetLanguageName(SupportedLanguages(language));
        SCOPED_TRACE(name);
        Game game;
        game.RunUntilContent(ContentType::MainMenu);
        game.StartLevel("3_2");
        C::SetLanguage(SupportedLanguages(language));
        game.RunFrames(5);  // the language's font comes
        LevelPlayer player(game);
        for (const char* message : {"tut_inn_unmade", "tut_inn_linen"}) {
            const std::string text = M::LANG()->Item(message);
            player.PlayUntil([&] { return BubbleSaying(text); }, 600);
            game.RunSeconds(0.8f);  // the bubble opens and glides to its place
            const Handle<Bubble> bubble = BubbleSaying(text);
            ASSERT_TRUE(bubble) << message;
            ASSERT_EQ(C::GetLanguageName(C::LANGUAGE), name);
            const engine::Rect body = bubble->BackgroundsRT()->ScreenBounds();
            const engine::Rect screen{{}, engine::Screen::Size()};
            EXPECT_EQ(body.Intersection(screen), body) << message << ": the bubble leaves the screen";
            const Handle<HUD> hud = M::UI()->gamePlayMenu->currentHUD;
            if (hud && hud->GetObject()->IsActive()) {
                EXPECT_LE(Area(body.Intersection(ScreenRectOf(*hud->GetObject()))), 0) << message << " covers the HUD";
            }
            const Handle<engine::Object> taught = Taught();
            ASSERT_TRUE(taught) << message << " lights nothing";
            const engine::Rect target = ScreenRectOf(*taught);
            EXPECT_LT(Area(body.Intersection(target)), 0.15f * Area(target))
                << message << ": the bubble " << Text(body) << " covers " << taught->Path() << " " << Text(target);
            if (HasFailure()) game.Screenshot(fmt::format("unmade_room_{}_{}", message, name));
            ASSERT_TRUE(player.ObeyTutorial()) << message;
        }
        C::SetLanguage(SupportedLanguages::en);
    }
}

// A lesson spoken from above a minigame's frame has room for two lines between the screen's top and the frame, and one
// spoken from its lower edge has room for two below what the minigame lays out to tap: in every language, the words
// of every such lesson fit two lines of its bubble.
TEST(MinigameLessonWords, FitTwoLinesBesideTheFrameInEveryLanguage) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_8", 0, TimelineType::Intro);
    const std::string levers = M::LANG()->Item("tut_cafe_levers");
    LevelPlayer(game).PlayUntil([&] { return BubbleSaying(levers); }, 120);
    const Handle<Bubble> bubble = BubbleSaying(levers);
    ASSERT_TRUE(bubble);
    // A copy of the bubble's text, as wide as the bubble lets its text grow.
    const Handle<engine::Object> probe = engine::Instantiate(bubble->TextT()->GetObject(), bubble->GetObject());
    const Handle<engine::Text> text = probe->GetComponent<engine::Text>();
    engine::RectTransform::Of(probe)->SetSize({float(bubble->textRectWidth), 1000});
    const engine::TextStyle latin = text->Style();

    std::vector<std::string> beside;
    for (const auto& [id, row] : M::MM()->TutorialsSheet()->rows) {
        const std::string speaker = row.bubbleSpeakerId.empty() ? "" : row.bubbleSpeakerId.front();
        if (speaker == "TopGuide" || speaker == "BottomGuide") beside.push_back(row.message.front());
    }
    ASSERT_GE(beside.size(), 8u);
    for (int language = 0; language <= int(SupportedLanguages::tr); ++language) {
        C::SetLanguage(SupportedLanguages(language));
        game.RunFrames(5);  // the language's font comes
        const bool ownFont = !M::CFG()->languageConfig->GetFontNameByLanguage(SupportedLanguages(language)).empty();
        ASSERT_EQ(bool(M::LGM()->LanguageFont()), ownFont) << C::GetLanguageName(SupportedLanguages(language));
        engine::TextStyle style = latin;
        if (M::LGM()->LanguageFont()) style.font = M::LGM()->LanguageFont();
        text->SetStyle(style);
        text->SetText("Ag");
        const float line = text->PreferredHeight();
        for (const std::string& key : beside) {
            const std::string words = M::LANG()->Item(key);
            text->SetText(words);
            EXPECT_LT(text->PreferredHeight(), 2.5f * line)
                << C::GetLanguageName(SupportedLanguages(language)) << " " << key << ": " << words;
        }
    }
    C::SetLanguage(SupportedLanguages::en);
}

// The bell's and the handcar's lessons speak from over the sky inside the frame, in narrow lines that grow upwards
// towards the instruction: in every language their words fit the lines that the sky leaves under it.
TEST(CafeMinigameLessonWords, FitUnderTheInstructionInEveryLanguage) {
    const struct {
        const char* level;
        const char* message;
        float lines;
    } lessons[] = {{"1_4", "tut_cafe_bell", 5}, {"1_5", "tut_cafe_pump", 5}};
    for (const auto& lesson : lessons) {
        SCOPED_TRACE(lesson.message);
        Game game;
        game.RunUntilContent(ContentType::MainMenu);
        game.StartLevel(lesson.level, 0, TimelineType::Intro);
        const std::string english = M::LANG()->Item(lesson.message);
        LevelPlayer(game).PlayUntil([&] { return BubbleSaying(english); }, 120);
        const Handle<Bubble> bubble = BubbleSaying(english);
        ASSERT_TRUE(bubble);
        const Handle<engine::Object> probe = engine::Instantiate(bubble->TextT()->GetObject(), bubble->GetObject());
        const Handle<engine::Text> text = probe->GetComponent<engine::Text>();
        engine::RectTransform::Of(probe)->SetSize({bubble->TextT()->GetRectTransform()->Width(), 1000});
        const engine::TextStyle latin = text->Style();
        for (int language = 0; language <= int(SupportedLanguages::tr); ++language) {
            C::SetLanguage(SupportedLanguages(language));
            game.RunFrames(5);  // the language's font comes
            engine::TextStyle style = latin;
            if (M::LGM()->LanguageFont()) style.font = M::LGM()->LanguageFont();
            text->SetStyle(style);
            text->SetText("Ag");
            const float line = text->PreferredHeight();
            const std::string words = M::LANG()->Item(lesson.message);
            text->SetText(words);
            EXPECT_LT(text->PreferredHeight(), (lesson.lines + 0.5f) * line)
                << C::GetLanguageName(SupportedLanguages(language)) << ": " << words;
        }
        C::SetLanguage(SupportedLanguages::en);
    }
}

// The first lesson says what the guest would like: by then her bubble shows it, not the dots of her thinking, in both
// editions, whose guests take their time differently on the way to the table.
class FirstLesson : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(, FirstLesson, kBothEditions, testing::PrintToStringParamName());

TEST_P(FirstLesson, NamesTheGuestsWishOnlyOnceHerOrderShows) {
    Game game({.edition = GetParam()});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("9_1");
    bool ordered = false;
    M::EM()->OrderShown.Subscribe(M::LM(), [&](Order*, Bubble*) { ordered = true; });
    const std::string text = M::LANG()->Item("tutorial_9_1_fetch");
    LevelPlayer(game, Pace::Idle).PlayUntil([&] { return BubbleSaying(text); }, 60);
    EXPECT_TRUE(ordered) << "the lesson came while the guest was still thinking";
}

// The first shift speaks of hearts once a guest's order shows hers, in both editions and on every shape of screen:
// its bubble and its "tap to continue" leave her, her hearts and every other guest about in sight.
class HeartsLesson : public testing::TestWithParam<EditionOnScreen> {};
INSTANTIATE_TEST_SUITE_P(, HeartsLesson,
                         testing::Combine(kBothEditions, testing::Values(std::pair(1280, 720), std::pair(1024, 768),
                                                                         std::pair(2560, 1080))),
                         EditionOnScreenName);

TEST_P(HeartsLesson, ComesWhileAGuestsHeartsShowAndLeavesTheGuestsInSight) {
    const auto& [edition, size] = GetParam();
    Game game({.edition = edition});
    game.SetScreenSize(size.first, size.second);
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("9_1");
    const std::string text = M::LANG()->Item("tutorial_9_1_hearts");
    LevelPlayer(game, Pace::Slow).PlayUntil([&] { return BubbleSaying(text); }, 600);
    game.RunSeconds(0.8f);  // the bubble opens and glides to its place
    game.Screenshot(fmt::format("hearts_lesson_{}_{}x{}", engine::EnumName(edition), size.first, size.second));

    const Handle<Bubble> bubble = BubbleSaying(text);
    ASSERT_TRUE(bubble) << "the lesson went by on its own";
    // Said from beside the till, with no tail that would point at Odile and the till: the light is on the hearts.
    ASSERT_TRUE(bubble->GetCharacter());
    EXPECT_EQ(bubble->GetCharacter()->GetObject()->Name(), "TillGuide");
    EXPECT_FALSE(bubble->TipRT() && bubble->TipRT()->GetObject()->IsActive()) << "the tail points away from the hearts";
    const std::optional<Vec2> lit = Lit();
    ASSERT_TRUE(lit) << "the lesson lights nothing";
    bool lightOnHearts = false;
    std::vector<std::pair<Handle<engine::Object>, engine::Rect>> kept;
    int hearts = 0;
    for (const Handle<Customer>& guest : M::OM()->customers) {
        if (!guest || !guest->GetObject()->IsActive()) continue;
        if (const auto drawn = ScreenRectOfDrawn(*guest->GetObject())) kept.emplace_back(guest->GetObject(), *drawn);
        const Handle<Bubble> order = guest->Bubble();
        if (!order || !order->GetObject()->IsActive()) continue;
        kept.emplace_back(order->GetObject(), order->BackgroundsRT()->ScreenBounds());
        for (const Handle<BubbleComponentHearts>& row : order->GetComponentsInChildren<BubbleComponentHearts>()) {
            if (row->Row() && row->Row()->ScreenBounds().Contains(*lit)) lightOnHearts = true;
            for (const Handle<BubbleHeartContainer>& heart : row->heartContainers) {
                if (!heart || !heart->GetObject()->IsActive()) continue;
                kept.emplace_back(heart->GetObject(), ScreenRectOf(*heart->GetObject()));
                ++hearts;
            }
        }
    }
    ASSERT_GT(hearts, 0) << "no guest's hearts are on the screen";
    EXPECT_TRUE(lightOnHearts) << "the light at " << lit->x << "," << lit->y << " is on no guest's hearts";
    // A guest on her way out stands still under the lesson too, where the line would lie across her.
    for (const Handle<engine::Object>& guest : M::LM()->customersGoingToDespawn) {
        const bool keptAlready = std::ranges::any_of(kept, [&](const auto& each) { return each.first == guest; });
        if (!guest || !guest->IsActive() || keptAlready) continue;
        if (const auto drawn = ScreenRectOfDrawn(*guest)) kept.emplace_back(guest, *drawn);
    }

    const auto prompt = M::UI()->clickToContinueTutorialPopup.GetHandle().As<ContinuePopup>();
    ASSERT_TRUE(prompt->isOpen) << "any tap passes the lesson, and it says so";
    const engine::Rect body = bubble->BackgroundsRT()->ScreenBounds();
    const engine::Rect line = prompt->ShownLine();
    const engine::Rect screen{{}, engine::Screen::Size()};
    EXPECT_EQ(body.Intersection(screen), body) << "the bubble leaves the screen";
    EXPECT_EQ(line.Intersection(screen), line) << "the line leaves the screen";
    for (const auto& [object, drawn] : kept) {
        EXPECT_LT(Area(body.Intersection(drawn)), 0.02f * Area(drawn))
            << "the bubble " << Text(body) << " covers " << object->Path() << " " << Text(drawn);
        EXPECT_LT(Area(line.Intersection(drawn)), 0.02f * Area(drawn))
            << "the line " << Text(line) << " covers " << object->Path() << " " << Text(drawn);
    }
}

// The free-to-play edition's lesson on a Cold Snap taken at the briefing speaks from under its slot, on every shape of
// screen: the bubble leaves the whole booster in sight, rim and all.
class ColdSnapLesson : public testing::TestWithParam<std::pair<int, int>> {};
INSTANTIATE_TEST_SUITE_P(, ColdSnapLesson,
                         testing::Values(std::pair(1280, 720), std::pair(1024, 768), std::pair(2560, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.first, info.param.second); });

TEST_P(ColdSnapLesson, ItsBubbleLeavesTheBoosterInSight) {
    const auto [width, height] = GetParam();
    MapVisit game(Edition::FreeToPlay, "1_3", {}, {});  // the shift's own screens, on which the booster stands
    game.SetScreenSize(width, height);
    M::PP()->AddBooster("frost", 1);
    game.TapAndSettle("CafeMarker/Sign");
    game.TapAndSettle("1_3");
    game.RunUntil([] { return Lit().has_value(); }, 30, "the briefing's booster lesson");
    game.RunSeconds(0.5f);
    game.TapAt(Game::ScreenPointOf(Game::Find("Booster1")));
    game.RunSeconds(0.5f);
    game.TapAt(Game::ScreenPointOf(Game::Find("Start")));
    game.RunUntilContent(ContentType::GamePlay);
    const std::string text = M::LANG()->Item("tut_cafe_booster_use");
    LevelPlayer(game).PlayUntil([&] { return BubbleSaying(text); }, 120);
    game.RunSeconds(0.8f);  // the bubble opens and glides to its place
    game.Screenshot(fmt::format("cold_snap_lesson_{}x{}", width, height));

    const Handle<Bubble> bubble = BubbleSaying(text);
    ASSERT_TRUE(bubble);
    const engine::Rect body = bubble->BackgroundsRT()->ScreenBounds();
    const engine::Rect screen{{}, engine::Screen::Size()};
    EXPECT_EQ(body.Intersection(screen), body) << "the bubble leaves the screen";
    const Handle<engine::Object> booster = Taught();
    ASSERT_TRUE(booster && booster->IsWithin(Game::Find("GamePlayMenu/Booster")));
    const engine::Rect drawn = ScreenRectOf(*booster);
    EXPECT_LT(Area(body.Intersection(drawn)), 1)
        << "the bubble " << Text(body) << " covers " << booster->Path() << " " << Text(drawn);
}

}  // namespace

namespace {

// The first briefing points at Play, or in the free-to-play edition at a padlocked star, while its popup still springs
// open: the arrow stays on its mark all the way.
class ArrowsOnMenus : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(, ArrowsOnMenus, kBothEditions, testing::PrintToStringParamName());

TEST_P(ArrowsOnMenus, FollowWhatTheyPointAtWhileAPopupOpens) {
    const bool premium = GetParam() == Edition::Premium;
    const std::string level = premium ? "1_1" : "1_2";
    MapVisit game(GetParam(), level);
    game.TapAndSettle("CafeMarker/Sign");
    game.Tap(level);
    float worst = 0;
    std::vector<Vec2> marks;
    for (int frame = 0; frame < 60; ++frame) {
        game.RunFrames();
        const Handle<engine::Object> arrow = engine::FindByName("TutorialArrow(Clone)");
        if (!arrow) continue;
        const Vec2 mark = Vec2(game.Find(premium ? "PlayRightPoint" : "Medium/Lock")->Position());
        marks.push_back(mark);
        worst = std::max(worst, glm::distance(Vec2(arrow->Position()), mark));
    }
    ASSERT_GT(marks.size(), 30u);
    EXPECT_GT(glm::distance(marks.front(), marks.back()), 0.1f) << "the popup was open before the arrow came";
    EXPECT_LT(worst, 0.001f);
}

using ScreenSize = std::pair<int, int>;
const auto kScreenShapes = testing::Values(ScreenSize(1280, 720), ScreenSize(1024, 768), ScreenSize(2560, 1080));
std::string ShapeName(const ScreenSize& size) { return fmt::format("{}x{}", size.first, size.second); }
// The four shapes of screen that players have: 16:9, 4:3, 24:10 and 16:10.
const auto kFourShapes =
    testing::Values(ScreenSize(1280, 720), ScreenSize(1024, 768), ScreenSize(2560, 1080), ScreenSize(1280, 800));
std::string ShapeParamName(const testing::TestParamInfo<ScreenSize>& info) { return ShapeName(info.param); }

// The hurried guest's lesson keeps beside her on every shape of screen and in every language: words that run longer
// must neither lay the bubble over her, her wish or the till, nor carry it off to the other side of the room.
class TillGuestLesson : public testing::TestWithParam<ScreenSize> {};
INSTANTIATE_TEST_SUITE_P(, TillGuestLesson, kScreenShapes, ShapeParamName);

TEST_P(TillGuestLesson, SpeaksFromBesideHerInEveryLanguage) {
    const auto sight = std::ranges::find(kSights, std::string_view("tut_cafe_till"), &Sight::message);
    ASSERT_NE(sight, std::end(kSights));
    for (int language = 0; language <= int(SupportedLanguages::tr); ++language) {
        SCOPED_TRACE(C::GetLanguageName(SupportedLanguages(language)));
        ExpectTheLessonInSight(Edition::FreeToPlay, *sight, SupportedLanguages(language), GetParam());
    }
}

// The first briefing's bubble on Play stands whole on the screen and leaves the host's portrait, the goals, the story,
// the best score, Play and the counters above the popup in sight, on every shape of screen. The free-to-play
// edition's first briefing is that of its first level on the map, and explains its padlocked stars first.
class BriefingLesson : public testing::TestWithParam<std::tuple<Edition, ScreenSize>> {};
INSTANTIATE_TEST_SUITE_P(, BriefingLesson, testing::Combine(kBothEditions, kScreenShapes), [](const auto& info) {
    return fmt::format("{}_{}", engine::EnumName(std::get<0>(info.param)), ShapeName(std::get<1>(info.param)));
});

/// The body of the one lesson bubble on show over a menu.
engine::Rect MenuLessonBubble() {
    std::vector<engine::Rect> bodies;
    for (const Handle<Bubble>& bubble : M::UI()->UITutorialBubbleCanvas->bubbles) {
        if (bubble && bubble->GetObject()->IsActive() && !bubble->IsHiding()) {
            bodies.push_back(bubble->BackgroundsRT()->ScreenBounds());
        }
    }
    EXPECT_EQ(bodies.size(), 1u);
    return bodies.empty() ? engine::Rect{} : bodies.front();
}

/// The bubble stands whole on the screen and covers none of these.
void ExpectClearOf(const engine::Rect& body, const std::vector<Handle<engine::Object>>& kept) {
    const engine::Rect screen{{}, engine::Screen::Size()};
    EXPECT_EQ(body.Intersection(screen), body) << "the bubble " << Text(body) << " leaves the screen";
    for (const Handle<engine::Object>& object : kept) {
        ASSERT_TRUE(object && object->IsActive());
        const engine::Rect drawn = object->GetComponent<engine::RectTransform>()->ScreenBounds();
        EXPECT_LT(Area(body.Intersection(drawn)), 1)
            << "the bubble " << Text(body) << " covers " << object->Path() << " " << Text(drawn);
    }
}

/// The bubble (or another thing shown) stands within the briefing's window, inside the frame, whose wood takes a
/// fiftieth of the window's width on each side.
void ExpectWithinTheBriefingsFrame(const engine::Rect& body, const char* what = "the bubble") {
    const engine::Object& popup = *M::UI()->briefingPopup.Get()->GetObject();
    engine::Rect window = popup.FindDescendant("Window")->GetComponent<engine::RectTransform>()->ScreenBounds();
    const Vec2 frame(window.Width() / 50);
    window = {window.min + frame, window.max - frame};
    EXPECT_EQ(body.Intersection(window), body)
        << what << " " << Text(body) << " lies on the popup's frame " << Text(window);
}

/// The bubble stands within the briefing's window, hanging over the host's portrait, which it spans for the most part:
/// its upper edge crosses the portrait, and the longer words run down below it, where the page holds nothing.
void ExpectWithinTheBriefingOverTheHost(const engine::Rect& body) {
    const engine::Object& popup = *M::UI()->briefingPopup.Get()->GetObject();
    ExpectWithinTheBriefingsFrame(body);
    const engine::Rect host = popup.FindDescendant("Host")->GetComponent<engine::RectTransform>()->ScreenBounds();
    EXPECT_TRUE(host.Contains(Vec2(body.Center().x, body.max.y)))
        << "the bubble " << Text(body) << " does not hang over the host " << Text(host);
    const float across = std::min(body.max.x, host.max.x) - std::max(body.min.x, host.min.x);
    EXPECT_GT(across, 0.75f * host.Width())
        << "the bubble " << Text(body) << " stands aside from the host " << Text(host);
}

/// The bubble over the host's portrait hangs below her face, which stays in sight: a newcomer is told by somebody.
void ExpectClearOfTheHostsFace(const engine::Rect& body) {
    const engine::Rect face = BriefingHostsFace();
    EXPECT_LT(Area(body.Intersection(face)), 1)
        << "the bubble " << Text(body) << " covers the host's face " << Text(face);
}

/// The bubble stands within the briefing's window, under what it explains and overlapping it from side to side.
void ExpectWithinTheBriefingUnder(const engine::Rect& body, const engine::Object& explained) {
    const engine::Object& popup = *M::UI()->briefingPopup.Get()->GetObject();
    const engine::Rect window = popup.FindDescendant("Window")->GetComponent<engine::RectTransform>()->ScreenBounds();
    EXPECT_EQ(body.Intersection(window), body)
        << "the bubble " << Text(body) << " hangs off the popup " << Text(window);
    const engine::Rect thing = explained.GetComponent<engine::RectTransform>()->ScreenBounds();
    EXPECT_LT(body.max.y, thing.min.y) << "the bubble " << Text(body) << " is not under " << explained.Path();
    EXPECT_LT(thing.min.y - body.max.y, 2 * thing.Height())
        << "the bubble " << Text(body) << " stands far below " << explained.Path() << " " << Text(thing);
    EXPECT_TRUE(body.min.x < thing.max.x && thing.min.x < body.max.x)
        << "the bubble " << Text(body) << " stands aside from " << explained.Path() << " " << Text(thing);
}

TEST_P(BriefingLesson, ItsBubbleCoversNothingOfTheBriefing) {
    const auto [edition, size] = GetParam();
    const bool free = edition == Edition::FreeToPlay;
    const std::string level = free ? "1_2" : "1_1";
    MapVisit game(edition, level);
    game.SetScreenSize(size.first, size.second);
    game.TapAndSettle("CafeMarker/Sign");
    game.Tap(level);
    const Handle<ButtonBlocker> blocker = M::UI()->buttonBlocker;
    const auto onPlay = [&] {
        return blocker->blockerShown && blocker->GetExceptionButton() &&
               blocker->GetExceptionButton()->GetObject() == Game::Find("Start");
    };
    // The story and the best score are the premium edition's, the boosters on offer and the counters the other's.
    const BriefingPopup& popup = *M::UI()->briefingPopup.Get();
    const engine::Object& page = *popup.GetObject();
    std::vector<Handle<engine::Object>> kept = {page.FindDescendant("Host"), page.FindDescendant("GoalRow"),
                                                popup.playButton->GetObject(), popup.levelNumber->GetObject()};
    if (free) {
        kept.push_back(page.FindDescendant("Boosters"));
        const Handle<engine::Object> counters = game.Find("CurrencyCanvas");
        for (const char* counter : {"Lives", "Coins", "Crowns", "Gems"})
            kept.push_back(counters->FindDescendant(counter));
    } else {
        kept.push_back(page.FindDescendant("Story"));
        kept.push_back(page.FindDescendant("Best"));
    }
    if (free) {
        game.RunUntil([&] { return blocker->blockerShown; }, 5, "the lesson on the padlocks");
        game.RunSeconds(1.5f);
        game.Screenshot(fmt::format("briefing_lesson_stars_{}", ShapeName(size)));
        // The words on the padlocks stand over the host's portrait: the stars, the goals, the boosters with their
        // counts, Play and the rest stay in sight.
        std::vector<Handle<engine::Object>> besideTheStars = kept;
        std::erase(besideTheStars, page.FindDescendant("Host"));
        besideTheStars.push_back(page.FindDescendant("Stars"));
        ExpectClearOf(MenuLessonBubble(), besideTheStars);
        ExpectWithinTheBriefingOverTheHost(MenuLessonBubble());
        ExpectClearOfTheHostsFace(MenuLessonBubble());
        game.TapAt(Game::ScreenPointOf(Game::Find("BriefingPopup")));
    }
    game.RunUntil(onPlay, 5, "the briefing's lesson on Play");
    game.RunSeconds(1);  // the popup springs open and the bubble glides to its place
    game.Screenshot(fmt::format("briefing_lesson_{}_{}", engine::EnumName(edition), ShapeName(size)));

    const engine::Rect body = MenuLessonBubble();
    ExpectClearOf(body, kept);
    ExpectWithinTheBriefingsFrame(body);
    // It speaks of Play, and stands beside it, not across the popup.
    const engine::Rect play = popup.playButton->GetRectTransform()->ScreenBounds();
    const engine::Rect beside{play.min - Vec2(play.Width()), play.max + Vec2(play.Width())};
    EXPECT_TRUE(beside.Overlaps(body)) << "the bubble " << Text(body) << " stands far from Play " << Text(play);
}

// The free-to-play edition's word on the padlocked stars stands over the host's portrait, below her face, within the
// popup, leaving her face, the stars, the goals, the boosters and Play in sight, in every language and on every shape
// of screen: a language whose words run to more lines than the room there holds would lay the bubble over them. Its
// "Tap to continue" keeps a gap from Play, as in Vietnamese, whose line finds room only beside the bubble.
class StarsLessonWords : public testing::TestWithParam<ScreenSize> {};
INSTANTIATE_TEST_SUITE_P(, StarsLessonWords, kFourShapes, ShapeParamName);

TEST_P(StarsLessonWords, StandOverTheHostAndLeaveTheStarsGoalsBoostersAndPlayInSightInEveryLanguage) {
    for (int language = 0; language <= int(SupportedLanguages::tr); ++language) {
        const std::string name = C::GetLanguageName(SupportedLanguages(language));
        SCOPED_TRACE(name);
        MapVisit game(Edition::FreeToPlay, "1_2");
        game.SetScreenSize(GetParam().first, GetParam().second);
        C::SetLanguage(SupportedLanguages(language));
        game.RunFrames(5);  // the language's font comes
        game.TapAndSettle("CafeMarker/Sign");
        game.Tap("1_2");
        game.RunUntil([&] { return M::UI()->buttonBlocker->blockerShown; }, 5, "the lesson on the padlocks");
        game.RunSeconds(1.5f);  // the popup springs open and the bubble glides to its place
        const engine::Object& page = *M::UI()->briefingPopup.Get()->GetObject();
        ExpectClearOf(MenuLessonBubble(), {page.FindDescendant("Boosters"), page.FindDescendant("GoalRow"),
                                           page.FindDescendant("Stars"), page.FindDescendant("Start")});
        ExpectWithinTheBriefingOverTheHost(MenuLessonBubble());
        ExpectClearOfTheHostsFace(MenuLessonBubble());
        // Its "Tap to continue" keeps a gap from Play, against which it would read as the button's own words.
        const auto prompt = M::UI()->clickToContinueTutorialPopup.GetHandle().As<ContinuePopup>();
        ASSERT_TRUE(prompt->isOpen);
        const engine::Rect line = prompt->ShownLine();
        const engine::Rect play = ScreenRectOf(*page.FindDescendant("Start"));
        EXPECT_GE(Gap(line, play), 0.25f * line.Height())
            << "the line " << Text(line) << " stands against Play " << Text(play);
        if (HasFailure() || name == "vi")
            game.Screenshot(fmt::format("stars_lesson_{}_{}", name, ShapeName(GetParam())));
        C::SetLanguage(SupportedLanguages::en);
    }
}

// The premium edition's word on the goal of the shift that wants every order in one go stands over the host's
// portrait, below her face, and keeps a clear gap above the best score under the portrait, leaving the goals, the
// stars, the story and Play in sight, in every language and on every shape of screen: words that run to more lines
// than the portrait holds would come down over the score.
class GoalBriefingWords : public testing::TestWithParam<ScreenSize> {};
INSTANTIATE_TEST_SUITE_P(, GoalBriefingWords, kScreenShapes, ShapeParamName);

TEST_P(GoalBriefingWords, KeepClearOfTheBestScoreAndThePageInEveryLanguage) {
    for (int language = 0; language <= int(SupportedLanguages::tr); ++language) {
        const std::string name = C::GetLanguageName(SupportedLanguages(language));
        SCOPED_TRACE(name);
        MapVisit game(Edition::Premium, "1_5", {}, UseBareLevelScreens);
        game.SetScreenSize(GetParam().first, GetParam().second);
        C::SetLanguage(SupportedLanguages(language));
        game.RunFrames(5);  // the language's font comes
        game.OpenCafeBriefing("1_5");
        const auto prompt = M::UI()->clickToContinueTutorialPopup.GetHandle().As<ContinuePopup>();
        game.RunUntil([&] { return prompt->isOpen && prompt->StandsBy(); }, 30, "the goal's lesson");
        game.RunSeconds(1.5f);  // the popup springs open and the bubble glides to its place
        const engine::Object& page = *M::UI()->briefingPopup.Get()->GetObject();
        const engine::Rect body = prompt->StandsBy()->BackgroundsRT()->ScreenBounds();
        ExpectClearOf(body, {page.FindDescendant("GoalRow"), page.FindDescendant("Stars"), page.FindDescendant("Story"),
                             page.FindDescendant("Start")});
        const engine::Rect best = page.FindDescendant("Best")->GetComponent<engine::RectTransform>()->ScreenBounds();
        EXPECT_GE(body.min.y - best.max.y, 6)
            << "the bubble " << Text(body) << " comes down to the best score " << Text(best);
        ExpectWithinTheBriefingsFrame(body);
        ExpectClearOfTheHostsFace(body);
        if (HasFailure()) game.Screenshot(fmt::format("goal_briefing_{}_{}", name, ShapeName(GetParam())));
        C::SetLanguage(SupportedLanguages::en);
    }
}

// Each briefing that names its shift's goal in words says them over the host's portrait, below her face, which stays
// in sight on the common shapes of screen, in English and in the languages whose words run longest.
struct GoalBriefingCase {
    Edition edition;
    const char* level;
};
class GoalBriefingFace : public testing::TestWithParam<std::tuple<GoalBriefingCase, ScreenSize>> {};
std::string GoalBriefingCaseName(const testing::TestParamInfo<GoalBriefingFace::ParamType>& info) {
    const auto& [briefing, size] = info.param;
    return fmt::format("{}_{}_{}", engine::EnumName(briefing.edition), briefing.level, ShapeName(size));
}
INSTANTIATE_TEST_SUITE_P(, GoalBriefingFace,
                         testing::Combine(testing::Values(GoalBriefingCase{Edition::FreeToPlay, "1_4b"},
                                                          GoalBriefingCase{Edition::FreeToPlay, "1_5"},
                                                          GoalBriefingCase{Edition::Premium, "1_5"}),
                                          testing::Values(ScreenSize(1280, 720), ScreenSize(1024, 768))),
                         GoalBriefingCaseName);

TEST_P(GoalBriefingFace, StaysInSightInEnglishGermanAndRussian) {
    const auto& [briefing, size] = GetParam();
    for (const SupportedLanguages language : {SupportedLanguages::en, SupportedLanguages::de, SupportedLanguages::ru}) {
        SCOPED_TRACE(C::GetLanguageName(language));
        MapVisit game(briefing.edition, briefing.level, {}, UseBareLevelScreens);
        game.SetScreenSize(size.first, size.second);
        const InLanguage inLanguage(game, language);
        game.OpenCafeBriefing(briefing.level);
        const auto prompt = M::UI()->clickToContinueTutorialPopup.GetHandle().As<ContinuePopup>();
        game.RunUntil([&] { return prompt->isOpen && prompt->StandsBy(); }, 30, "the goal's lesson");
        game.RunSeconds(1.5f);  // the popup springs open and the bubble glides to its place
        game.Screenshot(fmt::format("goal_briefing_face_{}_{}_{}_{}", engine::EnumName(briefing.edition),
                                    briefing.level, C::GetLanguageName(language), ShapeName(size)));
        const engine::Rect body = prompt->StandsBy()->BackgroundsRT()->ScreenBounds();
        ExpectWithinTheBriefingsFrame(body);
        ExpectClearOfTheHostsFace(body);
    }
}

// The word on the padlocked stars, which any tap passes, prints "Tap to continue" beside its bubble over the host's
// portrait: inside the popup's frame, clear of Odile and of the stars, goals, boosters and Play, on every shape of
// screen, the tall ones too, where the popup shrinks to the screen's width.
class StarsLessonPrompt : public testing::TestWithParam<ScreenSize> {};
INSTANTIATE_TEST_SUITE_P(, StarsLessonPrompt,
                         testing::Values(ScreenSize(1280, 720), ScreenSize(1600, 900), ScreenSize(900, 1200),
                                         ScreenSize(1080, 1350)),
                         ShapeParamName);

TEST_P(StarsLessonPrompt, StandsInsideThePopupClearOfTheHostAndThePage) {
    MapVisit game(Edition::FreeToPlay, "1_2");
    game.SetScreenSize(GetParam().first, GetParam().second);
    game.TapAndSettle("CafeMarker/Sign");
    game.Tap("1_2");
    game.RunUntil([&] { return M::UI()->buttonBlocker->blockerShown; }, 5, "the lesson on the padlocks");
    game.RunSeconds(1.5f);  // the popup springs open and the bubble glides to its place
    game.Screenshot("stars_lesson_prompt_" + ShapeName(GetParam()));

    const auto prompt = M::UI()->clickToContinueTutorialPopup.GetHandle().As<ContinuePopup>();
    ASSERT_TRUE(prompt->isOpen);
    const engine::Rect line = prompt->ShownLine();
    const engine::Rect body = MenuLessonBubble();
    EXPECT_FALSE(line.Overlaps(body)) << "the line " << Text(line) << " covers its bubble " << Text(body);
    ExpectWithinTheBriefingsFrame(line, "the line");
    ExpectClearOfTheHostsFace(body);
    const engine::Rect face = BriefingHostsFace();
    EXPECT_FALSE(line.Overlaps(face)) << "the line " << Text(line) << " covers the host's face " << Text(face);
    const engine::Object& page = *M::UI()->briefingPopup.Get()->GetObject();
    for (const char* kept : {"Host", "Stars", "GoalRow", "Boosters", "Start"}) {
        const Handle<engine::Object> object = page.FindDescendant(kept);
        ASSERT_TRUE(object && object->IsActive()) << kept;
        const engine::Rect drawn = ScreenRectOf(*object);
        EXPECT_LT(Area(line.Intersection(drawn)), 0.05f * Area(line))
            << "the line " << Text(line) << " covers " << kept << " " << Text(drawn);
    }
}

// The free-to-play edition's first briefing with a booster on offer says so from under the booster's row, left of Play,
// with the arrow on the booster: its bubble stands within the popup, and leaves the boosters with their counts, the
// title and Play in sight, on every shape of screen.
class BoosterBriefingLesson : public testing::TestWithParam<ScreenSize> {};
INSTANTIATE_TEST_SUITE_P(, BoosterBriefingLesson, kScreenShapes, ShapeParamName);

TEST_P(BoosterBriefingLesson, ItsBubbleCoversNothingOfTheBriefing) {
    MapVisit game(Edition::FreeToPlay, "1_3", {}, UseBareLevelScreens);  // the lessons of the tutorials table stay
    M::PP()->AddBooster("frost", 3);  // the gift that came with the map, counted on the booster
    game.SetScreenSize(GetParam().first, GetParam().second);
    game.TapAndSettle("CafeMarker/Sign");
    game.Tap("1_3");
    const std::string text = M::LANG()->Item("tutorial_boosters");
    game.RunUntil([&] { return BubbleSaying(text) != nullptr; }, 5, "the booster lesson");
    game.RunSeconds(1);  // the popup springs open and the bubble glides to its place
    game.Screenshot("briefing_lesson_boosters_" + ShapeName(GetParam()));

    const engine::Rect body = BubbleSaying(text)->BackgroundsRT()->ScreenBounds();
    const engine::Rect screen{{}, engine::Screen::Size()};
    EXPECT_EQ(body.Intersection(screen), body) << "the bubble " << Text(body) << " leaves the screen";
    const BriefingPopup& popup = *M::UI()->briefingPopup.Get();
    const engine::Object& page = *popup.GetObject();
    std::vector<Handle<engine::Object>> kept = {page.FindDescendant("Host"), page.FindDescendant("Boosters"),
                                                popup.playButton->GetObject(), popup.levelNumber->GetObject()};
    const Handle<engine::Object> counters = game.Find("CurrencyCanvas");
    for (const char* counter : {"Lives", "Coins", "Crowns", "Gems"}) kept.push_back(counters->FindDescendant(counter));
    for (const Handle<engine::Object>& object : kept) {
        ASSERT_TRUE(object && object->IsActive());
        const engine::Rect drawn = object->GetComponent<engine::RectTransform>()->ScreenBounds();
        EXPECT_LT(Area(body.Intersection(drawn)), 1)
            << "the bubble " << Text(body) << " covers " << object->Path() << " " << Text(drawn);
    }
    ExpectWithinTheBriefingUnder(body, *page.FindDescendant("Booster1"));
    // The arrow of the lesson points at the booster from above.
    const Handle<engine::Object> arrow = engine::FindByName("TutorialArrow(Clone)");
    ASSERT_TRUE(arrow && arrow->IsActive()) << "nothing points at the booster";
    const engine::Rect booster = page.FindDescendant("Booster1")->GetComponent<engine::RectTransform>()->ScreenBounds();
    const Vec2 drawn = Game::ScreenPointOf(arrow);
    EXPECT_NEAR(drawn.x, booster.Center().x, 2.f) << Text(booster);
    EXPECT_GT(drawn.y, booster.max.y) << "the arrow lies over the booster " << Text(booster);
    EXPECT_LT(drawn.y, booster.max.y + booster.Height()) << "the arrow stands far from the booster " << Text(booster);
}

// The first shift's goal is pointed at from under its medal, where the stands that a shift brings stand with their
// "New!" tags (the café's first stands come from the dining car, so none is tagged in its first shift, but a tag
// there must stay readable): all the way through its bob, the arrow leaves them readable, lies across neither the
// urn nor the kettle beneath the medal, and stays clear of the shift's number and clock beside the medal.
TEST(GoalLesson, ItsArrowLeavesTheTagsOfTheNewStandsInSight) {
    Game game({.edition = Edition::FreeToPlay});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_1");
    const auto arrow = [] { return engine::FindByName("TutorialArrow(Clone)"); };
    game.RunUntil([&] { return arrow() != nullptr; }, 10, "the goal's arrow");
    game.RunSeconds(0.5f);
    game.Screenshot("goal_arrow");

    const std::vector<Handle<NewItemPopup>> tags = engine::FindAllOfType<NewItemPopup>();
    const Handle<HUD> hud = engine::FindOfType<HUD>();
    ASSERT_TRUE(hud);
    std::vector<float> worst(tags.size(), 0.f);
    for (int frame = 0; frame < 60; ++frame) {
        game.RunFrames();
        ASSERT_TRUE(arrow());
        const engine::Rect pointer = ScreenRectOf(*arrow());
        for (size_t i = 0; i < tags.size(); ++i) {
            const engine::Rect tag = ScreenRectOf(*tags[i]->GetObject());
            worst[i] = std::max(worst[i], Area(pointer.Intersection(tag)) / Area(tag));
        }
        for (const char* beside : {"Level", "Clocks"}) {
            const engine::Rect drawn = ScreenRectOf(*hud->GetObject()->FindDescendant(beside));
            EXPECT_LT(Area(pointer.Intersection(drawn)), 1) << "the arrow " << Text(pointer) << " covers " << beside;
        }
        // A slanted arrow fills only a strip of its box: it is followed along its length, from the tip to the box's
        // corner across from it.
        const Vec2 at(arrow()->Position());
        const std::optional<engine::Rect> tipDrawn = ScreenRectOfWorld({at, at}, arrow()->Layer());
        ASSERT_TRUE(tipDrawn);
        const Vec2 tip = tipDrawn->min;
        Vec2 tail = pointer.min;
        for (const Vec2& corner :
             {pointer.min, pointer.max, Vec2(pointer.min.x, pointer.max.y), Vec2(pointer.max.x, pointer.min.y)}) {
            if (glm::distance(corner, tip) > glm::distance(tail, tip)) tail = corner;
        }
        for (const char* stand : {"Tea", "Cocoa"}) {
            const Handle<engine::Object> station = game.Find(stand);
            if (!station || !station->IsActive()) continue;
            const engine::Rect drawn = ScreenRectOf(*station);
            for (float along = 0.1f; along <= 1; along += 0.1f) {
                const Vec2 point = glm::mix(tip, tail, along);
                EXPECT_FALSE(drawn.Contains(point)) << "the arrow from " << tip.x << "," << tip.y << " to " << tail.x
                                                    << "," << tail.y << " lies across " << stand << " " << Text(drawn);
            }
        }
    }
    // The boxes hold the clear margins of both pictures: a fifth of a tag's box is its ribbon's end at most.
    for (size_t i = 0; i < tags.size(); ++i) {
        EXPECT_LT(worst[i], 0.2f) << "the arrow covers the tag at " << Text(ScreenRectOf(*tags[i]->GetObject()));
    }
}

/// The café's chalkboard and wall clock, drawn into its backdrop, in screen pixels: where they stand in the backdrop's
/// picture, of 1860 by 900 at 60 to a unit, mapped through the picture's bounds.
std::vector<std::pair<const char*, engine::Rect>> BoardAndClock(Game& game) {
    const Handle<engine::Object> backdrop = game.Find("Backdrop");
    const engine::Rect picture = backdrop->GetComponent<engine::SpriteRenderer>()->Bounds();
    const auto inWorld = [&](Vec2 min, Vec2 max) {
        const Vec2 a = picture.min + (Vec2(min.x, -max.y) + Vec2(930, 420)) / 60.f;
        const Vec2 b = picture.min + (Vec2(max.x, -min.y) + Vec2(930, 420)) / 60.f;
        return *ScreenRectOfWorld({a, b}, backdrop->Layer());
    };
    return {{"the chalkboard", inWorld({-262, -404}, {-66, -300})}, {"the clock", inWorld({-23, -385}, {43, -319})}};
}

/// How far below the goal the tail of its lesson may stop: right under it where the wall beside the goal is clear, and
/// below the chalkboard on a squarer screen, where the room stands larger and the board comes down beside the goal.
constexpr float kGoalTailReach = 56;

/// Plays the first café shift up to its goal's lesson and checks how the lesson stands: hung under the goal's
/// description by a tail turned up at it, whole on the screen, clear of the medal's arrow, of the café's chalkboard and
/// wall clock and of the urn and the pot under the goal, which the goal is about. Returns its bubble.
Handle<Bubble> ExpectTheGoalLessonUnderTheGoal(Game& game, Edition edition, const std::string& picture) {
    game.StartLevel("1_1");
    const std::string text = M::LANG()->Item(edition == Edition::FreeToPlay ? "tut_level_goal_free" : "tut_level_goal");
    game.RunUntil([&] { return BubbleSaying(text); }, 20, "the goal's lesson");
    game.RunSeconds(0.5f);
    game.Screenshot(picture);
    const Handle<Bubble> bubble = BubbleSaying(text);
    ExpectSaidBy(*bubble, "GoalGuide");
    const engine::Rect body = bubble->BackgroundsRT()->ScreenBounds();
    const engine::Rect screen{{}, engine::Screen::Size()};
    EXPECT_EQ(body.Intersection(screen), body) << "the bubble " << Text(body) << " leaves the screen";
    const Handle<engine::Object> description = FindShown("Objectives/Description");
    if (!description) {
        ADD_FAILURE() << "the goal is not unfolded";
        return bubble;
    }
    const engine::Rect goal = ScreenRectOf(*description);
    EXPECT_LT(body.max.y, goal.min.y) << "the bubble " << Text(body) << " is not under the goal " << Text(goal);
    EXPECT_TRUE(body.min.x < goal.max.x && goal.min.x < body.max.x)
        << "the bubble " << Text(body) << " stands aside from the goal " << Text(goal);
    const engine::Rect tip = bubble->TipRT()->ScreenBounds();
    EXPECT_GT(tip.min.y, body.max.y - tip.Height()) << "the tail " << Text(tip) << " is not on the bubble's top";
    EXPECT_TRUE(goal.min.x < tip.Center().x && tip.Center().x < goal.max.x)
        << "the tail " << Text(tip) << " points beside the goal " << Text(goal);
    ExpectTailAt(*bubble, goal, kGoalTailReach);
    for (const auto& [name, drawn] : BoardAndClock(game)) {
        EXPECT_LT(Area(body.Intersection(drawn)), 1)
            << "the bubble " << Text(body) << " covers " << name << " " << Text(drawn);
    }
    // The goal is about the urn and the pot beside it on the counter: the words leave them whole in sight, going aside
    // as far as their tail still points at the goal, or, on a screen more than twice as wide as high, where the
    // counter's end stands under the whole goal, in narrower lines beside them.
    for (const char* station : {"Tea", "Cocoa"}) {
        const Handle<engine::Object> stand = game.Find(station);
        if (!stand || !stand->IsActive()) continue;
        const engine::Rect drawn = ScreenRectOf(*stand);
        EXPECT_LT(Area(body.Intersection(drawn)), 1)
            << "the bubble " << Text(body) << " covers " << stand->Path() << " " << Text(drawn);
    }
    const Handle<engine::Object> arrow = engine::FindByName("TutorialArrow(Clone)");
    if (!arrow || !arrow->IsActive()) {
        ADD_FAILURE() << "nothing points at the medal";
        return bubble;
    }
    const engine::Rect pointer = ScreenRectOf(*arrow);
    EXPECT_LT(Area(body.Intersection(pointer)), 1)
        << "the bubble " << Text(body) << " covers the arrow " << Text(pointer);
    return bubble;
}

// The first goal's lesson hangs under the goal's description in both editions and on every shape of screen: the HUD
// keeps to the screen's corner while the room is centred, so the room's wall comes to stand beside the goal anywhere.
class GoalLessonBubble : public testing::TestWithParam<EditionOnScreen> {};
// Both editions at 16:9, 4:3, a larger 16:9, 24:10 and a tall screen.
const auto kBothEditionsOnFiveShapes =
    testing::Combine(kBothEditions, testing::Values(ScreenSize(1280, 720), ScreenSize(1024, 768), ScreenSize(1600, 900),
                                                    ScreenSize(2560, 1080), ScreenSize(768, 1024)));
INSTANTIATE_TEST_SUITE_P(, GoalLessonBubble, kBothEditionsOnFiveShapes, EditionOnScreenName);

TEST_P(GoalLessonBubble, HangsUnderTheGoalByATailTurnedUpAtIt) {
    const auto& [edition, size] = GetParam();
    Game game({.edition = edition});
    game.SetScreenSize(size.first, size.second);
    game.RunUntilContent(ContentType::MainMenu);
    ExpectTheGoalLessonUnderTheGoal(
        game, edition, fmt::format("goal_lesson_{}_{}x{}", engine::EnumName(edition), size.first, size.second));
}

// On a screen more than twice as wide as high, where the goal's lesson stands beside the urn in narrower lines, its
// words still break only between words, none of them cut, in every language that puts blanks between its words; in
// those that do not, no line runs out of the bubble. Everything else holds as on every other shape of screen.
class GoalLessonWords : public testing::TestWithParam<std::tuple<Edition, int>> {};
INSTANTIATE_TEST_SUITE_P(, GoalLessonWords, testing::Combine(kBothEditions, testing::Range(0, C::kLanguageCount)),
                         [](const auto& info) {
                             return fmt::format("{}_{}", engine::EnumName(std::get<0>(info.param)),
                                                engine::EnumName(SupportedLanguages(std::get<1>(info.param))));
                         });

TEST_P(GoalLessonWords, BreakOnlyBetweenWordsBesideTheUrnOnTheWidestScreens) {
    const auto& [edition, index] = GetParam();
    const SupportedLanguages language = SupportedLanguages(index);
    Game game({.edition = edition});
    game.SetScreenSize(2560, 1080);
    game.RunUntilContent(ContentType::MainMenu);
    const InLanguage inLanguage(game, language);
    const std::string name = C::GetLanguageName(language);
    const Handle<Bubble> bubble = ExpectTheGoalLessonUnderTheGoal(
        game, edition, fmt::format("goal_lesson_{}_{}_2560x1080", engine::EnumName(edition), name));
    engine::Text& words = *bubble->TextT();
    EXPECT_FALSE(words.Overflows()) << "the words run out of the bubble: " << engine::Join(words.Lines(), " / ");
    // Japanese, Chinese and Thai put no blanks between their words, and break between any two letters.
    const bool spaced = language != SupportedLanguages::ja && language != SupportedLanguages::th &&
                        language != SupportedLanguages::zhHant && language != SupportedLanguages::zhHans;
    if (spaced) EXPECT_THAT(WordsBrokenIn(words), testing::IsEmpty());
}
/// The player has been shown these lessons, and comes back to the map from the title.
void ComeBackHavingSeen(MapVisit& game, std::initializer_list<const char*> lessons) {
    for (const char* seen : lessons) M::PP()->SetSeenUITutorial(seen);
    M::PP()->Save();
    game.Restart();
    game.RunUntilContent(ContentType::MainMenu);
    M::UI()->CloseOpenPopups();
    game.TapAndSettle("Play");
}

// The player has been shown the map, the briefing and the trophy, whose button stands only once there is an
// achievement: the lessons of the other buttons come next, on the next visit to the map.
void ComeBackForTheFeatureButtonLessons(MapVisit& game) {
    ComeBackHavingSeen(game, {"map_welcome", "map_cafe", "briefing_play", "map_achievements"});
}

std::array<std::vector<Vec2>, 2> ArrowParts(engine::Object& arrow);
float CoveredShare(const std::array<std::vector<Vec2>, 2>& parts, const engine::Rect& rect, bool round);

// The lessons on the map's feature buttons point at them from the map's side: all through its bob, the arrow stands
// whole on the screen, between the bubble and the button, which it leaves in sight.
class FeatureButtonLesson : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(, FeatureButtonLesson, kBothEditions, testing::PrintToStringParamName());

TEST_P(FeatureButtonLesson, PointsAtItsButtonFromTheMapClearOfItsBubble) {
    MapVisit game(GetParam(), "1_3");
    ComeBackForTheFeatureButtonLessons(game);

    const Handle<ButtonBlocker> blocker = M::UI()->buttonBlocker;
    const auto arrow = [] { return engine::FindByName("TutorialArrow(Clone)"); };
    game.RunUntil([&] { return arrow() && blocker->GetExceptionButton(); }, 5, "a lesson on a feature button");
    game.RunSeconds(0.8f);  // the bubble opens and glides to its place
    game.Screenshot("feature_lesson_" + std::string(engine::EnumName(GetParam())));

    const Handle<engine::Object> button = blocker->GetExceptionButton()->GetObject();
    ASSERT_EQ(button->Parent()->Name(), "Features");
    std::vector<engine::Rect> bodies;
    for (const Handle<Bubble>& bubble : M::UI()->UITutorialBubbleCanvas->bubbles) {
        if (bubble && bubble->GetObject()->IsActive() && !bubble->IsHiding()) {
            bodies.push_back(bubble->BackgroundsRT()->ScreenBounds());
        }
    }
    ASSERT_EQ(bodies.size(), 1u);
    const engine::Rect drawn = engine::RectTransform::Of(button)->ScreenBounds();
    const engine::Rect screen{{}, engine::Screen::Size()};
    for (int frame = 0; frame < 60; ++frame) {
        game.RunFrames();
        ASSERT_TRUE(arrow());
        const engine::Rect pointer = ScreenRectOf(*arrow());
        ASSERT_EQ(pointer.Intersection(screen), pointer) << "the arrow " << Text(pointer) << " leaves the screen";
        EXPECT_LT(Area(pointer.Intersection(bodies.front())), 1)
            << "the arrow " << Text(pointer) << " lies on the bubble";
        // What the arrow draws, which a slanted one's box holds with much else.
        EXPECT_LT(CoveredShare(ArrowParts(*arrow()), drawn, true), 0.05f)
            << "the arrow " << Text(pointer) << " covers " << button->Name() << " " << Text(drawn);
    }
}

// A lesson of the map on a button: how a player comes to it, and in which edition.
struct MapLessonCase {
    const char* name;
    Edition edition;
    const char* level;
    /// Brings the map to the lesson.
    void (*reach)(MapVisit&);
    std::function<void()> beforeBoot = UseBareLevels;
};
void PrintTo(const MapLessonCase& lesson, std::ostream* out) { *out << lesson.name; }

/// Waits for the lesson on a feature button.
void RunUntilTheLessonOn(MapVisit& game, const std::string& name) {
    const auto shows = [&] {
        const auto button = M::UI()->buttonBlocker->GetExceptionButton();
        return button && button->GetObject()->Name() == name;
    };
    try {
        game.RunUntil(shows, 5, "the lesson on " + name);
    } catch (...) {
        game.Screenshot("no_lesson_on_" + name);
        throw;
    }
}

/// The other lessons on the feature buttons seen, the one on the daily tasks is left, by the inn.
void ComeBackForTheDailyTasksLesson(MapVisit& game) {
    for (const char* seen : {"map_shop", "map_journal", "map_room"}) M::PP()->SetSeenUITutorial(seen);
    ComeBackForTheFeatureButtonLessons(game);
    RunUntilTheLessonOn(game, "DailyTasks");
}

// The map keeps its middle in sight on every shape and the buttons keep to the screen's corners, so what stands
// beside a button changes from one shape to the next: the wide shape of the desk, the old square one, and the widest.
const auto kMapShapes =
    testing::Values(ScreenSize(1280, 720), ScreenSize(1920, 1080), ScreenSize(1024, 768), ScreenSize(2560, 1080));
/// And the one between the wide and the square, of many laptops.
const auto kMapLessonShapes = testing::Values(ScreenSize(1280, 720), ScreenSize(1920, 1080), ScreenSize(1024, 768),
                                              ScreenSize(2560, 1080), ScreenSize(1280, 800));

/// The places' names on the map, those that show.
std::vector<Handle<engine::Object>> PlaceNames() {
    std::vector<Handle<engine::Object>> names;
    for (const Handle<LocationMarker>& marker : engine::FindAllOfType<LocationMarker>()) {
        const Handle<engine::Object> plate = marker->GetObject()->Find("Plate");
        if (plate && plate->IsActive()) names.push_back(plate);
    }
    return names;
}

/// Where a point of the world is drawn, in screen pixels.
Vec2 ScreenPointOfWorld(Vec2 world, int layer) {
    const std::optional<engine::Rect> drawn = ScreenRectOfWorld({world, world}, layer);
    return drawn ? drawn->min : Vec2(std::numeric_limits<float>::quiet_NaN());
}

/// The corners, on the screen, of what an arrow draws: its picture's box without the clear margins, turned with the
/// arrow. A slanted arrow fills only a strip of its upright box, and the box around it holds much that it leaves bare.
std::array<Vec2, 4> DrawnOutline(engine::Object& arrow) {
    const Handle<engine::SpriteRenderer> picture = arrow.GetComponentInChildren<engine::SpriteRenderer>();
    if (!picture || !picture->sprite) {
        ADD_FAILURE() << arrow.Path() << " draws no picture";
        return {};
    }
    const engine::Rect art = picture->sprite->OpaqueBounds();
    const engine::Affine toWorld = picture->GetObject()->LocalToWorld();
    const Vec2 flip(picture->flipX ? -1 : 1, picture->flipY ? -1 : 1);
    std::array<Vec2, 4> corners;
    const Vec2 local[] = {art.min, {art.max.x, art.min.y}, art.max, {art.min.x, art.max.y}};
    for (size_t i = 0; i < corners.size(); ++i) {
        corners[i] = ScreenPointOfWorld(toWorld.Point(local[i] * flip), arrow.Layer());
    }
    return corners;
}

/// The part of a rectangle that a convex outline covers, counted on a grid of points over the rectangle.
/// Whether a point lies within a convex outline, or on its edge.
bool WithinOutline(std::span<const Vec2> outline, Vec2 point) {
    int left = 0, right = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 edge = outline[(i + 1) % outline.size()] - outline[i];
        const Vec2 to = point - outline[i];
        const float turn = edge.x * to.y - edge.y * to.x;
        left += turn > 0;
        right += turn < 0;
    }
    return left == 0 || right == 0;
}

float CoveredPart(const std::array<Vec2, 4>& outline, const engine::Rect& rect) {
    constexpr int kSteps = 40;
    const auto inside = [&](Vec2 point) { return WithinOutline(outline, point); };
    int covered = 0;
    for (int i = 0; i < kSteps; ++i) {
        for (int j = 0; j < kSteps; ++j) {
            covered += inside(rect.min + rect.Size() * (Vec2(i, j) + 0.5f) / float(kSteps));
        }
    }
    return float(covered) / (kSteps * kSteps);
}

std::string Text(const std::array<Vec2, 4>& outline) {
    return fmt::format("({:.0f},{:.0f} {:.0f},{:.0f} {:.0f},{:.0f} {:.0f},{:.0f})", outline[0].x, outline[0].y,
                       outline[1].x, outline[1].y, outline[2].x, outline[2].y, outline[3].x, outline[3].y);
}

/// How far a point lies from the rim of a round button, inside or out, in screen pixels.
float FromTheRim(engine::Object& button, Vec2 point) {
    const engine::Rect drawn = engine::RectTransform::Of(&button)->ScreenBounds();
    return std::abs(glm::distance(point, drawn.Center()) - 0.5f * std::min(drawn.Width(), drawn.Height()));
}

/// The trophy's lesson comes first of the feature buttons', once the café's and the level bar's are seen and an
/// achievement has brought up its button; the daily tasks' is seen, which would otherwise come first.
void ComeBackForTheAchievementsLesson(MapVisit& game) {
    M::PP()->UnlockAchievement(M::CFG()->achievementConfig->achievements.front()->Type());
    ComeBackHavingSeen(game, {"map_welcome", "map_cafe", "briefing_play", "levelbar_upgrades", "map_tasks"});
    RunUntilTheLessonOn(game, "Achievements");
}
/// The journal's lesson comes after the trophy's, and after the shop's and the daily tasks' in the edition that has
/// them.
void ComeBackForTheJournalLesson(MapVisit& game) {
    for (const char* seen : {"map_shop", "map_tasks"}) M::PP()->SetSeenUITutorial(seen);
    ComeBackForTheFeatureButtonLessons(game);
    RunUntilTheLessonOn(game, "Journal");
}
/// The shop's lesson comes after the trophy's; the daily tasks' is seen, which would otherwise come first where they
/// are open.
void ComeBackForTheShopLesson(MapVisit& game) {
    M::PP()->SetSeenUITutorial("map_tasks");
    ComeBackForTheFeatureButtonLessons(game);
    RunUntilTheLessonOn(game, "Shop");
}
/// The room's lesson comes after the journal's.
void ComeBackForTheRoomLesson(MapVisit& game) {
    for (const char* seen : {"map_shop", "map_tasks", "map_journal"}) M::PP()->SetSeenUITutorial(seen);
    ComeBackForTheFeatureButtonLessons(game);
    RunUntilTheLessonOn(game, "Collectibles");
}

/// The player wins the current shift, whose bar comes up on the map, and a lesson on that button comes with it.
void WinForTheLessonOn(MapVisit& game, const std::string& button) {
    game.WinCurrentLevel();
    ASSERT_TRUE(M::UI()->navbarPopup->isOpen) << "the win brought up no bar";
    RunUntilTheLessonOn(game, button);
}
/// The journal's lesson, after the trophy's, comes back from the café's second shift won.
void WinForTheJournalLesson(MapVisit& game) {
    for (const char* seen : {"map_bar_close", "map_welcome", "map_cafe", "briefing_play", "map_achievements"})
        M::PP()->SetSeenUITutorial(seen);
    WinForTheLessonOn(game, "Journal");
}
/// Back on the map from the café's first shift, won, the trophy's lesson comes with the bar that the win opens; the
/// welcome and the café's lesson are behind the player.
void WinTheFirstCafeShiftForTheAchievementsLesson(MapVisit& game) {
    M::PP()->UnlockAchievement(M::CFG()->achievementConfig->achievements.front()->Type());
    for (const char* seen : {"map_bar_close", "map_welcome", "map_cafe", "briefing_play"})
        M::PP()->SetSeenUITutorial(seen);
    WinForTheLessonOn(game, "Achievements");
    // The bar has shown the stars just won and unlocked the next shift before the lesson took it down.
    EXPECT_TRUE(M::UI()->navbarPopup->ScoreAnimated) << "the lesson came over the score animation";
    EXPECT_TRUE(M::PP()->GetLevelData("1_2")->unlockAnimationPlayed) << "the lesson came before the next shift opened";
}
/// As on the first visit: the café's tap brings up the bar, whose own lesson on the upgrades comes first and opens
/// them; the trophy's follows, with the bar still up, once the player has closed the upgrades.
void FollowTheBarsLessonToTheAchievementsLesson(MapVisit& game) {
    M::PP()->UnlockAchievement(M::CFG()->achievementConfig->achievements.front()->Type());
    ComeBackHavingSeen(game, {"map_bar_close", "map_welcome", "map_cafe", "briefing_play", "map_tasks"});
    game.RunUntilContent(ContentType::MapMenu);
    game.TapAndSettle("CafeMarker/Sign");
    RunUntilTheLessonOn(game, "Upgrades");
    game.TapAt(Game::ScreenPointOf(M::UI()->buttonBlocker->GetExceptionButton()->GetObject()));
    game.RunSeconds(1);
    const Handle<ShopPopup> shop = M::UI()->shopPopup;
    ASSERT_TRUE(shop->isOpen) << "the upgrades did not open";
    ASSERT_TRUE(M::UI()->navbarPopup->isOpen) << "the bar went down with the upgrades";
    game.Tap("UpgradesPanel/Return");
    RunUntilTheLessonOn(game, "Achievements");
}

// A player may come to the lessons of the feature buttons on the map of any chapter, where the places that stand
// beside the buttons differ: the inn and the signal box stand there only from the second chapter on.
const MapLessonCase kMapLessons[] = {
    {"feature_premium", Edition::Premium, "1_3", ComeBackForTheFeatureButtonLessons},
    {"shop_free_cafe", Edition::FreeToPlay, "1_3", ComeBackForTheShopLesson},
    {"shop_free_tailor", Edition::FreeToPlay, "2_1", ComeBackForTheShopLesson},
    {"shop_free_inn", Edition::FreeToPlay, "3_1", ComeBackForTheShopLesson},
    {"tasks_free", Edition::FreeToPlay, "3_1", ComeBackForTheDailyTasksLesson},
    {"achievements_premium_inn", Edition::Premium, "3_1", ComeBackForTheAchievementsLesson},
    {"achievements_free_inn", Edition::FreeToPlay, "3_1", ComeBackForTheAchievementsLesson},
    {"journal_premium_tailor", Edition::Premium, "2_1", ComeBackForTheJournalLesson},
    {"journal_premium_inn", Edition::Premium, "3_1", ComeBackForTheJournalLesson},
    {"room_premium_cafe", Edition::Premium, "1_3", ComeBackForTheRoomLesson},
    {"room_premium_tailor", Edition::Premium, "2_1", ComeBackForTheRoomLesson},
    {"room_premium_inn", Edition::Premium, "3_1", ComeBackForTheRoomLesson},
    {"achievements_premium_bar", Edition::Premium, "1_1", WinTheFirstCafeShiftForTheAchievementsLesson},
    {"journal_premium_bar", Edition::Premium, "1_2", WinForTheJournalLesson},
    {"achievements_free_bar", Edition::FreeToPlay, "1_2", FollowTheBarsLessonToTheAchievementsLesson},
};

// The map's lessons on its buttons stand whole on the screen in every language and on every shape of screen, clear of
// the button they explain (with a shift's awards, where it has them), of the counters above the map, of the places
// and their names, and of the level bar where it stays up as they come: a language whose words run longer would lay
// the bubble over what it explains. Their arrow touches
// the rim of that button, nearer it than any other, and what it draws lies on no place's name.
class MapLessonWords : public testing::TestWithParam<std::tuple<MapLessonCase, ScreenSize>> {};
INSTANTIATE_TEST_SUITE_P(, MapLessonWords, testing::Combine(testing::ValuesIn(kMapLessons), kMapLessonShapes),
                         [](const auto& info) {
                             return fmt::format("{}_{}", std::get<0>(info.param).name,
                                                ShapeName(std::get<1>(info.param)));
                         });

TEST_P(MapLessonWords, LeaveTheButtonAndTheCountersInSightInEveryLanguage) {
    const auto& [lesson, size] = GetParam();
    for (int language = 0; language <= int(SupportedLanguages::tr); ++language) {
        const std::string name = C::GetLanguageName(SupportedLanguages(language));
        SCOPED_TRACE(name);
        MapVisit game(lesson.edition, lesson.level, {}, lesson.beforeBoot);
        game.SetScreenSize(size.first, size.second);
        C::SetLanguage(SupportedLanguages(language));
        game.RunFrames(5);  // the language's font comes
        lesson.reach(game);
        const Handle<ButtonBlocker> blocker = M::UI()->buttonBlocker;
        game.RunUntil([&] { return blocker->blockerShown && blocker->GetExceptionButton(); }, 5, "the lesson");
        game.RunSeconds(0.8f);  // the bubble opens and glides to its place
        ASSERT_EQ(C::GetLanguageName(C::LANGUAGE), name);
        ASSERT_EQ(engine::Screen::Size(), Vec2(size.first, size.second)) << "the lesson came on another shape";
        const Handle<engine::Object> button = blocker->GetExceptionButton()->GetObject();
        std::vector<Handle<engine::Object>> kept = {button};
        // A shift's stars, snail and crown stand partly outside its button.
        if (const Handle<engine::Object> awards = button->Find("bonuses")) {
            for (const Handle<engine::Object>& award : awards->Children()) {
                if (award->IsActive()) kept.push_back(award);
            }
        }
        if (const Handle<engine::Object> counters = game.Find("CurrencyCanvas")) {
            for (const char* counter : {"Lives", "Coins", "Crowns", "Gems"}) {
                const Handle<engine::Object> shown = counters->FindDescendant(counter);
                if (shown && shown->IsActive()) kept.push_back(shown);
            }
        }
        const std::vector<Handle<engine::Object>> names = PlaceNames();
        ASSERT_FALSE(names.empty()) << "the map shows no place's name";
        kept.insert(kept.end(), names.begin(), names.end());
        // Nor the level bar where it stays up: its shifts, which the player taps next, and the place's name over them.
        const Handle<NavbarPopup> bar = M::UI()->navbarPopup;
        if (bar->isOpen) {
            for (const char* part : {"Buttons", "Location"}) kept.push_back(bar->GetObject()->FindDescendant(part));
        }
        // Nor the places themselves, open or shuttered, which the player taps.
        for (const Handle<LocationMarker>& marker : engine::FindAllOfType<LocationMarker>()) {
            for (const char* part : {"Sign", "Lock"}) {
                const Handle<engine::Object> shown = marker->GetObject()->Find(part);
                if (shown && shown->IsActive()) kept.push_back(shown);
            }
        }
        ExpectClearOf(MenuLessonBubble(), kept);
        if (const Handle<engine::Object> arrow = engine::FindByName("TutorialArrow(Clone)")) {
            // Its tip, where the arrow stands while its bob rests, touches the rim of the button it teaches, and lies
            // nearer that button than any other of the column: it is plain which one is meant.
            ASSERT_EQ(button->Parent()->Name(), "Features") << "the arrow points at " << button->Path();
            const Vec2 tip = ScreenPointOfWorld(Vec2(arrow->Position()), arrow->Layer());
            const float radius = 0.5f * ScreenRectOf(*button).Width();
            EXPECT_LT(FromTheRim(*button, tip), 0.15f * radius)
                << "the arrow's tip at " << tip.x << "," << tip.y << " is off the rim of " << button->Name() << " "
                << Text(ScreenRectOf(*button));
            for (const Handle<engine::Object>& other : button->Parent()->Children()) {
                if (other == button || !other->IsActive() || !engine::RectTransform::Of(other)) continue;
                EXPECT_GT(FromTheRim(*other, tip), FromTheRim(*button, tip))
                    << "the arrow's tip at " << tip.x << "," << tip.y << " is nearer " << other->Name() << " than "
                    << button->Name();
            }
            // Nor does what it draws lie on a place's name, all through its bob.
            for (int frame = 0; frame < 50; ++frame) {
                const std::array<Vec2, 4> outline = DrawnOutline(*arrow);
                for (const Handle<engine::Object>& plate : names) {
                    const engine::Rect drawn = ScreenRectOf(*plate);
                    EXPECT_LT(CoveredPart(outline, drawn), 0.05f)
                        << "the arrow " << Text(outline) << " covers " << plate->Path() << " " << Text(drawn);
                }
                if (HasFailure()) break;
                game.RunFrames();
            }
        }
        if (HasFailure() || language == 0)
            game.Screenshot(fmt::format("map_lesson_{}_{}_{}", lesson.name, name, ShapeName(size)));
        C::SetLanguage(SupportedLanguages::en);
    }
}

// The level bar that the map brings up goes down for a lesson on the map's buttons as the lesson speaks, and only then:
// with no lesson due, or with lessons switched off, the bar stays up for the player's next shift.
struct BarUnderLessonCase {
    const char* name;
    bool achievementEarned;
    bool lessonsOn;
    bool lessonSpeaks;
};
class BarUnderMapLessons : public testing::TestWithParam<BarUnderLessonCase> {};
INSTANTIATE_TEST_SUITE_P(, BarUnderMapLessons,
                         testing::Values(BarUnderLessonCase{"NoLessonDue", false, true, false},
                                         BarUnderLessonCase{"LessonsOff", true, false, false},
                                         BarUnderLessonCase{"TrophysLesson", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(BarUnderMapLessons, GoesDownOnlyAsOneSpeaks) {
    const BarUnderLessonCase& lesson = GetParam();
    MapVisit game(Edition::Premium, "1_3");
    if (lesson.achievementEarned) {
        M::PP()->UnlockAchievement(M::CFG()->achievementConfig->achievements.front()->Type());
    }
    M::PP()->SetCurrentShowEventTutorials(lesson.lessonsOn);
    if (!lesson.lessonsOn) M::TutorialManager()->ToggleTutorials(false);
    for (const char* seen : {"map_bar_close", "map_welcome", "map_cafe", "briefing_play"})
        M::PP()->SetSeenUITutorial(seen);
    game.WinCurrentLevel();
    const Handle<NavbarPopup> bar = M::UI()->navbarPopup;
    ASSERT_TRUE(bar->isOpen) << "the win brought up no bar";
    game.RunSeconds(5);
    const bool speaking = !M::IN()->UITutorialSequences.empty();
    EXPECT_EQ(speaking, lesson.lessonSpeaks);
    EXPECT_EQ(bar->isOpen, !lesson.lessonSpeaks);
    if (speaking) {
        const Handle<Bubble> bubble = BubbleSaying(M::LANG()->Item("tut_map_achievements"));
        ASSERT_TRUE(bubble) << "another lesson speaks";
    }
}

// A player who leaves a shift midway comes back to the map with a life less and the level bar open at that shift. The
// lesson on the lives comes first, over the open bar, and the trophy's as soon as it is passed: its words from over
// the lake take the bar down where they would lie over its shifts and the place's name, in every language, and the
// bar does not come back up under them while they stand. A tap on the gems' "+" as they come up is refused where it
// can be seen: the arrow pokes at the trophy, and the shop stays shut.
class TrophysLessonAfterTheLives : public testing::TestWithParam<ScreenSize> {};
INSTANTIATE_TEST_SUITE_P(, TrophysLessonAfterTheLives, testing::Values(ScreenSize(1280, 720), ScreenSize(1024, 768)),
                         ShapeParamName);

/// Plays the shift a while and leaves it from the pause menu, as a player does, which costs a life; then waits for the
/// lesson on the lives on the map.
void LeaveTheShiftForTheLivesLesson(MapVisit& game, const std::string& level) {
    game.StartLevel(level);
    game.RunUntil([] { return M::LM()->gameplayStarted && !M::TutorialManager()->LessonOnShow(); }, 20, "the shift");
    game.RunSeconds(2);
    const Handle<ConfirmationPopup> question = M::UI()->confirmationPopup;
    game.Tap(M::UI()->gamePlayMenu->currentHUD->menuButton);
    game.RunSeconds(0.5f);
    game.Tap(M::UI()->settingsPopup->mapButton);
    game.RunUntil([&] { return question->isOpen; }, 5, "the question whether to leave");
    game.RunSeconds(0.5f);
    game.Tap(question->confirmButton);
    game.RunUntilContent(ContentType::MapMenu);
    game.RunUntil(
        [] {
            const Handle<Tutorial> step = M::TutorialManager()->CurrentTutorial();
            return step && step->OnShow() && step->uniqueId == "map_lives";
        },
        10, "the lesson on the lives");
}

TEST_P(TrophysLessonAfterTheLives, TakesTheLevelBarDownUnderItsWordsInEveryLanguage) {
    const ScreenSize size = GetParam();
    for (int language = 0; language <= int(SupportedLanguages::tr); ++language) {
        const std::string name = C::GetLanguageName(SupportedLanguages(language));
        SCOPED_TRACE(name);
        MapVisit game(Edition::FreeToPlay, "1_2", {}, [] {});  // the shipped shift and lessons
        game.SetScreenSize(size.first, size.second);
        C::SetLanguage(SupportedLanguages(language));
        game.RunFrames(5);  // the language's font comes
        for (const char* seen : {"map_bar_close", "map_welcome", "map_cafe", "briefing_play", "levelbar_upgrades"})
            M::PP()->SetSeenUITutorial(seen);
        M::PP()->UnlockAchievement(M::CFG()->achievementConfig->achievements.front()->Type());
        LeaveTheShiftForTheLivesLesson(game, "1_2");
        const Handle<NavbarPopup> bar = M::UI()->navbarPopup;
        ASSERT_TRUE(bar->isOpen) << "the map brought up no bar for the shift left";
        ASSERT_LT(M::PP()->GetLifes(), M::CFG()->mainConfig->StartLivesCount());
        const auto barInSight = [&] {
            if (!bar->isOpen) return;
            std::vector<Handle<engine::Object>> kept;
            for (const char* part : {"Buttons", "Location"}) kept.push_back(bar->GetObject()->FindDescendant(part));
            ExpectClearOf(MenuLessonBubble(), kept);
        };
        game.RunSeconds(2);  // read, the bar still up beneath
        barInSight();

        game.TapAt(Game::ScreenPointOf(Game::Find("CurrencyCanvas")->FindDescendant("Lives")));
        RunUntilTheLessonOn(game, "Achievements");
        game.TapAt(Game::ScreenPointOf(Game::Find("CurrencyCanvas")->FindDescendant("Add")));
        const Handle<engine::Object> arrow = engine::FindByName("TutorialArrow(Clone)");
        ASSERT_TRUE(arrow) << "the trophy's lesson points at nothing";
        EXPECT_EQ(arrow->GetComponent<engine::Animator>()->CurrentState().name, "Nudge")
            << "the tap on the gems gave no sign";
        for (int glance = 0; glance < 4 && !HasFailure(); ++glance) {
            game.RunSeconds(0.5f);
            barInSight();
        }
        EXPECT_FALSE(M::UI()->shopPopup->isOpen) << "the tap on the gems went under the lesson";
        EXPECT_TRUE(BubbleSaying(M::LANG()->Item("tut_map_achievements_free"))) << "the trophy's lesson went by";
        if (HasFailure() || language == 0)
            game.Screenshot(fmt::format("trophys_lesson_after_the_lives_{}_{}", name, ShapeName(size)));
        C::SetLanguage(SupportedLanguages::en);
        if (HasFailure()) return;
    }
}

// The map's lesson on the lives, which comes back from a lost shift, points at the hearts from beside them on every
// shape of screen: all through its bob, the arrow stands whole on the screen, its tip at the hearts, and lies neither
// across the chapter's sign below the counters nor on the back button or the bubble.
class LivesLessonArrow : public testing::TestWithParam<ScreenSize> {};
INSTANTIATE_TEST_SUITE_P(, LivesLessonArrow,
                         testing::Values(ScreenSize(1280, 720), ScreenSize(1600, 900), ScreenSize(1366, 768),
                                         ScreenSize(1080, 1920)),
                         ShapeParamName);

TEST_P(LivesLessonArrow, PointsAtTheHeartsClearOfTheChapterSign) {
    MapVisit game(Edition::FreeToPlay, "1_4", {}, UseBareLevelScreens);
    game.SetScreenSize(GetParam().first, GetParam().second);
    for (const char* step : {"map_bar_close", "map_welcome", "map_cafe"}) M::PP()->SetSeenUITutorial(step);
    game.WinCurrentLevel();
    game.LoseQuietLevel("1_4");
    const auto step = M::TutorialManager()->CurrentTutorial();
    ASSERT_TRUE(step && step->OnShow() && step->uniqueId == "map_lives");
    game.Screenshot("lesson_map_lives_" + ShapeName(GetParam()));

    const auto arrow = [] { return engine::FindByName("TutorialArrow(Clone)"); };
    ASSERT_TRUE(arrow() && arrow()->IsActive()) << "nothing points at the lives";
    const engine::Rect hearts = ScreenRectOf(*Game::Find("Lives")->Find("Icon"));
    const Handle<Bubble> bubble = BubbleSaying(M::LANG()->Item("tut_map_lives"));
    ASSERT_TRUE(bubble);
    std::vector<std::pair<std::string, engine::Rect>> kept = {{"the bubble", bubble->BackgroundsRT()->ScreenBounds()}};
    for (const char* name : {"MapMenu/Episode", "MapMenu/Back"})
        kept.emplace_back(name, ScreenRectOf(*Game::Find(name)));
    const engine::Rect screen{{}, engine::Screen::Size()};
    for (int frame = 0; frame < 60; ++frame) {
        game.RunFrames();
        ASSERT_TRUE(arrow());
        const engine::Rect pointer = ScreenRectOf(*arrow());
        ASSERT_EQ(pointer.Intersection(screen), pointer) << "the arrow " << Text(pointer) << " leaves the screen";
        for (const auto& [name, drawn] : kept) {
            ASSERT_LT(Area(pointer.Intersection(drawn)), 1)
                << "the arrow " << Text(pointer) << " lies on " << name << " " << Text(drawn);
        }
        const Vec2 at(arrow()->Position());
        const std::optional<engine::Rect> tip = ScreenRectOfWorld({at, at}, arrow()->Layer());
        ASSERT_TRUE(tip);
        const engine::Rect near{hearts.min - Vec2(12), hearts.max + Vec2(12)};
        ASSERT_TRUE(near.Contains(tip->min))
            << "the arrow's tip at " << Text(*tip) << " misses the hearts " << Text(hearts);
    }
}

/// What an arrow draws, as the two convex parts of its outline on the screen: its head, which narrows from the width of
/// its picture to the tip, and its shaft, as wide as three sevenths of the head. The box of its picture holds much that
/// it leaves bare on either side of the shaft.
std::array<std::vector<Vec2>, 2> ArrowParts(engine::Object& arrow) {
    const std::array<Vec2, 4> box = DrawnOutline(arrow);
    const auto along = [](Vec2 from, Vec2 to, float part) { return from + (to - from) * part; };
    constexpr float kHead = 36.f / 66, kShaft = 12.f / 28;
    const Vec2 tip = along(box[0], box[1], 0.5f);
    const Vec2 neckLeft = along(box[0], box[3], kHead), neckRight = along(box[1], box[2], kHead);
    const Vec2 neck = along(neckLeft, neckRight, 0.5f), end = along(box[3], box[2], 0.5f);
    const Vec2 half = (neckRight - neck) * kShaft;
    return {std::vector<Vec2>{tip, neckRight, neckLeft},
            std::vector<Vec2>{neck - half, neck + half, end + half, end - half}};
}

/// The part of what is drawn in a rectangle that an arrow's parts cover, counted on a grid of points: of the whole
/// rectangle, or of the round face within it, for a round button.
float CoveredShare(const std::array<std::vector<Vec2>, 2>& parts, const engine::Rect& rect, bool round) {
    const auto inside = [](const std::vector<Vec2>& outline, Vec2 point) { return WithinOutline(outline, point); };
    constexpr int kSteps = 40;
    int covered = 0, counted = 0;
    for (int i = 0; i < kSteps; ++i) {
        for (int j = 0; j < kSteps; ++j) {
            const Vec2 part = (Vec2(i, j) + 0.5f) / float(kSteps);
            if (round && glm::length(part - 0.5f) > 0.5f) continue;
            const Vec2 point = rect.min + rect.Size() * part;
            ++counted;
            covered += inside(parts[0], point) || inside(parts[1], point);
        }
    }
    return float(covered) / float(counted);
}

// The daily tasks' button keeps to the screen's corner while the map keeps its middle, so the places beside the button
// change with the shape of the screen: the inn's name and its pool beside the button on a wide one, its roof on a
// squarer one, where it leaves only the gap between two round buttons. On each of the four shapes of screen, and on
// a large 16:9 one, all through its bob, what the lesson's arrow draws lies on no place's name, nor on the bubble, and
// hardly on a place's picture or another button, whose boxes hold clear margins and corners; its tip stands on the rim
// of the button.
class TasksLessonArrow : public testing::TestWithParam<ScreenSize> {};
INSTANTIATE_TEST_SUITE_P(, TasksLessonArrow,
                         testing::Values(ScreenSize(1280, 720), ScreenSize(1920, 1080), ScreenSize(2560, 1080),
                                         ScreenSize(1280, 800), ScreenSize(1024, 768)),
                         ShapeParamName);

TEST_P(TasksLessonArrow, LiesOnNoPlaceNorButtonOfTheMap) {
    MapVisit game(Edition::FreeToPlay, "3_1");
    game.SetScreenSize(GetParam().first, GetParam().second);
    ComeBackForTheDailyTasksLesson(game);
    game.RunSeconds(0.8f);  // the bubble opens and glides to its place
    game.Screenshot("tasks_lesson_" + ShapeName(GetParam()));
    const Handle<engine::Object> arrow = engine::FindByName("TutorialArrow(Clone)");
    ASSERT_TRUE(arrow && arrow->IsActive()) << "nothing points at the daily tasks";
    const Handle<engine::Object> button = Game::Find("Features/DailyTasks");
    // What it may not lie on, whether that is round, and how much of it the arrow may cover.
    struct Kept {
        std::string name;
        engine::Rect drawn;
        bool round;
        float share;
    };
    std::vector<Kept> kept = {{"the bubble", MenuLessonBubble(), false, 0.01f}};
    for (const Handle<LocationMarker>& marker : engine::FindAllOfType<LocationMarker>()) {
        for (const auto& [part, share] : {std::pair{"Sign", 0.06f}, {"Lock", 0.06f}, {"Plate", 0.02f}}) {
            const Handle<engine::Object> shown = marker->GetObject()->Find(part);
            if (shown && shown->IsActive()) kept.push_back({shown->Path(), ScreenRectOf(*shown), false, share});
        }
    }
    for (const Handle<engine::Object>& other : button->Parent()->Children()) {
        if (other != button && other->IsActive()) kept.push_back({other->Path(), ScreenRectOf(*other), true, 0.02f});
    }
    for (int frame = 0; frame < 50; ++frame) {
        const auto parts = ArrowParts(*arrow);
        for (const auto& [name, drawn, round, share] : kept) {
            EXPECT_LT(CoveredShare(parts, drawn, round), share)
                << "the arrow " << Text(DrawnOutline(*arrow)) << " covers " << name << " " << Text(drawn);
        }
        if (HasFailure()) break;
        game.RunFrames();
    }
    const Vec2 tip = ScreenPointOfWorld(Vec2(arrow->Position()), arrow->Layer());
    EXPECT_LT(FromTheRim(*button, tip), 0.15f * 0.5f * ScreenRectOf(*button).Width())
        << "the arrow's tip at " << tip.x << "," << tip.y << " is off the rim of the button "
        << Text(ScreenRectOf(*button));
}

// The shift that opens the room also makes the journal's lesson ready: the two buttons' lessons take turns, and only
// one arrow shows at a time.
TEST(FeatureButtonLessons, PlayOneAtATime) {
    MapVisit game(Edition::Premium, "1_3");
    ComeBackForTheFeatureButtonLessons(game);
    for (int step = 0; step < 6; ++step) {
        game.RunSeconds(0.5f);
        std::vector<std::string> playing;
        for (const auto& sequence : M::IN()->UITutorialSequences) playing.push_back(sequence->GetSequeneID());
        EXPECT_THAT(playing, testing::ElementsAre("map_journal"));
    }
}

// The premium bar's lesson on the shift that the story goes on with, the tailor's first, speaks from beside that shift,
// its tail turned to it, clear of the page's shifts, their awards and the place's name above them, on every shape of
// screen and in every language, whose words may run to more lines; nor does it cover a place's name on the map behind
// the bar.
class StoryLessonOnTheBar : public testing::TestWithParam<ScreenSize> {};
INSTANTIATE_TEST_SUITE_P(, StoryLessonOnTheBar, kMapShapes, ShapeParamName);

TEST_P(StoryLessonOnTheBar, LeavesThePlacesNamesInSightInEveryLanguage) {
    const auto [width, height] = GetParam();
    for (int language = 0; language <= int(SupportedLanguages::tr); ++language) {
        const std::string name = C::GetLanguageName(SupportedLanguages(language));
        SCOPED_TRACE(name);
        MapVisit game(Edition::Premium, "2_1", {}, [] {});
        game.SetScreenSize(width, height);
        M::PP()->SetSeenUITutorial("map_tailor");
        C::SetLanguage(SupportedLanguages(language));
        game.RunFrames(5);  // the language's font comes
        game.TapAndSettle("TailorMarker/Sign");
        const std::string text = M::LANG()->Item("tut_levelbar_story");
        game.RunUntil([&] { return BubbleSaying(text); }, 5, "the story lesson");
        game.RunSeconds(1);  // the bubble opens and glides to its place
        const Handle<Bubble> bubble = BubbleSaying(text);
        C::SetLanguage(SupportedLanguages::en);
        ASSERT_TRUE(bubble);
        const engine::Rect body = bubble->BackgroundsRT()->ScreenBounds();
        const engine::Rect plank = ScreenRectOf(*M::UI()->navbarPopup->GetObject()->FindDescendant("Location"));
        const Handle<engine::Object> button = Game::Find("2_1");
        const engine::Rect shift = ScreenRectOf(*button);
        EXPECT_LT(Area(body.Intersection(plank)), 1) << "the bubble " << Text(body) << " covers the place's name";
        ExpectTailAt(*bubble, shift, 0.25f * shift.Width());
        // The other shifts of the page stay in sight too: the lesson names only the one the story goes on with.
        std::vector<Handle<engine::Object>> kept;
        for (const Handle<engine::Object>& shift : button->Parent()->Children()) {
            if (!shift->IsActive()) continue;
            kept.push_back(shift);
            for (const Handle<engine::Object>& award : shift->Find("bonuses")->Children()) {
                if (award->IsActive()) kept.push_back(award);
            }
        }
        ASSERT_GE(kept.size(), 4u) << "the page shows fewer shifts than the tailor's four";
        const std::vector<Handle<engine::Object>> names = PlaceNames();
        ASSERT_FALSE(names.empty()) << "the map shows no place's name";
        kept.insert(kept.end(), names.begin(), names.end());
        ExpectClearOf(body, kept);
        if (HasFailure() || language == 0)
            game.Screenshot(fmt::format("story_lesson_{}_{}", name, ShapeName(GetParam())));
    }
}

// A lesson on a map button that waits for the tap on that button, and refuses one on the map, asks for it in its
// words: a newcomer who is not told where to tap is stuck.
TEST(MapButtonLessons, AskForTheTapTheyWaitFor) {
    MapVisit game(Edition::Premium, "1_3");
    int waiting = 0;
    for (const auto& sequence : engine::FindAllOfType<UITutorialSequence>(engine::Inactive::Include)) {
        for (const UITutorialEvent& event : sequence->tutorialEvents) {
            if (!event.closeButton || !event.showMessage || event.message.empty()) continue;
            ++waiting;
            EXPECT_THAT(M::LANG()->Item(event.message), testing::HasSubstr("Tap")) << sequence->GetSequeneID();
        }
    }
    EXPECT_GE(waiting, 4) << "the map's feature buttons were not found";
}

// The level bar's Upgrades button is there from the bar's first showing, and the first café shift's coins buy the first
// upgrade: the bar that the café's tap brings up on the first visit to the map explains the upgrades, before any
// briefing. The arrow points at the button from its side, clear of the bubble, and leaves it in sight all through its
// bob; only the button takes the tap, which opens the upgrades.
TEST(UpgradesLesson, ComesOnTheBarOfTheFirstVisitAndPointsAtTheButtonFromItsSide) {
    Game game({.edition = Edition::FreeToPlay});
    const auto playing = [] {
        return std::ranges::any_of(M::IN()->UITutorialSequences, [](const auto& sequence) {
            return sequence->GetSequeneID() == "levelbar_upgrades";
        });
    };
    const auto seen = [](const char* id) {
        return M::IsPPInitialized() && engine::Contains(M::PP()->GetSeenUITutorials(), id);
    };
    // The newcomer follows the lessons up to the café's, whose tap brings up the bar.
    Newcomer(game).PlayUntil([&] { return seen("map_cafe"); });
    ASSERT_EQ(M::PP()->GetNextLevel(), "1_2");
    game.RunUntil(playing, 5, "the upgrades lesson");
    EXPECT_FALSE(seen("briefing_stars")) << "a briefing came before the upgrades were explained";
    EXPECT_FALSE(M::UI()->rewardPopup->isOpen) << "the upgrades lesson plays under the booster's gift";
    const Handle<NavbarPopup> bar = M::UI()->navbarPopup;
    ASSERT_TRUE(bar->isOpen);
    game.RunSeconds(1);  // the bubble opens and glides to its place
    game.Screenshot("bar_upgrades_lesson");

    const Handle<ButtonBlocker> blocker = M::UI()->buttonBlocker;
    ASSERT_TRUE(blocker->blockerShown && blocker->GetExceptionButton());
    const Handle<engine::Object> button = blocker->GetExceptionButton()->GetObject();
    ASSERT_EQ(button, bar->GetObject()->FindDescendant("Upgrades"));
    const engine::Rect drawn = ScreenRectOf(*button);
    const Handle<Bubble> bubble = BubbleSaying(M::LANG()->Item("tutorial_upgrades"));
    ASSERT_TRUE(bubble);
    const engine::Rect body = bubble->BackgroundsRT()->ScreenBounds();
    EXPECT_LT(Area(body.Intersection(drawn)), 1) << "the bubble " << Text(body) << " covers the button";
    ExpectTailAt(*bubble, drawn, 0.5f * drawn.Height());
    const engine::Rect screen{{}, engine::Screen::Size()};
    for (int frame = 0; frame < 60; ++frame) {
        game.RunFrames();
        const Handle<engine::Object> arrow = engine::FindByName("TutorialArrow(Clone)");
        ASSERT_TRUE(arrow);
        const engine::Rect pointer = ScreenRectOf(*arrow);
        ASSERT_EQ(pointer.Intersection(screen), pointer) << "the arrow " << Text(pointer) << " leaves the screen";
        EXPECT_LT(Area(pointer.Intersection(body)), 1) << "the arrow " << Text(pointer) << " lies on the bubble";
        // The boxes hold the clear margins of both pictures.
        EXPECT_LT(Area(pointer.Intersection(drawn)), 0.15f * Area(drawn))
            << "the arrow " << Text(pointer) << " covers the button " << Text(drawn);
    }

    game.TapAt(Game::ScreenPointOf(bar->GetObject()->FindDescendant("Location")));
    game.RunSeconds(0.5f);
    EXPECT_TRUE(playing()) << "a tap beside the button passed the lesson";
    game.TapAt(Game::ScreenPointOf(button));
    game.RunSeconds(1);
    EXPECT_FALSE(playing());
    EXPECT_TRUE(M::UI()->shopPopup->isOpen) << "the button's tap opens the upgrades";
    EXPECT_TRUE(seen("levelbar_upgrades"));
}

// Right after the first shift, the map opens the café: its sign, its name and the label that announces it stay in
// sight under Odile's welcome, the "Tap to continue" beside it, and the lesson that follows it, which points at the
// café, on every shape of screen, and so do the counters along the top.
class CafeJustOpened : public testing::TestWithParam<EditionOnScreen> {};
INSTANTIATE_TEST_SUITE_P(, CafeJustOpened, kBothEditionsOnFiveShapes, EditionOnScreenName);

TEST_P(CafeJustOpened, TheWelcomeAndTheCafesLessonLeaveTheCafeInSight) {
    const auto [edition, size] = GetParam();
    MapVisit game(edition, "9_1", {}, UseBareLevelScreens);
    game.SetScreenSize(size.first, size.second);
    game.WinCurrentLevel();
    const auto shown = [] {
        const auto step = M::TutorialManager()->CurrentTutorial();
        return step && step->PreparedForActivation() ? step->uniqueId : std::string();
    };
    const std::string name = EditionOnScreenName({GetParam(), 0});
    const engine::Rect screen{{}, engine::Screen::Size()};
    const Handle<engine::Object> cafe = Game::Find("CafeMarker");
    const auto expectClear = [&](const engine::Rect& body, const char* what) {
        EXPECT_EQ(body.Intersection(screen), body) << what << " " << Text(body) << " leaves the screen";
        std::vector<std::pair<Handle<engine::Object>, engine::Rect>> parts;
        for (const char* part : {"Sign", "Plate", "Pin"}) {
            parts.emplace_back(cafe->Find(part), ScreenRectOf(*cafe->Find(part)));
        }
        // The label stands in the world, though among the markers on their canvas.
        if (const Handle<engine::Object> label = engine::FindByName("NewItem(Clone)")) {
            parts.emplace_back(label, ScreenRectOfDrawn(*label).value());
        }
        // The counters along the top, which the free-to-play edition shows.
        const Handle<engine::Object> counters = Game::Find("CurrencyCanvas/Full");
        for (const Handle<engine::Object>& counter : counters->Children()) {
            if (counter->IsActive() && counters->IsActive()) parts.emplace_back(counter, ScreenRectOf(*counter));
        }
        for (const auto& [part, target] : parts) {
            ASSERT_GT(Area(target), 0) << part->Path();
            EXPECT_LT(Area(body.Intersection(target)), 0.05f * Area(target))
                << what << " " << Text(body) << " covers " << part->Path() << " " << Text(target);
        }
    };

    game.RunUntil([&] { return shown() == "map_welcome"; }, 10, "the welcome");
    game.RunSeconds(0.8f);  // the panel springs open
    // The premium edition comes back to the map from the first shift, which opens the café there while the welcome
    // stands.
    if (edition == Edition::Premium) {
        game.RunUntil([] { return engine::FindByName("NewItem(Clone)"); }, 5, "the café's label");
        game.RunSeconds(0.5f);
    }
    game.Screenshot("cafe_welcome_" + name);
    const Handle<engine::Object> welcome = Game::Find("TutorialObjects/Welcome");
    const engine::Rect panel = engine::RectTransform::Of(welcome)->ScreenBounds();
    expectClear(panel, "the welcome");
    // Nor does it cover the places still to open, which the map shows the player too.
    for (const Handle<LocationMarker>& marker : engine::FindAllOfType<LocationMarker>()) {
        const Handle<engine::Object> sign = marker->GetObject()->Find("Sign");
        if (!sign || !sign->IsActive()) continue;
        const engine::Rect drawn = ScreenRectOf(*sign);
        EXPECT_LT(Area(panel.Intersection(drawn)), 0.05f * Area(drawn))
            << "the welcome " << Text(panel) << " covers " << sign->Path() << " " << Text(drawn);
    }
    // A tap anywhere passes the welcome, and it says so under its panel.
    const Handle<engine::Object> promptLine = welcome->Find("Prompt");
    ASSERT_TRUE(promptLine) << "the welcome says nothing of the tap it waits for";
    const Handle<engine::Text> prompt = promptLine->GetComponent<engine::Text>();
    ASSERT_TRUE(prompt && prompt->IsActiveAndEnabled());
    EXPECT_EQ(prompt->GetText(), M::LANG()->Item("ui_tap_to_continue"));
    const engine::Rect box = prompt->GetRectTransform()->ScreenBounds();
    const float letters = std::min(prompt->PreferredWidth(), prompt->GetRectTransform()->Width());
    const engine::Rect line = engine::Rect::FromCenter(
        box.Center(), {letters * box.Width() / prompt->GetRectTransform()->Width(), box.Height()});
    // On the card's own ground, along its foot under the words, where nothing of the map behind can run into it.
    EXPECT_EQ(line.Intersection(panel), line) << "the line " << Text(line) << " leaves the welcome " << Text(panel);
    const engine::Rect words = ScreenRectOf(*welcome->Find("Text"));
    EXPECT_LE(line.max.y, words.min.y) << "the line " << Text(line) << " runs into the words " << Text(words);

    game.TapAt(Game::ScreenPointOf(welcome));
    game.RunUntil([&] { return shown() == "map_cafe"; }, 3, "the café's lesson");
    game.RunSeconds(0.8f);  // the bubble opens and glides to its place
    game.Screenshot("cafe_lesson_" + name);
    const Handle<Bubble> bubble = BubbleSaying(M::LANG()->Item("tutorial_marker"));
    ASSERT_TRUE(bubble);
    expectClear(bubble->BackgroundsRT()->ScreenBounds(), "the café's lesson");
    // Said beside the host on the café's pin, and the hand beckons at the café as the lesson waits for its tap.
    const engine::Rect pin = ScreenRectOf(*cafe->Find("Pin"));
    const engine::Rect body = bubble->BackgroundsRT()->ScreenBounds();
    EXPECT_LT(body.min.x - pin.max.x, pin.Width()) << "the bubble " << Text(body) << " stands far from the host";
    const Handle<engine::Object> hand = cafe->Find("Tap");
    EXPECT_TRUE(hand && hand->IsActive()) << "no hand points at the café";
    game.RunSeconds(1.5f);
    game.Screenshot("cafe_lesson_settled_" + name);
}

// A lesson that any tap passes says so beside its bubble: under the panel, or level with its lower edge where a
// character speaks from under it or the screen ends, on every shape of screen; the line covers neither the bubble, nor
// what the lesson lights, nor the one who speaks, nor a guest's order or hearts.
struct PromptCase {
    const char* level;
    const char* message;
    const char* speaker;
    /// What else the line leaves in sight.
    std::vector<const char*> clear = {};
    Edition edition = Edition::Premium;
    TimelineType from = TimelineType::Gameplay;
    /// The bubble stands above a minigame's frame, and so may the line, over the wall of the room.
    bool aboveTheFrame = false;
    /// Said from within the minigame's frame: the line stays inside its rim and off the face of the one drawn into
    /// the minigame's backdrop, here in units of the minigame, from its middle.
    std::optional<engine::Rect> faceInTheFrame = std::nullopt;
    /// Said from within the minigame's frame, which has nobody drawn into it: the line stays inside its rim.
    bool withinTheFrame = false;
    /// Played in English unless another language is given: the words, and the line's own, run longer in some.
    std::optional<SupportedLanguages> language = std::nullopt;
    /// The line stands in one, in every language, as it does in English: there is room for it beside the bubble.
    bool inOne = false;
};
void PrintTo(const PromptCase& lesson, std::ostream* out) { *out << lesson.message; }
class PromptBesideItsBubble : public testing::TestWithParam<std::tuple<PromptCase, ScreenSize>> {};
std::string PromptCaseName(const testing::TestParamInfo<PromptBesideItsBubble::ParamType>& info) {
    const auto& [lesson, size] = info.param;
    const char* edition = lesson.edition == Edition::FreeToPlay ? "_free" : "";
    const std::string language = lesson.language ? "_" + C::GetLanguageName(*lesson.language) : "";
    std::string name = fmt::format("{}{}{}_{}x{}", lesson.message, edition, language, size.first, size.second);
    std::ranges::replace(name, '-', '_');
    return name;
}

TEST_P(PromptBesideItsBubble, CoversNothingTheLessonShows) {
    const auto& [lesson, size] = GetParam();
    Game game({.edition = lesson.edition});
    game.SetScreenSize(size.first, size.second);
    game.RunUntilContent(ContentType::MainMenu);
    // Back to English before the game goes, whichever way the checks end.
    struct English {
        bool set;
        ~English() {
            if (set) C::SetLanguage(SupportedLanguages::en);
        }
    } const english{lesson.language.has_value()};
    if (lesson.language) {
        C::SetLanguage(*lesson.language);
        game.RunFrames(5);  // the language's font comes
    }
    game.StartLevel(lesson.level, 0, lesson.from);
    const std::string text = M::LANG()->Item(lesson.message);
    LevelPlayer(game, Pace::Slow).PlayUntil([&] { return BubbleSaying(text); }, 600);
    game.RunSeconds(0.8f);  // the bubble opens and glides to its place
    const std::string in = lesson.language ? "_" + C::GetLanguageName(*lesson.language) : "";
    game.Screenshot(fmt::format("prompt_{}{}_{}x{}", lesson.message, in, size.first, size.second));

    const auto prompt = M::UI()->clickToContinueTutorialPopup.GetHandle().As<ContinuePopup>();
    ASSERT_TRUE(prompt->isOpen);
    const Handle<Bubble> bubble = BubbleSaying(text);
    ASSERT_EQ(prompt->StandsBy(), bubble);
    const engine::Rect line = prompt->ShownLine();
    const engine::Rect body = bubble->BackgroundsRT()->ScreenBounds();
    const engine::Rect screen{{}, engine::Screen::Size()};
    EXPECT_EQ(line.Intersection(screen), line) << "the line " << Text(line) << " leaves the screen";
    EXPECT_FALSE(line.Overlaps(body)) << "the line " << Text(line) << " covers its bubble " << Text(body);
    const engine::Rect near{body.min - 1.2f * line.Size(), body.max + 1.2f * line.Size()};
    EXPECT_EQ(line.Intersection(near), line) << "the line " << Text(line) << " strays from its bubble " << Text(body);
    // Within a frame, whose rim the line keeps inside (below), it stands above the bubble on the frame's own ground.
    if (!lesson.aboveTheFrame && !lesson.faceInTheFrame && !lesson.withinTheFrame) {
        EXPECT_LT(line.max.y, body.max.y) << "the line stands above its bubble, over the room";
    }
    if (lesson.inOne) {
        // As high as the story's own line, which always stands in one.
        const auto height = [](const Popup& popup) {
            return engine::RectTransform::Of(popup.GetObject()->FindDescendant("Prompt"))->Height();
        };
        EXPECT_LE(height(*prompt), height(*M::UI()->clickToContinuePopup)) << "the line is folded in two";
    }

    // A guide point is nobody, and is drawn nowhere.
    std::vector<std::pair<Handle<engine::Object>, engine::Rect>> shown;
    const Handle<engine::Object> speaker = Game::Find(lesson.speaker);
    if (const auto drawn = ScreenRectOfDrawn(*speaker)) shown.emplace_back(speaker, *drawn);
    if (const Handle<engine::Object> taught = Taught()) shown.emplace_back(taught, ScreenRectOf(*taught));
    for (const std::string name : lesson.clear) {
        const Handle<engine::Object> kept = FindShown(name);
        ASSERT_TRUE(kept) << name;
        if (kept->IsActive()) shown.emplace_back(kept, ScreenRectOf(*kept));  // a spot with no coin hides none
    }
    for (const auto& [object, drawn] : shown) {
        EXPECT_LT(Area(line.Intersection(drawn)), 0.05f * Area(line))
            << "the line " << Text(line) << " covers " << object->Path() << " " << Text(drawn);
    }
    for (const engine::Rect& order : M::UI()->bubbleCanvas->ShownBubbleBounds()) {
        EXPECT_LT(Area(line.Intersection(order)), 0.05f * Area(line))
            << "the line " << Text(line) << " covers a guest's bubble " << Text(order);
    }
    // Nor anybody's face in the room, from the top of the hat down to the chin, such as Bram's under the inn's porch,
    // unless the minigame's frame stands over it.
    const Handle<engine::Object> minigameFrame = FindShown("MinigamePopup1024x768/Body/Frame");
    const std::optional<engine::Rect> frameDrawn = minigameFrame && M::UI()->minigamePopup1024x768->isOpen
                                                       ? std::optional(ScreenRectOf(*minigameFrame))
                                                       : std::nullopt;
    for (const Handle<Actor>& somebody : engine::FindAllOfType<Actor>()) {
        const std::optional<engine::Rect> face = FaceAndHatInTheWorld(*somebody);
        const std::optional<engine::Rect> drawn =
            face ? ScreenRectOfWorld(*face, somebody->GetObject()->Layer()) : std::nullopt;
        if (!drawn || (frameDrawn && frameDrawn->Intersection(*drawn) == *drawn)) continue;
        EXPECT_LT(Area(line.Intersection(*drawn)), 1) << "the line " << Text(line) << " covers the face of "
                                                      << somebody->GetObject()->Path() << " " << Text(*drawn);
    }
    if (lesson.faceInTheFrame || lesson.withinTheFrame) {
        const engine::Rect rim = WithinTheRim(*FindShown("MinigamePopup1024x768/Body/Frame"));
        EXPECT_EQ(line.Intersection(rim), line)
            << "the line " << Text(line) << " crosses the frame's rim " << Text(rim);
        EXPECT_EQ(body.Intersection(rim), body) << "the bubble " << Text(body) << " stands outside the frame";
    }
    if (lesson.faceInTheFrame) {
        const Vec2 middle = Vec2(speaker->Parent()->Position());
        const engine::Rect world{middle + lesson.faceInTheFrame->min, middle + lesson.faceInTheFrame->max};
        const auto face = ScreenRectOfWorld(world, speaker->Layer());
        ASSERT_TRUE(face);
        EXPECT_LT(Area(line.Intersection(*face)), 1) << "the line " << Text(line) << " covers the face " << Text(*face);
    }
    // Nor the HUD's stars, score and clock beside the room, which a story puts away, nor the level's own buttons,
    // which stay over a story too.
    const IngameMenu& menu = *M::UI()->gamePlayMenu.Get();
    const Handle<HUD> hud = menu.currentHUD;
    ASSERT_TRUE(hud);
    std::vector<Handle<engine::Object>> board = {menu.menuButton->GetObject(), menu.skipButton->GetObject(),
                                                 menu.BoosterObject()->GetObject()};
    if (lesson.from == TimelineType::Gameplay) {
        ASSERT_TRUE(hud->GetObject()->IsActive());
        board.push_back(hud->GetObject());
    }
    for (const Handle<engine::Object>& part : board) {
        if (!part->IsActive()) continue;
        const engine::Rect drawn = ScreenRectOf(*part);
        EXPECT_LT(Area(line.Intersection(drawn)), 1)
            << "the line " << Text(line) << " covers " << part->Path() << " " << Text(drawn);
    }
}

const PromptCase kPrompts[] = {
    {.level = "1_1", .message = "tutorial_stars", .speaker = "Odile"},
    // The first shift's lesson on hearts, beside the till: the line keeps off the stands on the counter.
    {.level = "9_1", .message = "tutorial_9_1_hearts", .speaker = "TillGuide", .clear = {"Tea", "Cocoa", "Sandwich"}},
    {.level = "3_3", .message = "tut_inn_dial", .speaker = "Guide"},
    // The inn's spring, played in the room: the line keeps off the instruction, the buttons and Bram under the porch.
    {.level = "3_1",
     .message = "tut_inn_spring",
     .speaker = "PorchGuide",
     .clear = {"Spring/Screen/Sign", "Spring/Screen/Panel"},
     .from = TimelineType::Intro},
    // The coin search fills the middle of the screen, beside the HUD.
    {.level = "1_6", .message = "tut_cafe_search", .speaker = "FrameGuide", .clear = kCoinSearchInSight},
    // The trolley's floor fills the frame: the lesson speaks from beside it, above the arrows, and the line keeps off
    // the floor, the clock and the arrows.
    {.level = "2_5",
     .message = "tut_tailor_storeroom",
     .speaker = "TrolleyGuide",
     .clear = {"TimeBar", "Right", "Down", "Up", "Storeroom/Cells"}},
    // Over the sewing box's lid and on the wall under the parcels' shelf, inside the frame: the line stays inside it
    // too, off the instruction, the hollows and the tools, and the parcels and their places on the cart.
    {.level = "2_2",
     .message = "tut_tailor_box",
     .speaker = "BoxGuide",
     .clear = {"SewingBox/Sign", "ScissorsSlot", "SpoolSlot", "CushionSlot", "Scissors", "Spool", "Tape"},
     .from = TimelineType::Intro,
     .withinTheFrame = true},
    {.level = "2_4",
     .message = "tut_tailor_sorting",
     .speaker = "ShelfGuide",
     .clear = {"Sorting/Sign", "Parcel1", "Parcel2", "Parcel3", "Parcel4", "Parcel5", "Slot1", "Slot2", "Slot3",
               "Slot4", "Slot5"},
     .from = TimelineType::Intro,
     .withinTheFrame = true},
    // Pip, whom the bubble's tail points at, and the door with its grip and its arrow.
    {.level = "2_1",
     .message = "tut_tailor_door",
     .speaker = "PipGuide",
     .clear = {"PipGuide", "StuckDoor/Runner/Track/Handle/Door"},
     .from = TimelineType::Intro,
     .faceInTheFrame = engine::Rect{{-4.85f, -3.f}, {-3.95f, -2.1f}},
     .inOne = true},
    {.level = "2_1",
     .message = "tut_tailor_door",
     .speaker = "PipGuide",
     .clear = {"PipGuide", "StuckDoor/Runner/Track/Handle/Door"},
     .edition = Edition::FreeToPlay,
     .from = TimelineType::Intro,
     .faceInTheFrame = engine::Rect{{-4.85f, -3.f}, {-3.95f, -2.1f}}},
    // Over a story's minigame, from above its frame, beside the pause button and the free-to-play edition's booster.
    {.level = "2_6",
     .message = "tut_tailor_coats",
     .speaker = "TopGuide",
     .clear = {"TwoCoats/Sign", "Counter"},
     .edition = Edition::FreeToPlay,
     .from = TimelineType::Outro,
     .aboveTheFrame = true},
};
INSTANTIATE_TEST_SUITE_P(, PromptBesideItsBubble,
                         testing::Combine(testing::ValuesIn(kPrompts),
                                          testing::Values(ScreenSize(1280, 720), ScreenSize(1024, 768),
                                                          ScreenSize(2560, 1080))),
                         PromptCaseName);
// On tall screens too, where the game is drawn in a band across the screen.
INSTANTIATE_TEST_SUITE_P(Tall, PromptBesideItsBubble,
                         testing::Combine(testing::ValuesIn(kPrompts),
                                          testing::Values(ScreenSize(900, 1200), ScreenSize(1080, 1350))),
                         PromptCaseName);
// The lesson of the table that says this, in every language but English.
std::vector<PromptCase> InEveryLanguage(std::string_view message, Edition edition = Edition::Premium) {
    const auto said = std::ranges::find_if(kPrompts, [&](const PromptCase& lesson) {
        return std::string_view(lesson.message) == message && lesson.edition == edition;
    });
    std::vector<PromptCase> cases;
    for (int language = 0; language <= int(SupportedLanguages::tr); ++language) {
        if (SupportedLanguages(language) == SupportedLanguages::en) continue;
        cases.push_back(*said);
        cases.back().language = SupportedLanguages(language);
    }
    return cases;
}
// The trolley's lesson speaks in narrow lines beside the floor, so that its bubble grows tall in languages whose words
// run long: in every language, the line keeps off the floor's cells as it does in English.
INSTANTIATE_TEST_SUITE_P(Languages, PromptBesideItsBubble,
                         testing::Combine(testing::ValuesIn(InEveryLanguage("tut_tailor_storeroom")),
                                          testing::Values(ScreenSize(1280, 720), ScreenSize(1024, 768))),
                         PromptCaseName);
// The spring's lesson speaks from the porch, over Bram and Odile: in every language the line keeps off their faces.
INSTANTIATE_TEST_SUITE_P(SpringLanguages, PromptBesideItsBubble,
                         testing::Combine(testing::ValuesIn(InEveryLanguage("tut_inn_spring")),
                                          testing::Values(ScreenSize(1280, 720), ScreenSize(1024, 768))),
                         PromptCaseName);
// Pip's bubble stands low in the stuck door's frame, and "Tap to continue" runs longer in most languages than in
// English: in each, the line stands in one beside the bubble, off the door, its grip and its arrow, inside the rim.
INSTANTIATE_TEST_SUITE_P(DoorLanguages, PromptBesideItsBubble,
                         testing::Combine(testing::ValuesIn(InEveryLanguage("tut_tailor_door")),
                                          testing::Values(ScreenSize(1280, 720), ScreenSize(1024, 768))),
                         PromptCaseName);

// The third café shift's tray, filled with what nobody waits for, on every shape of screen: the arrow comes from the
// room with its tip on the item to throw away, and leaves that item and the slots beside it in sight all through its
// bob; the bubble stands clear of the tray, of the oven and of every guest with their orders.
class FullTrayLesson : public testing::TestWithParam<ScreenSize> {};
INSTANTIATE_TEST_SUITE_P(, FullTrayLesson,
                         testing::Values(ScreenSize(1280, 720), ScreenSize(1024, 768), ScreenSize(2560, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.first, info.param.second); });

// The arrow's tip stays on the tray slot it shows, and through its bob the arrow covers none of the other slots; of
// its own slot, at most `ownShare` when one is given.
void ExpectTheArrowOnTheSlot(Game& game, const Handle<engine::Object>& slot, const Handle<engine::Object>& arrow,
                             std::optional<float> ownShare = std::nullopt) {
    const engine::Rect item = ScreenRectOf(*slot);
    const Vec2 tip = engine::Canvas::RootOf(slot)->WorldToScreen(Vec2(arrow->Position()));
    const engine::Rect onItem{item.min - Vec2(2), item.max + Vec2(2)};
    EXPECT_TRUE(onItem.Contains(tip)) << "the tip at " << tip.x << "," << tip.y << ", the item at " << Text(item);
    for (int frame = 0; frame < 60; ++frame) {
        game.RunFrames();
        const engine::Rect pointer = ScreenRectOf(*arrow);
        for (const Handle<engine::Object>& other : slot->Parent()->Children()) {
            if (!other->IsActive() || (other == slot && !ownShare)) continue;
            const engine::Rect drawn = ScreenRectOf(*other);
            const float allowed = other == slot ? *ownShare : 0.02f;
            EXPECT_LT(Area(pointer.Intersection(drawn)), allowed * Area(drawn))
                << "the arrow " << Text(pointer) << " covers " << other->Name() << " " << Text(drawn);
        }
    }
}

// The bubble of a lesson on the tray stands whole on the screen, clear of the tray, of the things named and of every
// guest with their order.
void ExpectTheTrayLessonClear(const Bubble& bubble, const Handle<engine::Object>& slot,
                              std::vector<std::pair<Handle<engine::Object>, engine::Rect>> shown = {}) {
    const engine::Rect body = bubble.BackgroundsRT()->ScreenBounds();
    const engine::Rect screen{{}, engine::Screen::Size()};
    EXPECT_EQ(body.Intersection(screen), body) << "the bubble leaves the screen";
    shown.emplace_back(slot->Parent(), ScreenRectOf(*slot->Parent()));
    for (const Handle<Customer>& guest : M::OM()->customers) {
        if (!guest || !guest->GetObject()->IsActive()) continue;
        if (const auto drawn = ScreenRectOfDrawn(*guest->GetObject())) shown.emplace_back(guest->GetObject(), *drawn);
        const Handle<Bubble> order = guest->Bubble();
        if (order && order->GetObject()->IsActive()) {
            shown.emplace_back(order->GetObject(), order->BackgroundsRT()->ScreenBounds());
        }
    }
    for (const auto& [object, drawn] : shown) {
        EXPECT_LT(Area(body.Intersection(drawn)), 0.02f * Area(drawn))
            << "the bubble " << Text(body) << " covers " << object->Path() << " " << Text(drawn);
    }
}

// The words stand beside the arrow, not across the room from it, and hang from a tail that points towards the slot.
void ExpectTheTrayLessonByItsArrow(const Bubble& bubble, const Handle<engine::Object>& slot,
                                   const Handle<engine::Object>& arrow) {
    const engine::Rect body = bubble.BackgroundsRT()->ScreenBounds();
    const engine::Rect pointer = ScreenRectOf(*arrow);
    const Vec2 gap = glm::max(glm::max(body.min - pointer.max, pointer.min - body.max), Vec2(0));
    EXPECT_LT(glm::length(gap), 0.08f * engine::Screen::Size().y)
        << "the bubble " << Text(body) << " stands far from the arrow " << Text(pointer);
    const Handle<engine::RectTransform> tail = bubble.TipRT();
    ASSERT_TRUE(tail && tail->GetObject()->IsActive()) << "the bubble has no tail";
    const Vec2 toSlot = ScreenRectOf(*slot).Center() - body.Center();
    const Vec2 toTail = tail->ScreenBounds().Center() - body.Center();
    EXPECT_GT(glm::dot(glm::normalize(toSlot), glm::normalize(toTail)), 0.7f) << "the tail points away from the slot";
}

TEST_P(FullTrayLesson, PointsOnTheItemToSpareClearOfTheOvenAndTheGuests) {
    const auto [width, height] = GetParam();
    Game game({.edition = Edition::FreeToPlay});
    game.SetScreenSize(width, height);
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_3");
    // The tart's lesson, and the basket's, which the pick that empties the stand brings.
    for (const char* lesson : {"cafe_tart", "cafe_basket"}) {
        game.RunUntil([&] { return Taught() && M::TutorialManager()->CurrentTutorial()->uniqueId == lesson; }, 30,
                      lesson);
        LevelPlayer(game).FollowTutorials();
    }
    const auto awaited = [] {
        Handle<TimelineEvent> hint;
        Handle<engine::Object> object;
        M::IN()->GetTutorialBlocker(hint, object);
        return hint ? object : nullptr;
    };
    for (const char* station : {"Cocoa", "Sandwich", "Cocoa", "Sandwich"}) game.Tap(station);
    game.RunUntil([&] { return awaited() != nullptr; }, 30, "the full tray's lesson");
    game.RunSeconds(0.8f);  // the bubble opens and glides to its place
    game.Screenshot(fmt::format("tray_full_{}x{}", width, height));

    const Handle<engine::Object> slot = awaited();
    ASSERT_TRUE(slot->Name().starts_with("Slot_"));
    const Handle<engine::Object> arrow = engine::FindByName("TutorialArrow(Clone)");
    ASSERT_TRUE(arrow);
    ExpectTheArrowOnTheSlot(game, slot, arrow, 0.15f);
    const Handle<Bubble> bubble = BubbleSaying(M::LANG()->Item("hint_tray_full"));
    ASSERT_TRUE(bubble);
    ExpectTheTrayLessonClear(*bubble, slot, {{game.Find("Oven"), ScreenRectOfDrawn(*game.Find("Oven")).value()}});
    ExpectTheTrayLessonByItsArrow(*bubble, slot, arrow);

    // The tray moves while the lesson shows, here as the window takes another size and the tray keeps its edge of the
    // screen: the arrow goes with the slot.
    const bool wide = width * 3 > height * 4;
    const ScreenSize other = !wide           ? ScreenSize(1280, 960)
                             : width == 1280 ? ScreenSize(2560, 1080)
                                             : ScreenSize(1280, 720);
    game.SetScreenSize(other.first, other.second);
    game.RunFrames(3);
    ASSERT_TRUE(slot->IsActive()) << "the tray changed edge";
    ASSERT_EQ(awaited(), slot) << "the lesson is over";
    ExpectTheArrowOnTheSlot(game, slot, arrow, 0.15f);
    game.Screenshot(fmt::format("tray_full_{}x{}_reshaped", width, height));
}

// A newcomer who fills the tray of the first café shift with cocoa that nobody ordered, and then taps the sandwiches
// that a guest wants, is told in words that a tap on a slot throws its item away, with the arrow on that slot and the
// bubble clear of the tray and the guests. Once that is passed, a tray filled so again is shown by the hint alone,
// when a guest grows impatient: by the arrow
// of the lessons, drawn over the tray, where the level's hand would lie under it unseen, beside the slot and across no
// other. Each tap on the slot makes room.
TEST(FullTrayHint, OnTheFirstShiftIsSaidInWordsThenShownByTheSlotToEmpty) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_1");
    LevelPlayer(game, Pace::Idle).PlayUntil([] { return Taught() != nullptr; }, 120);  // the stars' lesson
    LevelPlayer(game).FollowTutorials();
    const Handle<Operative> waiter = M::LM()->GetMainOperative();
    for (const char* station : {"Cocoa", "Cocoa", "Cocoa", "Sandwich"}) game.Tap(station);
    const std::string words = M::LANG()->Item("hint_tray_full");
    game.RunUntil([&] { return BubbleSaying(words) != nullptr; }, 30, "the full tray's lesson");
    game.RunSeconds(0.8f);  // the bubble opens and glides to its place
    game.Screenshot("hint_tray_full_first_shift_words");
    const Handle<engine::Object> taught = Taught();
    ASSERT_TRUE(taught);
    ASSERT_TRUE(taught->Name().starts_with("Slot_0"));
    const Handle<engine::Object> lessonArrow = engine::FindByName("TutorialArrow(Clone)");
    ASSERT_TRUE(lessonArrow);
    ExpectTheArrowOnTheSlot(game, taught, lessonArrow, 0.15f);
    ExpectTheTrayLessonClear(*BubbleSaying(words), taught);
    ExpectTheTrayLessonByItsArrow(*BubbleSaying(words), taught, lessonArrow);
    EXPECT_EQ(engine::Time::Scale(), 0) << "the shift goes on under the words";
    game.Tap(taught);
    game.RunUntil([&] { return !BubbleSaying(words); }, 5, "the lesson passed");
    game.RunUntil([&] { return waiter->InventoryCount() == 2; }, 5, "a cocoa thrown away");

    game.Tap("Cocoa");
    game.RunUntil([&] { return waiter->InventoryCount() == 3; }, 10, "the tray full again");
    const Handle<HintPointer> hint = M::HM()->Pointer();
    game.RunUntil([&] { return hint->IsActive(); }, 120, "a hint");
    EXPECT_FALSE(BubbleSaying(words)) << "the lesson came twice";
    game.RunSeconds(0.5f);
    game.Screenshot("hint_tray_full_first_shift");

    const Handle<engine::Object> slot = hint->currentHintTarget->GetObject();
    ASSERT_EQ(slot->Name(), "Slot_01");
    for (const Handle<engine::Renderer>& hand : hint->GetComponentsInChildren<engine::Renderer>()) {
        EXPECT_FALSE(hand->IsActiveAndEnabled()) << "the hand is drawn under the tray";
    }
    const Handle<engine::Object> arrow = engine::FindByName("TutorialArrow(Clone)");
    ASSERT_TRUE(arrow) << "nothing is drawn over the tray";
    ExpectTheArrowOnTheSlot(game, slot, arrow);

    game.Tap(slot);
    game.RunUntil([&] { return !hint->IsActive(); }, 5, "the hint taken away");
    EXPECT_FALSE(engine::FindByName("TutorialArrow(Clone)"));
    game.RunUntil([&] { return waiter->InventoryCount() == 2; }, 5, "a cocoa thrown away");
}

// The first shift's lesson on the till points down at it from its top, as the garden's hint points at its pail: all
// through its bob the hand leaves the till in sight, and its tip stays at the till.
TEST(TillLesson, ItsHandStandsOnTheTillAndLeavesItInSight) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("9_1");
    const std::string text = M::LANG()->Item("tutorial_9_1_pay");
    LevelPlayer(game, Pace::Slow).PlayUntil([&] { return BubbleSaying(text); }, 600);
    game.RunSeconds(0.8f);
    game.Screenshot("till_lesson");
    const Handle<engine::Object> till = Taught();
    ASSERT_TRUE(till);
    ASSERT_EQ(till->Name(), "Register");
    const auto hands = engine::FindAllOfType<HintPointer>();
    const auto shown = std::ranges::find_if(hands, [](const Handle<HintPointer>& hand) {
        return hand->GetObject()->IsActive() && hand != M::HM()->Pointer();
    });
    ASSERT_NE(shown, hands.end());
    const Handle<engine::Object> hand = (*shown)->GetObject();
    const engine::Rect drawn = ScreenRectOfDrawn(*till).value();
    for (int frame = 0; frame < 60; ++frame) {
        game.RunFrames();
        const engine::Rect pointer = ScreenRectOfDrawn(*hand).value();
        EXPECT_LT(Area(pointer.Intersection(drawn)), 0.1f * Area(drawn))
            << "the hand " << Text(pointer) << " covers the till " << Text(drawn);
        const Vec2 tip{pointer.Center().x, pointer.min.y};
        const engine::Rect near{drawn.min - Vec2(0, 0.1f * drawn.Height()), drawn.max + Vec2(0, 0.5f * drawn.Height())};
        EXPECT_TRUE(near.Contains(tip)) << "the hand's tip at " << tip.x << "," << tip.y << ", the till at "
                                        << Text(drawn);
    }
}

/// The hint hand shown on a station, where it stands on the screen once drawn.
engine::Rect HintHandOn(Game& game, engine::Object& station, const std::string& shot) {
    const Handle<HintPointer> hint = M::HM()->Pointer();
    hint->DisplayHint(station.GetComponent<OperativeTarget>().Get(), nullptr, true);
    game.RunFrames();
    game.Screenshot(shot);
    return ScreenRectOfDrawn(*hint->GetObject()).value();
}

// A hint's hand points at a stand of the café from close by: it leaves the stand in sight with all it holds, the tarts
// of the stand, the urn's lid and the berries of the basket, for every stand of the room. Over the tart stand hangs
// the wall clock and over the cocoa pot the shelf of jam jars: the hand keeps below their tops, where it could be
// taken for pointing at those.
TEST(HintHand, LeavesEveryStandOfTheCafeAndItsStockInSight) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_5");
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
    const Handle<HintPointer> hint = M::HM()->Pointer();
    int stands = 0;
    for (const Handle<ItemMaker>& stand : engine::FindAllOfType<ItemMaker>()) {
        const auto station = stand->GetComponent<OperativeTarget>();
        if (!station) continue;
        ++stands;
        hint->DisplayHint(station, nullptr, true);
        game.RunFrames();
        const engine::Rect drawn = ScreenRectOfDrawn(*stand->GetObject()).value();
        const engine::Rect hand = ScreenRectOfDrawn(*hint->GetObject()).value();
        EXPECT_LT(Area(hand.Intersection(drawn)), 0.1f * Area(drawn))
            << "the hand " << Text(hand) << " covers " << stand->Name() << " " << Text(drawn);
        ExpectHandBeside(hand, drawn, stand->Name());
        if (stand->Name() == "Tart" || stand->Name() == "Cocoa") {
            EXPECT_LE(hand.max.y, drawn.max.y)
                << "the hand " << Text(hand) << " rises over " << stand->Name() << " " << Text(drawn);
            game.Screenshot("hint_on_the_" + stand->Name());
        }
        hint->Hide();
    }
    EXPECT_GE(stands, 7);
}

// The hand that comes up to the cocoa pot from the counter would land on the head of the waiter standing under it:
// it goes to the pot another way, clear of her face, and still points at the pot.
TEST(HintHand, KeepsOffTheFaceOfAWaiterUnderItsHintPoint) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_2");
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
    const Handle<engine::Object> cocoa = game.Find("Cocoa");
    ASSERT_TRUE(cocoa);
    const Handle<HintPoint> point = M::HM()->GetHintPoint(*cocoa);
    ASSERT_TRUE(point) << "the pot has no hint point to test against";
    const Handle<Operative> odile = M::LM()->GetMainOperative();
    std::optional<engine::Rect> face = FaceInTheWorld(*odile);
    ASSERT_TRUE(face);
    // Her face just under the point, where the hand from the counter reaches up.
    const Vec2 tip(point->Position());
    const Vec2 shift = Vec2(tip.x - face->Center().x, tip.y - 0.4f - face->max.y);
    odile->SetPosition(odile->Position() + Vec3(shift, 0));
    face = FaceInTheWorld(*odile);
    const engine::Rect hand = HintHandOn(game, *cocoa, "hint_on_the_Cocoa_over_Odile");
    const engine::Rect seen = ScreenRectOfWorld(*face, odile->GetObject()->Layer()).value();
    EXPECT_LE(Area(hand.Intersection(seen)), 0) << "the hand " << Text(hand) << " lies on her face " << Text(seen);
    const engine::Rect drawn = ScreenRectOfDrawn(*cocoa).value();
    ExpectHandBeside(hand, drawn, "the pot");
}

// The hand that comes to the paper rack from its right would lie on the order of the guests seated beside the rack,
// hiding their hearts and wishes: it goes to the rack another way, off the order, and still points at the rack.
TEST(HintHand, KeepsOffAnOrderUnderItsHintPoint) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    M::TutorialManager()->AllowTutorials = false;
    game.StartLevel("1_4");
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
    const Handle<engine::Object> rack = game.Find("Newspaper");
    ASSERT_TRUE(rack);
    const Handle<HintPoint> point = M::HM()->GetHintPoint(*rack);
    ASSERT_TRUE(point) << "the rack has no hint point to test against";
    // An order standing just where the hand from the point lies.
    const Handle<engine::Object> neighbour = engine::Object::Create("Neighbour");
    neighbour->SetPosition(point->Position() + Vec3(0.6f, -0.9f, 0));
    const Handle<BubbleSpeaker> speaker = neighbour->AddComponent<BubbleSpeaker>();
    const Handle<Bubble> order = M::UI()->bubbleCanvas->ShowBubble(speaker.Get(), std::string("Tea"));
    game.RunSeconds(0.5f);
    const engine::Rect hand = HintHandOn(game, *rack, "hint_on_the_rack_beside_an_order");
    const engine::Rect wish = order->BackgroundsRT()->ScreenBounds();
    EXPECT_LE(Area(hand.Intersection(wish)), 0) << "the hand " << Text(hand) << " lies on the order " << Text(wish);
    const engine::Rect drawn = ScreenRectOfDrawn(*rack).value();
    ExpectHandBeside(hand, drawn, "the rack");
}

// At the tailor's the wool and the crates stand under the rail and the jar that they fill, and the owl's parcel under
// the shears: a hand from above would lie over those and their counts. Every stand's hand points at it from close by
// and leaves it in sight, and the one above it too.
TEST(HintHand, PointsAtEveryStandOfTheTailorsAndLeavesTheOneAboveItInSight) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("2_5");
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
    const std::map<std::string, std::string> above = {
        {"Wool", "Scarf"}, {"Crates", "ButtonJar"}, {"OldParcel", "Shears"}};
    const Handle<HintPointer> hint = M::HM()->Pointer();
    std::set<std::string> pointedAt;
    for (const Handle<ItemMaker>& stand : engine::FindAllOfType<ItemMaker>()) {
        const auto station = stand->GetComponent<OperativeTarget>();
        if (!station || !ScreenRectOfDrawn(*stand->GetObject())) continue;
        SCOPED_TRACE(stand->Name());
        pointedAt.insert(stand->Name());
        hint->DisplayHint(station, nullptr, true);
        game.RunFrames();
        const engine::Rect drawn = ScreenRectOfDrawn(*stand->GetObject()).value();
        const engine::Rect hand = ScreenRectOfDrawn(*hint->GetObject()).value();
        EXPECT_LT(Area(hand.Intersection(drawn)), 0.1f * Area(drawn))
            << "the hand " << Text(hand) << " covers " << Text(drawn);
        ExpectHandBeside(hand, drawn, stand->Name());
        if (const auto over = above.find(stand->Name()); over != above.end()) {
            const engine::Rect filled = ScreenRectOfDrawn(*Game::Find(over->second)).value();
            EXPECT_LE(Area(hand.Intersection(filled)), 0)
                << "the hand " << Text(hand) << " lies over " << over->second << " " << Text(filled);
            game.Screenshot("hint_on_the_" + stand->Name());
        }
        hint->Hide();
    }
    EXPECT_TRUE(pointedAt.contains("Wool") && pointedAt.contains("Crates"));
}

// The bell's minigame has a hand of its own at the rope. While the lesson shows, the hand steps aside and the light
// is on the whole bell, which takes the tap, rope and all.
TEST(BellLesson, IsTheOnlyGuideAndLightsTheWholeBell) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_4", 0, TimelineType::Intro);
    const std::string text = M::LANG()->Item("tut_cafe_bell");
    LevelPlayer(game, Pace::Slow).PlayUntil([&] { return BubbleSaying(text); }, 120);
    game.RunSeconds(0.8f);
    const Handle<engine::Object> minigame = M::LM()->CurrGameplay()->GetObject();
    const Handle<engine::Object> hand = minigame->FindDescendant("Hint")->Find("Picture");
    EXPECT_FALSE(hand->IsActive()) << "two pointers at once";

    const engine::Rect bell = ScreenRectOfDrawn(*minigame->FindDescendant("Bell")).value();
    const std::optional<Vec2> lit = Lit();
    ASSERT_TRUE(lit);
    EXPECT_LT(glm::distance(*lit, bell.Center()), 0.15f * bell.Size().y)
        << "the light is at " << lit->x << "," << lit->y << ", the bell at " << Text(bell);
    game.TapAt(bell.Center());
    game.RunSeconds(0.5f);
    EXPECT_EQ(M::LM()->CurrGameplay(), M::LM()->MainGameplay()) << "the tap on the lit bell rang it";
}

TEST(StarLesson, WaitsForABriefingWhoseStarsAreStillPadlocked) {
    MapVisit game(Edition::FreeToPlay, "1_2");
    game.TapAndSettle("CafeMarker/Sign");
    game.TapAndSettle("1_1");
    ASSERT_FALSE(Harness::Find("Medium")->Find("Lock")->IsActive()) << "the shift that has been won has its star open";
    game.RunSeconds(2);
    game.Screenshot("star_lesson_won");
    EXPECT_FALSE(engine::FindByName("TutorialArrow(Clone)")) << "the lesson points at a star that is not padlocked";
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::Not(testing::Contains("briefing_stars")));

    game.PressKey(engine::Key::Escape);
    game.RunSeconds(1);
    game.TapAndSettle("1_2");
    game.RunSeconds(1);
    const Handle<engine::Object> arrow = engine::FindByName("TutorialArrow(Clone)");
    ASSERT_TRUE(arrow);
    EXPECT_LT(glm::distance(Vec2(arrow->Position()), Vec2(Harness::Find("Medium/Lock")->Position())), 0.001f);
}

// The premium briefing offers no boosters: their panel stands faded out, and the lesson on the first of them waits as
// the star lesson waits for a padlock, with no light on an empty place and the briefing free. Closed, the briefing
// takes the lesson down unseen; were the panel to show, the lesson would light its booster.
TEST(BoosterLesson, WaitsWhileTheBriefingsBoostersAreFadedOut) {
    MapVisit game(Edition::Premium, "1_3", {}, UseBareLevelScreens);  // the shipped lessons stay
    game.TapAndSettle("CafeMarker/Sign");
    game.TapAndSettle("1_3");
    const auto& steps = M::TutorialManager()->Tutorials();
    const auto found = std::ranges::find(steps, "briefing_boosters", [](const auto& step) { return step->uniqueId; });
    ASSERT_NE(found, steps.end());
    const Handle<Tutorial> step = found->get();
    game.RunSeconds(2);
    game.Screenshot("booster_lesson_premium");
    EXPECT_FALSE(Lit()) << "a light on a booster that is not there";
    EXPECT_FALSE(M::UI()->buttonBlocker->blockerShown);
    EXPECT_EQ(Harness::WhyUntappable(Harness::Find("Start")), "");
    EXPECT_TRUE(step->PreparedForActivation()) << "the lesson has given up rather than wait";

    game.PressKey(engine::Key::Escape);
    game.RunSeconds(1);
    ASSERT_FALSE(M::UI()->briefingPopup->isOpen);
    EXPECT_FALSE(step->PreparedForActivation()) << "the lesson still waits on a closed briefing";
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::Not(testing::Contains("briefing_boosters")));

    game.TapAndSettle("1_3");
    const Handle<engine::Object> booster = Harness::Find("Booster1");
    Extensions::Show(booster->GetComponentInParent<engine::CanvasGroup>());
    game.RunSeconds(1);
    const std::optional<Vec2> lit = Lit();
    ASSERT_TRUE(lit);
    EXPECT_LT(glm::distance(*lit, Harness::ScreenPointOf(booster)), 2.f);
}

// The free-to-play briefing lights its first booster, and the lesson holds every other button of the briefing. The
// back key, the one way out, takes the lesson down with the briefing: the map answers the next tap, and the lesson
// comes again with the briefing.
TEST(BoosterLesson, GoesWithTheBriefingThatTheBackKeyCloses) {
    MapVisit game(Edition::FreeToPlay, "1_3", {}, UseBareLevelScreens);  // the shipped lessons stay
    game.TapAndSettle("CafeMarker/Sign");
    game.Tap("1_3");
    game.RunUntil([] { return Lit().has_value(); }, 5, "the booster lesson");
    game.RunSeconds(1);
    ASSERT_NE(Harness::WhyUntappable(Harness::Find("Start")), "") << "the lesson leaves Play free";

    game.PressKey(engine::Key::Escape);
    game.RunSeconds(1);
    ASSERT_FALSE(M::UI()->briefingPopup->isOpen);
    EXPECT_FALSE(Lit()) << "a light on the map where the booster was";
    EXPECT_FALSE(M::UI()->buttonBlocker->blockerShown) << "the map's buttons are still held";
    EXPECT_FALSE(BubbleSaying(M::LANG()->Item("tutorial_boosters"))) << "the lesson still speaks over the map";
    EXPECT_EQ(engine::Time::Scale(), 1.f);
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::Not(testing::Contains("briefing_boosters")));

    game.TapAndSettle("1_3");
    ASSERT_TRUE(M::UI()->briefingPopup->isOpen) << "the tap on the shift was swallowed";
    game.RunUntil([] { return Lit().has_value(); }, 5, "the booster lesson again");
    EXPECT_LT(glm::distance(*Lit(), Harness::ScreenPointOf(Harness::Find("Booster1"))), 2.f);
}
}  // namespace

// Back from the second café shift, the map explains its shop once the level bar that the win brings up has shown the
// stars, and takes the bar down as it speaks. A tap on the café for the next level meanwhile does not go unanswered:
// the lesson refuses it, and its arrow pokes at the shop.
TEST(ShopLesson, RefusesATapOnALevelVisibly) {
    MapVisit game(Edition::FreeToPlay, "1_2");
    for (const char* seen : {"map_welcome", "map_cafe", "briefing_play", "map_achievements"}) {
        M::PP()->SetSeenUITutorial(seen);
    }
    game.WinCurrentLevel();
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); }, 5, "the map");
    const auto playing = [] {
        return std::ranges::any_of(M::IN()->UITutorialSequences,
                                   [](const auto& sequence) { return sequence->GetSequeneID() == "map_shop"; });
    };
    game.RunUntil(playing, 5, "the shop's lesson");
    game.RunSeconds(0.6f);
    ASSERT_TRUE(BubbleSaying(M::LANG()->Item("tut_map_shop")));
    game.Screenshot("shop_lesson");
    game.TapAt(Game::ScreenPointOf(Game::Find("CafeMarker/Sign")));
    const Handle<engine::Object> arrow = engine::FindByName("TutorialArrow(Clone)");
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->GetComponent<engine::Animator>()->CurrentState().name, "Nudge") << "the refused tap gave no sign";
    game.RunSeconds(0.15f);
    game.Screenshot("shop_lesson_refused_tap");
    game.RunSeconds(0.35f);
    EXPECT_TRUE(playing());
    EXPECT_FALSE(M::UI()->navbarPopup->isOpen);
    EXPECT_FALSE(M::UI()->briefingPopup->isOpen);
    game.TapAt(Game::ScreenPointOf(M::UI()->buttonBlocker->GetExceptionButton()->GetObject()));
    game.RunSeconds(1);
    EXPECT_FALSE(playing());
    EXPECT_TRUE(M::UI()->shopPopup->isOpen);
}

namespace {

// Guests who walk in or out past what a lesson lights, the pig leaving and the deer coming past the untidy booth, the
// hedgehog leaving the used bath, hide none of it: they are dimmed with the rest of the room, not drawn as ghosts. Only
// one who stands before it is seen through (the wool lesson's guest at the scales).
TEST(LessonShade, DimsWhoeverWalksPastWhatItLightsAsItDimsTheRoom) {
    const std::tuple<const char*, const char*, Pace> cases[] = {
        {"2_1", "tut_tailor_tidy", Pace::Newcomer},
        {"3_1", "hint_inn_dirty", Pace::Slow},
    };
    for (const auto& [level, message, pace] : cases) {
        SCOPED_TRACE(message);
        Game game;
        game.RunUntilContent(ContentType::MainMenu);
        game.StartLevel(level, 0, TimelineType::Gameplay);
        const std::string text = M::LANG()->Item(message);
        LevelPlayer(game, pace).PlayUntil([&] { return BubbleSaying(text); }, 600);
        game.RunSeconds(0.8f);
        game.Screenshot(fmt::format("shade_over_walkers_{}", message));
        int guests = 0;
        for (const Handle<Customer>& guest : engine::FindAllOfType<Customer>()) {
            if (!guest->GetObject()->IsActive()) continue;
            ++guests;
            for (const Handle<engine::Renderer>& part : guest->GetComponentsInChildren<engine::Renderer>()) {
                if (part->IsActiveAndEnabled())
                    EXPECT_GT(part->color.a, 0.9f) << part->GetObject()->Path() << " is drawn see-through";
            }
        }
        EXPECT_GE(guests, 1) << "nobody walked by";
    }
}

// The lesson on the booth left untidy stops time, so a guest walking past in front of the booth as it came, such as
// one on her way to the other booth, would stand frozen over it, seen through, the hand pointing at the clothes from
// beside her: the lesson waits until she has gone by. A player who looks on keeps the next guest walking in as the
// booth is left; a newcomer's guests come a little later.
class UntidyBoothLesson : public testing::TestWithParam<std::tuple<Edition, Pace>> {};
INSTANTIATE_TEST_SUITE_P(, UntidyBoothLesson,
                         testing::Combine(kBothEditions, testing::Values(Pace::Idle, Pace::Newcomer)),
                         [](const auto& info) {
                             return fmt::format("{}_{}", engine::EnumName(std::get<0>(info.param)),
                                                std::get<1>(info.param) == Pace::Idle ? "Idle" : "Newcomer");
                         });

TEST_P(UntidyBoothLesson, ComesOnceNoGuestWalksInFrontOfTheBooth) {
    const auto [edition, pace] = GetParam();
    Game game({.edition = edition});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("2_1", 0, TimelineType::Gameplay);
    const std::string text = M::LANG()->Item("tut_tailor_tidy");
    LevelPlayer(game, pace).PlayUntil([&] { return BubbleSaying(text); }, 600);
    game.RunSeconds(0.8f);
    game.Screenshot(fmt::format("tidy_lesson_{}_{}", engine::EnumName(edition), int(pace)));
    const Handle<engine::Object> booth = Taught();
    ASSERT_TRUE(booth && booth->GetComponent<OrderTarget>()) << "the lesson lights no booth";
    ExpectNoGuestOver(*booth);
    for (const Handle<Customer>& guest : engine::FindAllOfType<Customer>()) {
        if (!guest->GetObject()->IsActive()) continue;
        for (const Handle<engine::Renderer>& part : guest->GetComponentsInChildren<engine::Renderer>()) {
            if (part->IsActiveAndEnabled())
                EXPECT_GT(part->color.a, 0.9f) << part->GetObject()->Path() << " is drawn see-through";
        }
    }
}

// A lesson's hand stands above its dimming: where it reaches beyond the light, as it does above the booth that the
// lesson lights, it stays as bright as a hint's hand in the room, and not dulled grey with the room around it.
TEST(LessonHand, StandsBrightAboveTheDimming) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("2_1", 0, TimelineType::Gameplay);
    const std::string text = M::LANG()->Item("tut_tailor_tidy");
    LevelPlayer(game, Pace::Newcomer).PlayUntil([&] { return BubbleSaying(text); }, 600);
    game.RunSeconds(0.8f);
    Handle<engine::Object> picture;
    for (const Handle<HintPointer>& pointer : engine::FindAllOfType<HintPointer>()) {
        if (const Handle<engine::Object> shown = pointer->GetObject()->Find("Picture"); shown && shown->IsActive())
            picture = shown;
    }
    ASSERT_TRUE(picture) << "the lesson points with no hand";
    game.Screenshot("lesson_hand_over_the_booth");

    // What the hand alone draws: the pixels that change as it is taken away, in the same frame.
    const engine::Bitmap with = game.Draw();
    picture->SetActive(false);
    const engine::Bitmap without = game.Draw();
    picture->SetActive(true);
    int drawn = 0;
    int bright = 0;
    for (size_t i = 0; i < with.pixels.size(); ++i) {
        if (with.pixels[i] == without.pixels[i]) continue;
        ++drawn;
        const uint32_t pixel = with.pixels[i];
        bright += ((pixel >> 16) & 0xff) > 0xe8 && ((pixel >> 8) & 0xff) > 0xe8 && (pixel & 0xff) > 0xe8;
    }
    EXPECT_GT(drawn, 500) << "the hand is not drawn";
    EXPECT_GT(bright, drawn / 4) << "only " << bright << " of the hand's " << drawn << " pixels show its white glove";
}

// A lesson's hand points at what takes the tap, and hides nothing else the lesson shows: no guest's order or hearts,
// no "!" of a station that rings, and no other station beside it.
struct HandCase {
    const char* level;
    const char* message;
    Pace pace = Pace::Slow;
    /// What the hand reaches: a thing of the room by name, or, after "./", a part of what the lesson lights.
    const char* at = nullptr;
    /// Stations beside it that the hand leaves in sight.
    std::vector<const char*> off = {};
};
void PrintTo(const HandCase& lesson, std::ostream* out) { *out << lesson.message; }

/// Where the hand of the lesson or hint on show is drawn, in screen pixels.
std::optional<engine::Rect> ShownHand() {
    std::optional<engine::Rect> hand;
    for (const Handle<HintPointer>& pointer : engine::FindAllOfType<HintPointer>()) {
        const Handle<engine::Object> picture = pointer->GetObject()->Find("Picture");
        if (picture && picture->IsActive()) hand = ScreenRectOfDrawn(*picture);
    }
    return hand;
}
class LessonHandPlace : public testing::TestWithParam<HandCase> {};
INSTANTIATE_TEST_SUITE_P(, LessonHandPlace,
                         testing::Values(
                             // At the clothes left in the booth, not at the booth's door frame.
                             HandCase{"2_1", "tut_tailor_tidy", Pace::Newcomer, "./Dirt"},
                             // Beside the guest on the podium, off the yarn basket beside it.
                             HandCase{"2_2", "tutorial_measure", Pace::Slow, "Podium", {"Wool"}},
                             // At the ledger, off the "!" that rings over it and the parcels beside it.
                             HandCase{"2_4", "tutorial_ledger", Pace::Slow, "Ledger", {"Parcel"}},
                             // At the parcel stack that takes the tap, not at the guest who wants one.
                             HandCase{"2_4", "tut_tailor_parcel", Pace::Slow, "Parcel"},
                             // At the guest's desk, off her wish and her hearts.
                             HandCase{"2_4", "tut_tailor_desk"},
                             // At the paper rack, off the wishes and hearts of the guests seated on either side.
                             HandCase{"1_4", "tut_cafe_paper", Pace::Newcomer, "Newspaper"}),
                         [](const auto& info) { return std::string(info.param.message); });

TEST_P(LessonHandPlace, PointsAtWhatTakesTheTapAndHidesNothingElse) {
    const HandCase& lesson = GetParam();
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel(lesson.level, 0, TimelineType::Gameplay);
    const std::string text = M::LANG()->Item(lesson.message);
    LevelPlayer(game, lesson.pace).PlayUntil([&] { return BubbleSaying(text); }, 600);
    game.RunSeconds(1.5f);  // the bubble opens, and a worker in front of what is lit steps aside
    game.Screenshot(std::string("lesson_hand_") + lesson.message);
    const std::optional<engine::Rect> hand = ShownHand();
    ASSERT_TRUE(hand) << "the lesson points with no hand";
    const float handArea = Area(*hand);
    const engine::Rect screen{{}, engine::Screen::Size()};
    EXPECT_EQ(hand->Intersection(screen), *hand) << "the hand " << Text(*hand) << " leaves the screen";
    for (const engine::Rect& bubble : M::UI()->bubbleCanvas->ShownBubbleBounds()) {
        EXPECT_LT(Area(hand->Intersection(bubble)), 0.05f * handArea)
            << "the hand " << Text(*hand) << " covers a bubble of the room " << Text(bubble);
    }
    const engine::Rect words = BubbleSaying(text)->BackgroundsRT()->ScreenBounds();
    EXPECT_LT(Area(hand->Intersection(words)), 0.05f * handArea)
        << "the hand " << Text(*hand) << " lies under the lesson's bubble " << Text(words);
    // Nor does it lie on anybody's face: a guest's, one who came with her, or a worker's.
    std::vector<Handle<engine::Object>> figures;
    for (const Handle<Customer>& guest : M::OM()->customers) {
        if (!guest) continue;
        figures.emplace_back(guest->GetObject());
        for (const Handle<Follower>& follower : guest->followers) {
            if (follower) figures.emplace_back(follower->GetObject());
        }
    }
    for (const Handle<Operative>& worker : M::LM()->operatives) {
        if (worker) figures.emplace_back(worker->GetObject());
    }
    for (const Handle<engine::Object>& figure : figures) {
        const auto skeleton = figure->IsActive() ? figure->GetComponent<engine::SkeletonAnimation>() : nullptr;
        const auto head = skeleton ? skeleton->PoseBoundsUnder("head") : std::nullopt;
        const auto face =
            head ? ScreenRectOfWorld(figure->LocalToWorld().Bounds(*head), figure->Layer()) : std::nullopt;
        if (!face) continue;
        EXPECT_LT(Area(hand->Intersection(*face)), 0.03f * Area(*face))
            << "the hand " << Text(*hand) << " lies on the face of " << figure->Path() << " " << Text(*face);
    }
    for (const std::string name : lesson.off) {
        const Handle<engine::Object> station = FindShown(name);
        ASSERT_TRUE(station) << name;
        const engine::Rect drawn = ScreenRectOf(*station);
        EXPECT_LT(Area(hand->Intersection(drawn)), 0.05f * handArea)
            << "the hand " << Text(*hand) << " covers " << station->Path() << " " << Text(drawn);
    }
    if (!lesson.at) return;
    const std::string at = lesson.at;
    Handle<engine::Object> reached;
    if (at.starts_with("./")) {
        const Handle<engine::Object> taught = Taught();
        ASSERT_TRUE(taught);
        reached = taught->Find(at.substr(2));
    } else {
        reached = FindShown(at);
    }
    ASSERT_TRUE(reached) << at;
    const engine::Rect drawn = ScreenRectOf(*reached);
    const float reach = 0.4f * std::max(hand->Width(), hand->Height());
    const engine::Rect near{drawn.min - Vec2(reach), drawn.max + Vec2(reach)};
    EXPECT_TRUE(near.Overlaps(*hand)) << "the hand " << Text(*hand) << " stands away from " << reached->Path() << " "
                                      << Text(drawn);
}

// The measuring shift on every shape of screen, in English and in the languages whose words run longest. The guest on
// the podium and the worker who measures her speak in turn from side by side: each line opens once the last has
// closed, rather than spring open over it. The sewing machine's lesson leaves the machine in sight, and its hand
// points at the machine clear of the level's buttons and of the booster slot's word, which stand over the back wall.
class MeasuringShift : public testing::TestWithParam<std::tuple<Edition, ScreenSize>> {};
INSTANTIATE_TEST_SUITE_P(, MeasuringShift,
                         testing::Combine(kBothEditions, testing::Values(ScreenSize(2400, 1000), ScreenSize(1280, 720),
                                                                         ScreenSize(1280, 800), ScreenSize(1024, 768))),
                         EditionOnScreenName);

TEST_P(MeasuringShift, LinesTakeTurnsAndTheMachinesLessonLeavesItAndTheButtonsInSight) {
    const auto [edition, size] = GetParam();
    InEnglishGermanAndRussian(edition, size, [&](Game& game, SupportedLanguages language) {
        game.StartLevel("2_2", 0, TimelineType::Gameplay);
        // Every line on show, a closing one too, as long as its words can be read.
        std::string overlapping;
        game.afterEachFrame = [&] {
            std::vector<std::pair<std::string, engine::Rect>> lines;
            for (const Handle<BubbleCanvas>& canvas :
                 {M::UI()->bubbleCanvas.GetHandle(), M::UI()->UITutorialBubbleCanvas.GetHandle()}) {
                for (const Handle<Bubble>& bubble : canvas ? canvas->bubbles : std::vector<Handle<Bubble>>()) {
                    const Handle<engine::Text> words = bubble ? bubble->TextT() : nullptr;
                    if (!words || !bubble->IsActive() || !bubble->GetObject()->IsActive() ||
                        !words->GetObject()->IsActive() || words->GetText().empty() || !bubble->BackgroundsRT())
                        continue;
                    lines.emplace_back(words->GetText(), bubble->BackgroundsRT()->ScreenBounds());
                }
            }
            for (size_t i = 0; i < lines.size() && overlapping.empty(); ++i) {
                for (size_t j = i + 1; j < lines.size(); ++j) {
                    if (Area(lines[i].second.Intersection(lines[j].second)) <= 0) continue;
                    overlapping = fmt::format("\"{}\" {} and \"{}\" {}", lines[i].first, Text(lines[i].second),
                                              lines[j].first, Text(lines[j].second));
                    game.Screenshot(fmt::format("measuring_lines_{}x{}", size.first, size.second));
                    break;
                }
            }
        };
        LevelPlayer player(game);
        for (const char* message : {"tutorial_measure", "tutorial_satin"}) {
            const std::string text = M::LANG()->Item(message);
            player.PlayUntil([&] { return BubbleSaying(text); }, 300);
            game.RunSeconds(0.8f);
            ASSERT_TRUE(player.ObeyTutorial()) << message;
        }
        const std::string text = M::LANG()->Item("tutorial_machine");
        player.PlayUntil([&] { return BubbleSaying(text); }, 300);
        game.RunSeconds(1.5f);  // the bubble opens, and the hand comes to its place
        game.afterEachFrame = nullptr;
        EXPECT_EQ(overlapping, "") << "two lines stand over each other";
        game.Screenshot(fmt::format("machine_lesson_{}_{}x{}_{}", engine::EnumName(edition), size.first, size.second,
                                    C::GetLanguageName(language)));
        const Handle<Bubble> bubble = BubbleSaying(text);
        ASSERT_TRUE(bubble) << "the lesson went by on its own";
        const engine::Rect body = bubble->BackgroundsRT()->ScreenBounds();
        const Handle<engine::Object> machine = Game::Find("Machine");
        ASSERT_TRUE(machine);
        const engine::Rect drawn = ScreenRectOf(*machine);
        EXPECT_LT(Area(body.Intersection(drawn)), 0.02f * Area(drawn))
            << "the bubble " << Text(body) << " covers the machine " << Text(drawn);
        const std::optional<engine::Rect> hand = ShownHand();
        ASSERT_TRUE(hand) << "the lesson points with no hand";
        ExpectHandBeside(*hand, drawn, "the machine");
        EXPECT_LT(Area(hand->Intersection(body)), 0.05f * Area(*hand)) << "the hand lies under the lesson's words";
        IngameMenu& menu = *M::UI()->gamePlayMenu;
        std::vector<Handle<engine::Object>> buttons = {menu.menuButton->GetObject(), menu.skipButton->GetObject(),
                                                       menu.BoosterObject()->GetObject()};
        buttons.push_back(buttons.back()->Find("Label"));
        for (const Handle<engine::Object>& button : buttons) {
            if (!button || !button->IsActive()) continue;
            const engine::Rect shown = engine::RectTransform::Of(button)->ScreenBounds();
            EXPECT_LT(Area(hand->Intersection(shown)), 0.02f * Area(*hand))
                << "the hand " << Text(*hand) << " covers " << button->Path() << " " << Text(shown);
        }
    });
}

}  // namespace
