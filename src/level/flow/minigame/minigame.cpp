// A minigame from its launch to its finish.

#include "level/flow/minigame/minigame.h"

#include "engine/animation/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame_element.h"
#include "level/flow/minigame/minigame_popup.h"
#include "level/flow/timeline/timeline_event.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/world/mechanics/item_maker.h"
#include "ui/audio/audio_manager.h"
#include "ui/input/input_manager.h"
#include "ui/ui_manager.h"

namespace {

void ShowSkipButton(bool show) { M::UI()->gamePlayMenu->skipButton->SetActive(show); }

}  // namespace

void Minigame::Describe(engine::Fields& fields) {
    InputView::Describe(fields);
    fields("onRestart", onRestart);
    fields("onSuccess", onSuccess);
    fields("onSkip", onSkip);
    fields("onClickEvent", onClickEvent);
    fields("star1Treshold", star1Treshold);
    fields("star2Treshold", star2Treshold);
    fields("star3Treshold", star3Treshold);
    fields("finishDelay", finishDelay);
    fields("closeOnClick", closeOnClick);
    fields("visibleBeforeStart", visibleBeforeStart);
    fields("minigameWithoutPopup", minigameWithoutPopup);
    fields("allowBoosters", allowBoosters);
    fields("localTimeScale", _localTimeScale);
    fields.Method("OnMinigameRestart", this, &Minigame::OnMinigameRestart);
    fields.Method("OnCloseMiniGameByX", this, &Minigame::OnCloseMiniGameByX);
    fields.Method("OnMinigameFinish", this, &Minigame::OnMinigameFinish);
    // PlayMinigameSound is overloaded, so the typed pointer selects the variant that takes a
    // marker. The bare name would be ambiguous.
    void (Minigame::*const playMarker)(MinigameSoundMarker) = &Minigame::PlayMinigameSound;
    fields.Method("PlayMinigameSound", this, playMarker);
}

// Clears the result of an earlier run and prepares elements and popup before nesting, because
// nesting calls OnStart at once. When this returns, the minigame may already have finished. The
// timeline event may be null.
void Minigame::Init(TimelineEvent* te, const std::vector<std::string>& /*actors*/, const std::string& /*animaName*/,
                    const std::string& txt, bool closable, Action OnMinigameFinishFail, Action OnMinigameFinishSuccess,
                    RewardMinigameType rewardMinigameType) {
    timelineEvent = te;
    gameplayMinigameType = rewardMinigameType;
    text = txt;
    _isClosable = closable;
    _OnFinishFailAction = std::move(OnMinigameFinishFail);
    _OnFinishSuccessAction = std::move(OnMinigameFinishSuccess);
    _interrupted = false;
    minigameSuccess = false;

    InputView::Init();
    minigameElements = GetComponentsInChildren<MinigameElement>();
    for (const Handle<MinigameElement>& element : minigameElements) element->Init();
    if (!minigameWithoutPopup) PreparePopup();

    M::IN()->SetView(this);
    M::LM()->NestGameplay(this);
}

// Only stores its arguments and starts nothing. The finish action kept here is replaced if this
// gameplay is later nested into another.
void Minigame::Init(Action onFinish, std::shared_ptr<TimelineSheet> gameplaySheet) {
    _onFinish = std::move(onFinish);
    _gameplaySheet = std::move(gameplaySheet);
}

void Minigame::SetRestockItemMaker(ItemMaker* itemMaker) { restockItemMaker = itemMaker; }

void Minigame::SetRestockItemsAfterStars(Asset<engine::Sprite> itemSprites, Asset<engine::Sprite> itemBackgrounds,
                                         Asset<engine::Sprite> itemFrames, engine::Animator* itemAnimators) {
    restockItemSprites = std::move(itemSprites);
    restockItemBackgrounds = std::move(itemBackgrounds);
    restockItemFrames = std::move(itemFrames);
    restockItemAnimators = itemAnimators;
}

void Minigame::SetMinigameTimeTresholds(int st1Treshold, int st2Treshold, int st3Treshold) {
    star1Treshold = st1Treshold;
    star2Treshold = st2Treshold;
    star3Treshold = st3Treshold;
}

// Redirects the nested gameplay's finish action to this one, so that its end makes this gameplay
// current again. This has to happen before OnStart, which can finish the minigame immediately.
void Minigame::NestGameplay(Minigame* nested) {
    nestedGameplay = nested;
    nested->_onFinish = {this, &Minigame::HandleNestedGameplayFinish};
    nested->OnStart();
    // A minigame that finished inside OnStart has already handed control back, and making it
    // current now would leave a finished gameplay running.
    if (!nested->finished) M::LM()->SetCurrentGameplay(nested);
}

// The hook runs while the nested gameplay is still the current one.
void Minigame::HandleNestedGameplayFinish() {
    OnFinishNestedGameplay();
    M::LM()->SetCurrentGameplay(this);
}

// Opens a new run: the finished flag is cleared first, as OnMinigameFinish does nothing while it
// is set. All three stars are held at the start and can only be lost from there.
void Minigame::OnStart() {
    finished = false;
    _active = true;
    starsReached = engine::Count(starProgress);
    SetActive(true);
    if (!minigameWithoutPopup && _minigamePopup) _minigamePopup->Open({this, [this] { OnButtonUp(nullptr); }});

    ShowSkipButton(false);
    M::UI()->gamePlayMenu->OnMinigameStart(this);
    M::EM()->OnMinigameStart(this);
    DebugManager::Log(fmt::format("Minigame {} started: {}", TypeName(), text));

    // The missing popup is handled last, so listeners have heard of the start before they hear of
    // the finish.
    if (!minigameWithoutPopup && !_minigamePopup) {
        DebugManager::PromptError("Could not find chosen popup for minigame: " + Name());
        OnMinigameFinish(false);
    }
}

void Minigame::OnUpdate(float /*deltaTime*/) {
    // The slider drains only in timed minigames outside the story, and stands still while
    // sliderStop is set.
    if (!IsOfType(RewardMinigameType::storyBasedMinigame) && basedOnTimeMinigame && !sliderStop) DecreaseSlider();
    if (closeOnClick && M::IN()->TapReleased()) OnCloseMiniGameByX();
}

void Minigame::OnMinigameRestart() {
    onRestart.Raise();
    starsReached = engine::Count(starProgress);
    if (minigameSlider) minigameSlider->SetValue(1);
    minigameSuccess = false;
    ShowAllStars();
}

// Finishes without the interrupted flag, so the reward is settled from the stars still held. The
// skip button is shown again here because the finish does so only when there is a timeline event.
void Minigame::OnMinigameSkip() {
    onSkip.Raise();
    OnMinigameFinish(false);
    ShowSkipButton(true);
}

// The slider stops before the wait, so no star is lost during the finish delay. If something else
// finishes the minigame meanwhile, the call after the wait has no effect.
Routine Minigame::OnMinigameFinishWithDelay() {
    StopSlider();
    onSuccess.Raise();
    co_await engine::Seconds(finishDelay);
    OnMinigameFinish(false);
}

Routine Minigame::AutoPlayToFinish() {
    co_await engine::NextFrame();
    OnMinigameFinish(false);
}

// Ends the run in a fixed order: the reward is settled first, since the restock and the choice of
// action below depend on it.
void Minigame::OnMinigameFinish(bool interrupted) {
    // Setting the flag at once also stops calls that come back here from the handlers below.
    if (std::exchange(finished, true)) return;
    // The flag is only ever raised here, so an earlier SetAsInterrupted survives a normal finish.
    if (interrupted) _interrupted = true;
    SetActive(false);
    if (timelineEvent) {
        timelineEvent->Finish();
        ShowSkipButton(true);
    }
    for (const Handle<MinigameElement>& element : minigameElements) {
        if (element) element->OnClose();
    }
    // Without a popup no reward is settled, and minigameSuccess keeps the value it had.
    if (!minigameWithoutPopup) {
        SettleReward(interrupted);
        ReleasePopup();
    }
    // Two stars left pass 2 to the item maker, while an interrupted minigame passes 0.
    if (IsOfType(RewardMinigameType::restockBasedMinigame) && restockItemMaker) {
        restockItemMaker->SetMinigameValueToIncrementStocker(interrupted ? 0 : starsReached);
    }

    // For a nested minigame, this makes the outer gameplay current before the success or fail
    // action runs. The fail action also serves a success for which no success action was given.
    Finish(M::LM()->LevelID(), interrupted);
    (minigameSuccess && _OnFinishSuccessAction ? _OnFinishSuccessAction : _OnFinishFailAction)();
    M::EM()->OnMinigameFinish(this);
    M::UI()->gamePlayMenu->OnMinigameFinish();
    ReturnToPreviousView();
}

void Minigame::SettleReward(bool interrupted) {
    if (IsOfType(RewardMinigameType::storyBasedMinigame)) return;
    sliderStop = true;
    // A restock has no score: its reward is the stars, which go to the item maker.
    const bool isRestock = IsOfType(RewardMinigameType::restockBasedMinigame);
    // The score per star loses its fraction before the multiplication: two stars at 15.7 give 30,
    // not 31.
    if (!isRestock) _score = starsReached * static_cast<int>(scorePerStar);
    // A restock succeeds even with no stars left, whereas other types need a score above 0.
    if (!interrupted && (isRestock || _score > 0)) minigameSuccess = true;
}

// The base version ignores both arguments. An override that does not call it must run the finish
// action itself, or the outer gameplay never resumes.
void Minigame::Finish(const std::string& /*levelName*/, bool /*interrupted*/) {
    _active = false;
    _onFinish();
}

void Minigame::PlayMinigameSound(MinigameSoundMarker marker) { M::AM()->PlaySound(marker, GetObject()); }

// Plays the source's clip through the audio manager and not through the source. A null source or
// one without a clip stays silent.
void Minigame::PlayMinigameSound(engine::AudioSource* audioSource) {
    if (audioSource && audioSource->clip) M::AM()->PlaySound(audioSource->clip);
}
