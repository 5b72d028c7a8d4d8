/*
 * Decides whether a tutorial may play by asking the profile, the level, the boosters and the
 * interface at the moment of the call; no answer is kept here. A step's condition begins as text
 * from the tutorials table, which TutorialCondition::Parse turns into a kind, an argument and a
 * flag for its Check to judge. A UITutorialCondition passes its fields through Describe instead,
 * and its own Check covers another, partly shared, set of kinds. Both checks lean on the same
 * helpers, and each answers false for a kind it does not handle.
 */
#include "tutorials/tutorial_condition.h"

#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "data/tables/level_sheet.h"
#include "debug/debug_manager.h"
#include "economy/boosters/booster_manager.h"
#include "frontend/map/level_menu_background.h"
#include "frontend/map/location_marker.h"
#include "frontend/map/map_manager.h"
#include "goals/achievements/story_achievement.h"
#include "level/flow/level_manager.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/hud/objectives_ui.h"
#include "profile/player_profile.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/popups/popup.h"
#include "ui/ui_manager.h"

namespace {

using Type = TutorialConditionType;

// Parse takes the first keyword it finds in an entry, so a keyword that contains another one would
// have to stand before it. levComp and levNotComp share a kind and differ only in the flag that
// Parse sets.
constexpr std::pair<std::string_view, Type> kKeywords[] = {
    {"levComp", Type::LevelComplete},
    {"tutSeen", Type::UITutorialSeen},
    {"curLevel", Type::CurrentLevel},
    {"curDifficulty", Type::CurrentDifficulty},
    {"isReplayable", Type::IsReplayable},
    {"levNotComp", Type::LevelComplete},
    {"upgradeNotBought", Type::UpgradeNotBought},
    {"boosterNotSelected", Type::BoosterNotSelected},
    {"boosterUsed", Type::BoosterUsed},
    {"boosterNotUsed", Type::BoosterNotUsed},
    {"livesNotFull", Type::LivesNotFull},
};

/// Whether the list holds the name; for an empty name, whether it holds any.
template <class Names>
bool HoldsNameOrAny(const Names& names, const std::string& name) {
    return name.empty() ? !names.empty() : engine::Contains(names, name);
}

/// `id` is a lesson's id, or empty for any lesson; what the shifts taught, which the seen list keeps too, is none.
bool LessonSeen(const std::string& id) {
    return id.empty() ? M::PP()->HasSeenAnyLesson() : engine::Contains(M::PP()->GetSeenUITutorials(), id);
}

/// `level` is a level id, empty for any level, or "[all]".
bool LevelCompletionIs(const std::string& level, bool completed) {
    // A level with a record is settled by that record alone. Without one, a named level fails
    // whichever value is asked for, so levNotComp(3_2) does not hold while 3_2 has no record.
    if (const auto record = M::PP()->GetLevelData(level)) return record->completed == completed;
    const auto& records = M::PP()->GetAllLevels();
    const auto matches = [=](const auto& entry) { return entry.second->completed == completed; };
    if (level.empty()) return std::any_of(records.begin(), records.end(), matches);
    // all_of is true for an empty range, so the empty check keeps "[all]" from holding for a
    // profile without records.
    return level == "[all]" && !records.empty() && std::all_of(records.begin(), records.end(), matches);
}

// `index` counts from 0: the 1 passed for LevelCompletedTwoTimes reads the second entry. A
// negative entry counts as no star, and a list too short gives false instead of being read past
// its end.
bool HasStar(const LevelRecord& record, int index) {
    return engine::IsIndexOf(record.stars, index) && record.stars[index] >= 0;
}

// While a chain runs, the tutorial manager gathers its finished steps in this list and writes them
// to the profile only when the chain finishes. Without this lookup, a step could not wait by
// tutSeen for an earlier one newly finished in the same chain.
bool FinishedInRunningChain(const std::string& id) {
    return std::ranges::any_of(M::TutorialManager()->FinishedTutorialsOnLevel(),
                               [&](const auto& step) { return step && step->uniqueId == id; });
}

bool PlaysAtDifficulty(const std::string& argument) {
    const auto record = M::PP()->GetLevelData(M::LM()->LevelID());
    const auto difficulty = engine::ParseInt(argument);
    if (!record || !difficulty) return false;
    // Either match is enough: "2" holds if the level's stars give 2 or if the profile's current
    // difficulty is 2.
    return difficulty == PlayerProfile::GetDifficultyFromStars(record) || difficulty == M::PP()->GetCurrentDifficulty();
}

bool LevelIsReplayable() {
    const LevelSheetData* row = M::MM()->LevelSheet()->Find(M::LM()->LevelID());
    return row && row->IsReplayable();
}

// An empty name fails for both values of `used`, so boosterNotUsed without an argument does not
// hold either.
bool BoosterUseIs(const std::string& booster, bool used) {
    if (!booster.empty()) return M::BoosterManager()->CheckIfUsed(booster) == used;
    DebugManager::LogError(used ? "Condition type Booster Used, no argument added."
                                : "Condition type Booster Not Used, no argument added.");
    return false;
}

/// The profile spares the premium edition and infinite lives, which never run short.
bool LivesAreShort() {
    const PlayerProfile& profile = *M::PP();
    // The start count serves as the full mark: if it is 5, 4 lives are short and 5 are not.
    return C::IF_ENABLE_FREE_TO_PLAY && !profile.HasInfiniteLifes() &&
           profile.GetLifes() < M::CFG()->mainConfig->StartLivesCount();
}

bool StoryAchievementSeen(const StoryAchievementsConfig& config, const std::string& title) {
    const auto seen = M::PP()->GetSeenAchievements(true);
    for (const auto& achievement : config.storyAchievements) {
        if (achievement->title == title) return engine::Contains(seen, achievement->GetAchievementType());
    }
    // Reached only when no achievement has the title. Any story achievement seen is then enough,
    // told by the prefix of its key.
    return std::any_of(seen.begin(), seen.end(),
                       [](const std::string& key) { return key.starts_with(StoryAchievement::kKeyPrefix); });
}

bool LocationMarkerEnabled(const std::string& location) {
    // Without a LevelMenuBackground no marker counts as enabled, so a condition whose value is
    // false holds then.
    if (!engine::FindOfType<LevelMenuBackground>()) return false;
    const auto marker = M::UI()->mapManager->GetLocationMarkerByLocationName(location);
    return marker &&
           (marker->state == LocationMarker::State::Current || marker->state == LocationMarker::State::Selected);
}

bool PopupIsOpen(const std::string& name) {
    return std::ranges::any_of(M::UI()->openPopups,
                               [&](const auto& popup) { return popup && (name.empty() || popup->Name() == name); });
}

bool ObjectivesAreOpen() {
    const IngameMenu* menu = M::UI()->gamePlayMenu;
    return menu && menu->objectives && menu->objectives->IsOpen();
}

}  // namespace

std::optional<TutorialCondition> TutorialCondition::Parse(const std::string& entry) {
    const size_t open = entry.find('(');
    const size_t close = entry.find(')');
    // npos is the largest size_t, so a missing "(" already fails the first comparison, while a
    // missing ")" needs the second. For "levComp(3_2)" the brackets are at 7 and 11, and the 3
    // characters from 8 on give "3_2".
    const bool hasArgument = open < close && close != std::string::npos;
    for (const auto& [keyword, type] : kKeywords) {
        if (!engine::HasText(entry, keyword)) continue;
        return TutorialCondition{type, hasArgument ? entry.substr(open + 1, close - open - 1) : "",
                                 keyword == "levComp"};
    }
    return std::nullopt;
}

bool TutorialCondition::Check() const {
    switch (conditionType) {
        case Type::LevelComplete: return LevelCompletionIs(argument, value);
        case Type::UITutorialSeen: return LessonSeen(argument) || FinishedInRunningChain(argument);
        // Being in the named level is not enough: the profile must also hold a record of it.
        case Type::CurrentLevel: return argument == M::LM()->LevelID() && M::PP()->GetLevelData(argument);
        case Type::CurrentDifficulty: return PlaysAtDifficulty(argument);
        case Type::IsReplayable: return LevelIsReplayable();
        // An empty argument fails here, or it would pass as an upgrade that was never bought.
        case Type::UpgradeNotBought: return !argument.empty() && !M::PP()->GetBoughtUpgrades().contains(argument);
        case Type::BoosterNotSelected: return !M::BoosterManager()->CurrentBooster;
        case Type::BoosterUsed: return BoosterUseIs(argument, true);
        case Type::BoosterNotUsed: return BoosterUseIs(argument, false);
        case Type::LivesNotFull: return LivesAreShort();
        default: return false;
    }
}

void UITutorialCondition::Describe(engine::Fields& fields) {
    fields("conditionType", conditionType);
    fields("argument", argument);
    fields("value", value);
}

// Where the result is compared with `value`, false asks for the opposite: CurrentMenu with false
// holds on any other menu. If there is no current menu, story achievements config or record for
// the star kinds, the condition fails for either value.
bool UITutorialCondition::Check() const {
    switch (conditionType) {
        case Type::LevelComplete: return LevelCompletionIs(argument, value);
        case Type::CollectiblePurchased: return HoldsNameOrAny(M::PP()->GetPurchasedCollectibles(), argument) == value;
        case Type::PreviouslyPlayedLevel: return (M::LM()->LevelID() == argument) == value;
        case Type::SourceContent: return (engine::EnumName(M::MM()->GetSourceContentType()) == argument) == value;
        case Type::CurrentContent: return (engine::EnumName(M::MM()->GetContentType()) == argument) == value;
        case Type::StoryAchievementSeen: {
            const auto config = M::CFG()->storyAchievementsConfig;
            return config && StoryAchievementSeen(*config, argument) == value;
        }
        case Type::ConfigParameterSet: return M::CFG()->mainConfig->FindSwitch(argument).value_or(false);
        case Type::CurrentMenu: return M::UI()->currentMenu && (M::UI()->currentMenu->Name() == argument) == value;
        case Type::LocationMarkerEnabled: return LocationMarkerEnabled(argument) == value;
        case Type::PopupOpen: return PopupIsOpen(argument) == value;
        case Type::ObjectiveIsOpened: return ObjectivesAreOpen() && !value;
        case Type::UITutorialSeen: return LessonSeen(argument) == value;
        case Type::LevelCompletedTwoTimes: {
            const auto record = M::PP()->GetLevelData(argument);
            return record && HasStar(*record, 1) == value;
        }
        case Type::LevelCompletedThreeTimes: {
            const auto record = M::PP()->GetLevelData(argument);
            return record && HasStar(*record, 2);
        }
        default: return false;
    }
}
