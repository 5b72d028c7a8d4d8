#pragma once

#include "data/tables/sheet_columns.h"

/// The base of most tables. A table's constructor calls `Read` once its own members exist.
class SheetTarget : public ISheetTarget {
public:
    void SetColumnNames(const SheetRow& columnNames) override;

    void LogWarning(const std::string& msg) const;
    void LogSheetError(const std::string& text, const std::string& value) const;
    /// The CSV file that the table was read from, or empty.
    const std::string& File() const { return _file; }

protected:
    SheetTarget() = default;
    explicit SheetTarget(std::string name) : _sheetName(std::move(name)) {}

    void Read(const std::string& text) { SheetReader::LoadSheet(text, *this); }
    /// Reports each of these columns that the header lacks.
    void RequireColumns(std::initializer_list<std::string_view> names) const;

    /// Counts a row and runs `read` on it. If a cell is missing, `report` gets `prefix`, the line and the reason.
    void GuardRow(std::string_view prefix, void (*report)(const std::string&), const std::function<void()>& read);

    /// The line of the row being read.
    int RowNumber() const { return _rowNumber; }
    /// Counts a row that is read without `GuardRow`, and returns its line.
    int CountRow() { return ++_rowNumber; }

    std::string _sheetName;
    std::string _file = SheetSource::Current();
    SheetColumns _columns;

private:
    int _rowNumber = 1;  // the header is the spreadsheet's line 1
};

/// A table of "#id" and "#value", as the translations and the master values are.
class Sheet : public SheetTarget {
public:
    Sheet(const std::string& text, const std::string& name);

    void AddRow(const SheetRow& row) override;

    engine::OrderedMap<std::string, std::string> rows;
};

/// The key-value worksheet of the main document, of which one entry is kept.
class MainSheet : public SheetTarget {
public:
    MainSheet(const std::string& text, const std::string& name);

    void AddRow(const SheetRow& row) override;

    std::string BalanceSheetName;
};
