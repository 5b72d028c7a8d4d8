#pragma once

#include <set>

#include "content.h"
#include "data/tables/chapter_sheet.h"
#include "data/tables/level_sheet.h"

/// The level and chapter tables as one edition of the game reads them.
struct Edition {
    std::string name;
    bool freeToPlay = false;
    std::string mainDocument, levelsSheet, chaptersSheet;
    /// The edition's configuration template, and the levels that fields of its MainConfig name.
    std::string configTemplate;
    std::vector<std::pair<std::string, std::string>> configuredLevels;
    const Table* levelsTable = nullptr;
    std::shared_ptr<LevelSheet> levels;
    std::shared_ptr<ChapterSheet> chapters;
};

/// What the checks of the tables learn, for those of the scripts and scenes.
struct Findings {
    std::vector<Edition> editions;
    /// The keys of the first language, which every text cell must name.
    std::set<std::string> textKeys;
    /// An object of the level that a tutorial step points at, on that line of the table; with an area, the object
    /// is searched under it. A minigame's step names the minigame as its area, and may point at nothing in it.
    struct TutorialObject {
        int line = 0;
        std::string name, area;
        bool areaIsMinigame = false;
    };
    /// By level.
    std::map<std::string, std::vector<TutorialObject>> tutorialObjects;
    fs::path tutorialsFile;

    /// The line of the level's row in the level table, or 0.
    int LevelLine(const std::string& level) const;
    /// Every level of either edition, in table order, with the edition that plays it last.
    std::vector<std::pair<std::string, const Edition*>> AllLevels() const;
};

/// Every edition sets this while its tables are read and checked.
void SetEdition(const Edition& edition);

void CheckLevelTables(const Content& content, Findings& findings);
void CheckLanguages(const Content& content, Findings& findings);
void CheckLevelColumns(const Content& content, const Findings& findings);
/// Every template loads without fault, and its animators find their targets.
void CheckTemplates(const Content& content);
void CheckTutorials(const Content& content, Findings& findings);
class StageObjects;
/// A level's gameplay tables and scripts; with its stage, also the objects that they name.
void CheckLevel(const Content& content, const Findings& findings, const std::string& level, const Edition& edition,
                const StageObjects* stage);
/// The scenes that are not locations: those of the menus, which need one another, and the first, which holds the
/// managers. They are read without waking, since none of them can run without the whole game.
void CheckMenuScenes(const Content& content, engine::Runtime& runtime);
/// Loads each location's scene and checks it, and the levels that are played in it; then the other levels.
void CheckLocations(const Content& content, const Findings& findings, engine::Runtime& runtime);
