/*
 * Maps the fields of episode and chapter records to the keys they are stored under. Both records
 * are plain holders with no logic of their own.
 */
#include "data/config/chapter_data.h"

#include "engine/render/sprite.h"

void EpisodeData::Describe(engine::Fields& fields) {
    fields("name", _name);
    fields("id", _id);
    fields("displayName", _displayName);
    fields("icon", _icon);
    fields("comingSoon", _comingSoon);
}

// The episode list has no key here: MainConfig::InitChaptersData fills it through SetEpisodes.
void ChapterData::Describe(engine::Fields& fields) {
    fields("id", _id);
    fields("displayName", _displayName);
    fields("subtitle", _subtitle);
    fields("icon", _icon);
    fields("mainDocument", MainDocument);
    fields("mainWorksheet", MainWorksheet);
    fields("levelsWorksheet", LevelsWorksheet);
    fields("chaptersWorksheet", ChaptersWorksheet);
    fields("balanceWorksheet", BalanceWorksheet);
    fields("economyWorksheet", EconomyWorksheet);
    fields("upgradesWorksheet", UpgradesWorksheet);
    fields("upgradesBalanceWorksheet", UpgradesBalanceWorksheet);
}
