#pragma once

#include "engine/engine.h"

#include "data/tables/sheet_target.h"

/// One row of the tutorials table: one step, its cells still unparsed.
struct TutorialsSheetData {
    std::string uniqueId;
    std::string parameter;
    /// The step's kind, with its flags in parentheses.
    std::string tutorialId;
    std::string triggerEvent;
    std::vector<std::string> message;
    std::vector<std::string> objectsToSelect;
    std::vector<std::string> bubbleSpeakerId;
    std::vector<std::string> conditions;

    TutorialsSheetData Copy() const { return *this; }
};

/// The level tutorials, by unique id.
class TutorialsSheet : public SheetTarget {
public:
    using TutorialsSheetData = ::TutorialsSheetData;

    TutorialsSheet(const std::string& text, const std::string& name);

    void SetColumnNames(const SheetRow& columnNames) override;
    void AddRow(const SheetRow& row) override;

    engine::OrderedMap<std::string, TutorialsSheetData> rows;

private:
    /// A kind, a trigger or a condition that no step knows is an error that names the file and the row.
    void ReportUnknownNames(const TutorialsSheetData& row) const;
};
