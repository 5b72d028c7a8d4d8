/*
 * Declares the manager that joins the game to the publisher's SDK, and the data for each promoted
 * game. Init is the way in: until it has run after consent, no event handler is subscribed and the
 * _started flag blocks adverts, services and support pages. From then on the game's events drive
 * the private handlers. State touched by SDK threads is kept apart in SharedWithSdk, and the other
 * members belong to the main thread. Only names are declared for most game types, so users of this
 * header do not pull in their definitions.
 */
#pragma once

#include <atomic>
#include <mutex>

#include "publisher/publishing_manager.h"

class Achievement;
class Collectible;
class Timeline;
// A scoped enum without a stated type is based on int, so it can be declared here without its
// values.
enum class SupportedLanguages;
enum class TimelineType;
struct LevelSheetData;

namespace engine {
class Button;
class Sprite;
}  // namespace engine

namespace lssdk {
// The underlying type has to match the SDK's own definition, or the two declarations conflict.
enum class AdPresentationState : int32_t;
}

// The names matter as text: they are built into the button names and searched for there. A name
// contained in another one would match the wrong button, so keep them distinct.
enum class CrosspromotionGameName { NONE, VQZ1, VQZ2, VQZ3 };
enum class ButtonShowCondition { GameNotInstalled };

/// Another game of the publisher, which gets a button on the map.
struct CrosspromotionData {
    void Describe(engine::Fields& fields);

    ::CrosspromotionGameName CrosspromotionGameName{};
    // The button stays only if all of these hold; an empty list always holds.
    std::vector<ButtonShowCondition> ButtonShowConditions;
    Asset<engine::Sprite> CrosspromotionButtonIcon;
    // The number of the level, within the chapter kept for pages, whose trigger opens this game's
    // page.
    int CrosspromotionLevelTriggerpoint = 0;
    // While this is false the conditions are not looked at and the button stays visible.
    bool GameReleased = false;
    // Looked up on the device to see whether the game is installed.
    std::string PackageName;
    std::string OpenURL;
};

/// Publishing through the publisher's SDK: consent, attribution events, crash reports, advertisements, promotion pages
/// and the review request. Nothing reaches any service before the privacy policy has been accepted.
class LarkspirePublishingManager : public IPublishingManager {
public:
    void Describe(engine::Fields& fields) override;
    void ReportBrokenFields() const override;

    /// Runs the start-up chain, once in a run.
    void Init() override;
    void OnTrackerInitialized() override { attributionInitialized = true; }

    bool IfRequirePrivacyPolicy() const override { return true; }
    ContentType GetPrivacyPolicyContent() const override;
    const std::vector<LinkButtonParams>& GetPrivacyPolicyPopupParams() const override { return privacyPolicyParams; }
    bool AllowLanguageButton() const override { return true; }
    bool ShowServicesButton() const override { return true; }
    void HandleServicesButtonClick() override;
    bool ShowSupportButton() const override;
    void OpenSupport() override;
    bool ShowFacebookButton() const override { return true; }
    void OpenFacebook() override;
    /// The global id that the publisher's core gave.
    std::string UserId() const override { return _globalId; }

    /// From any thread. One action runs in each frame.
    void EnqueueMainThreadAction(std::function<void()> action) { _shared->Enqueue(std::move(action)); }

    // Levels as the publisher counts them
    static std::string GetLevelNumber(const LevelSheetData& levelRow);
    // Not static like its neighbours, because it divides by levelsPerEpisode.
    std::string GetEpisode(const LevelSheetData& levelRow) const;
    static std::string GetCutscenePosition(const std::string& levelName, TimelineType timelineType);
    static std::string GetDifficultyName(int difficulty);

    // Advertising
    bool ActivateAds() const;
    const std::string& AdMobIdAndroid() const { return adMobIdAndroid; }
    const std::string& AdMobIdIos() const { return adMobIdIos; }
    void InitializeMediations();
    void InitializeMediationsAndroid();
    void InitializeMediationsIOS() {}
    static void SetAdColonyConsentString(const std::string& consent);
    static void SetAdColonyConsentRequired(bool required);

    // Crash reports
    static void WriteCustomLog(const std::string& message);
    static void SetCustomKey(const std::string& key, const std::string& value);
    static void SetUserID(const std::string& id);
    void SendCrashReporterInitializedEvent() const;

    // Cross-promotion
    static bool IsCrosspromotedGameInstalled(const std::string& packageName, const std::string& openURL);
    // Null when no living button has the game's name.
    Handle<engine::Button> GetCrosspromotionButton(CrosspromotionGameName gameName) const;
    // Points into crosspromotionDatas, so it must not be kept across a change to that list. Null
    // when no name matches.
    const CrosspromotionData* GetCrosspromotionDataByButtonName(const std::string& buttonName) const;

    bool attributionInitialized = false;
    bool detailedLogging = false;
    // The main switch for adverts: with it off, neither the mediations nor the ad SDK are started
    // and ActivateAds is false.
    bool LSADS = false;
    bool sendTestCrashEventsOnInit = false;
    // Used as a divisor for episodes and for the place of a level in its episode, so it has to be
    // above 0.
    int levelsPerEpisode = 12;
    // Both review levels are compared with the text from GetLevelNumber, not with a level id,
    // hence the ML prefix.
    std::string firstRateLevel = "ML2";
    std::string secondRateLevel = "22";
    std::string adMobIdAndroid, adMobIdIos;
    std::vector<LinkButtonParams> privacyPolicyParams;
    std::vector<CrosspromotionData> crosspromotionDatas;
    // Handles turn null when their buttons are destroyed; OnContentLoaded clears those out before
    // it decides whether to create new ones.
    std::vector<Handle<engine::Button>> crosspromotionButtons;

private:
    using Parameters = engine::OrderedMap<std::string, std::string>;

    /// What the SDK's threads touch. They hold on to it, so an answer may come after the manager is gone.
    struct SharedWithSdk {
        void Enqueue(std::function<void()> action);

        // Recursive because Update holds it while an action runs, and that action may call
        // Enqueue.
        std::recursive_mutex mutex;
        // Touch only with the mutex held. Actions run in the order they were added.
        std::deque<std::function<void()>> mainThreadActions;
        // Atomic since the SDK's callback sets it without taking the mutex.
        std::atomic<bool> adsInitialized = false;
    };

    void Update() override;

    // Start-up
    void OnConsentFlowFinished();
    void InitializeLSSDK();
    void SubscribeToEvents();
    void InitAttributionTracker();
    void InitializeCrashReporting();
    static void SendTestCrashEvents();
    void InitializeAds();

    // Attribution events
    Parameters EpisodeAndLevel(const std::string& levelID) const;
    static void OnInit();
    void OnPlayerProfileSelected(const std::string& playerName);
    void OnLanguageChanged(SupportedLanguages oldLanguage, SupportedLanguages newLanguage);
    void OnScenePlayedFromPreviewPopup(const std::string& levelName, TimelineType timelineType);
    void OnTutorialFinished(bool skipped);
    void OnAchievementUnlocked(Achievement* achievement);
    void OnCollectiblePurchased(Collectible* collectible, bool allPurchased, const std::string& sceneName);
    void OnLevelStarted(const std::string& levelID);
    void OnLevelFinished(const std::string& levelID);
    void OnTimelineFinished(TimelineType timelineType, Timeline* timeline, bool lastStepSkipped);
    void OnTimelineSkipped(TimelineType timelineType, Timeline* timeline, int currentStepNumber,
                           bool levelWithCutscenes);
    void SendStoryEvent(TimelineType timelineType, int step, bool skipped) const;
    void OnHowToPlayClicked();
    void OnDownloadPopupClosed(const std::string& popupType, const std::string& connectionType, bool canceled);

    // The interstitial
    void OnSummaryPopupClosed();
    static void OnIntersitialAdClosed(lssdk::AdPresentationState state);

    // Promotion pages and the review
    void OnContentLoaded(ContentType content, ContentType sourceContent, const std::string& levelID);
    void OnCreditsStarted(bool gameEndCredits);
    void OnCreditsFinished();
    // Returns whether the SDK showed a page, which the interstitial code uses to leave out the
    // advert.
    bool SendNormalLevelFinishTriggerpoint(const std::string& episode, const std::string& levelNumber) const;
    static void SendCutsceneLevelFinishTriggerpoint(const std::string& episode, const std::string& levelNumber);
    bool CheckCrosspromotionPageIsAvailableAfterLevel(const std::string& levelID) const;
    void CreateCrosspromotionButtons();
    void ToggleCrosspromotionButton(bool visible);
    void CheckCrosspromotionButtonsConditions();
    void OnCrosspromotionClicked(engine::Button* button);
    Routine TryOpenLSHUBApp();
    static void OpenLSHUBPage();
    void OpenOfflineNotice(bool asLastPopup);
    void RequestReviewAfter(const std::string& levelID);
    static Routine Review();

    std::string _attributionKey, _crashReporterVersion, _socialPageAddress, _companionAppPackage, _globalId;
    Handle<engine::Button> _crosspromotionButtonTemplate;
    bool _started = false;
    bool _globalIdFetched = false;
    // Carries the outcome of the launch attempt across the frame that TryOpenLSHUBApp waits.
    bool _LSHUBAppOpened = false;
    // Set from the start of the game-end credits to their finish, because the finish event does
    // not say which credits ran.
    bool completeGameOutro = false;
    // SDK callbacks keep their own copy of this pointer, so the mutex and the queue outlive the
    // manager if an answer is still due.
    std::shared_ptr<SharedWithSdk> _shared = std::make_shared<SharedWithSdk>();
};
