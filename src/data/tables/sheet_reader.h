#pragma once

#include "engine/engine.h"

class CustomWebRequest;

/// The cells of one line of a worksheet. Trailing empty cells may be absent.
using SheetRow = std::vector<std::string>;

/// What the reader feeds: first the header, then every data row in order.
class ISheetTarget {
public:
    virtual ~ISheetTarget() = default;

    virtual void SetColumnNames(const SheetRow& names) = 0;
    virtual void AddRow(const SheetRow& row) = 0;
    /// How the reader names this table when its document cannot be read.
    virtual std::string ToString() const;
};

/// While it lives, the tables that are built come from this worksheet, whose CSV file their reports name.
class SheetSource {
public:
    SheetSource(const std::string& document, const std::string& worksheet);
    ~SheetSource();
    SheetSource(const SheetSource&) = delete;
    SheetSource& operator=(const SheetSource&) = delete;

    /// "content/tables/DOCUMENT/WORKSHEET.csv" of the worksheet being read, or empty.
    static std::string Current();
    /// What a report of a mistake at that line of the file begins with: "FILE:LINE: ", "FILE: " for line 0, or
    /// nothing when the file is not known.
    static std::string PlaceOf(const std::string& file, int line = 0);
    /// The line of a table's first data row.
    static constexpr int kFirstDataLine = 2;

private:
    std::string _previous;
};

/// Finds table documents, walks them, and holds the cell rules that all tables share.
class SheetReader {
public:
    /// Feeds `targetSheet` from a JSON document whose member "values" is an array of rows.
    static void LoadSheet(const std::string& sheet, ISheetTarget& targetSheet);

    /// The text of a built-in worksheet, if there is one.
    static std::optional<std::string> GetResourceWWW(const std::string& document, const std::string& worksheet,
                                                     bool forceOffline = false);

    // Reads from the data folder, for the online mode. Poll the request until it is done.
    static std::shared_ptr<CustomWebRequest> GetWWW(const std::string& document, const std::string& worksheet,
                                                    bool forceOffline = false);
    static std::shared_ptr<CustomWebRequest> GetWWWOffline(const std::string& document, const std::string& worksheet);
    static std::shared_ptr<CustomWebRequest> GetWWWOnline(const std::string& document, const std::string& worksheet);
    static std::shared_ptr<CustomWebRequest> GetSheetData(const std::string& document);
    static void LoadFromStreamingAsset(const std::string& document, const std::string& worksheet);

    /// The cell at `ix`, or the empty text when the row has no such cell.
    static std::string ValueOrNull(const SheetRow& list, int ix);
    /// The text trimmed, with every run of white space inside it made one blank.
    static std::string ReduceWhiteSpaces(std::string_view myString);
    /// The words of the cell at `columnIndex`.
    static std::vector<std::string> BuildArrayOfStrings(const SheetRow& row, int columnIndex);
};
