#pragma once

#include "data/tables/sheet_reader.h"

/// A row lacks a cell that its table cannot do without.
class MissingCell : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A worksheet's header, which reads the cells of a row by column name.
class SheetColumns {
public:
    SheetColumns() = default;
    explicit SheetColumns(SheetRow names) : _names(std::move(names)) {}

    /// The position of the last column of exactly this name, or -1.
    int Index(std::string_view name) const;
    bool Has(std::string_view name) const { return Index(name) >= 0; }
    bool Reaches(const SheetRow& row, std::string_view name) const;

    // These throw `MissingCell` when the column is absent or the row is too short.
    const std::string& Cell(const SheetRow& row, std::string_view name) const;
    std::string Text(const SheetRow& row, std::string_view name) const;
    /// Like `Text`, but an absent column gives the empty text.
    std::string OptionalText(const SheetRow& row, std::string_view name) const;

    // These read an absent cell as empty.
    std::string SafeText(const SheetRow& row, std::string_view name) const;
    std::string Trimmed(const SheetRow& row, std::string_view name) const;
    std::vector<std::string> List(const SheetRow& row, std::string_view name) const;

private:
    SheetRow _names;
};
