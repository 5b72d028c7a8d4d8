/*
 * Plays whichever minigame is on, by finding a solver under its type name and letting it make one
 * move at a time. Step makes a single move after a short pause, and PlayToEnd repeats it until the
 * minigame ends or time runs out. Solvers act through Tap and Drag, which turn world points into
 * screen points. From there a move goes either to the pointer or, when a pad is set, to a cursor
 * steered by the stick.
 */
#include "support/game/minigames/minigame_player.h"

#include "engine/render/camera.h"
#include "engine/widgets/rect_transform.h"

#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame.h"
#include "level/flow/minigame/minigame_popup.h"
#include "level/flow/minigame_time_management.h"
#include "minigames/build_path/minigame_build_path.h"
#include "minigames/go_to/minigame_go_to.h"
#include "minigames/hack_n_slash/minigame_hack_n_slash.h"
#include "minigames/quick_time/minigame_qte.h"
#include "minigames/search/minigame_search_differences.h"
#include "minigames/sequence/minigame_button_sequence.h"
#include "minigames/simple/minigame_slide.h"
#include "minigames/simple/minigame_struggle.h"
#include "minigames/sort_items/minigame_sort_items.h"
#include "support/game/minigames/solvers.h"
#include "support/virtual_pad.h"
#include "ui/camera/camera_manager.h"
#include "ui/input/cursor/controller_cursor.h"
#include "ui/input/input_manager.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kPauseBetweenMoves = 0.2f;
// How long a pointer tap stays down, so that the game sees the press before the release.
constexpr int kTapFrames = 3;
/// World units of the level's camera, where the cursor lives.
constexpr float kCursorReach = 0.03f;
/// Stick deflection for each world unit still to go; the nearer, the gentler.
constexpr float kSteeringGain = 2;
/// Less than this the stick does not tell from rest.
constexpr float kGentlestTilt = 0.15f;
// A bound on steering, so a cursor that cannot arrive ends in an exception and not in an endless
// loop.
constexpr int kMostSteeringSteps = 300;

using Solver = std::function<void(MinigamePlayer&, Minigame&)>;

/// Entered under the class's registered name.
template <class Kind>
Solver SolverOf(void (*move)(MinigamePlayer&, Kind&)) {
    // The kind is deduced from the function given. The cast to a reference throws if a minigame of
    // another class is entered under the name.
    return [move](MinigamePlayer& player, Minigame& minigame) { move(player, dynamic_cast<Kind&>(minigame)); };
}

// A new minigame needs an entry here, or Step throws. Several names may share a solver if their
// classes derive from the type it takes.
const std::map<std::string, Solver> kSolvers = {
    // The puzzles
    {"MinigameAim", SolverOf(PlayAim)},
    {"MinigameCorrectColorOrder", SolverOf(PlayColourOrder)},
    {"MinigameDRAGANDDROP", SolverOf(PlayDragAndDrop)},
    {"MinigameGears", SolverOf(PlayGears)},
    {"MinigameRotatePuzzle", SolverOf(PlayRotatePuzzle)},
    {"MinigameSlider", SolverOf(PlaySlider)},

    // The games of speed and search
    {"MinigameBuildPath", SolverOf(TurnTile)},
    {"MinigameButtonSequence", SolverOf(PressNextButton)},
    {"MinigameChoose", SolverOf(FindSpot)},
    {"MinigameClickButton", SolverOf(PressOnlyButton)},
    {"MinigameGoTo", SolverOf(VisitPlace)},
    {"MinigameHackNSlash", SolverOf(FightEnemiesByPointer)},
    {"MinigamePUMP", SolverOf(PressOnlyButton)},
    {"MinigameQTE", SolverOf(PressLitButton)},
    {"MinigameSORTITEMS", SolverOf(SortNextItem)},
    {"MinigameSTRUGGLE", SolverOf(Tug)},
    {"MinigameSearch", SolverOf(FindSpot)},
    {"MinigameSearchDifferences", SolverOf(FindSpot)},
    {"MinigameSlide", SolverOf(SlideToAndFro)},
};

// A popup whose first child is not at exactly full scale is still opening or closing, and points
// worked out from its bounds would be off by the time of the tap. A minigame without a popup never
// counts as moving.
bool IsPopupMoving(const Minigame& minigame) {
    const Handle<MinigamePopup> popup = minigame.minigamePopup();
    return popup && popup->GetObject()->Child(0)->LocalScale() != Vec2(1);
}

}  // namespace

// The main gameplay of a level is not a minigame, so it gives null.
Handle<Minigame> MinigamePlayer::Current() {
    const Handle<Minigame> gameplay = M::LM()->CurrGameplay();
    return gameplay.Get() == M::LM()->MainGameplay().Get() ? nullptr : gameplay;
}

// False means that no minigame was on at the start. True does not promise a move: the minigame may
// have ended during the pause, or its popup may still be moving.
bool MinigamePlayer::Step() {
    if (!Current()) return false;
    game.RunSeconds(kPauseBetweenMoves);
    // Asked again, because the pause runs the game and the minigame may have ended or given way to
    // another.
    const Handle<Minigame> minigame = Current();
    if (!minigame || IsPopupMoving(*minigame)) return true;

    const auto solver = kSolvers.find(minigame->TypeName());
    if (solver == kSolvers.end()) throw std::runtime_error("the player does not know " + minigame->TypeName());
    solver->second(*this, *minigame);
    return true;
}

float MinigamePlayer::PlayToEnd(float timeoutSeconds) {
    const Handle<Minigame> minigame = Current();
    if (!minigame) throw std::runtime_error("no minigame is being played");
    // Real time, so the limit measures how long the play truly takes.
    const double start = engine::Time::RealNow();
    const auto elapsed = [start] { return static_cast<float>(engine::Time::RealNow() - start); };
    // Holds on to the minigame it began with, so one that opens afterwards is not played too. The
    // handle is tested first because the minigame may be gone after a step.
    while (minigame && minigame->IsActive() && Step()) {
        if (elapsed() > timeoutSeconds) throw std::runtime_error("could not finish " + minigame->Name());
    }
    return elapsed();
}

Vec2 MinigamePlayer::ScreenPointOf(Vec2 point) {
    const Handle<MinigamePopup> popup = M::UI()->minigamePopup1024x768;
    const engine::Rect view = popup->GetObject()->Child(0)->GetComponent<engine::RectTransform>()->ScreenBounds();
    // The camera gives a share of its view, which is laid over the popup's rectangle on the
    // screen. With a rectangle from (200, 100) of size (800, 600), the share (0.5, 0.25) falls on
    // (600, 250).
    return view.min + view.Size() * Vec2(M::UI()->GetMinigamePopupCamera(popup)->WorldToViewportPoint({point, 0}));
}

void MinigamePlayer::Tap(Vec2 point) { TapOnScreen(ScreenPointOf(point)); }

void MinigamePlayer::Drag(Vec2 from, Vec2 to, float seconds) {
    DragOnScreen(ScreenPointOf(from), ScreenPointOf(to), seconds);
}

void MinigamePlayer::Tap(engine::Object* widget) {
    // The cursor needs a point to go to, so with a pad the widget is first turned into one that
    // can be reached.
    pad ? TapOnScreen(Harness::ReachablePointOf(widget)) : game.Tap(widget);
}

void MinigamePlayer::TapOnScreen(Vec2 screenPoint) {
    if (!pad) {
        game.PressAt(screenPoint);
        game.RunFrames(kTapFrames);
        return game.Release();
    }
    SteerCursorTo(screenPoint);
    pad->Hold(engine::PadButton::South, true);
    pad->Hold(engine::PadButton::South, false);
}

// The seconds count only for the pointer; with a pad the steering sets the pace.
void MinigamePlayer::DragOnScreen(Vec2 from, Vec2 to, float seconds) {
    if (!pad) return game.Drag(from, to, seconds);
    SteerCursorTo(from);
    pad->Hold(engine::PadButton::South, true);
    SteerCursorTo(to);
    pad->Hold(engine::PadButton::South, false);
}

// Closes in on the point as a player does: full tilt while far, gently when near, and at rest once there.
void MinigamePlayer::SteerCursorTo(Vec2 screenPoint) {
    const Handle<ControllerCursor> cursor = M::IN()->controllerCursor;
    if (!cursor->IsActive()) {
        // The bumper may still be held from a minigame before, whose end put the cursor away.
        pad->Hold(engine::PadButton::RightBumper, false);
        // Pressed anew after the release above, since a button already down gives no fresh press.
        pad->Hold(engine::PadButton::RightBumper, true);
        if (!cursor->IsActive()) throw std::runtime_error("the right bumper does not show the cursor");
    }
    const engine::Camera& camera = *M::CM()->gameplayCamera;
    const Vec2 target = camera.ScreenToWorldPoint(screenPoint);
    // Being near is enough only with the stick at rest. If the cursor arrives while tilted, the
    // stick is let go and the distance is looked at once more, because the cursor may have slid
    // on.
    bool atRest = true;
    for (int step = 0; step < kMostSteeringSteps; ++step) {
        const Vec2 way = target - Vec2(cursor->Position());
        if (glm::length(way) < kCursorReach) {
            if (atRest) return;
            pad->Tilt({0, 0});
            atRest = true;
            continue;
        }
        // Two units away gives 4, cut to 1; 0.3 away gives 0.6, kept; 0.05 away gives 0.1, raised
        // to 0.15 so the stick still registers. The strength is never zero here, as nearer points
        // were handled above.
        Vec2 tilt = way * kSteeringGain;
        const float strength = glm::length(tilt);
        if (strength > 1) tilt /= strength;
        if (strength < kGentlestTilt) tilt *= kGentlestTilt / strength;
        pad->Tilt(tilt);
        atRest = false;
    }
    throw std::runtime_error("the cursor does not reach the point");
}
