/*
 * Starts the publisher's services in a fixed order once the privacy policy is accepted, runs work
 * handed over by SDK threads, and translates level rows into the publisher's numbering. Init leads
 * through the consent step to InitializeLSSDK, which subscribes the event handlers and starts
 * tracker, crash reporter and adverts. Answers from the SDK come back through the shared queue, of
 * which Update runs one action at a time.
 */
#include "publisher/larkspire/larkspire_publishing_manager.h"

#include "engine/platform/platform.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/tables/level_sheet.h"
#include "level/flow/level_types.h"
#include "profile/player_profile.h"
#include "publisher/sdk/ad_manager.h"
#include "publisher/sdk/larkspire_sdk.h"

namespace {

// A level missing from the sheet counts as order 0, which GetEpisode turns into episode 0.
int OrderOfLevel(const std::string& levelID) {
    const LevelSheetData* row = M::MM()->LevelSheet()->Find(levelID);
    return row ? row->levelOrder : 0;
}

}  // namespace

void CrosspromotionData::Describe(engine::Fields& fields) {
    fields("CrosspromotionGameName", CrosspromotionGameName);
    fields("ButtonShowConditions", ButtonShowConditions);
    fields("CrosspromotionButtonIcon", CrosspromotionButtonIcon);
    fields("CrosspromotionLevelTriggerpoint", CrosspromotionLevelTriggerpoint);
    fields("GameReleased", GameReleased);
    fields("PackageName", PackageName);
    fields("OpenURL", OpenURL);
}

void LarkspirePublishingManager::Describe(engine::Fields& fields) {
    fields("detailedLogging", detailedLogging);
    fields("LSADS", LSADS);
    fields("sendTestCrashEventsOnInit", sendTestCrashEventsOnInit);
    fields("levelsPerEpisode", levelsPerEpisode);
    fields("firstRateLevel", firstRateLevel);
    fields("secondRateLevel", secondRateLevel);
    fields("adMobIdAndroid", adMobIdAndroid);
    fields("adMobIdIos", adMobIdIos);
    fields("attributionKey", _attributionKey);
    fields("crashReporterVersion", _crashReporterVersion);
    fields("socialPageAddress", _socialPageAddress);
    fields("companionAppPackage", _companionAppPackage);
    fields("privacyPolicyParams", privacyPolicyParams);
    fields("crosspromotionDatas", crosspromotionDatas);
    // The only field marked optional here, because it is needed only when games are promoted;
    // ReportBrokenFields checks that case.
    fields("crosspromotionButtonTemplate", _crosspromotionButtonTemplate, engine::optional);
}

ContentType LarkspirePublishingManager::GetPrivacyPolicyContent() const { return ContentType::MainMenu; }
bool LarkspirePublishingManager::ShowSupportButton() const { return C::PRIVACY_POLICY_ACCEPTED(); }
void LarkspirePublishingManager::OpenFacebook() { engine::Platform::OpenUrl(_socialPageAddress); }

void LarkspirePublishingManager::Init() {
    // The consent test has to stand first: a call before acceptance then leaves _started false,
    // and a later call can still start everything. After that the exchange makes further calls
    // return at once.
    if (!C::PRIVACY_POLICY_ACCEPTED() || std::exchange(_started, true)) return;
    // Logging is switched on before the SDK starts, so that its start-up is logged too.
    if (detailedLogging) {
        lssdk::LarkspireSdk::setLogLevel(lssdk::LogLevel::kLogLevelAll, nullptr);
        lssdk::AdManager::setLoggingStatus(true);
    }
    OnConsentFlowFinished();
}

void LarkspirePublishingManager::OnConsentFlowFinished() {
    // The networks get their consent flags before the ad SDK is started by the next call.
    InitializeMediations();
    InitializeLSSDK();
}

void LarkspirePublishingManager::InitializeLSSDK() {
    // Only the queue's own manager runs its actions, so `this` is alive whenever one does.
    lssdk::LarkspireSdk::sdkInitialize([this, shared = _shared](const std::string& globalId) {
        // The id is captured by value because the SDK's reference need not outlive the callback.
        // Writing the members from the queue keeps them on the main thread, where UserId reads
        // them without a lock.
        shared->Enqueue([this, globalId] {
            _globalId = globalId;
            _globalIdFetched = true;
        });
    });
    SubscribeToEvents();
    if (!attributionInitialized) InitAttributionTracker();
    InitializeCrashReporting();
    OnInit();
    // Skipped when the SDK has already reported that adverts are ready.
    if (LSADS && !_shared->adsInitialized) InitializeAds();
}

void LarkspirePublishingManager::SubscribeToEvents() {
    using Self = LarkspirePublishingManager;
    EventManager& events = *M::EM();
    events.ContentLoaded.Subscribe(this, &Self::OnContentLoaded);
    events.CreditsStarted.Subscribe(this, &Self::OnCreditsStarted);
    events.CreditsFinished.Subscribe(this, &Self::OnCreditsFinished);
    events.PlayerProfileSelected.Subscribe(this, &Self::OnPlayerProfileSelected);
    events.ScenePlayedFromPreviewPopup.Subscribe(this, &Self::OnScenePlayedFromPreviewPopup);
    events.TimelineFinished.Subscribe(this, &Self::OnTimelineFinished);
    events.TutorialFinished.Subscribe(this, &Self::OnTutorialFinished);
    events.LevelStarted.Subscribe(this, &Self::OnLevelStarted);
    events.LevelFinished.Subscribe(this, &Self::OnLevelFinished);
    events.AchievementUnlocked.Subscribe(this, &Self::OnAchievementUnlocked);
    events.LanguageChanged.Subscribe(this, &Self::OnLanguageChanged);
    events.CollectiblePurchased.Subscribe(this, &Self::OnCollectiblePurchased);
    events.HowToPlayClicked.Subscribe(this, &Self::OnHowToPlayClicked);
    events.TimelineSkipped.Subscribe(this, &Self::OnTimelineSkipped);
    events.DownloadPopupClosed.Subscribe(this, &Self::OnDownloadPopupClosed);
    events.SummaryPopupClosed.Subscribe(this, &Self::OnSummaryPopupClosed);
    events.CrosspromotionClicked.Subscribe(this, &Self::OnCrosspromotionClicked);
}

void LarkspirePublishingManager::SharedWithSdk::Enqueue(std::function<void()> action) {
    const std::scoped_lock lock(mutex);
    mainThreadActions.push_back(std::move(action));
}

void LarkspirePublishingManager::Update() {
    // The lock is held while the action runs. The mutex is recursive, so an action may enqueue
    // another one, but an SDK thread that wants to enqueue waits until the action ends; long work
    // here holds it up.
    const std::scoped_lock lock(_shared->mutex);
    if (_shared->mainThreadActions.empty()) return;
    // The action is taken off the queue before it runs, so one that throws is not run again in the
    // next frame.
    const std::function<void()> action = std::move(_shared->mainThreadActions.front());
    _shared->mainThreadActions.pop_front();
    action();
}

// The number is text since ML levels have a prefix: order 2 gives \"ML2\", an ordinary row of
// order 22 gives \"22\". The CS level 0_1 is always \"0\", and 0_2 takes the order of the player's
// last level, so its number changes with progress.
std::string LarkspirePublishingManager::GetLevelNumber(const LevelSheetData& levelRow) {
    if (levelRow.type == "ML") return fmt::format("ML{}", levelRow.levelOrder);
    if (levelRow.type == "CS" && levelRow.level == "0_1") return "0";
    if (levelRow.type == "CS" && levelRow.level == "0_2") return std::to_string(OrderOfLevel(M::PP()->GetLastLevel()));
    return std::to_string(levelRow.levelOrder);
}

std::string LarkspirePublishingManager::GetEpisode(const LevelSheetData& levelRow) const {
    int order = levelRow.levelOrder;
    // Level 0_2 belongs to the episode of the number worked out above, and keeps its own order if
    // that text is no number.
    if (levelRow.level == "0_2") order = engine::ParseInt(GetLevelNumber(levelRow)).value_or(order);
    // An ML level belongs to the episode of the level before it, not to one worked out from its
    // own order.
    if (levelRow.type == "ML") order = OrderOfLevel(PlayerProfile::GetPreviousLevel(levelRow.level));
    // Rounds up, so with 12 levels per episode orders 1 to 12 give \"1\" and 13 gives \"2\".
    // Without the cast the integer division would round 13 down to 1.
    return std::to_string(engine::CeilToInt(static_cast<float>(order) / levelsPerEpisode));
}

// Everything but an intro is \"after\", and so is the intro of the outro level.
std::string LarkspirePublishingManager::GetCutscenePosition(const std::string& levelName, TimelineType timelineType) {
    return timelineType == TimelineType::Intro && levelName != M::MM()->OutroLevel() ? "before" : "after";
}

std::string LarkspirePublishingManager::GetDifficultyName(int difficulty) {
    constexpr const char* kNames[] = {"easy", "medium", "hard"};
    // A difficulty outside 0 to 2 gives an empty text and does not read past the table.
    return engine::IsIndexOf(kNames, difficulty) ? kNames[difficulty] : "";
}
