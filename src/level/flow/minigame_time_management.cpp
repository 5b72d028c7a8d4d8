// The main gameplay from its set-up to its finish, and what decides whether it was a success.

#include "level/flow/minigame_time_management.h"

#include <limits>

#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame_popup.h"
#include "level/flow/minigame/minigame_reward_popups.h"
#include "level/flow/objectives/side_objective.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/hud/objectives_ui.h"
#include "level/world/actors/actor.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/item_maker.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/operatives/operative.h"
#include "level/world/props/critter.h"
#include "level/world/props/stageable.h"
#include "level/world/spots/order_target.h"
#include "profile/player_profile.h"
#include "ui/input/input_manager.h"
#include "ui/input/selection/selectable_slot.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/message_popups.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kNewItemMarkerHeight = 0.65f;
constexpr float kNewItemTagLead = 0.01f;
constexpr float kNewItemTagGap = 0.04f;
/// How far a tag slides at a time along the top of what it marks, in tag widths.
constexpr float kNewItemTagSlide = 0.05f;
constexpr float kObjectiveLingerTime = 1;

const LevelSheetData& LevelRow() { return M::LM()->levelData; }
int Difficulty() { return M::PP()->GetCurrentDifficulty(); }

/// What a new thing's tag stands on: its own picture in the room, or else the station that makes it. A thing that
/// nothing in the room shows, a service, has none: only the guests' bubbles show it.
Handle<engine::Object> TagHolder(const Item& item) {
    if (item.GetComponentInChildren<engine::SpriteRenderer>()) return item.GetObject();
    for (const Handle<ItemMaker>& maker : engine::FindAllOfType<ItemMaker>()) {
        const auto makesIt = [&](const MakerRecipe& recipe) { return recipe.output.Get() == &item; };
        if (std::ranges::any_of(maker->recipes, makesIt)) return maker->GetObject();
    }
    return nullptr;
}

/// What a thing in the room shows now: the shown pixels of its pictures, without the clear margins that a picture
/// shares with the others of its set, as each picture of a tart stand has the frame of a full stand.
std::optional<engine::Rect> DrawnBox(const engine::Object& holder) {
    std::optional<engine::Rect> drawn;
    for (const Handle<engine::SpriteRenderer>& picture : holder.GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (!picture->IsActiveAndEnabled() || !picture->sprite) continue;
        const engine::Rect shown = picture->OpaqueBounds();
        if (shown.Width() <= 0 || shown.Height() <= 0) continue;
        drawn = drawn ? engine::Rect{glm::min(drawn->min, shown.min), glm::max(drawn->max, shown.max)} : shown;
    }
    return drawn;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const engine::Rect both = a.Intersection(b);
    return both.Width() > 0 && both.Height() > 0;
}

/// The counts that the room's other stands show, as the digit at the foot of the scarf rail just above the wool
/// basket that fills it: a tag must leave them in sight.
std::vector<engine::Rect> OtherCounts(const engine::Object& holder) {
    std::vector<engine::Rect> counts;
    for (const Handle<StockerCounter>& counter : engine::FindAllOfType<StockerCounter>()) {
        const auto ofTheHolder = [&] {
            for (const engine::Object* up = counter->GetObject(); up; up = up->Parent()) {
                if (up == &holder) return true;
            }
            return false;
        };
        if (ofTheHolder()) continue;
        for (const auto& digit : counter->GetComponentsInChildren<engine::SpriteRenderer>()) {
            if (digit->IsActiveAndEnabled() && digit->sprite) counts.push_back(digit->Bounds());
        }
    }
    return counts;
}

/// A threshold that is no whole number, an empty cell too, is reported, and its star then cannot be earned: a broken
/// cell must never hand out stars for nothing.
int ReadThreshold(const std::string& cell, const std::string& column) {
    if (const std::optional<int> threshold = engine::ParseInt(cell)) return *threshold;
    DebugManager::PromptError(
        fmt::format("{}{}: Bad star treshold \"{}\" in {}", LevelRow().place, LevelRow().level, cell, column));
    return std::numeric_limits<int>::max();
}

}  // namespace

void MinigameTimeManagement::Describe(engine::Fields& fields) {
    Minigame::Describe(fields);
    fields.Method("OnCameraStop", this, &MinigameTimeManagement::OnCameraStop);
    fields.Method("SwitchVFX", this, &MinigameTimeManagement::SwitchVFX);
}

void MinigameTimeManagement::Init(TimelineEvent*, const std::vector<std::string>&, const std::string&,
                                  const std::string&, bool, Action, Action, RewardMinigameType) {
    Clear();
    _levelObject = M::MM()->levelObject;
    currentDifficulty = Difficulty();
    SetupStarTresholds();
    InitCritters();
    currentSideObjective =
        _levelObject && HasObjectiveOnDifficulty() ? _levelObject->GetComponentInChildren<SideObjective>() : nullptr;
    InputView::Init();
}

void MinigameTimeManagement::SetupStarTresholds() {
    constexpr std::array kDifficultyNames = {"easy", "medium", "hard", "replayable"};
    if (engine::IsIndexOf(kDifficultyNames, currentDifficulty)) {
        const auto cells = LevelRow().star();
        const auto threshold = [&](int star) {
            constexpr std::array kDifficultyLetters = {'E', 'M', 'H'};
            if (currentDifficulty == C::REPLAY_DIFFICULTY) return ReadThreshold(LevelRow().starReplayable, "#SR");
            return ReadThreshold(cells[star][currentDifficulty],
                                 fmt::format("#S{}{}", star + 1, kDifficultyLetters[currentDifficulty]));
        };
        SetMinigameTimeTresholds(threshold(0), threshold(1), threshold(2));
        DebugManager::Log(fmt::format("Set star tresholds for {} difficulty", kDifficultyNames[currentDifficulty]));
    }
    DebugManager::Log(
        fmt::format("Star tresholds: S1: {} | S2: {} | S3: {}", star1Treshold, star2Treshold, star3Treshold));
}

void MinigameTimeManagement::OnStart() {
    _active = true;
    BecomeInputView();
    const Handle<LevelManager> level = M::LM();
    if (currentSideObjective && !level->CutsceneOnJournal()) currentSideObjective->Init();
    if (!C::IF_ENABLE_FREE_TO_PLAY || currentDifficulty == C::EASY_DIFFICULTY) MarkNewItems();
    for (const Handle<Stageable>& stageable : level->stageables) {
        if (stageable) stageable->Init();
    }
    for (const Handle<OrderTarget>& target : level->orderTargets) {
        if (target) target->InitOnGameplay();
    }
    // In this edition the last bonuses must count before the level is judged.
    if (C::IF_ENABLE_FREE_TO_PLAY) {
        M::EM()->AllEventsFinished.Unsubscribe(this, &MinigameTimeManagement::CheckEndBonuses);
        M::EM()->AllEventsFinished.Subscribe(this, &MinigameTimeManagement::CheckEndBonuses);
    }
    M::EM()->OnTimeManagementGameplayActivated();
}

void MinigameTimeManagement::BecomeInputView() {
    if (const auto activator = engine::FindOfType<LevelAccessorsActivatorScript>()) {
        AddSlotsToView(activator->GetComponentsInChildren<SelectableObject>(engine::Inactive::Include));
        AddSlotsToView(M::UI()->gamePlayMenu->SelectableObjects);
    }
    M::IN()->SetView(this);
}

void MinigameTimeManagement::OnCameraStop() {
    const auto activator = engine::FindOfType<LevelAccessorsActivatorScript>();
    if (!activator || M::IN()->CurrentView() != this) return;
    const auto& slots = activator->initialSlotsToActivate;
    const int players = std::min(engine::Count(M::IN()->GetActiveControllers()), engine::Count(slots));
    for (int player = 0; player < players; ++player) M::IN()->SetSelectableObject(player, slots[player]);
}

void MinigameTimeManagement::MarkNewItems() {
    const engine::Object* markerTemplate = M::UI()->newItemPopupPrefab;
    std::vector<NewItemTag> tags;
    for (const Handle<Item>& item : engine::FindAllOfType<Item>()) {
        if (!engine::Contains(M::LM()->newItems, item->Name())) continue;
        // A lesson taught it once while its tag stood: it is new no more, in any later play of the shift.
        if (NewItemPopup::Known(item->Name())) continue;
        const Handle<engine::Object> holder = TagHolder(*item);
        if (markerTemplate && holder) MarkNewItem(*holder, item->Name(), *markerTemplate, tags);
        M::EM()->OnNewItemShown(item);
    }
}

void MinigameTimeManagement::MarkNewItem(engine::Object& holder, const std::string& item,
                                         const engine::Object& markerTemplate, std::vector<NewItemTag>& tags) {
    // The tag stands just in front of what it marks, so that a character passing in front of that passes in front of
    // the tag too.
    const Vec3 position(holder.Position().x, holder.Position().y + kNewItemMarkerHeight,
                        holder.Position().z - kNewItemTagLead);
    // Two new things in one place share a tag.
    const auto sharesTag = [&](const NewItemTag& tag) {
        const Vec2 apart = glm::abs(Vec2(position) - tag.place);
        return apart.x < tag.box.Width() / 4 && apart.y < tag.box.Height();
    };
    if (const auto shared = std::ranges::find_if(tags, sharesTag); shared != tags.end()) {
        if (shared->label) shared->label->items.push_back(item);
        return;
    }

    const auto marker = engine::Instantiate(&markerTemplate, position, holder.Parent());
    const Handle<NewItemPopup> tag = marker->GetComponentInChildren<NewItemPopup>();
    if (tag) tag->items.push_back(item);
    const std::string caption = M::LANG()->Item("ui_new_item");
    if (const auto label = marker->GetComponentInChildren<engine::WorldText>()) label->SetText(caption);
    if (const auto label = marker->GetComponentInChildren<engine::Text>()) label->SetText(caption);
    const auto picture = marker->GetComponentInChildren<engine::SpriteRenderer>();
    if (!picture) return;
    // The tag stands right on top of what it marks: lower, it would hide it, as the face of an urn or the stock of a
    // stand; higher, it would stray from it, as from a stand that holds only one tart.
    const std::optional<engine::Rect> drawn = DrawnBox(holder);
    if (drawn) marker->SetPosition(marker->Position() + Vec3(0, drawn->max.y - picture->OpaqueBounds().min.y, 0));
    // It keeps off the tags already up and the counts of the other stands by sliding along that top, as far as its
    // middle stays over what it marks: the hats' beside the scarf rail's, the wool basket's under the rail's count.
    std::vector<engine::Rect> keptOff = OtherCounts(holder);
    for (const NewItemTag& other : tags) keptOff.push_back(other.box);
    const auto clear = [&] {
        const engine::Rect box = picture->Bounds();
        return std::ranges::none_of(keptOff, [&](const engine::Rect& kept) { return Overlap(box, kept); });
    };
    if (drawn && !clear()) {
        const Vec3 onTop = marker->Position();
        const float middle = picture->Bounds().Center().x;
        const float step = kNewItemTagSlide * picture->Bounds().Width();
        bool slid = false;
        for (float by = step; !slid && by < drawn->Width(); by += step) {
            for (const float dx : {-by, by}) {
                if (middle + dx <= drawn->min.x || middle + dx >= drawn->max.x) continue;
                marker->SetPosition(onTop + Vec3(dx, 0, 0));
                if ((slid = clear())) break;
            }
        }
        if (!slid) marker->SetPosition(onTop);
    }
    // Where no place along the top is clear, a later tag stands above the tags that it would cover.
    for (bool lifted = true; lifted;) {
        lifted = false;
        for (const NewItemTag& other : tags) {
            const engine::Rect overlap = picture->Bounds().Intersection(other.box);
            if (overlap.Width() <= 0 || overlap.Height() <= 0) continue;
            marker->SetPosition(marker->Position() + Vec3(0, overlap.Height() + kNewItemTagGap, 0));
            lifted = true;
        }
    }
    tags.push_back({Vec2(position), picture->Bounds(), tag});
}

void MinigameTimeManagement::OnUpdate(float /*deltaTime*/) {
    if (_active && HasCritter()) UpdateCritter();
    for (const Handle<Actor>& actor : M::LM()->GetActors()) actor->OnUpdate();
}

void MinigameTimeManagement::Pause() {
    Minigame::Pause();
    for (const Handle<Actor>& actor : M::LM()->GetActors()) actor->OnPause();
}

void MinigameTimeManagement::Resume() {
    Minigame::Resume();
    for (const Handle<Actor>& actor : M::LM()->GetActors()) actor->OnResume();
}

void MinigameTimeManagement::HandleNestedGameplayFinish() {
    Minigame::HandleNestedGameplayFinish();
    if (nestedGameplay) {
        DebugManager::Log("HandleNestedGameplayFinish: " + nestedGameplay->Name());
        RewardNestedGameplay(*nestedGameplay);
    }
    M::LM()->Resume();
}

void MinigameTimeManagement::RewardNestedGameplay(Minigame& nested) {
    const Handle<MinigamePopup> popup = nested.minigamePopup();
    const bool endedInTime = popup && popup->progressSlider && popup->progressSlider->Value() > 0;
    if (!endedInTime || nested.Interrupted()) return;

    if (nested.gameplayMinigameType == RewardMinigameType::premiumCurrencyBasedMinigame) {
        M::PP()->AddPremiumCurrency(nested.GetScore(), "MinigameReward",
                                    fmt::format("Stars_Reached_{}", nested.starsReached));
        M::UI()->minigameGameplayRewardPopup->Open(nested.GetScore(), nested.starsReached);
    } else if (nested.gameplayMinigameType == RewardMinigameType::coinBasedMinigame) {
        AddScore(nested.GetScore(), nested.GetObject(), true, false);
    }
}

void MinigameTimeManagement::OnMinigameFinish(bool interrupted) {
    if (_currentCritter) _currentCritter->Show(false, !interrupted, false);
    Minigame::OnMinigameFinish(false);
}

void MinigameTimeManagement::Finish(const std::string& levelName, bool interrupted) {
    Minigame::Finish(levelName, interrupted);
    if (interrupted) {
        SetAsInterrupted();
        M::UI()->gamePlayMenu->objectives->Hide();
    } else {
        if (currentSideObjective && !currentSideObjective->IsComplete()) {
            currentSideObjective->Complete(currentSideObjective->succeedAtTimelineEnd);
        }
        if (!C::IF_ENABLE_FREE_TO_PLAY) CheckEndBonuses();
        StartRoutine(HideObjectiveSoon());
    }

    HaltOperatives();
    // The shift is over: a critter still out could no longer be caught, and would sit through the story and the
    // results that follow.
    HideCritters(!interrupted);
    for (const Handle<OrderTarget>& target : M::LM()->orderTargetsOnScene) {
        if (target && target->NeedsCleaning() && !target->ignoreByAllCleanBonus) target->SetDirty(false);
    }
    M::UI()->HideAllHints();
}

Routine MinigameTimeManagement::HideObjectiveSoon() {
    co_await engine::Seconds(kObjectiveLingerTime);
    M::UI()->gamePlayMenu->objectives->HideObjective();
}

void MinigameTimeManagement::HaltOperatives() {
    for (const Handle<Operative>& operative : M::LM()->operatives) {
        if (operative) operative->Halt();
    }
}

void MinigameTimeManagement::Clear() {
    StopAllRoutines();
    _critterFound = false;
    if (_currentCritter) _currentCritter->Show(false, true, false);
    SetScore(0);
    starsReached = 0;
    _seriesCounter = 0;
    _anythingWasCleaned = false;
    _useVFX = true;
    _interrupted = false;
    _active = false;
    SetIsPaused(false);  // the level may have been left in the middle of a station's minigame
    if (currentSideObjective) currentSideObjective->Clear();
    M::UI()->HideAllHints();
}

float MinigameTimeManagement::GetGameplayEndDelay() const { return _useVFX ? M::CFG()->mainConfig->OutroDelay() : 0; }

bool MinigameTimeManagement::IsSuccess() const {
    if (!C::IF_ENABLE_FREE_TO_PLAY) return true;
    if (HasCritter() && !_critterFound) return false;
    return !HasObjectiveOnDifficulty() || IsObjectiveSuccess();
}

bool MinigameTimeManagement::IsCritterSuccess() const {
    return _critterFound && (!C::IF_ENABLE_FREE_TO_PLAY || HasCritter());
}

bool MinigameTimeManagement::IsObjectiveSuccess() const {
    if (!C::IF_ENABLE_FREE_TO_PLAY) return currentSideObjective && currentSideObjective->Success();
    if (!HasObjectiveOnDifficulty()) return false;
    if (!currentSideObjective || currentSideObjective->Success()) return true;
    const Handle<Timeline> timeline = M::LM()->currentTimeline;
    return timeline && timeline->AllEventsFinished() && currentSideObjective->succeedAtTimelineEnd;
}

bool MinigameTimeManagement::HasCritter() const { return LevelRow().HasCritter(Difficulty()); }

bool MinigameTimeManagement::HasObjectiveOnDifficulty() const {
    return LevelRow().HasObjectiveOnDifficulty(Difficulty());
}

bool MinigameTimeManagement::HasStoryOnDifficulty() const { return LevelRow().HasStoryOnDifficulty(Difficulty()); }

bool MinigameTimeManagement::HasUnlockerOnDifficulty() const {
    return LevelRow().HasUnlockerOnDifficulty(Difficulty());
}

int MinigameTimeManagement::GetObjectiveUnlockDifficultyLevel() const {
    return LevelRow().GetObjectiveUnlockDifficultyLevel();
}

int MinigameTimeManagement::GetStoryUnlockDifficulty() const { return LevelRow().GetStoryUnlockDifficultyLevel(); }
