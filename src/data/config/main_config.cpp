/*
 * Copies the settings of the configuration scene into the globals of `C`, and answers questions
 * about chapters, episodes and levels. Init comes first, since MainDocument reads a switch that it
 * copies. InitChaptersData needs the main manager and its chapter sheet; until it has run, the
 * chapters have no episodes and EpisodeExists finds none. Lookups by id share one linear search
 * that gives null when nothing matches.
 */
#include "data/config/main_config.h"

#include "engine/render/sprite.h"
#include "engine/video/video_player.h"

#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/tables/chapter_sheet.h"
#include "debug/debug_manager.h"
#include "frontend/chapters/previously_game_data.h"

namespace {

// Gives the first record whose Id() equals the text, or null. Id is called through each pointer,
// so the list must not hold null entries.
template <class Record>
std::shared_ptr<Record> FindById(const std::vector<std::shared_ptr<Record>>& records, const std::string& id) {
    const auto found = std::ranges::find(records, id, &Record::Id);
    return found == records.end() ? nullptr : *found;
}

}  // namespace

void HowToPlayHint::Describe(engine::Fields& fields) {
    fields("text", text);
    fields("sprite", sprite);
}

// Keys are the member names without a leading underscore. FindSwitch looks fields up by key, so
// renaming one also changes the names it answers to.
void MainConfig::Describe(engine::Fields& fields) {
    fields("mainWorksheet", mainWorksheet);
    fields("levelsWorksheet", levelsWorksheet);
    fields("chaptersWorksheet", chaptersWorksheet);
    fields("balanceWorksheet", balanceWorksheet);
    fields("masterValuesWorksheet", masterValuesWorksheet);
    fields("inGamePurchasesWorksheet", inGamePurchasesWorksheet);
    fields("upgradesWorksheet", upgradesWorksheet);
    fields("upgradesBalanceWorksheet", upgradesBalanceWorksheet);
    fields("tutorialsWorksheet", tutorialsWorksheet);
    fields("f2pDocument", f2pDocument);
    fields("dailyTasksWorksheet", dailyTasksWorksheet);
    fields("firstLevel", firstLevel);
    fields("debugMode", debugMode);
    fields("onlineMode", onlineMode);
    fields("useAccessToken", useAccessToken);
    fields("accessToken", accessToken);
    fields("useController", useController);
    fields("DisallowCombo", DisallowCombo);
    fields("projectLoadingScreenHints", projectLoadingScreenHints);
    fields("howToPlayHints", howToPlayHints);
    fields("mainDocument", _mainDocument);
    fields("mainPremiumDocument", _mainPremiumDocument);
    fields("lastLevel", _lastLevel);
    fields("debugMultiOrders", _debugMultiOrders);
    fields("showSplashScreen", _showSplashScreen);
    fields("showEnvironment", _showEnvironment);
    fields("showOnlyStoryJournal", _showOnlyStoryJournal);
    fields("enableAchievements", _enableAchievements);
    fields("enableCollectibles", _enableCollectibles);
    fields("enableScenePreview", _enableScenePreview);
    fields("enableFreeToPlay", _enableFreeToPlay);
    fields("showMissingTranslationSign", _showMissingTranslationSign);
    fields("showTranslationSign", _showTranslationSign);
    fields("disableHintsAfterCertainLevel", _disableHintsAfterCertainLevel);
    fields("isOutroOnJournal", _isOutroOnJournal);
    fields("collectiblesRequiredLevel", _collectiblesRequiredLevel);
    fields("missingTranslationSign", _missingTranslationSign);
    fields("translationSign", _translationSign);
    fields("lastLevelWithHints", _lastLevelWithHints);
    fields("levelsWithoutCombos", _levelsWithoutCombos);
    fields("levelsWithoutMap", _levelsWithoutMap);
    fields("outroDelay", _outroDelay);
    fields("loadingScreenMinTime", _loadingScreenMinTime);
    fields("inRowComboLabelExtraOffset", _inRowComboLabelExtraOffset);
    fields("bonusScoreShowDelay", _bonusScoreShowDelay);
    fields("videoClips", _videoClips);
    fields("startLivesCount", _startLivesCount);
    fields("retrieveLifeOvertime", _retrieveLifeOvertime);
    fields("rewardedDaysCap", _rewardedDaysCap);
    fields("returnRewardDaysCap", _returnRewardDaysCap);
    fields("lifeCost", _lifeCost);
    fields("dailyLivesAdsLimit", _dailyLivesAdsLimit);
    fields("dailyDoubleCoinsAdsLimit", _dailyDoubleCoinsAdsLimit);
    fields("dailyTasksUnlockLevel", _dailyTasksUnlockLevel);
    fields("dailyRewardUnlockLevel", _dailyRewardUnlockLevel);
    fields("chapters", _chapters);
    fields("episodes", _episodes);
    fields("dummyEpisodeData", _dummyEpisodeData);
    fields("previouslyOnGame", _previouslyOnGame);
    fields("defaultLockedChapterSprite", _defaultLockedChapterSprite);
}

std::optional<bool> MainConfig::FindSwitch(std::string_view name) {
    // Only one underscore goes: "_enableFreeToPlay" becomes "enableFreeToPlay", the key used in
    // Describe.
    if (name.starts_with('_')) name.remove_prefix(1);
    const bool* value = FindField(name).As<bool>();
    // Public switches are told apart by address, not by value. "debugMode" finds a field, but its
    // address is in this list, so the answer is empty, as it is when no bool is found.
    const std::array publicSwitches = {&debugMode, &onlineMode, &useAccessToken, &useController, &DisallowCombo};
    return value && !engine::Contains(publicSwitches, value) ? std::optional(*value) : std::nullopt;
}

void MainConfig::Init() {
    // With no main manager, this scene gives way to the first one. Nothing is copied into `C` and
    // Initialised() stays false.
    if (!M::MM()) {
        engine::Scenes::UnloadAsync(GetObject()->GetScene()->Name());
        engine::Scenes::LoadAsync(C::FirstSceneName);
        return;
    }
    MainManager::Config = this;
    // From here on these are copies: a field changed later does not reach `C` until Init runs
    // again.
    C::IF_ENABLE_ACHIEVEMENTS = _enableAchievements;
    C::IF_ENABLE_COLLECTIBLES = _enableCollectibles;
    C::IF_ENABLE_SCENE_PREVIEW = _enableScenePreview;
    C::IF_ENABLE_FREE_TO_PLAY = _enableFreeToPlay;
    C::COLLECTIBLES_REQUIRED_LEVEL = _collectiblesRequiredLevel;
    C::IF_SHOW_SPLASHSCREEN = _showSplashScreen;
    C::IF_SHOW_ENVIRONMENT = _showEnvironment;
    C::IF_SHOW_ONLY_STORY_JOURNAL = _showOnlyStoryJournal;
    C::IF_SHOW_TRANSLATION = _showTranslationSign;
    C::IF_SHOW_MISSING_TRANSLATION = _showMissingTranslationSign;
    C::MISSING_TRANSLATION_SIGN = _missingTranslationSign;
    C::TRANSLATION_SIGN = _translationSign;
    C::SetDebugMode(debugMode);
    C::SetOnlineMode(onlineMode);
    C::LOADING_SCREEN_MIN_TIME = _loadingScreenMinTime;
    // Comes after the copies, so that the switches in `C` are already this scene's when it runs.
    M::DM()->Init();
    // Set last, so Initialised() tells callers that the copies and the call above are complete.
    _initialised = true;
}

void MainConfig::InitChaptersData() {
    const ChapterSheet& pages = *M::MM()->ChapterSheet();
    for (const std::shared_ptr<ChapterData>& chapter : _chapters) {
        // Built afresh for each chapter, so running this again replaces the episodes instead of
        // adding to them.
        ChapterData::EpisodeList episodes;
        for (const auto& [id, page] : pages.rows) {
            if (page.chapter != chapter->Id()) continue;
            const std::shared_ptr<EpisodeData> episode = GetEpisodeDataByName(page.episode);
            if (!episode) {
                // An unknown episode is logged and left out, and the loop goes on with the
                // remaining rows. The null check also keeps null out of the list, which FindById
                // could not handle.
                pages.LogSheetError("Episode is not configured", page.episode);
            } else if (!engine::Contains(episodes, episode)) {
                // An episode with several rows enters once, at its first row: rows for A, B, A
                // give the list A, B.
                episodes.push_back(episode);
            }
        }
        chapter->SetEpisodes(std::move(episodes));
    }
}

std::shared_ptr<EpisodeData> MainConfig::GetEpisodeDataByName(const std::string& name) const {
    return FindById(_episodes, name);
}

bool MainConfig::EpisodeExists(const std::string& episodeID) const {
    // Searches the chapters' own lists, not `_episodes`, so an episode that is configured but
    // placed in no chapter does not count.
    return std::ranges::any_of(
        _chapters, [&](const auto& chapter) { return FindById(chapter->Episodes(), episodeID) != nullptr; });
}

bool MainConfig::ChapterExists(const std::string& chapterID) const { return FindById(_chapters, chapterID) != nullptr; }

const std::string& MainConfig::MainDocument() const {
    // The premium document is used only when free-to-play is off and a premium name is set. With
    // free-to-play off and that name blank, the ordinary document still serves.
    return C::IF_ENABLE_FREE_TO_PLAY || _mainPremiumDocument.empty() ? _mainDocument : _mainPremiumDocument;
}

bool MainConfig::CanEarnBonus(const std::string& levelID) const {
    // Whole ids are compared: listing "2_3" stops the bonus for "2_3" but not for "2_30".
    return !engine::Contains(_levelsWithoutCombos, levelID);
}
