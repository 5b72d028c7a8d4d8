#pragma once

#include "engine/engine.h"

namespace engine {
class Sprite;
}

/// A long-term goal that counts one kind of event through stages of rising goals.
class Achievement : public engine::Component {
public:
    struct AchievementStage {
        static constexpr Vec2 AchievementIconSize{500, 500};

        void Describe(engine::Fields& fields);

        /// Each edition has a folder of its own.
        static std::string AchievementsIconsDirectory();
        Asset<engine::Sprite> LoadIcon() const;
        const std::string& IconFileName() const { return iconFileName; }
        int Goal() const { return goal; }

        std::string iconFileName;
        int goal = 1;
    };

    void Describe(engine::Fields& fields) override;

    /// Works out the key and starts listening; once per run.
    virtual void Init();
    virtual void SubscribeToEvents() {}
    virtual void UnsubscribeFromEvents() {}
    void LoadState(int savedCount, bool seen);
    void LoadFromProfile();

    // Names
    /// The key under which the profile files it.
    const std::string& Type() const { return _type; }
    virtual std::string GetAchievementType() const;
    const std::string& Title() const { return title; }
    std::string TrimmedTitle() const { return engine::Trim(title); }
    virtual std::string MessageTitle() const { return title; }

    // Progress
    virtual void Score(int score, bool showPopup);
    void UpdateState(bool showPopup);
    void Unlock(bool showPopup);
    int Count() const { return count; }
    bool Complete() const { return !_currentTargetStage; }
    bool Seen() const { return _seen; }
    void SetSeen(bool seen) { _seen = seen; }

    // Stages; null where there is none
    /// The first whose goal is not reached yet.
    const AchievementStage* GetTargetStageByProgress() const;
    const AchievementStage* GetHighestUnlockedStageByProgress() const { return HighestStageUpTo(count); }
    /// The one reached before the highest.
    const AchievementStage* GetPreviousUnlockedStage() const;
    /// -1 for null.
    int GetStageIndex(const AchievementStage* stage) const;
    int ValidateStageIndex(int currentStageIndex);
    /// The stage after the last one whose reward was claimed.
    int FirstUnclaimedStageIndex() const;
    bool HasRewardToClaim() const;

    // Catching up, silently, with what the profile's records show
    virtual int GetExpectedValue() const { return 0; }
    void Fix() { ScoreUntilFixed(GetExpectedValue()); }
    void ScoreUntilFixed(int expectedValue);

    std::vector<AchievementStage> stages;
    /// Both are translation keys.
    std::string title;
    std::string description;
    int count = 0;

protected:
    virtual void SendUnlockEvent();
    virtual void ShowMessagePopup();
    void QueueMessage(const std::string& heading, bool showOnTop);

private:
    const AchievementStage* HighestStageUpTo(int limit) const;

    std::string _type;
    bool _seen = false;
    const AchievementStage* _currentTargetStage = nullptr;
};
