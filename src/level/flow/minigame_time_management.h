#pragma once

#include "engine/engine.h"

#include "level/flow/minigame/minigame.h"

class Critter;
class Item;
class NewItemPopup;
class Customer;
class SideObjective;
enum class InteractionType : int;

/// The level's main gameplay, into which minigames nest. It moves the actors and keeps the score, the stars, the
/// bonuses, the hidden critter and the side objective.
class MinigameTimeManagement : public Minigame {
public:
    // Positions in LevelManager::CoinsEarned
    static constexpr int STAR_1_DIAMOND_INDEX = 0;
    static constexpr int STAR_2_DIAMOND_INDEX = 1;
    static constexpr int STAR_3_DIAMOND_INDEX = 2;
    static constexpr int CRITTER_DIAMOND_INDEX = 3;
    static constexpr int SIDE_OBJECTIVE_DIAMOND_INDEX = 4;

    MinigameTimeManagement() { visibleBeforeStart = true; }
    void Describe(engine::Fields& fields) override;

    // The course of a play
    using Minigame::Init;
    void Init(TimelineEvent* te, const std::vector<std::string>& actors, const std::string& animaName,
              const std::string& txt, bool storyPopup, Action onFail, Action onSuccess,
              RewardMinigameType rewardMinigameType) override;
    void OnStart() override;
    void OnUpdate(float deltaTime) override;
    void Pause() override;
    void Resume() override;
    void HandleNestedGameplayFinish() override;
    void OnMinigameFinish(bool interrupted) override;
    void Finish(const std::string& levelName, bool interrupted) override;
    void Clear() override;
    float GetGameplayEndDelay() const override;
    void HaltOperatives();
    void OnCameraStop();
    /// Without effects nothing flies, no bonus label shows and the level ends without its delay.
    void SwitchVFX(bool value) { _useVFX = value; }

    // Score and bonuses
    void AddScore(int amount, engine::Object* scoreSource = nullptr, bool showLabel = true,
                  bool showScoreOnBubble = false);
    void AddScore(Customer* customer, bool showScoreOnBubble = false);
    int GetCustomerValue(Customer* customer) const;
    void EarnBonus(BonusType bonusType, const std::string& message, int amount, int seriesSize = 1,
                   engine::Object* bonusSource = nullptr, float extraOffset = 0);
    /// Call when an interaction begins; one of another type breaks the series.
    void CheckInteractionSeries(InteractionType interactionType);
    /// Call when an interaction has been completed.
    void CheckSeriesBonus(InteractionType interactionType, engine::Object* targetObject);
    void SetCleaningFlag() { _anythingWasCleaned = true; }

    // The critter
    void CritterSetup(const std::set<std::string>& names, bool instantShow = false, bool dontHide = false);
    void CritterSetup(const std::vector<std::string>& names, bool instantShow = false, bool dontHide = false);
    void CritterSetup(const std::string& blankSeparatedNames, bool instantShow = false, bool dontHide = false);
    void SetCritterShowBlocker();
    /// `tapped` is the place the tap found, which may be going back in while another place has become current.
    void OnCritterClicked(Critter* tapped = nullptr);
    bool CritterFound() const { return _critterFound; }

    // What the level asks for on the current difficulty, and whether the player has done it
    bool IsSuccess() const;
    bool HasCritter() const;
    bool IsCritterSuccess() const;
    bool HasObjectiveOnDifficulty() const;
    bool IsObjectiveSuccess() const;
    bool HasStoryOnDifficulty() const;
    bool HasUnlockerOnDifficulty() const;
    int GetObjectiveUnlockDifficultyLevel() const;
    int GetStoryUnlockDifficulty() const;
    bool CanBuyMoreTime() const { return HasCritter() && !_critterFound; }

    int currentDifficulty = 0;
    /// The player has seen the result; the map reads this after the level.
    bool seenSummary = false;
    std::vector<Handle<Critter>> enabledCritters;
    Handle<SideObjective> currentSideObjective;

private:
    void SetupStarTresholds();
    void BecomeInputView();
    void MarkNewItems();
    /// Where a "New!" tag was put up, and what it covers.
    struct NewItemTag {
        Vec2 place;
        engine::Rect box;
        Handle<NewItemPopup> label;
    };
    /// Puts up a tag over the object for the item, unless one stands there already, which then stands for both.
    void MarkNewItem(engine::Object& holder, const std::string& item, const engine::Object& markerTemplate,
                     std::vector<NewItemTag>& tags);
    void RewardNestedGameplay(Minigame& nested);
    Routine HideObjectiveSoon();

    void CheckStars();
    void ReachStar();
    void CheckEndBonuses();

    void InitCritters();
    void PickCritter();
    void UpdateCritter();
    /// Sends every critter that is out, or coming out, back in.
    void HideCritters(bool animate);
    void FlyCritterMark();

    std::vector<Handle<Critter>> _critters;
    Handle<Critter> _currentCritter;
    float _critterTimer = 0;
    bool _critterFound = false;
    bool _instantShow = false;
    bool _dontHide = false;

    InteractionType _seriesType{};
    int _seriesCounter = 0;
    bool _anythingWasCleaned = false;
    bool _useVFX = true;
};
