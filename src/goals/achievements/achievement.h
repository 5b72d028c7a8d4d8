#pragma once

#include "engine/engine.h"

namespace engine {
class Sprite;
}

/// A long-term goal that counts one kind of event through stages of rising goals.
class Achievement : public engine::Component {
public:
    struct AchievementStage {
        void Describe(engine::Fields& fields);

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
    /// The first stage whose goal is not reached yet, or null.
    const AchievementStage* GetTargetStageByProgress() const;
    int ValidateStageIndex(int currentStageIndex);

    std::vector<AchievementStage> stages;
    std::string title;
    /// A translation key.
    std::string description;
    int count = 0;

protected:
    virtual void SendUnlockEvent();
    virtual void ShowMessagePopup() {}

private:
    std::string _type;
    bool _seen = false;
    const AchievementStage* _currentTargetStage = nullptr;
};
