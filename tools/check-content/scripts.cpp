// The rows of every level's scripts: keyword, numbers, conditions, texts, and the customers, items and templates
// that they name.

#include "checks.h"
#include "core/c.h"
#include "core/level_id.h"
#include "data/tables/chance_sheet.h"
#include "data/tables/timeline_sheet.h"
#include "level/flow/timeline/timeline.h"

namespace {

constexpr const char* kActors = "Actors";
constexpr const char* kThemes = "Themes";

/// The gameplay tables of one level, as the game reads them for it.
struct LevelTables {
    std::shared_ptr<OrdersSheet> orders;
    std::shared_ptr<CustomerSheet> customers;
};

class ScriptCheck {
public:
    ScriptCheck(const Content& content, const Findings& findings, const Table& table, const LevelTables& tables)
        : _content(content), _findings(findings), _table(table), _tables(tables), _columns(table.rows.front().cells) {}

    void Run() {
        const std::shared_ptr<TimelineSheet> script = _content.Feed<TimelineSheet>(_table);
        for (size_t index = 0; index < script->data.size(); ++index) {
            _line = _table.rows[index + 1].line;
            _cells = &_table.rows[index + 1].cells;
            CheckRow(script->data[index]);
        }
    }

private:
    void Add(const std::string& what) const { _content.report.Add(_table.file, _line, what); }

    void CheckRow(TimelineRow row) {
        row.ev = Timeline::RemoveCurrentBlockModifier(Timeline::RemoveContinueBlockModifier(row.ev));
        if (!Timeline::IsKeyword(row.ev)) Add(fmt::format("#event \"{}\" is no keyword", row.ev));
        for (const char* column : {"#delay", "#duration"}) {
            const std::string cell = engine::Trim(_columns.SafeText(*_cells, column));
            if (!cell.empty() && !engine::ParseFloat(cell)) Add(fmt::format("{} \"{}\" is not a number", column, cell));
        }
        for (const std::string& condition : row.conditions) CheckCondition(condition);
        if (!row.text.empty() && !_findings.textKeys.contains(row.text)) {
            Add(fmt::format("#text \"{}\" is no text key", row.text));
        }
        std::erase_if(row.actors, [](const std::string& token) { return token.starts_with('#'); });
        if (row.ev == "ORDER" || row.ev == "SIMPLE_SERVICE" || (row.ev.empty() && _inOrder)) CheckOrder(row);
        _inOrder = row.ev == "ORDER" || (row.ev.empty() && _inOrder);
        if (row.ev == "SPAWN") {
            for (const std::string& actor : row.actors) CheckTemplate(kActors, C::GetActorTemplateName(actor), true);
        }
        if (row.ev == "THEME") {
            for (const std::string& theme : row.actors) CheckTemplate(kThemes, theme, false);
        }
    }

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

    void CheckOrder(const TimelineRow& row) const {
        if (!row.actors.empty() && _tables.customers) {
            const std::string& first = row.actors.front();
            const std::string group = first.substr(first.starts_with('@') ? 1 : 0);
            // The members of a group are checked at their rows of Customers.
            std::vector<std::string> customers = {group};
            customers.insert(customers.end(), row.actors.begin() + 1, row.actors.end());
            for (const std::string& customer : customers) {
                if (!_tables.customers->macros.contains(customer)) CheckTemplate(kActors, customer, true);
            }
        }
        if (!_tables.orders) return;
        for (const std::string& token : row.args) {
            if (token == std::string(1, C::ORDER_SEQUENCE_SEPARATOR)) continue;
            for (const std::string& item : _tables.orders->GetAll(token)) {
                if (_tables.orders->Disabled().contains(item)) {
                    Add(fmt::format("#arg \"{}\": the item {} is switched off in this level's column of Orders", token,
                                    item));
                } else if (!_tables.orders->pointsForObject.contains(item) && !_tables.orders->macros.contains(item)) {
                    Add(fmt::format("#arg \"{}\" is neither an item nor a group of Orders", token));
                }
            }
        }
    }

    void CheckTemplate(const std::string& folder, const std::string& name, bool orSceneObject) const {
        if (name.empty() || fs::exists(_content.TemplateFile(folder + "/" + name))) return;
        // An active scene object of the name is taken as it stands; the scene checks look for it.
        if (orSceneObject && !_sceneObjectsUnknown) return;
        Add(fmt::format("\"{}\" is no template, templates/{}/{}.json", name, folder, name));
    }

    const Content& _content;
    const Findings& _findings;
    const Table& _table;
    const LevelTables& _tables;
    SheetColumns _columns;
    int _line = 0;
    const SheetRow* _cells = nullptr;
    bool _inOrder = false;
    bool _sceneObjectsUnknown = true;
};

void CheckCustomers(const Content& content, const Table& table) {
    const SheetColumns columns(table.rows.front().cells);
    for (size_t row = 1; row < table.rows.size(); ++row) {
        const std::string name = engine::Trim(columns.SafeText(table.rows[row].cells, "#object"));
        if (!name.empty() && !fs::exists(content.TemplateFile(fmt::format("{}/{}", kActors, name)))) {
            content.report.Add(table.file, table.rows[row].line,
                               fmt::format("#object \"{}\" is no template, templates/{}/{}.json", name, kActors, name));
        }
    }
}

}  // namespace

void CheckScripts(const Content& content, const Findings& findings) {
    for (const auto& [id, edition] : findings.AllLevels()) {
        SetEdition(*edition);
        const LevelSheetData& row = edition->levels->rows.at(id);
        const std::string key = LevelId::Parse(id).Key();
        LevelTables tables;
        if (const Table* orders = content.Find(row.gameplayDoc, "Orders")) {
            tables.orders = content.Read<OrdersSheet>(*orders, key, row.gameplayDoc + "/Orders");
        }
        if (const Table* customers = content.Find(row.gameplayDoc, "Customers")) {
            tables.customers = content.Read<CustomerSheet>(*customers, key, row.gameplayDoc + "/Customers");
            CheckCustomers(content, *customers);
        }
        std::vector<const Table*> scripts;
        for (const std::string& story : {"Intro " + key, "Outro " + key}) {
            if (const Table* table = content.Find(row.storyDoc, story)) scripts.push_back(table);
        }
        for (const std::string& gameplay : {key, row.replayable}) {
            if (gameplay.empty()) continue;
            if (const Table* table = content.Find(row.gameplayDoc, gameplay)) {
                scripts.push_back(table);
            } else if (row.type != C::CUTSCENE_TAG && row.type != C::MYSTERY_LOCATION_TAG) {
                content.report.Add(
                    findings.editions.front().levelsTable->file, findings.LevelLine(id),
                    fmt::format("{} has no gameplay script, tables/{}/{}.csv", id, row.gameplayDoc, gameplay));
            }
        }
        for (const Table* script : scripts) ScriptCheck(content, findings, *script, tables).Run();
    }
}
