#pragma once

#include "engine/engine.h"

#include "data/tables/chapter_sheet.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace Root {
class SkinableButton;
class SkinableImage;
}  // namespace Root

class AwardIcon;
class ContentBonus;
struct LevelRecord;
struct LevelSheetData;

/// One level on the level bar: its number, its awards, and the animations that celebrate and unlock it.
class LevelButton : public engine::Component {
public:
    struct Setup {
        std::string levelName;
        bool isCurrent = false;
        bool unlocked = false;
        std::vector<int> stars;
        int critter = -1;
        int objective = -1;
        bool isNotML = true;
        /// Its place on the bar. The first button never waits for an unlock animation.
        int index = 0;
        Action onClickCallback, onScoreAnimationEnd, onScoreAnimation, onUnlockEnd;
        float increaseValue = 1;
        float decreaseValue = 0.7f;
        std::string levelNumber;
        bool forceShowUnlocker = false;
        bool onEpisodeChanged = false;
    };

    Handle<engine::Text> levelNumberLabel;
    /// The row of the chapter table that it was built from.
    ChapterSheetData SheetRow;
    /// It is held locked until the score animation of the level before it has ended.
    bool IsNextLevel = false;
    /// Scales every look, for a crowded page.
    float sizeFactor = 1;

    void Describe(engine::Fields& fields) override;
    void ReportBrokenFields() const override;
    /// Sets the whole look, and starts the score animation if this is the level just played.
    void Init(Setup setup);

    // Locking
    bool Unlocked() const;
    void LockButton();
    void HandleUnlock(Action onButtonUnlockCallback);
    bool isAnimationUnlockEnd() const;
    /// Its unlock animation has begun and not yet ended.
    bool Unlocking() const { return _unlocking && !isAnimationUnlockEnd(); }
    Handle<ContentBonus> GetUnlocker() const { return _unlocker; }

    // Called by its animations
    void AnimateStar1() { AnimateStar(1); }
    void AnimateStar2() { AnimateStar(2); }
    void AnimateStar3() { AnimateStar(3); }
    void AnimateDiamond();
    void AnimateCritter();
    void OnScoreAnimationEnd();
    void OnUnlockAnimationEnd();
    bool PlayingScoreAnimaton() const { return _playingScoreAnimation; }

    // Looks
    void SetButtonState(const std::string& state);
    /// Both change its width too, so that its neighbours make room.
    void SetButtonScale(float scale);
    void ChangeButtonScale(float factor);
    void SetAmountOfStarsOnNavbar(int amount);
    void SetInteractable(bool interactable);
    void ToggleAnimator(bool show);
    static bool AllStarsUnlocked(const std::vector<int>& stars, int amount);

    void SetTutorialLevel() {}
    void OnSelect() {}

private:
    /// Which awards can be won now, or have been.
    struct OpenAwards {
        std::array<bool, 3> stars{true, true, true};
        bool critter = true;
        bool objective = true;
    };

    void OnCreate() override;
    void Fire(const std::string& trigger);
    float DefaultScale() const;
    void AnimateStar(int number);
    bool IsLevelJustPlayed() const;
    bool IsScoreAnimationDue() const;

    void ShowUnlockedLook(const LevelSheetData& row, const LevelRecord& record);
    OpenAwards FindOpenAwards(const LevelSheetData& row, const LevelRecord& record) const;
    void ShowStarsAndCritter(const LevelSheetData& row, const LevelRecord& record, const OpenAwards& open);
    void ShowObjective(const LevelRecord& record, const OpenAwards& open);
    void PlaceUnlocker(AwardIcon* icon, const LevelRecord& record);
    void ShowFreeToPlaySkins(const LevelSheetData& row, const OpenAwards& open);
    void ShowMysterySkin(const LevelSheetData& row);
    void ShowAwardsOnOffer(const LevelSheetData& row, const LevelRecord& record);
    void ShowLockedLook();
    void StartScoreAnimation();
    void OpenNextAwards();

    std::vector<Handle<AwardIcon>> _stars;
    Handle<AwardIcon> _critter, _objective;
    Handle<ContentBonus> _unlocker;
    std::vector<Handle<Root::SkinableImage>> _starsBackgrounds;
    Handle<Root::SkinableImage> _critterBackground, _objectiveBackground, _MLIcon;
    Handle<Root::SkinableButton> _button;
    Handle<engine::Animator> _animator;

    Setup _setup;
    Action _onButtonUnlockCallback;
    bool _playingScoreAnimation = false;
    bool _unlocking = false;
};
