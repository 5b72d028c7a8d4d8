#include "level/flow/events/gameplay_events.h"

#include "engine/widgets/image.h"

#include "core/c.h"
#include "core/m.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/world/operatives/operative.h"
#include "profile/player_profile.h"
#include "ui/ui_manager.h"

void TimelineEventCRITTER::Init(std::vector<std::string> critterNames, const std::vector<std::string>& args) {
    _critterName = std::move(critterNames);
    _instantShow = engine::Contains(args, INSTANTSHOW_PARAMETER);
    _dontHide = engine::Contains(args, DONTHIDE_PARAMETER);
    if (!C::IF_ENABLE_FREE_TO_PLAY) M::LM()->MainGameplay()->SetCritterShowBlocker();
}

void TimelineEventCRITTER::Apply() { M::LM()->MainGameplay()->CritterSetup(_critterName, _instantShow, _dontHide); }

void TimelineEventINVENTORY::Init(const std::string& actorName, int size) {
    if (actorName.empty()) return DebugManager::LogTimelineError("INVENTORY Actor cannot be empty");
    _actor = actorName;
    _size = size;
    // The largest inventory takes the room of the critter's mark.
    const Handle<engine::Image> critterMark = M::UI()->gamePlayMenu->currentHUD->critterRawImage;
    if (critterMark) critterMark->GetObject()->Parent()->SetActive(size != LevelManager::INVENTORY_MAX_SIZE);
}

void TimelineEventINVENTORY::Apply() {
    const Handle<engine::Object> actor = M::LM()->FindObject(_actor);
    if (!actor) return DebugManager::LogTimelineError("INVENTORY Actor is not in the scene", _actor);
    const Handle<Operative> operative = actor->GetComponent<Operative>();
    if (!operative) return DebugManager::LogTimelineError("INVENTORY Actor doesn't have inventory", _actor);
    operative->SetInventorySize(_size);
}

void TimelineEventMINIGAME::Init(Minigame* mg, std::vector<std::string> actors, const std::string& animaName,
                                 const std::string& txt, bool closable, bool closesOnClick,
                                 Action onEventFinishAction) {
    minigame = mg;
    _actors = std::move(actors);
    _animName = animaName;
    _text = txt;
    closablePopup = closable;
    closeOnClick = closesOnClick;
    _onMinigameEventFinish = std::move(onEventFinishAction);
}

void TimelineEventMINIGAME::Play() {
    TimelineEvent::Play();
    const bool onJournal = M::LM()->CutsceneOnJournal();
    DebugManager::Log(fmt::format("Story minigame replayed from the journal: {}", onJournal ? "yes" : "no"));
    if (!minigame) return Finish();

    minigame->Init(this, _actors, _animName, _text, closablePopup, {}, {}, RewardMinigameType::storyBasedMinigame);
    minigame->closeOnClick = closeOnClick;
    if (onJournal && PlayerProfile::GetLevelType(M::PP()->GetCurrentSingleplayerLevel()) == C::MYSTERY_LOCATION_TAG) {
        Skip();
    }
}

void TimelineEventMINIGAME::Skip() {
    if (!started) Play();
    if (!finished && minigame) minigame->OnMinigameSkip();
    // The minigame may be gone, or may have been launched again by another row.
    if (!finished) Finish();
}

void TimelineEventMINIGAME::Finish() {
    _onMinigameEventFinish();
    TimelineEvent::Finish();
}
