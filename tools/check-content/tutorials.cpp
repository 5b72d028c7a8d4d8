// The tutorials table and the interface's tutorial sequences: kinds, conditions, the levels and steps that they name,
// and their texts.

#include <fstream>

#include "checks.h"
#include "core/main_manager.h"
#include "data/balance/balance_config.h"
#include "data/config/main_config.h"
#include "economy/boosters/booster_data.h"
#include "frontend/map/location_marker.h"
#include "frontend/menus/map_menu.h"
#include "stage.h"
#include "tutorials/sequences/ui_tutorial_config.h"
#include "tutorials/sequences/ui_tutorial_sequence.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/steps/tutorial_kinds.h"
#include "tutorials/steps/tutorial_settings.h"
#include "tutorials/tutorials_sheet.h"
#include "ui/popups/popup.h"

namespace {

using Type = TutorialConditionType;

// Both the file to search for line numbers and the scene to load go by this name.
constexpr const char* kConfigScene = "config";

// The kinds whose argument is a level id. Both the sequences' conditions and the table's are
// tested with it, so a new kind that takes a level belongs here, or its argument goes unchecked.
bool NamesALevel(Type type) {
    return type == Type::LevelComplete || type == Type::CurrentLevel || type == Type::PreviouslyPlayedLevel ||
           type == Type::LevelCompletedTwoTimes || type == Type::LevelCompletedThreeTimes;
}

// An empty argument and "[all]" pass without a lookup; another text must equal a level's id
// exactly.
bool IsLevel(const Findings& findings, const std::string& level) {
    return level.empty() || level == "[all]" ||
           std::ranges::any_of(findings.AllLevels(), [&](const auto& entry) { return entry.first == level; });
}

/// What a step's conditions on bought upgrades and used boosters may name: the upgrade table's ids and the boosters of
/// the balance configuration.
std::set<std::string> UpgradeAndBoosterIds(const Content& content, const Edition& edition) {
    // A source that can't be found adds nothing, and CheckTutorials then reports the table's
    // conditions that name its ids.
    std::set<std::string> ids;
    if (const Table* upgrades = content.Find(edition.mainDocument, "Upgrades")) {
        // The first row holds the column titles, so the data starts at row 1. The table needs at
        // least that row, as front() on an empty one is undefined.
        const SheetColumns columns(upgrades->rows.front().cells);
        for (size_t row = 1; row < upgrades->rows.size(); ++row) {
            ids.insert(columns.SafeText(upgrades->rows[row].cells, "#uniqueId"));
        }
    }
    if (const Handle<engine::Object> balance = engine::Templates::Load("config/balance")) {
        if (const auto config = balance->GetComponentInChildren<BalanceConfig>(engine::Inactive::Include)) {
            for (const auto& booster : config->BoosterData()) ids.insert(booster->Id());
        }
    }
    return ids;
}

/// The line of the first line of a file that holds the text, or 0.
int LineOfText(const fs::path& file, const std::string& text) {
    // A file that can't be opened gives no lines and so the answer 0. Callers here put quotes
    // around the text, so that a search for "1_1" doesn't stop at a line with "1_10".
    std::ifstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (engine::HasText(line, text)) return number;
    }
    return 0;
}

/// A sequence's conditions name what the whole content must hold, so they are checked once every id is known.
struct NamedCondition {
    fs::path file;
    // Always above 0, since CheckConditions skips a condition whose argument isn't written in the
    // file.
    int line;
    UITutorialCondition condition;
};

// Reports at once what the level list and the switches can settle, and puts the UITutorialSeen
// conditions into seenConditions for the end of CheckTutorials. It serves both the sequences in
// the templates and the configuration's replacements for their conditions.
void CheckConditions(const Content& content, const Findings& findings, const fs::path& file,
                     const std::vector<UITutorialCondition>& conditions, std::vector<NamedCondition>& seenConditions) {
    // Switches are looked up in a configuration with its default values, not in the one that the
    // config scene holds.
    MainConfig switches;
    for (const UITutorialCondition& condition : conditions) {
        const std::string kind = engine::EnumName(condition.conditionType);
        // The kinds after these are the tutorials table's: a sequence's condition of such a kind never holds.
        if (condition.conditionType > Type::LevelCompletedThreeTimes) {
            // The test above goes by the order of the enum: a kind declared after
            // LevelCompletedThreeTimes counts as the table's. Where the file doesn't spell the
            // kind out, there is no line to point at and nothing is reported.
            if (const int line = LineOfText(file, fmt::format("\"{}\"", kind)); line > 0) {
                content.report.Add(file, line,
                                   fmt::format("the condition {} belongs to the tutorials table: on a sequence it "
                                               "never holds",
                                               kind));
            }
            continue;
        }
        // A sequence of a template that this one builds on is reported at its own file.
        const int line = LineOfText(file, fmt::format("\"{}\"", condition.argument));
        // Without this, one wrong argument would be reported again for each template that inherits
        // the sequence.
        if (line == 0) continue;
        if (NamesALevel(condition.conditionType) && !IsLevel(findings, condition.argument)) {
            content.report.Add(file, line,
                               fmt::format("the condition {} names {}, which is no level", kind, condition.argument));
        } else if (condition.conditionType == Type::ConfigParameterSet && !switches.FindSwitch(condition.argument)) {
            content.report.Add(file, line,
                               fmt::format("the condition {} names {}, which is no switch of the main configuration",
                                           kind, condition.argument));
        } else if (condition.conditionType == Type::UITutorialSeen && !condition.argument.empty()) {
            // An empty argument isn't kept, so it is never reported; the table's conditions of
            // this kind are treated alike.
            seenConditions.push_back({file, line, condition});
        }
    }
}

// Works in two passes whose order matters. The templates fill sequenceIds and have their
// conditions and messages checked; then the configuration's changes are held against those ids.
// With the passes swapped, every change would be reported as being on no screen. Both output
// parameters are read again by CheckTutorials.
void CheckSequences(const Content& content, const Findings& findings, std::set<std::string>& sequenceIds,
                    std::vector<NamedCondition>& seenConditions) {
    for (const std::string& path : engine::Files::List("templates", ".json")) {
        const Handle<engine::Object> original = engine::Templates::Load(path);
        if (!original) continue;
        const fs::path file = content.TemplateFile(path);
        // Inactive objects are included, as a sequence on a hidden part of a screen still has an
        // id that others may name.
        for (const auto& sequence : original->GetComponentsInChildren<UITutorialSequence>(engine::Inactive::Include)) {
            // A sequence that several templates share comes by more than once; the set keeps its
            // id once.
            sequenceIds.insert(sequence->GetSequeneID());
            CheckConditions(content, findings, file, sequence->triggerConditions, seenConditions);
            for (const UITutorialEvent& event : sequence->tutorialEvents) {
                const int line = LineOfText(file, fmt::format("\"{}\"", event.message));
                if (line > 0 && event.showMessage && !findings.textKeys.contains(event.message)) {
                    content.report.Add(file, line, fmt::format("the message \"{}\" is no text key", event.message));
                }
            }
        }
    }

    // The configuration's changes to sequences, which it finds by their ids.
    const fs::path file = content.SceneFile(kConfigScene);
    // A config scene without a file, or one that doesn't load, leaves a null handle and skips the
    // whole pass, the unloading included.
    if (const Handle<engine::Scene> scene = fs::exists(file) ? engine::Scenes::LoadAsleep(kConfigScene) : nullptr) {
        for (const Handle<engine::Object>& root : scene->Roots()) {
            for (const auto& config : root->GetComponentsInChildren<UITutorialConfig>(engine::Inactive::Include)) {
                for (const UITutorialConfig::SequenceParams& params : config->sequenceParamsArray) {
                    if (!sequenceIds.contains(params.SequenceID())) {
                        content.report.Add(file, LineOfText(file, fmt::format("\"{}\"", params.SequenceID())),
                                           fmt::format("the sequence \"{}\" is on no screen", params.SequenceID()));
                    }
                    // The conditions in the parameters are looked at only where they are marked as
                    // replacing the sequence's own.
                    if (params.OverrideTriggerConditions()) {
                        CheckConditions(content, findings, file, params.triggerConditions, seenConditions);
                    }
                }
            }
        }
        engine::Scenes::UnloadAsync(kConfigScene);
    }
    TakeGameMessages();  // each template has had its say when the templates were checked
}

/// The screens' objects that steps on the menus name: popups, the map's markers and its lesson panels.
class MenuObjects {
public:
    // Loads the screens' scenes and keeps them loaded for as long as this object lives, since the
    // handles that it gives out point into them. A scene that doesn't load adds nothing, and the
    // names that it would have held are then reported as unknown.
    MenuObjects() {
        for (const char* scene : kScenes) {
            const Handle<engine::Scene> loaded = engine::Scenes::LoadAsleep(scene);
            for (const Handle<engine::Object>& root :
                 loaded ? loaded->Roots() : std::vector<Handle<engine::Object>>()) {
                for (const auto& popup : root->GetComponentsInChildren<Popup>(engine::Inactive::Include))
                    _popups.emplace_back(popup->GetObject());
                for (const auto& marker : root->GetComponentsInChildren<LocationMarker>(engine::Inactive::Include))
                    _markers.insert(marker->Name());
                for (const auto& map : root->GetComponentsInChildren<MapMenu>(engine::Inactive::Include)) {
                    // The first map menu that has such a parent settles it; later ones are passed
                    // over.
                    if (!_panels) _panels = map->TutorialObjectsParent();
                }
                _roots.push_back(root);
            }
        }
    }
    // Unloads by the same list that the constructor loads from, so the two stay in step when a
    // scene is added.
    ~MenuObjects() {
        for (const char* scene : kScenes) engine::Scenes::UnloadAsync(scene);
        TakeGameMessages();  // the scenes have had their say when the menus were checked
    }

    /// The interface finds its popups by their field names, whatever their case.
    Handle<engine::Object> FindPopup(const std::string& name) const {
        // Both names are lowered before they are compared, so "ShopPopup" matches "shopPopup". If
        // two popups match, the one loaded first is returned.
        const auto found = std::ranges::find_if(_popups, [&](const auto& popup) {
            return popup && engine::ToLower(popup->Name()) == engine::ToLower(name);
        });
        return found == _popups.end() ? nullptr : *found;
    }
    bool IsMarker(const std::string& name) const { return _markers.contains(name); }
    // With no panels' parent found, no name is a panel, and every tut_ShowGameObject step is
    // reported.
    bool IsPanel(const std::string& name) const { return _panels && _panels->FindDescendant(name); }
    /// An object of the interface, for a step that searches under it; null when the level must hold it.
    Handle<engine::Object> Find(const std::string& name) const {
        // Goes through the roots in loading order, testing a root's own name before its
        // descendants. A name found in "main" therefore hides the same name in "boot".
        for (const Handle<engine::Object>& root : _roots) {
            if (root && root->Name() == name) return root;
            if (const auto found = root ? root->FindDescendant(name) : nullptr) return found;
        }
        return nullptr;
    }

private:
    // The order decides which scene wins when both hold an object of the same name.
    static constexpr const char* kScenes[] = {"main", "boot"};
    std::vector<Handle<engine::Object>> _roots, _popups;
    std::set<std::string> _markers;
    Handle<engine::Object> _panels;
};

/// What a step of one of the menus' kinds names must be on the screens; a step that searches under an object of
/// the level leaves that to the level's check.
void CheckMenuStep(const MenuObjects& menus, const TutorialSettings& settings, const auto& add) {
    // A step that names no object gets an empty string here, so that front() isn't called on an
    // empty list. The branches below treat it differently: a marker or exact-element step may
    // leave it empty, while a panel step still has its empty name looked up.
    const std::string first = settings.objectsToSelectNames.empty() ? "" : settings.objectsToSelectNames.front();
    const std::string& kind = settings.kind;
    if (kind == "tut_ShowOnPopup" || kind == "tut_ClosePopup") {
        if (!menus.FindPopup(settings.parameter))
            add(fmt::format("#parameter \"{}\" is no popup of the interface", settings.parameter));
    } else if (kind == "tut_ShowMarker") {
        if (!first.empty() && !menus.IsMarker(first))
            add(fmt::format("#objectToSelect \"{}\" is no marker of the map", first));
    } else if (kind == "tut_ShowGameObject") {
        if (!menus.IsPanel(first))
            add(fmt::format("#objectToSelect \"{}\" is no panel among the map's lesson objects", first));
    } else if (kind == "tut_PointOnExactElement" && !first.empty()) {
        // A null area is no mistake at this point: CheckTutorials makes the same search and hands
        // such a step on to the level's objects.
        const Handle<engine::Object> area = menus.Find(settings.parameter);
        if (area && !area->FindDescendant(first))
            add(fmt::format("#objectToSelect \"{}\" is not under {}", first, settings.parameter));
    }
}

}  // namespace

// Runs in an order that each part needs: the sequences give their ids, the raw table gives each
// step's line, the rows are then checked against both, and the conditions put aside come last.
// What can be judged only with a level's scene goes into findings.tutorialObjects. Without a table
// it stops after the sequences, and the conditions put aside are not looked at.
void CheckTutorials(const Content& content, Findings& findings) {
    std::set<std::string> sequenceIds;
    std::vector<NamedCondition> seenConditions;
    CheckSequences(content, findings, sequenceIds, seenConditions);

    // The table is taken from the first edition's document, so there must be at least one edition.
    const Edition& edition = findings.editions.front();
    const MainConfig defaults;
    const Table* table = content.Find(edition.mainDocument, defaults.tutorialsWorksheet);
    if (!table) return;
    // The table is read twice over: this sheet gives the rows' parsed contents by id, while the
    // raw table still knows the line of each row, which the reports need.
    const auto sheet = content.Read<TutorialsSheet>(*table, edition.mainDocument + "/" + defaults.tutorialsWorksheet);
    const SheetColumns columns(table->rows.front().cells);
    std::map<std::string, int> lines;
    for (size_t row = 1; row < table->rows.size(); ++row) {
        const std::string id = columns.SafeText(table->rows[row].cells, "#uniqueId");
        const int line = table->rows[row].line;
        if (const auto [first, inserted] = lines.emplace(id, line); !inserted) {
            content.report.Add(table->file, line,
                               fmt::format("#uniqueId \"{}\" is there already, on line {}", id, first->second));
        }
    }
    findings.tutorialsFile = table->file;
    // A step plays in the level of its condition, or in that of the step it waits for.
    const auto levelOf = [&](const std::string& start) {
        std::string id = start;
        // Follows the chain of steps back. If c waits for b, b for a, and a has the condition
        // CurrentLevel 1_2, all three give 1_2. The walk ends at an id that is no row, such as a
        // sequence's, and the set of seen ids ends it when steps wait for each other in a circle.
        for (std::set<std::string> seen; seen.insert(id).second && sheet->rows.contains(id);) {
            std::string next;
            for (const std::string& entry : sheet->rows.at(id).conditions) {
                const std::optional<TutorialCondition> condition = TutorialCondition::Parse(entry);
                // A level in the row itself wins over a step to follow, wherever it stands among
                // the conditions. Of several steps to follow, the last one counts.
                if (condition && condition->conditionType == Type::CurrentLevel) return condition->argument;
                if (condition && condition->conditionType == Type::UITutorialSeen) next = condition->argument;
            }
            id = next;
        }
        // Empty means that no level could be told, and the checks below that need one are then
        // skipped for the step.
        return std::string();
    };
    // Built once for all rows, since it loads whole scenes, and kept until the function returns.
    const MenuObjects menus;
    const std::set<std::string> upgradesAndBoosters = UpgradeAndBoosterIds(content, edition);
    for (const auto& [id, row] : sheet->rows) {
        const int line = lines[id];
        // Bound to this row's line, so that CheckMenuStep can report without knowing the table.
        const auto add = [&](const std::string& what) { content.report.Add(table->file, line, what); };
        const TutorialSettings settings = TutorialSettings::Parse(row);
        if (!CreateTutorial(settings.kind)) add(fmt::format("#tutorialId \"{}\" is no kind of step", settings.kind));
        if (!Tutorial::IsTrigger(settings.triggerEvent)) {
            add(fmt::format("#triggerEvent \"{}\" is no event that steps listen for", settings.triggerEvent));
        }
        // Only steps of the table count here, whereas a UITutorialSeen condition may name a
        // sequence too.
        if (!settings.finishedUniqueId.empty() && !lines.contains(settings.finishedUniqueId)) {
            add(fmt::format("#triggerEvent waits for \"{}\", which is no #uniqueId", settings.finishedUniqueId));
        }
        // The tests form one chain, so a condition gets one report at most, and an entry that
        // can't be parsed is not looked into further.
        for (const std::string& entry : row.conditions) {
            const std::optional<TutorialCondition> condition = TutorialCondition::Parse(entry);
            if (!condition) {
                add(fmt::format("#conditions \"{}\" is no condition", entry));
            } else if (NamesALevel(condition->conditionType) && !IsLevel(findings, condition->argument)) {
                add(fmt::format("#conditions \"{}\" names {}, which is no level", entry, condition->argument));
            } else if ((condition->conditionType == Type::UpgradeNotBought ||
                        condition->conditionType == Type::BoosterUsed ||
                        condition->conditionType == Type::BoosterNotUsed) &&
                       !upgradesAndBoosters.contains(condition->argument)) {
                add(fmt::format("#conditions \"{}\" names {}, which is no upgrade or booster", entry,
                                condition->argument));
            } else if (condition->conditionType == Type::UITutorialSeen && !condition->argument.empty() &&
                       !lines.contains(condition->argument) && !sequenceIds.contains(condition->argument)) {
                add(fmt::format("#conditions \"{}\" names {}, which is no step or sequence", entry,
                                condition->argument));
            }
        }
        // The value must be the name of a ContentType; any other text is reported, an empty one
        // too unless the enum accepts it.
        if (settings.kind == "tut_TutorialButtonBlock" && !engine::ParseEnum<ContentType>(settings.eventValue)) {
            add(fmt::format("#triggerEvent value \"{}\" is no content, so the hold never comes", settings.eventValue));
        }
        CheckMenuStep(menus, settings, add);
        const bool pointsIntoTheLevel =
            settings.kind == "tut_PointOnElement" || settings.kind == "tut_ShowElementOnOrder";
        // Worked out for every row, whatever its kind, as several of the checks below share it.
        const std::string level = levelOf(id);
        if (pointsIntoTheLevel && !level.empty()) {
            for (const std::string& name : settings.objectsToSelectNames) {
                // Names with "(Clone)" are left out, so they are not asked of the level.
                if (!engine::HasText(name, "(Clone)")) findings.tutorialObjects[level].push_back({line, name});
            }
        }
        // The object is searched under one that the level holds.
        const bool searchesTheLevel = settings.kind == "tut_PointOnExactElement" && !settings.parameter.empty() &&
                                      !menus.Find(settings.parameter) && !settings.objectsToSelectNames.empty();
        // The counterpart of CheckMenuStep's last branch: an object found on the screens was
        // searched there, and one that isn't found is left to the level, together with the name to
        // look for under it.
        if (searchesTheLevel && !level.empty()) {
            findings.tutorialObjects[level].push_back(
                {line, settings.objectsToSelectNames.front(), settings.parameter});
        }
        // A step on a spot getting dirty watches every spot that it names, each a spot of the level's scene.
        if (settings.triggerEvent == "CleanEvent" && !level.empty()) {
            // Every name goes in, without the "(Clone)" test that the pointing steps have.
            for (const std::string& name : settings.objectsToSelectNames)
                findings.tutorialObjects[level].push_back({line, name});
        }
        // The step shows as the minigame of that name starts, and points at a part of it.
        if (settings.kind == "tut_Minigame" && !level.empty()) {
            const std::string first =
                settings.objectsToSelectNames.empty() ? "" : settings.objectsToSelectNames.front();
            // Goes in even when the step names no part to point at, because the minigame's own
            // name still needs checking. The last value sets it apart from the entries above,
            // which leave it out.
            findings.tutorialObjects[level].push_back({line, first, settings.parameter, true});
        }
        // A step without a message passes; otherwise its first message must be a key.
        if (!settings.message.empty() && !findings.textKeys.contains(settings.message.front())) {
            add(fmt::format("#message \"{}\" is no text key", settings.message.front()));
        }
    }
    // By now both the table's ids and the sequences' are complete, so a name in neither is surely
    // unknown. The report goes to the file that holds the sequence, not to the table.
    for (const auto& [file, line, condition] : seenConditions) {
        if (!lines.contains(condition.argument) && !sequenceIds.contains(condition.argument)) {
            content.report.Add(file, line,
                               fmt::format("the condition UITutorialSeen names {}, which is no step or "
                                           "sequence",
                                           condition.argument));
        }
    }
}
