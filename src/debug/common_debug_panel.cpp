#include "debug/common_debug_panel.h"

#include "engine/input/input.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "core/main_manager.h"
#include "data/bundles/asset_bundles_manager.h"
#include "debug/debug_manager.h"
#include "ui/popups/popup.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kMapReturnFade = 0.5f;
constexpr int kCheatCoins = 1'000'000;

void SwitchTo(ContentType content, bool useFade) { M::MM()->PlayContent(content, M::MM()->GetContentType(), useFade); }
bool IsShowing(ContentType content) { return M::MM()->GetContentType() == content && !M::MM()->IsLoadingScene(); }

}  // namespace

void CommonDebugPanel::Describe(engine::Fields& fields) {
    fields("contentText", contentText, engine::optional);
    fields("outputText", outputText, engine::optional);
    fields("outputPanel", outputPanel, engine::optional);
    fields("targetLevelName", targetLevelName, engine::optional);
    fields("targetDate", targetDate, engine::optional);
    fields("assetBundlesInput", assetBundlesInput, engine::optional);
    fields("resourceToSearchInput", resourceToSearchInput, engine::optional);
    fields("timescaleZeroButton", timescaleZeroButton, engine::optional);
    fields("timescaleHalfButton", timescaleHalfButton, engine::optional);
    fields("timescaleOneButton", timescaleOneButton, engine::optional);
    fields("timescaleDoubbleButton", timescaleDoubbleButton, engine::optional);
    fields("mainMenuButton", mainMenuButton, engine::optional);
    fields("mapMenuButton", mapMenuButton, engine::optional);
    fields("journalButton", journalButton, engine::optional);
    fields("introButton", introButton, engine::optional);
    fields("outroButton", outroButton, engine::optional);
    fields("creditsButton", creditsButton, engine::optional);
    fields("toggleOnlineButton", toggleOnlineButton, engine::optional);
    fields("openLogButton", openLogButton, engine::optional);
    fields("timelineDebugButton", timelineDebugButton, engine::optional);
    fields("completeLevelsButton", completeLevelsButton, engine::optional);
    fields("deleteAllUpgradesButton", deleteAllUpgradesButton, engine::optional);
    fields("increaseCoinsByOneThousand", increaseCoinsByOneThousand, engine::optional);
    fields("disableAllTutorials", disableAllTutorials, engine::optional);
    fields("changeDateAndTimeButton", changeDateAndTimeButton, engine::optional);
    fields("streamingAssetsPathButton", streamingAssetsPathButton, engine::optional);
    fields("checkIfFileExistsButton", checkIfFileExistsButton, engine::optional);
    fields("downloadFileOfTag", downloadFileOfTag, engine::optional);
    fields("downloadBundlesForEpisode", downloadBundlesForEpisode, engine::optional);
    fields("testPushNotification", testPushNotification, engine::optional);
}

void CommonDebugPanel::Init() {
    Bind(timescaleZeroButton, [] { M::MM()->TimeScaleDebugSet(0); });
    Bind(timescaleHalfButton, [] { M::MM()->TimeScaleDebugMultiply(0.5f); });
    Bind(timescaleOneButton, [] { M::MM()->TimeScaleDebugSet(1); });
    Bind(timescaleDoubbleButton, [] { M::MM()->TimeScaleDebugMultiply(2); });
    BindNavigation();
    BindCheats();
    BindProbes();
}

void CommonDebugPanel::Bind(engine::Button* button, std::function<void()> action) {
    if (button) button->onClick.Subscribe(this, std::move(action));
}

bool CommonDebugPanel::Reads(engine::Button* button, bool inputSet, std::string_view input) const {
    if (button && !inputSet) engine::ReportBrokenField(*this, input, "is not set, so its button stays unbound");
    return inputSet;
}

void CommonDebugPanel::BindNavigation() {
    Bind(mainMenuButton, [] { SwitchTo(ContentType::MainMenu, true); });
    Bind(mapMenuButton, [] { SwitchTo(ContentType::MapMenu, true); });
    Bind(introButton, [] { SwitchTo(ContentType::CutsceneIntro, true); });
    Bind(outroButton, [] { SwitchTo(ContentType::CutsceneOutro, true); });
    Bind(creditsButton, [] { SwitchTo(ContentType::CutsceneCredits, true); });
    Bind(journalButton, [] { M::UI()->journalPopup->Open(); });
    Bind(openLogButton, [] { M::DM()->ShowDebugScreen(true); });
    Bind(timelineDebugButton, [] { M::DM()->TurnTimelineControll(); });
    Bind(toggleOnlineButton, [this] { M::DM()->ToggleOnlineMode(toggleOnlineButton); });
    if (toggleOnlineButton) M::DM()->UpdateOnlineToggleLabel(toggleOnlineButton);
}

void CommonDebugPanel::BindCheats() {
    if (Reads(completeLevelsButton, bool(targetLevelName), "targetLevelName"))
        Bind(completeLevelsButton, [this] {
            M::DM()->CompleteLevels(targetLevelName->GetText());
            // The map shows the player's place and the places' bars as it loads.
            if (M::MM()->GetContentType() == ContentType::MapMenu) SwitchTo(ContentType::MapMenu, true);
        });
    Bind(deleteAllUpgradesButton, [] { M::DM()->DeleteAllUpgrades(); });
    Bind(increaseCoinsByOneThousand, [] { M::DM()->IncreaseCoinsByValue(kCheatCoins); });
    Bind(disableAllTutorials, [] { M::DM()->DisableAllTutorials(); });
    if (Reads(changeDateAndTimeButton, bool(targetDate), "targetDate"))
        Bind(changeDateAndTimeButton, [] { M::DM()->ChangeDate(); });
    if (!targetLevelName) return;
    targetLevelName->onEndEdit.Subscribe(this, [this](const std::string& level) {
        if (engine::Service<engine::Input>().Keyboard(engine::Key::Return).pressed) UnlockLevels(level);
    });
}

void CommonDebugPanel::BindProbes() {
    Bind(testPushNotification, [this] { M::DM()->TestPushNotification(outputText); });
    Bind(downloadFileOfTag, [this] {
        StartRoutine(M::DM()->DownloadOnDemandResourceOfTag(assetBundlesInput, outputText, resourceToSearchInput));
    });
    // The others act on the path or name typed into the field.
    const auto bindReading = [this](engine::Button* button, std::function<void()> action) {
        if (Reads(button, bool(assetBundlesInput), "assetBundlesInput")) Bind(button, std::move(action));
    };
    bindReading(streamingAssetsPathButton, [this] { assetBundlesInput->SetText(M::DM()->LogStreamingAssetsPath()); });
    bindReading(checkIfFileExistsButton,
                [this] { M::DM()->CheckIfFileExists(assetBundlesInput->GetText(), outputText); });
    bindReading(downloadBundlesForEpisode, [this] {
        StartRoutine(M::AssetBundlesManager()->DownloadAssetBundlesForNonScene(
            assetBundlesInput->GetText(), AssetBundlesProvider::RecordRef(), AssetBundlesProvider::RecordsRef(),
            DownloadVisualization::DownloadPopup));
    });
}

void CommonDebugPanel::ReportBrokenFields() const {
    Reads(completeLevelsButton, bool(targetLevelName), "targetLevelName");
    Reads(changeDateAndTimeButton, bool(targetDate), "targetDate");
    for (engine::Button* button :
         {streamingAssetsPathButton.Get(), checkIfFileExistsButton.Get(), downloadBundlesForEpisode.Get()}) {
        Reads(button, bool(assetBundlesInput), "assetBundlesInput");
    }
}

void CommonDebugPanel::UnlockLevels(const std::string& levelId) {
    M::DM()->CompleteLevels(levelId);
    M::DM()->TurnDebugControll();
    M::UI()->FadeOut(kMapReturnFade, 1);
    if (M::MM()->GetContentType() != ContentType::MainMenu) SwitchTo(ContentType::MainMenu, false);
    M::MM()->StartRoutine(ComeBackToMapMenu());
}

Routine CommonDebugPanel::ComeBackToMapMenu() {
    co_await engine::Until([] { return IsShowing(ContentType::MainMenu); });
    SwitchTo(ContentType::MapMenu, false);
    co_await engine::Until([] { return IsShowing(ContentType::MapMenu); });
    M::UI()->FadeIn(kMapReturnFade);
}

void CommonDebugPanel::OnEnable() {
    if (outputPanel) outputPanel->SetActive(true);
}

void CommonDebugPanel::OnDisable() {
    if (outputPanel) outputPanel->SetActive(false);
}

void CommonDebugPanel::Update() {
    if (!contentText) return;
    const ContentType content = M::MM()->GetContentType();
    const bool hasLevel = content == ContentType::GamePlay || content == ContentType::CutsceneIntro ||
                          content == ContentType::CutsceneOutro;
    contentText->SetText(engine::EnumName(content) + (hasLevel ? " " + M::MM()->LevelID() : ""));
}
