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
#include "ui/ui_manager.h"

namespace {

constexpr float kPauseBetweenMoves = 0.2f;
constexpr int kTapFrames = 3;

using Solver = std::function<void(MinigamePlayer&, Minigame&)>;

/// Entered under the class's registered name.
template <class Kind>
Solver SolverOf(void (*move)(MinigamePlayer&, Kind&)) {
    return [move](MinigamePlayer& player, Minigame& minigame) { move(player, dynamic_cast<Kind&>(minigame)); };
}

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
    {"MinigameHackNSlash", SolverOf(FightEnemies)},
    {"MinigamePUMP", SolverOf(PressOnlyButton)},
    {"MinigameQTE", SolverOf(PressLitButton)},
    {"MinigameSORTITEMS", SolverOf(SortNextItem)},
    {"MinigameSTRUGGLE", SolverOf(Tug)},
    {"MinigameSearch", SolverOf(FindSpot)},
    {"MinigameSearchDifferences", SolverOf(FindSpot)},
    {"MinigameSlide", SolverOf(SlideToAndFro)},
};

bool IsPopupMoving(const Minigame& minigame) {
    const Handle<MinigamePopup> popup = minigame.minigamePopup();
    return popup && popup->GetObject()->Child(0)->LocalScale() != Vec2(1);
}

}  // namespace

Handle<Minigame> MinigamePlayer::Current() {
    const Handle<Minigame> gameplay = M::LM()->CurrGameplay();
    return gameplay.Get() == M::LM()->MainGameplay().Get() ? nullptr : gameplay;
}

bool MinigamePlayer::Step() {
    if (!Current()) return false;
    game.RunSeconds(kPauseBetweenMoves);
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
    const double start = engine::Time::RealNow();
    const auto elapsed = [start] { return static_cast<float>(engine::Time::RealNow() - start); };
    while (minigame && minigame->IsActive() && Step()) {
        if (elapsed() > timeoutSeconds) throw std::runtime_error("could not finish " + minigame->Name());
    }
    return elapsed();
}

Vec2 MinigamePlayer::ScreenPointOf(Vec2 point) {
    const Handle<MinigamePopup> popup = M::UI()->minigamePopup1024x768;
    const engine::Rect view = popup->GetObject()->Child(0)->GetComponent<engine::RectTransform>()->ScreenBounds();
    return view.min + view.Size() * Vec2(M::UI()->GetMinigamePopupCamera(popup)->WorldToViewportPoint({point, 0}));
}

void MinigamePlayer::Tap(Vec2 point) {
    game.PressAt(ScreenPointOf(point));
    game.RunFrames(kTapFrames);
    game.Release();
}

void MinigamePlayer::Drag(Vec2 from, Vec2 to, float seconds) {
    game.Drag(ScreenPointOf(from), ScreenPointOf(to), seconds);
}
