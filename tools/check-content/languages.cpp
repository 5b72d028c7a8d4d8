// The texts: every key of one language exists in every other, and once.

#include "checks.h"
#include "data/tables/sheet_target.h"
#include "ui/localisation/language_config.h"

namespace {

constexpr const char* kReference = "en";
constexpr const char* kConfigTemplate = "ui/languages";

/// The key of each row, with its line.
std::vector<std::pair<std::string, int>> KeysOf(const Table& table) {
    // Empty and repeated keys are kept, since CheckDocument needs to see them to report them.
    std::vector<std::pair<std::string, int>> keys;
    const SheetColumns columns(table.rows.front().cells);
    for (size_t row = 1; row < table.rows.size(); ++row) {
        keys.emplace_back(columns.SafeText(table.rows[row].cells, "#id"), table.rows[row].line);
    }
    return keys;
}

void CheckDocument(const Content& content, const std::string& document, std::set<std::string>* allKeys) {
    const Table* reference = content.Find(document, kReference);
    if (!reference) {
        content.report.Add(content.DocumentFolder(document) / (std::string(kReference) + ".csv"), 0,
                           "the texts of the first language are missing");
        return;
    }
    std::map<std::string, int> referenceKeys;
    // emplace keeps the line of the first row when the first language repeats a key.
    for (const auto& [key, line] : KeysOf(*reference)) referenceKeys.emplace(key, line);
    // The first language goes through this loop too, which is how its own repeated keys are found.
    for (const std::string& language : content.SheetsOf(document)) {
        const Table* table = content.Find(document, language);
        // SheetsOf also lists tables that hold no rows, and KeysOf needs a header.
        if (!table) continue;
        // The sheet itself is thrown away. It is built so that the game's messages about each row
        // reach the report.
        content.Read<Sheet>(*table, document + "/" + language);
        std::map<std::string, int> keys;
        for (const auto& [key, line] : KeysOf(*table)) {
            if (key.empty()) {
                content.report.Add(table->file, line, "the row has no #id");
            } else if (const auto [first, inserted] = keys.emplace(key, line); !inserted) {
                content.report.Add(table->file, line,
                                   fmt::format("the key \"{}\" is there already, on line {}", key, first->second));
            } else if (!referenceKeys.contains(key)) {
                content.report.Add(table->file, line, fmt::format("the key \"{}\" is not in {}.csv", key, kReference));
            }
        }
        // The opposite direction: keys that this language lacks. No row of its table is to blame,
        // so the line is 0 and the message gives the line in the first language instead.
        for (const auto& [key, line] : referenceKeys) {
            if (!keys.contains(key)) {
                content.report.Add(table->file, 0,
                                   fmt::format("lacks the key \"{}\" ({}.csv:{})", key, kReference, line));
            }
        }
    }
    if (allKeys) {
        for (const auto& [key, line] : referenceKeys) allKeys->insert(key);
    }
}

}  // namespace

void CheckLanguages(const Content& content, Findings& findings) {
    const Handle<engine::Object> original = engine::Templates::Load(kConfigTemplate);
    const Handle<LanguageConfig> config = original ? original->GetComponent<LanguageConfig>() : nullptr;
    if (!config) {
        content.report.Add(content.TemplateFile(kConfigTemplate), 0, "holds no LanguageConfig");
        return;
    }
    // Both documents add their keys to the same set, so a key of either one counts as known in
    // findings.textKeys.
    for (const std::string& document : {config->langDocument, config->commonLangDocument}) {
        CheckDocument(content, document, &findings.textKeys);
        // CheckDocument goes through the sheets that exist, so a language that is offered without
        // a sheet can only be noticed here.
        for (C::SupportedLanguages language : config->SupportedLanguages()) {
            const std::string name = C::GetLanguageName(language);
            if (!content.Find(document, name)) {
                content.report.Add(content.DocumentFolder(document) / (name + ".csv"), 0,
                                   "is missing, although the language is offered");
            }
        }
    }
}
