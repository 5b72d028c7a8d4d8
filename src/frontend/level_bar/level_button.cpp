/*
 * Draws one level's button on the level bar and runs its score and unlock animations. OnCreate
 * finds the button and animator that the rest relies on. Init then takes a Setup, looks up the
 * level's row and saved record, and applies the unlocked look, the locked look or one after the
 * other. If the level has just been played, Init may also start the score animation; while that is
 * due, earned awards hold back their finished look, and OnScoreAnimationEnd opens the next ones.
 */
#include "frontend/level_bar/level_button.h"

#include "engine/animation/animator.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/config/config_manager.h"
#include "data/tables/level_sheet.h"
#include "economy/payment/content_bonus.h"
#include "frontend/level_bar/award_icon.h"
#include "frontend/level_bar/current_level_score_animation_data.h"
#include "frontend/level_bar/navbar_popup.h"
#include "frontend/map/map_manager.h"
#include "frontend/screen_helpers.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "profile/player_profile.h"
#include "ui/audio/audio_manager.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"
#include "ui/widgets/ui_config.h"

namespace {

using Root::ButtonSkinType;
using Root::ImageSkinType;

// Awards are stored as numbers, and 0 already counts as earned; only a negative value means not
// earned.
bool IsEarned(int award) { return award >= 0; }

// An index outside the list counts as not earned, so callers may ask for the star before the first
// one.
bool IsStarEarned(const std::vector<int>& stars, int index) {
    return engine::IsIndexOf(stars, index) && IsEarned(stars[index]);
}

// The stars {0, 2, -1} count as 2.
int CountEarned(const std::vector<int>& stars) { return static_cast<int>(std::ranges::count_if(stars, IsEarned)); }

bool CameFromLevel() { return M::MM()->GetSourceContentType() == ContentType::GamePlay; }

bool WasSummarySeen() { return M::LM()->MainGameplay()->seenSummary; }

void PlaySound(UISoundMarker marker) {
    if (M::AM()->Initialized()) M::AM()->OnPlayUISoundDelegate(marker);
}

// Several backgrounds are optional, hence the null check. The skin type is set first because
// UIGameSkin takes no argument.
void Dress(Root::SkinableImage* image, ImageSkinType skin) {
    if (!image) return;
    image->imageSkinType = skin;
    image->UIGameSkin();
}

void Dress(Root::SkinableButton* button, ButtonSkinType skin) {
    button->skinType = skin;
    button->UIGameSkin();
}

// Without an icon the sound and the background change are skipped as well.
void OpenAward(AwardIcon* icon, Root::SkinableImage* background, ImageSkinType slot) {
    if (!icon) return;
    PlaySound(UISoundMarker::levelButtonUnlock);
    icon->Unlock();
    Dress(background, slot);
}

}  // namespace

void LevelButton::Describe(engine::Fields& fields) {
    fields("levelNumberLabel", levelNumberLabel);
    fields("stars", _stars);
    fields("critter", _critter, engine::optional);
    fields("objective", _objective);
    fields("unlocker", _unlocker);
    fields("starsBackgrounds", _starsBackgrounds);
    fields("critterBackground", _critterBackground, engine::optional);
    fields("objectiveBackground", _objectiveBackground, engine::optional);
    fields("MLIcon", _MLIcon, engine::optional);
    fields.Method("AnimateStar1", this, &LevelButton::AnimateStar1);
    fields.Method("AnimateStar2", this, &LevelButton::AnimateStar2);
    fields.Method("AnimateStar3", this, &LevelButton::AnimateStar3);
    fields.Method("AnimateDiamond", this, &LevelButton::AnimateDiamond);
    fields.Method("AnimateCritter", this, &LevelButton::AnimateCritter);
    fields.Method("OnScoreAnimationEnd", this, &LevelButton::OnScoreAnimationEnd);
    fields.Method("OnUnlockAnimationEnd", this, &LevelButton::OnUnlockAnimationEnd);
}

void LevelButton::OnCreate() {
    _button = GetComponent<Root::SkinableButton>();
    _animator = GetComponent<engine::Animator>();
}

void LevelButton::Fire(const std::string& trigger) {
    if (_animator) _animator->SetTrigger(trigger);
}

bool LevelButton::IsLevelJustPlayed() const { return CameFromLevel() && _setup.levelName == M::LM()->LevelID(); }

// The flag sits on the popup and not on the button, so once it is set no button has a score
// animation due.
bool LevelButton::IsScoreAnimationDue() const { return IsLevelJustPlayed() && !M::UI()->navbarPopup->ScoreAnimated; }

void LevelButton::Init(Setup setup) {
    _setup = std::move(setup);
    const bool mystery = LevelManager::GetLevelType(_setup.levelName) == LevelType::MysteryLocation;
    // A mystery's button asks a question rather than showing its place among the mysteries.
    levelNumberLabel->SetText(mystery ? "?" : _setup.levelNumber);
    frontend::SetClickAction(_button, this, _setup.onClickCallback);

    const LevelSheetData* row = frontend::FindLevelRow(_setup.levelName);
    const auto record = M::PP()->GetLevelData(_setup.levelName);
    // The row and the record are both dereferenced for the unlocked look, so a level lacking
    // either is shown locked even if the setup calls it unlocked.
    const bool unlocked = _setup.unlocked && row && record;
    // Both looks multiply the current scale. Without this reset a second Init would compound it: a
    // factor of 1.2 would give 1.2, then 1.44.
    SetButtonScale(DefaultScale());
    if (unlocked) ShowUnlockedLook(*row, *record);
    // The next level's button is filled in as unlocked first and then covered with the locked
    // look, so its awards are already prepared.
    if (!unlocked || IsNextLevel) ShowLockedLook();
    if (!C::IF_ENABLE_FREE_TO_PLAY) _unlocker->SetActive(false);
    if (unlocked && CountEarned(record->stars) > 0 && IsScoreAnimationDue() && WasSummarySeen()) StartScoreAnimation();
}

void LevelButton::ShowUnlockedLook(const LevelSheetData& row, const LevelRecord& record) {
    SetButtonState(_setup.isCurrent ? "Current" : "Unlocked");
    if (_setup.isCurrent) ChangeButtonScale(_setup.increaseValue);
    // Held back only for a later level whose unlock animation has not been played when the player
    // returns from gameplay, which leaves that animation to HandleUnlock.
    if (_setup.index == 0 || record.unlockAnimationPlayed || !CameFromLevel()) Fire("unlocked");
    // Switched off first; PlaceUnlocker turns it on again where this button qualifies.
    _unlocker->ToggleBonus(false);

    const OpenAwards open = FindOpenAwards(row, record);
    if (_setup.isNotML) ShowStarsAndCritter(row, record, open);
    ShowObjective(record, open);
    if (C::IF_ENABLE_FREE_TO_PLAY) {
        ShowFreeToPlaySkins(row, open);
    } else if (row.navbarButtonColor == "relaxLevel") {
        SetButtonState("Relax");
    }
    ShowAwardsOnOffer(row, record);
}

LevelButton::OpenAwards LevelButton::FindOpenAwards(const LevelSheetData& row, const LevelRecord& record) const {
    OpenAwards open;
    if (!C::IF_ENABLE_FREE_TO_PLAY) return open;
    // Fresh from the level only what is earned is open; the end of the score animation opens what comes next.
    const bool fresh =
        IsScoreAnimationDue() && WasSummarySeen() && !_setup.onEpisodeChanged && CountEarned(record.stars) > 0;
    // A star is reachable once the one before it is earned. With stars {0, -1, -1} in an unlocked
    // record, the first two are open, but only the first when fresh.
    for (int i = 0; i < engine::Count(open.stars); ++i) {
        const bool reachable = i == 0 ? record.unlocked : IsStarEarned(_setup.stars, i - 1);
        open.stars[i] = fresh ? IsStarEarned(_setup.stars, i) : reachable;
    }
    // The count of earned stars doubles as the index of the next difficulty: with one star earned,
    // the row is asked about difficulty 1.
    const int difficulty = CountEarned(record.stars);
    open.critter = IsEarned(_setup.critter) || (!fresh && row.HasCritter(difficulty));
    open.objective = IsEarned(_setup.objective) || (!fresh && row.HasObjectiveOnDifficulty(difficulty));
    return open;
}

void LevelButton::ReportBrokenFields() const {
    // One button shows every level, and levels have critters.
    if (!_critter) engine::ReportBrokenField(*this, "critter", "is not set, but a level may have a critter");
}

void LevelButton::ShowStarsAndCritter(const LevelSheetData& row, const LevelRecord& record, const OpenAwards& open) {
    const bool freeToPlay = C::IF_ENABLE_FREE_TO_PLAY;
    const CurrentLevelScoreAnimationData& newlyEarned = LevelManager::currentLevelScoreAnimationData();
    // Outside free to play the sprite follows the first star's stored value, so the record must
    // hold at least one star.
    const auto starSprite = M::UI()->GetDifficultyStarSprite(freeToPlay ? 1 : record.stars.at(0), true);
    if (freeToPlay) SetAmountOfStarsOnNavbar(row.GetAmountOfStars());
    // Bounded by both the row's amount and the widgets present, so neither can push the index past
    // the icons.
    for (int i = 0; i < std::min(row.GetAmountOfStars(), engine::Count(_stars)); ++i) {
        _stars[i]->SetActive(true);
        _stars[i]->Init(open.stars.at(i), starSprite);
        // An earned star that the score animation is about to reveal is left out, or it would look
        // won before its turn.
        if (IsStarEarned(_setup.stars, i) && !(IsScoreAnimationDue() && newlyEarned.AnimatingStar(i))) {
            Fire(fmt::format("star{}_unlocked", i + 1));
        }
        // All stars share one unlocker mark, so if several difficulties ask for it, the last one
        // keeps it.
        if (freeToPlay && row.HasUnlockerOnDifficulty(i)) PlaceUnlocker(_stars[i], record);
    }

    if (!_critter) {
        if (row.LevelHasCritter())
            engine::ReportBrokenField(*this, "critter", "is not set, but the level has a critter");
        return;
    }
    _critter->Init(open.critter, M::UI()->GetDifficultyCritterSprite(record.critter, true));
    if (IsEarned(_setup.critter) && !(IsScoreAnimationDue() && newlyEarned.AnimatingCritter()))
        Fire("critter_unlocked");
}

void LevelButton::ShowObjective(const LevelRecord& record, const OpenAwards& open) {
    _objective->Init(open.objective, M::UI()->GetDifficultyDiamondSprite(record.diamond, true));
    // A mystery skips ShowStarsAndCritter, so its objective is the one place left for the
    // unlocker.
    if (!_setup.isNotML) PlaceUnlocker(_objective, record);
    const bool animating = IsScoreAnimationDue() && LevelManager::currentLevelScoreAnimationData().AnimatingDiamond();
    if (IsEarned(_setup.objective) && !animating) Fire("diamond_unlocked");
}

void LevelButton::PlaceUnlocker(AwardIcon* icon, const LevelRecord& record) {
    icon->SetUnlocker(_unlocker->GetObject());
    // The first button needs no unlock animation; any other shows its bonus only after that has
    // been played.
    _unlocker->ToggleBonus((_setup.isCurrent || _setup.forceShowUnlocker) &&
                           (_setup.index == 0 || record.unlockAnimationPlayed));
}

void LevelButton::ShowFreeToPlaySkins(const LevelSheetData& row, const OpenAwards& open) {
    if (!open.objective) Dress(_objectiveBackground, ImageSkinType::LockCrownBackground);
    if (!_setup.isNotML) return ShowMysterySkin(row);

    // Replaces the skin that SetButtonState has just applied, so it has to run after it.
    if (AllStarsUnlocked(_setup.stars, row.GetAmountOfStars())) {
        // The plain full skin needs the last star reached and nothing to replay; otherwise the
        // replayable one is used.
        Dress(_button, row.LastStarReached() && !row.IsReplayable()
                           ? ButtonSkinType::levelButtonUnlockedFull
                           : ButtonSkinType::levelButtonUnlockedFullAndReplayable);
    }
    for (int i = 0; i < std::min(row.GetAmountOfStars(), engine::Count(_starsBackgrounds)); ++i) {
        _starsBackgrounds[i]->SetActive(true);
        if (!open.stars.at(i)) Dress(_starsBackgrounds[i], ImageSkinType::LockStarBackground);
    }
    if (!open.critter) Dress(_critterBackground, ImageSkinType::LockCritterBackground);
}

void LevelButton::ShowMysterySkin(const LevelSheetData& row) {
    const bool done = IsEarned(_setup.objective);
    // An unfinished mystery whose stars are all earned keeps the skin it already has.
    if (!done && AllStarsUnlocked(_setup.stars, row.GetAmountOfStars())) return;
    if (_MLIcon) _button->icon = _MLIcon;
    // With a replayable row, an objective of -1 gives the mystery skin, 0 the plain full skin, and
    // 1 or more the replayable one. So 0 is earned but does not yet offer a replay.
    const bool replayable = _setup.objective >= 1 && row.IsReplayable();
    Dress(_button, !done        ? ButtonSkinType::levelButtonUnlockedML
                   : replayable ? ButtonSkinType::levelButtonUnlockedFullAndReplayable
                                : ButtonSkinType::levelButtonUnlockedFull);
}

void LevelButton::ShowAwardsOnOffer(const LevelSheetData& row, const LevelRecord& record) {
    // Two separate switches: the canvas group hides the icon in multiplayer, while the object's
    // active state follows what the row offers.
    const auto show = [](AwardIcon* icon, bool onOffer) {
        if (!icon) return;
        icon->SetActive(M::MM()->GameplayType != GameplayType::Multiplayer);
        icon->GetObject()->SetActive(onOffer);
    };
    show(_critter, row.LevelHasCritter());
    show(_objective, row.LevelHasObjective());
    if (!C::IF_ENABLE_FREE_TO_PLAY && record.levelType == "ML")
        frontend::SetShown(GetObject()->FindDescendant("bonuses"), false);
}

void LevelButton::ShowLockedLook() {
    SetButtonState("Locked");
    ChangeButtonScale(_setup.decreaseValue);
    // An ordinary level keeps its award icons in view while locked; a mystery hides them.
    if (!_setup.isNotML) return;
    for (const Handle<AwardIcon>& star : _stars) star->SetActive(false);
    if (_critter) _critter->SetActive(false);
    _objective->SetActive(false);
}

void LevelButton::StartScoreAnimation() {
    Fire("score");
    _setup.onScoreAnimation();
    M::UI()->mapManager->ShowEnvironmentAfter(_setup.levelName, true);
    // The parameter is read back after firing to learn whether the animator took it. If not, or if
    // there is no animator, no animation will report its end, so the end is called from here.
    _playingScoreAnimation = _animator && _animator->GetBool("score");
    // The bar is still being built, and the end of the animation needs the next level's button.
    if (!_playingScoreAnimation) CallAfter(0, &LevelButton::OnScoreAnimationEnd);
}

// Numbers start at 1 and indices at 0: AnimateStar(2) checks stars[1] and fires "star2". An
// unearned star gets neither movement nor sound.
void LevelButton::AnimateStar(int number) {
    if (!IsStarEarned(_setup.stars, number - 1)) return;
    Fire(fmt::format("star{}", number));
    PlaySound(UISoundMarker::navbarPopupStar);
}

void LevelButton::AnimateDiamond() {
    if (!IsEarned(_setup.objective)) return;
    Fire("diamond");
    PlaySound(UISoundMarker::navbarPopupDiamond);
}

void LevelButton::AnimateCritter() {
    if (!IsEarned(_setup.critter)) return;
    Fire("critter");
    PlaySound(UISoundMarker::navbarPopupCritter);
}

// The callback is moved out of the setup before it runs, so a second call cannot run it again.
void LevelButton::OnScoreAnimationEnd() {
    // Whatever happens in the callback, the bar must take taps again.
    engine::Guarded(this, "the end of the score animation", std::exchange(_setup.onScoreAnimationEnd, nullptr));
    _playingScoreAnimation = false;
    if (C::IF_ENABLE_FREE_TO_PLAY) OpenNextAwards();
}

// Completes what FindOpenAwards left closed for a level fresh from play.
void LevelButton::OpenNextAwards() {
    const LevelSheetData* row = frontend::FindLevelRow(_setup.levelName);
    if (!row || row->LastStarReached() || LevelManager::GetLevelType(_setup.levelName) == LevelType::MysteryLocation)
        return;
    // With stars {1, -1, -1} this is 1: star 0 is earned, so the icon at index 1 opens. With none
    // earned the check looks at index -1 and no star opens.
    const int next = CountEarned(_setup.stars);
    if (IsStarEarned(_setup.stars, next - 1) && next < engine::Count(_stars)) {
        OpenAward(_stars[next], engine::IsIndexOf(_starsBackgrounds, next) ? _starsBackgrounds[next] : nullptr,
                  ImageSkinType::HudStarSlot);
    }
    if (row->HasCritter(next)) OpenAward(_critter, _critterBackground, ImageSkinType::HudCritterSlot);
    if (row->HasObjectiveOnDifficulty(next)) OpenAward(_objective, _objectiveBackground, ImageSkinType::HudDiamondSlot);
}

bool LevelButton::Unlocked() const { return GetObject()->IsActive() && _button->Interactable(); }

void LevelButton::LockButton() {
    // Keeps a later Init from ending in the unlocked look.
    IsNextLevel = true;
    // Undoes earlier scaling, since the locked look shrinks whatever scale it finds.
    SetButtonScale(DefaultScale());
    ShowLockedLook();
}

void LevelButton::HandleUnlock(Action onButtonUnlockCallback) {
    Fire("unlock");
    PlaySound(UISoundMarker::levelButtonUnlock);
    // Saved as the animation starts, not when it ends, so one that is cut short still counts as
    // played.
    M::PP()->SetUnlockAnimationPlayed(_setup.levelName);
    _unlocking = true;
    _onButtonUnlockCallback = std::move(onButtonUnlockCallback);
}

void LevelButton::OnUnlockAnimationEnd() {
    // Cleared before the callbacks, which then already see the button as settled. Each callback is
    // taken out before it is called, so a new one stored from inside it is not lost.
    _unlocking = false;
    std::exchange(_onButtonUnlockCallback, nullptr)();
    std::exchange(_setup.onUnlockEnd, nullptr)();
}

bool LevelButton::isAnimationUnlockEnd() const {
    const char* clip =
        PlayerProfile::IsLevelML(_setup.levelName) ? "levelButton_unlocked_MLv2" : "levelButton_unlocked";
    // Without an animator there is nothing to wait for, so the unlock counts as finished.
    return !_animator || _animator->CurrentState().clip == clip;
}

void LevelButton::SetButtonState(const std::string& state) {
    // The state completes a skin name: "Relax" becomes "levelButtonRelax".
    Dress(_button, UIManager::GetButtonSkinType("levelButton" + state));
    if (_animator) _animator->SetBool("current", state == "Current");
}

float LevelButton::DefaultScale() const { return M::CFG()->UIConfig->LevelButtonsDefaultScale() * sizeFactor; }

void LevelButton::SetButtonScale(float scale) {
    const float previous = GetObject()->LocalScale().x;
    GetObject()->SetLocalScale(Vec2(scale));
    const Handle<engine::RectTransform> rect = _button->GetRectTransform();
    // The width follows the change in scale: going from 1 to 1.2, a width of 100 becomes 120. A
    // previous scale of 0 would divide by zero, so the width then stays as it is.
    if (previous != 0) rect->SetSize(engine::Axis::Horizontal, rect->Width() * scale / previous);
}

void LevelButton::ChangeButtonScale(float factor) { SetButtonScale(GetObject()->LocalScale().x * factor); }

void LevelButton::SetAmountOfStarsOnNavbar(int amount) { frontend::ShowStars(_stars, amount); }

bool LevelButton::AllStarsUnlocked(const std::vector<int>& stars, int amount) {
    // Only 1 and 2 limit the check; any other amount means the whole list. Stars {0, 0, -1} pass
    // for 2 but not for 3, and an empty list passes for any amount.
    const int needed = amount == 1 || amount == 2 ? std::min(amount, engine::Count(stars)) : engine::Count(stars);
    return std::all_of(stars.begin(), stars.begin() + needed, IsEarned);
}

void LevelButton::SetInteractable(bool interactable) { _button->SetInteractable(interactable); }

void LevelButton::ToggleAnimator(bool show) {
    if (_animator) _animator->SetEnabled(show);
    // Reaches the lock animators of the stars only; those of the critter and the objective keep
    // their state.
    for (const Handle<AwardIcon>& star : _stars) star->ToggleAnimator(show);
}
