#pragma once

#include "engine/engine.h"

#include "core/content_type.h"
#include "tutorials/hints/hint_search.h"

class HintPoint;
class HintPointer;
class Popup;
class Timeline;
enum class TimelineType;

/// Puts a pointer on what to tap next once a customer grows impatient, and takes it away when the player acts. The
/// developers' autoplay taps every hint at once.
class HintManager : public engine::Component, public HintSearch {
public:
    static constexpr float SATISFACTION_THRESHOLD_IN_AUTOPLAY = 5;

    /// With more than `customerCount` customers in the level, hints begin at that satisfaction.
    struct SatisfactionThreshold {
        int customerCount = 0;
        float satisfactionValue = 0;

        void Describe(engine::Fields& fields);
    };

    std::vector<SatisfactionThreshold> satisfactionThresholds;
    /// Seconds of game time: from hiding a hint to the next search, and from finding a target to pointing at it.
    float hintTimeCooldown = 0.5f;
    float hintSpawnDelay = 0.5f;
    /// The pointer of levels, and the arrow of UI tutorials.
    Handle<engine::Object> pointerTemplate;
    Handle<engine::Object> arrowTemplate;

    void Describe(engine::Fields& fields) override;

    // A run lasts for one gameplay timeline.
    void Init();
    void Clear();
    bool Initialized() const { return _initialized; }
    float GetSatisfactionTreshold() const;

    // The pointer.
    Handle<HintPointer> Pointer() const { return _hintPointer; }
    /// Shows the oldest waiting request.
    void ShowHint();
    void ShowHint(engine::Component* target, Customer* customer, bool show);
    void HideHint();
    void DisableHints() { HideHint(); }
    /// Has nothing to do, as the next search brings a hidden hint back.
    void EnableHints() {}
    /// Hides the pointer if hints are switched off.
    void DisableCurrentHint();
    /// The player's setting.
    void ToggleHints(bool value);

    /// The first one registered for a target is kept.
    void RegisterHintPoint(engine::Object* target, HintPoint* hintPoint);
    Handle<HintPoint> GetHintPoint(engine::Component* target) const;
    Handle<HintPoint> GetHintPoint(const engine::Object& target) const;

    // The two waits.
    void SetHintCooldown(float seconds) { hintCooldown = Timer{seconds}; }
    void SetHintPreSpawnTimerCooldown(float seconds) { hintPreSpawnTimer = Timer{seconds}; }
    void ClearHintCooldown() { hintCooldown.reset(); }
    void ClearHintPreSpawnTimer();
    bool HintCooldownExpired() const { return !hintCooldown; }
    bool HintPreSpawnTimerExpired() const { return !hintPreSpawnTimer; }

    // Autoplay (hint_autoplay.cpp).
    void Autoplay();
    void AutoplayOff();

private:
    struct Timer {
        float alertTime = 0;
        float timer = 0;

        /// Returns whether it has expired.
        bool UpdateTimer(float delta) { return (timer += delta) >= alertTime; }
    };

    struct HintRequestArguments {
        Target TargetToHint;
        Handle<Customer> BlockingCustomer;
        bool Show = true;
    };

    void Start() override;
    void Update() override;
    void SubscribeToPlayerActions();
    void UpdateTimers();
    void LookForHint();
    Target TakeBoosterNudge(const Customers& customers);
    bool PointerIsShown() const;
    Target PointedTarget() const;
    void HideHintIf(bool condition);
    void HideHintFor(const Customer* customer);

    void AutoplayTimeline(TimelineType type, Timeline* timeline);
    void AutoplayPopup(Popup* popup);
    void AutoplayContent(ContentType type);
    void AutoplayTutorial();
    /// A level asked for during a content switch would be dropped.
    Routine PlayLevelAfterSwitch(std::string level);
    Routine CloseSummary(Handle<Popup> summary);

    bool _initialized = false;
    bool _hintsEnabled = true;
    bool _boosterHintShown = false;
    Handle<HintPointer> _hintPointer;
    /// By the target's instance id.
    std::map<int, Handle<HintPoint>> hintPoints;
    std::optional<Timer> hintCooldown;
    std::optional<Timer> hintPreSpawnTimer;
    std::deque<HintRequestArguments> showHintRequests;

    std::optional<float> _autoplayStoredCooldown;
    std::optional<float> _autoplayStoredSpawnDelay;
    std::string _autoplayLevel;
};
