#pragma once

#include "data/tables/sheet_target.h"

/// One offer or reward.
struct InGamePurchasesSheetData {
    std::string id, displayName, type, spriteName, description, tag;
    /// Entries such as "CC_100": a booster id or currency code, and an amount.
    std::vector<std::string> content;
    std::string currencyCode, price, priority;
};

/// Every offer and reward of the free-to-play edition, by id and in table order.
class InGamePurchasesSheet : public SheetTarget {
public:
    using InGamePurchasesSheetData = ::InGamePurchasesSheetData;

    static constexpr int kDefaultKeepPlayingPrice = 50;

    InGamePurchasesSheet(const std::string& text, const std::string& name);

    void SetColumnNames(const SheetRow& columnNames) override;
    void AddRow(const SheetRow& row) override;

    /// The first row that holds this booster and nothing else, or null.
    const InGamePurchasesSheetData* GetDataOfBundleWith(const std::string& boosterId) const;
    int LoadPriceToKeepPlaying() const;

    engine::OrderedMap<std::string, InGamePurchasesSheetData> rows;
};
