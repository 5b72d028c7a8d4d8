// The critter that hides in the level and peeks out now and then.

#include "engine/animation/animator.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/balance/balance_manager.h"
#include "data/tables/level_object_sheets.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/objectives/objective_set.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/world/props/critter.h"
#include "tutorials/tutorial_manager.h"
#include "ui/input/input_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"

namespace {

constexpr float kMarkSpeed = 20;

Root::ImageSkinType MarkSkin(int difficulty) {
    if (C::IF_ENABLE_FREE_TO_PLAY) return Root::ImageSkinType::PopupCritterNormal;
    if (difficulty == C::EASY_DIFFICULTY) return Root::ImageSkinType::PopupCritterEasy;
    if (difficulty == C::HARD_DIFFICULTY) return Root::ImageSkinType::PopupCritterHard;
    return Root::ImageSkinType::PopupCritterNormal;
}

Routine FlyOnceShown(Handle<ObjectiveSet> mark) {
    const engine::Animator::StateInfo showing = mark->animator->CurrentState();
    co_await engine::Seconds(showing.length + showing.normalizedTime);
    if (!mark || !mark->IsActiveAndEnabled()) co_return;
    mark->StartMoving = true;
    mark->Rotate();
}

/// A lesson is on its way to point the critter out: it stays out for it, however long the lesson waits for its moment.
bool PointedOutSoon(const Critter& critter) {
    const Handle<TutorialManager> lessons = M::TutorialManager();
    return lessons && !critter.Hiding() && lessons->WaitsToLight(*critter.GetObject());
}

/// The screen is held where no tap reaches the critter: a question waits for its answer, or a lesson or a script's
/// hint lets only its own tap through. The critter neither peeks out nor spends its time out meanwhile, unless the
/// lesson waits for the tap on the critter itself.
bool OutOfReach(const Critter& critter) {
    const Handle<UIManager> ui = M::UI();
    if (ui->bubbleCanvas && ui->bubbleCanvas->Asking()) return true;
    Action action;
    Handle<engine::Object> awaited;
    M::IN()->GetTutorialBlocker(action, awaited);
    if (awaited) return awaited != critter.GetObject();
    return M::IN()->TutorialBlockActive() || (ui->buttonBlocker && ui->buttonBlocker->blockerShown);
}

}  // namespace

void MinigameTimeManagement::InitCritters() {
    _critters = engine::FindAllOfType<Critter>();
    for (const Handle<Critter>& critter : _critters) critter->Init();
    _currentCritter = nullptr;
    enabledCritters.clear();
    _critterTimer = 0;
    if (const auto& sheet = M::MM()->CritterSheet(); sheet && HasCritter()) CritterSetup(sheet->Enabled());
}

void MinigameTimeManagement::CritterSetup(const std::set<std::string>& names, bool instantShow, bool dontHide) {
    _instantShow = instantShow;
    _dontHide = dontHide;
    enabledCritters.clear();
    for (const Handle<Critter>& critter : _critters) {
        if (critter && names.contains(critter->Name())) enabledCritters.push_back(critter);
    }
    PickCritter();
}

void MinigameTimeManagement::CritterSetup(const std::vector<std::string>& names, bool instantShow, bool dontHide) {
    CritterSetup(std::set<std::string>(names.begin(), names.end()), instantShow, dontHide);
}

void MinigameTimeManagement::CritterSetup(const std::string& blankSeparatedNames, bool instantShow, bool dontHide) {
    CritterSetup(engine::SplitNonEmpty(blankSeparatedNames, " "), instantShow, dontHide);
}

void MinigameTimeManagement::SetCritterShowBlocker() {
    if (enabledCritters.empty()) return;
    PickCritter();
    if (_currentCritter) _currentCritter->showBlocked = true;
}

void MinigameTimeManagement::PickCritter() {
    if (enabledCritters.empty()) return;
    _currentCritter = enabledCritters[engine::Random::Range(0, engine::Count(enabledCritters))];
}

void MinigameTimeManagement::UpdateCritter() {
    if (_critterFound || !_currentCritter || OutOfReach(*_currentCritter)) return;
    _critterTimer += engine::Time::Delta();
    if (_currentCritter->visible) {
        if (_dontHide || _critterTimer < M::BM()->CritterShowTime() || PointedOutSoon(*_currentCritter)) return;
        _critterTimer = 0;
        _currentCritter->Show(false, true, false);
        PickCritter();
    } else if (_instantShow || _critterTimer >= M::BM()->CritterHideTime()) {
        _critterTimer = 0;
        _currentCritter->Show(true, true, std::exchange(_instantShow, false));
    }
}

void MinigameTimeManagement::HideCritters(bool animate) {
    for (const Handle<Critter>& critter : _critters) {
        if (!critter) continue;
        if (!critter->visible) {
            // One whose peeking out has only been asked for stays in.
            critter->Show(false, false, false);
        } else if (!critter->Hiding()) {
            critter->Show(false, animate, false);
        }
    }
}

void MinigameTimeManagement::OnCritterClicked(Critter* tapped) {
    if (_critterFound || (C::IF_ENABLE_FREE_TO_PLAY && !HasCritter())) return;
    _critterFound = true;
    // A tap while the snail goes back in catches it there, though the next place to peek from is already chosen.
    if (tapped) _currentCritter = tapped;
    if (_currentCritter) {
        if (!_currentCritter->Hiding()) _currentCritter->Show(false, true, false);
    } else {
        DebugManager::LogError(
            "Levels sheet (MainSheet) have declared critter for this level, but critter is null. Is critter for this "
            "level enabled in Critter sheet (location gameplay sheet)? Does such object exist?");
    }
    if (!M::DM()->ForceCompleted()) {
        EarnBonus(BonusType::Critter, "Snail Found", static_cast<int>(M::BM()->CritterBonus()), 1,
                  _currentCritter ? _currentCritter->GetObject() : nullptr);
    }
    if (!C::RUN_METHOD_FROM_DEBUG) FlyCritterMark();
}

void MinigameTimeManagement::FlyCritterMark() {
    const Handle<IngameMenu> menu = M::UI()->gamePlayMenu;
    const Handle<ObjectiveSet> mark = menu->CritterSet;
    mark->Init(menu->currentHUD->GetCritterPosition(), kMarkSpeed,
               {this, [levelID = M::LM()->LevelID()] { M::EM()->OnCritterFound(levelID); }});
    mark->SkinableImage->imageSkinType = MarkSkin(currentDifficulty);
    mark->SkinableImage->UIGameSkin();
    mark->Show();
    M::UI()->StartRoutine(FlyOnceShown(mark));
}
