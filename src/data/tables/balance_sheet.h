#pragma once

#include "data/tables/sheet_target.h"

/// One tuning value on each difficulty and in the free-to-play edition.
struct BalanceSheetData {
    std::string parameter, easy, medium, hard, f2p;
};

/// The tuning values that depend on the difficulty, by name.
class BalanceSheet : public SheetTarget {
public:
    using BalanceSheetData = ::BalanceSheetData;

    BalanceSheet(const std::string& text, const std::string& name);

    void AddRow(const SheetRow& row) override;

    engine::OrderedMap<std::string, BalanceSheetData> rows;
};

/// The numbers that hold on every difficulty.
class MasterValuesSheet : public Sheet {
public:
    using Sheet::Sheet;

    /// The number of that name, with a comma read as a decimal point; 0 when it is missing or unreadable.
    float GetValue(const std::string& parameterName) const;
};
