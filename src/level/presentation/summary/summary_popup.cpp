/*
 * Fills in and opens the results of the level that has just ended, and leads from there to the
 * next timeline, a replay or the map. Init has to run first, for it records the places to which
 * each opening returns the stars and the score. Opening by location and level stores the level's
 * name and its profile record, which the later steps read, and then sets up stars, buttons, score
 * and the parts of the edition in turn. The free-to-play switch and multiplayer decide most of
 * what shows. In the free edition a pass in each frame then corrects what the animation clips have
 * switched.
 */
#include "level/presentation/summary/summary_popup.h"

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/summary/summary_star.h"
#include "profile/player_profile.h"
#include "ui/effects/flying_object.h"
#include "ui/input/input_manager.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/localisation/lang_manager.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"

namespace {

/// The first frames after a level are slow; the popup stays unseen until they are over.
constexpr float kLagSeconds = 0.2f;
// An index into the star sprites of OpenArt: 0 is silver, 1 gold and 2 rainbow. The free edition
// passes it whatever difficulty was played.
constexpr int kGoldDifficulty = 1;

/// For the parts that a layout may leave out.
template <class Part>
void SetShown(const Handle<Part>& part, bool shown) {
    if (part) part->SetActive(shown);
}

// Each entry goes through the check for null above, so a list may hold empty handles.
void SetShown(const std::vector<Handle<engine::Object>>& parts, bool shown) {
    for (const Handle<engine::Object>& part : parts) SetShown(part, shown);
}

// Passes null on instead of failing, so a star without a threshold text can go straight to
// SetShown, which skips it. Callers that use the result directly need a part that exists.
Handle<engine::Object> HolderOf(const engine::Component* part) { return part ? part->GetObject()->Parent() : nullptr; }

}  // namespace

void SummaryPopup::Describe(engine::Fields& fields) {
    SummaryPopupBase::Describe(fields);
    fields("star1", star1);
    fields("star2", star2);
    fields("star3", star3);
    fields("critter", critter);
    fields("diamond", diamond);
    fields("scoreCount", scoreCount);
    fields("buttonSuccReplay", buttonSuccReplay);
    fields("diamondCounter", diamondCounter);
    fields("diamondContainer", diamondContainer, engine::optional);
    fields("coinsLabel", coinsLabel);
    fields("virtualCurrencyCounter", _virtualCurrencyCounter);
    fields("gatheredDiamondsCounter", gatheredDiamondsCounter, engine::optional);
    fields("gatheredDiamondsCounterML", gatheredDiamondsCounterML, engine::optional);
    fields("premiumAnimatorController", premiumAnimatorController);
    fields("F2PAnimatorController", F2PAnimatorController);
    fields("bonusesPremium", bonusesPremium, engine::optional);
    fields("bonusesF2P", bonusesF2P, engine::optional);
    fields("crownF2P", crownF2P, engine::optional);
    fields("critterF2P", critterF2P, engine::optional);
    fields("premiumCurrencyF2P", premiumCurrencyF2P);
    fields("premiumCurrencyF2PML", premiumCurrencyF2PML);
    fields("objectsToDeactivateOnF2P_ML", objectsToDeactivateOnF2P_ML);
    fields("ObjectToActivateOnF2P_ML", ObjectToActivateOnF2P_ML);
    fields("premiumCurrencyFlyTarget", premiumCurrencyFlyTarget);
    fields("flyingRewardPrefab", flyingRewardPrefab);
    fields("timeBetweenSendingRewards", timeBetweenSendingRewards);
    fields("timeDelayForPremiumCoinIncrement", timeDelayForPremiumCoinIncrement);
    fields("multiplayerPlaceForScore", multiplayerPlaceForScore, engine::optional);
    fields("lockMeaning", lockMeaning, engine::optional);
    fields("gemsMeaning", gemsMeaning, engine::optional);
    fields("freeGemsMeaning", freeGemsMeaning, engine::optional);
    fields("coinAnimator", _coinAnimator);
    fields("coinAnimationsTriggersNamesInOrder", coinAnimationsTriggersNamesInOrder);
    fields("coinsConversionOvertime", _coinsConversionOvertime);
    DescribeAnimationEvents(fields);
}

// Has to run while the holders still stand where the layout put them: after a multiplayer opening
// it would record the shared places as the singleplayer ones.
void SummaryPopup::Init() {
    SummaryPopupBase::Init();
    // InitStars reads the places by index, so a second Init that only appended would leave the old
    // ones in use.
    _singleplayerPlaces.clear();
    for (engine::Object* holder : MovableHolders()) {
        _singleplayerPlaces.push_back(engine::RectTransform::Of(holder)->AnchoredPosition());
    }
    // This is the star's own object, not the holder of its icon that is saved above. The two are
    // moved separately, so each needs its own record.
    _star1Position = engine::RectTransform::Of(star1->GetObject())->AnchoredPosition();
    _star1Scale = star1->GetObject()->LocalScale();

    if (Animator)
        Animator->SetController(C::IF_ENABLE_FREE_TO_PLAY ? F2PAnimatorController : premiumAnimatorController);
    // Clears this popup's earlier subscriptions before a new one is made, as the button's task
    // depends on the edition.
    buttonSuccReplay->onClick.UnsubscribeAll(this);
    if (!C::IF_ENABLE_FREE_TO_PLAY) {
        OnTap(*buttonSuccReplay, [this] { Leave(OnReplayButtonClicked()); });
    } else if (buttonSuccReplay->GetObject()->IsActiveSelf()) {
        OnTap(*buttonSuccReplay, [this] { UserOptToWatchAd(); });
    }
}

// Changes only whether the replay button answers; whether it is there at all is settled by
// InitButtons.
void SummaryPopup::ShowButtonsReady(bool ready) {
    SummaryPopupBase::ShowButtonsReady(ready);
    buttonSuccReplay->SetInteractable(ready);
}

// Valid only after a successful Open, which turns away levels without a row before it stores the
// name. The result of Find is not checked again here.
const LevelSheetData& SummaryPopup::Row() const { return *M::MM()->LevelSheet()->Find(_levelName); }

bool SummaryPopup::IsMysteryLocation() const {
    return LevelManager::GetLevelType(_levelName) == LevelType::MysteryLocation;
}

// A negative mark means not held, and zero already counts as held: with stars of 1, 0 and -1 the
// first two are held and the third is not. Without a record, or for a star beyond the record's
// list, the answer is no.
bool SummaryPopup::IsHeld(int reward) const {
    if (!_levelData) return false;
    if (reward == kCritter) return _levelData->critter >= 0;
    if (reward == kObjective) return _levelData->diamond >= 0;
    return engine::IsIndexOf(_levelData->stars, reward) && _levelData->stars[reward] >= 0;
}

// The array has to keep the order of the Reward enum. Loops up to kStarCount rely on the three
// stars coming first, and an index outside the five throws.
Handle<SummaryStar> SummaryPopup::Slot(int reward) const {
    return std::array{star1, star2, star3, critter, diamond}.at(reward);
}

// Init and InitStars both go by position here: 0 to 2 are the stars and 3 is the score. A change
// of order would send the score to the stars' place in multiplayer.
std::vector<Handle<engine::Object>> SummaryPopup::MovableHolders() const {
    return {HolderOf(star1->GetIcon()), HolderOf(star2->GetIcon()), HolderOf(star3->GetIcon()), HolderOf(scoreCount)};
}

void SummaryPopup::Open(const std::string& location, const std::string& level) {
    const std::string levelId = location + "_" + level;
    // An unknown level leaves the popup as it was, with the name and record of the last summary
    // untouched.
    if (!M::MM()->LevelSheet()->Find(levelId)) {
        DebugManager::Log("Ended invalid level");
        return;
    }
    const Handle<LevelManager> levels = M::LM();
    const int starCount = levels->MainGameplay()->starsReached;
    levels->MainGameplay()->seenSummary = true;
    _levelName = levelId;
    _levelData = M::PP()->GetLevelData(levelId);
    _rewardedCoinsCounter = 0;
    // The HUD behind stops counting, so that both tell the same score.
    M::UI()->CatchUpScore();
    // The story that led here is over: its skip button would stand over the results.
    if (const auto menu = M::UI()->gamePlayMenu) menu->HideSkipButton();

    // What the last summary still waits for must not happen in this one.
    StopAllRoutines();
    // The base's Open, which takes no arguments. The routines of this summary start from here on,
    // after StopAllRoutines, which would otherwise end them too.
    Open();
    // If the last summary was cut off during this wait, its canvas stayed disabled; the new wait
    // enables it again.
    StartRoutine(LagWorkaround());
    if (!C::IF_ENABLE_FREE_TO_PLAY) InitDiamondsAnimations();
    InitStars();
    InitButtons(starCount, IsMysteryLocation());
    InitScore();
    ShowEditionParts();
    ShowResultParts(starCount);
    M::IN()->SetView(this);

    if (C::IF_ENABLE_FREE_TO_PLAY) SetAmountOfStarsOnSummary(Row().GetAmountOfStars());
    SetCharactersAnimation(Row().GetAmountOfStars());
    if (levels->currentTimeline) levels->currentTimeline->type = TimelineType::Summary;
}

// Switches off only the canvas, not the object, so the popup is set up as usual while unseen. If
// it closes during the wait, the canvas stays off until the next opening.
Routine SummaryPopup::LagWorkaround() {
    _canvas->SetEnabled(false);
    co_await engine::RealSeconds(kLagSeconds);
    if (isOpen) _canvas->SetEnabled(true);
}

void SummaryPopup::ShowEditionParts() {
    const bool free = C::IF_ENABLE_FREE_TO_PLAY;
    SetShown(ObjectToActivateOnF2P_ML, free && IsMysteryLocation());
    if (free) {
        // Clips may switch these on again, so for a mystery location LateUpdate repeats the hiding
        // in each frame.
        SetShown(objectsToDeactivateOnF2P_ML, !IsMysteryLocation());
        UpdateCoinsLabel();
    } else {
        critter->SetActive(Row().LevelHasCritter());
        diamond->SetActive(Row().LevelHasObjective());
    }
    _virtualCurrencyCounter->SetActive(free && !IsMysteryLocation());
    SetShown(bonusesPremium, !free);
    SetShown(bonusesF2P, free);
    ShowProperF2pBonuses(M::LM()->ReplayingLevelF2P(), _levelName);
    for (int star = 0; star < kStarCount; ++star) Slot(star)->DiamonMarker()->SetActive(!free);
}

// The loop switches the parent of each gem marker and leaves the marker's own state to
// ShowEditionParts. A marker is seen only when both are on.
void SummaryPopup::ShowResultParts(int starCount) {
    SetShown(winFrames, starCount > 0);
    SetShown(diamondCounter, !IsMultiplayer());
    SetShown(diamondContainer, !IsMultiplayer());
    for (int reward = 0; reward < kRewardCount; ++reward) {
        Slot(reward)->DiamonMarker()->Parent()->SetActive(!IsMultiplayer());
    }
}

// A replay shows none of the three. On a first play the crown and the critter depend on the
// difficulty just played, not on whether the level has them at some other one.
void SummaryPopup::ShowProperF2pBonuses(bool isReplayingF2pLevel, const std::string& levelId) {
    const LevelSheetData& row = *M::MM()->LevelSheet()->Find(levelId);
    const int difficulty = M::LM()->MainGameplay()->currentDifficulty;
    SetShown(crownF2P, !isReplayingF2pLevel && row.HasObjectiveOnDifficulty(difficulty));
    SetShown(critterF2P, !isReplayingF2pLevel && row.HasCritter(difficulty));
    SetShown(premiumCurrencyF2P, !isReplayingF2pLevel);
}

void SummaryPopup::InitStars() {
    for (int star = 0; star < kStarCount; ++star) {
        // Brings back stars that an earlier level with fewer of them had hidden.
        Slot(star)->SetActive(true);
        Slot(star)->GetIcon()->type = engine::ImageType::Filled;
        Slot(star)->GetIcon()->fillMethod = engine::FillMethod::Vertical;
    }
    // A level of one star leaves the first star in the middle.
    engine::RectTransform::Of(star1->GetObject())->SetAnchoredPosition(_star1Position);
    star1->GetObject()->SetLocalScale(_star1Scale);

    const std::vector<Handle<engine::Object>> holders = MovableHolders();
    for (size_t i = 0; i < holders.size(); ++i) {
        // All three star icons share the one place that star1 names, so in multiplayer they lie on
        // top of each other; the score has a place of its own. Where the layout names no such
        // place, the recorded one is used.
        const Handle<engine::Object> shared = i < kStarCount ? star1->GetTransformForMP() : multiplayerPlaceForScore;
        if (IsMultiplayer() && shared) {
            // A position in the world, since the shared place may have another parent; the
            // recorded places below are relative to the holder's own anchors.
            holders[i]->SetPosition(shared->Position());
        } else {
            engine::RectTransform::Of(holders[i])->SetAnchoredPosition(_singleplayerPlaces.at(i));
        }
    }
}

void SummaryPopup::InitButtons(int starCount, bool isMysteryLocation) {
    // A mystery location can be left this way even without stars. In other levels no stars means
    // no continue button, nor a replay button in the paid edition.
    buttonSuccContinue->SetActive(starCount > 0 || isMysteryLocation);
    if (C::IF_ENABLE_FREE_TO_PLAY) {
        // The comparison is strict: with a limit of 3 the button still shows after two ads and is
        // gone after the third.
        const bool underLimit = M::PP()->GetDoubleCoinsAdsToday() < M::CFG()->mainConfig->DailyDoubleCoinsAdsLimit();
        buttonSuccReplay->SetActive(!isMysteryLocation && underLimit);
        buttonSuccReplay->GetComponentInChildren<engine::Text>()->SetText(M::LANG()->Item("ui_2xCoins"));
    } else {
        buttonSuccReplay->SetActive(starCount > 0);
    }
    // A button of another type keeps its look. The skin type has to be set before UIGameSkin is
    // called.
    if (const auto skinned = buttonSuccReplay.As<Root::SkinableButton>()) {
        skinned->skinType =
            C::IF_ENABLE_FREE_TO_PLAY ? Root::ButtonSkinType::F2PDoubleCoins : Root::ButtonSkinType::cancel;
        skinned->UIGameSkin();
    }
    if (starCount > 0) OverrideStartSlot(buttonSuccContinue->GetComponent<SelectableObject>());
}

void SummaryPopup::InitScore() {
    const bool free = C::IF_ENABLE_FREE_TO_PLAY;
    const Handle<MinigameTimeManagement> gameplay = M::LM()->MainGameplay();
    const int score = gameplay->score();
    OpenArt(free ? kGoldDifficulty : gameplay->currentDifficulty, _levelName);
    OpenAnimation(score, gameplay->IsCritterSuccess(), free || gameplay->IsObjectiveSuccess());
    // Has to follow OpenAnimation, which resets the text to 0. A score of 120 with a third star at
    // 200 reads "120/200" in the free edition and "120" in the paid one.
    scoreCount->SetText(free ? fmt::format("{}/{}", score, gameplay->star3Treshold) : std::to_string(score));
    if (!IsMultiplayer()) InitPremiumCurrency();
}

void SummaryPopup::OpenArt(int difficulty, const std::string& levelId) {
    const Handle<UIManager> ui = M::UI();
    const std::array sprites{ui->starSilverSprite(), ui->starGoldSprite(), ui->starRainbowSprite()};
    // Padlocks exist only in the free edition; in the paid one this is false for every reward.
    const auto isLocked = [this](int reward) { return C::IF_ENABLE_FREE_TO_PLAY && !IsHeld(reward); };
    const LevelSheetData& row = *M::MM()->LevelSheet()->Find(levelId);
    bool padlocked = false;
    for (int star = 0; star < kStarCount; ++star) {
        // A difficulty outside the three sprites leaves the star without a picture instead of
        // reading past the array.
        Slot(star)->GetIcon()->sprite = engine::IsIndexOf(sprites, difficulty) ? sprites[difficulty] : nullptr;
        Slot(star)->GetIcon()->color = Color::White();
        // The first star never gets a padlock, even when it is not held.
        const bool locked = star != kStar1 && isLocked(star);
        SetShown(Slot(star)->GetLockedIcon(), locked);
        // A level of fewer stars hides the others, padlocks and all.
        padlocked = padlocked || (locked && star < row.GetAmountOfStars());
    }
    // The explanation follows only padlocks that can be seen: in a level of two stars a locked
    // third one does not bring it up.
    SetShown(lockMeaning, padlocked && !IsMultiplayer());
    SetShown(gemsMeaning, !C::IF_ENABLE_FREE_TO_PLAY && !IsMultiplayer());
    // The words name only the prizes that the panel shows: a shift with no goal pays its first win the gem of a crown
    // that it shows nowhere, and one without a snail leaves the snail unnamed, for a newcomer may not have met one.
    if (const auto meaning = gemsMeaning ? gemsMeaning->GetComponent<engine::Text>() : nullptr) {
        meaning->SetText(!row.LevelHasObjective() ? "ui_summary_gems_meaning_no_goal"
                         : row.LevelHasCritter()  ? "ui_summary_gems_meaning"
                                                  : "ui_summary_gems_meaning_no_snail");
    }
    SetShown(freeGemsMeaning, C::IF_ENABLE_FREE_TO_PLAY && !IsMultiplayer());
    // The prizes follow the difficulty really played, while the stars above follow the parameter,
    // which the free edition fixes at gold.
    const int played = M::LM()->MainGameplay()->currentDifficulty;
    critter->GetIcon()->sprite = ui->GetDifficultyCritterSprite(played, false);
    diamond->GetIcon()->sprite = ui->GetDifficultyDiamondSprite(played, false);
    // A prize that is not yet held goes without a padlock if this difficulty offers it, for it
    // could be won in this very play.
    SetShown(critter->GetLockedIcon(), isLocked(kCritter) && !row.HasCritter(played));
    SetShown(diamond->GetLockedIcon(), isLocked(kObjective) && !row.HasObjectiveOnDifficulty(played));
    HolderOf(critter->GetIcon())->SetActive(!IsMultiplayer());
    HolderOf(diamond->GetIcon())->SetActive(!IsMultiplayer() && row.LevelHasObjective());
}

// Keeps the two results for LateUpdate, which needs them to tell a prize won now from one held
// before.
void SummaryPopup::OpenAnimation(int score, bool critterFound, bool diamondWon) {
    _critterFound = critterFound;
    _diamondWon = diamondWon;
    if (C::IF_ENABLE_FREE_TO_PLAY) {
        HideThresholds();
    } else {
        for (int star = 0; star < kStarCount; ++star) {
            if (const auto text = Slot(star)->TresholdText()) text->SetText(std::to_string(Threshold(star)));
        }
    }
    scoreCount->SetText("0");
}

// Reads the limits from the gameplay that has just ended, not from the level's row, so that
// gameplay has to be there still. A star outside 0 to 2 throws.
int SummaryPopup::Threshold(int star) {
    const Handle<MinigameTimeManagement> gameplay = M::LM()->MainGameplay();
    return std::array{gameplay->star1Treshold, gameplay->star2Treshold, gameplay->star3Treshold}.at(star);
}

void SummaryPopup::HideThresholds() {
    // Hides the holder, so whatever else it contains goes along with the number.
    for (int star = 0; star < kStarCount; ++star) SetShown(HolderOf(Slot(star)->TresholdText()), false);
}

// Overrules what the clips switch on and off.
void SummaryPopup::LateUpdate() {
    // Before the first Open the name is empty and there is no level to ask about. The paid edition
    // leaves everything to its clips.
    if (!C::IF_ENABLE_FREE_TO_PLAY || _levelName.empty() || !IsVisible()) return;
    if (IsMysteryLocation()) SetShown(objectsToDeactivateOnF2P_ML, false);
    // Mystery locations are dealt with above; the prizes below concern ordinary levels only.
    if (LevelManager::GetLevelType(_levelName) != LevelType::Gameplay) return;
    HideThresholds();
    // A critter held from an earlier play stays in view though this play did not find it. One
    // found just now is left to the clips, which bring it in.
    if (IsHeld(kCritter) && !_critterFound) critter->SetActive(true);
    if (IsHeld(kObjective) && !_diamondWon) diamond->SetActive(true);
    critter->DiamonMarker()->SetActive(false);
    diamond->DiamonMarker()->SetActive(false);
}

Routine SummaryPopup::FadedPlayContentAfterLevel() {
    M::EM()->OnSummaryPopupClosed();
    co_await FadeOutAndClose();
    M::EM()->OnSummaryPopupClosed();
    // Waits until the popup has faded and closed, so the next timeline does not start behind it.
    M::LM()->StartNextTimeline(false);
}

Routine SummaryPopup::OnReplayButtonClicked() {
    co_await FadeOutAndClose();
    // Set before ReplayContent, so that the replay finds the intro as its target.
    M::LM()->targetTimelineType = TimelineType::Intro;
    M::MM()->ReplayContent();
}

// Unlike the other two ways out, this one has no fade: it asks for the map first and closes at
// once. The co_return makes it a Routine, which is what Leave is given for the replay too.
Routine SummaryPopup::GoToMap() {
    M::MM()->PlayContent(ContentType::MapMenu, ContentType::GamePlay, true);
    Close();
    co_return;
}
