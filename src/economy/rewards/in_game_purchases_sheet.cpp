/*
 * Turns the text of the in-game purchases table into rows kept by id, and answers two questions
 * about them: which row sells one given booster alone, and what it costs to keep playing. Prices
 * stay text in the rows and are parsed only when asked for.
 */
#include "economy/rewards/in_game_purchases_sheet.h"

#include "debug/debug_manager.h"
#include "economy/purchase_manager.h"

InGamePurchasesSheet::InGamePurchasesSheet(const std::string& text, const std::string& name) : SheetTarget(name) {
    // Reading starts in this constructor because a virtual call made from the base constructor
    // would not reach the overrides below.
    Read(text);
    if (rows.empty()) DebugManager::LogWarning("Unable to read data from InGamePurchases Sheet");
}

void InGamePurchasesSheet::SetColumnNames(const SheetRow& columnNames) {
    SheetTarget::SetColumnNames(columnNames);
    RequireColumns(
        {"#id", "#displayName", "#type", "#spriteName", "#tag", "#content", "#currencyCode", "#price", "#priority"});
}

void InGamePurchasesSheet::AddRow(const SheetRow& row) {
    GuardRow("Couldn't read InGamePurchases row (", &DebugManager::PromptError, [&] {
        InGamePurchasesSheetData data;
        data.id = _columns.Text(row, "#id");
        data.displayName = _columns.Text(row, "#displayName");
        data.type = _columns.Text(row, "#type");
        data.spriteName = _columns.Text(row, "#spriteName");
        data.tag = _columns.Text(row, "#tag");
        data.content = _columns.List(row, "#content");
        data.currencyCode = _columns.Text(row, "#currencyCode");
        data.price = _columns.Text(row, "#price");
        data.priority = _columns.SafeText(row, "#priority");
        // Stored last, so a row whose reading breaks off leaves no half-filled entry. A repeated
        // id replaces the earlier data.
        rows[data.id] = data;
    });
}

const InGamePurchasesSheetData* InGamePurchasesSheet::GetDataOfBundleWith(const std::string& boosterId) const {
    for (const auto& [id, row] : rows) {
        const RewardContent content = PurchaseManager::DecodeContentToString(row.content);
        // Counts keys after decoding: a booster listed twice still matches, while a booster sold
        // together with coins does not.
        if (content.size() == 1 && content.contains(boosterId)) return &row;
    }
    return nullptr;
}

int InGamePurchasesSheet::LoadPriceToKeepPlaying() const {
    const InGamePurchasesSheetData* row = rows.Find(PurchaseManager::KEEP_PLAYING_PRICE_ID);
    if (!row) {
        DebugManager::LogError(
            "Couldn't find row with id keep_playing_price in InGamePurchases Sheet. Leaving Keep Playing Price as "
            "default 50");
        return kDefaultKeepPlayingPrice;
    }
    const std::optional<int> price = engine::ParseInt(row->price);
    if (!price) {
        DebugManager::LogError("Couldn't parse Keep Playing Price (" + row->price +
                               ") from InGamePurchases Sheet into int value. Leaving it as default 50.");
    }
    // A missing row and an unreadable price are both logged and both end in the same default.
    return price.value_or(kDefaultKeepPlayingPrice);
}
