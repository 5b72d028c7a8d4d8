// The rows of a level's scripts: keyword, numbers, conditions, texts, and the customers, items, places, templates and
// objects that they name.

#include <regex>

#include "checks.h"
#include "core/c.h"
#include "core/level_id.h"
#include "core/main_manager.h"
#include "data/tables/chance_sheet.h"
#include "data/tables/timeline_sheet.h"
#include "level/flow/events/order_target_choice.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame.h"
#include "level/flow/objectives/side_objective.h"
#include "level/flow/timeline/timeline.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/paths/path_target.h"
#include "level/world/paths/story_grid.h"
#include "level/world/props/critter.h"
#include "level/world/spots/order_target.h"
#include "level/world/spots/order_target_variant_switch.h"
#include "stage.h"

namespace {

constexpr const char* kActors = "Actors";
constexpr const char* kThemes = "Themes";
/// The keywords whose #place cells are path targets or fields of the story grid.
constexpr std::array kWalks = {"SPAWN", "ACT", "ACT_R", "DIALOGUE", "DESPAWN", "TELEPORT", "TRY_REACH_TARGET"};

/// The gameplay tables of one level, as the game reads them for it.
struct LevelTables {
    std::shared_ptr<OrdersSheet> orders;
    std::shared_ptr<CustomerSheet> customers;
    // Taken from the rows of Orders whatever the level's column says, so an item that is switched
    // off is in here too.
    std::set<std::string> items;  // the objects of Orders
    /// The actor templates that the level's scripts have loaded, as the game finds them.
    std::set<std::string> loadedActors;
};

/// The main value of a cell with parameters, as "Table1" of "Table1(rnw=3)".
std::string MainValue(const std::string& cell) { return C::GetTimelineParams(cell, "main").at("main"); }

// Checks one script against the level's tables, the text keys and the stage. Run walks the rows in
// order, and CheckRow hands each to the narrower checks, which report through Add at the current
// row. Whether an order is open and whether a TUTORIAL was seen carry over between rows, so an
// object serves one script and one Run. With a null stage, whatever depends on the scene's objects
// is left out.
class ScriptCheck {
public:
    ScriptCheck(const Content& content, const Findings& findings, const Table& table, const LevelTables& tables,
                const StageObjects* stage)
        : _content(content),
          _findings(findings),
          _table(table),
          _tables(tables),
          _stage(stage),
          _columns(table.rows.front().cells) {}

    void Run() {
        const std::shared_ptr<TimelineSheet> script = _content.Feed<TimelineSheet>(_table);
        for (size_t index = 0; index < script->data.size(); ++index) {
            // Row 0 of the table is the header, so data[0] belongs to rows[1]. The pairing needs
            // the sheet to hold one entry for each row below the header, in the same order;
            // otherwise findings would land on the wrong lines.
            _line = _table.rows[index + 1].line;
            _cells = &_table.rows[index + 1].cells;
            CheckRow(script->data[index]);
            // What the game says while a row is read belongs to that row.
            _content.ReportGameMessages(_table, _line);
        }
    }

private:
    void Add(const std::string& what) const { _content.report.Add(_table.file, _line, what); }

    // The row comes by value because it is altered on the way: block modifiers are cut from the
    // keyword, and actors that start with '#' are removed. The checks further down rely on both,
    // so the sequence matters.
    void CheckRow(TimelineRow row) {
        row.ev = Timeline::RemoveCurrentBlockModifier(Timeline::RemoveContinueBlockModifier(row.ev));
        if (!Timeline::IsKeyword(row.ev)) Add(fmt::format("#event \"{}\" is no keyword", row.ev));
        for (const char* column : {"#delay", "#duration"}) {
            const std::string cell = engine::Trim(_columns.SafeText(*_cells, column));
            if (!cell.empty() && !engine::ParseFloat(cell)) Add(fmt::format("{} \"{}\" is not a number", column, cell));
        }
        for (const std::string& condition : row.conditions) CheckCondition(condition);
        for (const auto& [column, tokens] : {std::pair{"#actor", row.actors}, std::pair{"#place", row.places},
                                             std::pair{"#arg", std::vector(row.args.begin(), row.args.end())},
                                             std::pair{"#textModifier", std::vector{row.textModifier}}}) {
            for (const std::string& token : tokens) CheckArguments(column, token);
        }
        if (!row.text.empty() && !_findings.textKeys.contains(row.text)) {
            Add(fmt::format("#text \"{}\" is no text key", row.text));
        }
        // Dropped only after CheckArguments has seen them. From here on a row that holds nothing
        // else counts as one without actors, so TOGGLE with just a '#' token is reported as naming
        // nothing.
        std::erase_if(row.actors, [](const std::string& token) { return token.starts_with('#'); });
        // A row without a keyword continues the order above it. After ORDER, blank, blank, both
        // blank rows are checked as orders; after ORDER, DIALOGUE, blank, the last is not, as
        // DIALOGUE has closed the order. SIMPLE_SERVICE is checked too but opens nothing. The
        // value must be taken before _inOrder is set for the next row.
        const bool extendsOrder = row.ev.empty() && _inOrder;
        if (row.ev == "ORDER" || row.ev == "SIMPLE_SERVICE" || extendsOrder) CheckOrder(row);
        _inOrder = row.ev == "ORDER" || extendsOrder;
        if (engine::Contains(kWalks, row.ev)) {
            for (const std::string& place : row.places) CheckWalkPlace(place);
        }
        if (row.ev == "SPAWN") {
            for (const std::string& actor : row.actors) CheckActor(MainValue(actor));
        }
        // CheckLevel has gathered the set from all scripts of the level, so a SPAWN in the intro
        // serves an INIT_PC in the gameplay script. Just the first actor is looked at.
        if ((row.ev == "INIT_PC" || row.ev == "INIT_SC") && !row.actors.empty()) {
            const std::string actor = MainValue(row.actors.front());
            if (!_tables.loadedActors.contains(C::GetActorTemplateName(actor))) {
                Add(
                    fmt::format("{} {}: no SPAWN, ORDER or SIMPLE_SERVICE row of the level's scripts names it, so it "
                                "cannot be created",
                                row.ev, actor));
            }
        }
        if (row.ev == "THEME") {
            for (const std::string& theme : row.actors) CheckTemplate(kThemes, theme);
        }
        if (row.ev == "SCENE") {
            for (const std::string& scene : row.actors) {
                if (!fs::exists(_content.SceneFile(scene))) Add(fmt::format("#actor \"{}\" is no scene", scene));
            }
        }
        CheckCells(row);
        if (_stage) CheckStageObjects(row);
    }

    /// What the keyword's cells must hold, which the game would find only as it reads the row.
    void CheckCells(const TimelineRow& row) {
        const std::string arg = row.args.empty() ? std::string() : row.args.front();
        if (row.ev == "INVENTORY") {
            const std::optional<int> slots = engine::ParseInt(arg);
            if (row.actors.empty()) Add("INVENTORY names no operative in #actor");
            if (!slots || *slots < 1 || *slots > LevelManager::INVENTORY_MAX_SIZE) {
                Add(fmt::format("INVENTORY #arg \"{}\" is no count of slots from 1 to {}", arg,
                                LevelManager::INVENTORY_MAX_SIZE));
            }
        }
        // The comparison gives 0 or 1, the number of characters to skip: "+2" is parsed as "2",
        // and "4" as it stands. A missing #arg is accepted.
        if (row.ev == "STOCKER" && !arg.empty() && !engine::ParseInt(arg.substr(arg.find_first_of("+-") == 0))) {
            Add(fmt::format("STOCKER #arg \"{}\" is none of 4, +2, -1", arg));
        }
        if (row.ev == "CAMERA") {
            // Tokens 0 and 1 are the position and token 2 the scale, so "3 -2 1.5" passes while "3
            // -2 0" fails at its last token. Whatever follows the third is not looked at.
            for (size_t index = 0; index < row.places.size() && index < 3; ++index) {
                const std::optional<float> number = engine::ParseFloat(row.places[index]);
                if (!number || (index == 2 && *number <= 0)) {
                    Add(fmt::format("CAMERA #place \"{}\" is not x y and a scale above 0",
                                    engine::Join(row.places, " ")));
                    break;
                }
            }
        }
        if (row.ev == "DIALOGUE" && row.text.empty()) Add("DIALOGUE has no #text");
        if ((row.ev == "TOGGLE" || row.ev == "SCENE") && row.actors.empty()) Add(row.ev + " names nothing in #actor");
        if (row.ev == "SOUND" && row.args.empty()) Add("SOUND names no clip in #arg");
        // The exchange sets the flag and hands back its old value, and thanks to the && it runs
        // for TUTORIAL rows alone: the first one passes, later ones are reported.
        if (row.ev == "TUTORIAL" && std::exchange(_hasTutorial, true)) Add("a second TUTORIAL row: a script has one");
    }

    // Works from the outside in: a condition that cannot be parsed or has an unknown type ends the
    // check, as its values would mean nothing. Otherwise the values are judged one by one and then
    // as a set.
    void CheckCondition(const std::string& condition) const {
        std::string type;
        std::vector<std::string> values;
        if (!TimelineSheet::TryParseCondition(condition, type, values)) {
            Add(fmt::format("#cond \"{}\" cannot be read: write diff(e,m)", condition));
            return;
        }
        if (type != TimelineSheet::COND_DIFFICULTY) {
            Add(fmt::format("#cond \"{}\": \"{}\" is no condition, only {} is", condition, type,
                            TimelineSheet::COND_DIFFICULTY));
            return;
        }
        // Difficulties may be combined, but at most one edition may stand among them: diff(e,m)
        // counts 0, diff(premium,e) counts 1, and diff(premium,f2p) counts 2 and is reported.
        int editions = 0;
        for (const std::string& value : values) {
            const bool isEdition = value == TimelineSheet::GAMETYPE_PREMIUM || value == TimelineSheet::GAMETYPE_F2P;
            editions += isEdition;
            if (!isEdition && !engine::Contains(TimelineSheet::difficulties, value)) {
                Add(fmt::format("#cond \"{}\": \"{}\" is none of e, m, h, r, premium, f2p", condition, value));
            }
        }
        if (values.empty() || (values.size() == 1 && values.front().empty())) {
            Add(fmt::format("#cond \"{}\" names no difficulty or edition", condition));
        }
        if (editions > 1) Add(fmt::format("#cond \"{}\" names more than one edition", condition));
    }

    /// The arguments in brackets are ones that an event reads, and the counts are whole numbers.
    void CheckArguments(const char* column, const std::string& token) const {
        // The obsolete form is reported by the game as it reads the row.
        if (!engine::HasText(token, "(") || engine::HasText(token, std::string(1, C::TIMELINE_SHEET_SEPARATOR))) return;
        // The key under which the text before the brackets is filed, so that the loop can pass
        // over it: of "Table1(rnw=3)" only rnw is judged as an argument.
        constexpr const char* kMain = "";
        for (const auto& [name, value] : C::GetTimelineParams(token, kMain)) {
            if (name == kMain) continue;
            if (std::ranges::find(C::TIMELINE_ARGUMENT_IDS, name) == std::end(C::TIMELINE_ARGUMENT_IDS)) {
                Add(fmt::format("{} \"{}\": \"{}\" is no argument", column, token, name));
            }
            // These three must be whole numbers when they carry a value; one without a value is
            // accepted.
            const bool isCount = name == C::RENEWABLE_ID || name == C::FACTORY_ID || name == C::DIALOG_ID;
            if (isCount && !value.empty() && !engine::ParseInt(value)) {
                Add(fmt::format("{} \"{}\": {}={} is not a whole number", column, token, name, value));
            }
        }
    }

    // Three independent parts: who orders, what is ordered and where. Each is skipped when the
    // table or stage it is measured against is missing, so a level without a scene still has its
    // items checked.
    void CheckOrder(const TimelineRow& row) const {
        if (!row.actors.empty() && _tables.customers) {
            const std::string& first = row.actors.front();
            // The members of a group are checked at their rows of Customers.
            std::vector<std::string> customers = {first.substr(first.starts_with('@') ? 1 : 0)};
            customers.insert(customers.end(), row.actors.begin() + 1, row.actors.end());
            for (const std::string& customer : customers) {
                // A macro is the name of a group and need not have a template, so it is kept from
                // CheckActor.
                if (!_tables.customers->macros.contains(customer)) CheckActor(customer);
            }
        }
        if (_tables.orders) {
            for (const std::string& token : row.args) {
                if (token == std::string(1, C::ORDER_SEQUENCE_SEPARATOR)) continue;
                for (const std::string& item : _tables.orders->GetAll(token)) {
                    // The switched-off case must come first: such an item still has its row in
                    // Orders, so the test for unknown names would let it pass without a word.
                    if (_tables.orders->Disabled().contains(item)) {
                        Add(fmt::format("#arg \"{}\": the item {} is switched off in this level's column of Orders",
                                        token, item));
                    } else if (!_tables.items.contains(item) && !_tables.orders->macros.contains(item)) {
                        Add(fmt::format("#arg \"{}\" is neither an item nor a group of Orders", token));
                    }
                }
            }
        }
        if (!_stage) return;
        // The places are joined and split anew at the sequence separator, so it makes no
        // difference whether that sign stood in a token of its own or was attached to a name.
        for (const std::string& place : engine::Split(engine::Join(row.places, ""), C::ORDER_SEQUENCE_SEPARATOR)) {
            const TimelineParams params = C::GetTimelineParams(place, "place");
            CheckOrderTarget(params.at("place"));
            // A place may name a second target in its arguments, which has to meet the same
            // demands as the first. For the key below, an object of that name is enough, whatever
            // its components.
            if (params.contains(C::TARGET_ID)) CheckOrderTarget(params.at(C::TARGET_ID));
            if (params.contains(C::KEY_ID) && !_stage->Find(params.at(C::KEY_ID))) {
                Add(fmt::format("#place \"{}\": the key {} is no object of the scene", place, params.at(C::KEY_ID)));
            }
        }
    }

    // Needs a stage; without one CheckOrder returns before it gets here. A name is good when it is
    // a category, an object with an OrderTarget, or a tag carried by an OrderTargetVariantSwitch.
    // An empty name is accepted too.
    void CheckOrderTarget(const std::string& name) const {
        if (name.empty() || IsOrderTargetCategory(name) || _stage->FindWith<OrderTarget>(name) ||
            _stage->HasTagWith<OrderTargetVariantSwitch>(name)) {
            return;
        }
        Add(fmt::format("#place \"{}\" is neither an order target of the scene nor a category such as TABLE", name));
    }

    // Tries three readings in turn: a location, something shaped like a field, then a name in the
    // scene. The first two need no stage, so a wrong field is found even for a level without a
    // scene.
    void CheckWalkPlace(const std::string& cell) const {
        const std::string place = cell.substr(0, cell.find(C::TIMELINE_SHEET_SEPARATOR));
        if (Vec3 location; TimelineSheet::TryParseLocation(place, location)) return;
        // Valid fields have already returned as locations, so a letter with digits that gets this
        // far is reported as off the grid. Only the part before a '+' decides.
        static const std::regex kField(R"([a-zA-Z]\d+)");
        if (std::regex_match(engine::Split(place, '+').front(), kField)) {
            Add(fmt::format("#place \"{}\" is no field of the story grid, A1 to Z{}", place, StoryGrid::gridSize));
        } else if (_stage && !_stage->FindWith<PathTarget>(place)) {
            Add(fmt::format("#place \"{}\" is neither a path target of the scene nor a field such as M20", place));
        }
    }

    /// An actor comes from its template, or is an object of the scene of that name.
    void CheckActor(const std::string& name) const {
        const std::string templateName = C::GetActorTemplateName(name);
        if (templateName.empty() || fs::exists(_content.TemplateFile(fmt::format("{}/{}", kActors, templateName)))) {
            return;
        }
        // Without a stage the name could still belong to an object of the scene, so nothing is
        // reported then; a missing template becomes a finding only once the scene has been
        // searched as well.
        if (!_stage || _stage->Find(name)) return;
        Add(fmt::format("\"{}\" is neither a template, templates/{}/{}.json, nor an object of the scene", name, kActors,
                        templateName));
    }

    void CheckTemplate(const std::string& folder, const std::string& name) const {
        if (name.empty() || fs::exists(_content.TemplateFile(folder + "/" + name))) return;
        Add(fmt::format("\"{}\" is no template, templates/{}/{}.json", name, folder, name));
    }

    // Needs a stage, which CheckRow makes sure of. CRITTER is judged by all its actors as written,
    // the other keywords by their first actor or argument without its brackets.
    void CheckStageObjects(const TimelineRow& row) const {
        const std::string actor = row.actors.empty() ? std::string() : MainValue(row.actors.front());
        const std::string arg = row.args.empty() ? std::string() : MainValue(row.args.front());
        // The starting point is found by name: INIT_PC with the actor crow needs an object called
        // Spawn_crow. INIT_SC is not held to this.
        if ((row.ev == "INIT_PC" || row.ev == "INIT_AO") && !_stage->Find("Spawn_" + actor)) {
            Add(fmt::format("{} {} needs the object Spawn_{} in the scene", row.ev, actor, actor));
        }
        if ((row.ev == "MINIGAME" || row.ev == "QTE" || row.ev == "POPUP") && !arg.empty() &&
            !_stage->FindWith<Minigame>(arg)) {
            Add(fmt::format("#arg \"{}\" is no minigame of the scene or the level object", arg));
        }
        if (row.ev == "CRITTER") {
            for (const std::string& spot : row.actors) {
                if (!_stage->FindWith<Critter>(spot))
                    Add(fmt::format("#actor \"{}\" is no critter of the scene", spot));
            }
        }
        if (row.ev == "STOCKER" && !_stage->FindWith<Stocker>(actor)) {
            Add(fmt::format("#actor \"{}\" is no stocker of the scene", actor));
        }
    }

    const Content& _content;
    const Findings& _findings;
    const Table& _table;
    const LevelTables& _tables;
    const StageObjects* _stage;
    SheetColumns _columns;
    int _line = 0;
    // Null until Run reaches its first row; points into _table, which must therefore stay
    // unchanged during the check.
    const SheetRow* _cells = nullptr;
    bool _inOrder = false;
    bool _hasTutorial = false;
};

/// Every row of a table whose column `nameColumn` names an object: `valid` tells whether the stage has it.
void CheckNamedObjects(const Content& content, const Table& table, const std::string& nameColumn,
                       const std::function<std::string(const std::string&)>& problem) {
    const SheetColumns columns(table.rows.front().cells);
    for (size_t row = 1; row < table.rows.size(); ++row) {
        const std::string name = engine::Trim(columns.SafeText(table.rows[row].cells, nameColumn));
        if (name.empty()) continue;
        // The callback returns the end of the sentence, or an empty text when the name is good:
        // "is no critter of the scene x" is put after the column and the quoted name.
        if (const std::string what = problem(name); !what.empty()) {
            content.report.Add(table.file, table.rows[row].line, fmt::format("{} \"{}\" {}", nameColumn, name, what));
        }
    }
}

/// The groups in the level columns of Orders and Customers, and their numbers.
void CheckGroupsAndNumbers(const Content& content, const Table& table,
                           const std::vector<std::pair<std::string, bool>>& numberColumns) {
    const SheetColumns columns(table.rows.front().cells);
    for (size_t row = 1; row < table.rows.size(); ++row) {
        const SheetRow& cells = table.rows[row].cells;
        const auto add = [&](const std::string& what) { content.report.Add(table.file, table.rows[row].line, what); };
        for (const std::string& column : table.rows.front().cells) {
            // Level columns are told from the others by their header alone: "#12" is tried as the
            // level "0_12", and a header that does not parse that way is left alone.
            if (!column.starts_with('#') || !LevelId::Parse("0_" + column.substr(1)).IsValid()) continue;
            for (const std::string& token : columns.List(cells, column)) {
                if (!WeightedName::Parse(token)) {
                    add(fmt::format("{} \"{}\" is no group, nor one with a weight as 3*any or 25%cakes", column,
                                    token));
                }
            }
        }
        // The flag chooses the parser: #points must be whole, while #thinkingTime may have a
        // fraction. An empty cell is accepted for both.
        for (const auto& [column, whole] : numberColumns) {
            const std::string cell = columns.Trimmed(cells, column);
            const bool read = whole ? engine::ParseInt(cell).has_value()
                                    : engine::ParseFloat(cell, engine::Comma::DecimalPoint).has_value();
            if (!cell.empty() && !read) add(fmt::format("{} \"{}\" is not a number", column, cell));
        }
    }
}

// Runs for each level, so when levels share a document the same finding can come up repeatedly;
// Report::Add keeps one copy. A table that the document lacks is skipped. The checks before the
// early return need just files, those after it need the stage.
void CheckGameplayTables(const Content& content, const std::string& document, const StageObjects* stage,
                         const std::string& scene) {
    const auto table = [&](const char* name) { return content.Find(document, name); };
    if (const Table* orders = table("Orders")) CheckGroupsAndNumbers(content, *orders, {{"#points", true}});
    if (const Table* customers = table("Customers")) {
        CheckGroupsAndNumbers(content, *customers, {{"#satisfactionDropSpeed", false}, {"#thinkingTime", false}});
    }
    if (const Table* customers = table("Customers")) {
        CheckNamedObjects(content, *customers, "#object", [&](const std::string& name) {
            return fs::exists(content.TemplateFile(fmt::format("{}/{}", kActors, name)))
                       ? std::string()
                       : fmt::format("is no template, templates/{}/{}.json", kActors, name);
        });
    }
    if (!stage) return;
    const std::string inScene = fmt::format("is no object of the scene {}", scene);
    if (const Table* orders = table("Orders")) {
        CheckNamedObjects(content, *orders, "#object",
                          [&](const std::string& name) { return stage->Find(name) ? std::string() : inScene; });
    }
    if (const Table* targets = table("OrderTargets")) {
        CheckNamedObjects(content, *targets, "#object", [&](const std::string& name) -> std::string {
            // The component alone is not enough: hiding a target acts on its parent, so one at the
            // root of the scene is reported as well.
            const OrderTarget* target = stage->FindWith<OrderTarget>(name);
            if (!target) return fmt::format("is no order target of the scene {}", scene);
            return target->GetObject()->Parent() ? std::string() : "has no parent to hide";
        });
    }
    if (const Table* critter = table("Critter")) {
        CheckNamedObjects(content, *critter, "#object", [&](const std::string& name) {
            return stage->FindWith<Critter>(name) ? std::string() : fmt::format("is no critter of the scene {}", scene);
        });
    }
    // A modifier is for a thing of the scene, or for a character whom the scripts bring, such as a story customer
    // whose patience is her own.
    if (const Table* modifiers = table("LevelModifiers")) {
        CheckNamedObjects(content, *modifiers, "#modifier", [&](const std::string& name) {
            // The part after the first '@' is what the modifier applies to: in "slow@crow" that is
            // crow. A modifier without '@' names nothing to look up and passes.
            const size_t at = name.find('@');
            if (at == std::string::npos) return std::string();
            const std::string object = name.substr(at + 1);
            const bool actor = fs::exists(content.TemplateFile(fmt::format("{}/{}", kActors, object)));
            return stage->Find(object) || actor ? std::string()
                                                : fmt::format("names {}, which {} nor an actor", object, inScene);
        });
    }
}

/// A side objective names its goal by its description, and tells by the same key followed by "_missed" what missed it
/// when a level is lost for it.
void CheckObjectiveTexts(const Content& content, const Findings& findings, const std::string& level,
                         const StageObjects& stage) {
    const fs::path file = content.TemplateFile(fmt::format("{}/{}", MainManager::LEVEL_DIRECTORY_PATH, level));
    for (const engine::Object* object : stage.All()) {
        const Handle<SideObjective> objective = object->GetComponent<SideObjective>();
        if (!objective) continue;
        // For the description "fast" both "fast" and "fast_missed" must be text keys, and each one
        // missing gives its own finding.
        for (const std::string& key : {objective->description, objective->description + "_missed"}) {
            if (findings.textKeys.contains(key)) continue;
            content.report.Add(file, LineOfObject(file, objective->TypeName()),
                               fmt::format("the text \"{}\" of its {} is missing", key, objective->TypeName()));
        }
    }
}

}  // namespace

// Checks one level in one edition: its tables, the texts of its objectives, its scripts and the
// objects that its lessons point at. The edition is set first, so that what follows is read under
// it. edition.levels must be loaded and hold the level, as at() throws otherwise; main sees to the
// former before it calls CheckLocations. The stage is null for a level without a scene file.
void CheckLevel(const Content& content, const Findings& findings, const std::string& level, const Edition& edition,
                const StageObjects* stage) {
    SetEdition(edition);
    const LevelSheetData& row = edition.levels->rows.at(level);
    const std::string key = LevelId::Parse(level).Key();
    const ChapterSheetData* page = edition.chapters->FindLastPageOf(level);
    CheckGameplayTables(content, row.gameplayDoc, stage, page ? page->mainScene : std::string());
    if (stage) CheckObjectiveTexts(content, findings, level, *stage);
    LevelTables tables;
    if (const Table* orders = content.Find(row.gameplayDoc, "Orders")) {
        // Read with the level's key, since which items are switched off depends on the level's
        // column.
        tables.orders = content.Read<OrdersSheet>(*orders, key, row.gameplayDoc + "/Orders");
        const SheetColumns columns(orders->rows.front().cells);
        for (size_t line = 1; line < orders->rows.size(); ++line) {
            tables.items.insert(engine::Trim(columns.SafeText(orders->rows[line].cells, "#object")));
        }
    }
    if (const Table* customers = content.Find(row.gameplayDoc, "Customers")) {
        tables.customers = content.Read<CustomerSheet>(*customers, key, row.gameplayDoc + "/Customers");
    }
    std::vector<const Table*> scripts;
    // A level can do without an intro or outro, so a missing one is passed over in silence, unlike
    // a missing gameplay script below.
    for (const std::string& story : {"Intro " + key, "Outro " + key}) {
        if (const Table* table = content.Find(row.storyDoc, story)) scripts.push_back(table);
    }
    for (const std::string& gameplay : {key, row.replayable}) {
        if (gameplay.empty()) continue;
        if (const Table* table = content.Find(row.gameplayDoc, gameplay)) {
            scripts.push_back(table);
        } else if (row.type != C::CUTSCENE_TAG && row.type != C::MYSTERY_LOCATION_TAG) {
            content.report.Add(
                edition.levelsTable->file, findings.LevelLine(level),
                fmt::format("{} has no gameplay script, tables/{}/{}.csv", level, row.gameplayDoc, gameplay));
        }
    }
    // A pass of its own, as the set must be complete before ScriptCheck judges the first row; in
    // one joint loop an actor from a later script would be reported as missing.
    for (const Table* script : scripts) {
        for (const std::string& actor :
             MainManager::ActorsToLoad(*content.Feed<TimelineSheet>(*script), tables.customers.get())) {
            tables.loadedActors.insert(actor);
        }
    }
    // Each script gets a new ScriptCheck, so an order left open at the end of the intro does not
    // run on into the next script, and each may have its own TUTORIAL.
    for (const Table* script : scripts) ScriptCheck(content, findings, *script, tables, stage).Run();
    // A lesson may light a character that the level's scripts bring on, such as the inn's crow.
    if (stage && findings.tutorialObjects.contains(level)) {
        // The area, if given, narrows the search to what lies under one object: a minigame's, or
        // one found by its name. The pointer "within" is null both when no area is given and when
        // it was not found, so the branches below ask about the area as well.
        for (const auto& [line, name, area, areaIsMinigame] : findings.tutorialObjects.at(level)) {
            const Minigame* minigame = areaIsMinigame ? stage->FindWith<Minigame>(area) : nullptr;
            const engine::Object* within = areaIsMinigame ? (minigame ? minigame->GetObject() : nullptr)
                                           : area.empty() ? nullptr
                                                          : stage->Find(area);
            if (areaIsMinigame && !within) {
                content.report.Add(findings.tutorialsFile, line,
                                   fmt::format("#parameter \"{}\" is no minigame of the scene of {}", area, level));
            } else if (!area.empty() && !within) {
                content.report.Add(findings.tutorialsFile, line,
                                   fmt::format("#parameter \"{}\" is no object of the scene of {}", area, level));
            } else if (name.empty()) {
                continue;
            } else if (within ? !within->FindDescendant(name)
                              : !stage->Find(name) && !tables.loadedActors.contains(C::GetActorTemplateName(name))) {
                // With an area the object must lie below it, and a character that the scripts
                // bring in does not count; without one, such a character is accepted.
                const std::string where = within ? "under " + area : "of the scene of " + level;
                content.report.Add(findings.tutorialsFile, line,
                                   fmt::format("#objectToSelect \"{}\" is no object {}", name, where));
            }
        }
    }
}
