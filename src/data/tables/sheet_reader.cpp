/*
 * Feeds JSON worksheets to table objects, locates their files and defines how cell text is
 * cleaned. LoadSheet hands the target its header before any row, and passes a quota error on to
 * AskToRetryTables. SheetSource keeps the current CSV path in one shared slot, which SheetTarget
 * copies when it is constructed, so the source must be alive by then.
 */
#include "data/tables/sheet_reader.h"

#include "core/c.h"
#include "data/tables/quota_question.h"
#include "debug/debug_manager.h"

namespace {

constexpr const char* kBuiltInFolder = "GameSheets/";
constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
constexpr std::string_view kNoBreakSpace = "\u00a0";

// The no-break space takes two bytes in UTF-8, so it is replaced as a string before the split at
// single-byte white space.
std::vector<std::string> SplitAtBlanks(std::string_view text) {
    return engine::SplitNonEmpty(engine::ReplaceAll(text, kNoBreakSpace, " "), kWhiteSpace);
}

// A null, array or object becomes an empty cell instead of being dropped, so the cells after it
// keep their columns.
std::string CellText(const engine::Json& cell) {
    if (cell.IsString()) return cell.AsString();
    if (cell.IsNumber()) return engine::FormatFloat(cell.AsFloat());
    if (cell.IsBool()) return cell.AsBool() ? "True" : "False";
    return {};
}

// A row that is not an array gives no cells but still reaches the target, which keeps its line
// count in step.
SheetRow ReadCells(const engine::Json& row) {
    SheetRow cells;
    if (row.IsArray()) std::ranges::transform(row.Items(), std::back_inserter(cells), CellText);
    return cells;
}

bool IsQuotaError(const engine::Json& error) {
    const engine::Json* status = error.Find("status");
    return status && CellText(*status) == "RESOURCE_EXHAUSTED";
}

}  // namespace

namespace {

struct SheetSourceFile {
    std::string file;
};

}  // namespace

// The exchange installs the new path and keeps the old one for the destructor, so nested sources
// must end in the reverse order of their start.
SheetSource::SheetSource(const std::string& document, const std::string& worksheet)
    : _previous(std::exchange(engine::Service<SheetSourceFile>().file,
                              fmt::format("content/tables/{}/{}.csv", document, worksheet))) {}

SheetSource::~SheetSource() { engine::Service<SheetSourceFile>().file = std::move(_previous); }

std::string SheetSource::Current() { return engine::Service<SheetSourceFile>().file; }

std::string SheetSource::PlaceOf(const std::string& file, int line) {
    if (file.empty()) return {};
    return line > 0 ? fmt::format("{}:{}: ", file, line) : file + ": ";
}

// The class is polymorphic, so typeid names the derived table, not this interface.
std::string ISheetTarget::ToString() const { return engine::ClassName(typeid(*this)); }

void SheetReader::LoadSheet(const std::string& sheet, ISheetTarget& targetSheet) {
    const std::optional<engine::Json> document = engine::Json::TryParse(sheet);
    if (!document || !document->IsObject()) {
        DebugManager::Log("SheetReader.LoadSheet: Could not read sheet (empty json), " + sheet +
                          targetSheet.ToString());
        return;
    }
    // An error document leaves the target untouched, without even a header; only a quota error
    // prompts the player.
    if (const engine::Json* error = document->Find("error")) {
        if (IsQuotaError(*error)) AskToRetryTables();
        return;
    }
    const engine::Json* values = document->Find("values");
    if (!values || !values->IsArray() || values->Items().empty()) return;

    // The check above guarantees at least one row, so front() is valid; a sheet with only a header
    // adds no rows.
    const std::span rows(values->Items());
    targetSheet.SetColumnNames(ReadCells(rows.front()));
    for (const engine::Json& row : rows.subspan(1)) targetSheet.AddRow(ReadCells(row));
}

std::optional<std::string> SheetReader::GetResourceWWW(const std::string& document, const std::string& worksheet,
                                                       bool) {
    return engine::Files::Read(fmt::format("{}{}/{}.json", kBuiltInFolder, document, worksheet));
}

std::shared_ptr<CustomWebRequest> SheetReader::GetWWW(const std::string& document, const std::string& worksheet,
                                                      bool forceOffline) {
    // Both branches end in GetWWWOffline, as GetWWWOnline only logs a warning first.
    return C::IF_ONLINE_MODE && !forceOffline ? GetWWWOnline(document, worksheet) : GetWWWOffline(document, worksheet);
}

std::shared_ptr<CustomWebRequest> SheetReader::GetWWWOffline(const std::string& document,
                                                             const std::string& worksheet) {
    // The built-in worksheets are files of the same form, so only those that differ need a copy in the data folder.
    const std::string file = fmt::format("{}/{}.json", document, worksheet);
    return C::ReadFromFile(engine::Files::Locate(engine::Files::Exists(file) ? file : kBuiltInFolder + file));
}

std::shared_ptr<CustomWebRequest> SheetReader::GetWWWOnline(const std::string& document, const std::string& worksheet) {
    DebugManager::LogWarning(
        "Trying to load online sheets, but online sheets are not allowed through Scripting Define Symbols. "
        "Using offline sheets instead.");
    return GetWWWOffline(document, worksheet);
}

// Gives no request, so a caller must test for null before polling.
std::shared_ptr<CustomWebRequest> SheetReader::GetSheetData(const std::string&) { return nullptr; }

void SheetReader::LoadFromStreamingAsset(const std::string& document, const std::string& worksheet) {
    // The path gets no extension here, so `worksheet` must bring its own. The text is read only to
    // log the outcome.
    const bool read = engine::Files::Read(document + "/" + worksheet).has_value();
    DebugManager::Log(fmt::format("{} sheet {}/{}", read ? "Loaded" : "Could not load", document, worksheet));
}

std::string SheetReader::ValueOrNull(const SheetRow& list, int ix) {
    return engine::IsIndexOf(list, ix) ? list[ix] : std::string();
}

// Splitting and rejoining does the trimming too: "  a \t b " becomes "a b", and a blank cell
// becomes empty.
std::string SheetReader::ReduceWhiteSpaces(std::string_view myString) {
    return engine::Join(SplitAtBlanks(myString), " ");
}

std::vector<std::string> SheetReader::BuildArrayOfStrings(const SheetRow& row, int columnIndex) {
    return SplitAtBlanks(ValueOrNull(row, columnIndex));
}
