#pragma once

#include "data/tables/random_expr.h"
#include "data/tables/sheet_target.h"

/// Objects in rows and levels in columns: a level's cell puts the object into weighted groups, which scripts name in
/// place of an object. `levelId` is the level's number within its location and its letter, such as "7b".
class ChanceSheet : public SheetTarget {
public:
    ChanceSheet(const std::string& text, const std::string& levelId, const std::string& sheetName);

    void SetColumnNames(const SheetRow& columnNames) override;
    void AddRow(const SheetRow& row) override;
    std::string ToString() const override;

    // A name that is not a group stands for itself.
    std::string GetRandom(const std::string& group) const;
    std::vector<std::string> GetAll(const std::string& group) const;
    /// The first group in the table's order that has the object among its members; empty when none has.
    std::string GroupOf(const std::string& object) const;

    const std::set<std::string>& Disabled() const { return _disabled; }
    /// The objects that this level has and no level in a column to its left has, unless "#arg" marks them as known.
    const std::set<std::string>& NewItems() const { return _newItems; }

    engine::OrderedMap<std::string, RandomExpr> macros;

protected:
    /// For derived tables, which call `Load` themselves so that their own `AddRow` is reached.
    ChanceSheet(const std::string& levelId, const std::string& sheetName);
    void Load(const std::string& text);
    std::string ObjectOf(const SheetRow& row) const;

    std::string _rowPlace;  // "FILE:LINE: " of the row being read, for reports

private:
    bool IsNewInThisLevel(const SheetRow& row) const;

    std::string _levelId;
    /// The columns of the levels that come before this one in the table.
    std::vector<int> _earlierLevelColumns;
    std::set<std::string> _disabled;
    std::set<std::string> _newItems;
};

/// The items that customers order, and what each is worth.
class OrdersSheet : public ChanceSheet {
public:
    OrdersSheet(const std::string& text, const std::string& levelId, const std::string& sheetName);

    void AddRow(const SheetRow& row) override;

    /// The item's points, or the balance's score per item when the table has none.
    int GetPointsForItem(const std::string& itemName) const;

    std::map<std::string, int> pointsForObject;
};

/// The kinds of customer, and how patient and decisive each is.
class CustomerSheet : public ChanceSheet {
public:
    CustomerSheet(const std::string& text, const std::string& levelId, const std::string& sheetName);

    void AddRow(const SheetRow& row) override;

    bool TryGetSatisfactionDropSpeed(const std::string& customerGroup, float& satisfactionDropSpeed) const;
    bool TryGetThinkingTime(const std::string& customerGroup, float& thinkingTime) const;

    std::map<std::string, float> customerGroupSatisfactionDropSpeed;
    std::map<std::string, float> customerGroupThinkingTime;
};

/// The older form of the orders table, with the columns "#order" and "#pc".
class OrderSheet : public SheetTarget {
public:
    struct OrderSheetDataRow {
        std::string order, pc, macros;
    };

    OrderSheet(const std::string& text, const std::string& levelId);

    void SetColumnNames(const SheetRow& columnNames) override;
    void AddRow(const SheetRow& row) override;

    std::vector<OrderSheetDataRow> rows;
    engine::OrderedMap<std::string, std::vector<WeightedName>> macros;

private:
    std::string _levelId;
};
