/*
 * Finds cells by column name for the table classes. Index does the lookup for all of them; Cell
 * and Text throw MissingCell, which SheetTarget::GuardRow turns into a report, while the lenient
 * readers pass a position of -1 on to SheetReader.
 */
#include "data/tables/sheet_columns.h"

int SheetColumns::Index(std::string_view name) const {
    // Searching from the back makes the last duplicate win: in "a, b, a" the name "a" gives 2.
    int index = engine::Count(_names) - 1;
    while (index >= 0 && _names[index] != name) --index;
    return index;
}

bool SheetColumns::Reaches(const SheetRow& row, std::string_view name) const {
    return engine::IsIndexOf(row, Index(name));
}

const std::string& SheetColumns::Cell(const SheetRow& row, std::string_view name) const {
    if (!Reaches(row, name)) throw MissingCell(fmt::format("there is no cell for {}", name));
    return row[Index(name)];
}

std::string SheetColumns::Text(const SheetRow& row, std::string_view name) const {
    return SheetReader::ReduceWhiteSpaces(Cell(row, name));
}

// Only the column is optional: if the header has it but the row is too short, this still throws.
std::string SheetColumns::OptionalText(const SheetRow& row, std::string_view name) const {
    return Has(name) ? Text(row, name) : std::string();
}

std::string SheetColumns::SafeText(const SheetRow& row, std::string_view name) const {
    return SheetReader::ReduceWhiteSpaces(SheetReader::ValueOrNull(row, Index(name)));
}

std::string SheetColumns::Trimmed(const SheetRow& row, std::string_view name) const {
    return engine::Trim(SheetReader::ValueOrNull(row, Index(name)));
}

std::vector<std::string> SheetColumns::List(const SheetRow& row, std::string_view name) const {
    return SheetReader::BuildArrayOfStrings(row, Index(name));
}
