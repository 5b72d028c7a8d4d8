/*
 * Turns worksheets into the typed tables of the game, its language and the current level. The
 * loading routines share one pattern: start all reads, wait once, then build each table from its
 * text. LoadMainSheets has to finish before LoadLevelSheets, which finds the level's documents in
 * _levelSheet. The remaining methods derive cutscene IDs, level selections, chapter details and
 * sheet names.
 */
#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "data/tables/balance_sheet.h"
#include "data/tables/chance_sheet.h"
#include "data/tables/chapter_sheet.h"
#include "data/tables/daily_tasks_sheet.h"
#include "data/tables/level_object_sheets.h"
#include "data/tables/level_sheet.h"
#include "data/tables/timeline_sheet.h"
#include "data/tables/upgrades_sheet.h"
#include "data/tables/worksheet_reads.h"
#include "economy/rewards/in_game_purchases_sheet.h"
#include "tutorials/tutorials_sheet.h"
#include "ui/localisation/lang_manager.h"
#include "ui/localisation/language_config.h"

namespace {

constexpr const char* kOrders = "Orders";
constexpr const char* kCustomers = "Customers";
constexpr const char* kOrderTargets = "OrderTargets";
constexpr const char* kCritter = "Critter";
constexpr const char* kLevelModifiers = "LevelModifiers";

template <class T, class... Arguments>
void Build(std::shared_ptr<T>& table, const Arguments&... arguments) {
    // Replaces the table instead of refilling it, so anyone still holding the old pointer keeps
    // unchanged data. The pointer is assigned only after the new table is complete; if its
    // constructor throws, the old table stays.
    table = std::make_shared<T>(arguments...);
}

std::string FindCutscene(const LevelSheet& levels, std::string_view number) {
    for (const auto& [id, row] : levels.rows) {
        // The type must match exactly, the number in any letter case. The first matching row wins,
        // and without one the ID is empty.
        if (row.type == C::CUTSCENE_TAG && engine::EqualsIgnoreCase(row.number, number)) return id;
    }
    return {};
}

engine::OrderedMap<std::string, LevelSheetData> SelectLevels(const LevelSheet& levels, bool multiplayer) {
    engine::OrderedMap<std::string, LevelSheetData> selected;
    for (const auto& [id, row] : levels.rows) {
        // Every type other than the multiplayer tag counts as singleplayer, so cutscene rows land
        // in that selection too.
        if ((row.type == C::MULTIPLAYER_LEVEL_TAG) == multiplayer) selected[id] = row;
    }
    return selected;
}

}  // namespace

Routine MainManager::LoadMainSheets() {
    const Handle<MainConfig> config = Config;
    const std::string document = config->MainDocument();
    const bool isOnline = C::IF_ONLINE_MODE;
    WorksheetReads reads;
    // The main worksheet is read only online, and the build below has the same condition, so that
    // text is asked for only where a read was started.
    if (isOnline) reads.Start(document, config->mainWorksheet);
    for (const std::string& worksheet :
         {config->levelsWorksheet, config->chaptersWorksheet, config->balanceWorksheet, config->masterValuesWorksheet,
          config->inGamePurchasesWorksheet, config->upgradesWorksheet, config->upgradesBalanceWorksheet,
          config->tutorialsWorksheet}) {
        reads.Start(document, worksheet);
    }
    reads.Start(config->f2pDocument, config->dailyTasksWorksheet);
    if (isOnline) StartRoutine(LoadLangSheets());
    // The language tables have reads of their own, which this set does not know. LoadLangSheets
    // holds _isLoadingSheets true until its translations are in place, so the condition makes this
    // routine wait for them too.
    co_await reads.Wait([this] { return !_isLoadingSheets; });

    // A generic lambda, because each table has its own type but is built from the same document in
    // the same way.
    const auto build = [&](auto& table, const std::string& worksheet) {
        const SheetSource source(document, worksheet);
        Build(table, reads.Text(document, worksheet), SheetName(MAIN_DOC_NAME, worksheet));
    };
    if (isOnline) build(_mainSheet, config->mainWorksheet);
    build(_levelSheet, config->levelsWorksheet);
    build(_chapterSheet, config->chaptersWorksheet);
    build(_balanceSheet, config->balanceWorksheet);
    build(_masterValuesSheet, config->masterValuesWorksheet);
    // The two worksheets are read in every variant but built only here; elsewhere both pointers
    // stay as they were.
    if (C::IF_ENABLE_FREE_TO_PLAY) {
        build(_inGamePurchasesSheet, config->inGamePurchasesWorksheet);
        const SheetSource source(config->f2pDocument, config->dailyTasksWorksheet);
        Build(_dailyTasksSheet, reads.Text(config->f2pDocument, config->dailyTasksWorksheet),
              SheetName(F2P_DOC_NAME, config->dailyTasksWorksheet));
    }
    build(_upgradesSheet, config->upgradesWorksheet);
    build(_upgradesBalanceSheet, config->upgradesBalanceWorksheet);
    build(_tutorialsSheet, config->tutorialsWorksheet);

    LoadSheetData();
    // Set after LoadSheetData, so that whoever sees the flag also finds the level numbers and
    // cutscene IDs ready.
    _mainSheetsLoaded = true;
    co_await engine::NextFrame();
}

void MainManager::LoadSheetData() {
    _levelSheet->LoadLevelNumbers();
    SetupCutscenes();
}

// Has to run again after each load of the level table, because PlayContentAfterCutscene compares
// _levelID with these IDs to decide what comes next.
void MainManager::SetupCutscenes() {
    _introLevel = FindCutscene(*_levelSheet, C::INTRO_NUMBER_NAME);
    _outroLevel = FindCutscene(*_levelSheet, C::OUTRO_NUMBER_NAME);
    _creditsLevel = FindCutscene(*_levelSheet, C::CREDITS_NUMBER_NAME);
}

Routine MainManager::LoadLangSheets() {
    _isLoadingSheets = true;
    const Handle<LanguageConfig> config = M::CFG()->languageConfig;
    const std::string language = C::GetLanguageName(C::LANGUAGE);
    WorksheetReads reads;
    // Both documents name their worksheets by language, so the same worksheet name is read from
    // each.
    reads.Start(config->langDocument, language);
    reads.Start(config->commonLangDocument, language);
    co_await reads.Wait();

    {
        const SheetSource source(config->langDocument, language);
        Build(_projectLangSheet, reads.Text(config->langDocument, language), SheetName(LANG_DOC_NAME, language));
    }
    {
        const SheetSource source(config->commonLangDocument, language);
        Build(_commonLangSheet, reads.Text(config->commonLangDocument, language),
              SheetName(COMMON_LANG_DOC_NAME, language));
    }
    M::LANG()->SetTranslations(_projectLangSheet->rows);
    M::LANG()->SetCommonTranslations(_commonLangSheet->rows);
    // Cleared only after the translations are handed over, as LoadMainSheets goes on once this is
    // false.
    _isLoadingSheets = false;
    co_await engine::NextFrame();
}

Routine MainManager::LoadLevelSheets() {
    // A copy, not a reference: the routine is suspended below, and a reload of the main tables in
    // that time would replace the sheet that owns the row. The current level must have a row here.
    const LevelSheetData row = _levelSheet->rows.at(_levelID);
    const std::string key = _level.Key();
    const std::string intro = fmt::format("{} {}", C::INTRO_NUMBER_NAME, key);
    const std::string outro = fmt::format("{} {}", C::OUTRO_NUMBER_NAME, key);
    // A replay takes the worksheet named in the row's replayable column. If that is empty, or this
    // is no replay, the worksheet named after the level key is used.
    const std::string gameplay = currentLevelStageReplayable && !row.replayable.empty() ? row.replayable : key;
    WorksheetReads reads;
    reads.Start(row.storyDoc, intro);
    reads.Start(row.storyDoc, outro);
    // The pointer from c_str stays valid because the string lives in the routine and the loop ends
    // before the wait.
    for (const char* worksheet : {gameplay.c_str(), kOrders, kOrderTargets, kCustomers, kCritter, kLevelModifiers}) {
        reads.Start(row.gameplayDoc, worksheet);
    }
    co_await reads.Wait();

    // A level need not have every worksheet: a cutscene has no shift and no orders, and many a level has no outro. What
    // its documents lack reads as the empty text, which the reader tells of as it leaves the table empty.
    const auto text = [&](const std::string& worksheet) { return reads.Text(row.gameplayDoc, worksheet); };
    const auto script = [&](const std::string& document, const std::string& worksheet, Table<TimelineSheet>& sheet) {
        const SheetSource source(document, worksheet);
        SetTimelineSheet(reads.Text(document, worksheet), sheet);
    };
    script(row.gameplayDoc, gameplay, _gameplaySheet);
    script(row.storyDoc, intro, _introSheet);
    script(row.storyDoc, outro, _outroSheet);
    const auto build = [&](auto& table, const char* worksheet, const auto&... arguments) {
        const SheetSource source(row.gameplayDoc, worksheet);
        Build(table, text(worksheet), arguments...);
    };
    // These worksheet names are the same for every level, so the key tells each table which level
    // it is built for.
    build(_ordersSheet, kOrders, key, LevelSheetName(GAMEPLAY_DOC_NAME, _levelID, kOrders));
    build(_customerSheet, kCustomers, key, LevelSheetName(GAMEPLAY_DOC_NAME, _levelID, kCustomers));
    build(_orderTargetsSheets, kOrderTargets, key);
    build(_critterSheet, kCritter, key);
    build(_levelModifiersSheet, kLevelModifiers, key);
    if (!C::IF_ONLINE_MODE) co_await engine::NextFrame();
}

void MainManager::SetTimelineSheet(const std::string& json, Table<TimelineSheet>& timelineSheet) {
    // Starts from a fresh sheet, so an empty text leaves an empty timeline and not the rows of the
    // level before.
    Build(timelineSheet);
    SheetReader::LoadSheet(json, *timelineSheet);
}

engine::OrderedMap<std::string, LevelSheetData> MainManager::GetSingleplayerLevelsSheetData() const {
    return SelectLevels(*_levelSheet, false);
}
engine::OrderedMap<std::string, LevelSheetData> MainManager::GetMultiplayerLevelsSheetData() const {
    return SelectLevels(*_levelSheet, true);
}

std::string MainManager::GetChapterName(const std::string& level) const {
    // A level may be found on no page at all, which gives the empty string; if it is on several,
    // the last one counts.
    const ChapterSheetData* page = _chapterSheet->FindLastPageOf(level);
    return page ? page->navbar : std::string();
}

std::string MainManager::GetMainScene(const ::ChapterSheet& chapterSheet) const {
    // The caller chooses the chapter table, but the level looked up is the current one.
    const ChapterSheetData* page = chapterSheet.FindLastPageOf(_levelID);
    return page ? page->mainScene : std::string();
}

std::string MainManager::SheetName(const std::string& docName, const std::string& sheetName) {
    return docName + "/" + sheetName;
}
std::string MainManager::LevelDocName(const std::string& docName, const std::string& levelName) {
    return docName + "(" + levelName + ")";
}

std::string MainManager::LevelSheetName(const std::string& docName, const std::string& levelName,
                                        const std::string& sheetName) {
    // "Gameplay", "3_12" and "Orders" give "Gameplay(3_12)/Orders".
    return SheetName(LevelDocName(docName, levelName), sheetName);
}
